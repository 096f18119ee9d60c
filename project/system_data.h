#pragma once
// The system settings of the finished game (data\System.dat, twin default\System.dat):
// its title, the texts of its menus and screens, the status window, lives and play-mode
// rules, what the stock carries between stages, system sounds and screen music, bitmap
// colours, compatibility switches that restore older behaviour, and the keys and defaults
// of the game's System.ini. Both programs read it at start-up.
//
// File: version; the settings block; then the lists in this order: stock targets (byte
// vector), reset after death ([from 501] byte vector), status items, initial lives (int
// vector), infinite lives ([from 191] int vector), ranking settings ([from 186] each a
// block and a byte vector), words and system sounds (string lists), screen music (int
// vector), screen music loop ([from 202] byte vector), title, world map and option menus,
// ranking entry kinds ([from 674] string list), System.ini items. A string list is a
// 32-bit count, then each string as in a record block.

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/checked.h"
#include "project/ed_data.h"

// The releases at which the file changed, oldest first (a gate "from N" holds for files
// of release N or later; the upgrade steps of older files name their releases in the
// reader).
constexpr int kVersionStatusShowNumber = 204;   // cEdStatusItem: number shown
constexpr int kVersionStatusThreshold = 587;    // cEdStatusItem: warning threshold, unit
constexpr int kVersionSystemRanking = 186;      // the ranking settings
constexpr int kVersionSystemInfinite = 191;     // the infinite-lives switches
constexpr int kVersionSystemScreenLoop = 202;   // the screen music loop switches
constexpr int kVersionSystemResetAfterDeath = 501;
constexpr int kVersionSystemRankingKinds = 674;

// One item of the status window.
class cEdStatusItem : public cEdData {
 public:
  cEdStatusItem() { SetDefault(); }
  // Shown with its symbol, number shown, no warning threshold.
  void SetDefault();
  void RegisterFields(int version) override;
  // The block; files before 204 show the number.
  void Read(std::FILE* file) override;

  int32_t m_bShow = 0;
  int32_t m_bSymbol = 0;
  int32_t m_nDigits = 0;         // 1-9 for the scores, 1-2 for lives
  int32_t m_bShowNumber = 0;     // from 204: HP and SP shown as numbers
  int32_t m_nThreshold = 0;      // from 587: the gauge changes colour at or below it
  int32_t m_nThresholdUnit = 0;  // from 587: 0 value, 1 percent of the maximum
  std::string m_strLabel;        // at most 5 characters
};

// The ranking settings of one play mode: on, and the five item switches (score,
// remaining time, clear time, remaining HP, remaining SP).
class cEdMenu : public cEdData {
 public:
  cEdMenu() : m_vbItem(5, 0) {}
  void RegisterFields(int version) override;
  // The block, then the item switches as a byte vector.
  void Read(std::FILE* file) override;
  void Write(std::FILE* file) override;

  int32_t m_bOn = 0;
  cVector<uint8_t> m_vbItem;
};

// One menu entry.
class cEdMenuItem : public cEdData {
 public:
  cEdMenuItem() = default;
  explicit cEdMenuItem(const char* text) : m_strText(text) {}
  void RegisterFields(int version) override;

  int32_t m_bShow = 1;
  std::string m_strText;
};

// One System.ini key with its default.
class cEdIniItem : public cEdData {
 public:
  enum { kNumber, kText };
  cEdIniItem() = default;
  cEdIniItem(int32_t kind, const char* key, int32_t number, const char* text = "")
      : m_nKind(kind), m_nDefault(number), m_strKey(key), m_strDefault(text) {}
  void RegisterFields(int version) override;

  int32_t m_nKind = 0;
  int32_t m_nDefault = 0;     // the number default, 0-99
  std::string m_strKey;       // at most 64 characters
  std::string m_strDefault;   // the text default, at most 260 characters
};

// Lengths of the fixed lists.
enum : int {
  kStockTargets = 25,
  kStatusItems = 5,
  kPlayModes = 4,  // story, challenge, free, and a fourth (lives 99, infinite, no ranking)
  kSystemWords = 28,
  kSystemSounds = 17,
  kScreenMusic = 4,  // title, story (world map), challenge, options
  kTitleMenuItems = 7,
  kWorldMenuItems = 4,
  kOptionMenuItems = 6,
  kRankingKinds = 4,
  kIniItems = 10,
};

// The status window's items, by index.
enum { kStatusWorldScore, kStatusScore, kStatusHp, kStatusSp, kStatusLives };

class cEdSystem : public cEdData {
 public:
  cEdSystem() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;
  // The parts of the file's release, the upgrades of an older file, every fixed list
  // made its full length, then Validate.
  void Read(std::FILE* file) override;
  // Validate, then every part.
  void Write(std::FILE* file) override;
  // A screen music index outside the BGM database becomes 0; a font index outside the
  // font list becomes 60.
  void Validate();

  int32_t m_b1UpAtClear = 0;      // from 185: a life per score per 1UP at a clear
  int32_t m_nScorePer1Up = 0;     // 1-999999
  int32_t m_bHideInPause = 0;     // placed objects hidden while paused
  int32_t m_bSymbolImage = 0;     // "a"-"z" in texts show bmp\Symbol.bmp
  int32_t m_nFont = 0;            // from 205: FontNames index
  int32_t m_bEvenSpacing = 0;     // from 170
  int32_t m_bTestFlowsAlways = 0;  // from 113: test-play flows run outside test play
  int32_t m_bReplayKeys = 0;      // from 184: F1 and F2 save replays
  int32_t m_bTitleImage = 0;      // from 157: the title shows bmp\GameMode.bmp
  int32_t m_bStoryShareLives = 0;
  int32_t m_bStoryMapAfterDeath = 0;  // from 191
  int32_t m_bStoryLivesOnMap = 0;     // from 191
  int32_t m_nChallengeWorlds = 0;     // 1-99
  int32_t m_bChallengeAllOpen = 0;
  int32_t m_bStoryHighScore = 0;      // from 167
  int32_t m_bStoryTotalScore = 0;     // from 167
  int32_t m_bStoryRestoreVars = 0;    // from 188
  int32_t m_bStoryRetryCleared = 0;   // from 224
  int32_t m_bChallengeHighScore = 0;  // from 167
  int32_t m_bChallengeTotalScore = 0;  // from 167
  int32_t m_bChallengeRestoreVars = 0;  // from 188
  int32_t m_bChallengeRetryCleared = 0;  // from 224
  int32_t m_bFreeRestoreVars = 0;        // from 188
  int32_t m_bTestRestoreVars = 0;        // from 192
  int32_t m_nBitmapFormat = 0;           // from 187: BitmapFormatNames
  uint8_t m_abTransparent[3] = {};       // from 187: transparent R, G, B of 24-bit bitmaps
  int32_t m_bCompatAutoScroll = 0;       // from 214
  int32_t m_bCompatGiantFlying = 0;      // from 261
  int32_t m_bCommandKillEffect = 0;      // from 272
  int32_t m_bInvincibleEffect = 0;       // from 287
  int32_t m_nInvincibleSpeed = 0;        // from 515: 1-32
  int32_t m_bColorAnimation = 0;         // from 289
  int32_t m_bCompatFlowConditions = 0;   // from 525
  int32_t m_bCompatThunderbolt = 0;      // from 555
  int32_t m_bCompatBlockSummons = 0;     // from 637
  int32_t m_bCompatKeyConditions = 0;    // from 669
  int32_t m_bCompatBlockRiding = 0;      // from 677
  int32_t m_nD3DDepth = 0;               // from 670: D3DDepthNames
  int32_t m_nDDDepth = 0;                // from 670: DDDepthNames
  std::string m_strTitle;                // at most 30 characters

  cVector<uint8_t> m_vbStock;             // kStockTargets (StockTargetNames)
  cVector<uint8_t> m_vbResetAfterDeath;   // kStockTargets
  cVector<cEdStatusItem> m_vStatusItem;   // kStatusItems
  cVector<int32_t> m_vnLives;             // kPlayModes
  cVector<int32_t> m_vnInfinite;          // kPlayModes
  cVector<cEdMenu> m_vRanking;            // kPlayModes
  cVector<std::string> m_vstrWord;        // kSystemWords
  cVector<std::string> m_vstrSound;       // kSystemSounds (SystemSoundNames)
  cVector<int32_t> m_vnScreenBgm;         // kScreenMusic
  cVector<uint8_t> m_vbScreenLoop;        // kScreenMusic
  cVector<cEdMenuItem> m_vTitleMenu;      // kTitleMenuItems
  cVector<cEdMenuItem> m_vWorldMenu;      // kWorldMenuItems
  cVector<cEdMenuItem> m_vOptionMenu;     // kOptionMenuItems
  cVector<std::string> m_vstrRankingKind;  // kRankingKinds
  cVector<cEdIniItem> m_vIniItem;         // kIniItems

 private:
  // The int that files of releases 221 to 259 hold; read and dropped.
  int32_t m_nDropped = 0;
};

// The lists of the file: a count, the list made that many default elements, each read.
void ReadStatusItemList(std::FILE* file, cVector<cEdStatusItem>& list);
void ReadMenuList(std::FILE* file, cVector<cEdMenu>& list);
void ReadMenuItemList(std::FILE* file, cVector<cEdMenuItem>& list);
void ReadIniItemList(std::FILE* file, cVector<cEdIniItem>& list);

// One string of a string list: uint32 length counting the terminating zero, then the
// characters and the zero (only the length 1 for an empty string). The string is first
// cut at its first zero and to at most 5119 characters (StrLenFixed), never inside a
// double-byte character.
void WriteStringBuffered(std::string& text, std::FILE* file);

// The program's system settings, made with the defaults at their first use.
cEdSystem& SystemData();

// The default font (an index of FontNames).
constexpr int kDefaultFont = 60;

// Vocabulary, each table ended by "".
extern const char* const FontNames[123];
extern const char* const StockTargetNames[26];
extern const char* const SystemSoundNames[18];
extern const char* const BitmapFormatNames[3];
extern const char* const D3DDepthNames[3];
extern const char* const DDDepthNames[4];
extern const char* const IniItemLabels[kIniItems];  // as the settings sheet shows the keys
