// The graphic cell picker on a sheet of the test's own, and the previews' source
// rectangles cut to their pictures.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "editor/objects/graphic_cell_dlg.h"
#include "editor/shell/object_graphic.h"
#include "editor/shell/picture_slots.h"
#include "project/chara.h"
#include "project/database.h"
#include "tests/editor/objects/objects_window_support.h"
#include "tests/support/test_support.h"

namespace {

class GraphicCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearRecordedBoxes();
    sheet_ = &PictureSlots().m_aSurface[kSlotPickBlock];
    ASSERT_TRUE(sheet_->Create(kPickerWidth, kPickerHeight, 32, false));
    sheet_->Clear(RGB(0, 0, 255));
  }
  void TearDown() override {
    ForgetPendingActions();
    sheet_->Destroy();
  }
  cDibDC* sheet_ = nullptr;
};

TEST_F(GraphicCellTest, AClickPicksTheCellUnderItAndTheFrameFollowsTheMouse) {
  struct Case {
    int x, y;
    int cell;
  };
  const Case cases[] = {{70, 130, 34}, {64, 128, 34}, {255, 479, 119}, {3, 3, 0}};
  for (const Case& c : cases) {
    int16_t field = -1;
    COLORREF frame = 0, inside = 0;
    WhenShown("グラフィック", [&](HWND dialog) {
      auto* picker = static_cast<cGraphicCellDlg*>(cWindow::FromWindow(dialog));
      ASSERT_NE(picker, nullptr);
      ::SendMessageA(dialog, WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
      HDC back = picker->m_Canvas.m_Ctrl.m_Back.m_hDC;
      frame = ::GetPixel(back, (c.cell / 15) * 32 + 16, (c.cell % 15) * 32);
      inside = ::GetPixel(back, (c.cell / 15) * 32 + 16, (c.cell % 15) * 32 + 16);
      ::SendMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    });
    EXPECT_EQ(PickGraphicCell(&field, kPickBlocks, nullptr, nullptr), 1) << c.x;
    EXPECT_EQ(field, c.cell) << c.x;
    EXPECT_EQ(frame, RGB(255, 255, 255)) << c.x;  // the white frame of the cell
    EXPECT_EQ(inside, RGB(0, 0, 255)) << c.x;     // the sheet inside it
  }
}

TEST_F(GraphicCellTest, ClosingPicksNothingAndTheExclusiveBitmapsOpenNoPicker) {
  int16_t field = 7;
  WhenShown("グラフィック", [](HWND dialog) {
    ::SendMessageA(dialog, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(PickGraphicCellBySource(&field, 0, nullptr, nullptr), 0);
  EXPECT_EQ(field, 7);
  // No dialog: nothing runs in a modal loop, so no action is needed.
  EXPECT_EQ(PickGraphicCellBySource(&field, 4, nullptr, nullptr), 0);
  EXPECT_EQ(field, 7);
  EXPECT_TRUE(RecordedBoxes().empty());
}

// A preview's frame may run past its picture (start frame 239 plus an animation's frame
// up to 299): the source is cut to the picture, and nothing is left past its end.
TEST(PreviewSource, RectanglesAreCutToTheirPicture) {
  cEdDatabase database;
  database.m_vBmpCharaExc.assign(2, cEdBmpCharaExc());
  cEdDatabase* previous = SetDatabase(&database);
  cEdChara chara;
  GraphicBlit blit;
  // Exclusive entry 1, frames of 32 pixels, 16 to a row of a 512 × 480 picture.
  ASSERT_TRUE(GraphicSource(&blit, 0, 0, 4, 1, 299, &chara, false));
  EXPECT_FALSE(ClipGraphicSource(&blit, 512, 480));
  ASSERT_TRUE(GraphicSource(&blit, 0, 0, 4, 1, 20, &chara, false));
  ASSERT_TRUE(ClipGraphicSource(&blit, 512, 480));
  EXPECT_EQ(blit.srcX, 128);
  EXPECT_EQ(blit.srcY, 32);
  EXPECT_EQ(blit.srcWidth, 32);
  // A giant entry of ×9 (96-pixel frames) whose last column sticks out of a 500-pixel
  // picture keeps the part inside, drawn at the same place.
  database.m_vBmpCharaExc[1].m_bHuge = 1;
  database.m_vBmpCharaExc[1].m_nHugeSize = 3;
  ASSERT_TRUE(GraphicSource(&blit, 10, 0, 4, 1, 4, &chara, false));
  EXPECT_EQ(blit.srcX, 384);
  ASSERT_TRUE(ClipGraphicSource(&blit, 450, 480));
  EXPECT_EQ(blit.srcWidth, 66);
  EXPECT_EQ(blit.dstX, 10);
  EXPECT_EQ(blit.dstWidth, 22);  // the 96 pixels are shown in a 32-pixel cell
  SetDatabase(previous);
}

}  // namespace
