// Windows and controls of another process: posted messages, WM_COPYDATA, and reads of
// toolbars, list boxes and combo boxes with messages that reach another process whole.
#include "tests/e2e/driver.h"

#include <commctrl.h>

#include "base/message_names.h"

namespace e2e {

namespace {

// Sends through SendMessageTimeoutA with SMTO_NORMAL and kSendMs, so a target process that does
// not answer makes the call give up and return false instead of blocking the driver.
bool Send(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result) {
  return ::SendMessageTimeoutA(wnd, message, wParam, lParam, SMTO_NORMAL, kSendMs,
                               result) != 0;
}

// The UTF-16 form of Send, used by ListRows so that rows holding characters outside the ANSI code
// page come back from the other process intact.
bool SendWide(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result) {
  return ::SendMessageTimeoutW(wnd, message, wParam, lParam, SMTO_NORMAL, kSendMs,
                               result) != 0;
}

// Compares the class name without regard to case, so anything that is not a combo box is asked
// with the list box messages by ListRows and ListSelection.
bool IsCombo(HWND control) {
  char name[32] = "";
  ::GetClassNameA(control, name, sizeof name);
  return ::lstrcmpiA(name, "ComboBox") == 0;
}

}  // namespace

// Fails when the handle is null, no longer names a window, or the post is refused; success means
// only that the message was queued, not that it was handled.
testing::AssertionResult Post(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!wnd || !::IsWindow(wnd) || !::PostMessageA(wnd, message, wParam, lParam)) {
    return testing::AssertionFailure() << "could not post " << GetMessageName(message) << " ("
                                       << wParam << ", " << lParam << "): the window is gone";
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult PostCommand(HWND wnd, int command) {
  // The command id travels in wParam with a zero high word and lParam 0, the form a menu command
  // takes.
  return Post(wnd, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

// The system copies the bytes into the receiving process for WM_COPYDATA; an empty string goes as
// a null pointer with size 0, and the receiver's return value lands in *answer when one is given.
testing::AssertionResult SendCopyData(HWND wnd, ULONG_PTR dwData, const std::string& bytes,
                                      LRESULT* answer) {
  COPYDATASTRUCT data = {};
  data.dwData = dwData;
  data.cbData = static_cast<DWORD>(bytes.size());
  data.lpData = bytes.empty() ? nullptr : const_cast<char*>(bytes.data());
  DWORD_PTR result = 0;
  if (!wnd || !Send(wnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), &result)) {
    return testing::AssertionFailure() << "WM_COPYDATA (dwData " << dwData << ", "
                                       << bytes.size() << " bytes) was not answered within "
                                       << kSendMs << " ms";
  }
  if (answer) *answer = static_cast<LRESULT>(result);
  return testing::AssertionSuccess();
}

ToolButton ReadToolButton(HWND toolbar, int command) {
  ToolButton button;
  DWORD_PTR index = 0, enabled = 0, checked = 0;
  // A null toolbar, an unanswered send, or a command the toolbar does not hold (TB_COMMANDTOINDEX
  // answers -1) leaves the default ToolButton.
  if (!toolbar || !Send(toolbar, TB_COMMANDTOINDEX, static_cast<WPARAM>(command), 0, &index) ||
      static_cast<LRESULT>(index) < 0 ||
      !Send(toolbar, TB_ISBUTTONENABLED, static_cast<WPARAM>(command), 0, &enabled) ||
      !Send(toolbar, TB_ISBUTTONCHECKED, static_cast<WPARAM>(command), 0, &checked)) {
    return button;
  }
  // Both answers are the button's state bits rather than 1.
  button.exists = true;
  button.enabled = enabled != 0;
  button.checked = checked != 0;
  return button;
}

// Each row's length is asked first, a buffer one wider receives the text, and the text is
// converted to the ANSI code page; any failed send part way returns no rows rather than the rows
// read so far.
std::vector<std::string> ListRows(HWND list) {
  std::vector<std::string> rows;
  const bool combo = IsCombo(list);
  DWORD_PTR count = 0;
  if (!list || !Send(list, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0, &count)) return rows;
  for (int row = 0; row < static_cast<int>(count); ++row) {
    DWORD_PTR length = 0;
    if (!SendWide(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, row, 0, &length) ||
        static_cast<LRESULT>(length) < 0) {
      return {};
    }
    std::wstring wide(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendWide(list, combo ? CB_GETLBTEXT : LB_GETTEXT, row,
                  reinterpret_cast<LPARAM>(&wide[0]), &copied) ||
        static_cast<LRESULT>(copied) < 0) {
      return {};
    }
    // Keeps the count of characters copied, falling back to the asked length when the count does
    // not fit the buffer; for a row of length 5 the buffer holds 6 and a copy of 5 keeps 5.
    wide.resize(copied < wide.size() ? copied : length);
    std::string text;
    if (!wide.empty()) {
      // The first call only measures the ANSI byte count, which can exceed the character count,
      // and the second fills the string.
      const int size = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                             nullptr, 0, nullptr, nullptr);
      text.resize(size > 0 ? static_cast<size_t>(size) : 0);
      if (size > 0) {
        ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), &text[0],
                              size, nullptr, nullptr);
      }
    }
    rows.push_back(std::move(text));
  }
  return rows;
}

int ListSelection(HWND list) {
  DWORD_PTR selected = 0;
  if (!list || !Send(list, IsCombo(list) ? CB_GETCURSEL : LB_GETCURSEL, 0, 0, &selected)) {
    return -1;
  }
  // The cast through LRESULT keeps the sign, so no selection and a failed send both give -1.
  return static_cast<int>(static_cast<LRESULT>(selected));
}

}  // namespace e2e
