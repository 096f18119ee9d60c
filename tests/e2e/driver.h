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
// saves a picture of the screen (named in the message), then ends the program it started,
// by its process handle (never by name), with the exit code kEndedByDriver, so that a
// failed scenario leaves nothing running; the checks that expect something *not* to
// happen (NoDialogWithin) end nothing.
//
// The editor is driven by the same GameRun, without an EditorWindow (the game would send
// its notices to the driver instead of the editor), and acts only through what a user or
// an accessibility tool has: messages posted to its windows, mouse and keys by SendInput,
// reads of its controls:
//
//   e2e::RunOptions options;
//   options.programFolder = programFolder;
//   options.runFolder = "editor1";
//   options.program = "Editor.exe";
//   options.report = "Report_Editor.txt";
//   options.startedProgram = "Game.exe";             // ended with the editor on a timeout
//   e2e::GameRun editor(options);
//   ASSERT_TRUE(editor.MakeCopy());
//   ASSERT_TRUE(editor.Start(e2e::StartAs::Player));
//   HWND main = nullptr;                             // the main editor: a dialog
//   ASSERT_TRUE(editor.WaitForTopWindow("Korvane  ", Match::Start, &main, "#32770"));
//   HWND map = ::GetDlgItem(main, 1006);
//   ASSERT_TRUE(e2e::Drag(e2e::CellSpot(map, 32, 1, 1), e2e::CellSpot(map, 32, 3, 2),
//                         e2e::MouseButton::Right));
//   ASSERT_TRUE(e2e::PressChord(main, {VK_CONTROL, 'Z'}));
//   ASSERT_TRUE(e2e::PostCommand(main, 40006));     // test play
//   e2e::GameRun game(editor.StartedProgramOptions("Report_Game.txt"));
//   ASSERT_TRUE(editor.WaitForStartedProgram(&game));
//   ASSERT_TRUE(game.WaitForWindow());
//   ASSERT_TRUE(game.PressKeys({VK_ESCAPE}));
//   ASSERT_TRUE(game.WaitForExit());
//   ASSERT_TRUE(e2e::Post(main, WM_CLOSE));
//   ASSERT_TRUE(editor.AnswerBoxesUntilExit({{"保存確認", IDNO}}));
//   // editor.ReportCopies(): the editor's report of each run, the game's of each play.
//
// Texts (report lines, captions, box texts) are compared as the program's own bytes
// (code page 932); the sources of scenarios are compiled to that code page too, so a
// Japanese literal compares as it stands. Paths inside the copy are relative Windows
// paths ("user_data\\Boot.dat").

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The timeout of a wait that names none. Generous: a loaded machine can take many seconds
// over a step (a property sheet's apply with the palette windows refreshed, a file dialog
// filling its folder view), and a wait that succeeds returns as soon as its condition
// holds.
constexpr DWORD kWaitMs = 60000;
// How long a key is held down and then left up. The game samples the keyboard once per
// frame (60 frames per second) and wants a key down for at least three frames; under
// Wine a key seen up may be answered from a cache for up to 50 ms, so the hold is longer
// than the three frames, still far below the menus' repeat delay of 18 frames.
constexpr DWORD kKeyHoldMs = 100;
// The exit code of a program that the driver ended after a timeout.
constexpr UINT kEndedByDriver = 0xE2E;
// How long GameRun::PressStep holds a key at most: less than the menus' repeat delay of
// 18 frames even at the game's fastest pace (its frames start at least 16 ms apart), so
// that a press moves a cursor or changes a value once.
constexpr DWORD kStepHoldMs = 250;
// How long a file dialog may take to show and take a name: on a loaded machine it fills
// its folder view slowly.
constexpr DWORD kFileDialogMs = 2 * kWaitMs;
// How long GameRun::PressUntil holds a key whose effect does not show before it lets the
// key up and presses it again. Long: a press taken but shown late (a file dialog of a
// loaded machine can take several seconds to show) and pressed again would act twice.
constexpr DWORD kPressRetryMs = 20000;
// How long a message sent to a window of a program may take; a program that does not
// answer within this time is taken as hung rather than holding the driver. The driver
// waits out a window that has not looked at its messages for a while (it is not taken as
// hung at once): on a loaded machine a program setting up its windows, or a dialog
// filling its folder view, can take several seconds before it answers.
constexpr UINT kSendMs = 10000;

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
// alive at a time, and none while the real editor runs (GameRun::Start refuses then).
class EditorWindow {
 public:
  EditorWindow();
  ~EditorWindow();
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;

  // Whether an EditorWindow of the driver exists now.
  static bool Exists();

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
  // A control of the dialog by id, or null.
  HWND Control(int id) const;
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
  // Selects a row of a list box or combo box and tells the dialog with LBN_SELCHANGE or
  // CBN_SELCHANGE, as a click does.
  testing::AssertionResult Select(int id, int row) const;
  // Makes the dialog the foreground window, then presses the keys in turn (Return for
  // the default button, letters into the focused edit box).
  testing::AssertionResult PressKeys(std::initializer_list<WORD> keys) const;
  // Waits until the dialog is gone.
  testing::AssertionResult WaitForClose(DWORD timeoutMs = kWaitMs) const;
  // Presses a button that closes the dialog (Cancel) until its window is gone: a dialog
  // still setting itself up on a loaded machine may let a press go by.
  testing::AssertionResult PressToClose(int id, DWORD timeoutMs = kWaitMs) const;

 private:
  HWND wnd_ = nullptr;
};

// ---- Windows and controls of another process ----

// Posts a message to a window of a program (WM_COMMAND, WM_SYSCOMMAND, PSM_PRESSBUTTON,
// WM_HSCROLL, WM_CLOSE...), as the system or an accessibility tool does; posted, so a
// message that opens a modal window does not hold the driver. Fails, naming the message,
// when the window is gone.
testing::AssertionResult Post(HWND wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// WM_COMMAND of a menu item or an accelerator: the command id, no control.
testing::AssertionResult PostCommand(HWND wnd, int command);
// Sends WM_COPYDATA with SendMessageTimeout, as the game sends its notices: dwData and the
// bytes (none gives cbData 0 and a null lpData); wParam 0, since the driver shows no
// window. The window's answer goes to *answer.
testing::AssertionResult SendCopyData(HWND wnd, ULONG_PTR dwData, const std::string& bytes,
                                      LRESULT* answer = nullptr);

// One button of a toolbar of another process, read by its command id with the messages
// that carry no pointer (TB_COMMANDTOINDEX, TB_ISBUTTONENABLED, TB_ISBUTTONCHECKED),
// which reach another process whole. `exists` is false when the toolbar has no such
// button or does not answer.
struct ToolButton {
  bool exists = false;
  bool enabled = false;
  bool checked = false;
};
ToolButton ReadToolButton(HWND toolbar, int command);

// The rows of a list box or combo box of another process, as the program's own bytes
// (code page 932). They are read with the wide messages: Wine hands the narrow
// LB_GETTEXT of another process wide text. Empty when the control does not answer.
std::vector<std::string> ListRows(HWND list);
// The selected row of a list box or combo box (LB_GETCURSEL, CB_GETCURSEL); -1 for none.
int ListSelection(HWND list);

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

// Reads the client area of a window from the screen as Wine shows it: what GDI and both
// windowed drawing paths of the game presented. The window must not be covered.
testing::AssertionResult CaptureClient(HWND wnd, Picture* picture);
// Reads the whole screen.
testing::AssertionResult CaptureScreen(Picture* picture);
// CaptureClient of any window (a dialog, a control: the map view), taken until two
// pictures in a row agree (half a second at most), so that what the program drew a
// moment ago has reached the screen; saved to `path` as PNG unless it is empty.
testing::AssertionResult Screenshot(HWND wnd, const std::string& path, Picture* picture = nullptr);
// Saves a picture as a PNG file (a path of the driver's own folder).
bool SavePng(const std::string& path, const Picture& picture);

// True when the two colours differ by at most `tolerance` in each channel.
bool ColourNear(uint32_t a, uint32_t b, int tolerance);
// Whether a picture is black all over (a fade's dark end) at every fourth pixel each way.
bool PictureIsBlack(const Picture& picture);
// The share of the sample points (every fourth pixel each way) at which two pictures
// differ by more than a small tolerance; 1 for pictures of different sizes.
double PictureDifference(const Picture& a, const Picture& b);

// A picture drawn with a colour key, as the program copies a part of one of its bitmaps
// over the screen: its pixels of the key colour (0xRRGGBB) are left out.
struct Sprite {
  Picture picture;
  uint32_t key = 0;
};
// Reads the part (left, top, width × height) of a bitmap file with the system's own
// loader, as a screen of 24 or 32 bits shows its pixels.
testing::AssertionResult ReadBitmap(const std::string& path, int left, int top, int width,
                                    int height, Picture* picture);
// Whether a picture shows the sprite with its top left corner at (x, y): its drawn pixels
// (all but a few) within a small tolerance.
bool ShowsSprite(const Picture& picture, const Sprite& sprite, int x, int y);

// ---- Keys ----

// Presses a key with SendInput: down, held kKeyHoldMs, up, left up kKeyHoldMs. The input
// goes to the foreground window; GameRun::PressKeys and Dialog::PressKeys make their
// window that first and are the calls scenarios use. Fails when the system refused the
// input.
testing::AssertionResult PressKey(WORD vk, DWORD holdMs = kKeyHoldMs);
// Sends one transition of a key (down or up) with SendInput, for keys held across other
// work (a stage's key script); false when the system refused it.
bool SendKey(WORD vk, bool down);
// Holds a key down until `done` holds (looked at every few milliseconds), then lets it up:
// a program that reads its keys once a frame takes the press however slowly its frames
// come, and the key is up again as soon as its effect shows. Nothing is pressed when
// `done` holds already. Fails, with the key up, when `done` did not hold within the time.
testing::AssertionResult HoldKeyUntil(WORD vk, const std::function<bool()>& done,
                                      DWORD timeoutMs);

// Makes a window the foreground window and lets the focus change settle: under Wine, a
// key sent while the X focus moves to a window is released again by Wine's key-state
// sync, so keys wait until the window that takes them has been the foreground one for a
// moment. The driver's own window is never shown and never takes the foreground.
testing::AssertionResult MakeForeground(HWND wnd, DWORD timeoutMs = kWaitMs);
// MakeForeground of the window, then PressKey for each key in turn.
testing::AssertionResult PressKeysTo(HWND wnd, std::initializer_list<WORD> keys);
// MakeForeground of the window, then the keys pressed together: each goes down in the
// order given, held, then all come up in the reverse order ({VK_CONTROL, 'Z'}: Ctrl+Z).
testing::AssertionResult PressChord(HWND wnd, std::initializer_list<WORD> keys);

// ---- Mouse ----

enum class MouseButton { Left, Right };

// A point of a window in its client coordinates.
struct Spot {
  HWND window = nullptr;
  POINT client = {0, 0};
};
// The centre of cell (column, row) of a canvas drawn in cells of `cellSize` pixels from
// the top left of its client area (the map view: control 1006 of the main editor, cells
// of the map's size; the column and row count from the first cell shown).
Spot CellSpot(HWND canvas, int cellSize, int column, int row);
// Clicks (count 1) or double-clicks (count 2) with SendInput at a spot: the window's top
// level window is made the foreground window, the cursor moves there, then the presses
// and releases go in one input batch, so that a double click stays inside the
// double-click time however loaded the machine is. Fails when another window covers the
// spot.
testing::AssertionResult Click(const Spot& at, MouseButton button = MouseButton::Left,
                               int count = 1);
// Moves the cursor to a spot with SendInput, pressing nothing (the window sees the mouse
// move); the spot's top-level window is made the foreground window first.
testing::AssertionResult Hover(const Spot& at);
// Presses at `from`, moves to `to` in steps that the window sees as mouse moves with the
// button down, and releases there. Only its ends count: Wine merges the mouse moves that
// queue while a program is busy, so the points between may reach it as one move.
testing::AssertionResult Drag(const Spot& from, const Spot& to,
                              MouseButton button = MouseButton::Left);
// A drag whose every point counts: presses at the first spot of `path`, moves to each
// following spot in turn and releases at the last. After the press and after each move,
// `reached` is called with the index of the spot the cursor stands on, and the drag goes
// on only once it succeeds: it waits there until the window shows what that point did, so
// that no move queues behind another. The button comes up again whatever failed.
testing::AssertionResult DragThrough(
    const std::vector<Spot>& path, const std::function<testing::AssertionResult(size_t)>& reached,
    MouseButton button = MouseButton::Left);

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
  // The program this one starts (the editor's test play starts "Game.exe"): a timeout or
  // End ends every such process that this one started, with it.
  std::string startedProgram;
};

// A message box or dialog answered by AnswerBoxesUntilExit: its caption and its text
// (the box text, control 0xFFFF).
struct AnsweredBox {
  std::string caption;
  std::string text;
};
// Which button answers the dialogs of a caption (IDOK, IDYES, IDNO, IDCANCEL...).
struct BoxAnswer {
  std::string caption;
  int button;
};

class GameRun {
 public:
  explicit GameRun(RunOptions options);
  // Ends the program by its handle when it still runs (with what it started, see End);
  // the copy stays for a look.
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // ---- The folder ----

  // Makes the run folder afresh: removes it (and the copies of reports beside it),
  // copies the program folder into it, leaves out what an earlier run there wrote
  // (user_data\, the report) and makes data\ as the options say.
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
  // Ends the program at once by its process handle (exit code kEndedByDriver), after
  // every process of the options' startedProgram that it started. A run given by
  // WaitForStartedProgram ends only itself.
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
  // For keys the program reads once a frame, PressUntil waits for their effect instead.
  testing::AssertionResult PressKeys(std::initializer_list<WORD> keys,
                                     DWORD holdMs = kKeyHoldMs);
  // Presses a key until `done` holds, `what` naming that for a timeout: Activate, then the
  // key held down until `done` holds (HoldKeyUntil). A key held for kPressRetryMs without
  // its effect was not taken (pressed while the program was not reading that key, or
  // before one of its frames had seen the key up after the last press): it is let up and
  // pressed again. Nothing is pressed when `done` holds already. A press that opens a
  // dialog is best waited for with DialogOpening, which holds from the moment the program
  // makes the dialog's window, long before a loaded machine shows it.
  testing::AssertionResult PressUntil(WORD key, const std::function<bool()>& done,
                                      const std::string& what, DWORD timeoutMs = kWaitMs);
  // Presses a key that the program repeats while it is held (a direction in a menu, a
  // value being changed) until `done` holds: each press is held until `done` holds, but
  // never longer than kStepHoldMs, so that it cannot be taken twice; a press whose effect
  // has not shown kPressRetryMs after the key went up was not taken, and the key is
  // pressed again.
  testing::AssertionResult PressStep(WORD key, const std::function<bool()>& done,
                                     const std::string& what, DWORD timeoutMs = kWaitMs);
  // Waits until a condition holds (looked at every few milliseconds), `what` naming it for
  // a timeout, which ends the program as every wait of the run does.
  testing::AssertionResult WaitFor(const std::string& what, const std::function<bool()>& holds,
                                   DWORD timeoutMs = kWaitMs);
  // Waits for a visible top-level window of the program whose caption matches `caption`
  // (Match::Start: begins with it), of the class `className` unless that is empty
  // ("#32770" for dialogs, the editor's main window among them).
  testing::AssertionResult WaitForTopWindow(const std::string& caption, Match match,
                                            HWND* window, const std::string& className = "",
                                            DWORD timeoutMs = kWaitMs);
  // Waits for a visible dialog or message box of the program whose caption is `caption`
  // (any caption when empty).
  testing::AssertionResult WaitForDialog(const std::string& caption, Dialog* dialog,
                                         DWORD timeoutMs = kWaitMs);
  // Succeeds when no dialog of the program (of that caption, when one is given) shows
  // within the time.
  testing::AssertionResult NoDialogWithin(DWORD ms, const std::string& caption = "") const;
  // The program's visible dialogs and message boxes now.
  std::vector<Dialog> Dialogs() const;
  // Whether the program has a dialog or message box window, shown or still being set up
  // (its window exists before it shows).
  bool DialogOpening() const;
  // Answers every dialog of the program whose caption `answers` names with its button,
  // as they come, until the program ends; the dialogs answered go to *answered in order
  // and the exit code to *exitCode. Dialogs of other captions are left alone (a timeout
  // names them).
  testing::AssertionResult AnswerBoxesUntilExit(const std::vector<BoxAnswer>& answers,
                                                std::vector<AnsweredBox>* answered = nullptr,
                                                DWORD* exitCode = nullptr,
                                                DWORD timeoutMs = kWaitMs);
  // Fills a file dialog of the program, as a user types a name: waits for the dialog of
  // that caption, puts `name` (a name or a path) into its file name field (0x47C, else
  // 0x480), presses OK and waits until the dialog has closed (a dialog that refuses the
  // name stays and times out). A dialog that put its own text into the field meanwhile
  // (it was still setting itself up) is given the name and OK again.
  testing::AssertionResult FillFileDialog(const std::string& caption, const std::string& name,
                                          DWORD timeoutMs = kFileDialogMs);
  // Screenshot of Window().
  testing::AssertionResult Screenshot(const std::string& path, Picture* picture = nullptr);
  // ---- The report ----

  // The report's lines as they stand now, without their line ends.
  std::vector<std::string> ReportLines() const;
  bool HasLine(const std::string& text, Match match = Match::Whole) const;
  // Waits for a report line.
  testing::AssertionResult WaitForLine(const std::string& text, Match match = Match::Whole,
                                       DWORD timeoutMs = kWaitMs);
  // The program rewrites its report at every start, so the driver keeps a copy of the
  // report of every run it saw end (in WaitForExit, AnswerBoxesUntilExit, End, a
  // timeout, or at the next Start): the absolute paths of the copies of this program's
  // report, oldest first, in the folder beside the copy (Path() + ".reports", emptied by
  // MakeCopy), named "<report>.<run number>.txt".
  std::vector<std::string> ReportCopies() const;

  // ---- A program this one started ----

  // The options of a run of the options' startedProgram in this run's copy, whose report
  // is `report` (the game's "Report_Game.txt").
  RunOptions StartedProgramOptions(const std::string& report) const;
  // Waits for a process of `child`'s program that this run's program started (its parent
  // process is this one) and that `child` does not hold yet, and gives it to `child` by a
  // handle of its own: from then on `child` is a run like any other (WaitForWindow,
  // WaitForLine on its report, PressKeys, WaitForExit). A timeout of a wait of `child`
  // ends `child` and this run with what it started. Declare this run before `child`.
  testing::AssertionResult WaitForStartedProgram(GameRun* child, DWORD timeoutMs = kWaitMs);

 private:
  // Saves the screen beside the copy and ends the program (and what it started, or the
  // run that started it) after a wait for `what` timed out; the failure to return.
  testing::AssertionResult TimedOut(const std::string& what, DWORD timeoutMs,
                                    const std::string& seen = "");
  // The folder of the report copies and failure pictures.
  std::string ReportsFolder() const;
  // Copies the report of a run that has ended, once per run.
  void KeepReport();
  // Ends every running process of options_.startedProgram that this program started.
  void EndStartedPrograms();

  RunOptions options_;
  std::string folder_;  // the copy, absolute
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
  HWND window_ = nullptr;
  bool reportKept_ = true;     // the last run's report is copied (or there was no run)
  GameRun* startedBy_ = nullptr;  // the run whose program started this one
};

// The lines of a text, split at "\n" with a "\r" before it dropped.
std::vector<std::string> SplitLines(const std::string& text);
bool LineMatches(const std::string& line, const std::string& text, Match match);

}  // namespace e2e
