#include "project/default_data.h"

#include <cstring>

#include "base/error_box.h"
#include "base/platform.h"
#include "project/data_paths.h"

namespace {

// The full path of a folder given as "name\", without its trailing separator; false when
// it cannot be made.
bool FullFolderPath(const char* folder, char (&out)[MAX_PATH]) {
  if (!PlatformFullPath(folder, out, sizeof out)) return false;
  size_t length = std::strlen(out);
  if (length > 1 && (out[length - 1] == '\\' || out[length - 1] == '/')) out[length - 1] = '\0';
  return true;
}

}  // namespace

int CreateDefaultData(HWND owner) {
  (void)owner;  // the question goes through the program's message box, over the active window
  if (PlatformIsDirectory(g_szDataDir)) return 1;
  if (!PlatformIsDirectory(g_szDefaultDir)) return 0;

  char source[MAX_PATH];
  char target[MAX_PATH];
  if (!FullFolderPath(g_szDefaultDir, source) || !FullFolderPath(g_szDataDir, target)) {
    return 0;
  }
  // A file (or anything else that is not a folder) named data: the copy cannot be made
  // there, and it must not be replaced or removed.
  if (PlatformPathExists(target)) return 0;

  if (ShowMessage("データが存在しません！デフォルトデータを作成しますか？\n",
                  "デフォルトデータ作成の確認", MB_YESNO) != IDYES) {
    return 0;
  }
  // The folder default is copied as the new folder data, with everything in it.
  if (PlatformCopyFolder(source, target) && PlatformIsDirectory(target)) return 1;
  PlatformDeleteFolder(target);
  return 0;
}
