// The rules of the object editors apart from their windows: the preview's animation
// table on the game's sequencer, the graphic kinds' ranges, the picker's cells, the name
// taken from a file, the relabelling of parameter edits by a kind, the colour swatch,
// the frame lists' rows and the entries the database window gives its lists; ranges of a
// palette list moved, copied and deleted with the edited index kept inside the list, and
// the groups the placed characters use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/objects/anime_preview.h"
#include "editor/objects/chara_groups.h"
#include "editor/objects/data_move.h"
#include "editor/objects/database_tabs.h"
#include "editor/objects/frame_rows.h"
#include "editor/objects/graphic_cell.h"
#include "editor/objects/graphic_kind.h"
#include "editor/objects/kind_relabel.h"
#include "project/database.h"

namespace {

cEdAnime AnimeOf(const std::vector<std::pair<int, int>>& frames) {
  cEdAnime anime;
  anime.m_vFrame.clear();
  for (const auto& [cell, time] : frames) {
    cEdAnimeFrame frame;
    frame.m_nCell = cell;
    frame.m_nTime = time;
    anime.m_vFrame.push_back(frame);
  }
  return anime;
}

TEST(AnimePreview, EachFrameLastsSixTicksATenthAndTheTableLoops) {
  cAnimator animator;
  RebuildAnimation(animator, AnimeOf({{3, 5}, {7, 1}}));
  ASSERT_EQ(animator.m_vAnime.size(), 1u);
  const cVector<ANIMEFRAME>& table = animator.m_vAnime[0];
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].nImage, 3);
  EXPECT_EQ(table[0].nTime, 30);
  EXPECT_EQ(table[1].nTime, 6);
  EXPECT_EQ(table.back().nImage, ANIME_LOOP);
  EXPECT_EQ(table.back().nTime, 0);

  // Time 5 keeps frame 3 for 30 ticks, then frame 7 for 6, then frame 3 again.
  EXPECT_EQ(animator.GetImage(), 3);
  for (int tick = 1; tick < 30; ++tick) ASSERT_EQ(animator.Update(), 3) << tick;
  EXPECT_EQ(animator.Update(), 7);
  for (int tick = 1; tick < 6; ++tick) ASSERT_EQ(animator.Update(), 7) << tick;
  EXPECT_EQ(animator.Update(), 3);

  // A rebuild starts the new animation at its first frame.
  animator.Update();
  RebuildAnimation(animator, AnimeOf({{9, 1}}));
  EXPECT_EQ(animator.m_nFrame, 0);
  EXPECT_EQ(animator.m_nCount, 0);
  EXPECT_EQ(animator.GetImage(), 9);
}

TEST(AnimePreview, TheFlyingOffsetBelongsToTheSetsFlyingRowsOnly) {
  struct Case {
    bool fromSet;
    int row;
    int shift;
  };
  const Case cases[] = {{true, 0, 0}, {true, 1, 0}, {true, 2, 12}, {true, 3, 12},
                        {false, 2, 0}, {false, 3, 0}};
  for (const Case& c : cases) {
    AnimePatternOrigin origin;
    origin.fromSetPage = c.fromSet;
    origin.row = c.row;
    origin.flyOffset = 12;
    EXPECT_EQ(PatternFlyingShift(origin), c.shift) << c.fromSet << " row " << c.row;
  }
}

TEST(GraphicKinds, RangesFrameAndPickerByKindAndUse) {
  struct Case {
    int kind;
    GraphicFrameUse use;
    int numberMax;
    bool frameEnabled;
    bool frameRangeSet;
    int frameMin, frameMax;
    bool picker;
  };
  const Case cases[] = {
      // Three exclusive entries: cells 1 to 2, start frames to 239, no picker.
      {kGraphicExclusive, GraphicFrameUse::kSampleStart, 2, true, true, 0, 239, false},
      {kGraphicChara, GraphicFrameUse::kSampleStart, 119, true, true, 0, 19, true},
      {kGraphicBlock, GraphicFrameUse::kSampleStart, 119, false, false, 0, 0, true},
      {kGraphicItem, GraphicFrameUse::kSampleStart, 119, false, false, 0, 0, true},
      {kGraphicShot, GraphicFrameUse::kSampleStart, 119, false, false, 0, 0, true},
      {kGraphicChara, GraphicFrameUse::kFrame, 119, true, true, 0, 39, true},
      {kGraphicExclusive, GraphicFrameUse::kFrame, 2, true, true, 0, 239, false},
      {kGraphicChara, GraphicFrameUse::kOffset, 119, true, true, -19, 19, true},
      {kGraphicExclusive, GraphicFrameUse::kOffset, 2, true, true, -239, 239, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const GraphicKindRule rule = GraphicKindRules(c.kind, c.use, 3);
    EXPECT_EQ(rule.numberMin, 1);
    EXPECT_EQ(rule.numberMax, c.numberMax);
    EXPECT_EQ(rule.frameEnabled, c.frameEnabled);
    EXPECT_EQ(rule.frameRangeSet, c.frameRangeSet);
    if (c.frameRangeSet) {
      EXPECT_EQ(rule.frameMin, c.frameMin);
      EXPECT_EQ(rule.frameMax, c.frameMax);
    }
    EXPECT_EQ(rule.pickerEnabled, c.picker);
  }
}

TEST(GraphicCells, CellsRunDownTheColumnsAndSourcesPickTheirSheets) {
  EXPECT_EQ(CellAtPoint(64, 128), 34);
  EXPECT_EQ(CellAtPoint(95, 159), 34);
  EXPECT_EQ(CellAtPoint(0, 0), 0);
  EXPECT_EQ(CellAtPoint(0, 479), 14);
  EXPECT_EQ(CellAtPoint(32, 0), 15);
  EXPECT_EQ(CellAtPoint(255, 479), 119);
  EXPECT_EQ(CellLeft(34), 64);
  EXPECT_EQ(CellTop(34), 128);

  EXPECT_EQ(PickerSheetOfSource(1), kPickCharas);
  EXPECT_EQ(PickerSheetOfSource(2), kPickItems);
  EXPECT_EQ(PickerSheetOfSource(3), kPickShots);
  EXPECT_EQ(PickerSheetOfSource(4), -1);  // the exclusive bitmaps open nothing
  EXPECT_EQ(PickerSheetOfSource(0), kPickBlocks);
  EXPECT_EQ(PickerSheetOfSource(5), kPickBlocks);
}

TEST(NameFromFile, TheFileNameWithoutFolderAndExtension) {
  // "ソ" in code page 932: its second byte is '\'.
  const std::string so = "\x83\x5C";
  struct Case {
    std::string path;
    bool taken;
    std::string name;
  };
  const Case cases[] = {
      {"bmp\\chara_sp\\hero.bmp", true, "hero"},
      {"hero.bmp", true, "hero"},
      {"bmp\\" + so + ".bmp", true, so},            // the trail byte is no separator
      {"bmp\\a" + so + "b.wav", true, "a" + so + "b"},
      {"bmp\\hero", false, "元の名前"},            // no extension: the name stays
      {"bmp.v2\\hero", false, "元の名前"},
      {"", false, "元の名前"},
  };
  for (const Case& c : cases) {
    std::string name = "元の名前";
    EXPECT_EQ(NameFromFile(c.path, name), c.taken) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
  }
}

std::vector<int> Defaults(const KindRelabelStep& step) {
  std::vector<int> values;
  for (const RelabelledParam& param : step.params) values.push_back(param.value);
  return values;
}

std::vector<bool> Enables(const KindRelabelStep& step) {
  std::vector<bool> enables;
  for (const RelabelledParam& param : step.params) enables.push_back(param.enabled);
  return enables;
}

TEST(KindRelabel, TheEffectKindsRelabelAndResetOnlyOnAChange) {
  // The character effects: 破裂 (1) then レンズ (12).
  cKindRelabel chara(CharaEffectRelabel());
  KindRelabelStep first = chara.Apply(1, true, true);
  EXPECT_FALSE(first.resetValues);  // nothing was applied before
  EXPECT_EQ(chara.LastApplied(), 1);
  KindRelabelStep lens = chara.Apply(12, true, true);
  EXPECT_TRUE(lens.resetValues);
  EXPECT_EQ(Defaults(lens), (std::vector<int>{10, 100, 5, 0, 0}));
  EXPECT_EQ(Enables(lens), (std::vector<bool>{true, true, true, true, true}));
  EXPECT_EQ(lens.params[3].label, "ズレX(dot)");
  EXPECT_EQ(lens.params[3].minimum, -16);
  EXPECT_EQ(lens.note, "Direct3D有効時：遅過ぎ\nDirect3D無効時：遅い");
  EXPECT_FALSE(chara.Apply(12, true, true).resetValues);  // the same kind again

  // The screen effects: 移動 (1) then 波（横） (6), then 点滅 (8).
  cKindRelabel screen(ScrEffectRelabel());
  EXPECT_EQ(screen.LastApplied(), -1);
  screen.Apply(1, true, true);
  KindRelabelStep wave = screen.Apply(6, true, true);
  EXPECT_TRUE(wave.resetValues);
  EXPECT_EQ(Defaults(wave), (std::vector<int>{10, 0, 640, 4, 8}));
  KindRelabelStep blink = screen.Apply(8, true, true);
  EXPECT_EQ(Enables(blink), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(blink.params[2].label, "");
  EXPECT_EQ(blink.params[2].maximum, 0);

  // Selecting an entry relabels without a reset: the screen effects remember only what
  // the kind combo applied, the character effects remember the shown entry's kind too.
  screen.Apply(9, true, true);                      // 回転 chosen for one entry
  KindRelabelStep shown = screen.Apply(10, true, false);  // an entry of kind 円 selected
  EXPECT_FALSE(shown.resetValues);
  EXPECT_EQ(screen.LastApplied(), 9);
  EXPECT_FALSE(screen.Apply(9, true, true).resetValues);  // 回転 keeps its values
  chara.Apply(7, true, false);
  EXPECT_EQ(chara.LastApplied(), 7);

  // A stored kind outside the table: an empty note and the empty parameters of row 0.
  for (int kind : {0, 17, -1}) {
    KindRelabelStep odd = chara.Apply(kind, true, false);
    EXPECT_EQ(odd.note, "") << kind;
    EXPECT_EQ(Enables(odd), (std::vector<bool>(5, false))) << kind;
    EXPECT_EQ(odd.params[0].minimum, 0) << kind;
    EXPECT_EQ(odd.params[0].maximum, 0) << kind;
  }
  EXPECT_EQ(ScrEffectRelabel().note(14), std::string());
  EXPECT_EQ(ScrEffectRelabel().note(13),
            std::string("Direct3D有効時：遅過ぎ\nDirect3D無効時：画面が16bit色以上だと遅過ぎ"));
}

TEST(KindRelabel, OnlyTheColourChangeHasASwatchInsideThePalette) {
  struct Case {
    int kind;
    int value;
    bool swatch;
    int index;
  };
  const Case cases[] = {
      {13, 16, true, 16}, {13, 9999, true, 255}, {13, -16, true, 0},
      {12, 5, false, -1}, {0, 16, false, -1},
  };
  for (const Case& c : cases) {
    int index = -1;
    EXPECT_EQ(CharaEffectSwatch(c.kind, c.value, &index), c.swatch) << c.kind << " " << c.value;
    EXPECT_EQ(index, c.index) << c.kind << " " << c.value;
  }
}

TEST(FrameRows, TheThreeFrameListsRows) {
  std::string text;
  cEdAnimeFrame anime;
  anime.m_nCell = 4;
  anime.m_nTime = 12;
  AnimeFrameRow(text, 0, anime);
  EXPECT_EQ(text, "4-12");
  anime.m_bCommand = 1;
  AnimeFrameRow(text, 0, anime);
  EXPECT_EQ(text, "実行 4-12");

  cEdSwordFrame sword;
  SwordFrameRow(text, 0, sword);
  EXPECT_EQ(text, "前(0,0) 横0 縦0 時間0");
  sword.m_nDirection = 3;
  sword.m_nOffsetX = -20;
  sword.m_nOffsetY = 8;
  sword.m_nWidth = 32;
  sword.m_nHeight = 16;
  sword.m_nTime = 2;
  SwordFrameRow(text, 0, sword);
  EXPECT_EQ(text, "下(-20,8) 横32 縦16 時間2");
  sword.m_nDirection = 9;  // a direction from a file outside the names
  SwordFrameRow(text, 0, sword);
  EXPECT_EQ(text, "(-20,8) 横32 縦16 時間2");

  cEdEffectFrame effect;
  EffectFrameRow(text, 0, effect);
  EXPECT_EQ(text, "0-1");
}

TEST(DatabaseTabs, ShortListsGetTheirTabsEntries) {
  cEdDatabase database;
  database.ForEachList([](auto& list, int) { list.clear(); });
  database.m_vEffect.resize(5);
  EnsureDatabaseEntries(database);
  EXPECT_EQ(database.m_vAnimeSet.size(), 1u);
  EXPECT_EQ(database.m_vAnimeSet[0].m_vAnime.size(), 4u);
  EXPECT_EQ(database.m_vAnime.size(), 2u);
  EXPECT_EQ(database.m_vSwordType.size(), 1u);
  EXPECT_EQ(database.m_vSwordType[0].m_vFrame.size(), 1u);
  EXPECT_EQ(database.m_vEffect.size(), 5u);  // a longer list keeps its entries
  for (const cEdBmpCharaExc& entry : database.m_vBmpCharaExc) {
    EXPECT_EQ(entry.m_bHuge, 0);
    EXPECT_EQ(entry.m_nHugeSize, 2);
  }
  EXPECT_EQ(database.m_vBgm.size(), 2u);
}

TEST(DataMoveTest, RangesMovedCopiedAndDeleted) {
  struct Case {
    const char* name;
    int from, to, destination, operation;
    std::vector<int> list;  // the entries that had those numbers before
    int edited, editedAfter;
  };
  const std::vector<int> ten = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const Case cases[] = {
      {"a range moved down", 2, 3, 7, kDataMove, {0, 1, 4, 5, 6, 2, 3, 7, 8, 9}, 5, 5},
      {"a range moved up", 5, 6, 2, kDataMove, {0, 1, 5, 6, 2, 3, 4, 7, 8, 9}, 5, 5},
      {"a destination inside the range", 3, 6, 5, kDataMove, ten, 5, 5},
      {"a destination just after the range", 4, 4, 5, kDataMove, ten, 5, 5},
      {"one entry moved past its neighbour", 4, 4, 6, kDataMove, {0, 1, 2, 3, 5, 4, 6, 7, 8, 9},
       5, 5},
      {"a range moved to the end", 2, 3, 10, kDataMove, {0, 1, 4, 5, 6, 7, 8, 9, 2, 3}, 5, 5},
      {"copies appended", 1, 2, 10, kDataCopyInsert, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2}, 5, 5},
      {"the edited entry deleted at the end", 8, 9, 1, kDataDelete, {0, 1, 2, 3, 4, 5, 6, 7}, 9,
       7},
      {"a range ending before it starts", 6, 5, 1, kDataDelete, ten, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cVector<int> list(ten);
    MoveRange(list, c.from, c.to, c.destination, c.operation);
    EXPECT_EQ(std::vector<int>(list), c.list);
    EXPECT_EQ(ClampEditIndex(c.edited, static_cast<int>(list.size())), c.editedAfter);
  }
}

TEST(CharaGroupsTest, GroupsOfThePlacedCharacters) {
  cVector<cEdChara> grid(12);
  auto place = [&](int cell, int group, bool flag) {
    grid[cell].m_nGraphicNo = 1;
    grid[cell].m_nGroupNo = static_cast<int16_t>(group);
    grid[cell].m_bGroup = flag ? 1 : 0;
  };
  place(1, 3, true);
  place(4, 3, true);
  place(7, 12, true);
  place(8, 5, false);  // a group without "グループあり" counts for none
  place(9, 60, true);  // nor does a number past the last group
  place(10, -1, true);
  const auto used = UsedCharaGroups(grid);
  for (int group = 0; group < kCharaGroupCount; ++group) {
    EXPECT_EQ(used[group], group == 3 || group == 12) << group;
  }
}

}  // namespace
