#pragma once
// Helpers shared by the test programs.
#include <filesystem>
#include <string>
#include <vector>

#include "base/hwnd.h"
#include "tests/support/file_bytes.h"

// Every message box of a test program is recorded here instead of being shown.
struct RecordedBox {
  std::string text;
  std::string caption;
  unsigned type;
};
std::vector<RecordedBox> RecordedBoxes();
void ClearRecordedBoxes();
// The button that recorded boxes answer with (IDOK unless a test says otherwise).
void SetRecordedBoxAnswer(int button);
// Installs the recorder as the message box handler (the test main does this).
void InstallBoxRecorder();

// Makes a window the program's main window (hMainWnd) and counts the WM_CLOSE requests
// posted to it. On the host build it reads the platform stand-in's record instead.
class CloseProbe {
 public:
  CloseProbe();
  ~CloseProbe();
  CloseProbe(const CloseProbe&) = delete;
  CloseProbe& operator=(const CloseProbe&) = delete;
  // WM_CLOSE requests posted to the main window since the last call.
  int TakeCloseRequests();
  HWND Window() const { return wnd_; }

 private:
  HWND wnd_ = nullptr;
  int seen_ = 0;
};

// A fresh empty folder below the current folder, removed with its contents at the end.
class TempDir {
 public:
  explicit TempDir(const std::string& name);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Makes a folder the current folder while it lives, and the earlier one current again at
// the end (declare it after the TempDir it enters, so that it leaves first).
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& path);
  ~CurrentFolder();
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;
  // The folder that was current before.
  const std::filesystem::path& Previous() const { return previous_; }

 private:
  std::filesystem::path previous_;
};

// The whole content of a file, or "<missing>" when it cannot be read. WriteFileBytes
// (file_bytes.h) writes one.
std::string ReadFileBytes(const std::string& path);
bool FileExists(const std::string& path);
