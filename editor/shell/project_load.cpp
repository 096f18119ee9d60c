/*
 * Loads the project at start-up in a fixed order: the variable names, the databases, the records,
 * the palettes, then the picture slots, then the pickers' sheets built from slots already loaded,
 * then the character-exclusive surfaces. The order matters: LoadSlots reads the world map and the
 * current stage through ReplacementFile, and BuildPickerSheets reads slots 1, 2 to 16 (even), 18,
 * 20 and 22. The editor-only records live in function-local statics that every caller shares.
 * ReopenLastStage then sets the stage and always rebuilds its undo store.
 */
#include "editor/shell/project_load.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/error_box.h"
#include "base/paths.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/picture_slots.h"
#include "project/data_paths.h"
#include "project/database.h"
#include "project/helpers.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/stage.h"
#include "project/stage_file.h"
#include "project/system_data.h"
#include "project/world_map.h"

namespace {

const char kMainPalette[] = "bmp\\plt\\Palette.bmp";
const char kSecondPalette[] = "bmp\\plt\\Palette2.bmp";
const char kNoPalette[] = "パレットの生成に失敗！\n%s が見つかりません！";

// A project file through its record's Load, named in the load error box on failure.
template <class Record>
bool LoadNamed(Record& record, const char* path) {
  if (record.Load(path)) return true;
  ShowLoadError(path);
  return false;
}

// The default stage copied from default\stgx\ when data\stgx\ holds none of any number.
void CopyDefaultStage() {
  std::string found;
  // If the target folder already holds a numbered stage, nothing is copied; if the default folder
  // holds none either, nothing happens.
  if (FindNumberedFileStr(found, g_szDefaultStagePath, g_szStageTag)) return;
  if (!FindNumberedFileStr(found, g_szDefaultStageDefaultPath, g_szStageTag)) return;
  std::string target = "data\\stgx\\Default.stgx_";
  // The copy's name is Default.stgx_ followed by the found file's last three characters; a shorter
  // name is appended whole. TRUE makes CopyFileA refuse to overwrite, and its result is ignored.
  target += found.substr(found.size() >= 3 ? found.size() - 3 : 0);
  ::CopyFileA(found.c_str(), target.c_str(), TRUE);
}

// The file a slot loads in place of its own: the stage's first background for slot 0,
// the world map's background for slot 23 (an empty name leaves the slot empty).
bool ReplacementFile(int slot, std::string* file) {
  if (slot == kSlotBack) {
    const cEdStage& stage = CurrentStage();
    // A stage with no backgrounds gives an empty name, so slot 0 stays empty.
    const std::string name = stage.m_vBackground.empty() ? "" : stage.m_vBackground[0].m_strImage;
    *file = name.empty() ? "" : "bmp\\back\\" + name;
    return true;
  }
  if (slot == kSlotWorldBack) {
    *file = WorldMap().m_strBackImage;
    return true;
  }
  return false;
}

bool LoadSlots() {
  cPictureSlots& slots = PictureSlots();
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    DIBLOADPARAM& param = slots.m_aParam[slot];
    std::string file;
    if (ReplacementFile(slot, &file)) {
      // Either may be missing or unreadable: the slot then stays empty.
      slots.m_aSurface[slot].Destroy();
      std::snprintf(param.path, sizeof param.path, "%s", file.c_str());
      if (!file.empty()) slots.m_aSurface[slot].LoadBmp(param);
      continue;
    }
    // Any other slot failing ends the load; the slots before it stay loaded and the later ones are
    // not tried.
    if (!slots.m_aSurface[slot].LoadBmp(param)) {
      ShowErrorF("%s が読み込めません！", param.path);
      return false;
    }
  }
  return true;
}

// The pickers' sheets built from the loaded slots.
void BuildPickerSheets() {
  cPictureSlots& slots = PictureSlots();
  cDibDC* s = slots.m_aSurface;
  const cDibDC& blocks = s[kSlotBlock];
  s[kSlotPickBlock].Blt(0, 0, blocks.m_nWidth, blocks.m_nHeight, blocks, 0, 0, false);
  s[kSlotPickChara].Clear(0);
  for (int n = 0; n < kCharaSheets; ++n) {
    const cDibDC& sheet = s[kSlotChara + 2 * n];
    // Each character sheet gives its leftmost 32-pixel column, placed at x = 32n; sheet 3 lands at
    // x 96.
    s[kSlotPickChara].Blt(32 * n, 0, 32, sheet.m_nHeight, sheet, 0, 0, false);
  }
  s[kSlotPickItem].Clear(0);
  const cDibDC& items = s[kSlotItem];
  for (int n = 0; n < 8; ++n) {
    // Item cells sit every 64 pixels in the source and are packed 32 apart: n = 2 copies source x
    // 128 to x 64.
    s[kSlotPickItem].Blt(32 * n, 0, 32, items.m_nHeight, items, 64 * n, 0, false);
  }
  s[kSlotPickShot].Clear(0);
  for (int j = 0; j < 4; ++j) {
    for (int k = 0; k < 30; ++k) {
      // Shots are 16 × 16, each centred in a 32 × 32 cell; rows 0 to 14 fill the first column of a
      // pair, rows 15 to 29 the second. For example, j = 1, k = 17 copies source (32, 272) to
      // (104, 72).
      s[kSlotPickShot].Blt(32 * (k / 15) + 64 * j + 8, 32 * (k % 15) + 8, 16, 16, s[kSlotShot],
                           32 * j, 16 * k, false);
    }
  }
  s[kSlotPickMark].Clear(0);
  const cDibDC& marks = s[kSlotMark];
  s[kSlotPickMark].Blt(0, 0, marks.m_nWidth, marks.m_nHeight, marks, 0, 0, false);
}

}  // namespace

cEdEditConfig& EditConfig() {
  static cEdEditConfig config;
  return config;
}

cVector<cEdValInfo>& CommonVariableNames() {
  static cVector<cEdValInfo> names;
  return names;
}

PaletteColor* SecondPalette() {
  static PaletteColor palette[256];
  return palette;
}

int LoadProject() {
  // Every early return leaves the records loaded so far in place; nothing is rolled back.
  if (!LoadValInfo(CommonVariableNames(), g_szValInfoPath)) {
    ShowLoadError(g_szValInfoPath);
    return 0;
  }
  if (!Database().LoadAll()) return 0;
  // Short-circuit: the first record that fails stops the chain, LoadNamed having already named its
  // file.
  if (!LoadNamed(SystemData(), g_szSystemPath) ||
      !LoadNamed(CommonPalette(), g_szCommonPalettePath) ||
      !LoadNamed(PrjOption(), g_szPrjOptionPath) || !LoadNamed(WorldMap(), g_szWorldMapPath)) {
    return 0;
  }
  CopyDefaultStage();

  if (!LoadMainPalette(kMainPalette)) {
    ShowErrorF(kNoPalette, kMainPalette);
    return 0;
  }
  const MainPalette& palette = GetMainPalette();
  // The main palette's first entry becomes the key colour.
  SetKeyColor(palette.entries[0]);
  const uint8_t black[3] = {0, 0, 0};
  FindColorIndex(black);
  if (!ReadBmpPalette(SecondPalette(), kSecondPalette)) {
    ShowErrorF(kNoPalette, kSecondPalette);
    return 0;
  }
  // System.dat stores the transparent colour as three bytes in red, green, blue order.
  const uint8_t* rgb = SystemData().m_abTransparent;
  PaletteColor transparent;
  transparent.red = rgb[0];
  transparent.green = rgb[1];
  transparent.blue = rgb[2];
  SetProjectColor(transparent);

  if (!LoadSlots()) return 0;
  BuildPickerSheets();
  // Uses the character-exclusive entries that Database().LoadAll read above.
  if (!LoadCharaExcBitmaps(PictureSlots().m_vCharaExc, Database().m_vBmpCharaExc)) return 0;

  cStageEditState& state = StageEditState();
  state.m_bStageOpen = 0;
  state.m_strStagePath.clear();
  return 1;
}

int LoadCharaExcBitmaps(std::vector<std::unique_ptr<cDibDC>>& surfaces,
                        const cVector<cEdBmpCharaExc>& entries) {
  surfaces.clear();
  // There are twice as many surfaces as entries; entry 0's pair stays empty because the loop
  // starts at 1.
  for (size_t i = 0; i < 2 * entries.size(); ++i) surfaces.push_back(std::make_unique<cDibDC>());
  for (int n = 1; n < static_cast<int>(entries.size()); ++n) {
    const cEdBmpCharaExc& entry = entries[n];
    if (entry.m_strPath.empty()) continue;
    // A huge entry of size 2 mirrors by 64-pixel cells; a size of 20 falls back to 1, giving 32.
    int multiplier = entry.m_bHuge ? entry.m_nHugeSize : 1;
    // A multiplier read from the file outside 1..16 counts as 1.
    if (multiplier < 1 || multiplier > 16) multiplier = 1;
    const char* file = entry.m_strPath.c_str();
    // The failure is reported here, once, by the entry's file.
    if (!surfaces[2 * n]->LoadBmpFile(file, 8, true, 0, 0, false) ||
        !surfaces[2 * n + 1]->LoadBmpFile(file, 8, true, 32 * multiplier, 0, false)) {
      ShowErrorF("%s の読み込みに失敗！", file);
      return 0;
    }
  }
  return 1;
}

int ReopenLastStage(const char* path) {
  cStageEditState& state = StageEditState();
  cEdStage& stage = CurrentStage();
  int opened = 0;
  if (!path || !*path) {
    state.m_bStageOpen = 0;
    state.m_strStagePath.clear();
  } else {
    // The repair runs before Load, so Load reads the repaired file.
    RecoverBrokenStage(path);
    if (stage.Load(path)) {
      state.m_bStageOpen = 1;
      state.m_strStagePath = path;
      stage.m_strPath = path;
      opened = 1;
    } else {
      stage.SetDefault();
      stage.SetSize(32, 32, 0, 0);
      state.m_bStageOpen = 0;
      state.m_strStagePath.clear();
    }
  }
  // Runs on every path, so the undo store always matches the stage that stands, loaded or default.
  state.RemakeUndo(stage);
  return opened;
}
