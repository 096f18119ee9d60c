// The play screen's parts that stand on values: background and block layers, the status
// window, the screen colour and the screen effects, the wait loop and the stage results.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/timing.h"
#include "game/play/flow_services.h"
#include "game/play/input_state.h"
#include "game/play/modal_wait.h"
#include "game/play/play_layers.h"
#include "game/play/screen_effects.h"
#include "game/play/stage_results.h"
#include "game/play/status_window.h"
#include "project/effect_data.h"
#include "project/system_data.h"
#include "tests/game/play/fakes/contract_fakes.h"
#include "tests/game/play/fakes/service_fakes.h"
#include "tests/support/test_support.h"

namespace {

// ---------------------------------------------------------------------------------------
// Background layers

cEdBackground PictureLayer(int front = 0) {
  // A shown picture layer, not a fill, that scrolls one to one with the view on both axes; front =
  // 1 puts it on the front side.
  cEdBackground layer;
  layer.m_bShow = 1;
  layer.m_bFillColor = 0;
  layer.m_bFront = front;
  layer.m_dScrollX = 1.0;
  layer.m_dScrollY = 1.0;
  return layer;
}

// The same layer turned into a plain fill of the given palette colour.
cEdBackground ColourLayer(int colour, int front = 0) {
  cEdBackground layer = PictureLayer(front);
  layer.m_bFillColor = 1;
  layer.m_nColor = colour;
  return layer;
}

// Going by the cases, a tile reads screen x, screen y, source x, source y, width, height over a
// 640 x 480 screen: the first column and row take what is left of the picture past the origin, and
// later ones are whole tiles up to the screen edge.
TEST(BackgroundTiles, FirstTileStartsAtTheOriginColumnThenWholeTiles) {
  struct Case {
    int32_t x, y, w, h;
    std::vector<cTile> first;  // the first tiles, row by row
    size_t count;
  };
  // In the negative case -100 wraps to 700 and -30 to 450 in an 800 x 480 picture, giving columns
  // of 100 and 800 and rows of 30 and 480, hence four tiles.
  const Case cases[] = {
      // 800 px scrolled to 700: 100 px from column 700, then one whole tile.
      {700, 0, 800, 480, {{0, 0, 700, 0, 100, 480}, {100, 0, 0, 0, 800, 480}}, 2},
      // A negative origin wraps into the picture.
      {-100, -30, 800, 480, {{0, 0, 700, 450, 100, 30}, {100, 0, 0, 450, 800, 30},
                              {0, 30, 700, 0, 100, 480}}, 4},
      // A small picture: columns at 0, 200, 400, 600 (600 <= 639) and five rows.
      {0, 0, 200, 100, {{0, 0, 0, 0, 200, 100}, {200, 0, 0, 0, 200, 100}}, 20},
      // A tile ending exactly at 640 is the last of its row.
      {0, 0, 640, 480, {{0, 0, 0, 0, 640, 480}}, 1},
  };
  for (const Case& c : cases) {
    const std::vector<cTile> tiles = TileScreen(c.x, c.y, c.w, c.h);
    ASSERT_EQ(tiles.size(), c.count) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    for (size_t i = 0; i < c.first.size(); ++i) EXPECT_TRUE(tiles[i] == c.first[i]) << i;
  }
  // A zero-width picture yields no tiles.
  EXPECT_TRUE(TileScreen(0, 0, 0, 480).empty());
}

TEST(BackgroundTiles, OriginFollowsTheViewByItsSpeedOrItsAutomaticOffset) {
  cEdBackground parallax = PictureLayer();
  parallax.m_dScrollX = 0.5;
  parallax.m_dScrollY = 0.25;
  // x: trunc((trunc(1020.6 + 0.5) - 320) x 0.5) = 350; y: trunc((trunc(800.9) - 320) x 0.25).
  cLayerOrigin o = BackgroundOrigin(parallax, 1020.6, 800.9, 320);
  EXPECT_EQ(o.x, 350);
  EXPECT_EQ(o.y, 120);
  // With automatic scroll the speed is not applied: the origin is the view's distance from 320
  // plus the stored offset, so y is 0 + 7.
  cEdBackground automatic = PictureLayer();
  automatic.m_bAutoScrollX = automatic.m_bAutoScrollY = 1;
  automatic.m_dOffsetX = 50.5;
  automatic.m_dOffsetY = 7;
  o = BackgroundOrigin(automatic, 330.7, 320, 320);
  EXPECT_EQ(o.x, 61);  // trunc(330.7 + 50.5 - 320)
  EXPECT_EQ(o.y, 7);
}

// Each call moves an automatic layer's offset by minus its speed and wraps it into the picture's
// size; a layer without automatic scroll, or whose picture is 0 x 0, keeps its offset.
TEST(BackgroundTiles, AutomaticScrollWrapsIntoThePicture) {
  cVector<cEdBackground> layers(3, PictureLayer());
  layers[0].m_bAutoScrollX = 1;
  layers[0].m_dScrollX = 30;
  layers[0].m_dOffsetX = 10;  // 10 - 30 -> 80 in a 100-wide picture
  layers[0].m_bAutoScrollY = 1;
  layers[0].m_dScrollY = -20;
  layers[0].m_dOffsetY = 45;  // 45 + 20 -> 65 - 50 = 15 in a 50-high picture
  layers[1].m_dOffsetX = 10;  // no automatic scroll: left alone
  layers[2].m_bAutoScrollX = 1;  // no picture: left alone
  layers[2].m_dScrollX = 30;
  ScrollBackgrounds(layers, {{100, 50}, {100, 50}, {0, 0}});
  EXPECT_DOUBLE_EQ(layers[0].m_dOffsetX, 80);
  EXPECT_DOUBLE_EQ(layers[0].m_dOffsetY, 15);
  EXPECT_DOUBLE_EQ(layers[1].m_dOffsetX, 10);
  EXPECT_DOUBLE_EQ(layers[2].m_dOffsetX, 0);
}

// The back side (third argument 0) with nothing shown gets a single fill of colour 16, while the
// front side gets an empty plan.
TEST(BackgroundPlan, EmptyBackShowsColour16AndTheFirstBackPictureIsUnkeyed) {
  const std::vector<cLayerPicture> pictures(4, cLayerPicture{64, 64});
  // Nothing shown at all.
  cVector<cEdBackground> hidden(2, PictureLayer());
  for (cEdBackground& layer : hidden) layer.m_bShow = 0;
  std::vector<cLayerDraw> plan = PlanBackgrounds(hidden, pictures, 0, 320, 320, 320);
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].nKind, cLayerDraw::kFill);
  EXPECT_EQ(plan[0].nColour, 16u);
  EXPECT_TRUE(PlanBackgrounds(hidden, pictures, 1, 320, 320, 320).empty());

  // Shown layers only on the front side, or a back picture without its bitmap: the back
  // still gets colour 16.
  cVector<cEdBackground> frontOnly{PictureLayer(1)};
  plan = PlanBackgrounds(frontOnly, pictures, 0, 320, 320, 320);
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].nColour, 16u);
  // A shown back layer whose picture is 0 x 0 counts as nothing drawn, so the colour 16 fill
  // stands in.
  plan = PlanBackgrounds(cVector<cEdBackground>{PictureLayer()}, {{0, 0}}, 0, 320, 320, 320);
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].nColour, 16u);

  // Back: picture, colour, picture; front: picture. Keys by the count drawn so far.
  cVector<cEdBackground> layers{PictureLayer(), ColourLayer(40), PictureLayer(), PictureLayer(1)};
  // The first picture is unkeyed because nothing lies under it; after the fill of 40, layer 2's
  // picture is keyed, and layer 3 appears only in the front plan.
  plan = PlanBackgrounds(layers, pictures, 0, 320, 320, 320);
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[0].nKind, cLayerDraw::kPicture);
  EXPECT_EQ(plan[0].bKeyed, 0);
  EXPECT_EQ(plan[1].nKind, cLayerDraw::kFill);
  EXPECT_EQ(plan[1].nColour, 40u);
  EXPECT_EQ(plan[2].nLayer, 2);
  EXPECT_EQ(plan[2].bKeyed, 1);
  plan = PlanBackgrounds(layers, pictures, 1, 320, 320, 320);
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].nLayer, 3);
  EXPECT_EQ(plan[0].bKeyed, 1);  // the front side keys even its first layer
}

// Layers 0 to 7 are hidden but still hold the eight picture slots, so layer 8, a shown picture, is
// left out while colour layer 9 still gives its fill of 99.
TEST(BackgroundPlan, PictureLayersBeyondTheEightSlotsAreSkippedColourLayersStillFill) {
  cVector<cEdBackground> layers(10, PictureLayer());
  for (int i = 0; i < 8; ++i) layers[i].m_bShow = 0;
  layers[9] = ColourLayer(99);
  const std::vector<cLayerPicture> pictures(10, cLayerPicture{64, 64});
  const std::vector<cLayerDraw> plan = PlanBackgrounds(layers, pictures, 0, 320, 320, 320);
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].nKind, cLayerDraw::kFill);
  EXPECT_EQ(plan[0].nColour, 99u);
  // Nor does the automatic scroll touch a layer without a slot.
  layers[8].m_bAutoScrollX = 1;
  layers[8].m_dScrollX = 5;
  ScrollBackgrounds(layers, pictures);
  EXPECT_DOUBLE_EQ(layers[8].m_dOffsetX, 0);
}

// ---------------------------------------------------------------------------------------
// Block layers

cEdBlock Block(int16_t graphic) {
  cEdBlock block;
  block.m_nGraphicNo = graphic;
  block.m_nBlockType = 1;
  return block;
}

// View x 330.9 truncates to 330 = 10 x 32 + 10 and y 345.2 to 345 = 10 x 32 + 25, giving the first
// column and row and the pixel shifts.
TEST(BlockLayer, VisibleRangeAndPositionsFollowTheTruncatedView) {
  const cBlockRange r = VisibleBlockRange(330.9, 345.2);
  EXPECT_EQ(r.firstColumn, 10);
  EXPECT_EQ(r.shiftX, 10);
  EXPECT_EQ(r.firstRow, 10);
  EXPECT_EQ(r.shiftY, 25);

  // Placed cells land ten columns and ten rows in: cell (0, 0) is planned at column 10, row 10,
  // and cell (19, 14) at column 29, row 24.
  cBlockMap map;
  ASSERT_TRUE(map.Resize(20, 15));
  cVector<cEdBlock> placed;
  auto place = [&](int x, int y, cEdBlock block) {
    block.m_nCellX = static_cast<int16_t>(x);
    block.m_nCellY = static_cast<int16_t>(y);
    placed.push_back(block);
  };
  place(0, 0, Block(5));
  place(1, 0, Block(0));  // no graphic
  cEdBlock front = Block(6);
  front.m_bFront = 1;
  place(2, 0, front);
  cEdBlock clear = Block(7);
  clear.m_bTransparent = 1;  // not drawn, still solid
  place(3, 0, clear);
  place(20 - 1, 14, Block(8));  // the stage's bottom right, at the view's far edge
  map.Place(placed);
  const cConditionSubject subject;
  std::vector<cBlockDraw> plan = PlanBlocks(map, 0, 330.9, 345.2, subject);
  // Of the five blocks, the back plan keeps the two that have a graphic and are neither front nor
  // transparent; the screen x is (column - first column) x 32 minus the shift.
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_EQ(plan[0].column, 10);
  EXPECT_EQ(plan[0].row, 10);
  EXPECT_EQ(plan[0].x, -10);
  EXPECT_EQ(plan[0].y, -25);
  EXPECT_EQ(plan[1].column, 29);
  EXPECT_EQ(plan[1].x, 19 * 32 - 10);
  EXPECT_EQ(plan[1].y, 14 * 32 - 25);
  plan = PlanBlocks(map, 1, 330.9, 345.2, subject);
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].x, 2 * 32 - 10);
  // The transparent block at map (13, 10) is left out of drawing, but its hit type is still 1.
  EXPECT_EQ(GetBlockHitType(map.At(13, 10), 0, subject), 1);

  // At the far corner of the field the range runs past the map: those cells are left out.
  plan = PlanBlocks(map, 0, 40 * 32 - 640 + 16, 35 * 32 - 480 + 16, subject);
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].column, 29);
  EXPECT_EQ(plan[0].row, 24);
}

// Cell n sits at (n / 15 x 32, n % 15 x 32): 17 is column 1, row 2, and 14 is column 0, row 14.
TEST(BlockLayer, MarksGoDownTheColumnsFifteenToAColumn) {
  EXPECT_EQ(MarkCellPosition(17).x, 32);
  EXPECT_EQ(MarkCellPosition(17).y, 64);
  EXPECT_EQ(MarkCellPosition(14).x, 0);
  EXPECT_EQ(MarkCellPosition(14).y, 448);
}

// ---------------------------------------------------------------------------------------
// Status window

class StatusWindowTest : public ::testing::Test {
 protected:
  // Every item is shown with its icon, six digits, and no label, threshold or number, while lives
  // get two digits; the widths in the tests are worked from these settings.
  void SetUp() override {
    SystemData().SetDefault();
    for (int i = 0; i < kStatusItems; ++i) {
      cEdStatusItem& item = Item(i);
      item.m_bShow = 1;
      item.m_bSymbol = 1;
      item.m_nDigits = 6;
      item.m_strLabel = "";
      item.m_nThreshold = 0;
      item.m_nThresholdUnit = 0;
      item.m_bShowNumber = 0;
    }
    Item(kStatusLives).m_nDigits = 2;
  }
  // SystemData is global, so the defaults are put back after each test.
  void TearDown() override { SystemData().SetDefault(); }
  cEdStatusItem& Item(int i) { return SystemData().m_vStatusItem[i]; }
  // Builds the item pointer array that LayoutStatusWindow takes; a stageShows of 0 stands for the
  // stage's window being off.
  cStatusLayout Layout(const cStatusValues& values, int stageShows = 1) {
    const cEdStatusItem* items[kStatusItems];
    for (int i = 0; i < kStatusItems; ++i) items[i] = &Item(i);
    return LayoutStatusWindow(items, values, stageShows);
  }
  // Keeps only the text parts, in layout order, so tests can check the first and last strings.
  static std::vector<std::string> Texts(const cStatusLayout& layout) {
    std::vector<std::string> texts;
    for (const cStatusPart& part : layout.parts) {
      if (part.nKind == cStatusPart::kText) texts.push_back(part.text);
    }
    return texts;
  }
};

// A number takes 16 px a digit beside a 16 px icon; a label replaces the icon, and "SP" takes 32,
// so the SP item is 32 + 50.
TEST_F(StatusWindowTest, WidthsAndGapSpreadTheShownItems) {
  // Icons: 16 + 96 for the scores, 16 + 50 for the gauges, 16 + 32 for the lives.
  EXPECT_EQ(StatusItemWidth(kStatusWorldScore, Item(0)), 112);
  EXPECT_EQ(StatusItemWidth(kStatusHp, Item(2)), 66);
  EXPECT_EQ(StatusItemWidth(kStatusLives, Item(4)), 48);
  Item(kStatusSp).m_bSymbol = 0;
  Item(kStatusSp).m_strLabel = "SP";
  EXPECT_EQ(StatusItemWidth(kStatusSp, Item(3)), 32 + 50);
  Item(kStatusScore).m_bShow = 0;
  // With the score hidden, four items remain, and a gap sits before the first, between each pair
  // and after the last, so the spare width is split five ways.
  const cStatusLayout layout = Layout(cStatusValues());
  // 112 + 66 + 82 + 48 = 308 over four items: gap (638 - 308) / 5 = 66.
  EXPECT_EQ(layout.nGap, 66);
  ASSERT_EQ(layout.parts[0].nKind, cStatusPart::kIcon);
  EXPECT_EQ(layout.parts[0].x, 66);
  EXPECT_EQ(layout.parts[0].y, 3);
  EXPECT_EQ(layout.parts[1].x, 66 + 16);  // the score beside its icon
  // The hit-point item follows after its width and the gap; its icon is cell 2.
  EXPECT_EQ(layout.parts[2].x, 66 + 112 + 66);
  EXPECT_EQ(layout.parts[2].sx, 32);
  EXPECT_EQ(layout.parts[2].sy, 32);

  // The stage's window off: the gap is worked out, nothing is drawn; nothing shown at all.
  EXPECT_FALSE(Layout(cStatusValues(), 0).bDrawn);
  for (int i = 0; i < kStatusItems; ++i) Item(i).m_bShow = 0;
  EXPECT_FALSE(Layout(cStatusValues()).bDrawn);
}

// The dash replaces the number with or without a label, and lives, the last shown item, gives the
// last text; a "%s" label is printed as it stands before 1200.
TEST_F(StatusWindowTest, UnlimitedLivesShowADash) {
  cStatusValues values;
  values.nTotalScore = 1200;
  values.nLives = kUnlimitedLives;
  EXPECT_EQ(Texts(Layout(values)).back(), "-");
  values.nLives = 3;
  EXPECT_EQ(Texts(Layout(values)).back(), "3");
  Item(kStatusLives).m_bSymbol = 0;
  Item(kStatusLives).m_strLabel = "L";
  EXPECT_EQ(Texts(Layout(values)).back(), "L3");
  values.nLives = kUnlimitedLives;
  EXPECT_EQ(Texts(Layout(values)).back(), "L-");
  Item(kStatusWorldScore).m_bSymbol = 0;
  Item(kStatusWorldScore).m_strLabel = "%s";  // a label is text, never a format
  EXPECT_EQ(Texts(Layout(values)).front(), "%s1200");
}

TEST_F(StatusWindowTest, GaugeFillAndItsLowRow) {
  struct Case {
    int32_t value, maximum, width;
  };
  // The fill is value x 50 / maximum, truncated: 1 / 3 gives 16 and 999999 / 1000000 gives 49, not
  // 50; a maximum of 0 gives 0 whatever the value.
  for (const Case& c : {Case{50, 100, 25}, Case{0, 0, 0}, Case{7, 0, 0}, Case{7, 7, 50},
                        Case{1, 3, 16}, Case{999999, 1000000, 49}}) {
    EXPECT_EQ(GaugeFillWidth(c.value, c.maximum), c.width) << c.value << "/" << c.maximum;
  }
  // HP at 30 of 100 meets its 30 % threshold, so its fill is read from the low row at 160; SP at
  // 31 % with a threshold of 0 uses the normal row at 144.
  Item(kStatusHp).m_nThreshold = 30;
  Item(kStatusHp).m_nThresholdUnit = 1;  // percent
  Item(kStatusSp).m_bShowNumber = 1;
  for (int i : {kStatusWorldScore, kStatusScore, kStatusLives}) Item(i).m_bShow = 0;
  cStatusValues values;
  values.nHp = 30;
  values.nMaxHp = 100;
  values.nSp = 31;
  values.nMaxSp = 100;
  const cStatusLayout layout = Layout(values);
  std::vector<cStatusPart> gauges;
  for (const cStatusPart& part : layout.parts) {
    if (part.nKind == cStatusPart::kGauge) gauges.push_back(part);
  }
  // The four gauge parts come in order: HP frame, HP fill, SP frame, SP fill.
  ASSERT_EQ(gauges.size(), 4u);
  // HP: frame at (0, 128), fill 15 wide from the low row; the gauge starts after the icon.
  EXPECT_EQ(gauges[0].sx, 0);
  EXPECT_EQ(gauges[0].sy, 128);
  EXPECT_EQ(gauges[0].w, 50);
  EXPECT_EQ(gauges[0].x, layout.nGap + 16);
  EXPECT_EQ(gauges[1].sy, 160);
  EXPECT_EQ(gauges[1].w, 15);
  // SP: column 64, the normal row (31 % is above the item's own threshold of 0).
  EXPECT_EQ(gauges[2].sx, 64);
  EXPECT_EQ(gauges[3].sy, 144);
  // The SP number in the small font over its gauge.
  const cStatusPart& number = layout.parts.back();
  EXPECT_EQ(number.text, "31");
  EXPECT_EQ(number.nFont, 0);
  EXPECT_EQ(number.x, gauges[2].x);
  EXPECT_EQ(number.y, 6);
}

// A warning is due only when the first argument is nonzero, the last flag is set, and the time
// left is between 1 and the warning time inclusive: 10 of 10 warns, while 11 and 0 do not.
TEST(TimeDisplay, WarningOnTheFirstFrameOfASecondWithinTheWarningTime) {
  struct Case {
    int tick;
    int32_t left, warning;
    int first;
    bool due;
  };
  for (const Case& c : {Case{1, 10, 10, 1, true}, Case{1, 11, 10, 1, false},
                        Case{1, 0, 10, 1, false}, Case{1, 5, 10, 0, false},
                        Case{0, 5, 10, 1, false}}) {
    EXPECT_EQ(TimeWarningDue(c.tick, c.left, c.warning, c.first), c.due)
        << c.tick << " " << c.left << " " << c.warning << " " << c.first;
  }
}

// ---------------------------------------------------------------------------------------
// Screen colour

cScreenColourCommand Colour(int strength, int time, int ret = 0, int flash = 0, int count = 0) {
  cScreenColourCommand c;
  c.nRed = 255;
  c.nGreen = 10;
  c.nBlue = 20;
  c.nStrength = strength;
  c.nTime = time;
  c.bReturn = ret;
  c.bFlash = flash;
  c.nFlashCount = count;
  return c;
}

// The levels drawn over n frames (-1 for a frame that draws nothing).
std::vector<int> Levels(cScreenColour& state, int frames,
                        ScreenColourPath path = ScreenColourPath::kDirect3D) {
  // Each step is an unheld frame on the given path.
  std::vector<int> levels;
  for (int i = 0; i < frames; ++i) {
    const cScreenColourFrame f = StepScreenColorState(state, 0, path);
    levels.push_back(f.bDraw ? f.nLevel : -1);
  }
  return levels;
}

TEST(ScreenColour, ChangeReturnFlashAndStrengthZeroOverTime) {
  cScreenColour state;
  // 255 falls by 42.5 a frame, truncated: 255, 212, 170, 127, 85, 42, then 0 holds with the colour
  // still active.
  StartScreenColor(state, Colour(100, 1), ScreenColourPath::kDirect3D);  // 6 frames
  EXPECT_EQ(Levels(state, 9), (std::vector<int>{255, 212, 170, 127, 85, 42, 0, 0, 0}));
  EXPECT_TRUE(state.bActive);  // a change stays

  // The return goes back from 0 to 255 in the colour of the change, then ends.
  StartScreenColor(state, Colour(0, 1, 1), ScreenColourPath::kDirect3D);
  cScreenColourFrame f = StepScreenColorState(state, 0, ScreenColourPath::kDirect3D);
  EXPECT_EQ(f.nRed, 255);
  EXPECT_EQ(f.nLevel, 0);
  EXPECT_EQ(Levels(state, 7), (std::vector<int>{42, 85, 127, 170, 212, 255, -1}));
  EXPECT_FALSE(state.bActive);
  // Nothing left to return from: a return does nothing.
  StartScreenColor(state, Colour(0, 1, 1), ScreenColourPath::kDirect3D);
  EXPECT_FALSE(state.bActive);

  // Half strength at once (time 0): 255 - 50 x 2.55.
  cScreenColour half;
  // Time 0 reaches the target on the first frame and holds it.
  StartScreenColor(half, Colour(50, 0), ScreenColourPath::kDirect3D);
  EXPECT_EQ(Levels(half, 2), (std::vector<int>{127, 127}));

  // Strength 0 ends at the duration.
  cScreenColour zero;
  StartScreenColor(zero, Colour(0, 1), ScreenColourPath::kDirect3D);
  EXPECT_EQ(Levels(zero, 8), (std::vector<int>{255, 255, 255, 255, 255, 255, 255, -1}));

  // Two flashes of 6 frames: 255 for one frame at each end, then over.
  cScreenColour flash;
  // Each flash runs from 255 down to 42 and back to 255 over seven frames, the second starting at
  // 255 right after the first ends; a frame drawing nothing then closes it.
  StartScreenColor(flash, Colour(100, 1, 0, 1, 2), ScreenColourPath::kDirect3D);
  EXPECT_EQ(Levels(flash, 15), (std::vector<int>{255, 212, 170, 127, 85, 42, 255, 255, 212, 170,
                                                 127, 85, 42, 255, -1}));
}

TEST(ScreenColour, HeldFramesDoNotMoveAndOtherDirectDrawDepthsEndAtOnce) {
  cScreenColour state;
  // A held step (second argument 1) reports 212, the level the next frame draws, without using it
  // up: the next unheld step still draws 212, and only the one after draws 170.
  StartScreenColor(state, Colour(100, 1), ScreenColourPath::kDirect3D);
  StepScreenColorState(state, 0, ScreenColourPath::kDirect3D);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(StepScreenColorState(state, 1, ScreenColourPath::kDirect3D).nLevel, 212);
  }
  EXPECT_EQ(StepScreenColorState(state, 0, ScreenColourPath::kDirect3D).nLevel, 212);
  EXPECT_EQ(StepScreenColorState(state, 0, ScreenColourPath::kDirect3D).nLevel, 170);

  cScreenColour sixteen;
  // Path kNone draws nothing and ends the colour on its first step.
  StartScreenColor(sixteen, Colour(100, 10), ScreenColourPath::kNone);
  EXPECT_EQ(Levels(sixteen, 1, ScreenColourPath::kNone), (std::vector<int>{-1}));
  EXPECT_FALSE(sixteen.bActive);
  // The palette path knows a colour is applied by its flag: a return after the end does
  // nothing.
  StartScreenColor(sixteen, Colour(0, 1, 1), ScreenColourPath::kPalette8);
  EXPECT_FALSE(sixteen.bActive);
}

// ---------------------------------------------------------------------------------------
// Screen effects

cEdScrEffect Effect(int kind, std::vector<int32_t> params) {
  // P1 to P5 fill m_anParam[0..4], and any further values are ignored.
  cEdScrEffect e;
  e.m_nKind = kind;
  for (size_t i = 0; i < params.size() && i < 5; ++i) e.m_anParam[i] = params[i];
  return e;
}

// p is indexed from 1, so p[c.param] is m_anParam[c.param - 1] after raising; values with no
// higher minimum, such as -640 for kind 1 P2 or 25 for kind 2 P1, pass through.
TEST(ScreenEffects, ParametersAreRaisedToTheirDescriptorsMinimum) {
  struct Case {
    int kind;
    int param;
    int32_t stored, used;
  };
  for (const Case& c : {Case{1, 1, 0, 1}, Case{1, 2, -640, -640}, Case{4, 4, 0, 2},
                        Case{6, 5, 0, 1}, Case{8, 2, 0, 1}, Case{10, 4, -3, 1},
                        Case{13, 2, 0, 1}, Case{20, 1, 0, 1}, Case{2, 1, 25, 25}}) {
    std::vector<int32_t> params(5, 0);
    params[c.param - 1] = c.stored;
    EXPECT_EQ(ScreenEffectParams(Effect(c.kind, params)).p[c.param], c.used)
        << "kind " << c.kind << " P" << c.param;
  }
  // For kind 1, P1 = 10 becomes the span's end, reached at 1/6 a frame; kind 4 runs from P2 = 640
  // down to 0 in steps of 640 / 6.
  const cValueSpan move = ScreenEffectSpan(ScreenEffectParams(Effect(1, {10})));
  EXPECT_DOUBLE_EQ(move.to, 10);
  EXPECT_DOUBLE_EQ(move.step, 1.0 / 6);
  const cValueSpan split = ScreenEffectSpan(ScreenEffectParams(Effect(4, {0, 640, 0, 15})));
  EXPECT_DOUBLE_EQ(split.from, 640);
  EXPECT_DOUBLE_EQ(split.to, 0);
  EXPECT_DOUBLE_EQ(split.step, 640.0 / 6);
}

// Each kind is stepped three times on zeroed parameters; shake must stay finite, and the band and
// cell counts of the kinds that use them must be at least 1.
TEST(ScreenEffects, EveryKindRunsOnZeroedParametersWithoutADivisionByZero) {
  for (int kind = 0; kind < kScreenEffectHandlers; ++kind) {
    const cScreenEffectParams params = ScreenEffectParams(Effect(kind, {0, 0, 0, 0, 0}));
    cEffectState instance;
    cScreenEffectWork work;
    cScreenEffectFrame frame;
    for (int i = 0; i < 3; ++i) {
      StepScreenEffectState(params, instance, work, cScreenEffectView(), 0, &frame);
      EXPECT_TRUE(std::isfinite(work.dShake)) << kind;
      if ((kind >= 4 && kind <= 7) || kind == 10) {
        EXPECT_GE(frame.nBand, 1) << kind;
      }
      if (kind == 13) {
        EXPECT_GE(frame.nCell, 1);
      }
    }
  }
}

// P2 = 10 gives turns of ten frames, starting hidden; blink never asks for a copy or a full fill.
TEST(ScreenEffects, BlinkHidesTheObjectsInTurnsOfP2Frames) {
  const cScreenEffectParams params = ScreenEffectParams(Effect(8, {100, 10}));
  cEffectState instance;
  cScreenEffectWork work;
  cScreenEffectFrame frame;
  std::string pattern;
  for (int i = 0; i < 40; ++i) {
    StepScreenEffectState(params, instance, work, cScreenEffectView(), 0, &frame);
    pattern += frame.bHideObjects ? 'h' : 's';
    EXPECT_EQ(frame.bCopy, 0);
    EXPECT_EQ(frame.bFillAll, 0);
  }
  EXPECT_EQ(pattern, std::string(10, 'h') + std::string(10, 's') + std::string(10, 'h') +
                         std::string(10, 's'));
  // Held frames keep the turn.
  for (int i = 0; i < 25; ++i) {
    StepScreenEffectState(params, instance, work, cScreenEffectView(), 1, &frame);
    EXPECT_EQ(frame.bHideObjects, 1);
  }
}

// A kind outside the handler table returns 1 without moving the counter or asking for a copy,
// while default parameters return 0 on every step and never count.
TEST(ScreenEffects, KindsOutsideTheTableAreNeverDispatchedKindZeroNeverEnds) {
  cEffectState instance;
  cScreenEffectWork work;
  cScreenEffectFrame frame;
  for (int kind : {14, 200, -1}) {
    cScreenEffectParams params;
    params.kind = kind;
    params.p[1] = 1;
    EXPECT_EQ(StepScreenEffectState(params, instance, work, cScreenEffectView(), 0, &frame), 1);
    EXPECT_EQ(instance.m_nCounter, 0) << "stepped kind " << kind;
    EXPECT_EQ(frame.bCopy, 0);
  }
  cScreenEffectParams none;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(StepScreenEffectState(none, instance, work, cScreenEffectView(), 0, &frame), 0);
  }
  EXPECT_EQ(instance.m_nCounter, 0);
}

TEST(ScreenEffects, MoveAndShakeGeometry) {
  cEffectState instance;
  cScreenEffectWork work;
  cScreenEffectFrame frame;
  // Move from (0, 0) to (640, 0) over P1 = 10: drawn at the start, then at 64 x v.
  const cScreenEffectParams move = ScreenEffectParams(Effect(1, {10, 0, 0, 640, 0}));
  StepScreenEffectState(move, instance, work, cScreenEffectView(), 1, &frame);
  EXPECT_EQ(frame.x, 0);
  instance.m_dValue = 5;
  StepScreenEffectState(move, instance, work, cScreenEffectView(), 0, &frame);
  StepScreenEffectState(move, instance, work, cScreenEffectView(), 1, &frame);
  EXPECT_EQ(frame.x, 320);

  // Shake by 4 px, 3 times over 1/10 s: 8 px a frame, turning at +-4, filling the strip
  // the copy uncovers.
  work.Reset();
  // Frame 1 is unshifted; after that x swings between +4 and -4, and a 5 px wide, 480 high fill
  // covers the strip the copy leaves bare: x 0 for +4 and 636 for -4.
  const cScreenEffectParams shake = ScreenEffectParams(Effect(2, {1, 4, 3}));
  std::vector<std::vector<int>> seen;
  for (int i = 0; i < 3; ++i) {
    StepScreenEffectState(shake, instance, work, cScreenEffectView(), 0, &frame);
    seen.push_back({frame.x, frame.fillX, frame.fillW, frame.fillH});
  }
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{0, 0, 0, 0}, {4, 0, 5, 480}, {-4, 636, 5, 480}}));
}

TEST(ScreenEffects, CircleLensAndZoomAroundThePlayer) {
  cEffectState instance;
  cScreenEffectWork work;
  cScreenEffectFrame frame;
  cScreenEffectView view;
  view.playerCx = 100;
  view.playerCy = 300;
  instance.m_dValue = 200.7;
  // Kind 10 truncates the value 200.7 to a radius of 200; each half size is the player's larger
  // distance to a side, 540 against 100 across and 300 against 180 down.
  StepScreenEffectState(ScreenEffectParams(Effect(10, {10, 640, 0, 8})), instance, work, view, 1,
                        &frame);
  EXPECT_EQ(frame.nRadius, 200);
  EXPECT_EQ(frame.nHalfWidth, 540);   // 640 - 100
  EXPECT_EQ(frame.nHalfHeight, 300);  // 300 >= 240
  view.bpp = 16;
  // At 16 bpp, kind 12 centres at x 120, and 520 is the distance from there to the right edge at
  // 640.
  StepScreenEffectState(ScreenEffectParams(Effect(12, {10, 0, 0, 20, -10})), instance, work, view,
                        1, &frame);
  EXPECT_EQ(frame.cx, 120);
  EXPECT_EQ(frame.nRadius, 735);  // trunc(sqrt 2 x 520)
  EXPECT_EQ(frame.nClearSize, 4 * 735);
  // Zoom 2x: a 320 x 240 source around the player, kept inside the screen.
  instance.m_dValue = 1280;
  // A value of 1280 against P2 640 is 2x, so the source is 320 x 240 around the player at (100,
  // 300): x, 100 - 160, is held at 0, and y is 300 - 120 = 180.
  StepScreenEffectState(ScreenEffectParams(Effect(11, {10, 640, 1280})), instance, work, view, 1,
                        &frame);
  EXPECT_EQ(frame.bFillAll, 0);
  EXPECT_EQ((std::vector<int>{frame.srcX, frame.srcY, frame.srcW, frame.srcH}),
            (std::vector<int>{0, 180, 320, 240}));
  // A value of 320 is half of 640, so the whole screen shrinks to 320 x 240 placed in the middle
  // at (160, 120).
  instance.m_dValue = 320;  // half size, centred
  StepScreenEffectState(ScreenEffectParams(Effect(11, {10, 640, 1280})), instance, work, view, 1,
                        &frame);
  EXPECT_EQ((std::vector<int>{frame.dstX, frame.dstY, frame.dstW, frame.dstH}),
            (std::vector<int>{160, 120, 320, 240}));
}

// ---------------------------------------------------------------------------------------
// The wait loop

uint32_t g_clock = 0;
// The loop reads this clock through SetTimeSource, and the scripted host moves it on by 100 each
// pass.
uint32_t FakeClock() { return g_clock; }

// The loop's thread and scene: input scripted per pass, the clock moved per pass, the
// quit flag raised after some frames.
class ScriptedLoopHost : public cModalLoopHost {
 public:
  // Each call is one pass of the loop: the clock moves on 100, a posted quit comes back as kQuit,
  // and otherwise the keys are rebuilt so 'Z' is down only on passes where pressed says so.
  Message TakeMessage() override {
    ++pass;
    g_clock += 100;
    if (quitPosted) return kQuit;
    devices.keys.clear();
    if (pressed && pressed(pass)) devices.keys.insert('Z');
    return kNone;
  }
  // Records when the loop asks to quit, which the quit test checks against the clock.
  void PostQuit() override {
    quitPosted = true;
    quitAt = g_clock;
  }
  void Nap() override {}
  bool AppActive() override { return true; }
  // A quitAfterDraws of -1 never raises the flag, and 0 raises it before any draw.
  bool QuitFlag() override { return quitAfterDraws >= 0 && draws >= quitAfterDraws; }
  void DrawScene() override { ++draws; }

  FakeInputDevices devices;
  std::function<bool(int)> pressed;  // button 1 held on that pass
  int pass = 0;
  int draws = 0;
  int quitAfterDraws = -1;
  bool quitPosted = false;
  uint32_t quitAt = 0;
};

// Compares everything the play's input keeps between frames: direction, button, both history lists
// with their heads, and every direction and button run list.
bool SameHistoryAndRuns(const cInputState& a, const cInputState& b) {
  if (a.m_nDir != b.m_nDir || a.m_nButton != b.m_nButton) return false;
  for (int k = 0; k < 2; ++k) {
    if (a.m_anHead[k] != b.m_anHead[k]) return false;
    for (int i = 0; i < cInputState::kRuns; ++i) {
      if (a.m_aHistory[k][i].value != b.m_aHistory[k][i].value ||
          a.m_aHistory[k][i].count != b.m_aHistory[k][i].count) {
        return false;
      }
    }
  }
  auto sameRuns = [](const cKeyRun* x, const cKeyRun* y) {
    for (int i = 0; i < cInputState::kRuns; ++i) {
      if (x[i].pressed != y[i].pressed || x[i].count != y[i].count) return false;
    }
    return true;
  };
  for (int l = 0; l < cInputState::kDirLists; ++l) {
    if (!sameRuns(a.DirRuns(l), b.DirRuns(l))) return false;
  }
  for (int l = 0; l < cInputState::kButtonLists; ++l) {
    if (!sameRuns(a.ButtonRuns(l), b.ButtonRuns(l))) return false;
  }
  return true;
}

class ModalLoopTest : public ::testing::Test {
 protected:
  // The clock starts at 5000 and is read through FakeClock, and TearDown clears the override.
  void SetUp() override {
    g_clock = 5000;
    SetTimeSource(FakeClock);
    inputs.assign(1, cInputState());
  }
  void TearDown() override { SetTimeSource(nullptr); }
  FakeSceneManager manager;
  FakeHostRequests requests;
  cVector<cInputState> inputs;
};

// n of 0, 1 and 5 draws exactly that many frames, and each drawn frame is presented, 6 in all,
// with no sound and holdOff left at 0.
TEST_F(ModalLoopTest, TimedWaitOfNFramesDrawsNFrames) {
  for (int n : {0, 1, 5}) {
    ScriptedLoopHost host;
    ModalWait wait;
    wait.nKind = ModalWait::kOther;
    wait.nFramesLeft = n;
    int32_t holdOff = 0;
    EXPECT_EQ(ModalLoop(wait, inputs, host, holdOff), 1);
    EXPECT_EQ(host.draws, n);
    EXPECT_EQ(holdOff, 0);
  }
  EXPECT_EQ(manager.presents, 0 + 1 + 5);
  EXPECT_TRUE(requests.sounds.empty());
}

// Passes within the key delay ignore button 1, and the closing pass draws nothing, so draws is one
// less than the pass; a key close sets holdOff to 1, with sound 12 for messages and 1 for other
// kinds.
TEST_F(ModalLoopTest, KeyWaitIgnoresButtonOneDuringTheDelayThenClosesOnAFreshPress) {
  struct Case {
    int kind, delay;
    std::vector<int> pressPasses;
    int closingPass, sound;
  };
  // In the second case button 1 is held from pass 9 through 12 and released on 13, so the first
  // fresh press is on pass 14.
  const Case cases[] = {
      // A message: presses on passes 10 (still in the delay) and 12.
      {ModalWait::kMessage, 10, {10, 12}, 12, 12},
      // Held from the delay into the first counted frames: not fresh until pressed anew.
      {ModalWait::kMessage, 10, {9, 10, 11, 12, 14}, 14, 12},
      // Other kinds close with the decide sound.
      {ModalWait::kPicture, 0, {3}, 3, 1},
  };
  for (const Case& c : cases) {
    ScriptedLoopHost host;
    host.pressed = [&c](int pass) {
      for (int p : c.pressPasses) {
        if (p == pass) return true;
      }
      return false;
    };
    ModalWait wait;
    wait.nKind = c.kind;
    wait.bWaitKey = 1;
    wait.nKeyDelay = c.delay;
    int32_t holdOff = 0;
    requests.sounds.clear();
    EXPECT_EQ(ModalLoop(wait, inputs, host, holdOff), 1);
    EXPECT_EQ(host.pass, c.closingPass);
    EXPECT_EQ(host.draws, c.closingPass - 1);
    EXPECT_EQ(requests.sounds, std::vector<int>{c.sound});
    EXPECT_EQ(holdOff, 1);
  }
}

// Three updates give the play's input a history of button 1 and direction 2; the wait closes on
// pass 2, and every record must still match, so the loop keeps its key tracking apart from
// inputs[0].
TEST_F(ModalLoopTest, PlaysInputRecordsAreLeftAsTheyWere) {
  cInputState& play = inputs[0];
  play.m_nButton = 1;
  play.m_nDir = 2;
  for (int i = 0; i < 3; ++i) {
    play.UpdateHistory();
    play.UpdateRuns();
  }
  const cInputState before = play;
  ScriptedLoopHost host;
  host.pressed = [](int pass) { return pass == 2; };
  ModalWait wait;
  wait.nKind = ModalWait::kMessage;
  wait.bWaitKey = 1;
  int32_t holdOff = 0;
  ModalLoop(wait, inputs, host, holdOff);
  EXPECT_EQ(host.pass, 2);
  EXPECT_TRUE(SameHistoryAndRuns(inputs[0], before));
}

// After three draws the flag is first seen on pass 4 at 5000 + 4 x 100 = 5400; no more frames are
// drawn, the quit is posted on pass 24 at 7400, and pass 25 receives it.
TEST_F(ModalLoopTest, QuitFlagStopsDrawingAtOnceAndTheQuitFollowsTwoSecondsLater) {
  ScriptedLoopHost host;
  host.quitAfterDraws = 3;
  ModalWait wait;
  wait.nFramesLeft = 1000;
  int32_t holdOff = 0;
  EXPECT_EQ(ModalLoop(wait, inputs, host, holdOff), 1);
  EXPECT_EQ(host.draws, 3);
  EXPECT_EQ(manager.frames, 3);
  // The flag was first seen on pass 4 at 5400; the quit is posted once 2000 ms have passed.
  EXPECT_EQ(host.quitAt, 5400u + 2000u);
  EXPECT_EQ(host.pass, 4 + 20 + 1);

  // Already quitting on entry: nothing at all.
  ScriptedLoopHost closing;
  closing.quitAfterDraws = 0;
  EXPECT_EQ(ModalLoop(wait, inputs, closing, holdOff), 0);
  EXPECT_EQ(closing.pass, 0);
}

// The first Due call starts the timer and is false; later calls are due once now - start, in
// unsigned 32-bit arithmetic, reaches 2000, so across the wrap 0xFFFFF000 to 0x400 is 5120 and
// due, while 0xFFFFFF00 to 0x100 is only 512.
TEST(QuitTimer, ComparesTheDifferenceSoTheClockMayWrap) {
  struct Case {
    uint32_t start, now;
    bool due;
  };
  for (const Case& c : {Case{1000, 2999, false}, Case{1000, 3000, true},
                        Case{0xFFFFF000u, 0x00000400u, true}, Case{0xFFFFFF00u, 0x00000100u, false}}) {
    cQuitTimer timer;
    EXPECT_FALSE(timer.Due(c.start));
    EXPECT_EQ(timer.Due(c.now), c.due) << c.start << " -> " << c.now;
  }
}

// With the surface restore failing, the loop still draws both frames, and the probe counts three
// close requests.
TEST_F(ModalLoopTest, AFailedSurfaceRestoreAsksForTheClose) {
  CloseProbe probe;
  manager.restoreAnswer = false;
  ScriptedLoopHost host;
  ModalWait wait;
  wait.nFramesLeft = 2;
  int32_t holdOff = 0;
  ModalLoop(wait, inputs, host, holdOff);
  EXPECT_EQ(host.draws, 2);
  EXPECT_EQ(probe.TakeCloseRequests(), 3);
}

// ---------------------------------------------------------------------------------------
// Stage results

class CountingDisplay : public cExtraLifeDisplay {
 public:
  // Each call appends a letter (a add, w wait, r remove, i inactive wait) so the order can be
  // checked; QuitFlag rises after quitAfterWaits waits and never while that is negative.
  void AddEntry() override { calls += "a"; }
  void RunWait() override {
    calls += "w";
    ++waits;
  }
  void RemoveEntry() override { calls += "r"; }
  bool QuitFlag() override { return quitAfterWaits >= 0 && waits >= quitAfterWaits; }
  void WaitWhileInactive() override { calls += "i"; }
  std::string calls;
  int waits = 0;
  int quitAfterWaits = -1;
};

class StageResultsTest : public ::testing::Test {
 protected:
  // Clears the fake log so only this test's modal waits are counted.
  void SetUp() override { ResetFakeLog(); }
  FakeHostRequests requests;
  CountingDisplay display;
};

// A score of 250 + 170 = 420 crosses the 100 steps at 300 and 400, giving two lives, two sounds of
// 15 and two 30-frame displays with no key, each run as add, wait, remove, then inactive wait.
TEST_F(StageResultsTest, ExtraLivesForEachScoreStepWithSoundAndA30FrameDisplay) {
  cPlayTotals totals;
  totals.nLives = 3;
  totals.nTotalScore = 250;
  totals.nClearTimeTotal = 100;
  cClearValues clear;
  clear.nStageScore = 170;
  clear.nTimeLeft = 40;  // no time limit: not added
  clear.nPlayTime = 1234;
  clear.nHp = 5;
  clear.nSp = 6;
  EXPECT_EQ(AddStageResults(totals, clear, 1, 100, display), 2);
  EXPECT_EQ(totals.nTotalScore, 420);
  EXPECT_EQ(totals.nLives, 5);
  EXPECT_EQ(totals.nTimeLeftTotal, 0);
  EXPECT_EQ(totals.nClearTimeTotal, 1334);
  EXPECT_EQ(totals.nHpTotal, 5);
  EXPECT_EQ(totals.nSpTotal, 6);
  EXPECT_EQ(requests.sounds, (std::vector<int>{15, 15}));
  EXPECT_EQ(display.calls, "awriawri");
  ASSERT_EQ(FakeLog().modalWaits.size(), 2u);
  for (const PlayFakeLog::ModalWait& w : FakeLog().modalWaits) {
    EXPECT_EQ(w.kind, 4);
    EXPECT_EQ(w.waitForKey, 0);
    EXPECT_EQ(w.frames, 30);
  }
  // With a time limit, the 40 left is added even when no score is.
  clear.bTimeLimit = 1;
  clear.nStageScore = 0;
  AddStageResults(totals, clear, 1, 100, display);
  EXPECT_EQ(totals.nTimeLeftTotal, 40);
}

// 98 lives crossing three steps stop at 99, yet three are counted as given, with three sounds;
// unlimited lives, the rule off, a step of 0 or no step crossed give none.
TEST_F(StageResultsTest, LivesStopAt99AndNoLivesWithoutTheRule) {
  struct Case {
    int32_t lives, oldTotal, stageScore;
    int oneUp;
    int32_t step;
    int32_t livesAfter, given;
  };
  for (const Case& c : {Case{98, 0, 300, 1, 100, 99, 3}, Case{kUnlimitedLives, 0, 300, 1, 100,
                                                              kUnlimitedLives, 0},
                        Case{3, 0, 300, 0, 100, 3, 0}, Case{3, 0, 300, 1, 0, 3, 0},
                        Case{3, 99, 0, 1, 100, 3, 0}}) {
    cPlayTotals totals;
    totals.nLives = c.lives;
    totals.nTotalScore = c.oldTotal;
    cClearValues clear;
    clear.nStageScore = c.stageScore;
    requests.sounds.clear();
    EXPECT_EQ(AddStageResults(totals, clear, c.oneUp, c.step, display), c.given);
    EXPECT_EQ(totals.nLives, c.livesAfter);
    EXPECT_EQ(requests.sounds.size(), static_cast<size_t>(c.given));
  }
}

// The quit is seen after the first wait, so that life stands, the inactive wait and any further
// lives are skipped, and one close is requested.
TEST_F(StageResultsTest, QuitDuringTheDisplayClosesAndGivesNoMoreLives) {
  CloseProbe probe;
  display.quitAfterWaits = 1;
  cPlayTotals totals;
  totals.nLives = 1;
  cClearValues clear;
  clear.nStageScore = 500;
  EXPECT_EQ(AddStageResults(totals, clear, 1, 100, display), 1);
  EXPECT_EQ(totals.nLives, 2);
  EXPECT_EQ(display.calls, "awr");
  EXPECT_EQ(probe.TakeCloseRequests(), 1);
}

// From base "forest." and number 3 the search picks forest-3.stgx_690 over forest-3.stgx_600 and
// does not take forest-30; a missing stage, chaining off, number 0, an empty base or "." fails and
// empties the path.
TEST(ChainStage, FindsTheNewestGenerationOfTheNumberedStage) {
  TempDir dir("chain_stage");
  for (const char* name : {"forest-1.stgx_690", "forest-3.stgx_600", "forest-3.stgx_690",
                           "forest-30.stgx_690"}) {
    WriteFileBytes(dir.File(name), "x");
  }
  const std::string base = dir.File("forest.");
  std::string path = "old";
  EXPECT_TRUE(FindChainStage(path, 1, base, 3, "stgx"));
  EXPECT_EQ(path, dir.File("forest-3.stgx_690"));
  // A clear before stage 3 is mid-chain (not ranked); one before stage 4 ends the chain.
  EXPECT_FALSE(IsChainEnd(1, base, 3, "stgx"));
  EXPECT_TRUE(IsChainEnd(1, base, 4, "stgx"));
  struct Case {
    int chained;
    std::string base;
    int number;
  };
  for (const Case& c : {Case{1, base, 4}, Case{0, base, 3}, Case{1, base, 0}, Case{1, "", 3},
                        Case{1, ".", 1}}) {
    path = "old";
    EXPECT_FALSE(FindChainStage(path, c.chained, c.base, c.number, "stgx")) << c.base;
    EXPECT_TRUE(path.empty());
  }
}

}  // namespace
