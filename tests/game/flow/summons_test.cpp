// Summons through the play scene's spawning operations.
#include <gtest/gtest.h>

#include <memory>

#include "game/flow/summons.h"
#include "game/play/com_chara.h"
#include "game/play/game_scene.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"
#include "game/play/play_stage.h"
#include "project/command.h"
#include "project/move_shot.h"
#include "tests/game/flow/command_charas.h"

namespace {

cEdChara CharaEntry(int control, int faction) {
  cCommandCharaTraits traits;
  traits.control = control;
  traits.faction = faction;
  traits.flying = 1;
  return CommandCharaType(traits);
}

class SummonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    SetUpCommandField();
    scene_ = std::make_unique<cGameScene>();
    cGameStage& stage = PlayStage();
    stage.m_vPaletteBlock.clear();
    stage.m_vPaletteChara.clear();
    stage.m_vPaletteItem.clear();
    stage.m_vPaletteBlock.resize(2);
    cEdBlock& block = stage.m_vPaletteBlock[1];
    block.m_nGraphicNo = 7;
    block.m_nBlockType = 1;
    block.m_nIgnoreGroup = -1;
    stage.m_vPaletteChara.push_back(CharaEntry(1, 0));
    stage.m_vPaletteChara.push_back(CharaEntry(1, 4));
    stage.m_vPaletteChara.push_back(CharaEntry(0, 4));  // not a computer character
    // The summoner: a flying computer character of faction 3 at stage (200, 200), facing
    // right.
    cCommandCharaTraits traits;
    traits.faction = 3;
    traits.flying = 1;
    cComChara& summoner = AddCommandChara(320 + 200, 320 + 200, traits);
    summoner_ = &summoner;
    NewShot(command_);
    record().m_nSummonPalette = 1;  // the stage palette
    record().m_nSummonIndex = 1;
    record().m_nCount = 1;
    record().m_nFormation = kFormationStraightA;
    record().m_nDirection = 0;  // front
    record().m_bFlipOriginX = record().m_bFlipOriginY = 0;
    record().m_nOriginX = record().m_nOriginY = 0;
  }
  void TearDown() override {
    scene_.reset();
    ResetPlayGlobals();
  }

  cEdShot& record() { return *command_.GetShot(); }
  int32_t BlockAt(int column, int row) {
    return PlayField().blocks.At(column + 10, row + 10).block.m_nGraphicNo;
  }
  // The characters summoned so far (the summoner is the first of the list).
  std::vector<cComChara*> Summoned() {
    std::vector<cComChara*> made;
    for (cComChara& chara : PlayGlobals().charas) {
      if (&chara != summoner_) made.push_back(&chara);
    }
    return made;
  }

  std::unique_ptr<cGameScene> scene_;
  cComChara* summoner_ = nullptr;
  cEdCommand command_;
  cCommandState state_;
};

TEST_F(SummonTest, ThreeBlocksStandInALineBesideTheSummoner) {
  record().m_nCount = 3;
  record().m_anFormationParam[0] = 0;  // no gap: one cell apart
  SummonBlock(*summoner_, state_, record());
  // Right of the summoner (stage x 232, column 7), centred on its row (y 200, row 6).
  for (int row : {5, 6, 7}) EXPECT_EQ(BlockAt(7, row), 7) << row;
  EXPECT_EQ(BlockAt(7, 4), 0);
  EXPECT_EQ(BlockAt(7, 8), 0);
  EXPECT_EQ(BlockAt(6, 6), 0);
}

TEST_F(SummonTest, EntriesOutsideTheirListSummonNothing) {
  record().m_nSummonIndex = 2;  // the block list's size
  SummonBlock(*summoner_, state_, record());
  EXPECT_EQ(BlockAt(7, 6), 0);
  record().m_nSummonIndex = 3;  // the character list's size
  SummonChara(*summoner_, state_, record());
  record().m_nSummonIndex = -1;
  SummonChara(*summoner_, state_, record());
  record().m_nSummonIndex = 0;  // the item list is empty
  SummonItem(*summoner_, state_, record());
  EXPECT_TRUE(Summoned().empty());
  EXPECT_TRUE(PlayGlobals().items.empty());
  // A character that is not a computer character is not summoned.
  record().m_nSummonIndex = 2;
  SummonChara(*summoner_, state_, record());
  EXPECT_TRUE(Summoned().empty());
}

TEST_F(SummonTest, FacingAndFactionChoices) {
  struct Case {
    int reverse, factionMode, recordFaction;
    int facingRight, faction;
  };
  const Case cases[] = {
      {0, 0, 6, 1, 4},  // the entry's own faction, the summoner's facing
      {1, 0, 6, 0, 4},  // face away: left
      {0, 1, 6, 1, 3},  // the summoner's faction
      {0, 2, 6, 1, 6},  // the record's faction
  };
  for (const Case& c : cases) {
    record().m_bReverseFacing = static_cast<uint8_t>(c.reverse);
    record().m_nSummonFactionMode = static_cast<int8_t>(c.factionMode);
    record().m_nFaction = static_cast<int8_t>(c.recordFaction);
    SummonChara(*summoner_, state_, record());
    const std::vector<cComChara*> made = Summoned();
    ASSERT_EQ(made.size(), 1u) << c.factionMode;
    EXPECT_EQ(made[0]->m_bFacingRight, c.facingRight) << c.reverse;
    EXPECT_EQ(made[0]->m_nFaction, c.faction) << c.factionMode;
    EXPECT_EQ(ContainsKey<cChara>(PlayGlobals().factionCharas[c.faction], made[0]), 1);
    // Summoned beside the summoner: its picture just right of the summoner's.
    EXPECT_EQ(made[0]->m_dX - made[0]->m_anGraphicBox[0],
              320 + summoner_->m_anScreenRect[cGameObject::kRight] + 1);
    PlayGlobals().charas.pop_back();
    PlayGlobals().factionCharas[c.faction].clear();
  }
}

TEST_F(SummonTest, HandlerSummonsOncePerActionCycle) {
  cEdCommand& command = command_;
  command.m_nType = kCmdSummonChara;
  command.m_nSound = 0;
  state_.m_pCommand = &command;
  PlayField().settings.nSubSteps = 2;  // a cycle of 12 calls
  for (int call = 0; call < 24; ++call) CmdSummonChara(*summoner_, state_);
  EXPECT_EQ(Summoned().size(), 2u);
}

}  // namespace
