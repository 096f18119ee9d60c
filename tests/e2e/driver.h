#pragma once
// The end-to-end driver: runs a real program of ours (the game) in a fresh copy of its
// program folder and drives it from outside, as the editor and a player would, without
// any test switch in the program.
//
// A scenario holds one EditorWindow (the window the game sends its notices to) and one
// GameRun per started program:
//
//   e2e::EditorWindow editor;
//   e2e::GameRun run({programFolder, "run1"});
//   ASSERT_TRUE(run.MakeCopy());                     // data from default, fresh
//   ASSERT_TRUE(run.WriteFile("System.ini", ini));   // fixtures before the start
//   ASSERT_TRUE(run.Start(e2e::StartAs::Editor));
//   ASSERT_TRUE(run.WaitForWindow());
//   ASSERT_TRUE(run.WaitForLine("Mode : Window"));
//   ASSERT_TRUE(run.PressKey(VK_ESCAPE));
//   ASSERT_TRUE(run.WaitForExit());
//   EXPECT_EQ(editor.NoticeText(), "1/1 0/1");
//
// Every wait takes a timeout in milliseconds and returns a testing::AssertionResult whose
// message says what it waited for and what it saw. A wait of a GameRun that times out
// ends the program it started, by its process handle (never by name), with the exit code
// kEndedByDriver, so that a failed scenario leaves nothing running; the checks that
// expect something *not* to happen (NoDialogWithin) end nothing.
//
// Texts (report lines, captions, box texts) are compared as the program's own bytes
// (code page 932); the sources of scenarios are compiled to that code page too, so a
// Japanese literal compares as it stands. Paths inside the copy are relative Windows
// paths ("user_data\\Boot.dat").

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The timeout of a wait that names none.
constexpr DWORD kWaitMs = 10000;
// How long a key is held down and then left up. The game samples the keyboard once per
// frame (60 frames per second) and wants a key down for at least three frames; under
// Wine a key seen up may be answered from a cache for up to 50 ms, so the hold is longer
// than the three frames, still far below the menus' repeat delay of 18 frames.
constexpr DWORD kKeyHoldMs = 100;
// The exit code of a program that the driver ended after a timeout.
constexpr UINT kEndedByDriver = 0xE2E;

// ---- The editor's window ----

// One WM_COPYDATA notice as the editor's window received it: dwData, the 32-bit integer
// the data holds (0 when the data is shorter than 4 bytes), the wParam (the sender's main
// window) and the data size.
struct Notice {
  uintptr_t dwData = 0;
  int32_t value = 0;
  HWND sender = nullptr;
  uint32_t size = 0;
};

// A hidden top-level window of class "Korvane_Editor" titled "Korvane", as the editor's
// main window is: the game finds it with FindWindowA and sends it its start and end
// notices. The window lives on a thread of its own that answers sent messages at once,
// so a program's SendMessage never waits on the scenario; it is never shown, so it never
// takes the activation from the game (whose frames run only while it is active). Keep one
// alive at a time.
class EditorWindow {
 public:
  EditorWindow();
  ~EditorWindow();
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;

  // The window (null when it could not be made).
  HWND Window() const { return wnd_; }
  // Every notice received so far, in order of arrival.
  std::vector<Notice> Notices() const;
  // The notices as "dwData/value" words joined by spaces ("1/1 0/1"), "" for none.
  std::string NoticeText() const;
  // Forgets the notices received so far.
  void Clear();
  // Waits until `count` notices have arrived in all.
  testing::AssertionResult WaitForNotices(size_t count, DWORD timeoutMs = kWaitMs) const;

 private:
  static DWORD WINAPI ThreadMain(void* self);
  static LRESULT CALLBACK WndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

  HANDLE thread_ = nullptr;
  DWORD threadId_ = 0;
  HANDLE ready_ = nullptr;
  HWND wnd_ = nullptr;
  mutable std::mutex lock_;
  std::vector<Notice> notices_;
};

// ---- Dialogs and message boxes ----

// A dialog or message box (class "#32770") of the started program. Its controls are
// reached by id: a message box's text is the static control 0xFFFF and its buttons carry
// the ids of their answers (IDOK, IDCANCEL, IDYES, IDNO).
class Dialog {
 public:
  static constexpr int kBoxText = 0xFFFF;

  Dialog() = default;
  explicit Dialog(HWND wnd) : wnd_(wnd) {}
  HWND Window() const { return wnd_; }
  std::string Caption() const;
  // The text of one control (the box text by default); "" when there is no such control.
  std::string Text(int id = kBoxText) const;
  // Every child control as "id:text" lines, for failure messages.
  std::string Describe() const;
  // Presses a push button, as a click does: the dialog receives BN_CLICKED from it. The
  // press is posted, so a button that opens a modal window does not hold the driver.
  testing::AssertionResult Press(int id) const;
  // Sets a check box or radio button (the others of a radio group are cleared) and tells
  // the dialog with BN_CLICKED, as a click does.
  testing::AssertionResult SetCheck(int id, bool checked) const;
  bool Checked(int id) const;
  // Replaces the text of a control (an edit box, a file name field).
  testing::AssertionResult SetText(int id, const std::string& text) const;
  // Makes the dialog the foreground window, then presses the keys in turn (Return for
  // the default button, letters into the focused edit box).
  testing::AssertionResult PressKeys(std::initializer_list<WORD> keys) const;
  // Waits until the dialog is gone.
  testing::AssertionResult WaitForClose(DWORD timeoutMs = kWaitMs) const;

 private:
  HWND Item(int id) const;
  HWND wnd_ = nullptr;
};

// ---- Pictures ----

// A picture read from the screen: width × height pixels as red, green and blue bytes,
// rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  // The pixel at (x, y) as 0xRRGGBB (0 outside the picture).
  uint32_t Pixel(int x, int y) const;
};

// Reads the client area of a window from the screen as Wine shows it: what GDI and the
// windowed DirectDraw path drew. The window must not be covered. Frames that Direct3D
// presents through OpenGL do not reach this screen read under Wine and Xvfb here (the
// area reads black, as it does from the X root window too).
testing::AssertionResult CaptureClient(HWND wnd, Picture* picture);
// Saves a picture as a PNG file (a path of the driver's own folder).
bool SavePng(const std::string& path, const Picture& picture);

// True when the two colours differ by at most `tolerance` in each channel.
bool ColourNear(uint32_t a, uint32_t b, int tolerance);
// Whether a picture is black all over (a fade's dark end) at every fourth pixel each way.
bool PictureIsBlack(const Picture& picture);
// The share of the sample points (every fourth pixel each way) at which two pictures
// differ by more than a small tolerance; 1 for pictures of different sizes.
double PictureDifference(const Picture& a, const Picture& b);

// Waits until a window's client area shows a drawn screen: its centre neither black (the
// frames before and during a fade-in) nor the window's grey background (before the first
// frame); then half a second more for the fade's last steps.
testing::AssertionResult WaitForDrawnScreen(HWND wnd, DWORD timeoutMs = kWaitMs);

// ---- Keys ----

// Presses a key with SendInput: down, held kKeyHoldMs, up, left up kKeyHoldMs. The input
// goes to the foreground window; GameRun::PressKeys and Dialog::PressKeys make their
// window that first and are the calls scenarios use. Fails when the system refused the
// input.
testing::AssertionResult PressKey(WORD vk, DWORD holdMs = kKeyHoldMs);
// Sends one transition of a key (down or up) with SendInput, for keys held across other
// work (a stage's key script); false when the system refused it.
bool SendKey(WORD vk, bool down);

// Makes a window the foreground window and lets the focus change settle: under Wine, a
// key sent while the X focus moves to a window is released again by Wine's key-state
// sync, so keys wait until the window that takes them has been the foreground one for a
// moment. The driver's own window is never shown and never takes the foreground.
testing::AssertionResult MakeForeground(HWND wnd, DWORD timeoutMs = kWaitMs);

// ---- A run of a program ----

// How the program is started: as the editor starts it (SW_SHOW, which turns the notices
// on) or as a player does (SW_SHOWNORMAL).
enum class StartAs { Editor, Player };

// What the copy's data\ folder holds at the start.
enum class DataFolder {
  FromDefault,  // a copy of default\ (the game's own first start makes the same)
  Missing,      // none: the program's first start must make it
  AsIs,         // whatever the program folder holds
};

// How a report line is matched.
enum class Match { Whole, Start, Anywhere };

struct RunOptions {
  // The program folder to copy (absolute, Windows or Unix form).
  std::string programFolder;
  // The copy, made afresh by MakeCopy (relative to the driver's folder, or absolute).
  std::string runFolder;
  // The program inside the folder.
  std::string program = "Game.exe";
  // The program's report file inside the folder.
  std::string report = "Report_Game.txt";
  DataFolder data = DataFolder::FromDefault;
};

class GameRun {
 public:
  explicit GameRun(RunOptions options);
  // Ends the program by its handle when it still runs; the copy stays for a look.
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // ---- The folder ----

  // Makes the run folder afresh: removes it, copies the program folder into it, leaves
  // out what an earlier run there wrote (user_data\, the report) and makes data\ as the
  // options say.
  testing::AssertionResult MakeCopy();
  // The absolute path of a file or folder inside the copy ("" gives the folder).
  std::string Path(const std::string& relative = "") const;
  // Makes a file of the copy hold exactly `bytes` (its folders are made as needed).
  testing::AssertionResult WriteFile(const std::string& relative, const std::string& bytes);
  // The bytes of a file of the copy (data\..., user_data\..., the report), or nothing.
  std::optional<std::string> ReadFile(const std::string& relative) const;
  bool FileExists(const std::string& relative) const;
  // Waits until a file of the copy exists and holds at least `minSize` bytes.
  testing::AssertionResult WaitForFile(const std::string& relative, size_t minSize = 1,
                                       DWORD timeoutMs = kWaitMs);

  // ---- The process ----

  // Starts the program with CreateProcess in the copy (the working folder), with the
  // show command of `as` and `stagePath`, if any, as its whole command line. A second
  // GameRun on the same run folder starts a second copy of the program in the folder
  // when it calls Start without MakeCopy.
  testing::AssertionResult Start(StartAs as, const std::string& stagePath = "");
  DWORD ProcessId() const { return processId_; }
  bool Running() const;
  // Waits for the program to end; its exit code goes to *exitCode.
  testing::AssertionResult WaitForExit(DWORD timeoutMs = kWaitMs, DWORD* exitCode = nullptr);
  // Ends the program at once by its process handle (exit code kEndedByDriver).
  void End();
  // Asks the program's window to close (PostMessage WM_CLOSE), as the system menu does.
  testing::AssertionResult Close();

  // ---- Windows ----

  // Waits for a visible top-level window of the program that is not a dialog; it becomes
  // Window().
  testing::AssertionResult WaitForWindow(DWORD timeoutMs = kWaitMs);
  HWND Window() const { return window_; }
  // MakeForeground of Window(). PressKeys calls it first, so keys sent after any change
  // of the program's windows (a box closing too) reach the game window whole.
  testing::AssertionResult Activate(DWORD timeoutMs = kWaitMs);
  // Activate, then PressKey for each key in turn (keys for a dialog: Dialog::PressKeys).
  testing::AssertionResult PressKeys(std::initializer_list<WORD> keys,
                                     DWORD holdMs = kKeyHoldMs);
  // Waits for a visible dialog or message box of the program whose caption is `caption`
  // (any caption when empty).
  testing::AssertionResult WaitForDialog(const std::string& caption, Dialog* dialog,
                                         DWORD timeoutMs = kWaitMs);
  // Succeeds when no dialog of the program shows within the time.
  testing::AssertionResult NoDialogWithin(DWORD ms) const;
  // The program's visible dialogs and message boxes now.
  std::vector<Dialog> Dialogs() const;
  // CaptureClient of Window(), then SavePng to `path` (when not empty). Pictures are
  // taken until two in a row agree (half a second at most), so that what the program
  // drew a moment ago has reached the screen.
  testing::AssertionResult Screenshot(const std::string& path, Picture* picture = nullptr);
  // Waits until the client area is neither black (a fade) nor the window's grey (before
  // the first frame) and differs from `from` at `share` of the sample points or more
  // (PictureDifference); then waits `settleMs` for a fade's last steps and takes the
  // Screenshot (saved to `path` unless empty).
  testing::AssertionResult WaitForChange(const Picture& from, Picture* picture, double share,
                                         DWORD settleMs, DWORD timeoutMs,
                                         const std::string& path = "");

  // ---- The report ----

  // The report's lines as they stand now, without their line ends.
  std::vector<std::string> ReportLines() const;
  bool HasLine(const std::string& text, Match match = Match::Whole) const;
  // Waits for a report line.
  testing::AssertionResult WaitForLine(const std::string& text, Match match = Match::Whole,
                                       DWORD timeoutMs = kWaitMs);

 private:
  // Ends the program after a wait for `what` timed out; the failure to return.
  testing::AssertionResult TimedOut(const std::string& what, DWORD timeoutMs,
                                    const std::string& seen = "");

  RunOptions options_;
  std::string folder_;  // the copy, absolute
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
  HWND window_ = nullptr;
};

// The lines of a text, split at "\n" with a "\r" before it dropped.
std::vector<std::string> SplitLines(const std::string& text);
bool LineMatches(const std::string& line, const std::string& text, Match match);

}  // namespace e2e
