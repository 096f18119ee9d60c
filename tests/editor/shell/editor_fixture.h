#pragma once
// The editor started in process over a project folder of the test's own: the default
// project the build makes (default\ copied to data\ as well, bmp\, e_bmp\) and a stage
// data\stgx\T.stgx_690 with one player that the editor configuration names as the last
// stage. SetUp runs the editor's start-up (the frame and the main editor shown,
// boxes through the test recorder); TearDown ends the frame, takes the messages until the
// quit and runs the shutdown.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/error_box.h"
#include "base/report.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/editor_app.h"
#include "editor/shell/main_editor.h"
#include "editor/shell/main_editor_rc.h"
#include "editor/shell/main_frame.h"
#include "editor/shell/project_load.h"
#include "editor/shell/window_openers.h"
#include "project/data_paths.h"
#include "project/ed_data.h"
#include "project/stage.h"
#include "tests/support/test_support.h"

namespace editor_fixture {

namespace fs = std::filesystem;

constexpr char kStagePath[] = "data\\stgx\\T.stgx_690";

// The project folder of a test (the build's default project, its toolbar strips and the
// ogg player library, and the fixture's files).
inline void MakeProject() {
  const fs::path program = KORVANE_PROGRAM_DIR;
  const auto copy = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  fs::copy(program / "default", "default", copy);
  fs::copy(program / "default", "data", copy);
  fs::copy(program / "bmp", "bmp", copy);
  fs::copy(program / "e_bmp", "e_bmp", copy);
  fs::copy(program / "Vox.dll", "Vox.dll", copy);
  fs::create_directories("e_data");
  cEdStage stage;
  stage.SetDefault();
  stage.m_strName = "T";
  stage.m_nUndoLevels = 3;
  cEdChara& player = stage.m_vChara[stage.CellIndex(3, 4)];
  player.m_nGraphicNo = 1;
  player.m_nControl = cEdChara::kControlPlayer;
  stage.Save(kStagePath);
  cEdEditConfig config;
  config.m_strLastStage = kStagePath;
  config.Save(g_szEditConfigPath);
}

// Every message waiting for this thread, dispatched as the editor's loop does; true when
// the quit message was among them.
inline bool Pump() {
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
    EditorWindows().EndClosedSheets();
  }
  return quit;
}

// Takes messages until the condition holds (at most ten seconds).
inline bool PumpUntil(const std::function<bool()>& condition) {
  const DWORD start = ::GetTickCount();
  while (!condition()) {
    Pump();
    if (::GetTickCount() - start > 10000) return condition();
    ::Sleep(10);
  }
  return true;
}

class EditorFixture : public ::testing::Test {
 protected:
  EditorFixture() : dir_("editor_app"), inFolder_(dir_.Path()) {}

  void SetUp() override {
    static const bool registered = RegisterEditorClass(::GetModuleHandleA(nullptr));
    ASSERT_TRUE(registered);
    SetScrollBarIds(IDC_MAP_HSCROLL, IDC_MAP_VSCROLL);
    ClearRecordedBoxes();
    MakeProject();
    ResetEditor();
    ASSERT_TRUE(InitEditor());
    ASSERT_NE(Editor(), nullptr);
    Pump();
  }

  void TearDown() override {
    EditorOpeners() = cEditorOpeners();
    if (HWND frame = MainFrame().m_hWnd) {
      ::DestroyWindow(frame);
      PumpUntil([] { return Pump(); });
    }
    UnInitEditor();
    ResetEditor();
    ClearRecordedBoxes();
  }

  // The editor's globals as at program start.
  static void ResetEditor() {
    EditorApp() = cEditorApp();
    StageEditState().Reset();
    StageEditState().m_bGameRunning = 0;
    StageEditState().m_UndoStore.Clear();
    CurrentStage().SetDefault();
    EditConfig().SetDefault();
  }

  static cMainEditor* Editor() { return EditorApp().m_lpMainEditor; }
  static HWND Frame() { return MainFrame().m_hWnd; }
  static std::string Title(HWND wnd) {
    char text[512] = "";
    ::GetWindowTextA(wnd, text, sizeof text);
    return text;
  }
  // A command sent to the main editor, as the menu sends it.
  static void Command(int id) {
    ASSERT_NE(Editor(), nullptr);
    ::SendMessageA(Editor()->m_hWnd, WM_COMMAND, id, 0);
    Pump();
  }
  // Waits for the main editor made anew after a stage change (its window replaces the
  // one given).
  static bool WaitForNewEditor(HWND before) {
    return PumpUntil([before] {
      return Editor() && Editor()->m_hWnd && Editor()->m_hWnd != before &&
             Editor()->m_bInitialised;
    });
  }

  TempDir dir_;
  CurrentFolder inFolder_;
};

}  // namespace editor_fixture
