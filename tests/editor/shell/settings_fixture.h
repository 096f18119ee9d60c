#pragma once
// The settings windows opened in process over records of the test's own (on the shell's
// fixture, shell_test.h): a stage of 40 × 30 cells with one placed block and an undo depth
// of 3, the editor configuration, the project options, the system settings, a BGM
// database of two entries, an edit state whose undo store holds one edit, a parent window
// and a free-memory figure each test sets. The main editor's steps are
// counted. Files are written in a folder of the test's own; boxes go to the recorder.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/report.h"
#include "base/window.h"
#include "editor/controls/file_helpers.h"
#include "editor/controls/mci_sound.h"
#include "editor/controls/modeless.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/settings_page.h"
#include "project/data_context.h"
#include "project/database.h"
#include "project/edit_config.h"
#include "project/prj_option.h"
#include "project/stage.h"
#include "project/system_data.h"
#include "tests/e2e/driver.h"
#include "tests/editor/shell/shell_test.h"
#include "tests/support/test_support.h"

namespace settings_test {

// Every message waiting for this thread, dispatched.
inline void Pump() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// The author's hand on a dialog's controls: the value set, then the notice the control
// itself would send.
inline void Click(HWND dialog, int id, int state) {
  ::SendDlgItemMessageA(dialog, id, BM_SETCHECK, static_cast<WPARAM>(state), 0);
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}
inline void Choose(HWND dialog, int id, int position) {
  ::SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}
inline void Type(HWND dialog, int id, const char* text) { ::SetDlgItemTextA(dialog, id, text); }
inline void Press(HWND dialog, int id) {
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}
inline std::string Text(HWND dialog, int id) {
  char text[1024] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}
inline bool Enabled(HWND dialog, int id) {
  HWND item = ::GetDlgItem(dialog, id);
  return item && ::IsWindowEnabled(item);
}
inline bool Visible(HWND dialog, int id) {
  HWND item = ::GetDlgItem(dialog, id);
  return item && (::GetWindowLongPtrA(item, GWL_STYLE) & WS_VISIBLE) != 0;
}
inline int Selection(HWND dialog, int id) {
  return static_cast<int>(::SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}
inline int Checked(HWND dialog, int id) {
  return static_cast<int>(::SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}

// Runs the action once the modal loop of the next dialog is running.
inline std::function<void()>& PendingAction() {
  static std::function<void()> pending;
  return pending;
}
inline void CALLBACK RunPendingAction(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  std::function<void()> run = std::move(PendingAction());
  PendingAction() = nullptr;
  if (run) run();
}
inline void WhenOpen(std::function<void()> action) {
  PendingAction() = std::move(action);
  ::SetTimer(nullptr, 0, 50, &RunPendingAction);
}
// The enabled dialog of this thread with that caption (a modal dialog that is running).
inline HWND FindDialog(const char* caption) {
  return ::FindWindowExA(nullptr, nullptr, MAKEINTATOM(32770), caption);
}

// A parent for the windows: a modeless dialog over the edit options template.
struct ParentWindow : cModelessDialog {
  explicit ParentWindow(cWndManager* manager) { Create(194, nullptr, manager); }
};

// The main editor's steps, counted.
struct StepCounts {
  int afterStageChange = 0;
  int afterDatabaseEdit = 0;
  int afterOptionsEdit = 0;
};

class SettingsFixture : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    ResetReportState();
    SetFreeMemorySource(&FreeMemory);
    FreeBytes() = uint64_t{1} << 40;
    db_.m_vBgm.resize(2);
    db_.m_vBgm[1].m_strName = "曲";
    db_.m_vBgm[1].m_strPath = "bgm\\Missing.ogg";

    MakeStage(40, 30, 3);
    stage_.m_vBlock[stage_.CellIndex(0, 0)].m_nGraphicNo = 5;
    state_.RemakeUndo(stage_);
    state_.PushUndo(stage_, kUndoBlocks);

    std::filesystem::create_directories(dir_.Path() + "/data");
    std::filesystem::create_directories(dir_.Path() + "/e_data");
    here_ = std::make_unique<CurrentFolder>(dir_.Path());

    settings_.stage = &stage_;
    settings_.editState = &state_;
    settings_.editConfig = &config_;
    settings_.options = &options_;
    settings_.system = &system_;
    settings_.sound = &sound_;
    settings_.afterStageChange = [this] { ++steps_.afterStageChange; };
    settings_.afterDatabaseEdit = [this] { ++steps_.afterDatabaseEdit; };
    settings_.afterOptionsEdit = [this] { ++steps_.afterOptionsEdit; };

    parent_ = std::make_unique<ParentWindow>(&manager_);
    ASSERT_EQ(parent_->CreateModeless(0, 1), 1);
    ::SetWindowTextA(parent_->m_hWnd, "親");
  }

  void TearDown() override {
    parent_->Release();
    parent_.reset();
    Pump();
    here_.reset();
    ShellFixture::TearDown();
  }

  static uint64_t& FreeBytes() {
    static uint64_t bytes = 0;
    return bytes;
  }
  static uint64_t FreeMemory() { return FreeBytes(); }

  // A sheet opened over the fixture, registered with the manager as the main editor does.
  template <class Sheet>
  Sheet* OpenSheet(Sheet** slot) {
    *slot = new Sheet(parent_.get(), &manager_, settings_);
    EXPECT_EQ((*slot)->Create(), 1);
    manager_.RegisterSheet(*slot, slot);
    Pump();
    return *slot;
  }
  // A picture of the window's client area as the screen shows it, saved for people to
  // check the layout (settings_screens\\<name>.png in the test's own run folder).
  void SaveScreenshot(HWND window, const std::string& name) {
    // A modal dialog shows itself only once its loop is idle.
    if (!::IsWindowVisible(window)) ::ShowWindow(window, SW_SHOWNA);
    Pump();
    ::UpdateWindow(window);
    const std::filesystem::path folder = here_->Previous() / "settings_screens";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(e2e::Screenshot(window, (folder / name).string())) << name;
  }

  // The window of page index, made current.
  static HWND ShowPage(cPropSheet* sheet, int index) {
    sheet->SetPage(index);
    Pump();
    return reinterpret_cast<HWND>(::SendMessageA(sheet->m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
  }
  // A sheet button pressed (PSBTN_OK, PSBTN_CANCEL, PSBTN_APPLYNOW), then the closed sheet
  // ends as the editor's loop ends it.
  template <class Sheet>
  void PressSheetButton(Sheet*& slot, int button) {
    ::SendMessageA(slot->m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    Pump();
    manager_.EndClosedSheets();
    Pump();
  }

  TempDir dir_{"settings"};
  cStageEditState state_;
  cEdEditConfig config_;
  cEdPrjOption options_;
  cEdSystem system_;
  cMciSound sound_;
  cWndManager manager_;
  cSettingsContext settings_;
  StepCounts steps_;
  std::unique_ptr<ParentWindow> parent_;

 private:
  std::unique_ptr<CurrentFolder> here_;
};

}  // namespace settings_test
