// The options screen's items, the texts beside them and the editing of one value: the
// wrap at both ends, the changes applied at once and the cancel that puts the old value
// and its volume back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/records/option_data.h"
#include "game/shell/options_logic.h"
#include "project/system_data.h"

namespace {

// The move values Move takes; a move of 0 changes nothing and returns false.
constexpr int kUp = 4;
constexpr int kDown = 8;

// Records what the editor applied, in order ("c5" colour 5, "v7" volume 7).
class RecordingApplier : public cOptionApplier {
 public:
  void ApplyColour(int colour) override { applied.push_back("c" + std::to_string(colour)); }
  void ApplyVolume(int level) override { applied.push_back("v" + std::to_string(level)); }
  std::vector<std::string> applied;
};

// A step past either end wraps round to the other end. A value outside the range is first taken as
// its nearest end: 40 in 0..23 steps like 23 (+1 gives 0, -1 gives 22), and -5 in 0..10 steps like
// 0 (-1 gives 10, +1 gives 1).
TEST(OptionsLogicTest, StepGoesRoundTheRange) {
  const struct {
    int value, step, minimum, maximum, expected;
  } cases[] = {
      {0, -1, 0, 23, 23},  // down on colour 0
      {23, 1, 0, 23, 0},   // up on colour 23
      {5, 1, 0, 23, 6},    {5, -1, 0, 23, 4},   {0, 1, 0, 1, 1},    {1, 1, 0, 1, 0},
      {10, 1, 0, 10, 0},   {0, -1, 0, 3, 3},    {12, 0, 0, 23, 12},
      // A value outside the range never comes out of a step.
      {40, 1, 0, 23, 0},   {40, -1, 0, 23, 22}, {-5, -1, 0, 10, 10}, {-5, 1, 0, 10, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " by " << c.step << " in " << c.minimum
                                    << ".." << c.maximum);
    EXPECT_EQ(StepOptionValue(c.value, c.step, c.minimum, c.maximum), c.expected);
  }
}

TEST(OptionsLogicTest, ShownItemsAndTheirValues) {
  cEdSystem system;
  // Hiding colour (0) and registration (3) leaves the other kinds in order. With every item
  // hidden, the colour item alone is returned, so the list is never empty.
  EXPECT_EQ(OptionItemKinds(system), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  system.m_vOptionMenu[kOptionColour].m_bShow = 0;
  system.m_vOptionMenu[kOptionRegistration].m_bShow = 0;
  EXPECT_EQ(OptionItemKinds(system), (std::vector<int>{1, 2, 4, 5}));
  for (auto& item : system.m_vOptionMenu) item.m_bShow = 0;
  EXPECT_EQ(OptionItemKinds(system), std::vector<int>{kOptionColour});

  cOptionData options;
  options.m_nColour = 12;
  options.m_bBgm = 0;
  options.m_nVolume = 10;
  options.m_nRegistration = 2;
  options.m_strName = "xyz";
  // Colour and volume show as numbers, music as ON or OFF, registration as the System record's
  // ranking-kind word at its index, the name as it stands, and Back as nothing.
  const struct {
    int kind;
    std::string text;
  } cases[] = {
      {kOptionColour, "12"},
      {kOptionMusic, "OFF"},
      {kOptionVolume, "10"},
      {kOptionRegistration, system.m_vstrRankingKind[2]},
      {kOptionName, "xyz"},
      {kOptionBack, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(OptionValueText(options, system, c.kind), c.text);
  }
  options.m_bBgm = 1;
  EXPECT_EQ(OptionValueText(options, system, kOptionMusic), "ON");
  // A project with fewer registration words shows nothing rather than reading past them.
  system.m_vstrRankingKind.resize(2);
  EXPECT_EQ(OptionValueText(options, system, kOptionRegistration), "");
}

// Each case puts the start value in through OptionMember. Colour (0..23) and volume (0..10) are
// applied after every move; music and registration only change the value. Once Confirm is called,
// Move returns false and the value stays.
TEST(OptionsLogicTest, EditingEachKind) {
  const struct {
    int kind;
    int start;
    std::vector<int> moves;
    int expected;
    std::vector<std::string> applied;
  } cases[] = {
      {kOptionColour, 0, {kDown}, 23, {"c23"}},
      {kOptionColour, 23, {kUp, kUp}, 1, {"c0", "c1"}},
      {kOptionMusic, 1, {kUp}, 0, {}},
      {kOptionVolume, 10, {kUp}, 0, {"v0"}},
      {kOptionVolume, 7, {kDown, 0, kDown}, 5, {"v6", "v5"}},
      {kOptionRegistration, 3, {kUp}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    cOptionData options;
    *OptionMember(options, c.kind) = c.start;
    cOptionEditor editor;
    ASSERT_TRUE(editor.Begin(options, c.kind));
    EXPECT_EQ(editor.SavedValue(), c.start);
    RecordingApplier applier;
    for (int move : c.moves) EXPECT_EQ(editor.Move(move, applier), move != 0);
    EXPECT_EQ(*OptionMember(options, c.kind), c.expected);
    EXPECT_EQ(applier.applied, c.applied);
    editor.Confirm();
    EXPECT_FALSE(editor.Move(kUp, applier));
    EXPECT_EQ(*OptionMember(options, c.kind), c.expected);
  }
  cOptionData options;
  cOptionEditor editor;
  // The name and Back items have no value to step, so Begin refuses them and no edit starts.
  EXPECT_FALSE(editor.Begin(options, kOptionName));
  EXPECT_FALSE(editor.Begin(options, kOptionBack));
  EXPECT_FALSE(editor.Editing());
}

// Cancel writes the value saved at Begin back and applies it once more, after the volumes applied
// by each move: 4, up twice, gives v5 and v6, then v4.
TEST(OptionsLogicTest, CancelPutsTheValueAndItsVolumeBack) {
  cOptionData options;
  options.m_nVolume = 4;
  cOptionEditor editor;
  ASSERT_TRUE(editor.Begin(options, kOptionVolume));
  RecordingApplier applier;
  editor.Move(kUp, applier);
  editor.Move(kUp, applier);
  EXPECT_EQ(options.m_nVolume, 6);
  editor.Cancel(applier);
  EXPECT_EQ(options.m_nVolume, 4);
  EXPECT_EQ(applier.applied, (std::vector<std::string>{"v5", "v6", "v4"}));
  EXPECT_FALSE(editor.Editing());

  // The colour comes back the same way; music is only put back.
  options.m_nColour = 0;
  ASSERT_TRUE(editor.Begin(options, kOptionColour));
  applier.applied.clear();
  editor.Move(kDown, applier);
  editor.Cancel(applier);
  EXPECT_EQ(options.m_nColour, 0);
  EXPECT_EQ(applier.applied, (std::vector<std::string>{"c23", "c0"}));
  // Music is put back to 1 without any call to the applier.
  ASSERT_TRUE(editor.Begin(options, kOptionMusic));
  applier.applied.clear();
  editor.Move(kDown, applier);
  editor.Cancel(applier);
  EXPECT_EQ(options.m_bBgm, 1);
  EXPECT_TRUE(applier.applied.empty());
}

// Begin moves 99 to the nearest end, 10, and saves that value, so Cancel restores and applies 10
// rather than 99.
TEST(OptionsLogicTest, AValueOutOfItsRangeIsEditedFromItsNearestEnd) {
  cOptionData options;
  options.m_nVolume = 99;  // kept out of the table of volumes
  cOptionEditor editor;
  ASSERT_TRUE(editor.Begin(options, kOptionVolume));
  EXPECT_EQ(options.m_nVolume, 10);
  RecordingApplier applier;
  editor.Cancel(applier);
  EXPECT_EQ(options.m_nVolume, 10);
  EXPECT_EQ(applier.applied, std::vector<std::string>{"v10"});
}

}  // namespace
