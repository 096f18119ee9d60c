// Editor.exe timed as a whole, driven from outside as an author uses it, each step
// repeated a few times (minimum and median printed):
// - the start, from CreateProcess to the main editor shown (its caption "Korvane  <stage>"
//   found) and to the editor ready (the main editor answers a sent message: its start has
//   made the palette windows and its message loop runs), on the default project (its
//   template stage open) and on a large project;
// - Ctrl+S of the large stage, from the key to the file written (saved in place: the
//   stage file rewritten and its backup in data\work gone) and to the editor answering;
// - on the large stage, what an author waits for while editing: a click of the pen, from
//   the press to the cell showing the stamped picture on screen; a layer change (Space),
//   from the key to the new layer's palette windows shown and drawn and to the editor
//   answering; a page of the map view scrolled (End and Home), from the key to the view
//   showing the other page; and what the measure itself costs beside them (a message's
//   round trip to the editor, one picture of the map view read from the screen);
// - F5 on each project's stage, from the key to the game's process, its window, its
//   "Mode :" report line and its first frame showing the stage (the client area, read from the
//   screen, no longer of one colour: before that it shows the window's grey background
//   or black), on windowed DirectDraw;
// - the editor's peak memory (working set and committed bytes) over each run, read just
//   before its close.
//
// The large project is written once by the fixture code below through the project's
// records: the default project with 999 entries in every list of the common palette
// (copies of the default cast's entries) and a 512 × 128 stage that the editor opens at
// its start (e_data\EditConfig.dat names it), a block in every cell, a character in one
// cell of 16 and an item in one cell of 8, each placed as the editor places a pick of
// the common palette (inheriting from its entry by the project options' flags). After
// each run on it, the stage and the common palette the editor saved are read back
// through the same records and must still hold every object and entry.
//
// Not a test: scripts/run-benchmarks.sh runs it under Wine. Usage:
//   editor_program_timing [rounds]   (3 by default)

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/error_box.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/data_paths.h"
#include "project/database.h"
#include "project/ed_data.h"
#include "project/edit_config.h"
#include "project/inherit_source.h"
#include "project/item.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/stage.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/editor_scenario.h"
#include "tests/support/test_support.h"

namespace {

using e2e::GameRun;
using e2e::Match;
using Clock = std::chrono::steady_clock;

constexpr char kDefaultStage[] = "data\\stgx\\Default.stgx_690";
constexpr char kLargeStage[] = "data\\stgx\\Large.stgx_690";
constexpr char kLargeBackup[] = "data\\work\\Large.stgx_690";
// The large project: the most entries the editor's palette lists take after the empty
// entry, and a wide stage of the largest width.
constexpr int kPaletteEntries = 999;
constexpr int kStageWidth = 512;
constexpr int kStageHeight = 128;
// A character on every fourth column of every fourth row (one cell in 16), an item on
// every fourth column of every second row (one cell in 8), the player at (2, 2).
constexpr int kCharaStep = 4;
constexpr int kItemColumnStep = 4;
constexpr int kItemRowStep = 2;
constexpr int kPlayerX = 2;
constexpr int kPlayerY = 2;
// The map view and its cells.
constexpr int kMap = 1006;
constexpr int kCell = 32;
// Generous waits: a loaded machine and a large project take their time.
constexpr DWORD kLongWaitMs = 180000;
constexpr char kWindowedDirectDraw[] =
    "Direct3D=0\nWindowMode=1\nBpp=0\nVSync=0\nShowFps=0\nExit\n";

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int SilentBox(const char* text, const char* caption, unsigned) {
  std::fprintf(stderr, "box \"%s\": %s\n", caption, text);
  return IDOK;
}

// ---- The large project ----

// Fills a palette list up to kPaletteEntries entries after the empty one with copies of
// its entries from `first` on, in turn, each named after its source and its index.
template <class Record>
void FillList(cVector<Record>& list, int first) {
  const int original = static_cast<int>(list.size());
  for (int index = original; index <= kPaletteEntries; ++index) {
    Record copy = list[first + (index - original) % (original - first)];
    copy.m_strName += " " + std::to_string(index);
    list.push_back(copy);
  }
}

// A pick of entry `index` of the common palette's list placed as the editor places it.
template <class Record, class SetSource>
Record Placed(const cVector<Record>& list, int index, int kind, SetSource setSource) {
  const cEdPrjOption& options = PrjOption();
  Record record = list[index];
  setSource(record, static_cast<int8_t>(options.m_anCommonPlacedSource[kind]),
            static_cast<int16_t>(index), options.m_abbCommonPlacedInherit[kind]);
  return record;
}

struct LargeProjectFacts {
  int blocks = 0;
  int charas = 0;
  int items = 0;
  long long paletteBytes = 0;
  long long stageBytes = 0;
};

long long FileSize(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!::GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Writes the large project into a copy of the program folder whose data\ is the default
// project's; false, naming the step, when a record cannot be read or written.
bool WriteLargeProject(const std::string& folder, LargeProjectFacts* facts) {
  std::error_code missing;
  if (!std::filesystem::is_directory(folder, missing)) {
    std::fprintf(stderr, "cannot enter %s\n", folder.c_str());
    return false;
  }
  CurrentFolder in(folder);  // the project's paths are relative
  SetDataVersion(kDataVersion, 0);
  cEdCommonPalette& palette = CommonPalette();
  if (!Database().LoadAll() || !PrjOption().Load(g_szPrjOptionPath) ||
      !palette.Load(g_szCommonPalettePath)) {
    std::fprintf(stderr, "cannot read the default project in %s\n", folder.c_str());
    return false;
  }
  // Entry 1 of the characters is the player; the copies are of the others.
  FillList(palette.m_vBlock, 1);
  FillList(palette.m_vChara, 2);
  FillList(palette.m_vItem, 1);
  if (!palette.Save(g_szCommonPalettePath)) {
    std::fprintf(stderr, "cannot write %s\n", g_szCommonPalettePath);
    return false;
  }

  // The template stage's settings, backgrounds and music, at the large size.
  cEdStage stage;
  if (!stage.Load(kDefaultStage) || !stage.SetSize(kStageWidth, kStageHeight, 0, 0)) {
    std::fprintf(stderr, "cannot read %s\n", kDefaultStage);
    return false;
  }
  stage.m_strName = "Large";
  *facts = LargeProjectFacts();
  for (int y = 0; y < kStageHeight; ++y) {
    for (int x = 0; x < kStageWidth; ++x) {
      const int cell = stage.CellIndex(x, y);
      stage.m_vBlock[cell] = Placed(palette.m_vBlock, 1 + (x + 7 * y) % kPaletteEntries,
                                    kKindBlock, SetBlockInheritSource);
      ++facts->blocks;
      if (x % kCharaStep == 1 && y % kCharaStep == 1) {
        stage.m_vChara[cell] =
            Placed(palette.m_vChara, 2 + (x / kCharaStep + 3 * y) % (kPaletteEntries - 1),
                   kKindChara, SetCharaInheritSource);
        ++facts->charas;
      }
      if (x % kItemColumnStep == 3 && y % kItemRowStep == 1) {
        stage.m_vItem[cell] = Placed(palette.m_vItem, 1 + (x / kItemColumnStep + 5 * y) %
                                                              kPaletteEntries,
                                     kKindItem, SetItemInheritSource);
        ++facts->items;
      }
    }
  }
  stage.PutChara(stage.CellIndex(kPlayerX, kPlayerY),
                 Placed(palette.m_vChara, 1, kKindChara, SetCharaInheritSource));
  ++facts->charas;
  if (!stage.Save(kLargeStage)) {
    std::fprintf(stderr, "cannot write %s\n", kLargeStage);
    return false;
  }
  facts->paletteBytes = FileSize(g_szCommonPalettePath);
  facts->stageBytes = FileSize(kLargeStage);
  return true;
}

// Names the stage the editor opens at its start.
bool WriteEditConfig(GameRun& run, const char* stage) {
  ::CreateDirectoryA(run.Path("e_data").c_str(), nullptr);
  cEdEditConfig config;
  config.m_strLastStage = stage;
  return config.Save(run.Path(g_szEditConfigPath).c_str()) == 1;
}

// ---- Figures ----

struct Series {
  std::vector<double> values;
  void Add(double value) { values.push_back(value); }
};

std::map<std::string, Series>& AllFigures() {
  static std::map<std::string, Series> figures;
  return figures;
}
std::vector<std::string>& FigureOrder() {
  static std::vector<std::string> order;
  return order;
}
void Record(const std::string& what, double value) {
  if (!AllFigures().count(what)) FigureOrder().push_back(what);
  AllFigures()[what].Add(value);
  std::printf("  %s: %.0f\n", what.c_str(), value);
  std::fflush(stdout);
}

void PrintSummary() {
  std::printf("== summary (minimum and median of each figure)\n");
  for (const std::string& what : FigureOrder()) {
    std::vector<double> values = AllFigures()[what].values;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    std::printf("%-58s min %8.0f  median %8.0f  (%zu runs)\n", what.c_str(), values[0], median,
                n);
  }
  std::fflush(stdout);
}

bool Failed(const testing::AssertionResult& result, const char* step) {
  if (result) return false;
  std::fprintf(stderr, "%s failed: %s\n", step, result.message());
  return true;
}

// The editor's peaks in MB, read through a handle of its process just before its close:
// Wine does not keep the counters of an ended process (they read as 0 or as a fraction
// of what they were), and the close itself allocates little.
bool RecordPeaks(const std::string& label, DWORD processId) {
  HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  const bool read = process && ::GetProcessMemoryInfo(process, &counters, sizeof counters);
  if (process) ::CloseHandle(process);
  if (!read || counters.PeakWorkingSetSize == 0) {
    std::fprintf(stderr, "the editor's memory counters cannot be read\n");
    return false;
  }
  const double mb = 1024.0 * 1024.0;
  Record(label + ": editor peak working set, MB",
         static_cast<double>(counters.PeakWorkingSetSize) / mb);
  Record(label + ": editor peak committed (pagefile), MB",
         static_cast<double>(counters.PeakPagefileUsage) / mb);
  return true;
}

// ---- The steps ----

// Whether the editor's thread answers a sent message: its message loop runs.
bool Answers(HWND main) {
  DWORD_PTR result = 0;
  return ::SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, kLongWaitMs, &result) != 0;
}

// Starts the editor and times its start; the main editor goes to *main.
bool TimeStart(GameRun& run, const std::string& label, HWND* main) {
  const Clock::time_point start = Clock::now();
  if (Failed(run.Start(e2e::StartAs::Player), "the editor's start")) return false;
  if (Failed(run.WaitForTopWindow("Korvane  ", Match::Start, main, "#32770", kLongWaitMs),
             "the main editor")) {
    return false;
  }
  Record(label + ": start to main editor shown, ms", MsSince(start));
  if (!Answers(*main)) {
    std::fprintf(stderr, "the main editor does not answer\n");
    return false;
  }
  Record(label + ": start to editor ready, ms", MsSince(start));
  return true;
}

// Presses a key (with Ctrl when asked) at the main editor; the time of the key's press.
bool PressAt(HWND main, WORD key, bool control, Clock::time_point* pressed) {
  if (Failed(e2e::MakeForeground(main), "the main editor to the front")) return false;
  if (control && !e2e::SendKey(VK_CONTROL, true)) return false;
  *pressed = Clock::now();
  bool sent = e2e::SendKey(key, true);
  ::Sleep(e2e::kKeyHoldMs);
  sent = e2e::SendKey(key, false) && sent;
  if (control) sent = e2e::SendKey(VK_CONTROL, false) && sent;
  return sent;
}

// A stamp of the map (a cell's block picked with a right click, put down with a left
// click on another cell) marks the stage modified, then Ctrl+S saves it in place.
bool TimeSave(GameRun& run, HWND main, const std::string& label) {
  HWND map = ::GetDlgItem(main, kMap);
  if (Failed(e2e::Click(e2e::CellSpot(map, kCell, 1, 1), e2e::MouseButton::Right), "a pick") ||
      Failed(e2e::Click(e2e::CellSpot(map, kCell, 3, 2)), "a stamp")) {
    return false;
  }
  // Input comes after sent messages: the stamp has been made once the editor has taken
  // the clicks and then answered.
  ::Sleep(500);
  if (!Answers(main)) return false;
  const uint64_t before = e2e::WriteTime(run, kLargeStage);
  Clock::time_point pressed;
  if (!PressAt(main, 'S', true, &pressed)) return false;
  for (;;) {
    const uint64_t now = e2e::WriteTime(run, kLargeStage);
    if (now != 0 && now != before && e2e::WriteTime(run, kLargeBackup) == 0) break;
    if (MsSince(pressed) > kLongWaitMs) {
      std::fprintf(stderr, "Ctrl+S did not rewrite %s\n", kLargeStage);
      return false;
    }
    ::Sleep(5);
  }
  Record(label + ": Ctrl+S to stage file written, ms", MsSince(pressed));
  if (!Answers(main)) return false;
  Record(label + ": Ctrl+S to editor ready, ms", MsSince(pressed));
  return true;
}

// The 32 × 32 picture of a map cell (cells counted from the first one shown) inside its
// frame: the cursor's box and the grid lines stay out of it.
std::vector<uint32_t> CellInside(const e2e::Picture& map, int column, int row) {
  std::vector<uint32_t> pixels;
  for (int y = row * kCell + 4; y < row * kCell + kCell - 4; ++y) {
    for (int x = column * kCell + 4; x < column * kCell + kCell - 4; ++x) {
      pixels.push_back(map.Pixel(x, y));
    }
  }
  return pixels;
}

// Takes pictures of a window until the test holds for one; false after the long wait.
template <class Test>
bool WaitForPicture(HWND wnd, Clock::time_point since, Test test, const char* what) {
  for (;;) {
    e2e::Picture picture;
    if (e2e::CaptureClient(wnd, &picture) && test(picture)) return true;
    if (MsSince(since) > kLongWaitMs) {
      std::fprintf(stderr, "%s: the screen did not show it\n", what);
      return false;
    }
    ::Sleep(2);
  }
}

// Whether a cell of the large stage holds a character or an item (drawn over its block).
bool HasCharaOrItem(int column, int row) {
  return (column % kCharaStep == 1 && row % kCharaStep == 1) ||
         (column % kItemColumnStep == 3 && row % kItemRowStep == 1);
}

// Clicks of the pen on the large stage (the view at its top-left corner), each on a cell
// of a block alone whose picture differs from the pattern's (the block the save step
// lifted from cell (1, 1) and stamped on cell (3, 2)); each timed from the press to the
// cell showing the stamped picture. The view's centre marks cross columns 9 and 10.
bool TimePenClicks(HWND main, const std::string& label) {
  HWND map = ::GetDlgItem(main, kMap);
  e2e::Picture shown;
  if (Failed(e2e::CaptureClient(map, &shown), "the map's picture")) return false;
  const std::vector<uint32_t> pattern = CellInside(shown, 3, 2);
  int clicks = 0;
  for (int row = 4; row < 14 && clicks < 4; ++row) {
    for (int column = 2; column < 9; ++column) {
      const std::vector<uint32_t> before = CellInside(shown, column, row);
      if (HasCharaOrItem(column, row) || before == pattern) continue;
      // The pointer goes there first: the view draws its cursor before the press.
      if (Failed(e2e::Hover(e2e::CellSpot(map, kCell, column, row)), "the pointer to a cell") ||
          !Answers(main)) {
        return false;
      }
      // What the measure itself costs: a message's round trip to the editor, and one
      // picture of the map view read from the screen.
      Clock::time_point since = Clock::now();
      if (!Answers(main)) return false;
      Record(label + ": a message to the editor and back, ms", MsSince(since));
      e2e::Picture picture;
      since = Clock::now();
      if (Failed(e2e::CaptureClient(map, &picture), "the map's picture")) return false;
      Record(label + ": the map view read from the screen, ms", MsSince(since));
      INPUT press[2] = {};
      press[0].type = press[1].type = INPUT_MOUSE;
      press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
      press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
      const Clock::time_point pressed = Clock::now();
      if (::SendInput(2, press, sizeof(INPUT)) != 2) {
        std::fprintf(stderr, "the press was not sent\n");
        return false;
      }
      if (!WaitForPicture(
              map, pressed,
              [&](const e2e::Picture& now) { return CellInside(now, column, row) == pattern; },
              "a pen click")) {
        return false;
      }
      Record(label + ": pen click to the cell on screen, ms", MsSince(pressed));
      if (!Answers(main)) return false;
      ++clicks;
      break;  // the next row
    }
  }
  if (clicks == 0) std::fprintf(stderr, "no cell to stamp was found\n");
  return clicks > 0;
}

// Space three times: characters, items, blocks again; each timed to the new layer's
// palette windows shown and drawn (those the editor shows: the common and the stage
// palette as their visible flags say, the flags of one kind holding for all three) and
// the other layers' hidden, then to the editor answering.
bool TimeLayerChanges(HWND main, const std::string& label) {
  static const char* const kPalettes[3][2] = {
      {"[コモン]ブロックパレット", "[ステージ]ブロックパレット"},
      {"[コモン]キャラパレット", "[ステージ]キャラパレット"},
      {"[コモン]アイテムパレット", "[ステージ]アイテムパレット"}};
  HWND windows[3][2] = {};
  for (int layer = 0; layer < 3; ++layer) {
    for (int i = 0; i < 2; ++i) {
      windows[layer][i] = ::FindWindowA(nullptr, kPalettes[layer][i]);
      if (!windows[layer][i]) {
        std::fprintf(stderr, "no window %s\n", kPalettes[layer][i]);
        return false;
      }
    }
  }
  // The block layer's palettes shown now say which of each layer's the editor shows.
  const bool shown[2] = {::IsWindowVisible(windows[0][0]) != 0,
                         ::IsWindowVisible(windows[0][1]) != 0};
  if (!shown[0] && !shown[1]) {
    std::fprintf(stderr, "no palette window is shown\n");
    return false;
  }
  for (int layer : {1, 2, 0}) {
    Clock::time_point pressed;
    if (!PressAt(main, VK_SPACE, false, &pressed)) return false;
    for (;;) {
      bool switched = true;
      for (int other = 0; other < 3; ++other) {
        for (int i = 0; i < 2; ++i) {
          const bool visible = ::IsWindowVisible(windows[other][i]) != 0;
          switched = switched && visible == (other == layer && shown[i]);
        }
      }
      if (switched) break;
      if (MsSince(pressed) > kLongWaitMs) {
        std::fprintf(stderr, "Space did not change the layer to %d; shown:", layer);
        for (const auto& pair : windows) {
          for (HWND palette : pair) std::fprintf(stderr, " %d", ::IsWindowVisible(palette) != 0);
        }
        std::fprintf(stderr, "\n");
        return false;
      }
      ::Sleep(2);
    }
    // Drawn: each shown palette whose top is on the screen (the stage palette may sit
    // below a common palette as tall as the screen).
    for (int i = 0; i < 2; ++i) {
      RECT rect = {};
      ::GetWindowRect(windows[layer][i], &rect);
      if (!shown[i] || rect.top >= ::GetSystemMetrics(SM_CYSCREEN)) continue;
      if (!WaitForPicture(windows[layer][i], pressed, e2e::Painted, "a palette window")) {
        return false;
      }
    }
    Record(label + ": layer change to its palettes shown, ms", MsSince(pressed));
    if (!Answers(main)) return false;
    Record(label + ": layer change to editor ready, ms", MsSince(pressed));
  }
  return true;
}

// End and Home scroll the map view by a page and back, twice; each timed to the view
// showing a picture other than the one before.
bool TimePageScrolls(HWND main, const std::string& label) {
  HWND map = ::GetDlgItem(main, kMap);
  for (WORD key : {VK_END, VK_HOME, VK_END, VK_HOME}) {
    e2e::Picture before;
    if (Failed(e2e::CaptureClient(map, &before), "the map's picture")) return false;
    Clock::time_point pressed;
    if (!PressAt(main, key, false, &pressed)) return false;
    if (!WaitForPicture(map, pressed,
                        [&](const e2e::Picture& now) { return now.rgb != before.rgb; },
                        "a page of the map")) {
      return false;
    }
    Record(label + ": map view page scrolled to the view redrawn, ms", MsSince(pressed));
    if (!Answers(main)) return false;
  }
  return true;
}

// F5 saves the stage and the common palette and starts the game on the stage; Escape
// ends the game.
bool TimeTestPlay(GameRun& run, HWND main, const std::string& label,
                  const std::string& picturePath) {
  Clock::time_point pressed;
  if (!PressAt(main, VK_F5, false, &pressed)) return false;
  GameRun game(run.StartedProgramOptions("Report_Game.txt"));
  if (Failed(run.WaitForStartedProgram(&game, kLongWaitMs), "the game's start")) return false;
  Record(label + ": F5 to game process, ms", MsSince(pressed));
  if (Failed(game.WaitForWindow(kLongWaitMs), "the game's window")) return false;
  Record(label + ": F5 to game window shown, ms", MsSince(pressed));
  if (Failed(game.WaitForLine("Mode : ", Match::Start, kLongWaitMs), "the game's mode line")) {
    return false;
  }
  Record(label + ": F5 to game \"Mode :\" line, ms", MsSince(pressed));
  e2e::Picture picture;
  for (;;) {
    if (e2e::CaptureClient(game.Window(), &picture) && e2e::Painted(picture)) break;
    if (MsSince(pressed) > kLongWaitMs || !game.Running()) {
      std::fprintf(stderr, "the game showed no frame of the stage\n");
      return false;
    }
    ::Sleep(5);
  }
  Record(label + ": F5 to game's first frame of the stage, ms", MsSince(pressed));
  // The frame that ended the wait, for a person to look at.
  e2e::SavePng(picturePath, picture);
  // The stage's fade-in ends before the game takes Escape as a key held.
  ::Sleep(1000);
  if (Failed(game.PressKeys({VK_ESCAPE}), "Escape to the game") ||
      Failed(game.WaitForExit(kLongWaitMs), "the game's end")) {
    return false;
  }
  // The editor takes the game's end notice and comes back.
  ::Sleep(500);
  return Answers(main);
}

// Closes the editor by its frame, answering the close question and any save question
// (no: the measured saves are done).
bool CloseEditor(GameRun& run) {
  HWND frame = nullptr;
  if (Failed(run.WaitForTopWindow("Korvane", Match::Whole, &frame, "Korvane_Editor"),
             "the editor's frame") ||
      Failed(e2e::Post(frame, WM_CLOSE), "closing the editor")) {
    return false;
  }
  DWORD code = 1;
  if (Failed(run.AnswerBoxesUntilExit({{"終了確認", IDYES}, {"保存確認", IDNO}}, nullptr, &code,
                                      kLongWaitMs),
             "the editor's end")) {
    return false;
  }
  if (code != 0) std::fprintf(stderr, "the editor ended with %lu\n", code);
  return code == 0;
}

// Whether the files the editor wrote in the run hold the large project still: the stage
// with as many objects as the fixture placed, every common palette list whole. A save
// that lost objects would make its time meaningless.
bool CheckSavedProject(const GameRun& run, const LargeProjectFacts& expected) {
  cEdStage stage;
  if (!stage.Load(run.Path(kLargeStage).c_str())) {
    std::fprintf(stderr, "the saved stage does not read\n");
    return false;
  }
  LargeProjectFacts found;
  for (int cell = 0; cell < kStageWidth * kStageHeight; ++cell) {
    found.blocks += stage.m_vBlock[cell].m_nGraphicNo != 0;
    found.charas += stage.m_vChara[cell].m_nGraphicNo != 0;
    found.items += stage.m_vItem[cell].m_nGraphicNo != 0;
  }
  cEdCommonPalette palette;
  const bool paletteRead = palette.Load(run.Path(g_szCommonPalettePath).c_str()) == 1;
  const size_t lists = kPaletteEntries + 1;
  if (stage.m_nWidth != kStageWidth || stage.m_nHeight != kStageHeight ||
      found.blocks != expected.blocks || found.charas != expected.charas ||
      found.items != expected.items || !stage.HasPlayer() || !paletteRead ||
      palette.m_vBlock.size() != lists || palette.m_vChara.size() != lists ||
      palette.m_vItem.size() != lists) {
    std::fprintf(stderr,
                 "the saved project differs: %d x %d, %d blocks, %d characters, %d items; "
                 "palette lists of %zu, %zu, %zu\n",
                 stage.m_nWidth, stage.m_nHeight, found.blocks, found.charas, found.items,
                 palette.m_vBlock.size(), palette.m_vChara.size(), palette.m_vItem.size());
    return false;
  }
  return true;
}

// One run of the editor on a fresh copy: its start, the save (on the large project, whose
// facts are given) and the test play, then its end with its peak memory; the large
// project's files are checked after the editor's end.
bool EditorRun(const std::string& programFolder, e2e::DataFolder data, const std::string& label,
               const std::string& runFolder, const LargeProjectFacts* large) {
  GameRun run(e2e::EditorProgram(runFolder, data, programFolder));
  if (Failed(run.MakeCopy(), "the program folder's copy")) return false;
  if (data == e2e::DataFolder::FromDefault &&
      (!WriteEditConfig(run, kDefaultStage) ||
       Failed(run.WriteFile("System.ini", kWindowedDirectDraw), "System.ini"))) {
    return false;
  }
  HWND main = nullptr;
  if (!TimeStart(run, label, &main)) return false;
  // The layer changes and the scrolls come before Ctrl+S: after it the keyboard hook of
  // the dialog framework takes Ctrl as still held until Ctrl is pressed again, and Space
  // then changes nothing.
  if (large && (!TimeLayerChanges(main, label) || !TimePageScrolls(main, label) ||
                !TimeSave(run, main, label) || !TimePenClicks(main, label))) {
    return false;
  }
  if (!TimeTestPlay(run, main, label, runFolder + "_first_frame.png")) return false;
  if (!RecordPeaks(label, run.ProcessId()) || !CloseEditor(run)) return false;
  return !large || CheckSavedProject(run, *large);
}

}  // namespace

int main(int argc, char** argv) {
  SetMessageBoxHandler(&SilentBox);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::string programFolder = KORVANE_PROGRAM_DIR;

  // The large project, written once into a copy that every large run copies.
  GameRun large(
      e2e::EditorProgram("large_project", e2e::DataFolder::FromDefault, programFolder));
  LargeProjectFacts facts;
  const Clock::time_point written = Clock::now();
  if (Failed(large.MakeCopy(), "the large project's copy") ||
      !WriteLargeProject(large.Path(), &facts) || !WriteEditConfig(large, kLargeStage) ||
      Failed(large.WriteFile("System.ini", kWindowedDirectDraw), "System.ini")) {
    return 1;
  }
  std::printf("large project: %d entries in each common palette list (%lld bytes), a %d x %d "
              "stage with %d blocks, %d characters, %d items (%lld bytes), written in %.0f ms\n",
              kPaletteEntries, facts.paletteBytes, kStageWidth, kStageHeight, facts.blocks,
              facts.charas, facts.items, facts.stageBytes, MsSince(written));

  bool ok = true;
  for (int round = 0; round < rounds; ++round) {
    std::printf("== round %d\n", round + 1);
    std::fflush(stdout);
    const std::string number = std::to_string(round + 1);
    ok = EditorRun(programFolder, e2e::DataFolder::FromDefault, "default project",
                   "default_run" + number, nullptr) && ok;
    ok = EditorRun(large.Path(), e2e::DataFolder::AsIs, "large project", "large_run" + number,
                   &facts) && ok;
  }
  PrintSummary();
  if (!ok) std::printf("some runs failed (see above): their figures are missing\n");
  return ok ? 0 : 1;
}
