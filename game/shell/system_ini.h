#pragma once
// System.ini: the player's settings of the game (drawing path, window mode, colour depth,
// vertical sync, font caches, the frame-rate display, a stage to play at launch and the
// language of the game's own dialogs). Neither program writes it. Its key names and
// defaults come from the project's System record: the ten items of its System.ini list
// are matched by position, so a project that renames an item renames its key.
//
// The text: lines "key=value". Spaces, tabs and carriage returns are dropped from keys; a
// value ends at the first NUL, tab, line feed, space or "/". The file must end with a
// line "Exit" (with its line feed) or a NUL byte; otherwise it counts as unreadable.
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/checked.h"

class cEdIniItem;
class cEdSystem;

// The positions of the items in the System record's list.
enum IniItemPosition : int {
  kIniDirect3D,
  kIniWindowMode,
  kIniBpp,
  kIniVSync,
  kIniD3DFontCache,
  kIniDDFontCache,
  kIniDDVideoStretch,
  kIniShowFps,
  kIniFreeStage,  // the text item
  kIniEnglish,
};

class cSystemIni {
 public:
  int32_t m_nDirect3D = 0;      // 0 DirectDraw, 1 Direct3D, 2 or more: ask at start-up
  int32_t m_nWindowMode = 0;    // non-zero: a 640x480 window
  int32_t m_nBpp = 0;           // 8, 16 or 32; 0 chooses it
  int32_t m_nVSync = 0;         // 0 off, 1 on, 2 or more automatic
  int32_t m_nD3DFontCache = 0;  // the cache setting of fonts that leave it open
  int32_t m_nDDFontCache = 0;
  int32_t m_nDDVideoStretch = 0;
  int32_t m_nShowFps = 0;       // 0 off, 2 font 0, any other value font 1 in a frame
  int32_t m_nEnglish = 0;       // English texts in the game's own dialogs
  // A stage to play at launch; the command line replaces it. Only a text of 2 to 259
  // characters is taken from the file; a longer one from elsewhere names no stage.
  std::string m_strFreeStage;
};

// The longest key and value the reader keeps; longer ones are cut (they match no item).
constexpr size_t kIniTextLimit = 2047;
// The reader stops after this many lines, and the file then counts as read.
constexpr int kIniMaxLines = 10000;
// A FreeStage value is taken with this many characters at least and at most.
constexpr size_t kFreeStageMin = 2;
constexpr size_t kFreeStageMax = 259;

// The settings the game runs with, filled by the start-up.
cSystemIni& SystemIni();

// Members from the default numbers of items 0 to 7; FreeStage from the default text of
// item 8; English always 0. A list shorter than ten items leaves the missing members 0.
void SetSystemIniDefaults(cSystemIni& settings, const cVector<cEdIniItem>& items);

// Reads the text over the settings; false when the file cannot be opened or ends before
// its "Exit" line or NUL (also inside a value). What was read before stays stored.
bool ReadSystemIni(const char* path, cSystemIni& settings, const cVector<cEdIniItem>& items);
bool ReadSystemIni(std::FILE* file, cSystemIni& settings, const cVector<cEdIniItem>& items);

// The failure text of the start-up's System.ini step.
extern const char* const kSystemIniFailedText;

// The start-up's step: defaults, then the file; when it cannot be read the defaults
// again (dropping what was read) and *failure holds the text to show and report. True
// when the file was read.
bool LoadSystemIni(const char* path, cSystemIni& settings, const cEdSystem& system,
                   std::string* failure);

// The stage given at launch (the command line or FreeStage).
enum class LaunchStage {
  kNone,     // no text: the title screen
  kMissing,  // no such file (or a text too long for a path): report it, then the title
  kFound,    // *path is the file to play
};
// The newest numbered stage file of the text ("<name>_NNN" with the extension "stgx",
// from 999 down), else the text itself, when that file exists. A text of 260 characters
// or more names no file.
LaunchStage ResolveLaunchStage(const std::string& text, std::string* path);
// The report line of a launch stage that names no file.
std::string MissingLaunchStageText(const std::string& text);
