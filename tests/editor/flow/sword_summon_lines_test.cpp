// The lines of the sword and summon commands, hostile stored values included: no shot
// record, a sword type outside the database, summon kinds and palette sources outside
// their tables, entries outside short palette lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/flow/command_lines.h"
#include "editor/flow/sword_summon_lines.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/data_context.h"
#include "project/database.h"
#include "project/item.h"
#include "project/move_shot.h"
#include "tests/editor/flow/named_records.h"

namespace {

// A command of the type with a shot record, changed by `set`.
cEdCommand Command(int type, int tenths, const std::function<void(cEdCommand&, cEdShot&)>& set) {
  // Makes a blank command of `type` with time `tenths`, then has NewShot attach a shot record. An
  // empty `set` leaves the new record as it is.
  cEdCommand command = BlankCommand(0, type, tenths);
  NewShot(command);
  // The shot is dereferenced straight after NewShot, so `set` always gets a record. The "without
  // its record" cases use BlankCommand directly to get a command with none.
  if (set) set(command, *command.GetShot());
  return command;
}

class SwordSummonLines : public ::testing::Test {
 protected:
  // Installs the fixture's database and palettes as the ones the lines read. The previous pointers
  // are kept so TearDown can put them back for other tests.
  void SetUp() override {
    database_.m_vSwordType = NamedRecords<cEdSwordType>({"ロングソード", "ダガー"});
    // SetDatabase returns the database it replaces. That returned pointer is the one TearDown
    // restores.
    previousDatabase_ = SetDatabase(&database_);
    // The common palette holds entries 0 to 5 of each list, the stage palette 0 and 1.
    commonBlocks_ = NamedRecords<cEdBlock>({"", "レンガ", "", "", "", "氷"});
    stageBlocks_ = NamedRecords<cEdBlock>({"", "岩"});
    commonCharas_ = NamedRecords<cEdChara>({"", "", "", "", "", "スライム"});
    stageCharas_ = NamedRecords<cEdChara>({"", "コウモリ"});
    commonItems_ = NamedRecords<cEdItem>({"", "コイン"});
    context_.common = {&commonBlocks_, &commonCharas_, &commonItems_};
    // The stage palette's item list is left null. This is why "item from a palette without items"
    // shows 「001 」 with no name.
    context_.stage = {&stageBlocks_, &stageCharas_, nullptr};
    // The context is registered by address. `context_` and the vectors it points at must therefore
    // outlive every line built before TearDown.
    previousContext_ = SetDataContext(&context_);
  }
  // Restores the context and the database in the reverse order of SetUp. Lines built in later
  // tests then no longer see this fixture's records.
  void TearDown() override {
    SetDataContext(previousContext_);
    SetDatabase(previousDatabase_);
  }

  // The fixture owns the database. It is reachable through SetDatabase only between SetUp and
  // TearDown.
  cEdDatabase database_;
  cEdDatabase* previousDatabase_ = nullptr;
  cVector<cEdBlock> commonBlocks_, stageBlocks_;
  cVector<cEdChara> commonCharas_, stageCharas_;
  cVector<cEdItem> commonItems_;
  cDataContext context_;
  cDataContext* previousContext_ = nullptr;
};

// Each case compares a whole line, so an unexpected space shows up as a failure. An out-of-range
// name leaves an empty gap, as in "ソード ◆  威1".
TEST_F(SwordSummonLines, LineOfEachCommandAndHostileValues) {
  using C = cEdCommand;
  using S = cEdShot;
  struct Case {
    const char* what;
    cEdCommand command;
    std::string line;
  } cases[] = {
      // Swords: the sword type in the shot's move-type field, the power after "威".
      {"parallel sword",
       Command(kCmdSword, 12, [](C& c, S& s) { c.m_bParallel = 1, s.m_nPower = 10; }),
       "P-12 ◆ ソード ◆ ロングソード 威10"},
      {"second sword type, negative power",
       Command(kCmdSword, 3, [](C&, S& s) { s.m_nMoveType = 1, s.m_nPower = -999999; }),
       "3 ◆ ソード ◆ ダガー 威-999999"},
      {"sword type past the database",
       Command(kCmdSword, 3, [](C&, S& s) { s.m_nMoveType = 2, s.m_nPower = 1; }),
       "3 ◆ ソード ◆  威1"},
      {"sword type -1", Command(kCmdSword, 3, [](C&, S& s) { s.m_nMoveType = -1; }),
       "3 ◆ ソード ◆  威0"},
      {"sword without its record", BlankCommand(0, kCmdSword, 4), "4 ◆ ソード ◆"},
      // Block summons by kind.
      {"block from the common palette",
       Command(kCmdSummonBlock, 1, [](C&, S& s) { s.m_nSummonIndex = 1; }),
       "1 ◆ ブロック召喚 ◆ 「001 レンガ」"},
      {"summon or erase from the stage palette",
       Command(kCmdSummonBlock, 1,
               [](C&, S& s) {
                 // The comma operator chains the three assignments into one expression statement.
                 // This sets the summon kind, the palette and the entry together.
                 s.m_nBlockSummonMode = 2, s.m_nSummonPalette = 1, s.m_nSummonIndex = 1;
               }),
       "1 ◆ ブロック召喚 ◆ 「001 岩」"},
      {"erase", Command(kCmdSummonBlock, 1,
                        [](C& c, S& s) { c.m_bParallel = 1, s.m_nBlockSummonMode = 1; }),
       "P-1 ◆ ブロック召喚 ◆ ブロックを消す"},
      {"summon kind 3", Command(kCmdSummonBlock, 1, [](C&, S& s) { s.m_nBlockSummonMode = 3; }),
       "1 ◆ ブロック召喚 ◆"},
      {"summon kind -1",
       Command(kCmdSummonBlock, 1, [](C&, S& s) { s.m_nBlockSummonMode = -1; }),
       "1 ◆ ブロック召喚 ◆"},
      {"block entry past the stage list",
       Command(kCmdSummonBlock, 1,
               [](C&, S& s) { s.m_nSummonPalette = 1, s.m_nSummonIndex = 2; }),
       "1 ◆ ブロック召喚 ◆ 「002 」"},
      {"block without its record", BlankCommand(0, kCmdSummonBlock, 2), "2 ◆ ブロック召喚 ◆"},
      // Character summons: entry 5 of a list of six, then of a list of two.
      {"character entry 5",
       Command(kCmdSummonChara, 1, [](C&, S& s) { s.m_nSummonIndex = 5; }),
       "1 ◆ キャラ召喚 ◆ 「005 スライム」"},
      {"character entry 5 of the short stage list",
       Command(kCmdSummonChara, 1,
               [](C&, S& s) { s.m_nSummonPalette = 1, s.m_nSummonIndex = 5; }),
       "1 ◆ キャラ召喚 ◆ 「005 」"},
      {"character palette source 2",
       Command(kCmdSummonChara, 1,
               [](C&, S& s) { s.m_nSummonPalette = 2, s.m_nSummonIndex = 1; }),
       "1 ◆ キャラ召喚 ◆ 「001 」"},
      {"character palette source -1",
       Command(kCmdSummonChara, 1,
               [](C&, S& s) { s.m_nSummonPalette = -1, s.m_nSummonIndex = 5; }),
       "1 ◆ キャラ召喚 ◆ 「005 」"},
      {"character entry -3",
       Command(kCmdSummonChara, 1, [](C&, S& s) { s.m_nSummonIndex = -3; }),
       "1 ◆ キャラ召喚 ◆ 「-003 」"},
      {"character without its record", BlankCommand(0, kCmdSummonChara, 1),
       "1 ◆ キャラ召喚 ◆"},
      // Item summons; the stage palette's item list is not connected.
      {"item from the common palette",
       Command(kCmdSummonItem, 1, [](C&, S& s) { s.m_nSummonIndex = 1; }),
       "1 ◆ アイテム召喚 ◆ 「001 コイン」"},
      {"item from a palette without items",
       Command(kCmdSummonItem, 1,
               [](C&, S& s) { s.m_nSummonPalette = 1, s.m_nSummonIndex = 1; }),
       "1 ◆ アイテム召喚 ◆ 「001 」"},
      {"item without its record", BlankCommand(0, kCmdSummonItem, 1), "1 ◆ アイテム召喚 ◆"},
  };
  // `<< c.what` labels each failure with the case's description. Here it does the job SCOPED_TRACE
  // does in the status tests.
  for (const Case& c : cases) EXPECT_EQ(CommandLineText(c.command), c.line) << c.what;
}

}  // namespace
