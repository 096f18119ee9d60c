// The game's reading of characters, flows and commands: test-play-only flows, flow names,
// empty flows, and the start offsets of clones.
#include <gtest/gtest.h>

#include <string>

#include "game/play/chara_reading.h"
#include "project/chara.h"
#include "project/item.h"
#include "tests/project/record_test.h"

namespace {

// A flow that is not empty: one wait command, and an id to tell it by.
cEdFlow FlowWithCommand(int8_t id, bool testPlayOnly) {
  cEdFlow flow;
  flow.m_nFlowId = id;
  flow.m_bTestPlayOnly = testPlayOnly ? 1 : 0;
  flow.m_vCommand.resize(1);
  flow.m_vCommand[0].m_nType = kCmdWait;
  return flow;
}

class CharaReadingTest : public ObjectFixture {
 protected:
  void TearDown() override {
    SetFlowReading(previous_);
    ObjectFixture::TearDown();
  }

  // A record written by the editor, read back by the game started this way.
  template <class T>
  T ReadAsGame(T written, const cPlayReadOptions& options) {
    SetFlowReading(cFlowReading());
    SaveAt(written);
    SetGameReading(options);
    T read;
    EXPECT_EQ(read.Load(path_.c_str()), 1);
    SetFlowReading(cFlowReading());
    return read;
  }
  // The same record read back by the editor.
  template <class T>
  T ReadAsEditor(T written) {
    SetFlowReading(cFlowReading());
    SaveAt(written);
    T read;
    EXPECT_EQ(read.Load(path_.c_str()), 1);
    return read;
  }

  static constexpr cPlayReadOptions kFromTitle{false, false};
  static constexpr cPlayReadOptions kFromEditor{true, false};
  static constexpr cPlayReadOptions kKeepOption{false, true};

 private:
  cFlowReading previous_ = FlowReading();
};

TEST_F(CharaReadingTest, TestPlayOnlyFlowsStayOnlyInTestPlayOrWhenKept) {
  cEdChara chara;
  chara.m_vFlow = {FlowWithCommand(1, false), FlowWithCommand(2, true),
                   FlowWithCommand(3, false)};
  // Below a flow's command, at the next depth, the same rule.
  chara.m_vFlow[0].m_vCommand[0].m_vFlow = {FlowWithCommand(4, true), FlowWithCommand(5, false)};

  const struct {
    const char* name;
    cPlayReadOptions options;
    size_t flows;
    size_t subFlows;
  } kCases[] = {
      {"from the title", kFromTitle, 2, 1},
      {"started by the editor", kFromEditor, 3, 2},
      {"keep option", kKeepOption, 3, 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    cEdChara read = ReadAsGame(chara, c.options);
    ASSERT_EQ(read.m_vFlow.size(), c.flows);
    EXPECT_EQ(read.m_vFlow[0].m_nFlowId, 1);
    EXPECT_EQ(read.m_vFlow[c.flows - 1].m_nFlowId, 3);  // the others keep their order
    EXPECT_EQ(read.m_vFlow[0].m_vCommand[0].m_vFlow.size(), c.subFlows);
  }
}

TEST_F(CharaReadingTest, FlowChangeItemCommandLosesItsTestPlayOnlySubFlows) {
  cEdItem item;
  item.m_vCommand.resize(1);
  item.m_vCommand[0].m_bItemCommand = 1;
  item.m_vCommand[0].m_nType = kItemCmdFlowChange;
  item.m_vCommand[0].m_vFlow = {FlowWithCommand(1, true), FlowWithCommand(2, true)};

  cEdItem read = ReadAsGame(item, kFromTitle);
  ASSERT_EQ(read.m_vCommand.size(), 1u);
  EXPECT_TRUE(read.m_vCommand[0].m_vFlow.empty());
  EXPECT_EQ(ReadAsGame(item, kFromEditor).m_vCommand[0].m_vFlow.size(), 2u);
  EXPECT_EQ(ReadAsEditor(item).m_vCommand[0].m_vFlow.size(), 2u);
}

TEST_F(CharaReadingTest, GameKeepsNoFlowNamesNorEmptyFlows) {
  cEdChara chara;
  chara.m_vFlow.resize(1);
  chara.m_vFlow[0].m_strMemo = "名前だけ";
  chara.m_vFlow.push_back(FlowWithCommand(2, false));
  chara.m_vFlow[1].m_strMemo = "jump";

  cEdChara editor = ReadAsEditor(chara);
  ASSERT_EQ(editor.m_vFlow.size(), 2u);
  EXPECT_EQ(editor.m_vFlow[0].m_strMemo, "名前だけ");

  // Test play keeps every test-play-only flow but still no name.
  cEdChara game = ReadAsGame(chara, kFromEditor);
  ASSERT_EQ(game.m_vFlow.size(), 1u);
  EXPECT_EQ(game.m_vFlow[0].m_nFlowId, 2);
  EXPECT_EQ(game.m_vFlow[0].m_strMemo, "");
}

TEST_F(CharaReadingTest, CloneOffsets) {
  const struct {
    int clone;
    int facing;
    uint8_t flipX;
    uint8_t flipY;
    double x;
    double y;
  } kCases[] = {
      {2, 1, 1, 0, -40, 5 + 2 * -3},  // facing right, only x flips
      {2, 0, 1, 1, 40, -1},           // facing left nothing flips
      {2, 1, 0, 1, 40, 1},
      {0, 1, 1, 1, -8, -5},  // clone 0 is the character itself
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "clone " << c.clone << " facing " << c.facing);
    cEdChara chara;
    chara.m_nOffsetX = 8;
    chara.m_nOffsetXPerClone = 16;
    chara.m_nOffsetY = 5;
    chara.m_nOffsetYPerClone = -3;
    chara.m_bFlipOffsetX = c.flipX;
    chara.m_bFlipOffsetY = c.flipY;
    EXPECT_EQ(chara.CloneOffsetX(c.clone, c.facing), c.x);
    EXPECT_EQ(chara.CloneOffsetY(c.clone, c.facing), c.y);
  }
}

}  // namespace
