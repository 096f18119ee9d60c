// The stage files in the editor: the in-place save and its backup, a write that cannot be
// made, files of an older release, the player warning, the save questions, a failed load
// that ends the editor, and the warning about a renamed stage file. Each test runs in a
// project folder of its own with the editor's stage, common palette and editing state.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/error_box.h"
#include "base/report.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/stage_files.h"
#include "project/ed_data.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/stage.h"
#include "tests/editor/shell/shell_test.h"

namespace fs = std::filesystem;

namespace {

// Boxes answered in the order given (OK once the answers run out), each recorded.
class ScriptedBoxes {
 public:
  // The handler is a plain function, so the script and the boxes seen live in function-local
  // statics; each new instance replaces the answers and forgets earlier boxes, so only one
  // instance should be alive at a time.
  explicit ScriptedBoxes(std::vector<int> answers) {
    Answers() = std::move(answers);
    Seen().clear();
    SetMessageBoxHandler(&Answer);
  }
  // Once the scripted scope ends, boxes go back to the recorder that RecordedBoxes reads.
  ~ScriptedBoxes() { InstallBoxRecorder(); }
  static std::vector<RecordedBox>& Seen() {
    static std::vector<RecordedBox> seen;
    return seen;
  }

 private:
  static std::vector<int>& Answers() {
    static std::vector<int> answers;
    return answers;
  }
  // Each box is recorded, then takes the front answer. With {IDOK, IDYES}, the first box gets
  // IDOK, the second IDYES, and any third gets IDOK.
  static int Answer(const char* text, const char* caption, unsigned type) {
    Seen().push_back({text, caption, type});
    if (Answers().empty()) return IDOK;
    const int answer = Answers().front();
    Answers().erase(Answers().begin());
    return answer;
  }
};

// The path is relative, so it lands in the test's own project folder.
const char kStageFile[] = "data\\stgx\\T.stgx_690";

class StageFilesTest : public ::testing::Test {
 protected:
  // inFolder_ is built from dir_'s path. This works because dir_ is declared first: it is made
  // before the folder change and destroyed after it.
  StageFilesTest() : dir_("stage_files"), inFolder_(dir_.Path()) {}

  void SetUp() override {
    // data/work is where the backup of an in-place save goes; the tests expect it empty after
    // every save.
    for (const char* folder : {"data/stgx", "data/work", "data/pltx"}) fs::create_directories(folder);
    ClearRecordedBoxes();
    // A hidden window stands in as the main window. Failed loads end the editor by destroying it,
    // which is why TearDown checks IsWindow first.
    window_ = ::CreateWindowExA(0, "STATIC", "main", 0, 0, 0, 0, 0, nullptr, nullptr,
                                ::GetModuleHandleA(nullptr), nullptr);
    hMainWnd = window_;
    cStageEditState& state = StageEditState();
    state.Reset();
    state.SetListener(&listener_);
    cEdStage& stage = CurrentStage();
    stage.SetDefault();
    stage.m_nUndoLevels = 0;
    // With a player at (2, 3), saves show no player warning; PlayerWarningAndOnePlayerKept clears
    // that cell to get one.
    PlacePlayer(2, 3);
    // Option 0 is the default. In OlderReleaseFileByOption it moves an older file into old_ver.
    PrjOption().m_nOlderStages = 0;
  }
  void TearDown() override {
    StageEditState().SetListener(nullptr);
    StageEditState().Reset();
    if (::IsWindow(window_)) ::DestroyWindow(window_);
    hMainWnd = nullptr;
    ClearRecordedBoxes();
  }

  static void PlacePlayer(int x, int y) {
    cEdStage& stage = CurrentStage();
    cEdChara& chara = stage.m_vChara[stage.CellIndex(x, y)];
    chara.m_nGraphicNo = 1;
    chara.m_nControl = cEdChara::kControlPlayer;
  }

  // The editor's stage written at the path by a program of the release, and open under it.
  void OpenWritten(const char* path, int version = kDataVersion) {
    // The file is written as the given release would write it, and then the editor goes back to
    // this release. That way the open stage is an older file only when a version is passed.
    SetDataVersion(version, 0);
    ASSERT_EQ(CurrentStage().Save(path), 1);
    SetDataVersion(kDataVersion, 0);
    StageEditState().m_bStageOpen = 1;
    StageEditState().m_strStagePath = path;
  }

  // A file that fails to load gives a name no case expects, so the comparison fails instead of
  // matching an empty name.
  static std::string NameIn(const char* path) {
    cEdStage read;
    return read.Load(path) ? read.m_strName : "<unreadable>";
  }
  static bool Empty(const char* folder) { return fs::is_empty(folder); }

  TempDir dir_;
  CurrentFolder inFolder_;
  HWND window_ = nullptr;
  RecordingListener listener_;
};

TEST_F(StageFilesTest, SaveInPlace) {
  const struct {
    const char* name;
    int modified;
    bool staleBackup;
    bool blocked;  // a folder stands where the writer writes first
    int result;
    const char* nameInFile;
  } cases[] = {
      {"an unmodified stage writes nothing", 0, false, false, 1, "old"},
      {"a modified stage is written and its backup deleted", 1, false, false, 1, "new"},
      {"a stale backup does not block the save and goes", 1, true, false, 1, "new"},
      {"a write that cannot be made keeps the file and the flag", 1, false, true, 0, "old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CurrentStage().m_strName = "old";
    OpenWritten(kStageFile);
    // The write time is set back an hour, so a save that rewrote an unmodified file would show as
    // a changed time at the check below.
    const auto written = fs::last_write_time(kStageFile) - std::chrono::hours(1);
    fs::last_write_time(kStageFile, written);
    if (c.staleBackup) WriteFileBytes("data/work/T.stgx_690", std::string("stale"));
    if (c.blocked) fs::create_directories("data/stgx/T.stgx_690.tmp");
    CurrentStage().m_strName = "new";
    StageEditState().m_bStageModified = c.modified;
    // This drops any boxes left by the setup of the case, so only the save's own boxes are
    // counted.
    ClearRecordedBoxes();

    EXPECT_EQ(SaveStage(window_, 1), c.result);
    EXPECT_EQ(NameIn(kStageFile), c.nameInFile);
    // The backup is gone even when the write failed.
    EXPECT_TRUE(Empty("data/work"));
    // The modified flag clears only when the save returned 1.
    EXPECT_EQ(StageEditState().m_bStageModified, c.result ? 0 : 1);
    if (!c.modified) {
      EXPECT_EQ(fs::last_write_time(kStageFile), written);
    }
    const auto boxes = RecordedBoxes();
    if (c.blocked) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].caption, "エラー");
      EXPECT_NE(boxes[0].text.find("の保存に失敗しました"), std::string::npos);
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    // Each progress window shown was hidden again, on success and on failure alike.
    EXPECT_EQ(static_cast<int>(listener_.progress.size()), listener_.progressEnds);
    // Removing the blocking folder lets the next case write.
    fs::remove_all("data/stgx/T.stgx_690.tmp");
  }
}

TEST_F(StageFilesTest, OlderReleaseFileByOption) {
  const char kOld[] = "data\\stgx\\T.stgx_650";
  const struct {
    int option;
    bool oldKept, oldMoved;
  } cases[] = {{0, false, true}, {1, true, false}, {2, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    // A fresh stgx folder per case keeps an old_ver from the previous option out of this case.
    fs::remove_all("data/stgx");
    fs::create_directories("data/stgx");
    PrjOption().m_nOlderStages = c.option;
    OpenWritten(kOld, 650);
    StageEditState().m_bStageModified = 1;
    EXPECT_EQ(SaveStageTo(window_, kStageFile, 1), 1);
    EXPECT_EQ(StageEditState().m_strStagePath, kStageFile);
    EXPECT_EQ(StageEditState().m_bStageModified, 0);
    EXPECT_TRUE(fs::exists(kStageFile));
    EXPECT_EQ(fs::exists(kOld), c.oldKept);
    EXPECT_EQ(fs::exists("data/stgx/old_ver/T.stgx_650"), c.oldMoved);
  }
  // Saving under another name leaves the stage's previous file alone.
  PrjOption().m_nOlderStages = 2;
  // The stage's path is now T.stgx_690, a file of this release, so option 2 does not touch it when
  // saving under another name.
  EXPECT_EQ(SaveStageTo(window_, "data\\stgx\\U.stgx_690", 1), 1);
  EXPECT_TRUE(fs::exists(kStageFile));
  EXPECT_EQ(StageEditState().m_strStagePath, "data\\stgx\\U.stgx_690");
}

// Saving over the stage's own file, named in another spelling, keeps it whatever the
// older-file option says: the option is for another, older file of the stage.
TEST_F(StageFilesTest, SavingOverTheStagesOwnFileKeepsIt) {
  // This absolute path and the opened ".\\data\\..." path name the same file in two spellings.
  const std::string absolute = (fs::current_path() / "data" / "stgx" / "T.stgx_650").string();
  const struct {
    const char* name;
    const char* opened;
    std::string chosen;
    int version;
  } cases[] = {
      {"an extension in capitals, saved under the proposed name", "data\\stgx\\T.STGX_690",
       "data\\stgx\\T.stgx_690", kDataVersion},
      {"an older generation chosen in the dialog (its full path)", ".\\data\\stgx\\T.stgx_650",
       absolute, 650},
      {"an older generation named in another spelling", "data\\stgx\\T.stgx_650",
       "data\\stgx\\t.STGX_650", 650},
  };
  for (const auto& c : cases) {
    for (int option : {0, 1, 2}) {
      SCOPED_TRACE(std::string(c.name) + ", option " + std::to_string(option));
      fs::remove_all("data/stgx");
      fs::create_directories("data/stgx");
      PrjOption().m_nOlderStages = option;
      CurrentStage().m_strName = "old";
      OpenWritten(c.opened, c.version);
      CurrentStage().m_strName = "new";
      StageEditState().m_bStageModified = 1;
      EXPECT_EQ(SaveStageTo(window_, c.chosen.c_str(), 1), 1);
      // The opened file itself now holds the new name, so the save went over it rather than beside
      // it.
      EXPECT_EQ(NameIn(c.opened), "new");
      // For none of the three options was the file moved into old_ver.
      EXPECT_FALSE(fs::exists("data/stgx/old_ver/T.STGX_690"));
      EXPECT_FALSE(fs::exists("data/stgx/old_ver/T.stgx_650"));
      EXPECT_EQ(StageEditState().m_bStageModified, 0);
      EXPECT_TRUE(Empty("data/work"));
    }
  }
  // The extension in capitals is this release's: Ctrl+S saves in place, so an unmodified
  // stage writes nothing and keeps its path.
  fs::remove_all("data/stgx");
  fs::create_directories("data/stgx");
  CurrentStage().m_strName = "old";
  OpenWritten("data\\stgx\\T.STGX_690");
  CurrentStage().m_strName = "new";
  StageEditState().m_bStageModified = 0;
  EXPECT_EQ(SaveStageTo(window_, "data\\stgx\\T.STGX_690", 1), 1);
  EXPECT_EQ(NameIn("data\\stgx\\T.STGX_690"), "old");
  EXPECT_EQ(StageEditState().m_strStagePath, "data\\stgx\\T.STGX_690");
}

TEST_F(StageFilesTest, PlayerWarningAndOnePlayerKept) {
  cEdStage& stage = CurrentStage();
  // Clearing this cell removes the only player.
  stage.m_vChara[stage.CellIndex(2, 3)] = cEdChara();
  OpenWritten(kStageFile);
  StageEditState().m_bStageModified = 1;
  EXPECT_EQ(SaveStage(window_, 1), 1);
  auto boxes = RecordedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "警告");
  EXPECT_EQ(boxes[0].text, "まだプレイヤーが配置されていないので遊ぶことはできません！");

  ClearRecordedBoxes();
  // With two players placed, the saved file keeps the one at (4, 2) and not the one at (1, 1).
  PlacePlayer(1, 1);
  PlacePlayer(4, 2);
  StageEditState().m_bStageModified = 1;
  EXPECT_EQ(SaveStage(window_, 1), 1);
  EXPECT_TRUE(RecordedBoxes().empty());
  cEdStage read;
  ASSERT_EQ(read.Load(kStageFile), 1);
  int x = -1, y = -1;
  read.FindPlayer(&x, &y);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 2);
  EXPECT_TRUE(IsPlayerChara(read.m_vChara[read.CellIndex(4, 2)]));
  EXPECT_FALSE(IsPlayerChara(read.m_vChara[read.CellIndex(1, 1)]));
}

TEST_F(StageFilesTest, SaveQuestionsBeforeClosing) {
  const struct {
    const char* name;
    std::vector<int> answers;
    bool blocked;
    int result;
    int questions;
    bool stageSaved, paletteSaved;
  } cases[] = {
      {"Cancel at the stage", {IDCANCEL}, false, 0, 1, false, false},
      {"No, then Cancel at the common palette", {IDNO, IDCANCEL}, false, 0, 2, false, false},
      {"No to both", {IDNO, IDNO}, false, 1, 2, false, false},
      {"Yes to both", {IDYES, IDYES}, false, 1, 2, true, true},
      {"Yes, but the stage cannot be written", {IDYES}, true, 0, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is removed first, so its presence afterwards shows that the common palette was
    // saved.
    fs::remove("data/CommonPalette.cpltx");
    CurrentStage().m_strName = "old";
    OpenWritten(kStageFile);
    CurrentStage().m_strName = "new";
    // Here the stage write fails after Yes, and the answer stops there. Only one question is asked
    // and the common palette is never offered.
    if (c.blocked) fs::create_directories("data/stgx/T.stgx_690.tmp");
    StageEditState().m_bStageModified = 1;
    StageEditState().m_bCommonPaletteModified = 1;
    int result;
    std::vector<RecordedBox> seen;
    {
      ScriptedBoxes boxes(c.answers);
      result = AskSaveChanges(window_);
      seen = ScriptedBoxes::Seen();
    }
    EXPECT_EQ(result, c.result);
    int questions = 0;
    // Only boxes captioned as save questions are counted. The blocked case also shows an error
    // box, which a plain count of seen would add.
    for (const RecordedBox& box : seen) questions += box.caption == "保存確認";
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(NameIn(kStageFile), c.stageSaved ? "new" : "old");
    EXPECT_EQ(fs::exists("data/CommonPalette.cpltx"), c.paletteSaved);
    EXPECT_EQ(StageEditState().m_bStageModified, c.stageSaved ? 0 : 1);
    EXPECT_EQ(StageEditState().m_bCommonPaletteModified, c.paletteSaved ? 0 : 1);
    fs::remove_all("data/stgx/T.stgx_690.tmp");
  }
}

TEST_F(StageFilesTest, OpenStageFromPath) {
  OpenWritten(kStageFile);
  // The open state is cleared so that the open has to set both the flag and the path itself.
  StageEditState().m_bStageOpen = 0;
  StageEditState().m_strStagePath.clear();
  const std::string absolute = (fs::current_path() / "data" / "stgx" / "T.stgx_690").string();
  EXPECT_EQ(OpenStageFrom(window_, absolute.c_str()), 1);
  EXPECT_EQ(StageEditState().m_bStageOpen, 1);
  // An absolute path inside the project folder is stored relative to it, with a leading ".\\".
  EXPECT_EQ(StageEditState().m_strStagePath, ".\\data\\stgx\\T.stgx_690");
  EXPECT_EQ(listener_.progress, std::vector<std::string>{"ステージを読み込んでいます..."});
  EXPECT_EQ(listener_.progressEnds, 1);
  EXPECT_TRUE(RecordedBoxes().empty());
  EXPECT_TRUE(::IsWindow(window_));
}

// A stage that fails to load ends the editor, after offering to save a modified common
// palette.
TEST_F(StageFilesTest, FailedOpenOffersCommonPaletteThenEnds) {
  // Because the common palette is modified, the failed load asks about saving it before the editor
  // ends.
  StageEditState().m_bCommonPaletteModified = 1;
  std::vector<RecordedBox> seen;
  int result;
  {
    // IDOK answers the load error and IDYES answers the save question that follows it.
    ScriptedBoxes boxes({IDOK, IDYES});
    result = OpenStageFrom(window_, "data\\stgx\\missing.stgx_690");
    seen = ScriptedBoxes::Seen();
  }
  EXPECT_EQ(result, 0);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0].text.find("missing.stgx_690 の読み込みに失敗しました"), std::string::npos);
  EXPECT_EQ(seen[1].caption, "保存確認");
  EXPECT_TRUE(fs::exists("data/CommonPalette.cpltx"));
  EXPECT_EQ(StageEditState().m_bCommonPaletteModified, 0);
  // The main window is gone, which is how the editor ends here.
  EXPECT_FALSE(::IsWindow(window_));
}

TEST_F(StageFilesTest, StagePaletteFiles) {
  OpenWritten(kStageFile);
  // The palette is saved with four entries and then cut to two, so a load that restores four shows
  // the file was read.
  CurrentStage().m_vPaletteBlock.resize(4);
  EXPECT_EQ(SaveStagePaletteTo(window_, "data\\pltx\\P.pltx"), 1);
  CurrentStage().m_vPaletteBlock.resize(2);
  StageEditState().m_bStageModified = 1;
  EXPECT_EQ(LoadStagePaletteFrom(window_, "data\\pltx\\P.pltx"), 1);
  EXPECT_EQ(CurrentStage().m_vPaletteBlock.size(), 4u);
  // Loading the stage palette clears the stage's modified flag.
  EXPECT_EQ(StageEditState().m_bStageModified, 0);
  EXPECT_TRUE(RecordedBoxes().empty());

  // A file that cannot be read is named first, then the editor ends.
  EXPECT_EQ(LoadStagePaletteFrom(window_, "data\\pltx\\none.pltx"), 0);
  const auto boxes = RecordedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  // rfind from position 0 returning 0 means the text begins with the failing path and the message.
  EXPECT_EQ(boxes[0].text.rfind("data\\pltx\\none.pltx の読み込みに失敗しました！", 0), 0u);
  EXPECT_FALSE(::IsWindow(window_));
}

TEST_F(StageFilesTest, RenamedStageFileWarned) {
  OpenWritten(kStageFile);
  // While the file still exists at the stage's path, no box is shown.
  WarnIfStageRenamed(window_);
  EXPECT_TRUE(RecordedBoxes().empty());
  fs::rename("data/stgx/T.stgx_690", "data/stgx/Renamed.stgx_690");
  // After the rename, the stored path names no file, and one warning follows.
  WarnIfStageRenamed(window_);
  const auto boxes = RecordedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "警告");
  EXPECT_EQ(boxes[0].text.rfind("現在編集中のステージのファイル名が変更された可能性があります。", 0), 0u);
}

}  // namespace
