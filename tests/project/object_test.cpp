// Blocks, characters and items: their layout and defaults, upgrades of older files,
// validation against small databases and palettes, the inheritance groups, pointing a
// record at a new source, equality, and broken files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/report.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/inherit_source.h"
#include "project/item.h"
#include "project/object_versions.h"
#include "project/record_list.h"
#include "tests/project/record_test.h"

namespace {

using ObjectTest = ObjectFixture;

// A field of a record class with its inheritance group: reads it as text and sets it
// from a number (lists get that many elements).
template <class T>
struct GroupField {
  // The index of the m_bbInherit flag that copies this field. Flag 0 copies the name, and -1
  // matches no flag, so that field is never inherited.
  int group;
  const char* name;
  // Text lets fields of different types compare in one EXPECT_EQ and print in failure messages.
  std::function<std::string(const T&)> get;
  std::function<void(T&, int)> set;
};

// #member names the field in failure messages. The setter casts the number to the member's own
// type, so the same integer can fill bool, int8 and wider fields.
#define KV_FIELD(T, group, member)                                         \
  GroupField<T> {                                                          \
    group, #member, [](const T& r) { return std::to_string(r.member); },   \
        [](T& r, int v) { r.member = static_cast<decltype(r.member)>(v); } \
  }
// Lists are compared only by size. The setter gives v % 5 + 1 elements, so never none. For
// example, m_vCondition at index 1 gets 3 % 5 + 1 = 4 elements in the source and 61 % 5 + 1 = 2 in
// the target. The two sizes always differ, because the offsets 2 and 60 differ by 58, which is 3
// mod 5.
#define KV_LIST(T, group, member)                                               \
  GroupField<T> {                                                               \
    group, #member, [](const T& r) { return std::to_string(r.member.size()); }, \
        [](T& r, int v) { r.member.resize(static_cast<size_t>(v % 5 + 1)); }    \
  }
// The name sits in group 0 and is built from the number, for example "n2" for the source and "n60"
// for the target, since the name is entry 0.
#define KV_NAME(T)                                                 \
  GroupField<T> {                                                  \
    0, "m_strName", [](const T& r) { return r.m_strName; },        \
        [](T& r, int v) { r.m_strName = "n" + std::to_string(v); } \
  }

// The function-local static builds the table once and hands out a reference to it. Each field's
// position only fixes the distinct values it receives.
const std::vector<GroupField<cEdBlock>>& BlockFields() {
  using T = cEdBlock;
  static const std::vector<GroupField<T>> fields = {
      KV_NAME(T),
      KV_LIST(T, 1, m_vCondition),
      KV_FIELD(T, 1, m_nJudgeType),
      KV_FIELD(T, 1, m_bLatch),
      KV_FIELD(T, 2, m_nGraphicKind),
      KV_FIELD(T, 2, m_nGraphicNo),
      KV_FIELD(T, 2, m_nFrame),
      KV_FIELD(T, 3, m_bFront),
      KV_FIELD(T, 4, m_bTransparent),
      KV_FIELD(T, 5, m_nMarkMode),
      KV_FIELD(T, 5, m_nMarkCell),
      KV_FIELD(T, 6, m_nBlockType),
      KV_FIELD(T, 7, m_nIgnoreGroup),
      KV_FIELD(T, 8, m_nAction),
      KV_FIELD(T, 8, m_nActionX),
      KV_FIELD(T, 9, m_nItemPalette),
      KV_FIELD(T, 9, m_nItemIndex),
      KV_FIELD(T, 10, m_bNoSummon),
      KV_FIELD(T, -1, m_nCellX),
  };
  return fields;
}

// The groups run from 1 to 36. The cell row and the carried item are in group -1, so no flag may
// copy them.
const std::vector<GroupField<cEdChara>>& CharaFields() {
  using T = cEdChara;
  static const std::vector<GroupField<T>> fields = {
      KV_NAME(T),
      KV_FIELD(T, 1, m_nControl),
      KV_FIELD(T, 1, m_nPlayerNo),
      KV_FIELD(T, 2, m_nFaction),
      KV_FIELD(T, 3, m_nCharaId),
      KV_LIST(T, 4, m_vCondition),
      KV_FIELD(T, 4, m_nJudgeType),
      KV_FIELD(T, 4, m_bLatch),
      KV_FIELD(T, 5, m_bFaceRight),
      KV_FIELD(T, 6, m_nCloneCount),
      KV_FIELD(T, 7, m_nOffsetX),
      KV_FIELD(T, 7, m_nOffsetXPerClone),
      KV_FIELD(T, 7, m_bFlipOffsetX),
      KV_FIELD(T, 8, m_nOffsetY),
      KV_FIELD(T, 8, m_nOffsetYPerClone),
      KV_FIELD(T, 8, m_bFlipOffsetY),
      KV_FIELD(T, 9, m_nGraphicKind),
      KV_FIELD(T, 9, m_nGraphicNo),
      KV_FIELD(T, 9, m_nGraphicOffset),
      KV_FIELD(T, 10, m_nAnimSet),
      KV_FIELD(T, 11, m_nZ),
      KV_FIELD(T, 12, m_bTransparent),
      KV_FIELD(T, 13, m_nStartCharaEffect),
      KV_FIELD(T, 13, m_nStartEffectMode),
      KV_FIELD(T, 13, m_bStartEffectLoop),
      KV_FIELD(T, 14, m_nDeathCharaEffect),
      KV_FIELD(T, 14, m_nDeathEffectMode),
      KV_FIELD(T, 15, m_nMarkMode),
      KV_FIELD(T, 15, m_nMarkCell),
      KV_FIELD(T, 16, m_bFixDirection),
      KV_FIELD(T, 17, m_nFly),
      KV_FIELD(T, 18, m_nInvincible),
      KV_FIELD(T, 18, m_nInvincibleEffect),
      KV_FIELD(T, 19, m_bBlock),
      KV_FIELD(T, 20, m_nGiant),
      KV_FIELD(T, 21, m_bScrollSync),
      KV_FIELD(T, 22, m_nSight),
      KV_FIELD(T, 22, m_nSightRange),
      KV_FIELD(T, 23, m_nHp),
      KV_FIELD(T, 24, m_nSp),
      KV_FIELD(T, 25, m_nBodyHitRange),
      KV_FIELD(T, 26, m_nBodyPower),
      KV_FIELD(T, 27, m_nBodyImpact),
      KV_FIELD(T, 28, m_nBodyEffect),
      KV_FIELD(T, 29, m_nDefense),
      KV_FIELD(T, 30, m_nImpactResist),
      KV_FIELD(T, 31, m_nStopEase),
      KV_FIELD(T, 32, m_nActRange),
      KV_FIELD(T, 32, m_nActJudge),
      KV_FIELD(T, 33, m_nGroupNo),
      KV_FIELD(T, 33, m_bGroup),
      KV_FIELD(T, 34, m_nScore),
      KV_FIELD(T, 35, m_bTakeItem),
      KV_LIST(T, 36, m_vFlow),
      KV_FIELD(T, -1, m_nCellY),
      KV_FIELD(T, -1, m_nCarriedItem),
  };
  return fields;
}

// Item groups run from 1 to 12. The commands list is the only list in the table besides the
// conditions.
const std::vector<GroupField<cEdItem>>& ItemFields() {
  using T = cEdItem;
  static const std::vector<GroupField<T>> fields = {
      KV_NAME(T),
      KV_LIST(T, 1, m_vCondition),
      KV_FIELD(T, 1, m_nJudgeType),
      KV_FIELD(T, 1, m_bLatch),
      KV_FIELD(T, 2, m_nOffsetX),
      KV_FIELD(T, 3, m_nOffsetY),
      KV_FIELD(T, 4, m_nGraphicKind),
      KV_FIELD(T, 4, m_nGraphicNo),
      KV_FIELD(T, 4, m_nFrame),
      KV_FIELD(T, 5, m_nZ),
      KV_FIELD(T, 6, m_bTransparent),
      KV_FIELD(T, 7, m_nMarkMode),
      KV_FIELD(T, 7, m_nMarkCell),
      KV_FIELD(T, 8, m_nGiant),
      KV_FIELD(T, 9, m_nTakeType),
      KV_FIELD(T, 10, m_bShowOverHead),
      KV_FIELD(T, 11, m_nSound),
      KV_LIST(T, 12, m_vCommand),
  };
  return fields;
}

#undef KV_FIELD
#undef KV_LIST
#undef KV_NAME

// For each flag alone: the groups' fields come from the source entry, every other field
// keeps its value.
template <class T>
void ExpectEachGroupCopiesItsFields(const std::vector<GroupField<T>>& fields, int flags,
                                    cVector<T>& palette) {
  // Every field gets index + 2 in the source and index + 60 in the target, so a copy shows up as a
  // changed value in every field.
  T source, target;
  for (size_t i = 0; i < fields.size(); ++i) {
    fields[i].set(source, static_cast<int>(i) + 2);
    fields[i].set(target, static_cast<int>(i) + 60);
  }
  // The common palette gets two entries. The source sits at index 1 because index 0 inherits
  // nothing.
  palette.assign(2, T());
  palette[1] = source;
  target.m_nInheritPalette = kPaletteCommon;
  target.m_nInheritIndex = 1;
  // Each pass starts from a fresh copy of target and sets exactly one flag in a vector of exactly
  // kInheritFlags entries.
  for (int flag = 0; flag < flags; ++flag) {
    SCOPED_TRACE("flag " + std::to_string(flag));
    T record = target;
    record.m_bbInherit.assign(static_cast<size_t>(flags), 0);
    record.m_bbInherit[flag] = 1;
    record.ApplyInherit();
    int copied = 0;
    for (const GroupField<T>& field : fields) {
      const T& want = field.group == flag ? source : target;
      EXPECT_EQ(field.get(record), field.get(want)) << field.name;
      // Counting the fields in the flag's group makes the EXPECT_GT below fail for any flag below
      // kInheritFlags that has no field in the table.
      copied += field.group == flag;
    }
    EXPECT_GT(copied, 0);
  }
  // Flags beyond the groups select nothing; a source naming the record itself is harmless.
  T record = target;
  // This flag vector is three longer than kInheritFlags, with flags + 1 set. ApplyInherit must
  // leave every field unchanged.
  record.m_bbInherit.assign(static_cast<size_t>(flags) + 3, 0);
  record.m_bbInherit[flags + 1] = 1;
  record.ApplyInherit();
  for (const GroupField<T>& field : fields) EXPECT_EQ(field.get(record), field.get(target));
  // Palette entry 1 points at itself with every flag set. The test only asks that ApplyInherit
  // returns.
  palette[1].m_nInheritPalette = kPaletteCommon;
  palette[1].m_nInheritIndex = 1;
  palette[1].m_bbInherit.assign(static_cast<size_t>(flags), 1);
  palette[1].ApplyInherit();
}

TEST_F(ObjectTest, EachInheritanceGroupCopiesItsFields) {
  ExpectEachGroupCopiesItsFields(BlockFields(), cEdBlock::kInheritFlags, commonBlocks_);
  ExpectEachGroupCopiesItsFields(CharaFields(), cEdChara::kInheritFlags, commonCharas_);
  ExpectEachGroupCopiesItsFields(ItemFields(), cEdItem::kInheritFlags, commonItems_);
}

TEST_F(ObjectTest, InheritanceSourcesAndTheirLists) {
  // Both palettes get three entries, so index 2 exists in each, and the copied name shows which
  // palette was read.
  commonBlocks_.resize(3);
  commonBlocks_[2].m_strName = "common";
  stageBlocks_.resize(3);
  stageBlocks_[2].m_strName = "stage";
  struct Case {
    int8_t kind;
    int16_t index;
    const char* wantName;
    int8_t wantKind;
  };
  // Each case gives the requested kind and index, the name expected after ApplyInherit, and the
  // palette kind left stored. A source that cannot be found resets the kind to kPaletteNone, while
  // index 0 keeps its kind but copies nothing.
  const Case cases[] = {
      {kPaletteCommon, 2, "common", kPaletteCommon},
      {kPaletteStage, 2, "stage", kPaletteStage},
      {kPaletteCommon, 0, "own", kPaletteCommon},  // index 0 inherits nothing
      {kPaletteNone, 2, "own", kPaletteNone},
      {kPaletteCommon, 3, "own", kPaletteNone},  // past the end: no source
      {kPaletteStage, -1, "own", kPaletteNone},
      {3, 1, "own", kPaletteNone},  // no such palette
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.index));
    cEdBlock block;
    block.m_strName = "own";
    block.m_nInheritPalette = c.kind;
    block.m_nInheritIndex = c.index;
    // With every flag set, group 0 copies the name whenever the source is found.
    block.m_bbInherit.assign(cEdBlock::kInheritFlags, 1);
    block.ApplyInherit();
    EXPECT_EQ(block.m_strName, c.wantName);
    EXPECT_EQ(block.m_nInheritPalette, c.wantKind);
  }

  // A character that inherits its flows from an entry without any gets one default flow,
  // which validation then removes again; items get no default effect.
  commonCharas_.resize(2);
  // Common entry 1 is a default character with no flows. Only the flows flag is set, so the three
  // flows are replaced.
  cEdChara chara;
  chara.m_vFlow.resize(3);
  chara.m_nInheritPalette = kPaletteCommon;
  chara.m_nInheritIndex = 1;
  chara.m_bbInherit[cEdChara::kInheritFlows] = 1;
  chara.ApplyInherit();
  ASSERT_EQ(chara.m_vFlow.size(), 1u);
  EXPECT_TRUE(chara.m_vFlow[0] == cEdFlow());
  chara.Validate();
  EXPECT_TRUE(chara.m_vFlow.empty());

  // Inheriting commands from an entry that has none leaves the item with none, unlike the single
  // default flow a character gets.
  commonItems_.resize(2);
  cEdItem item;
  item.m_vCommand.resize(2);
  item.m_nInheritPalette = kPaletteCommon;
  item.m_nInheritIndex = 1;
  item.m_bbInherit[cEdItem::kInheritCommands] = 1;
  item.ApplyInherit();
  EXPECT_TRUE(item.m_vCommand.empty());
}

TEST_F(ObjectTest, PointingARecordAtANewSource) {
  // The block starts pointing at common entry 4, with m_nActionX 7 and every flag set except the
  // action flag. The flags passed in set only the action flag.
  commonBlocks_.resize(5);
  commonBlocks_[2].m_nActionX = 42;
  struct Case {
    int8_t kind;
    int16_t index;
    int8_t wantKind;
    int16_t wantIndex;
    int32_t wantActionX;
    uint8_t wantFlag;
  };
  // Each case gives the requested kind and index, the stored kind and index expected, the
  // m_nActionX afterwards, and the action flag afterwards. A source that is out of range or empty
  // clears the kind, the index and all flags. kPaletteNone stores the index and takes the flags
  // but copies nothing. A valid source copies at once, so 42 replaces 7.
  const Case cases[] = {
      {kPaletteCommon, 5, 0, 0, 7, 0},   // past the end of the 5 blocks
      {kPaletteStage, -1, 0, 0, 7, 0},   // negative
      {kPaletteStage, 0, 0, 0, 7, 0},    // the stage palette is empty
      {kPaletteNone, 3, 0, 3, 7, 1},     // stored, flags taken, nothing copied
      {kPaletteCommon, 2, 1, 2, 42, 1},  // applied at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.index));
    cEdBlock block;
    block.m_nActionX = 7;
    block.m_nInheritPalette = kPaletteCommon;
    block.m_nInheritIndex = 4;
    block.m_bbInherit.assign(cEdBlock::kInheritFlags, 1);
    block.m_bbInherit[cEdBlock::kInheritAction] = 0;
    cVector<uint8_t> flags(cEdBlock::kInheritFlags, 0);
    flags[cEdBlock::kInheritAction] = 1;
    SetBlockInheritSource(block, c.kind, c.index, flags);
    EXPECT_EQ(block.m_nInheritPalette, c.wantKind);
    EXPECT_EQ(block.m_nInheritIndex, c.wantIndex);
    EXPECT_EQ(block.m_nActionX, c.wantActionX);
    ASSERT_EQ(block.m_bbInherit.size(), static_cast<size_t>(cEdBlock::kInheritFlags));
    EXPECT_EQ(block.m_bbInherit[cEdBlock::kInheritAction], c.wantFlag);
    // Flag 0 ends at 0 in every case: the passed flags clear it on success, and a failure clears
    // all flags.
    EXPECT_EQ(block.m_bbInherit[0], 0);
  }

  // Flags of another length are taken over whole; the mismatch is only a debug message.
  stageCharas_.resize(2);
  // Flag 23 is the HP group in CharaFields, so the 37-entry flags replace the 36 the character had
  // and copy HP 77 from stage entry 1.
  stageCharas_[1].m_nHp = 77;
  cEdChara chara;
  chara.m_bbInherit.resize(36);
  cVector<uint8_t> flags(37, 0);
  flags[23] = 1;
  SetCharaInheritSource(chara, kPaletteStage, 1, flags);
  EXPECT_EQ(chara.m_bbInherit.size(), 37u);
  EXPECT_EQ(chara.m_nHp, 77);
  // With the error log off, the size mismatch records no message box.
  EXPECT_TRUE(RecordedBoxes().empty());  // the error log is off
  // With the log on, the same mismatch, restored by resizing back to 36, records exactly one box
  // holding the assertion text. The log is switched off again before the check.
  SetErrorLogFile(1, "ec_test.txt");
  chara.m_bbInherit.resize(36);
  SetCharaInheritSource(chara, kPaletteStage, 1, flags);
  SetErrorLogFile(0, "ec_test.txt");
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text,
            "lpData->m_bbInherit.size() != DefInheritCheck.size()\n"
            "デフォルトの継承設定がおかしい？");

  // The common palette holds only index 0, so index 1 is out of range. The palette is reset to
  // none and every flag is cleared, even though all 13 flags passed were 1.
  commonItems_.resize(1);
  cEdItem item;
  item.m_bbInherit.assign(cEdItem::kInheritFlags, 1);
  SetItemInheritSource(item, kPaletteCommon, 1, cVector<uint8_t>(13, 1));
  EXPECT_EQ(item.m_nInheritPalette, kPaletteNone);
  EXPECT_EQ(item.m_bbInherit, cVector<uint8_t>(13, 0));
}

TEST_F(ObjectTest, LayoutAndDefaults) {
  cEdBlock block;
  block.m_strName = "ab";
  block.m_nGraphicNo = 3;
  block.m_nCellX = 4;
  block.m_nCellY = 5;
  block.m_vCondition.resize(1);
  const std::string fields = Byte(0) + Le16(0) + Byte(0) + Byte(0) + Le16(3) + Byte(0) + Le16(0) +
                             Byte(0) + Byte(0) + Byte(0) + Le16(0) + Byte(1) + Byte(0xFF) +
                             Byte(0) + Le32(0) + Byte(0) + Le16(0) + Byte(0);
  // The expected file is laid out as follows: the version word, then the field block with the name
  // "ab", then the cell X 4 and cell Y 5 as 16-bit values, then the inherit vector (count 11 and
  // eleven zero bytes, matching the default checked below), then a condition count of 1 and that
  // condition's own file without its leading version word.
  EXPECT_EQ(SaveAt(block, kDataVersion), Le32(kDataVersion) + Block(18, fields, {"ab"}) + Le16(4) +
                                             Le16(5) + Le32(11) + std::string(11, '\0') + Le32(1) +
                                             SaveAt(block.m_vCondition[0], kDataVersion).substr(4));

  cEdChara chara;
  // These are the non-zero defaults of a fresh character, whose inherit vector holds 37 flags.
  EXPECT_EQ(chara.m_nControl, 1);
  EXPECT_EQ(chara.m_nFaction, 1);
  EXPECT_EQ(chara.m_nZ, 3);
  EXPECT_EQ(chara.m_bStartEffectLoop, 1);
  EXPECT_EQ(chara.m_nHp, 10);
  EXPECT_EQ(chara.m_nGraphicKind, 1);
  EXPECT_EQ(chara.m_nGiant, 1);
  EXPECT_EQ(chara.m_nStopEase, 10);
  EXPECT_EQ(chara.m_bFixDirection, 1);
  EXPECT_EQ(chara.m_bTakeItem, 1);
  EXPECT_EQ(chara.m_bbInherit, cVector<uint8_t>(37, 0));
  cEdItem item;
  // A fresh item has 13 inherit flags. A fresh block has 11, and its ignore group is -1.
  EXPECT_EQ(item.m_nGraphicKind, 2);
  EXPECT_EQ(item.m_nZ, 6);
  EXPECT_EQ(item.m_bShowOverHead, 1);
  EXPECT_EQ(item.m_nGiant, 1);
  EXPECT_EQ(item.m_bbInherit, cVector<uint8_t>(13, 0));
  EXPECT_EQ(cEdBlock().m_nIgnoreGroup, -1);
  EXPECT_EQ(cEdBlock().m_bbInherit, cVector<uint8_t>(11, 0));

  // Every default record, and a full one of each class, writes the same bytes after a
  // round trip.
  ExpectRoundTrip(cEdBlock(), "block");
  ExpectRoundTrip(cEdChara(), "chara");
  ExpectRoundTrip(cEdItem(), "item");
  // A fuller character has a non-ASCII name, graphic 1 so it is not empty, a carried item of -1,
  // two conditions, a flow with a memo and a flow with two key conditions. All of these must
  // survive the round trip.
  chara.m_strName = "キャラ";
  chara.m_nGraphicNo = 1;
  chara.m_nCarriedItem = -1;
  chara.m_vCondition.resize(2);
  chara.m_vFlow.resize(2);
  chara.m_vFlow[0].m_strMemo = "flow";
  chara.m_vFlow[1].m_vKeyCond.resize(2);
  ExpectRoundTrip(chara, "full chara");
  // The item holds one flow-change command with a nested flow that carries a memo, so nested flows
  // are written and read too.
  item.m_nGraphicNo = 1;
  item.m_vCommand.resize(1);
  item.m_vCommand[0].m_bItemCommand = 1;
  item.m_vCommand[0].m_nType = kItemCmdFlowChange;
  item.m_vCommand[0].m_vFlow.resize(1);
  item.m_vCommand[0].m_vFlow[0].m_strMemo = "sub";
  ExpectRoundTrip(item, "full item");
}

TEST_F(ObjectTest, UpgradesOfOlderFiles) {
  // Shot cells counted from 1 from release 219.
  struct CellCase {
    int version;
    int8_t kind;
    int16_t cell, want;
  };
  // With graphic kind 3 and a file written before release 219, cell 5 reads back as 6 and cell 0
  // as 1, while 119 stays. Kind 2, or a file written at release 219, keeps the number as stored.
  const CellCase cells[] = {{200, 3, 119, 119}, {200, 3, 5, 6}, {218, 3, 119, 119},
                            {218, 2, 5, 5},     {219, 3, 5, 5}, {200, 3, 0, 1}};
  for (const CellCase& c : cells) {
    SCOPED_TRACE("v" + std::to_string(c.version) + " cell " + std::to_string(c.cell));
    cEdBlock block;
    block.m_nGraphicKind = c.kind;
    block.m_nGraphicNo = c.cell;
    // All three record types apply the same cell rule.
    EXPECT_EQ(Upgraded(block, c.version).m_nGraphicNo, c.want);
    cEdChara chara;
    chara.m_nGraphicKind = c.kind;
    chara.m_nGraphicNo = c.cell;
    EXPECT_EQ(Upgraded(chara, c.version).m_nGraphicNo, c.want);
    cEdItem item;
    item.m_nGraphicKind = c.kind;
    item.m_nGraphicNo = c.cell;
    EXPECT_EQ(Upgraded(item, c.version).m_nGraphicNo, c.want);
  }

  cEdChara chara;
  chara.m_nDefense = 7;
  chara.m_nStartEffectMode = 2;
  chara.m_nDeathEffectMode = 2;
  chara.m_nBodyHitRange = 2;
  chara.m_bScrollSync = 1;
  chara.m_nInvincibleEffect = 3;
  // A file from release 150 reads back with defense, body range and scroll sync reset to 0, the
  // invincible effect at 1 and both effect modes at 0. Flags 21, 25 and 29, the groups of scroll
  // sync, body range and defense, come back set.
  cEdChara read = Upgraded(chara, 150);
  EXPECT_EQ(read.m_nDefense, 0);
  EXPECT_EQ(read.m_nBodyHitRange, 0);
  EXPECT_EQ(read.m_bScrollSync, 0);
  EXPECT_EQ(read.m_nInvincibleEffect, 1);
  EXPECT_EQ(read.m_nStartEffectMode, 0);
  EXPECT_EQ(read.m_nDeathEffectMode, 0);
  cVector<uint8_t> want(37, 0);
  want[21] = want[25] = want[29] = 1;
  EXPECT_EQ(read.m_bbInherit, want);

  struct CharaCase {
    int version;
    int8_t area, wantArea, wantEffect;
  };
  // At release 205 a body range of 2 becomes 3 while 1 stays, and from 206 on 2 is kept. Below
  // release 285 the invincible effect reads back as 1; from 285 on the stored 3 is kept. Defense 7
  // is kept in each case.
  for (const CharaCase& c :
       {CharaCase{205, 2, 3, 1}, CharaCase{205, 1, 1, 1}, CharaCase{206, 2, 2, 1},
        CharaCase{284, 3, 3, 1}, CharaCase{285, 3, 3, 3}}) {
    SCOPED_TRACE(c.version);
    chara.m_nBodyHitRange = c.area;
    read = Upgraded(chara, c.version);
    EXPECT_EQ(read.m_nBodyHitRange, c.wantArea);
    EXPECT_EQ(read.m_nInvincibleEffect, c.wantEffect);
    EXPECT_EQ(read.m_nDefense, 7);
  }

  // A flag inserted into a stored vector moves the later flags up; a short vector is
  // first brought to 37 entries.
  cEdChara flags;
  // Flags 22 and 30 to 36 are set. Read back from release 209, flag 21 comes back set and the
  // later flags move up one place, so 22 lands at 23 and 30–35 land at 31–36, while the last
  // stored flag drops out.
  for (int i = 0; i < 37; ++i) flags.m_bbInherit[i] = static_cast<uint8_t>(i >= 30);
  flags.m_bbInherit[21] = 0;
  flags.m_bbInherit[22] = 1;
  read = Upgraded(flags, 209);
  cVector<uint8_t> shifted(37, 0);
  shifted[21] = 1;
  shifted[23] = 1;
  for (int i = 31; i < 37; ++i) shifted[i] = 1;
  EXPECT_EQ(read.m_bbInherit, shifted);
  // Three set flags are padded with zeros to 37, and flag 21 is set as in the full case.
  flags.m_bbInherit.assign(3, 1);
  read = Upgraded(flags, 209);
  cVector<uint8_t> padded(37, 0);
  padded[0] = padded[1] = padded[2] = padded[21] = 1;
  EXPECT_EQ(read.m_bbInherit, padded);
}

TEST_F(ObjectTest, ValidationAgainstTheDatabases) {
  // The database set holds 1 anime set, 2 exclusive bitmaps, 2 effects, 2 character
  // effects and 2 sounds.
  struct Case {
    const char* name;
    std::function<void(cEdChara&)> set;
    std::function<int(const cEdChara&)> get;
    int want;
  };
  // Each case changes one field, saves (saving validates the record in place) and checks both the
  // record in memory and the one read back. Anime set 1 is past the single set, exclusive bitmap 2
  // or -3 becomes 1, scale 0 or below becomes 1, and character effects out of range become 0. A
  // source at index 1 of the empty common character list clears both the palette and the index.
  const Case cases[] = {
      {"anime set -1", [](cEdChara& c) { c.m_nAnimSet = -1; },
       [](const cEdChara& c) { return c.m_nAnimSet; }, 0},
      {"anime set 1", [](cEdChara& c) { c.m_nAnimSet = 1; },
       [](const cEdChara& c) { return c.m_nAnimSet; }, 0},
      {"own bitmap past the end",
       [](cEdChara& c) {
         c.m_nGraphicKind = kGraphicExclusive;
         c.m_nGraphicNo = 2;
       },
       [](const cEdChara& c) { return c.m_nGraphicNo; }, 1},
      {"own bitmap negative",
       [](cEdChara& c) {
         c.m_nGraphicKind = kGraphicExclusive;
         c.m_nGraphicNo = -3;
       },
       [](const cEdChara& c) { return c.m_nGraphicNo; }, 1},
      {"character bitmap", [](cEdChara& c) { c.m_nGraphicNo = 2; },
       [](const cEdChara& c) { return c.m_nGraphicNo; }, 2},
      {"scale 0", [](cEdChara& c) { c.m_nGiant = 0; }, [](const cEdChara& c) { return c.m_nGiant; },
       1},
      {"scale -3", [](cEdChara& c) { c.m_nGiant = -3; },
       [](const cEdChara& c) { return c.m_nGiant; }, 1},
      {"start effect", [](cEdChara& c) { c.m_nStartCharaEffect = 2; },
       [](const cEdChara& c) { return c.m_nStartCharaEffect; }, 0},
      {"death effect", [](cEdChara& c) { c.m_nDeathCharaEffect = -1; },
       [](const cEdChara& c) { return c.m_nDeathCharaEffect; }, 0},
      {"contact effect", [](cEdChara& c) { c.m_nBodyEffect = 2; },
       [](const cEdChara& c) { return c.m_nBodyEffect; }, 0},
      {"contact effect in range", [](cEdChara& c) { c.m_nBodyEffect = 1; },
       [](const cEdChara& c) { return c.m_nBodyEffect; }, 1},
      {"source past the common list",
       [](cEdChara& c) {
         c.m_nInheritPalette = kPaletteCommon;
         c.m_nInheritIndex = 1;
       },
       [](const cEdChara& c) { return c.m_nInheritPalette * 100 + c.m_nInheritIndex; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cEdChara chara;
    c.set(chara);
    // Save validates the record it is given, so c.get(chara) already sees the corrected value.
    SaveAt(chara, kDataVersion);  // validated before it is written
    EXPECT_EQ(c.get(chara), c.want);
    cEdChara read;
    ASSERT_EQ(read.Load(path_.c_str()), 1);
    EXPECT_EQ(c.get(read), c.want);
  }

  // Empty flows go, unless they have a name; a name ends at its first zero byte.
  cEdChara chara;
  // Flow 1 is fully empty, and flow 5's memo starts with a zero byte, so it counts as unnamed.
  // Validate removes those two and keeps the named flow and the flows with a condition, a key
  // condition or a command.
  chara.m_vFlow.resize(6);
  chara.m_vFlow[0].m_strMemo = "named";
  chara.m_vFlow[2].m_vCondition.resize(1);
  chara.m_vFlow[3].m_vKeyCond.resize(1);
  chara.m_vFlow[4].m_vCommand.resize(1);
  chara.m_vFlow[5].m_strMemo = std::string("\0x", 2);
  chara.Validate();
  ASSERT_EQ(chara.m_vFlow.size(), 4u);
  EXPECT_EQ(chara.m_vFlow[0].m_strMemo, "named");
  EXPECT_EQ(chara.m_vFlow[1].m_vCondition.size(), 1u);
  EXPECT_EQ(chara.m_vFlow[3].m_vCommand.size(), 1u);
  // Called with false, RemoveEmptyFlows removes one more of the four, leaving three.
  chara.RemoveEmptyFlows(false);
  EXPECT_EQ(chara.m_vFlow.size(), 3u);

  // On save, scale 0 becomes 1, sound 2 (past the two sounds) becomes 0, and a command with no
  // type loses its parameters. Sound 1 is in range and is kept.
  cEdItem item;
  item.m_nGiant = 0;
  item.m_nSound = 2;
  item.m_vCommand.resize(1);
  item.m_vCommand[0].m_vParam.assign(3, 1);  // no command: no parameters
  SaveAt(item, kDataVersion);
  EXPECT_EQ(item.m_nGiant, 1);
  EXPECT_EQ(item.m_nSound, 0);
  EXPECT_TRUE(item.m_vCommand[0].m_vParam.empty());
  item.m_nSound = 1;
  item.Validate();
  EXPECT_EQ(item.m_nSound, 1);

  // An empty block is written neither solid nor refusing summons.
  cEdBlock block;
  // With graphic 0 the block counts as empty, so saving clears its block type and its refusal of
  // summons. With graphic 1, type 2 is kept.
  block.m_nBlockType = 2;
  block.m_bNoSummon = 1;
  SaveAt(block, kDataVersion);
  EXPECT_EQ(block.m_nBlockType, 0);
  EXPECT_EQ(block.m_bNoSummon, 0);
  block.m_nGraphicNo = 1;
  block.m_nBlockType = 2;
  block.Validate();
  EXPECT_EQ(block.m_nBlockType, 2);

  // A block whose source lies past the common palette reads back without one, and none
  // of its fields are overwritten.
  commonBlocks_.resize(2);
  // The source is valid when the block is written, because the palette has two entries. The
  // palette then shrinks to one before the load, so the source is cleared on reading and
  // m_nActionX stays 4 rather than becoming 9.
  commonBlocks_[1].m_nActionX = 9;
  block.m_nActionX = 4;
  block.m_nInheritPalette = kPaletteCommon;
  block.m_nInheritIndex = 1;
  block.m_bbInherit.assign(cEdBlock::kInheritFlags, 1);
  SaveAt(block, kDataVersion);
  commonBlocks_.resize(1);
  cEdBlock read;
  ASSERT_EQ(read.Load(path_.c_str()), 1);
  EXPECT_EQ(read.m_nInheritPalette, 0);
  EXPECT_EQ(read.m_nInheritIndex, 0);
  EXPECT_EQ(read.m_nActionX, 4);
}

TEST_F(ObjectTest, PaletteReferencesOfBlocks) {
  commonItems_.resize(3);
  stageItems_.resize(1);
  struct Case {
    int8_t palette;
    int16_t index;
    int8_t wantPalette;
    int16_t wantIndex;
  };
  // The common palette holds 3 items and the stage palette 1. References past the end or negative
  // are reset to (0, 0). Palette 3 is left untouched with index 99, and kPaletteNone keeps its
  // index 5.
  const Case cases[] = {{kPaletteCommon, 2, 1, 2},
                        {kPaletteCommon, 3, 0, 0},
                        {kPaletteStage, 1, 0, 0},
                        {kPaletteStage, -1, 0, 0},
                        {3, 99, 3, 99},
                        {kPaletteNone, 5, 0, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.palette) + " " + std::to_string(c.index));
    cEdBlock block;
    block.m_nItemPalette = c.palette;
    block.m_nItemIndex = c.index;
    block.CheckRefs();
    EXPECT_EQ(block.m_nItemPalette, c.wantPalette);
    EXPECT_EQ(block.m_nItemIndex, c.wantIndex);
  }

  // Characters check the commands of their flows.
  cEdChara chara;
  chara.m_vFlow.resize(1);
  chara.m_vFlow[0].m_vCommand.resize(1);
  chara.m_vFlow[0].m_vCommand[0].m_nType = kCmdGetItem;
  chara.m_vFlow[0].m_vCommand[0].m_vParam.assign({1, 4});
  // CheckRefs also goes through each flow's commands, and for this get-item command it rewrites
  // the second parameter from 4 to 1.
  chara.CheckRefs();
  EXPECT_EQ(chara.m_vFlow[0].m_vCommand[0].m_vParam[1], 1);
}

TEST_F(ObjectTest, Equality) {
  cEdBlock a, b;
  a.m_strName = "a";
  b.m_strName = "b";
  // Two blocks with graphic 0 compare equal whatever else differs. With graphic 1 the names count,
  // but cell X does not. The inherit flags, the conditions and the length of the flag vector all
  // count.
  EXPECT_TRUE(a == b);  // both empty
  a.m_nGraphicNo = b.m_nGraphicNo = 1;
  EXPECT_TRUE(a != b);
  b = a;
  b.m_nCellX = 9;
  EXPECT_TRUE(a == b);
  b.m_bbInherit[10] = 1;
  EXPECT_TRUE(a != b);
  b = a;
  b.m_vCondition.resize(1);
  EXPECT_TRUE(a != b);
  b = a;
  b.m_bbInherit.push_back(0);
  EXPECT_TRUE(a != b);

  cEdChara c, d;
  c.m_nGraphicNo = d.m_nGraphicNo = 1;
  d.m_nCarriedItem = 5;
  d.m_nCellY = 3;
  // Cell Y and the carried item are ignored. Flow counts and flow contents such as the trigger
  // count, but once both graphics are 0 the characters compare equal despite their flows.
  EXPECT_TRUE(c == d);
  d.m_vFlow.resize(1);
  EXPECT_TRUE(c != d);
  c.m_vFlow.resize(1);
  c.m_vFlow[0].m_nTrigger = 2;
  EXPECT_TRUE(c != d);
  d.m_nGraphicNo = 0;
  c.m_nGraphicNo = 0;
  EXPECT_TRUE(c == d);

  cEdItem e, f;
  e.m_nGraphicNo = f.m_nGraphicNo = 1;
  f.m_vCommand.resize(1);
  // The command count and the mark cell both take part in item equality.
  EXPECT_TRUE(e != f);
  e.m_vCommand.resize(1);
  EXPECT_TRUE(e == f);
  f.m_nMarkCell = 3;
  EXPECT_TRUE(e != f);
}

// Broken lists of each kind fail cleanly: cut at every byte, a huge count or length put at
// every place, any byte changed to an out-of-range code.
TEST_F(ObjectTest, BrokenFilesFailCleanly) {
  // Saves the list and confirms it loads, then checks that every cut of the file is refused. It
  // then writes each corrupted variant and loads it, ignoring the result; the load only has to
  // stay within the records.
  auto check = [this](auto list, const char* name) {
    SCOPED_TRACE(name);
    ASSERT_EQ(SaveList(list, path_.c_str()), 1);
    const std::string good = ReadFileBytes(path_);
    decltype(list) back;
    ASSERT_EQ(LoadList(back, path_.c_str()), 1);
    using List = decltype(list);
    ExpectEveryCutRefused(path_, good, [](const char* path) {
      List read;
      return LoadList(read, path);
    }, 4);
    // Every offset from 4 up to the last full four-byte window gets 0x7FFFFFFF, the largest
    // positive 32-bit value, as a count or length. The single byte at that offset is then set to
    // each of three codes.
    for (size_t at = 4; at + 4 <= good.size(); ++at) {
      std::string bad = good;
      bad.replace(at, 4, "\xFF\xFF\xFF\x7F");
      WriteFileBytes(path_, bad);
      decltype(list) read;
      LoadList(read, path_.c_str());  // whatever the result, nothing outside the records
      for (uint8_t code : {0x80, 0x7F, 0x25}) {
        bad = good;
        bad[at] = static_cast<char>(code);
        WriteFileBytes(path_, bad);
        LoadList(read, path_.c_str());
      }
    }
  };

  commonBlocks_.resize(2);
  // Block 1 has a name, graphic 1 and a condition, so it is not empty and its strings and
  // sub-records are in the bytes.
  cVector<cEdBlock> blocks(2);
  blocks[1].m_strName = "b";
  blocks[1].m_nGraphicNo = 1;
  blocks[1].m_vCondition.resize(1);
  check(blocks, "blocks");

  // The character's single flow holds a key condition, a sword command built through NewShot and a
  // circle-move command built through NewMove, so that command data is in the file as well.
  cVector<cEdChara> charas(1);
  charas[0].m_nGraphicNo = 1;
  charas[0].m_vFlow.resize(1);
  charas[0].m_vFlow[0].m_vKeyCond.resize(1);
  charas[0].m_vFlow[0].m_vCommand.resize(2);
  charas[0].m_vFlow[0].m_vCommand[0].m_nType = kCmdSword;
  NewShot(charas[0].m_vFlow[0].m_vCommand[0]);
  charas[0].m_vFlow[0].m_vCommand[1].m_nType = kCmdCircleMove;
  NewMove(charas[0].m_vFlow[0].m_vCommand[1]);
  check(charas, "characters");

  // The item nests a flow-change command, whose flow holds a message command with text, so strings
  // two records deep are corrupted too.
  cVector<cEdItem> items(1);
  items[0].m_vCommand.resize(1);
  items[0].m_vCommand[0].m_bItemCommand = 1;
  items[0].m_vCommand[0].m_nType = kItemCmdFlowChange;
  items[0].m_vCommand[0].m_vFlow.resize(1);
  items[0].m_vCommand[0].m_vFlow[0].m_vCommand.resize(1);
  items[0].m_vCommand[0].m_vFlow[0].m_vCommand[0].m_nType = kCmdMessage;
  items[0].m_vCommand[0].m_vFlow[0].m_vCommand[0].m_strText = "text";
  check(items, "items");
}

}  // namespace
