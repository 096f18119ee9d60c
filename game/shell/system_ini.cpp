/*
 * Reads System.ini into a cSystemIni. The settings first take the System record's defaults. A
 * byte-by-byte scan then splits the lines into key and value, and Store matches each key to an
 * item by its position in the record's list, writing the numbered member or the FreeStage text.
 * LoadSystemIni restores the defaults after a failed read, so a partial read is not kept.
 * ResolveLaunchStage turns a launch text into a stage path.
 */
#include "game/shell/system_ini.h"

#include <climits>
#include <cstdlib>

#include "base/paths.h"
#include "base/platform.h"
#include "project/system_data.h"

const char* const kSystemIniFailedText = "System.ini の読み込みに失敗しました！";

namespace {

// atoi as the file's values are meant: leading digits, 0 without any; a number beyond
// the int range stops at its end instead of overflowing.
int32_t ValueNumber(const std::string& text) {
  // The text is clamped to the int32 range: "99999999999" gives INT32_MAX, and "abc" gives 0.
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int32_t* NumberMember(cSystemIni& settings, int position) {
  switch (position) {
    case kIniDirect3D: return &settings.m_nDirect3D;
    case kIniWindowMode: return &settings.m_nWindowMode;
    case kIniBpp: return &settings.m_nBpp;
    case kIniVSync: return &settings.m_nVSync;
    case kIniD3DFontCache: return &settings.m_nD3DFontCache;
    case kIniDDFontCache: return &settings.m_nDDFontCache;
    case kIniDDVideoStretch: return &settings.m_nDDVideoStretch;
    case kIniShowFps: return &settings.m_nShowFps;
    case kIniEnglish: return &settings.m_nEnglish;
    // FreeStage and any position past English have no number member.
    default: return nullptr;
  }
}

// The first item whose key is the text decides; positions past English change nothing.
void Store(cSystemIni& settings, const cVector<cEdIniItem>& items, const std::string& key,
           const std::string& value) {
  for (size_t position = 0; position < items.size(); ++position) {
    // Keys compare exactly, byte for byte; when two items share a key, the first one wins.
    if (items[position].m_strKey != key) continue;
    if (position == kIniFreeStage) {
      // A FreeStage value outside the length range keeps the value already stored.
      if (value.size() >= kFreeStageMin && value.size() <= kFreeStageMax) {
        settings.m_strFreeStage = value;
      }
    } else if (int32_t* member = NumberMember(settings, static_cast<int>(position))) {
      *member = ValueNumber(value);
    }
    return;
  }
}

void Append(std::string& text, int c) {
  // Characters past the limit are dropped, but the rest of the line is still consumed.
  if (text.size() < kIniTextLimit) text.push_back(static_cast<char>(c));
}

}  // namespace

cSystemIni& SystemIni() {
  static cSystemIni settings;
  return settings;
}

void SetSystemIniDefaults(cSystemIni& settings, const cVector<cEdIniItem>& items) {
  settings = cSystemIni();
  // Items 0 to 7 all map to number members, so the dereference has a target for each of them.
  for (int position = kIniDirect3D; position <= kIniShowFps; ++position) {
    if (static_cast<size_t>(position) < items.size()) {
      *NumberMember(settings, position) = items[position].m_nDefault;
    }
  }
  if (items.size() > kIniFreeStage) settings.m_strFreeStage = items[kIniFreeStage].m_strDefault;
  settings.m_nEnglish = 0;
}

bool ReadSystemIni(std::FILE* file, cSystemIni& settings, const cVector<cEdIniItem>& items) {
  std::string key, value;
  // Each pass reads one line; reaching the limit counts as a complete file.
  for (int line = 0; line < kIniMaxLines; ++line) {
    key.clear();
    bool hasValue = false;
    for (;;) {
      int c = std::fgetc(file);
      if (c == EOF) return false;
      if (c == '\t' || c == '\r' || c == ' ') continue;
      // A NUL byte anywhere in a key ends the file as read.
      if (c == '\0') return true;
      if (c == '\n') {
        // Blanks are dropped before this test, so " Exit\r\n" also ends the file.
        if (key == "Exit") return true;
        break;
      }
      if (c == '=') {
        hasValue = true;
        break;
      }
      Append(key, c);
    }
    // A line without '=' stores nothing.
    if (!hasValue) continue;
    value.clear();
    for (;;) {
      int c = std::fgetc(file);
      // The file ending inside a value ends it unterminated: the file is not whole.
      if (c == EOF) return false;
      // Whatever follows the value's terminator is read as the next line's key: "16 // note"
      // leaves "//note" as a line without '=', which is skipped and counts toward the line limit.
      if (c == '\0' || c == '\t' || c == '\n' || c == ' ' || c == '/') break;
      Append(value, c);
    }
    Store(settings, items, key, value);
  }
  return true;
}

bool ReadSystemIni(const char* path, cSystemIni& settings, const cVector<cEdIniItem>& items) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  bool ok = ReadSystemIni(file, settings, items);
  std::fclose(file);
  return ok;
}

bool LoadSystemIni(const char* path, cSystemIni& settings, const cEdSystem& system,
                   std::string* failure) {
  SetSystemIniDefaults(settings, system.m_vIniItem);
  if (ReadSystemIni(path, settings, system.m_vIniItem)) return true;
  SetSystemIniDefaults(settings, system.m_vIniItem);
  if (failure) *failure = kSystemIniFailedText;
  return false;
}

LaunchStage ResolveLaunchStage(const std::string& text, std::string* path) {
  // The path is cleared first and filled only for kFound.
  path->clear();
  if (text.empty()) return LaunchStage::kNone;
  if (text.size() >= kPathBuffer) return LaunchStage::kMissing;
  std::string found;
  // When no numbered file is found, the text itself is tried as a path.
  if (!FindNumberedFileStr(found, text, "stgx")) found = text;
  if (!PlatformPathExists(found.c_str())) return LaunchStage::kMissing;
  *path = found;
  return LaunchStage::kFound;
}

std::string MissingLaunchStageText(const std::string& text) {
  return "「" + text + "」の読み込みに失敗しました！";
}
