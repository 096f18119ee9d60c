#pragma once
// What the block tests stand on: the 40 x 20 test field at ten sub-steps with nothing
// placed (the stage proper ends at field row 30: the player keeps inside it), a database with one animation set, the compatibility options off and the host
// requests recorded; characters of a given size placed directly on the play globals.
#include <gtest/gtest.h>

#include <vector>

#include "game/play/com_chara.h"
#include "game/play/play_globals.h"
#include "game/play/play_stage.h"
#include "project/database.h"
#include "project/system_data.h"
#include "tests/game/play/fakes/contract_fakes.h"
#include "tests/game/play/fakes/service_fakes.h"
#include "tests/game/play/test_field.h"

class BlockFieldTest : public ::testing::Test {
 protected:
  // The fly kinds of character types: 0 walks, 1 flies through blocks, 2 flies and is
  // stopped, 3 flies and dies on touching them.
  enum { kWalk = 0, kPassThrough = 1, kStopped = 2, kDies = 3 };

  void SetUp() override {
    previousDb_ = SetDatabase(&db_);
    db_.m_vAnimeSet.assign(1, cEdAnimeSet());
    system_ = SystemData();
    ResetPlayGlobals();
    ResetFakeLog();
    SetUpTestField();
    PlayField().settings.dGravitySetting = 0.5;
    PlayStage().ResetBoxSizes();
  }
  void TearDown() override {
    ResetPlayGlobals();
    SystemData() = system_;
    SetDatabase(previousDb_);
  }

  // A block of the given type in field cell (column, row).
  static cFieldCell& SetCell(int column, int row, int type) {
    cFieldCell& cell = PlayField().blocks.At(column, row);
    cell.block = cEdBlock();
    cell.block.m_nGraphicNo = 1;
    cell.block.m_nBlockType = static_cast<int8_t>(type);
    return cell;
  }
  static int CellIndex(int column, int row) { return PlayField().blocks.FieldIndex(column, row); }

  // Puts a character at (x, y) with the given size, its previous position the same.
  static void Place(cChara& chara, double x, double y, int w = 32, int h = 32) {
    chara.m_nWidth = w;
    chara.m_nHeight = h;
    chara.m_dX = x;
    chara.m_dY = y;
    chara.StepX();
    chara.StepY();
    chara.SavePosition();
  }

  // A computer character (or a player-side one, control 0) of the given fly kind.
  cComChara& AddChara(double x, double y, int fly = kWalk, int control = 1, int block = 0,
                      int w = 32, int h = 32) {
    cEdChara type;
    type.m_vFlow.clear();
    type.m_nHp = 10;
    type.m_nGiant = 1;
    type.m_nControl = static_cast<int8_t>(control);
    type.m_nFaction = 1;
    type.m_nGraphicNo = 1;
    type.m_nFly = static_cast<int8_t>(fly);
    type.m_bBlock = static_cast<uint8_t>(block);
    cComChara& chara = PlayGlobals().charas.emplace_back();
    chara.Setup(++keys_, type, nullptr, x, y, 0);
    Place(chara, x, y, w, h);
    return chara;
  }
  // A block character, present as the activity pass of a sub-step leaves it.
  cComChara& AddBlockChara(double x, double y, int w = 32, int h = 32) {
    cComChara& chara = AddChara(x, y, kPassThrough, 1, 1, w, h);
    chara.m_bPresent = 1;
    return chara;
  }

  // P1, walking, of the given size.
  cPlayerChara& SetUpPlayer(double x, double y, int w = 32, int h = 32) {
    cEdChara type;
    type.m_vFlow.clear();
    type.m_nHp = 10;
    type.m_nGiant = 1;
    type.m_nControl = 0;
    type.m_nGraphicNo = 1;
    cPlayerChara& p1 = P1();
    p1.Setup(++keys_, type, x, y);
    Place(p1, x, y, w, h);
    return p1;
  }

  // The triggers fired on the character with the given key, in order.
  static std::vector<int> TriggersOf(int key) {
    std::vector<int> kinds;
    for (const auto& t : FakeLog().triggers) {
      if (t.key == key) kinds.push_back(t.trigger);
    }
    return kinds;
  }
  static int Count(const std::vector<int>& list, int value) {
    int n = 0;
    for (int v : list) n += v == value;
    return n;
  }

  FakeHostRequests host_;
  cEdDatabase db_;
  cEdDatabase* previousDb_ = nullptr;
  cEdSystem system_;
  int keys_ = 0;
};
