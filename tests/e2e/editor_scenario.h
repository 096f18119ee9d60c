// What Editor.exe's scenario programs share: a run of the built program folder's editor,
// the waits for what the editor draws and writes, a stroke of the pen that waits for each
// cell it draws, the sheets' current page, the clearing
// of a stage through its question and the check of every report a run left. The
// including program defines KORVANE_PROGRAM_DIR.
#ifndef KORVANE_TESTS_E2E_EDITOR_SCENARIO_H_
#define KORVANE_TESTS_E2E_EDITOR_SCENARIO_H_

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/support/file_bytes.h"

namespace e2e {

// The map view of the main editor and the canvas of a palette window (control ids).
constexpr int kEditorMap = 1006;
constexpr int kPaletteCanvas = 1006;
// The cell size of the map view and of the palettes.
constexpr int kEditorCell = 32;
// Polls of 100 ms in a wait for the editor's answer (a loaded machine takes its time).
constexpr int kEditorPolls = static_cast<int>(kWaitMs / 100);

// A run of Editor.exe in a fresh copy of the program folder (the built one unless named)
// named `run`; a timeout ends the game a test play started with it.
inline RunOptions EditorProgram(const std::string& run,
                                DataFolder data = DataFolder::FromDefault,
                                const std::string& programFolder = KORVANE_PROGRAM_DIR) {
  RunOptions options;
  options.programFolder = programFolder;
  options.runFolder = run;
  options.program = "Editor.exe";
  options.report = "Report_Editor.txt";
  options.startedProgram = "Game.exe";
  options.data = data;
  return options;
}

// Waits until the condition holds (kWaitMs at most).
template <class Condition>
testing::AssertionResult WaitUntil(Condition condition, const char* what) {
  for (int i = 0; i < kEditorPolls; ++i) {
    if (condition()) return testing::AssertionSuccess();
    ::Sleep(100);
  }
  return testing::AssertionFailure() << what;
}

// Whether a window's picture shows something drawn: not of one colour all over (a
// window not yet painted shows its background).
inline bool Painted(const Picture& picture) {
  return std::any_of(picture.rgb.begin(), picture.rgb.end(),
                     [&](uint8_t byte) { return byte != picture.rgb[0]; });
}

// Waits until a window just shown has drawn itself (its client area is no longer of one
// colour), then saves its picture to `path` unless that is empty.
inline testing::AssertionResult WaitForPainted(HWND wnd, const std::string& path) {
  for (int i = 0; i < kEditorPolls; ++i) {
    Picture picture;
    if (Screenshot(wnd, "", &picture) && Painted(picture)) {
      return path.empty() ? testing::AssertionSuccess() : Screenshot(wnd, path);
    }
    ::Sleep(100);
  }
  return testing::AssertionFailure() << path << ": the window stayed unpainted";
}

// Waits until the map view shows something in a cell (not black at its sample points;
// cells counted from the first one shown).
inline testing::AssertionResult WaitForDrawnCell(HWND map, POINT cell) {
  for (int i = 0; i < kEditorPolls; ++i) {
    Picture picture;
    if (Screenshot(map, "", &picture)) {
      for (int dy : {8, 16, 24}) {
        for (int dx : {8, 16, 24}) {
          if (picture.Pixel(cell.x * kEditorCell + dx, cell.y * kEditorCell + dy) != 0) {
            return testing::AssertionSuccess();
          }
        }
      }
    }
    ::Sleep(100);
  }
  return testing::AssertionFailure() << "the map's cell stayed black";
}

// Waits until the map view shows a cell otherwise than `before` did (inside the cell, clear
// of its grid lines and of the cursor's frame; cells counted from the first one shown).
inline testing::AssertionResult WaitForChangedCell(HWND map, const Picture& before, POINT cell) {
  for (int i = 0; i < kEditorPolls; ++i) {
    Picture picture;
    if (Screenshot(map, "", &picture)) {
      for (int dy = 4; dy < kEditorCell - 4; ++dy) {
        for (int dx = 4; dx < kEditorCell - 4; ++dx) {
          const int x = cell.x * kEditorCell + dx, y = cell.y * kEditorCell + dy;
          if (picture.Pixel(x, y) != before.Pixel(x, y)) return testing::AssertionSuccess();
        }
      }
    }
    ::Sleep(100);
  }
  return testing::AssertionFailure() << "the map's cell " << cell.x << "," << cell.y
                                     << " did not change";
}

// A stroke of the pen over cells of the map view that it changes (counted from the first
// cell shown), as an author draws slowly: pressed in cell `from`, moved one cell at a time
// to `to` (a step along each axis on which they still differ), each cell waited for until
// the map shows it changed before the next move, released in `to`. The pen stamps the
// cells at which the editor sees the mouse, and Wine merges the mouse moves that queue
// while the editor is busy, so a quick drag could skip a cell.
inline testing::AssertionResult PenStroke(HWND map, POINT from, POINT to) {
  Picture before;
  if (!Screenshot(map, "", &before)) {
    return testing::AssertionFailure() << "the map could not be read before the stroke";
  }
  std::vector<POINT> cells = {from};
  for (POINT at = from; at.x != to.x || at.y != to.y;) {
    at.x += (to.x > at.x) - (to.x < at.x);
    at.y += (to.y > at.y) - (to.y < at.y);
    cells.push_back(at);
  }
  std::vector<Spot> path;
  for (const POINT& cell : cells) path.push_back(CellSpot(map, kEditorCell, cell.x, cell.y));
  return DragThrough(path,
                     [&](size_t i) { return WaitForChangedCell(map, before, cells[i]); });
}

// Waits until the main editor has been made anew for a replaced stage (its window goes,
// another comes, with its map drawn): the new one.
inline void WaitForNewMain(GameRun& run, HWND* main) {
  const HWND before = *main;
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(before); }, "the main editor stayed"));
  ASSERT_TRUE(run.WaitForTopWindow("Korvane", Match::Start, main, "#32770"));
  ASSERT_TRUE(WaitForPainted(::GetDlgItem(*main, kEditorMap), ""));
}

// The last write of a file of the copy (0 when it does not exist).
inline uint64_t WriteTime(const GameRun& run, const std::string& file) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!::GetFileAttributesExA(run.Path(file).c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
         data.ftLastWriteTime.dwLowDateTime;
}

// Waits until the program has saved a file of the copy: its write time is no longer
// `before` (WriteTime before the step that saves it) and no copy of it waits in
// data\work\ (where a stage saved in place stays while it is rewritten). The file is
// never opened meanwhile: the program writes beside a file and then replaces it, and
// Windows refuses to replace a file that another process holds open, so a driver that
// polled the bytes could make the program's save fail.
inline testing::AssertionResult WaitForSaved(const GameRun& run, const std::string& file,
                                             uint64_t before) {
  const std::string name = file.substr(file.find_last_of('\\') + 1);
  const std::string backup = "data\\work\\" + name;
  for (int i = 0; i < kEditorPolls; ++i) {
    const uint64_t now = WriteTime(run, file);
    if (now != 0 && now != before && !run.FileExists(backup)) {
      return testing::AssertionSuccess();
    }
    ::Sleep(100);
  }
  return testing::AssertionFailure() << file << " was not saved";
}

// The page a property sheet of the program shows now (null when it does not answer).
inline HWND CurrentPage(HWND sheet) {
  DWORD_PTR page = 0;
  if (!::SendMessageTimeoutA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0, SMTO_ABORTIFHUNG, kSendMs,
                             &page)) {
    return nullptr;
  }
  return reinterpret_cast<HWND>(page);
}

// Shows the page of a sheet at `index` and waits until the sheet's tab shows it and its
// page holds the control; that page.
inline testing::AssertionResult ShowPage(HWND sheet, int index, int control, HWND* page) {
  if (!Post(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0)) {
    return testing::AssertionFailure() << "the sheet is gone";
  }
  testing::AssertionResult shown = WaitUntil(
      [&] {
        DWORD_PTR tabs = 0, current = 0;
        if (!::SendMessageTimeoutA(sheet, PSM_GETTABCONTROL, 0, 0, SMTO_ABORTIFHUNG, kSendMs,
                                   &tabs) ||
            !tabs ||
            !::SendMessageTimeoutA(reinterpret_cast<HWND>(tabs), TCM_GETCURSEL, 0, 0,
                                   SMTO_ABORTIFHUNG, kSendMs, &current) ||
            static_cast<int>(current) != index) {
          return false;
        }
        const HWND now = CurrentPage(sheet);
        return now && ::GetDlgItem(now, control);
      },
      "the page did not show");
  if (shown) *page = CurrentPage(sheet);
  return shown;
}

// Clears every object of the stage through the menu's command and its question.
inline void ClearAll(GameRun& run, HWND main) {
  ASSERT_TRUE(PostCommand(main, 40161));
  Dialog clear;
  ASSERT_TRUE(run.WaitForDialog("データクリアの確認", &clear));
  ASSERT_TRUE(clear.Press(IDYES));
  ASSERT_TRUE(clear.WaitForClose());
}

// Every report copy of the run says the version and holds no checked-container error.
inline void ExpectCleanReports(const GameRun& run) {
  const std::vector<std::string> copies = run.ReportCopies();
  ASSERT_FALSE(copies.empty());
  for (const std::string& copy : copies) {
    SCOPED_TRACE(copy);
    bool version = false;
    for (const std::string& line : SplitLines(FileBytes(copy))) {
      version = version || line == "App : ver 690";
      EXPECT_FALSE(LineMatches(line, "err V[", Match::Start)) << line;
      EXPECT_FALSE(LineMatches(line, "err L[", Match::Start)) << line;
    }
    EXPECT_TRUE(version);
  }
}

}  // namespace e2e

#endif  // KORVANE_TESTS_E2E_EDITOR_SCENARIO_H_
