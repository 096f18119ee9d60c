/*
 * Windows side of the editor's file and window helpers: listing files by extension, the shell
 * folder browser with a callback that selects the start folder, the exit question, cursor changes,
 * appending formatted text to a window, and message boxes that go through the base library's
 * ShowMessage. The formatting helpers cut their text with FormatLimited to kTextBuffer before it
 * reaches a window or a box.
 */
#include <windows.h>
#include <shlobj.h>

#include <cstdarg>
#include <cstring>

#include "base/error_box.h"
#include "base/paths.h"
#include "base/string_format.h"
#include "editor/controls/file_helpers.h"

namespace {

// Size of the window-text and formatting buffers: 1023 bytes of text plus the terminator.
constexpr size_t kTextBuffer = 1024;

// Selects the start folder when the browser opens, and shows the chosen folder's path as
// the status text while the selection moves.
int CALLBACK BrowseCallback(HWND wnd, UINT message, LPARAM param, LPARAM data) {
  // The data argument is ChooseFolder's start-folder buffer, and TRUE tells the browser that it is
  // a path text rather than an item list.
  if (message == BFFM_INITIALIZED) {
    ::SendMessageA(wnd, BFFM_SETSELECTIONA, TRUE, data);
  } else if (message == BFFM_SELCHANGED) {
    char path[MAX_PATH];
    if (::SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(param), path)) {
      ::SendMessageA(wnd, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(path));
    }
  }
  return 0;
}

}  // namespace

bool EnumFiles(std::vector<std::string>& names, const char* folder, const char* extension) {
  std::string pattern = std::string(folder) + "\\*." + extension;
  WIN32_FIND_DATAA found;
  HANDLE find = ::FindFirstFileA(pattern.c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return false;
  do {
    // cFileName holds only the entry's name, so each entry is joined back onto the folder.
    names.push_back(std::string(folder) + "\\" + found.cFileName);
  } while (::FindNextFileA(find, &found));
  ::FindClose(find);
  return true;
}

bool ChooseFolder(HWND owner, char* out, const char* start, const char* title) {
  // The output is emptied first, so a cancelled browse leaves an empty text.
  out[0] = '\0';
  char startFolder[kPathBuffer] = "";
  // A start path too long for the buffer is not copied, so the browser gets an empty start text.
  if (std::strlen(start) < sizeof startFolder) {
    std::strcpy(startFolder, start);
    MakeAbsolutePath(startFolder);
  }
  BROWSEINFOA info{};
  info.hwndOwner = owner;
  info.lpszTitle = title;
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = BrowseCallback;
  info.lParam = reinterpret_cast<LPARAM>(startFolder);
  LPITEMIDLIST chosen = ::SHBrowseForFolderA(&info);
  // Null means Cancel; otherwise the item list is the caller's, and it is freed with CoTaskMemFree
  // after its path has been read.
  if (!chosen) return false;
  bool ok = ::SHGetPathFromIDListA(chosen, out) != FALSE;
  ::CoTaskMemFree(chosen);
  return ok;
}

bool ConfirmExit(HWND owner) {
  return MesBox(owner, "終了しますか？\n", "終了確認", MB_YESNO) == IDYES;
}

void SetWaitCursor() { ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT)); }
void SetArrowCursor() { ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW)); }

void SetWindowTextF(HWND window, const char* format, ...) {
  // The current text is read into a buffer of the same size, so a longer title is cut to 1023
  // bytes before the new text is appended.
  char current[kTextBuffer] = "";
  ::GetWindowTextA(window, current, sizeof current);
  va_list args;
  va_start(args, format);
  std::string added = FormatLimited(kTextBuffer, format, args);
  va_end(args);
  std::string text = current;
  text += added;
  ::SetWindowTextA(window, text.c_str());
}

// The owner window is not passed on; only the text, caption and type reach ShowMessage.
int MesBox(HWND, const char* text, const char* caption, unsigned type) {
  return ShowMessage(text, caption, type);
}

int ShowErrorOnF(HWND owner, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatLimited(kTextBuffer, format, args);
  va_end(args);
  return MesBox(owner, text.c_str(), kErrorCaption, MB_OK);
}
