// Timings of the stage editing core: the map view drawn whole (640 × 480, three layers
// filled, characters with animation-set shifts, marks) against the 16 ms of one frame;
// an undo snapshot of all three layers into a full ring of depth 9 on a 256 × 64 stage;
// opening and saving a 512 × 128 stage full of objects, with the process's peak memory;
// the editor's idle repaint of the six palette windows, each showing 999 entries.
// Not a test: scripts/run-benchmarks.sh runs it under Wine in the program folder.

#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/error_box.h"
#include "editor/controls/dib_dc.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/map_paint.h"
#include "editor/shell/map_view.h"
#include "editor/shell/palette_wnd.h"
#include "editor/shell/picture_slots.h"
#include "editor/shell/stage_files.h"
#include "project/database.h"
#include "project/palette.h"
#include "project/stage.h"

namespace {

template <class Step>
double MillisecondsPer(int runs, Step step) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) step(i);
  std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / runs;
}

double PeakMegabytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

// Every cell of the stage holds a block, a character (with its states' frame shifts and
// a mark) and an item with a mark; one player.
void Fill(cEdStage& stage) {
  for (int y = 0; y < stage.m_nHeight; ++y) {
    for (int x = 0; x < stage.m_nWidth; ++x) {
      const int index = stage.CellIndex(x, y);
      const int16_t graphic = static_cast<int16_t>(1 + (x + y) % 119);
      stage.m_vBlock[index].m_nGraphicNo = graphic;
      stage.m_vBlock[index].m_nMarkMode = 1;
      cEdChara& chara = stage.m_vChara[index];
      chara.m_nGraphicNo = graphic;
      chara.m_nGraphicOffset = static_cast<int16_t>(x % 4);
      chara.m_nInvincible = 1;
      chara.m_nFly = 1;
      chara.m_bFaceRight = static_cast<int8_t>(y % 2);
      chara.m_nMarkMode = 2;
      chara.m_nMarkCell = 17;
      stage.m_vItem[index].m_nGraphicNo = graphic;
      stage.m_vItem[index].m_nMarkMode = 1;
    }
  }
  stage.m_vChara[0].m_nControl = cEdChara::kControlPlayer;
}

// 8-bit sheets with masks, as the project load makes them.
void MakeSheets() {
  cPictureSlots& slots = PictureSlots();
  auto sheet = [&](int slot, int width, int height) {
    slots.m_aSurface[slot].Create(width, height, 8, true);
  };
  sheet(kSlotBlock, 256, 480);
  for (int n = 0; n < 2 * kCharaSheets; ++n) sheet(kSlotChara + n, 640, 480);
  sheet(kSlotItem, 512, 480);
  sheet(kSlotItemMini, 256, 240);
  sheet(kSlotShot, 128, 480);
  sheet(kSlotShotMirror, 128, 480);
  sheet(kSlotMark, 256, 480);
}

int SilentBox(const char*, const char*, unsigned) { return IDOK; }

}  // namespace

int main() {
  SetMessageBoxHandler(&SilentBox);

  // The stage files first, while the process's peak memory is still its own.
  const std::filesystem::path folder = std::filesystem::current_path() / "shell_timing_run";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "Big.stgx_690").string();
  const std::string copy = (folder / "Copy.stgx_690").string();
  const double atStart = PeakMegabytes();
  {
    cEdStage& stage = CurrentStage();
    stage.SetSize(512, 128, 0, 0);
    Fill(stage);
    stage.Save(path.c_str());
    stage.SetDefault();
  }
  const double made = PeakMegabytes();
  const double open = MillisecondsPer(1, [&](int) { OpenStageFrom(nullptr, path.c_str()); });
  const double afterOpen = PeakMegabytes();
  StageEditState().m_bStageModified = 1;
  const double save = MillisecondsPer(1, [&](int) { SaveStageTo(nullptr, copy.c_str(), 0); });
  const double afterSave = PeakMegabytes();
  std::printf("stage 512 x 128 full of objects: peak %.0f MB at start, %.0f MB once made\n",
              atStart, made);
  std::printf("open: %.0f ms, peak %.0f MB\n", open, afterOpen);
  std::printf("save: %.0f ms, peak %.0f MB\n", save, afterSave);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  CurrentStage().SetDefault();

  MakeSheets();
  {
    cEdStage stage;
    stage.SetSize(40, 30, 0, 0);
    Fill(stage);
    cStageEditState state;
    state.m_bStageOpen = 1;
    cMapView view;
    cDibDC back;
    back.Create(640, 480, 32, false);
    const double paint = MillisecondsPer(50, [&](int) {
      PaintMap(stage, state, view, back, false);
      ::GdiFlush();
    });
    std::printf("map view 640 x 480, three layers filled: %.2f ms (one frame: 16.7 ms)\n", paint);
  }

  {
    cEdStage stage;
    stage.SetSize(256, 64, 0, 0);
    stage.m_nUndoLevels = 9;
    Fill(stage);
    cStageEditState state;
    state.RemakeUndo(stage);
    for (int i = 0; i < 9; ++i) state.PushUndo(stage, kUndoAll);  // the ring full
    const double push = MillisecondsPer(5, [&](int) { state.PushUndo(stage, kUndoAll); });
    std::printf("undo snapshot, 256 x 64, depth 9, all layers: %.1f ms\n", push);
  }
  {
    // Six palettes of 999 entries after the empty one, each drawing its first 30 rows. They
    // run in a folder of their own: a palette window saves the editor configuration when
    // it goes.
    std::filesystem::create_directories(folder);
    const std::filesystem::path programFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    auto fill = [](auto& list) {
      list.resize(1000);
      for (int i = 1; i < 1000; ++i) {
        list[i].m_nGraphicNo = static_cast<int16_t>(1 + i % 119);
        list[i].m_nMarkMode = 1;
      }
    };
    cEdCommonPalette& common = CommonPalette();
    cEdStage& stage = CurrentStage();
    fill(common.m_vBlock);
    fill(common.m_vChara);
    fill(common.m_vItem);
    fill(stage.m_vPaletteBlock);
    fill(stage.m_vPaletteChara);
    fill(stage.m_vPaletteItem);
    std::unique_ptr<cPaletteWnd> palettes[kPaletteWindows];
    for (int index = 0; index < kPaletteWindows; ++index) {
      palettes[index] = std::make_unique<cPaletteWnd>(nullptr, nullptr, index % 2, index / 2);
      palettes[index]->CreateModeless(0, 1);
    }
    const double idle = MillisecondsPer(50, [&](int) {
      for (auto& palette : palettes) palette->OnPaint();
      ::GdiFlush();
    });
    std::printf("idle repaint of the six palettes of 999 entries: %.2f ms\n", idle);
    for (auto& palette : palettes) palette.reset();
    std::filesystem::current_path(programFolder);
    std::filesystem::remove_all(folder, ignored);
  }
  PictureSlots().Release();
  return 0;
}
