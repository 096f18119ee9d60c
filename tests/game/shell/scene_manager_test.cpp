// The scene manager's frame: the order of its steps, the screen switch at the start of a
// frame, frames without a screen, the frame-rate line, and the buttons each front-end
// screen reports once per press.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "game/play/game_scene.h"
#include "game/play/input_state.h"
#include "game/shell/scene_manager.h"
#include "tests/support/test_support.h"

namespace {

std::vector<std::string> g_log;

// A screen that logs its life and its frames and, when told to, asks for another screen
// as a screen's Leave does.
class LoggingScene : public cScene {
 public:
  explicit LoggingScene(int kind) : kind_(kind) { g_log.push_back("new " + std::to_string(kind)); }
  ~LoggingScene() override { g_log.push_back("delete " + std::to_string(kind_)); }
  void RunFrame() override {
    g_log.push_back("frame " + std::to_string(kind_));
    if (leaveTo >= 0) {
      SceneManager().SetScene(leaveTo);
      leaveTo = -1;
    }
  }
  void Enter() override {}
  void FadeIn() override {}
  static int leaveTo;

 private:
  int kind_;
};
int LoggingScene::leaveTo = -1;

cScene* MakeTitle() { return new LoggingScene(kSceneTitle); }
cScene* MakeMap() { return new LoggingScene(kSceneWorldMap); }
cScene* MakeNothing() { throw std::bad_alloc(); }
cScene* MakePlay() { return new cGameScene; }

class TestManager : public cShellSceneManager {
 public:
  TestManager() : previous_(SetSceneManager(this)) {}
  ~TestManager() override { SetSceneManager(previous_); }
  void WaitFrame() override { g_log.push_back("wait"); }
  void Present() override { g_log.push_back("present"); }
  bool RestoreLostSurfaces() override {
    g_log.push_back("restore");
    return restoreAnswer;
  }
  void ReadInput(cVector<cInputState>&) override { g_log.push_back("input"); }

  bool restoreAnswer = true;
  uint32_t work = 5;
  std::vector<std::string> fpsLines;

 protected:
  int CountFps() override { return 60; }
  void StartWorkTimer() override {}
  uint32_t WorkTime() override { return work; }
  void DrawFpsText(const std::string& text, int showFps) override {
    fpsLines.push_back(std::to_string(showFps) + " " + text);
  }

 private:
  cSceneManager* previous_;
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    LoggingScene::leaveTo = -1;
    ClearRecordedBoxes();
    manager_.SetFactory(kSceneTitle, MakeTitle);
    manager_.SetFactory(kSceneWorldMap, MakeMap);
  }
  std::vector<std::string> TakeLog() {
    std::vector<std::string> log;
    log.swap(g_log);
    return log;
  }
  TestManager manager_;
};

TEST_F(SceneManagerTest, AScreenChangeTakesEffectAtTheStartOfTheNextFrame) {
  ASSERT_EQ(manager_.RunFrame(), 1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"wait", "restore", "input", "new 0", "frame 0",
                                                 "present"}));
  // The title leaves for the map: it finishes its frame, and the map replaces it on the
  // next one, which the map then runs.
  LoggingScene::leaveTo = kSceneWorldMap;
  manager_.RunFrame();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"wait", "restore", "input", "frame 0",
                                                 "present"}));
  EXPECT_EQ(manager_.m_nScene, kSceneWorldMap);
  EXPECT_EQ(manager_.m_nPrevScene, kSceneTitle);
  manager_.RunFrame();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"wait", "restore", "input", "delete 0",
                                                 "new 1", "frame 1", "present"}));
  EXPECT_EQ(manager_.Scene(kSceneTitle), nullptr);
  // Back to the title: always a fresh screen.
  manager_.SetScene(kSceneTitle);
  manager_.RunFrame();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"wait", "restore", "input", "delete 1",
                                                 "new 0", "frame 0", "present"}));
  manager_.DeleteScenes();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"delete 0"}));
  EXPECT_EQ(manager_.Current(), nullptr);
}

TEST_F(SceneManagerTest, FramesWithoutAScreenOrWithALostDisplay) {
  manager_.SetFactory(kSceneChallenge, MakeNothing);
  const struct {
    const char* name;
    int kind;
    bool restore;
    int result;
    std::vector<std::string> log;
    size_t boxes;
  } cases[] = {
      {"a kind without a screen", kSceneOptions, true, 1,
       {"wait", "restore", "input", "present"}, 0},
      {"a kind beyond the six", 9, true, 1, {"wait", "restore", "input", "present"}, 0},
      {"a screen that cannot be made", kSceneChallenge, true, 1,
       {"wait", "restore", "input", "present"}, 1},
      {"surfaces that cannot be restored", kSceneTitle, false, 0, {"wait", "restore"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRecordedBoxes();
    manager_.m_nScene = c.kind;
    manager_.restoreAnswer = c.restore;
    EXPECT_EQ(manager_.RunFrame(), c.result);
    EXPECT_EQ(TakeLog(), c.log);
    EXPECT_EQ(RecordedBoxes().size(), c.boxes);
  }
}

TEST_F(SceneManagerTest, ThePlaySceneIsUnpublishedWhenItIsDeleted) {
  manager_.SetFactory(kScenePlay, MakePlay);
  manager_.SetScene(kScenePlay);
  manager_.ApplyScene();
  ASSERT_NE(manager_.Current(), nullptr);
  EXPECT_EQ(CurrentGameScene(), manager_.Current());
  manager_.SetScene(kSceneTitle);
  manager_.ApplyScene();
  EXPECT_EQ(CurrentGameScene(), nullptr);
  EXPECT_EQ(manager_.Scene(kScenePlay), nullptr);
}

TEST_F(SceneManagerTest, TheFrameRateLine) {
  // Off: nothing drawn, no samples taken.
  for (int i = 0; i < 20; ++i) manager_.RunFrame();
  EXPECT_TRUE(manager_.fpsLines.empty());
  // On: the mean stays 0 until 16 frames were measured.
  manager_.m_nShowFps = 2;
  for (int i = 0; i < 16; ++i) manager_.RunFrame();
  ASSERT_EQ(manager_.fpsLines.size(), 16u);
  EXPECT_EQ(manager_.fpsLines[14], "2 FPS60( 0)");
  EXPECT_EQ(manager_.fpsLines[15], "2 FPS60( 5)");
  manager_.m_nShowFps = 1;
  manager_.work = 37;
  manager_.RunFrame();
  EXPECT_EQ(manager_.fpsLines.back(), "1 FPS60( 5)");
}

// A button held for six frames acts once on the screens whose menus use it: buttons 3
// and 4 (the ranking panel and its list) on the world map and the challenge list, buttons
// 1 and 2 everywhere. Buttons the screen does not latch pass on every frame.
TEST(ScreenInput, AHeldButtonActsOnceWhereTheScreenUsesIt) {
  const struct {
    int kind;
    uint16_t button;
    int reports;
  } cases[] = {
      {kSceneWorldMap, 4, 1},  {kSceneWorldMap, 8, 1},  {kSceneChallenge, 4, 1},
      {kSceneChallenge, 8, 1}, {kSceneWorldMap, 1, 1},  {kSceneChallenge, 2, 1},
      {kSceneTitle, 1, 1},     {kSceneWorldMenu, 2, 1}, {kSceneOptions, 1, 1},
      {kSceneTitle, 4, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("screen " + std::to_string(c.kind) + ", button bit " +
                 std::to_string(c.button));
    cInputState input;
    input.SetRepeat(18, 6);
    int reports = 0;
    for (int frame = 0; frame < 6; ++frame) {
      input.m_nButton = c.button;
      ReadScreenInput(input, c.kind);
      if (input.m_nButton & c.button) ++reports;
    }
    EXPECT_EQ(reports, c.reports);
    // Released and pressed again: it acts again.
    input.m_nButton = 0;
    ReadScreenInput(input, c.kind);
    input.m_nButton = c.button;
    ReadScreenInput(input, c.kind);
    EXPECT_EQ(input.m_nButton, c.button);
  }
}

}  // namespace
