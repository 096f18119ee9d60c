// The screens' palette operations on the DirectDraw full-screen display at 8 bits, through
// the game's own shell: the options' colour variant reaches the display, and the colour
// animation sets only its own entries of the display's palette, so that what another part
// of the game put in the others stays.
#include <gtest/gtest.h>

#include <windows.h>
#include <ddraw.h>

#include <vector>

#include "game/draw/draw.h"
#include "game/draw/draw_internal.h"
#include "game/play/shell_services.h"
#include "game/shell/frame_math.h"
#include "game/shell/game_shell_win.h"
#include "project/system_data.h"
#include "tests/game/draw/display_harness.h"

namespace {

// A colour no variant or cycle of the default palette makes.
constexpr PALETTEENTRY kMark = {1, 2, 3, 0};

class PaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.Start(kFull8DD)) << display_.Failure();
    ASSERT_NE(lpDDPalette, nullptr);
    g_nColorDepth = 8;
    system_ = SystemData();
  }
  void TearDown() override { SystemData() = system_; }

  // Every entry of the display's palette set to the mark.
  static void MarkAll() {
    std::vector<PALETTEENTRY> marks(256, kMark);
    ASSERT_TRUE(SUCCEEDED(lpDDPalette->SetEntries(0, 0, 256, marks.data())));
  }
  // The entries of the display's palette that no longer show the mark.
  static std::vector<int> Changed() {
    std::vector<PALETTEENTRY> shown(256);
    EXPECT_TRUE(SUCCEEDED(lpDDPalette->GetEntries(0, 0, 256, shown.data())));
    std::vector<int> changed;
    for (int i = 0; i < 256; ++i) {
      const PALETTEENTRY& e = shown[static_cast<size_t>(i)];
      if (e.peRed != kMark.peRed || e.peGreen != kMark.peGreen || e.peBlue != kMark.peBlue) {
        changed.push_back(i);
        EXPECT_EQ(e.peRed, g_DDPaletteWork[i].red) << "entry " << i;
        EXPECT_EQ(e.peGreen, g_DDPaletteWork[i].green) << "entry " << i;
        EXPECT_EQ(e.peBlue, g_DDPaletteWork[i].blue) << "entry " << i;
      }
    }
    return changed;
  }
  static std::vector<int> Range(int first, int last) {
    std::vector<int> entries;
    for (int i = first; i <= last; ++i) entries.push_back(i);
    return entries;
  }

  DisplayHarness display_;
  cEdSystem system_;
};

// The variant reaches every entry: 0 to 254 from the variant, 255 from the program
// palette's load before it (which hands all 256 entries over).
TEST_F(PaletteTest, TheColourVariantReachesTheDisplay) {
  for (int colour : {0, 3, 14}) {
    SCOPED_TRACE(colour);
    MarkAll();
    ASSERT_EQ(LoadPaletteVariant(colour), 1);
    EXPECT_EQ(Changed(), Range(0, 255));
  }
}

TEST_F(PaletteTest, TheColourAnimationSetsEntries208To239EverySixthFrame) {
  SystemData().m_bColorAnimation = 1;
  MarkAll();
  // The cycle turns on every sixth call from the program's start.
  for (int frame = 1; frame <= 5; ++frame) {
    CyclePalette();
    EXPECT_TRUE(Changed().empty()) << "frame " << frame;
  }
  CyclePalette();
  EXPECT_EQ(Changed(), Range(cColourCycle::kFirst, cColourCycle::kLast));
}

}  // namespace
