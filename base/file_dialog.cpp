/*
 * Each dialog is built as one OPENFILENAMEA record and run through RunDialog. In paletted
 * DirectDraw mode, RunDialog blacks out palette entry 0 before the dialog and restores it
 * afterwards, whether or not a file was chosen. The open dialog clears the caller's buffer of the
 * given length and can hand a multiple selection on as full paths. The save dialog always works on
 * a kPathBuffer-sized buffer and can keep the name already in it as the proposed name.
 */
#include "base/file_dialog.h"

#include <commdlg.h>

#include <cstring>

#include "base/display_link.h"
#include "base/paths.h"
#include "base/system_report.h"

namespace {

// The open dialog's flags: OFN_HIDEREADONLY, OFN_NOCHANGEDIR, OFN_FILEMUSTEXIST,
// OFN_NONETWORKBUTTON, OFN_EXPLORER.
constexpr DWORD kOpenFlags = 0xA100C;
// The save dialog's: OFN_OVERWRITEPROMPT, OFN_HIDEREADONLY, OFN_NOCHANGEDIR,
// OFN_ALLOWMULTISELECT, OFN_FILEMUSTEXIST, OFN_NONETWORKBUTTON, OFN_EXPLORER.
constexpr DWORD kSaveFlags = 0xA120E;

// The dialog record (its size from sizeof: the 64-bit record is larger than the 32-bit one).
OPENFILENAMEA Record(HWND owner, char* buffer, size_t length, const char* initialFolder,
                     const char* title, const char* filter, const char* defaultExt, DWORD flags) {
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter;
  ofn.lpstrFile = buffer;
  ofn.nMaxFile = static_cast<DWORD>(length);
  ofn.lpstrInitialDir = initialFolder;
  ofn.lpstrTitle = title;
  ofn.lpstrDefExt = defaultExt;
  ofn.Flags = flags;
  return ofn;
}

// Returning 0 leaves every message to the dialog's own handling; the procedure exists only so that
// a hook is set.
UINT_PTR CALLBACK QuietHook(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Runs one dialog with the 8-bit palette handling around it.
bool RunDialog(OPENFILENAMEA& ofn, BOOL(WINAPI* run)(LPOPENFILENAMEA)) {
  bool paletted = IsPalettedDirectDraw();
  if (paletted) {
    // From Windows 6.0 on, giving an Explorer-style dialog a hook procedure makes the system show
    // the older Explorer-style dialog instead of the newer one.
    if (IsWindowsVersionAtLeast(6, 0)) {
      ofn.Flags |= OFN_ENABLEHOOK;
      ofn.lpfnHook = QuietHook;
    }
    SetDialogPalette(1);
  }
  // SetDialogPalette(0) runs before the result is returned, so the palette is restored on both
  // outcomes.
  bool chosen = run(&ofn) != 0;
  if (paletted) SetDialogPalette(0);
  return chosen;
}

}  // namespace

bool OpenFileDialog(HWND owner, char* buffer, size_t length, const char* initialFolder,
                    const char* title, const char* filter, const char* defaultExt,
                    int multiSelect, std::vector<std::string>* list) {
  // The dialog reads the buffer's text as its initial file name, so clearing it starts the open
  // dialog with an empty name.
  std::memset(buffer, 0, length);
  OPENFILENAMEA ofn = Record(owner, buffer, length, initialFolder, title, filter, defaultExt,
                             kOpenFlags | (multiSelect ? OFN_ALLOWMULTISELECT : 0));
  ofn.hInstance = owner ? reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(owner, GWLP_HINSTANCE))
                        : nullptr;
  if (!RunDialog(ofn, ::GetOpenFileNameA)) return false;
  // Without a list, the caller reads the result straight from the buffer, including the
  // folder-then-names layout of a multiple selection.
  if (list) SplitMultiSelect(buffer, length, *list);
  return true;
}

bool SaveFileDialog(HWND owner, char* buffer, const char* initialFolder, const char* title,
                    const char* filter, const char* defaultExt, int keepName) {
  // With keepName the text already in the buffer is shown as the proposed name; otherwise the name
  // field starts empty.
  if (!keepName) std::memset(buffer, 0, kPathBuffer);
  OPENFILENAMEA ofn = Record(owner, buffer, kPathBuffer, initialFolder, title, filter,
                             defaultExt, kSaveFlags);
  return RunDialog(ofn, ::GetSaveFileNameA);
}
