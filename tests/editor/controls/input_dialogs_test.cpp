// The editor's prompts run modally under Xvfb: a thread timer plays the author inside the
// dialog's own message loop.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/report.h"
#include "editor/controls/input_dialogs.h"
#include "tests/editor/controls/when_open.h"
#include "tests/support/test_support.h"

namespace {

// Only one prompt is open at a time; this returns the window of whichever slot holds a dialog, or
// null.
HWND Prompt() {
  if (cInputValueDlg::Slot()) return cInputValueDlg::Slot()->m_hWnd;
  if (cInputStringDlg::Slot()) return cInputStringDlg::Slot()->m_hWnd;
  return nullptr;
}

// Control 1003 is the prompt's edit. The command is sent directly: 1000 answers OK and 1001
// cancels, as the cases show.
void Answer(const char* typed, WPARAM command) {
  HWND dialog = Prompt();
  ASSERT_NE(dialog, nullptr);
  if (typed) ::SetDlgItemTextA(dialog, 1003, typed);
  ::SendMessageA(dialog, WM_COMMAND, command, 0);
}

std::string WindowText(HWND wnd) {
  // The buffer is zero-filled so that a failed read returns an empty string.
  char text[256] = {};
  ::GetWindowTextA(wnd, text, sizeof text);
  return text;
}

TEST(InputDialogs, ValuePromptClampsOnOkAndWritesNothingOnCancel) {
  struct Case {
    const char* typed;
    WPARAM command;
    int result;
    int value;
  };
  // "25" is clamped to the maximum of 10 and returns 1. Cancel, by 1001 or Escape, returns 0 and
  // leaves value at 3.
  const Case cases[] = {
      {"25", 1000, 1, 10},
      {"7", 1001, 0, 3},
      {"7", IDCANCEL, 0, 3},  // Escape
      {"7", 1000, 1, 7},
  };
  for (const Case& c : cases) {
    int value = 3;
    std::string title;
    // The script runs while the dialog is open: it first checks that the edit shows the current
    // value, 3, then answers.
    WhenOpen([&] {
      title = WindowText(Prompt());
      char shown[16] = {};
      ::GetDlgItemTextA(Prompt(), 1003, shown, sizeof shown);
      EXPECT_STREQ(shown, "3");
      Answer(c.typed, c.command);
    });
    EXPECT_EQ(InputValue(nullptr, nullptr, &value, 0, 10, "回数", 20, 20), c.result) << c.typed;
    EXPECT_EQ(value, c.value) << c.typed;
    EXPECT_EQ(title, "回数");
    // The slot is empty again once the prompt has closed.
    EXPECT_EQ(cInputValueDlg::Slot(), nullptr);
  }
}

TEST(InputDialogs, StringPromptBindsItsLimitsAndReturnsTheText) {
  std::string text = "元";
  WhenOpen([] {
    const TextEditSetup& binding = cInputStringDlg::Slot()->m_Text.m_Binding;
    // The call passes 8 and 1; the binding holds 9 characters, 8 per line and 1 line.
    EXPECT_EQ(binding.maxChars, 9);
    EXPECT_EQ(binding.maxLineLength, 8);
    EXPECT_EQ(binding.maxLines, 1);
    Answer("新しい名前", 1000);
  });
  EXPECT_EQ(InputString(nullptr, nullptr, &text, 8, 1, "名前", 20, 20), 1);
  EXPECT_EQ(text, "新しい名前");

  // Closing with WM_CLOSE returns 0 and leaves the earlier text unchanged.
  WhenOpen([] { ::SendMessageA(Prompt(), WM_CLOSE, 0, 0); });
  EXPECT_EQ(InputString(nullptr, nullptr, &text, 8, 1, "名前", nullptr, 0), 0);
  EXPECT_EQ(text, "新しい名前");
}

TEST(InputDialogs, ASecondNoticeReplacesTheFirst) {
  cWndManager manager;
  ShowTextDlg(nullptr, &manager, "保存中…", "", 10, 10, 1);
  ShowTextDlg(nullptr, &manager, "読み込み中…", "", 10, 10, 0);
  std::vector<HWND> notices;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND wnd, LPARAM list) -> BOOL {
        // A notice is found as a visible window of this thread that has control 1017.
        if (::IsWindowVisible(wnd) && ::GetDlgItem(wnd, 1017)) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(wnd);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&notices));
  // After the second ShowTextDlg only one notice is visible, it shows the second text, and the
  // manager holds one dialog.
  ASSERT_EQ(notices.size(), 1u);
  char text[64] = {};
  ::GetDlgItemTextA(notices[0], 1017, text, sizeof text);
  EXPECT_STREQ(text, "読み込み中…");
  EXPECT_EQ(manager.Dialogs().size(), 1u);
  // HideTextDlg destroys the notice, removes it from the manager and empties the slot.
  HideTextDlg();
  EXPECT_FALSE(::IsWindow(notices[0]));
  EXPECT_TRUE(manager.Dialogs().empty());
  EXPECT_EQ(cTextDlg::Slot(), nullptr);
}

}  // namespace
