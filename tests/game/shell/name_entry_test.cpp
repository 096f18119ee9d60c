// The name-entry dialog shown for real: the three-character limit with single- and
// double-byte characters, OK and closing, the English label and the placement.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <utility>

#include "base/control.h"
#include "game/play/shell_services.h"
#include "game/records/option_data.h"
#include "game/shell/name_entry_dialog.h"
#include "game/shell/name_entry_rc.h"
#include "tests/game/shell/scripted_dialog.h"

namespace {

using ScriptedNameEntry = Scripted<cNameEntryDlg>;

// Types text into the edit one character at a time: each character, single- or
// double-byte, reaches the edit as one WM_CHAR (as the input method delivers a
// full-width character).
void Type(HWND dialog, const std::string& bytes) {
  HWND edit = ::GetDlgItem(dialog, IDC_NAME_EDIT);
  wchar_t wide[16] = {};
  int count = ::MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), wide, 16);
  for (int i = 0; i < count; ++i) ::SendMessageW(edit, WM_CHAR, wide[i], 1);
}

void ClickOk(HWND dialog) {
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_NAME_OK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_NAME_OK)));
}

const std::string kA = "\x82\xA0", kI = "\x82\xA2", kU = "\x82\xA4", kE = "\x82\xA6";

TEST(NameEntryTest, ThreeCharactersThenOkStoresThem) {
  std::string name = "aaa";
  ScriptedNameEntry dialog(nullptr, &name, false, true);
  dialog.script = [](HWND wnd) {
    EXPECT_EQ(ItemText(wnd, IDC_NAME_EDIT), "aaa");
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(wnd, IDC_NAME_EDIT));
    Type(wnd, "xyzw");  // replaces the selected text; the 4th character is refused
    EXPECT_EQ(ItemText(wnd, IDC_NAME_EDIT), "xyz");
    ClickOk(wnd);
  };
  EXPECT_EQ(dialog.Run(), IDOK);
  EXPECT_EQ(name, "xyz");

  // Three full-width characters fit; a fourth does not.
  dialog.script = [](HWND wnd) {
    Type(wnd, kA + kI + kU + kE);
    ClickOk(wnd);
  };
  EXPECT_EQ(dialog.Run(), IDOK);
  EXPECT_EQ(name, kA + kI + kU);

  // An untouched edit stores the name it showed.
  dialog.script = [](HWND wnd) { ClickOk(wnd); };
  EXPECT_EQ(dialog.Run(), IDOK);
  EXPECT_EQ(name, kA + kI + kU);
}

// The key that opened the box is still queued when it opens (the game reads keys by
// their state): it reaches neither the box nor the game's window.
TEST(NameEntryTest, KeysQueuedBeforeTheBoxOpensAreNotTyped) {
  static int keysSeen = 0;
  keysSeen = 0;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = [](HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_KEYDOWN || message == WM_CHAR) ++keysSeen;
    return ::DefWindowProcA(wnd, message, wParam, lParam);
  };
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = "NameEntryKeyOwner";
  ::RegisterClassA(&wc);
  HWND owner = ::CreateWindowA("NameEntryKeyOwner", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                               nullptr, wc.hInstance, nullptr);
  ASSERT_NE(owner, nullptr);
  ::PostMessageA(owner, WM_KEYDOWN, 'Z', 1);
  ::PostMessageA(owner, WM_CHAR, 'z', 1);
  std::string name = "abc";
  ScriptedNameEntry dialog(owner, &name, false, true);
  dialog.script = [](HWND wnd) { ClickOk(wnd); };
  EXPECT_EQ(dialog.Run(), IDOK);
  EXPECT_EQ(name, "abc");
  EXPECT_EQ(keysSeen, 0);
  ::DestroyWindow(owner);
}

TEST(NameEntryTest, ClosingStoresNothing) {
  std::string name = "abc";
  ScriptedNameEntry dialog(nullptr, &name, false, true);
  dialog.script = [](HWND wnd) {
    Type(wnd, "q");
    ::SendMessageA(wnd, WM_CLOSE, 0, 0);
  };
  EXPECT_EQ(dialog.Run(), 0);
  EXPECT_EQ(name, "abc");
}

TEST(NameEntryTest, LabelAndPlacement) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = "KORVANE_NAME_ENTRY_PARENT";
  ::RegisterClassA(&wc);
  HWND parent = ::CreateWindowExA(0, wc.lpszClassName, "game", WS_POPUP | WS_VISIBLE, 100, 60,
                                  640, 480, nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(parent, nullptr);

  std::string name = "abc";
  for (bool english : {false, true}) {
    ScriptedNameEntry dialog(parent, &name, english, true);
    dialog.script = [english](HWND wnd) {
      std::string label = ItemText(wnd, IDC_NAME_LABEL);
      if (english) {
        EXPECT_EQ(label, "     Name");
      } else {
        EXPECT_EQ(label, "\x93\x6F\x98\x5E\x96\xBC(3\x95\xB6\x8E\x9A\x82\xDC\x82\xC5)");
      }
      RECT rect;
      ::GetWindowRect(wnd, &rect);
      EXPECT_EQ(rect.left, 340);
      EXPECT_EQ(rect.top, 280);
      POINT cursor;
      ::GetCursorPos(&cursor);
      EXPECT_EQ(cursor.x, 420);
      EXPECT_EQ(cursor.y, 345);
      ::SendMessageA(wnd, WM_CLOSE, 0, 0);
    };
    EXPECT_EQ(dialog.Run(), 0);
  }
  // In full screen the place is measured from the screen's corner.
  ScriptedNameEntry full(parent, &name, false, false);
  EXPECT_EQ(full.m_ptPlace.x, 240);
  EXPECT_EQ(full.m_ptPlace.y, 220);
  ::DestroyWindow(parent);
}

TEST(NameEntryTest, OptionsScreenEditsTheOptionsName) {
  std::string sceneName = "pl";
  EXPECT_EQ(NameEntryTarget(kModeOptions, &sceneName), &OptionData().m_strName);
  EXPECT_EQ(NameEntryTarget(kModeNewGame, &sceneName), &sceneName);
}

}  // namespace
