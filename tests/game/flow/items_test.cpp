// Items: placing and drawing a live item, the item command table and its flow changes,
// the item grant of flows (kind 24) and its nesting limit, the stage clear that ends an
// item's command list, and the message command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/dispatch.h"
#include "game/flow/items.h"
#include "game/flow/message_command.h"
#include "game/flow/message_window.h"
#include "game/play/chara_draw.h"
#include "game/play/contacts.h"
#include "game/play/game_scene.h"
#include "game/play/play_globals.h"
#include "game/play/play_stage.h"
#include "game/play/quiet_canvas.h"
#include "game/play/seams.h"
#include "project/command.h"
#include "project/item.h"
#include "tests/game/play/fakes/contract_fakes.h"

namespace {

cEdCommand ItemCommand(int type, std::vector<int32_t> params) {
  cEdCommand command;
  command.m_bItemCommand = 1;
  command.m_nType = static_cast<int8_t>(type);
  command.m_vParam.assign(params.begin(), params.end());
  return command;
}

cEdFlow Flow(int id) {
  cEdFlow flow;
  flow.m_nFlowId = static_cast<int8_t>(id);
  return flow;
}

// The ids of the player's flows, in order.
std::vector<int> FlowIds(const cChara& chara) {
  std::vector<int> ids;
  for (const cFlowInstance& instance : chara.m_vFlow) ids.push_back(instance.m_pFlow->m_nFlowId);
  return ids;
}

// A message command's parameter list: shown until the key at the screen centre.
std::vector<int32_t> MessageParams() { return std::vector<int32_t>(17, 0); }

// Records the blits of an item.
class RecordingCanvas : public cQuietCanvas {
 public:
  void BltFast(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy,
               int) override {
    calls.push_back(Call("fast", x, y, w, h, sx, sy, 0, 0, src));
    (void)dst;
  }
  void StretchBlt(DDSURFACEDATA*, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy,
                  int sw, int sh, int) override {
    calls.push_back(Call("stretch", x, y, w, h, sx, sy, sw, sh, src));
  }
  static std::string Call(const char* kind, int x, int y, int w, int h, int sx, int sy, int sw,
                          int sh, const DDSURFACEDATA* src) {
    (void)src;
    return std::string(kind) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
           std::to_string(w) + "x" + std::to_string(h) + " from " + std::to_string(sx) + "," +
           std::to_string(sy) + (sw ? " " + std::to_string(sw) + "x" + std::to_string(sh) : "");
  }
  std::vector<std::string> calls;
};

// Runs the body of a wait at once without a loop, and counts the waits.
class CountingRunner : public cNestedLoopRunner {
 public:
  void Run(NestedLoop, const std::function<void()>&) override {
    ++runs;
    if (const cGameScene* scene = CurrentGameScene()) waits.push_back(scene->m_ModalWait);
  }
  int runs = 0;
  std::vector<ModalWait> waits;  // the scene's wait record as each loop started
};

// Records the sounds asked for.
class SoundRecorder : public cHostRequests {
 public:
  SoundRecorder() : previous_(SetHostRequests(this)) {}
  ~SoundRecorder() override { SetHostRequests(previous_); }
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;
  void RequestSound(int n) override { sounds.push_back(n); }
  void RequestMusic(int, int) override {}
  bool RequestNameEntry() override { return false; }
  std::vector<int> sounds;

 private:
  cHostRequests* previous_;
};

// Counts the message surfaces.
class CountingMessageCanvas : public cQuietMessageCanvas {
 public:
  void MeasureText(const std::string& text, int32_t& w, int32_t& h) override {
    w = static_cast<int32_t>(text.size()) * 8;
    h = 16;
  }
  DDSURFACEDATA* CreateSurface(int, int) override {
    ++live;
    return reinterpret_cast<DDSURFACEDATA*>(&storage[next++ % 8]);
  }
  void ReleaseSurface(DDSURFACEDATA*) override { --live; }
  int live = 0;

 private:
  long long storage[8] = {};
  int next = 0;
};

class ItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    ASSERT_TRUE(PlayField().SetUp(20, 15));
    PlayStage().m_anItemCharaBox[0] = 16;
    PlayStage().m_anItemCharaBox[1] = 20;
    previousRunner_ = SetNestedLoopRunner(&runner_);
    previousCanvas_ = SetMessageCanvas(&messages_);
    GameCommonPalette().m_vItem.assign(4, cEdItem());
    P1().m_nHp = 10;
    P1().m_nKey = 1;
  }
  void TearDown() override {
    SetNestedLoopRunner(previousRunner_);
    SetMessageCanvas(previousCanvas_);
    GameCommonPalette().m_vItem.clear();
    ResetPlayGlobals();
  }

  CountingRunner runner_;
  CountingMessageCanvas messages_;
  cNestedLoopRunner* previousRunner_ = nullptr;
  cMessageCanvas* previousCanvas_ = nullptr;
};

TEST_F(ItemsTest, PlacedAtACellWithItsHitOffsetAndScale) {
  cEdItem record;
  record.m_nGraphicNo = 3;
  record.m_nGiant = 1;
  cItemObject item;
  item.InitFromPalette(7, record, 0);
  EXPECT_EQ(item.m_nKey, 7);
  EXPECT_EQ(item.m_anGraphicBox[0], 8);  // 16 - 16 / 2
  EXPECT_EQ(item.m_anGraphicBox[1], 6);  // 16 - 20 / 2
  EXPECT_EQ(item.m_nWidth, 16);
  EXPECT_EQ(item.m_nHeight, 20);
  EXPECT_EQ(item.m_bPresent, 1);
  item.PlaceAtCell(3, 2);
  // Column 3, row 2 of the stage: 104.5 and 70 from its top-left, plus the field margin.
  EXPECT_DOUBLE_EQ(item.m_dX, 320 + 104.5);
  EXPECT_DOUBLE_EQ(item.m_dY, 320 + 70);

  // Twice the size: centred on the same x, the image's bottom where it was at scale 1.
  record.m_nGiant = 2;
  cItemObject giant;
  giant.InitFromPalette(8, record, 0);
  giant.PlaceAtCell(3, 2);
  EXPECT_EQ(giant.m_nWidth, 32);
  EXPECT_EQ(giant.m_nHeight, 40);
  EXPECT_DOUBLE_EQ(giant.m_dX + giant.m_nWidth / 2, item.m_dX + item.m_nWidth / 2);
  auto imageBottom = [](const cItemObject& o) { return o.m_dY - o.m_anGraphicBox[1] + o.m_anGraphicBox[3]; };
  EXPECT_DOUBLE_EQ(imageBottom(giant), imageBottom(item));
  EXPECT_DOUBLE_EQ(imageBottom(item), 320 + 3 * 32);
  // A held item is not resized.
  cItemObject held;
  held.InitFromPalette(9, record, 1);
  EXPECT_EQ(held.m_nWidth, 16);
}

TEST_F(ItemsTest, DrawnPlainOrStretchedWithItsMark) {
  RecordingCanvas canvas;
  PlayGlobals().pCanvas = &canvas;
  std::vector<long long> fakeSurfaces(80);
  for (long long& s : fakeSurfaces) {
    PlayGlobals().surfaceTable.push_back(reinterpret_cast<DDSURFACEDATA*>(&s));
  }
  CharaDrawSurfaces().pMark = reinterpret_cast<DDSURFACEDATA*>(&fakeSurfaces[79]);
  PlayField().axis[0].m_dPos = 320;
  PlayField().axis[1].m_dPos = 320;

  cEdItem record;
  record.m_nGraphicKind = 2;
  record.m_nGraphicNo = 17;  // column 1, row 2 of the item sheet
  record.m_nMarkMode = 1;
  record.m_nMarkCell = 16;  // column 1, row 1 of the marks sheet
  for (int giant : {1, 2}) {
    record.m_nGiant = static_cast<int8_t>(giant);
    cItemObject item;
    item.InitFromPalette(1, record, 0);
    item.PlaceAtCell(3, 2);
    canvas.calls.clear();
    item.Draw(nullptr, 1);
    ASSERT_EQ(canvas.calls.size(), 2u) << giant;
    item.UpdateScreenRect();
    const int x = item.m_anScreenRect[0], y = item.m_anScreenRect[1];
    if (giant == 1) {
      EXPECT_EQ(canvas.calls[0], RecordingCanvas::Call("fast", x, y, 32, 32, 64, 64, 0, 0, nullptr));
      EXPECT_EQ(canvas.calls[1], RecordingCanvas::Call("fast", x, y, 32, 32, 32, 32, 0, 0, nullptr));
    } else {
      EXPECT_EQ(canvas.calls[0], RecordingCanvas::Call("stretch", x, y, 64, 64, 64, 64, 32, 32, nullptr));
      EXPECT_EQ(canvas.calls[1], RecordingCanvas::Call("stretch", x, y, 64, 64, 32, 32, 32, 32, nullptr));
    }
  }
  // Hidden: nothing drawn.
  cItemObject hidden;
  hidden.InitFromPalette(1, record, 0);
  hidden.m_bHidden = 1;
  canvas.calls.clear();
  hidden.Draw(nullptr, 0);
  EXPECT_TRUE(canvas.calls.empty());
  PlayGlobals().pCanvas = nullptr;
  CharaDrawSurfaces().pMark = nullptr;
}

TEST_F(ItemsTest, ChangeFlowAddsReplacesRemovesOrWaits) {
  cPlayerChara& p1 = P1();
  p1.m_Type.m_vFlow.clear();
  for (int id : {1, 2, 3}) p1.m_Type.m_vFlow.push_back(Flow(id));
  p1.AddFlows(p1.m_Type.m_vFlow, 0, 0, -1);
  ASSERT_EQ(FlowIds(p1), (std::vector<int>{1, 2, 3}));

  struct Case {
    int operation, letter;
    std::vector<int> want;
  };
  // The command's flows carry id 9.
  const Case cases[] = {
      {0, 0, {1, 2, 3, 9}},  // "追加"
      {1, 2, {1, 9, 3}},     // "変更" at the first removed flow
      {1, 5, {1, 2, 3, 9}},  // "変更" of no flow: at the end
      {2, 2, {1, 3}},        // "削除"
      {2, 0, {}},            // "全て削除"
      {7, 1, {1, 2, 3}},     // unknown: nothing
  };
  for (const Case& c : cases) {
    cPlayerChara player = p1;
    player.RebindFlows();
    cEdCommand change = ItemCommand(kItemCmdFlowChange, {c.operation, c.letter});
    change.m_vFlow.push_back(Flow(9));
    EXPECT_EQ(RunItemCommand(player, change), 0);
    EXPECT_EQ(FlowIds(player), c.want) << c.operation << " " << c.letter;
  }

  // While player 1's own flows run the change waits in its queue until they have run.
  cEdCommand add = ItemCommand(kItemCmdFlowChange, {0, 0});
  add.m_vFlow.push_back(Flow(9));
  p1.m_bRunningFlows = 1;
  RunItemCommand(p1, add);
  EXPECT_EQ(FlowIds(p1), (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(p1.m_vQueuedItemCommands.size(), 1u);
  p1.m_bRunningFlows = 0;
  ItemCmdChangeFlow(p1, p1.m_vQueuedItemCommands[0], 1);
  EXPECT_EQ(FlowIds(p1), (std::vector<int>{1, 2, 3, 9}));
}

TEST_F(ItemsTest, CommandKindsOutsideTheTableDoNothing) {
  for (int kind : {-1, 22, 100, 0}) {
    EXPECT_EQ(RunItemCommand(P1(), ItemCommand(kind, {1, 2, 3})), 0) << kind;
  }
  EXPECT_TRUE(PlayGlobals().modals.empty());
}

TEST_F(ItemsTest, StageClearEndsTheItemsCommandList) {
  cGameScene scene;
  struct Case {
    const char* name;
    std::vector<int> kinds;  // 2 "ステージクリア", 4 "メッセージ"
    int result;
    size_t messages;  // the messages shown: only those before the clear
  };
  const Case cases[] = {
      {"clear first", {2, 4, 4}, 1, 0},
      {"clear after a message", {4, 2, 4}, 1, 1},
      {"clear last", {4, 4, 2}, 1, 2},
      {"no clear", {4, 4}, 0, 2},
  };
  for (const Case& c : cases) {
    PlayGlobals().modals.clear();
    scene.m_nNextStage = -1;
    cEdItem record;
    record.m_nGraphicNo = 1;
    record.m_bShowOverHead = 0;
    for (int kind : c.kinds) {
      // "次のステージへ" for the clear; a message shown until the key, without pausing.
      record.m_vCommand.push_back(ItemCommand(kind, kind == 2 ? std::vector<int32_t>(9, 0)
                                                              : MessageParams()));
      record.m_vCommand.back().m_strText = "text";
    }
    cItemObject item;
    item.InitFromPalette(1, record, 0);
    EXPECT_EQ(ApplyItemToPlayer(&item, P1()), c.result) << c.name;
    EXPECT_EQ(PlayGlobals().modals.size(), c.messages) << c.name;
    EXPECT_EQ(scene.m_nNextStage != -1, c.result == 1) << c.name;
  }
  PlayGlobals().modals.clear();

  // Touched by the player, such an item is taken and its result ends the pick-up at once:
  // the item after it stays untaken.
  cEdItem clear;
  clear.m_nGraphicNo = 1;
  clear.m_bShowOverHead = 0;
  clear.m_vCommand.push_back(ItemCommand(2, std::vector<int32_t>(9, 0)));
  cEdItem message = clear;
  message.m_vCommand.clear();
  message.m_vCommand.push_back(ItemCommand(4, MessageParams()));
  message.m_vCommand.back().m_strText = "never";
  for (const cEdItem* record : {&clear, &message}) {
    cItemObject& item = PlayGlobals().items.emplace_back();
    item.InitFromPalette(1, *record, 0);
    item.m_bPresent = 1;
    item.m_dX = 100;
    item.m_dY = 100;
    item.m_dFarX = 131;
    item.m_dFarY = 131;
  }
  P1().m_ItemBox.rect = RectD{100, 100, 131, 131};
  EXPECT_EQ(PickUpItems(P1()), 1);
  ASSERT_EQ(PlayGlobals().items.size(), 1u);
  EXPECT_EQ(PlayGlobals().items.front().m_Item.m_vCommand[0].m_strText, "never");
  EXPECT_TRUE(PlayGlobals().modals.empty());
}

TEST_F(ItemsTest, ItemMessagesChainAfterTheFirst) {
  // An item showing two messages: the first opens and sounds, the second is chained.
  cEdItem record;
  record.m_nGraphicNo = 1;
  record.m_bShowOverHead = 0;
  record.m_vCommand.push_back(ItemCommand(4, MessageParams()));
  record.m_vCommand.push_back(ItemCommand(4, MessageParams()));
  record.m_vCommand[0].m_strText = "one";
  record.m_vCommand[1].m_strText = "two";
  cItemObject item;
  item.InitFromPalette(1, record, 0);
  EXPECT_EQ(ApplyItemToPlayer(&item, P1()), 0);
  ASSERT_EQ(PlayGlobals().modals.size(), 2u);
  EXPECT_EQ(PlayGlobals().modals.front().m_bOpening, 1);
  EXPECT_EQ(PlayGlobals().modals.back().m_bOpening, 0);
}

TEST_F(ItemsTest, GrantsNestAtMostSixteenDeep) {
  // Common item 1 shows a message and grants itself.
  cEdItem& self = GameCommonPalette().m_vItem[1];
  self.m_nGraphicNo = 1;
  self.m_vCommand.push_back(ItemCommand(4, MessageParams()));
  self.m_vCommand.back().m_strText = "again";
  self.m_vCommand.push_back(ItemCommand(9, {0, 1}));
  EXPECT_EQ(RunItemCommand(P1(), ItemCommand(9, {0, 1})), 0);
  EXPECT_EQ(PlayGlobals().modals.size(), static_cast<size_t>(kMaxItemGrantDepth));
  // Outside the palette: nothing.
  PlayGlobals().modals.clear();
  for (const std::vector<int32_t>& at : {std::vector<int32_t>{0, 4}, {0, -1}, {1, 0}, {5, 1}}) {
    RunItemCommand(P1(), ItemCommand(9, at));
  }
  EXPECT_TRUE(PlayGlobals().modals.empty());
}

TEST_F(ItemsTest, GrantKeepsTheListsResult) {
  // The player at 0 hp after the item's command: the list reports that the player died.
  cEdItem& item = GameCommonPalette().m_vItem[2];
  item.m_vCommand.push_back(ItemCommand(4, MessageParams()));
  P1().m_nHp = 0;
  cEdCommand grant;
  grant.m_nType = kCmdGetItem;
  grant.m_vParam.assign({0, 2});
  cCommandState state;
  state.m_pCommand = &grant;
  PlayGlobals().nCommandResult = 0;
  CmdGetItem(P1(), state);
  EXPECT_EQ(PlayGlobals().nCommandResult, 2);
}

TEST_F(ItemsTest, MessageCommandByIdAndWaits) {
  std::list<cModalItem>& modals = PlayGlobals().modals;
  cEdCommand message;
  message.m_nType = kCmdMessage;
  message.m_vParam.assign(17, 0);
  message.m_vParam[12] = 1;  // with ID 4
  message.m_vParam[13] = 4;
  message.m_strText = "first";
  cCommandBodyArgs args;
  CmdMessageBody(P1(), message, args);
  ASSERT_EQ(modals.size(), 1u);
  const cModalItem* shown = &modals.front();
  // The same extent: filled again in place.
  message.m_strText = "other";
  CmdMessageBody(P1(), message, args);
  ASSERT_EQ(modals.size(), 1u);
  EXPECT_EQ(&modals.front(), shown);
  EXPECT_EQ(modals.front().m_strText, "other");
  // Another extent: a new entry at its place; the old surface goes.
  modals.emplace_back();
  message.m_strText = "longer text";
  CmdMessageBody(P1(), message, args);
  ASSERT_EQ(modals.size(), 2u);
  EXPECT_EQ(modals.front().m_strText, "longer text");
  EXPECT_EQ(messages_.live, 1);
  // Erase by ID; erase without an ID does nothing.
  message.m_vParam[15] = 1;
  CmdMessageBody(P1(), message, args);
  EXPECT_EQ(modals.size(), 1u);
  EXPECT_EQ(messages_.live, 0);
  message.m_vParam[12] = 0;
  CmdMessageBody(P1(), message, args);
  EXPECT_EQ(modals.size(), 1u);
  EXPECT_EQ(runner_.runs, 0);
}

TEST_F(ItemsTest, PausingMessagesSetTheWaitAndGoAfterIt) {
  cGameScene scene;
  SoundRecorder recorder;
  struct Case {
    int mode, chained;
    int kind, waitForKey, frames, keyDelay;
    std::vector<int> sounds;
  };
  const Case cases[] = {
      {0, 0, 1, 1, 0, 10, {11}},
      {0, 1, 1, 1, 0, 0, {}},  // chained: no sound and no key delay
      {2, 0, 1, 0, 18, 0, {}},
      {1, 0, 1, 0, 0, 0, {}},  // until the stage ends: the wait is set, no frames
  };
  for (const Case& c : cases) {
    ResetFakeLog();
    recorder.sounds.clear();
    runner_.runs = 0;
    runner_.waits.clear();
    cEdCommand message;
    message.m_nType = kCmdMessage;
    message.m_vParam.assign(17, 0);
    message.m_vParam[6] = c.mode;
    message.m_vParam[7] = 3;
    message.m_vParam[8] = 1;  // pause
    message.m_strText = "wait";
    cCommandBodyArgs args;
    args.bChained = c.chained;
    CmdMessageBody(P1(), message, args);
    ASSERT_EQ(runner_.waits.size(), 1u) << c.mode << " " << c.chained;
    const ModalWait& got = runner_.waits[0];
    EXPECT_EQ(got.nKind, c.kind) << c.mode << " " << c.chained;
    EXPECT_EQ(got.bWaitKey, c.waitForKey) << c.mode << " " << c.chained;
    EXPECT_EQ(got.nFramesLeft, c.frames) << c.mode << " " << c.chained;
    EXPECT_EQ(got.nKeyDelay, c.keyDelay) << c.mode << " " << c.chained;
    EXPECT_EQ(recorder.sounds, c.sounds) << c.mode << " " << c.chained;
    EXPECT_EQ(runner_.runs, 1);
    EXPECT_TRUE(PlayGlobals().modals.empty());  // removed after the wait
    EXPECT_EQ(messages_.live, 0);
  }
  // Without the pause flag the game goes on and the message stays.
  ResetFakeLog();
  runner_.runs = 0;
  runner_.waits.clear();
  cEdCommand shown;
  shown.m_vParam.assign(17, 0);
  shown.m_vParam[6] = 2;
  shown.m_strText = "stays";
  CmdMessageBody(P1(), shown, cCommandBodyArgs());
  EXPECT_TRUE(runner_.waits.empty());
  EXPECT_EQ(runner_.runs, 0);
  EXPECT_EQ(PlayGlobals().modals.size(), 1u);
  PlayGlobals().modals.clear();
  // Nothing once the scene is closing.
  scene.m_bQuit = 1;
  cEdCommand message;
  message.m_vParam.assign(17, 0);
  message.m_strText = "late";
  CmdMessageBody(P1(), message, cCommandBodyArgs());
  EXPECT_TRUE(PlayGlobals().modals.empty());
}

}  // namespace
