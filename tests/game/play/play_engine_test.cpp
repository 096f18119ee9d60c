// The play engine over the null drawing library and the recording stand-ins, in a
// console program: loading stages for play on the loader thread, the menu texts, and the
// generated default project loaded with no window.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "base/paths.h"
#include "game/draw/draw.h"
#include "game/draw/null_draw.h"
#include "game/play/game_fonts.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"
#include "game/play/play_stage.h"
#include "game/play/stage_loader.h"
#include "game/play/system_helpers.h"
#include "project/data_paths.h"
#include "project/database.h"
#include "project/stage.h"
#include "project/system_data.h"
#include "tests/game/play/fakes/contract_fakes.h"
#include "tests/game/play/fakes/service_fakes.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

cEdChara Chara(int control) {
  cEdChara chara;
  chara.m_nGraphicNo = 1;
  chara.m_nControl = static_cast<int8_t>(control);
  return chara;
}

bool QuitWaiting() {
  MSG msg;
  return ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

class StageLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDataVersion(kDataVersion, 1);
    ClearRecordedBoxes();
    fs::create_directories(fs::path("data") / "stgx");
  }
  void TearDown() override {
    SetDataVersion(kDataVersion, 0);
    ClearRecordedBoxes();
  }

  // Writes an editor's stage of the given size with a player (or only an enemy) at
  // (2, 2) and a floor, at a release; returns the path.
  std::string WriteStage(const std::string& name, bool player, int version = kDataVersion,
                         int width = 20, int height = 15) {
    cEdStage stage;
    stage.SetSize(width, height, 0, 0);
    stage.m_vChara[stage.CellIndex(2, 2)] =
        Chara(player ? cEdChara::kControlPlayer : cEdChara::kControlComputer);
    for (int y = 0; y < height; y += height > 15 ? 1 : height) {
      for (int x = 0; x < width; ++x) stage.m_vBlock[stage.CellIndex(x, y)].m_nGraphicNo = 1;
    }
    const std::string path = "data\\stgx\\" + name;
    SetDataVersion(version, 1);
    EXPECT_EQ(stage.Save(path.c_str()), 1);
    SetDataVersion(kDataVersion, 1);
    return path;
  }

  std::string LastBox() {
    auto boxes = RecordedBoxes();
    return boxes.empty() ? "" : boxes.back().text;
  }

  TempDir dir_{"loader"};
  CurrentFolder inside_{dir_.Path()};
  CloseProbe close_;
};

TEST_F(StageLoaderTest, LoadsAndKeepsTheStartState) {
  const std::string path = WriteStage("A.stgx_690", true);
  cGameStage start;
  ASSERT_EQ(LoadPlayStage(path.c_str(), 0, &start), 1);
  EXPECT_TRUE(RecordedBoxes().empty());
  EXPECT_EQ(close_.TakeCloseRequests(), 0);
  const cGameStage& play = PlayStage();
  EXPECT_EQ(play.m_strPath, path);
  EXPECT_EQ(play.FindPlayerIndex(), 0);
  EXPECT_EQ(play.m_vBlock.size(), 20u);
  // The start state keeps the placed lists, so a restore from it is a true reset; its
  // palette is empty.
  EXPECT_EQ(start.FindPlayerIndex(), 0);
  EXPECT_EQ(start.m_vBlock.size(), 20u);
  EXPECT_EQ(start.m_nWidth, 20);
  EXPECT_TRUE(start.m_vPaletteChara.empty());
}

TEST_F(StageLoaderTest, NumberedTakesTheNewestGeneration) {
  WriteStage("A.stgx_600", false);
  WriteStage("A.stgx_690", true);
  cGameStage start;
  ASSERT_EQ(LoadPlayStage("data\\stgx\\A.x", 1, &start), 1);
  EXPECT_EQ(PlayStage().m_strPath, "data\\stgx\\A.stgx_690");
  // An absolute path is kept relative to the current folder.
  char absolute[MAX_PATH];
  ::GetFullPathNameA("data\\stgx\\A.stgx_690", MAX_PATH, absolute, nullptr);
  ASSERT_EQ(LoadPlayStage(absolute, 0, &start), 1);
  EXPECT_EQ(PlayStage().m_strPath, ".\\data\\stgx\\A.stgx_690");
  // No generation at all: 0 without a message.
  EXPECT_EQ(LoadPlayStage("data\\stgx\\B.x", 1, &start), 0);
  EXPECT_TRUE(RecordedBoxes().empty());
}

TEST_F(StageLoaderTest, FailuresSayWhatAndCloseWhereThePartSays) {
  const struct {
    const char* name;
    std::string path;
    std::string box;
    int closes;
  } cases[] = {
      {"no player", WriteStage("computer.stgx_690", false),
       "主人公が配置されていないのでプレイできません！", 1},
      {"missing", "data\\stgx\\none.stgx_690",
       "ステージファイル data\\stgx\\none.stgx_690 の読み込みに失敗しました！", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRecordedBoxes();
    cGameStage start;
    EXPECT_EQ(LoadPlayStage(c.path.c_str(), 0, &start), 0);
    EXPECT_EQ(LastBox(), c.box);
    EXPECT_EQ(close_.TakeCloseRequests(), c.closes);
  }
  // A file of release 174 or later cut by one byte is broken; an older one is read (and
  // fails to read, without the close).
  for (int version : {174, 173}) {
    SCOPED_TRACE(version);
    ClearRecordedBoxes();
    const std::string path = WriteStage("cut.stgx_690", true, version);
    std::string bytes = ReadFileBytes(path);
    WriteFileBytes(path, bytes.substr(0, bytes.size() - 1));
    cGameStage start;
    EXPECT_EQ(LoadPlayStage(path.c_str(), 0, &start), 0);
    if (version == 174) {
      EXPECT_EQ(LastBox(), "ステージファイル " + path + " が破損しています！");
      EXPECT_EQ(close_.TakeCloseRequests(), 1);
    } else {
      EXPECT_NE(LastBox().find("の読み込みに失敗しました！"), std::string::npos);
      EXPECT_EQ(close_.TakeCloseRequests(), 0);
    }
  }
}

TEST_F(StageLoaderTest, QuitDuringTheLoadStaysForTheCaller) {
  // A stage large enough that the load is still running when the pump starts.
  const std::string path = WriteStage("big.stgx_690", true, kDataVersion, 200, 200);
  ::PostThreadMessageA(::GetCurrentThreadId(), WM_QUIT, 0, 0);
  cGameStage start;
  EXPECT_EQ(LoadPlayStage(path.c_str(), 0, &start), 0);
  EXPECT_TRUE(RecordedBoxes().empty());
  EXPECT_TRUE(QuitWaiting());
  // The load itself ran to its end.
  EXPECT_EQ(PlayStage().m_bLoaded, 1);
  EXPECT_EQ(close_.TakeCloseRequests(), 0);
}

TEST(MenuTextTest, WordsReachTheFontAsTheyStand) {
  SystemData().SetDefault();
  SystemData().m_vstrWord[20] = "50%s %d%%";
  ClearNullDrawTexts();
  DrawMenuTexts(&BackBuffer, 10, 10, 20, 1, 1);
  DrawMenuTexts(&BackBuffer, 10, 10, 20, 0, 1);
  ASSERT_EQ(NullDrawTexts().size(), 1u);
  EXPECT_EQ(NullDrawTexts()[0], " 50%s %d%%\n");
  SystemData().SetDefault();
}

// The generated default project, loaded as the game loads it at start-up, with no window.
TEST(DefaultDataSmokeTest, LoadsWithNoWindow) {
  const fs::path program = fs::absolute(fs::path("..") / ".." / "program");
  ASSERT_TRUE(fs::is_directory(program / "default")) << "run the generator first";
  TempDir dir("smoke");
  fs::copy(program / "default", fs::path(dir.Path()) / "data", fs::copy_options::recursive);
  fs::copy(program / "bmp", fs::path(dir.Path()) / "bmp", fs::copy_options::recursive);
  CurrentFolder inside(dir.Path());
  SetDataVersion(kDataVersion, 1);
  ClearRecordedBoxes();
  FakeHostRequests requests;
  FakeInputDevices devices;
  FakeLoopRunner runner;
  CloseProbe close;

  static std::string failed;
  failed.clear();
  ASSERT_EQ(Database().LoadAll([](const char* path) { failed = path; }), 1) << failed;
  ASSERT_EQ(SystemData().Load(g_szSystemPath), 1);
  ASSERT_EQ(GameCommonPalette().Load(g_szCommonPalettePath), 1);
  EXPECT_GE(GameCommonPalette().m_vChara.size(), 2u);
  ASSERT_EQ(LoadPlayStage(g_szDefaultStagePath, 1, &StartStateStage()), 1);
  EXPECT_GE(PlayStage().FindPlayerIndex(), 0);
  EXPECT_EQ(StartStateStage().FindPlayerIndex(), PlayStage().FindPlayerIndex());

  // The surfaces the play scene loads on entry, through the null drawing library.
  int required[kSurfaceTableSize];
  int count = 0;
  for (int i = 2; i <= 51; ++i) {
    if (i != 48) required[count++] = i;
  }
  EXPECT_TRUE(DDLoadSurfaces(g_SurfaceData, required, count));
  EXPECT_EQ(g_SurfaceData[2].nWidth % 32, 0);
  EXPECT_GT(g_SurfaceData[2].nHeight, 0);

  // The default characters set up and drawn on the stage, boxes shown.
  ResetPlayGlobals();
  ASSERT_TRUE(PlayField().SetUp(PlayStage().m_nWidth, PlayStage().m_nHeight));
  PlayField().settings.SetFromStage(PlayStage());
  PrepareCharaDrawing(0);
  EXPECT_EQ(PlayGlobals().sheets.chara[0].w, g_SurfaceData[4].nWidth);
  EXPECT_GT(PlayGlobals().sheets.chara[0].w, 0);
  PlayStage().m_anBoxShow[0] = 1;
  PlayStage().m_anBoxShow[1] = 2;
  const cEdChara* playerType = nullptr;
  const cEdChara* enemyType = nullptr;
  for (const cVector<cEdChara>* list : {&PlayStage().m_vChara, &GameCommonPalette().m_vChara}) {
    for (const cEdChara& type : *list) {
      if (type.m_nGraphicNo == 0) continue;
      if (IsPlayerChara(type) && playerType == nullptr) playerType = &type;
      if (!IsPlayerChara(type) && enemyType == nullptr) enemyType = &type;
    }
  }
  ASSERT_NE(playerType, nullptr);
  ASSERT_NE(enemyType, nullptr);
  P1().Setup(1, *playerType, 400, 400);
  P1().WarpToCell(2, 2);
  cComChara& enemy = PlayGlobals().charas.emplace_back();
  enemy.Setup(2, *enemyType, nullptr, 480, 400, 0);
  enemy.PlaceAtCell(5, 2);
  for (int frame = 0; frame < 3; ++frame) {
    P1().Draw(&BackBuffer, 0);
    enemy.Draw(&BackBuffer, 0);
    enemy.ChangeHp(-1, 1, 1);
    enemy.DrawHpGauge(&BackBuffer);
  }
  EXPECT_EQ(P1().m_anScreenRect[0], 2 * 32);  // the view at the stage's left end
  EXPECT_GT(P1().m_aBoxDisplay[0].w, 0);
  ResetPlayGlobals();

  EXPECT_TRUE(RecordedBoxes().empty());
  EXPECT_EQ(close.TakeCloseRequests(), 0);
  SetDataVersion(kDataVersion, 0);
  Database().SetDefault();
  SystemData().SetDefault();
}

}  // namespace
