// The pictures of objects (where each graphic kind's cell comes from and goes) and the
// map view drawn into a memory surface: layers, grid, centre marks, a scroll limit and the
// pen cursor.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "editor/shell/edit_state.h"
#include "editor/shell/map_paint.h"
#include "editor/shell/map_view.h"
#include "editor/shell/object_graphic.h"
#include "editor/shell/picture_slots.h"
#include "tests/editor/shell/shell_test.h"

namespace {

// Sizes the exclusive graphics list to five entries (index 5 is past its end). Entries 1 to 3 are
// huge with multipliers 3, 0 and 17, and entry 4 is not huge. It also sets the first animation
// set's fly shift, which the flying character case depends on.
class ObjectGraphicTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    db_.m_vBmpCharaExc.resize(5);
    const int multipliers[] = {0, 3, 0, 17, 0};
    for (int n = 1; n < 5; ++n) {
      db_.m_vBmpCharaExc[n].m_bHuge = n < 4 ? 1 : 0;
      db_.m_vBmpCharaExc[n].m_nHugeSize = multipliers[n];
    }
    db_.m_vAnimeSet[0].m_nFlyShift = 2;  // invincible 4, block 8 by default
  }
};

// Each case places its graphic at (100, 200), and the table gives the expected blit field by
// field. The "small" cases expect a 16 × 16 target at x 116, or 8 × 8 for shots, instead of the
// full-size cell. Multipliers 0 and 17 both give a 32-pixel source, like multiplier 1.
TEST_F(ObjectGraphicTest, SourceOfEachGraphicKind) {
  cEdChara turned;
  turned.m_bFaceRight = 1;
  turned.m_nInvincible = 1;
  turned.m_nFly = 1;
  const struct {
    const char* name;
    int kind, n, frame;
    const cEdChara* chara;
    bool small;
    bool drawn;
    GraphicBlit blit;
  } cases[] = {
      {"block", 0, 16, 0, nullptr, false, true, {1, false, 32, 32, 32, 32, 100, 200, 32, 32}},
      {"block, small", 0, 16, 0, nullptr, true, true, {1, false, 32, 32, 32, 32, 116, 200, 16, 16}},
      {"character frame 3", 1, 16, 3, nullptr, false, true,
       {4, false, 96, 32, 32, 32, 100, 200, 32, 32}},
      {"character frame 25 from the mirrored sheet", 1, 16, 25, nullptr, false, true,
       {5, false, 160, 32, 32, 32, 100, 200, 32, 32}},
      {"character facing right, invincible and flying", 1, 16, 3, &turned, false, true,
       {5, false, 288, 32, 32, 32, 100, 200, 32, 32}},
      {"character cell 130 (no ninth sheet)", 1, 130, 0, nullptr, false, false, {}},
      {"item", 2, 16, 0, nullptr, false, true, {18, false, 64, 32, 32, 32, 100, 200, 32, 32}},
      {"item, small", 2, 16, 0, nullptr, true, true, {19, false, 32, 16, 16, 16, 116, 200, 16, 16}},
      {"shot", 3, 31, 0, nullptr, false, true, {20, false, 32, 16, 16, 16, 108, 208, 16, 16}},
      {"shot, small", 3, 31, 0, nullptr, true, true, {20, false, 32, 16, 16, 16, 120, 204, 8, 8}},
      {"shot of a character facing right", 3, 31, 0, &turned, false, true,
       {21, false, 32, 16, 16, 16, 108, 208, 16, 16}},
      {"exclusive, multiplier 3", 4, 1, 7, nullptr, false, true,
       {2, true, 192, 96, 96, 96, 100, 200, 32, 32}},
      {"exclusive, multiplier 0 counts as 1", 4, 2, 17, nullptr, false, true,
       {4, true, 32, 32, 32, 32, 100, 200, 32, 32}},
      {"exclusive, multiplier 17 counts as 1", 4, 3, 17, nullptr, false, true,
       {6, true, 32, 32, 32, 32, 100, 200, 32, 32}},
      {"exclusive, small", 4, 3, 17, nullptr, true, true,
       {6, true, 32, 32, 32, 32, 116, 200, 16, 16}},
      {"exclusive of a character facing right", 4, 4, 1, &turned, false, true,
       {9, true, 224, 0, 32, 32, 100, 200, 32, 32}},
      {"exclusive beyond the database", 4, 5, 0, nullptr, false, false, {}},
      {"cell 0", 0, 0, 0, nullptr, false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GraphicBlit blit;
    // A false result must match the cases that expect nothing drawn. Their expected blit is empty,
    // so the field checks below run only for drawn cases.
    ASSERT_EQ(GraphicSource(&blit, 100, 200, c.kind, c.n, c.frame, c.chara, c.small), c.drawn);
    if (!c.drawn) continue;
    EXPECT_EQ(blit.surface, c.blit.surface);
    EXPECT_EQ(blit.exclusive, c.blit.exclusive);
    EXPECT_EQ(blit.srcX, c.blit.srcX);
    EXPECT_EQ(blit.srcY, c.blit.srcY);
    EXPECT_EQ(blit.srcWidth, c.blit.srcWidth);
    EXPECT_EQ(blit.srcHeight, c.blit.srcHeight);
    EXPECT_EQ(blit.dstX, c.blit.dstX);
    EXPECT_EQ(blit.dstY, c.blit.dstY);
    EXPECT_EQ(blit.dstWidth, c.blit.dstWidth);
    EXPECT_EQ(blit.dstHeight, c.blit.dstHeight);
  }
  // The mark for cell 17, small, is expected at the same x offset (116) and width as a small
  // block.
  const GraphicBlit mark = MarkSource(100, 200, 17, true);
  EXPECT_EQ(mark.surface, kSlotMark);
  EXPECT_EQ(mark.srcX, 32);
  EXPECT_EQ(mark.srcY, 64);
  EXPECT_EQ(mark.dstX, 116);
  EXPECT_EQ(mark.dstWidth, 16);
}

// The colour of a pixel of a 32-bit surface.
COLORREF Pixel(const cDibDC& surface, int x, int y) {
  // Four bytes per pixel, stored blue, green, red. The bytes are reversed into RGB so they compare
  // with the fixture's COLORREF constants.
  const uint8_t* p = surface.Row(y) + 4 * x;
  return RGB(p[2], p[1], p[0]);
}

// Each sheet is one solid colour, so a pixel in the back surface shows which layer drew it. Black
// shows that nothing drew there.
class MapPaintTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    cPictureSlots& slots = PictureSlots();
    Sheet(slots.m_aSurface[kSlotBlock], 256, 480, kBlockColor);
    Sheet(slots.m_aSurface[kSlotChara], 640, 480, kCharaColor);
    Sheet(slots.m_aSurface[kSlotItemMini], 256, 240, kItemColor);
    // The 640 × 480, 32-bit back surface that PaintMap draws into and Pixel reads from.
    ASSERT_TRUE(back_.Create(640, 480, 32, false));
    state_.SetListener(&listener_);
  }
  void TearDown() override {
    // Detaches the listener before the fixture's members go away, so the state keeps no pointer to
    // a destroyed listener.
    state_.SetListener(nullptr);
    // Frees the sheets so later tests start with empty picture slots.
    PictureSlots().Release();
    ShellFixture::TearDown();
  }
  static void Sheet(cDibDC& sheet, int width, int height, COLORREF color) {
    ASSERT_TRUE(sheet.Create(width, height, 32, false));
    sheet.Clear(color);
  }

  static constexpr COLORREF kBlockColor = RGB(10, 20, 30);
  static constexpr COLORREF kCharaColor = RGB(40, 50, 60);
  static constexpr COLORREF kItemColor = RGB(70, 80, 90);

  cDibDC back_;
  RecordingListener listener_;
  cStageEditState state_;
  cMapView view_;
};

TEST_F(MapPaintTest, ViewOfThreeLayers) {
  MakeStage(30, 20);
  stage_.m_vBlock[stage_.CellIndex(1, 1)] = BlockOf(1);
  stage_.m_vChara[stage_.CellIndex(3, 1)] = CharaOf(1);
  stage_.m_vItem[stage_.CellIndex(5, 1)] = ItemOf(1);
  // A left scroll limit at column 2. The test expects its line at x 63, the last pixel before
  // column 2 begins at 2 × 32 = 64.
  stage_.m_bLimitLeft = 1;
  stage_.m_nLimitLeft = 2;

  // Without an open stage the view is black.
  PaintMap(stage_, state_, view_, back_, false);
  ::GdiFlush();
  // With no stage open, even a grid position stays black.
  EXPECT_EQ(Pixel(back_, 32, 100), RGB(0, 0, 0));

  state_.m_bStageOpen = 1;
  // Puts the mouse on cell (6, 6). The pen's box and the status text below both follow this cell.
  state_.Mouse().nCellX = 6;
  state_.Mouse().nCellY = 6;
  PaintMap(stage_, state_, view_, back_, false);
  ::GdiFlush();
  // Cells are 32 pixels. The block at cell (1, 1) covers 32 to 63 on both axes, the character at
  // (3, 1) starts at x 96, and the item at (5, 1) starts at x 160.
  EXPECT_EQ(Pixel(back_, 42, 42), kBlockColor);
  EXPECT_EQ(Pixel(back_, 106, 42), kCharaColor);
  EXPECT_EQ(Pixel(back_, 160 + 21, 37), kItemColor);  // small: the upper-right quarter
  EXPECT_EQ(Pixel(back_, 160 + 5, 37), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(back_, 32, 100), kGridColor);
  EXPECT_EQ(Pixel(back_, 100, 32), kGridColor);
  EXPECT_EQ(Pixel(back_, 639, 5), kGridColor);
  EXPECT_EQ(Pixel(back_, 304, 100), kCentreMarkColor);
  EXPECT_EQ(Pixel(back_, 100, 224), kCentreMarkColor);  // over the grid
  EXPECT_EQ(Pixel(back_, 63, 100), kLimitLineColor);
  // Cell (6, 6) spans 192 to 223. The box's top edge at y 192 is drawn, while its inside at (208,
  // 208) stays black.
  EXPECT_EQ(Pixel(back_, 200, 192), kCursorColor);  // the pen's box at cell (6, 6)
  EXPECT_EQ(Pixel(back_, 208, 208), RGB(0, 0, 0));
  // The status line reports the mouse cell set above.
  EXPECT_EQ(listener_.status, "座標 (6,6)");
}

}  // namespace
