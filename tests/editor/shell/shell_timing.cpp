// Timings of the stage editing core: the map view drawn whole (640 × 480, three layers
// filled, characters with animation-set shifts, marks) against the 16 ms of one frame;
// an undo snapshot of all three layers into a full ring of depth 9 on a 256 × 64 stage;
// opening and saving a 512 × 128 stage full of objects, with the process's peak memory;
// the editor's idle repaint of the six palette windows, each showing 999 entries; and
// the main editor itself, started in process over a copy of the default project whose
// stage is 512 × 128 and full and whose common palette lists hold 999 entries each: a
// click of the pen, a layer change and a page of the map view scrolled, each with the
// messages and the idle pass that follow it, timed (least and median) and in this
// thread's processor time against the 16 ms of one frame, and the parts of that work: the
// editor's own drawing and snapshot, and what the window system does for it.
// Not a test: scripts/run-benchmarks.sh runs it under Wine in the program folder.

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/error_box.h"
#include "editor/controls/dib_dc.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/editor_app.h"
#include "editor/shell/main_editor.h"
#include "editor/shell/main_editor_rc.h"
#include "editor/shell/main_frame.h"
#include "editor/shell/project_load.h"
#include "editor/shell/map_paint.h"
#include "editor/shell/map_view.h"
#include "editor/shell/palette_wnd.h"
#include "editor/shell/picture_slots.h"
#include "editor/shell/stage_files.h"
#include "project/data_paths.h"
#include "project/database.h"
#include "project/ed_data.h"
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

// The processor time this thread has used, in ms (user and kernel; the system's clock
// ticks, so it is read over many runs).
double ThreadCpuMs() {
  FILETIME created, ended, kernel, user;
  if (!::GetThreadTimes(::GetCurrentThread(), &created, &ended, &kernel, &user)) return 0;
  auto ms = [](const FILETIME& time) {
    return static_cast<double>((static_cast<uint64_t>(time.dwHighDateTime) << 32) |
                               time.dwLowDateTime) / 10000.0;
  };
  return ms(kernel) + ms(user);
}

// A step run `runs` times: the least and the median time it took, and the processor time
// of this thread it used on average (what the step itself worked, without the time spent
// waiting for the Wine server, the X server or a busy machine's processors).
struct Times {
  double least = 0;
  double median = 0;
  double cpu = 0;
};
Times TimesOf(int runs, const std::function<void()>& step) {
  std::vector<double> times;
  const double cpuBefore = ThreadCpuMs();
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    step();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  const double cpu = (ThreadCpuMs() - cpuBefore) / runs;
  std::sort(times.begin(), times.end());
  return {times.front(), times[times.size() / 2], cpu};
}

// Every message waiting for this thread, dispatched as the editor's loop does; true when
// the quit message was among them.
bool PumpEditor() {
  bool quit = false;
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit = true;
      continue;
    }
    if (!EditorWindows().FilterMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
  return quit;
}

// The editor's messages, then one idle pass (woken at once), as the loop runs them after
// an input; GDI's queue flushed, so that the drawing is done.
void MessagesAndIdle() {
  PumpEditor();
  ::PostMessageA(nullptr, WM_NULL, 0, 0);
  EditorIdle();
  PumpEditor();
  ::GdiFlush();
}

// The main editor in process over a copy of the default project (the build's program
// folder is the current folder) whose last stage is 512 × 128, full, and whose common
// palette lists hold 999 entries each.
void TimeMainEditor() {
  namespace fs = std::filesystem;
  const fs::path program = fs::current_path();
  const fs::path folder = program / "shell_timing_editor";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  const auto copy = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  fs::create_directories(folder / "e_data");
  fs::copy(program / "default", folder / "default", copy);
  fs::copy(program / "default", folder / "data", copy);
  fs::copy(program / "bmp", folder / "bmp", copy);
  fs::copy(program / "e_bmp", folder / "e_bmp", copy);
  fs::current_path(folder);
  {
    SetDataVersion(kDataVersion, 0);
    cEdStage stage;
    stage.SetDefault();
    stage.SetSize(512, 128, 0, 0);
    Fill(stage);
    stage.Save("data\\stgx\\Big.stgx_690");
    cEdEditConfig config;
    config.m_strLastStage = "data\\stgx\\Big.stgx_690";
    config.Save(g_szEditConfigPath);
  }
  SetScrollBarIds(IDC_MAP_HSCROLL, IDC_MAP_VSCROLL);
  if (!RegisterEditorClass(::GetModuleHandleA(nullptr)) || !InitEditor() ||
      !EditorApp().m_lpMainEditor) {
    std::printf("the main editor did not start\n");
    fs::current_path(program);
    return;
  }
  EditorApp().m_bActive = 1;
  cMainEditor* editor = EditorApp().m_lpMainEditor;
  auto fill = [](auto& list) {
    const int original = static_cast<int>(list.size());
    for (int i = original; i < 1000; ++i) {
      const auto entry = list[1 + (i - 1) % (original - 1)];
      list.push_back(entry);
    }
  };
  cEdCommonPalette& common = CommonPalette();
  fill(common.m_vBlock);
  fill(common.m_vChara);
  fill(common.m_vItem);
  for (cPaletteWindow* palette : editor->m_apPalette) {
    if (palette) palette->UpdateScroll();
  }
  MessagesAndIdle();
  HWND wnd = editor->m_hWnd;
  cStageEditState& state = StageEditState();
  cEdStage& stage = CurrentStage();
  state.ChooseLayer(kLayerBlock);
  state.m_nPickIndex = -1;
  state.m_vPatternBlock.assign(1, cEdBlock());
  state.m_vPatternBlock[0].m_nGraphicNo = 5;
  const int runs = 25;
  int click = 0;
  const Times pen = TimesOf(runs, [&] {
    const int column = 2 + click % 8, row = 2 + (click / 8) % 8;
    ++click;
    const LPARAM at = MAKELPARAM(editor->m_View.x + column * kCellPixels + 16,
                                 editor->m_View.y + row * kCellPixels + 16);
    ::SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageA(wnd, WM_LBUTTONUP, 0, at);
    MessagesAndIdle();
  });
  const Times layer = TimesOf(runs, [&] {
    ::SendMessageA(wnd, WM_KEYDOWN, VK_SPACE, 0);
    MessagesAndIdle();
  });
  while (state.m_nEditLayer != kLayerBlock) state.ChooseNextLayer();
  int page = 0;
  const Times scroll = TimesOf(runs, [&] {
    HWND bar = ::GetDlgItem(wnd, IDC_MAP_HSCROLL);
    ::SendMessageA(wnd, WM_HSCROLL, page++ % 2 ? SB_PAGEUP : SB_PAGEDOWN,
                   reinterpret_cast<LPARAM>(bar));
    MessagesAndIdle();
  });
  const Times idle = TimesOf(runs, [] { MessagesAndIdle(); });
  std::printf("main editor, 512 x 128 stage, palettes of 999, each with the idle pass after "
              "it (least and median of %d; one frame: 16.7 ms):\n", runs);
  auto row = [](const char* what, const Times& times) {
    std::printf("  %-44s least %7.2f ms  median %7.2f ms  processor %6.2f ms\n", what,
                times.least, times.median, times.cpu);
  };
  row("pen click", pen);
  row("layer change", layer);
  row("map view page scrolled", scroll);
  row("idle pass alone", idle);
  // The parts: the editor's own drawing and snapshot, and what the window system does for
  // it (showing and hiding top-level windows with their frames, toolbars, status bars and
  // scroll bars; a scroll bar drawn again where its thumb moved).
  row("part: undo snapshot of the three layers", TimesOf(runs, [&] {
        state.PushUndo(stage, kUndoAll);
      }));
  row("part: map view drawn", TimesOf(runs, [&] {
        editor->OnPaint();
        editor->DrawMap();
        ::GdiFlush();
      }));
  row("part: the layer's two palettes drawn", TimesOf(runs, [&] {
        editor->RedrawLayerPalettes();
        ::GdiFlush();
      }));
  int next = 0;
  row("part: a layer's windows shown, the others hidden", TimesOf(runs, [&] {
        editor->ShowWindowsOfLayer(++next % 3);
        PumpEditor();
      }));
  HWND bar = ::GetDlgItem(wnd, IDC_MAP_HSCROLL);
  row("part: the map's scroll bar moved and drawn", TimesOf(runs, [&] {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        info.nPos = ++next % 2 ? 20 : 0;
        ::SetScrollInfo(bar, SB_CTL, &info, TRUE);
      }));

  if (HWND frame = MainFrame().m_hWnd) {
    ::DestroyWindow(frame);
    for (int i = 0; i < 1000 && !PumpEditor(); ++i) ::Sleep(1);
  }
  UnInitEditor();
  fs::current_path(program);
  fs::remove_all(folder, ignored);
}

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
  CommonPalette().SetDefault();
  CurrentStage().SetDefault();
  TimeMainEditor();
  return 0;
}
