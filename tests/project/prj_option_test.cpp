// The project options: defaults and their file, the layouts of older releases with the
// parts they dropped, the upgrades of the flag vectors, and the default records' flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/prj_option.h"
#include "project/record_list.h"
#include "tests/project/record_test.h"

namespace {

using Flags = std::vector<uint8_t>;

std::string Vec(const Flags& flags) {
  return Le32(static_cast<uint32_t>(flags.size())) +
         std::string(reinterpret_cast<const char*>(flags.data()), flags.size());
}

std::string Ints(std::initializer_list<uint32_t> values) {
  std::string out;
  for (uint32_t v : values) out += Le32(v);
  return out;
}

Flags Counting(int from, int count) {
  Flags flags;
  for (int i = 0; i < count; ++i) flags.push_back(static_cast<uint8_t>(from + i));
  return flags;
}

Flags Of(const cVector<uint8_t>& flags) { return Flags(flags.begin(), flags.end()); }

// A window placement of a file of release 72 to 121: stored, x, y, width, height.
std::string OldPlacement() { return Block(5, Ints({1, 10, 20, 300, 200})); }

class PrjOptionTest : public ObjectFixture {};

TEST_F(PrjOptionTest, DefaultsAndTheirFile) {
  cEdPrjOption options;
  EXPECT_EQ(options.m_DefBlock.m_nGraphicNo, 1);
  EXPECT_EQ(options.m_DefChara.m_nGraphicNo, 1);
  EXPECT_EQ(options.m_DefItem.m_nGraphicNo, 1);
  EXPECT_EQ(options.m_bFindGame, 1);
  EXPECT_EQ(options.m_nOlderStages, 0);
  for (int kind = 0; kind < kPaletteKinds; ++kind) {
    EXPECT_EQ(options.m_anStageSource[kind], 0);
    EXPECT_EQ(options.m_anCommonPlacedSource[kind], 1);
    EXPECT_EQ(options.m_anStagePlacedSource[kind], 2);
    EXPECT_EQ(Of(options.m_abbStageInherit[kind]), Flags(kInheritFlagCount[kind], 0));
    Flags placed(kInheritFlagCount[kind], 1);
    if (kind == kKindBlock || kind == kKindItem) placed[1] = 0;
    if (kind == kKindChara) placed[4] = placed[5] = placed[33] = placed[35] = 0;
    EXPECT_EQ(Of(options.m_abbCommonPlacedInherit[kind]), placed) << kind;
    EXPECT_EQ(Of(options.m_abbStagePlacedInherit[kind]), placed) << kind;
  }

  options.m_strGamePath = "game\\ゲーム.exe";
  options.m_nOlderStages = 2;
  std::string bytes = SaveAt(options, kDataVersion);
  // Five numeric fields (three arrays of three), one string.
  EXPECT_EQ(bytes.substr(0, 8), Le32(690) + Le32(5));
  EXPECT_EQ(bytes.substr(8, 44), Ints({0, 0, 0, 1, 1, 1, 2, 2, 2, 1, 2}));
  cEdPrjOption back;
  back.m_strGamePath = "other";
  ASSERT_EQ(back.Load(path_.c_str()), 1);
  EXPECT_EQ(back.m_strGamePath, "game\\ゲーム.exe");
  EXPECT_EQ(back.m_nOlderStages, 2);
  EXPECT_EQ(SaveAt(back, kDataVersion), bytes);
  EXPECT_STREQ(OlderStageNames[2], "旧バージョンのステージファイルを削除");
}

TEST_F(PrjOptionTest, DefaultRecordsNeverInherit) {
  cEdPrjOption options;
  options.m_DefChara.m_bbInherit.assign(cEdChara::kInheritFlags, 1);
  options.m_DefChara.m_strName = "hero";
  options.m_DefItem.m_bbInherit[3] = 1;
  SaveAt(options, kDataVersion);
  cEdPrjOption back;
  ASSERT_EQ(back.Load(path_.c_str()), 1);
  EXPECT_EQ(back.m_DefChara.m_strName, "hero");
  EXPECT_EQ(Of(back.m_DefChara.m_bbInherit), Flags(cEdChara::kInheritFlags, 0));
  EXPECT_EQ(Of(back.m_DefItem.m_bbInherit), Flags(cEdItem::kInheritFlags, 0));
}

// Release 100: an int and three strings at the start of the block, no default records,
// eleven window placements; all consumed exactly, so the vectors after them are read.
TEST_F(PrjOptionTest, Release100) {
  std::string file = Le32(100) +
                     Block(5, Ints({7, 1, 1, 0, 1, 1, 1, 2, 0, 2, 0}),
                           {"old one", "old two", "old three", "game.exe"});
  for (int i = 0; i < 11; ++i) file += OldPlacement();
  file += Vec(Counting(10, 11)) + Vec(Counting(10, 37)) + Vec(Counting(10, 13));
  file += Vec(Counting(50, 11)) + Vec(Counting(50, 37)) + Vec(Counting(50, 13));
  file += Vec(Counting(90, 11)) + Vec(Counting(90, 37)) + Vec(Counting(90, 13));
  cEdPrjOption read = FromBytes<cEdPrjOption>(file);
  EXPECT_EQ(read.m_anStageSource[1], 1);
  EXPECT_EQ(read.m_anCommonPlacedSource[0], 1);
  EXPECT_EQ(read.m_anStagePlacedSource[1], 0);
  EXPECT_EQ(read.m_bFindGame, 0);
  EXPECT_EQ(read.m_strGamePath, "game.exe");
  EXPECT_TRUE(read.m_DefBlock == cEdPrjOption().m_DefBlock);
  EXPECT_EQ(Of(read.m_abbStageInherit[kKindBlock]), Counting(10, 11));
  EXPECT_EQ(Of(read.m_abbStagePlacedInherit[kKindItem]), Counting(90, 13));
  // Character groups 3, 27, 24 and 21 were opened, in that order (1 for placed objects,
  // 0 for stage palette entries).
  EXPECT_EQ(Of(read.m_abbCommonPlacedInherit[kKindChara]),
            (Flags{50, 51, 52, 1,  53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67,
                   68, 69, 1,  70, 71, 72, 1,  73, 74, 75, 1,  76, 77, 78, 79, 80, 81, 82}));
  EXPECT_EQ(read.m_abbStageInherit[kKindChara][21], 0);
  EXPECT_EQ(read.m_abbStageInherit[kKindChara][22], 30);
}

// Release 85: eleven-element character vectors are made 37 long with group 14 opened,
// then groups 3, 27, 24 and 21.
TEST_F(PrjOptionTest, Release85CharacterGroups) {
  std::string file = Le32(85) + Block(5, Ints({0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 1}),
                                      {"", "", "", ""});
  for (int i = 0; i < 11; ++i) file += OldPlacement();
  for (int list = 0; list < 3; ++list) {
    file += Vec(Counting(100, 10)) + Vec(Counting(10, 11)) + Vec(Counting(100, 12));
  }
  cEdPrjOption read = FromBytes<cEdPrjOption>(file);
  const Flags stage = {10, 11, 12, 0, 13, 14, 15, 16, 17, 18, 19, 20, 0, 0, 0, 0, 0, 0, 0,
                       0,  0,  0,  0, 0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0, 0, 0, 0};
  const Flags placed = {10, 11, 12, 1, 13, 14, 15, 16, 17, 18, 19, 20, 0, 0, 0, 1, 0, 0, 0,
                        0,  0,  1,  0, 0,  0,  1,  0,  0,  0,  1,  0,  0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Of(read.m_abbStageInherit[kKindChara]), stage);
  EXPECT_EQ(Of(read.m_abbCommonPlacedInherit[kKindChara]), placed);
  EXPECT_EQ(Of(read.m_abbStagePlacedInherit[kKindChara]), placed);
  // Blocks: ten flags made 11 with group 5 opened; items: twelve made 13, group 7.
  EXPECT_EQ(Of(read.m_abbStageInherit[kKindBlock]),
            (Flags{100, 101, 102, 103, 104, 0, 105, 106, 107, 108, 109}));
  EXPECT_EQ(Of(read.m_abbCommonPlacedInherit[kKindItem]),
            (Flags{100, 101, 102, 103, 104, 105, 106, 1, 107, 108, 109, 110, 111}));
}

// Release 60: six vectors, no common-to-placed ones; those keep their defaults, which
// already have this release's layout.
TEST_F(PrjOptionTest, Release60KeepsCommonToPlacedDefaults) {
  std::string file = Le32(60) + Block(4, Ints({0, 1, 1, 1, 2, 2, 2, 1}), {"", "", "", ""});
  for (int list = 0; list < 2; ++list) {
    file += Vec(Flags(10, 1)) + Vec(Flags(11, 1)) + Vec(Flags(12, 1));
  }
  cEdPrjOption read = FromBytes<cEdPrjOption>(file);
  const cEdPrjOption defaults;
  for (int kind = 0; kind < kPaletteKinds; ++kind) {
    EXPECT_EQ(Of(read.m_abbCommonPlacedInherit[kind]),
              Of(defaults.m_abbCommonPlacedInherit[kind]))
        << kind;
    EXPECT_EQ(read.m_abbStageInherit[kind].size(), static_cast<size_t>(kInheritFlagCount[kind]));
  }
  EXPECT_EQ(read.m_anCommonPlacedSource[2], 1);
}

// A vector stored shorter than its release's layout is made full length before a group
// is opened in it, and what it held moves as it should.
TEST_F(PrjOptionTest, ShortVectorsOpenedSafely) {
  // Release 150 wrote the block and the default records in its own layout.
  struct Release150 : cEdPrjOption {
    void Write(std::FILE* file) override {
      cEdData::Write(file);
      m_DefBlock.Write(file);
      m_DefChara.Write(file);
      m_DefItem.Write(file);
      for (int list = 0; list < 3; ++list) {
        WriteValueVec(Counting(10, 11), file);
        WriteValueVec(Counting(10, 20), file);  // characters: 20 flags
        WriteValueVec(Counting(10, 13), file);
      }
    }
  } old;
  old.m_DefItem.m_strName = "coin";
  SaveAt(old, 150);
  cEdPrjOption read;
  ASSERT_EQ(read.Load(path_.c_str()), 1);
  EXPECT_EQ(read.m_DefItem.m_strName, "coin");
  // Groups 27, 24 and 21 opened in a vector made 37 long.
  EXPECT_EQ(Of(read.m_abbStagePlacedInherit[kKindChara]),
            (Flags{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                   29, 0,  1,  0,  0,  0,  1,  0,  0,  0,  1,  0,  0,  0,  0,  0,  0,  0}));
  EXPECT_EQ(Of(read.m_abbStageInherit[kKindBlock]), Counting(10, 11));
}

}  // namespace
