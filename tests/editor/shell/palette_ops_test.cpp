// What the palette windows do to the palettes, apart from the windows: the popup's entry
// operations with the clipboard and the pick, the number of entries, the picks' sources
// and the popup's item states, over a common palette, a stage and options of the test's
// own. Entries are told apart by their names: "c<n>" in the common palette, "s<n>" in the
// stage palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "editor/shell/edit_state.h"
#include "editor/shell/layer_access.h"
#include "editor/shell/map_edit.h"
#include "editor/shell/palette_ops.h"
#include "project/data_context.h"
#include "project/database.h"
#include "project/inherit_source.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/stage.h"

namespace {

constexpr PaletteRef kCommonBlocks{0, 0};
constexpr PaletteRef kStageBlocks{1, 0};

// The test's palette: the clicked cell, then a popup command on it (0: the cell is only
// picked) or, with count > 0, the number of entries given through "データ数".
struct Step {
  PaletteRef palette;
  int cell = -1;
  int command = 0;
  int count = 0;
};

std::string Names(const cVector<cEdBlock>& list) {
  std::string names;
  for (const cEdBlock& block : list) names += (names.empty() ? "" : " ") + block.m_strName;
  return names;
}

class PaletteOpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDatabase_ = SetDatabase(&db_);
    previousContext_ = SetDataContext(&context_);
    context_.common = common_.PaletteLists();
    context_.stage = stage_.PaletteLists();
    ctx_ = {&common_, &stage_, &state_, &options_};
    Reset();
  }
  void TearDown() override {
    SetDatabase(previousDatabase_);
    SetDataContext(previousContext_);
  }

  // The palettes and the state as every case starts.
  void Reset() {
    stage_.SetDefault();
    state_.Reset();
    options_.SetDefault();
    for (int kind = 0; kind < kPaletteKinds; ++kind) options_.m_anStageSource[kind] = kPaletteCommon;
    options_.m_DefBlock.m_strName = "new";
    Fill(common_.m_vBlock, "c", 6);
    Fill(stage_.m_vPaletteBlock, "s", 4);
    // Stage entry 2 inherits from common entry 2, stage entry 3 from stage entry 1.
    SetBlockInheritSource(stage_.m_vPaletteBlock[2], kPaletteCommon, 2, cVector<uint8_t>(11, 0));
    SetBlockInheritSource(stage_.m_vPaletteBlock[3], kPaletteStage, 1, cVector<uint8_t>(11, 0));
  }

  template <class T>
  static void Fill(cVector<T>& list, const char* prefix, int count) {
    list.assign(count, T());
    for (int i = 0; i < count; ++i) {
      list[i].m_strName = prefix + std::to_string(i);
      list[i].m_nGraphicNo = static_cast<int16_t>(i);
    }
  }

  // A click on the cell of a palette picks it; then the command or the count.
  bool Run(const Step& step) {
    if (step.cell >= 0) PickCell(ctx_, step.palette, step.cell);
    if (step.count > 0) {
      SetDataCount(ctx_, step.palette, step.count);
      PickEntry(ctx_, step.palette.kind);
      return true;
    }
    return step.command ? RunEntryCommand(ctx_, step.palette, step.command) : false;
  }

 public:  // the cases' own checks read them

  cEdDatabase db_;
  cDataContext context_;
  cEdCommonPalette common_;
  cEdStage stage_;
  cEdPrjOption options_;
  cStageEditState state_;
  PaletteContext ctx_;

 private:
  cEdDatabase* previousDatabase_ = nullptr;
  cDataContext* previousContext_ = nullptr;
};

TEST_F(PaletteOpsTest, EntryOperations) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* common;
    const char* stage;
    int clip, cut, clipIndex, pickIndex;
    std::function<void(PaletteOpsTest&)> more;
  };
  const Case cases[] = {
      {"a cut inserted as a copy moves the entry",
       {{kCommonBlocks, 1, ID_ENTRY_CUT}, {kCommonBlocks, 3, ID_ENTRY_INSERT_COPY}},
       "c0 c2 c1 c3 c4 c5", "s0 s1 s2 s3", 0, 0, 1, 2, nullptr},
      {"a cut moved from the stage palette into the common palette inherits nothing",
       {{kStageBlocks, 2, ID_ENTRY_CUT}, {kCommonBlocks, 1, ID_ENTRY_INSERT_COPY}},
       "c0 s2 c1 c2 c3 c4 c5", "s0 s1 s3", 0, 0, 2, 1,
       [](PaletteOpsTest& t) {
         EXPECT_EQ(t.common_.m_vBlock[1].m_nInheritPalette, kPaletteNone);
       }},
      {"a cut is not pasted",
       {{kCommonBlocks, 1, ID_ENTRY_CUT}, {kCommonBlocks, 3, ID_ENTRY_PASTE}},
       "c0 c1 c2 c3 c4 c5", "s0 s1 s2 s3", 1, 1, 1, 3, nullptr},
      {"deleting the clipboard's entry empties the clipboard",
       {{kCommonBlocks, 2, ID_ENTRY_COPY}, {kCommonBlocks, 2, ID_ENTRY_DELETE}},
       "c0 c1 c3 c4 c5", "s0 s1 s2 s3", 0, 0, 2, 0, nullptr},
      {"deleting an entry before the clipboard's moves it with its entry",
       {{kCommonBlocks, 3, ID_ENTRY_COPY}, {kCommonBlocks, 1, ID_ENTRY_DELETE}},
       "c0 c2 c3 c4 c5", "s0 s1 s2 s3", 1, 0, 2, 0, nullptr},
      {"deleting in the other palette leaves the clipboard",
       {{kCommonBlocks, 3, ID_ENTRY_COPY}, {kStageBlocks, 1, ID_ENTRY_DELETE}},
       "c0 c1 c2 c3 c4 c5", "s0 s2 s3", 1, 0, 3, 0, nullptr},
      {"pasting into the common palette drops the inheritance",
       {{kStageBlocks, 2, ID_ENTRY_COPY}, {kCommonBlocks, 4, ID_ENTRY_PASTE}},
       "c0 c1 c2 c3 s2 c5", "s0 s1 s2 s3", 1, 0, 2, 4,
       [](PaletteOpsTest& t) {
         EXPECT_EQ(t.common_.m_vBlock[4].m_nInheritPalette, kPaletteNone);
       }},
      {"pasting into the stage palette keeps an inheritance from the common palette",
       {{kStageBlocks, 2, ID_ENTRY_COPY}, {kStageBlocks, 1, ID_ENTRY_PASTE}},
       "c0 c1 c2 c3 c4 c5", "s0 s2 s2 s3", 1, 0, 2, 1,
       [](PaletteOpsTest& t) {
         EXPECT_EQ(t.stage_.m_vPaletteBlock[1].m_nInheritPalette, kPaletteCommon);
         EXPECT_EQ(t.stage_.m_vPaletteBlock[1].m_nInheritIndex, 2);
       }},
      {"but not one from the stage palette",
       {{kStageBlocks, 3, ID_ENTRY_COPY}, {kStageBlocks, 2, ID_ENTRY_PASTE}},
       "c0 c1 c2 c3 c4 c5", "s0 s1 s3 s3", 1, 0, 3, 2,
       [](PaletteOpsTest& t) {
         EXPECT_EQ(t.stage_.m_vPaletteBlock[2].m_nInheritPalette, kPaletteNone);
       }},
      {"the copy and the new entry at the end are appended",
       {{kCommonBlocks, 1, ID_ENTRY_COPY},
        {kCommonBlocks, -1, ID_ENTRY_COPY_TO_END},
        {kStageBlocks, -1, ID_ENTRY_NEW_AT_END}},
       "c0 c1 c2 c3 c4 c5 c1", "s0 s1 s2 s3 new", 1, 0, 1, 1,
       [](PaletteOpsTest& t) {
         // The stage's new entry links to the common entry of its index.
         EXPECT_EQ(t.stage_.m_vPaletteBlock[4].m_nInheritPalette, kPaletteCommon);
         EXPECT_EQ(t.stage_.m_vPaletteBlock[4].m_nInheritIndex, 4);
       }},
      {"a new entry before the clipboard's moves it up",
       {{kCommonBlocks, 3, ID_ENTRY_COPY}, {kCommonBlocks, 2, ID_ENTRY_INSERT_NEW}},
       "c0 c1 new c2 c3 c4 c5", "s0 s1 s2 s3", 1, 0, 4, 2, nullptr},
      {"more stage entries link to the common entries of their indexes",
       {{kStageBlocks, 1, ID_ENTRY_COPY}, {kStageBlocks, -1, 0, 5}},
       "c0 c1 c2 c3 c4 c5", "s0 s1 s2 s3 new new", 0, 0, 1, 1,
       [](PaletteOpsTest& t) {
         for (int i : {4, 5}) {
           EXPECT_EQ(t.stage_.m_vPaletteBlock[i].m_nInheritPalette, kPaletteCommon) << i;
           EXPECT_EQ(t.stage_.m_vPaletteBlock[i].m_nInheritIndex, i) << i;
         }
         EXPECT_EQ(t.state_.m_bStageModified, 1);
         EXPECT_EQ(t.state_.m_bCommonPaletteModified, 0);
       }},
      {"fewer common entries",
       {{kCommonBlocks, 5, 0}, {kCommonBlocks, -1, 0, 2}},
       "c0 c1 c2", "s0 s1 s2 s3", 0, 0, 0, 0,
       [](PaletteOpsTest& t) { EXPECT_EQ(t.state_.m_bCommonPaletteModified, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    for (const Step& step : c.steps) Run(step);
    EXPECT_EQ(Names(common_.m_vBlock), c.common);
    EXPECT_EQ(Names(stage_.m_vPaletteBlock), c.stage);
    EXPECT_EQ(state_.m_bClip, c.clip);
    EXPECT_EQ(state_.m_bCut, c.cut);
    if (c.clip) {
      EXPECT_EQ(state_.m_nClipIndex, c.clipIndex);
    }
    EXPECT_EQ(state_.m_nPickIndex, c.pickIndex);
    if (c.more) c.more(*this);
  }
}

// A pick copies the entry into the pattern with the entry as its inheritance source, by the
// project's source for objects placed from that palette; a pick past the list falls back to
// the empty entry.
TEST_F(PaletteOpsTest, PicksCarryTheirSource) {
  ASSERT_TRUE(PickCell(ctx_, kCommonBlocks, 4));
  EXPECT_EQ(state_.m_vPatternBlock[0].m_strName, "c4");
  EXPECT_EQ(state_.m_vPatternBlock[0].m_nInheritPalette, kPaletteCommon);
  EXPECT_EQ(state_.m_vPatternBlock[0].m_nInheritIndex, 4);
  ASSERT_TRUE(PickCell(ctx_, kStageBlocks, 1));
  EXPECT_EQ(state_.m_nPickSource, kPickStage);
  EXPECT_EQ(state_.m_vPatternBlock[0].m_nInheritPalette, kPaletteStage);
  EXPECT_EQ(state_.m_vPatternBlock[0].m_nInheritIndex, 1);
  EXPECT_FALSE(PickCell(ctx_, kStageBlocks, 4));
  EXPECT_EQ(state_.m_nPickIndex, 1);
  state_.m_nPickIndex = 9;
  PickEntry(ctx_, 0);
  EXPECT_EQ(state_.m_nPickIndex, 0);
  EXPECT_EQ(state_.m_vPatternBlock[0].m_strName, "s0");
  // A pattern lifted from the map is left alone.
  state_.m_nPickIndex = -1;
  state_.m_vPatternBlock[0].m_strName = "lifted";
  PickEntry(ctx_, 0);
  EXPECT_EQ(state_.m_vPatternBlock[0].m_strName, "lifted");
}

// What a layer's palettes frame is what the pen places there: after layer changes, a
// lift from the map and the editing made anew for a new main editor, the pick of every
// layer names the entry whose record its pattern holds, or is a lift (-1) whose size its
// pattern records fill.
TEST_F(PaletteOpsTest, EveryLayerPlacesWhatItsPickFrames) {
  constexpr PaletteRef kCommonCharas{0, 1};
  constexpr PaletteRef kStageCharas{1, 1};
  // Picks by the palette windows' clicks on the edit layer, a Shift lift of the map's
  // 2 × 2 corner, and the reset of a new main editor.
  auto pick = [this](PaletteRef ref, int cell) {
    state_.ChooseLayer(ref.kind);
    ASSERT_TRUE(PickCell(ctx_, ref, cell));
  };
  auto lift = [this](int layer) {
    state_.ChooseLayer(layer);
    state_.m_nMode = kModeSelect;  // as the right press starts a lift
    state_.m_nPickIndex = -1;
    state_.m_nAnchorX = 0;
    state_.m_nAnchorY = 0;
    state_.Mouse().nCellX = 1;
    state_.Mouse().nCellY = 1;
    CopySelection(stage_, state_, true);
    state_.SetModeFromTool();
  };
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"a stage pick on blocks, a common pick on characters",
       [&] {
         pick(kStageBlocks, 3);
         pick(kCommonCharas, 2);
       }},
      {"a common pick on blocks, a stage pick on characters",
       [&] {
         pick(kCommonBlocks, 4);
         pick(kStageCharas, 1);
       }},
      {"picks on both layers, then the editing made anew",
       [&] {
         pick(kStageBlocks, 2);
         pick(kCommonCharas, 3);
         state_.ResetEditing();
       }},
      {"a pick on characters, then a Shift lift on blocks",
       [&] {
         pick(kCommonCharas, 3);
         lift(kLayerBlock);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Fill(common_.m_vChara, "cc", 5);
    Fill(stage_.m_vPaletteChara, "sc", 3);
    // Entry 0 is the empty entry, as a new pick's pattern is.
    common_.m_vBlock[0] = cEdBlock();
    stage_.m_vPaletteBlock[0] = cEdBlock();
    common_.m_vChara[0] = cEdChara();
    stage_.m_vPaletteChara[0] = cEdChara();
    for (int x : {0, 1}) {
      for (int y : {0, 1}) {
        stage_.m_vBlock[stage_.CellIndex(x, y)] = common_.m_vBlock[1 + x + 2 * y];
        stage_.m_vChara[stage_.CellIndex(x, y)] = common_.m_vChara[1 + x + 2 * y];
      }
    }
    c.act();
    for (int layer : {kLayerBlock, kLayerChara, kLayerBlock, kLayerChara}) {
      state_.ChooseLayer(layer);
      SCOPED_TRACE(layer);
      WithLayer(layer, [&](auto tag) {
        const auto& pattern = PatternLayer(state_, tag);
        if (state_.m_nPickIndex < 0) {
          EXPECT_EQ(static_cast<int>(pattern.size()),
                    state_.m_nPatternWidth * state_.m_nPatternHeight);
          return;
        }
        const PaletteRef framed{state_.m_nPickSource, layer};
        ASSERT_LT(state_.m_nPickIndex, PaletteCount(ctx_, framed));
        EXPECT_EQ(state_.m_nPatternWidth * state_.m_nPatternHeight, 1);
        EXPECT_EQ(pattern[0].m_strName, PaletteEntryName(ctx_, framed, state_.m_nPickIndex));
      });
    }
  }
}

TEST_F(PaletteOpsTest, PopupItemStates) {
  const int all[] = {ID_ENTRY_EDIT,        ID_ENTRY_CUT,         ID_ENTRY_COPY,
                     ID_ENTRY_PASTE,       ID_ENTRY_INSERT_COPY, ID_ENTRY_COPY_TO_END,
                     ID_ENTRY_INSERT_NEW,  ID_ENTRY_DELETE};
  struct Case {
    int cell;
    bool clip, cut;
    std::vector<int> enabled;
  };
  const Case cases[] = {
      {3, false, false,
       {ID_ENTRY_EDIT, ID_ENTRY_CUT, ID_ENTRY_COPY, ID_ENTRY_INSERT_NEW, ID_ENTRY_DELETE}},
      {3, true, false,
       {ID_ENTRY_EDIT, ID_ENTRY_CUT, ID_ENTRY_COPY, ID_ENTRY_PASTE, ID_ENTRY_INSERT_COPY,
        ID_ENTRY_COPY_TO_END, ID_ENTRY_INSERT_NEW, ID_ENTRY_DELETE}},
      {3, true, true,
       {ID_ENTRY_EDIT, ID_ENTRY_CUT, ID_ENTRY_COPY, ID_ENTRY_INSERT_COPY, ID_ENTRY_COPY_TO_END,
        ID_ENTRY_INSERT_NEW, ID_ENTRY_DELETE}},
      {0, false, false, {}},
      {0, true, true, {ID_ENTRY_COPY_TO_END}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.cell << " clip " << c.clip << " cut " << c.cut);
    const std::vector<PopupItemState> states = PalettePopupStates(c.cell, c.clip, c.cut);
    ASSERT_EQ(states.size(), std::size(all));
    for (const PopupItemState& state : states) {
      const bool expected =
          std::find(c.enabled.begin(), c.enabled.end(), state.id) != c.enabled.end();
      EXPECT_EQ(state.enabled, expected) << state.id;
    }
  }
}

}  // namespace
