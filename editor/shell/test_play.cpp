/*
 * Decides and performs a test play. TestPlay gathers the facts: whether the program was found,
 * whether a game runs and for how long, and the stage state. CheckTestPlay turns those facts into
 * an outcome in a fixed order and saves the stage only after every earlier check passes;
 * TestPlayMessage gives the box text for the outcome. On kLaunch the common palette is saved, the
 * undo store dropped, the start time recorded and the game started with ShellExecute, and a failed
 * start restores the flag and the undo store. The program comes from the configured path or from
 * scanning the current folder's .exe files for string resource 1 equal to "GAME".
 */
#include "editor/shell/test_play.h"

#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>

#include "base/error_box.h"
#include "base/paths.h"
#include "editor/controls/file_helpers.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/editor_app.h"
#include "editor/shell/main_editor.h"
#include "editor/shell/stage_files.h"
#include "project/prj_option.h"
#include "project/stage.h"

namespace {

// When the running game was started (timeGetTime).
uint32_t& GameStartTime() {
  // A function-local static keeps the start time across presses; it stays 0 until the first start.
  static uint32_t start = 0;
  return start;
}

}  // namespace

TestPlayOutcome CheckTestPlay(const TestPlayFacts& facts, const std::function<bool()>& saveStage) {
  if (!facts.programFound) return TestPlayOutcome::kNoProgram;
  if (facts.gameRunning) {
    // A repeated press within kGameStartQuietMs of the start is dropped in silence. For example,
    // 1200 ms after the start gives kIgnored and 5000 ms gives kAlreadyRunning.
    return facts.sinceStart < kGameStartQuietMs ? TestPlayOutcome::kIgnored
                                                : TestPlayOutcome::kAlreadyRunning;
  }
  // The stage checks apply only while a stage is open; with none, the game launches after the
  // first two checks.
  if (facts.stageOpen) {
    if (facts.stagePathEmpty) return TestPlayOutcome::kNoStagePath;
    if (!facts.hasPlayer) return TestPlayOutcome::kNoPlayer;
    // The save runs last, so a failed earlier check never writes the stage. An empty saveStage
    // counts as a failed save.
    if (!saveStage || !saveStage()) return TestPlayOutcome::kSaveFailed;
  }
  return TestPlayOutcome::kLaunch;
}

const char* TestPlayMessage(TestPlayOutcome outcome) {
  switch (outcome) {
    case TestPlayOutcome::kNoProgram:
      return "ゲームプログラムが見つかりません！";
    case TestPlayOutcome::kAlreadyRunning:
      return "二重起動はできません！\n二重起動でないのにこのエラーが出る場合はエディタープログラム"
             "とゲームプログラムのバージョンが合っていない可能性があります。";
    case TestPlayOutcome::kNoStagePath:
      return "ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行"
             "できません！";
    case TestPlayOutcome::kNoPlayer:
      return "プレイヤーが配置されていません！";
    case TestPlayOutcome::kSaveFailed:
      return "ステージファイルのパスが無効です！\n1度ステージを保存する必要があります！";
    // kIgnored and kLaunch have no text; TestPlay handles both before it reaches its default
    // branch.
    default:
      return nullptr;
  }
}

bool ListExeFiles(std::vector<std::string>& names) {
  char folder[MAX_PATH] = "";
  // The folder searched is the process's current directory.
  if (!::GetCurrentDirectoryA(sizeof folder, folder)) return false;
  std::vector<std::string> found;
  if (!EnumFiles(found, folder, "exe")) return false;
  for (std::string& name : found) {
    // StripPath leaves only the file name, so names holds bare names.
    StripPath(name);
    names.push_back(name);
  }
  return true;
}

std::wstring LoadStringResource(HMODULE module, UINT id) {
  // Strings are stored sixteen to a block, in block id / 16 + 1 at index id % 16. For example, id
  // 1 is in block 1 at index 1.
  HRSRC block = ::FindResourceExA(module, RT_STRING,
                                  MAKEINTRESOURCEA(id / 16 + 1), LANG_USER_DEFAULT);
  if (!block) return {};
  HGLOBAL loaded = ::LoadResource(module, block);
  const auto* units = static_cast<const uint16_t*>(loaded ? ::LockResource(loaded) : nullptr);
  // count, in UTF-16 units, bounds every read below.
  const size_t count = ::SizeofResource(module, block) / sizeof(uint16_t);
  if (!units) return {};
  // Sixteen strings, each a length and that many UTF-16 units.
  size_t at = 0;
  // Skips the strings before the wanted one; each takes its length unit plus that many units. For
  // id 1, one string is skipped.
  for (UINT skip = id % 16; skip > 0; --skip) {
    if (at >= count) return {};
    at += 1 + units[at];
  }
  if (at >= count) return {};
  const size_t length = units[at];
  // An empty string, or a length that runs past the block, reads as missing.
  if (length == 0 || at + 1 + length > count) return {};
  return std::wstring(reinterpret_cast<const wchar_t*>(units + at + 1), length);
}

bool FindGameByResource(std::string* path) {
  std::vector<std::string> names;
  char folder[MAX_PATH] = "";
  if (!ListExeFiles(names) || !::GetCurrentDirectoryA(sizeof folder, folder)) return false;
  for (const std::string& name : names) {
    // The file listed, by its full path (a bare name would be looked for elsewhere first).
    const std::string full = std::string(folder) + "\\" + name;
    HMODULE module = ::LoadLibraryExA(full.c_str(), nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) continue;
    // The returned wstring is a copy, so it can be compared after the module is freed.
    const bool game = LoadStringResource(module, 1) == L"GAME";
    ::FreeLibrary(module);
    if (game) {
      *path = name;
      return true;
    }
  }
  return false;
}

bool FindGameProgram(std::string* path) {
  path->clear();
  const cEdPrjOption& options = PrjOption();
  // With automatic search on, the configured path is never consulted, even when the search finds
  // nothing.
  if (options.m_bFindGame) {
    if (FindGameByResource(path)) return true;
  } else if (!options.m_strGamePath.empty()) {
    WIN32_FIND_DATAA found;
    // FindFirstFile only tests that the path names something; the handle is closed at once.
    HANDLE search = ::FindFirstFileA(options.m_strGamePath.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      ::FindClose(search);
      *path = options.m_strGamePath;
      return true;
    }
  }
  path->clear();
  return false;
}

int cMainEditor::TestPlay(int wholeGame) {
  cStageEditState& state = StageEditState();
  HWND self = m_hWnd;
  HWND frame = m_hParent;
  std::string program;
  TestPlayFacts facts;
  facts.programFound = FindGameProgram(&program);
  facts.gameRunning = state.m_bGameRunning != 0;
  // now is read once and serves both as the elapsed time and, on launch, as the new start time.
  const uint32_t now = ::timeGetTime();
  facts.sinceStart = now - GameStartTime();
  facts.stageOpen = state.m_bStageOpen != 0;
  facts.stagePathEmpty = state.m_strStagePath.empty();
  facts.hasPlayer = CurrentStage().HasPlayer() != 0;
  const TestPlayOutcome outcome =
      CheckTestPlay(facts, [self] { return SaveStage(self, 1) != 0; });
  switch (outcome) {
    case TestPlayOutcome::kLaunch:
      break;
    case TestPlayOutcome::kIgnored:
      return 0;
    // A missing player gets a plain box on the editor window; the other failures go through
    // ShowError.
    case TestPlayOutcome::kNoPlayer:
      MesBox(self, TestPlayMessage(outcome), kErrorCaption, MB_OK);
      return 0;
    default:
      ShowError(TestPlayMessage(outcome));
      return 0;
  }
  // The stage was just saved by the check, so the modified flag is cleared; the undo store is
  // dropped while the game runs.
  if (state.m_bStageOpen) {
    SaveCommonPalette(self);
    state.m_bStageModified = 0;
    DropUndo();
  }
  // Marked as running before ShellExecute; this is undone below if the start fails.
  GameStartTime() = now;
  state.m_bGameRunning = 1;
  // Whole-game play passes no argument, so the game starts from its title. Otherwise the stage
  // path is the only argument.
  const char* stage = wholeGame ? nullptr : state.m_strStagePath.c_str();
  HINSTANCE started = ::ShellExecuteA(frame, "open", program.c_str(), stage, nullptr, SW_SHOW);
  // ShellExecute returns a value of 32 or below on failure.
  if (reinterpret_cast<INT_PTR>(started) <= 32) {
    state.m_bGameRunning = 0;
    // No game will give the undo store back.
    if (state.m_bStageOpen) state.RemakeUndo(CurrentStage());
    MesBox(frame, "ゲームプログラムが呼び出せません！", kErrorCaption, MB_OK);
    return 0;
  }
  EditorApp().m_bActive = 0;
  return 1;
}
