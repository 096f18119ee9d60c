// A message window drawn on a real display under the private X display, on both drawing
// paths: the default Window.bmp frame with Japanese text, and the frames of its opening.
// The finished window is compared with a stored picture within a small tolerance; the
// frames are saved as PNG pictures for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/draw/draw.h"
#include "game/draw/font.h"
#include "game/flow/message_window.h"
#include "game/play/game_fonts.h"
#include "game/play/play_globals.h"
#include "tests/game/draw/display_harness.h"
#include "tests/game/draw/frame_png.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_support.h"

namespace {

constexpr int kBackground = 16;  // the program palette entry the frame is filled with

std::string WindowsPathOf(const char* unixPath) {
  std::string path = std::string("Z:") + unixPath;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// A rectangle of a 640-wide RGB frame.
std::vector<uint8_t> Crop(const std::vector<uint8_t>& frame, int x0, int y0, int w, int h) {
  std::vector<uint8_t> out;
  for (int y = y0; y < y0 + h; ++y) {
    const size_t row = (static_cast<size_t>(y) * 640 + x0) * 3;
    out.insert(out.end(), frame.begin() + row, frame.begin() + row + size_t(w) * 3);
  }
  return out;
}

std::string Ppm(int w, int h, const std::vector<uint8_t>& rgb) {
  return "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n" +
         std::string(rgb.begin(), rgb.end());
}

// The pixels of a stored picture of w x h, or empty when it is missing or of another size.
std::vector<uint8_t> ReadPpm(const std::string& path, int w, int h) {
  const std::string bytes = ReadFileBytes(path);
  const std::string header = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  if (bytes.compare(0, header.size(), header) != 0) return {};
  if (bytes.size() != header.size() + size_t(w) * h * 3) return {};
  return std::vector<uint8_t>(bytes.begin() + header.size(), bytes.end());
}

// Pixels whose channels differ from the background colour.
int Lit(const std::vector<uint8_t>& rgb, const std::vector<uint8_t>& background) {
  int lit = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    lit += rgb[i] != background[0] || rgb[i + 1] != background[1] || rgb[i + 2] != background[2];
  }
  return lit;
}

class MessageWindowPixelsTest : public ::testing::TestWithParam<DisplayConfig> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.Start(GetParam())) << display_.Failure();
    const int sheets[] = {45, 49};
    ASSERT_TRUE(DDLoadSurfaces(g_SurfaceData, sheets, 2));
    for (int i = 0; i < kFontCount; ++i) descs_[i] = g_FontDesc[i];
    ASSERT_TRUE(CreateFonts(g_Fonts, descs_, kFontCount));
    ResetPlayGlobals();
  }
  void TearDown() override {
    for (Font& f : g_Fonts) f.Release();
    DDReleaseSurface(&g_SurfaceData[45]);
    DDReleaseSurface(&g_SurfaceData[49]);
    display_.Stop();
  }
  DisplayHarness display_;
  FONTDATA descs_[kFontCount];
};

TEST_P(MessageWindowPixelsTest, JapaneseMessageInTheWindowFrameAndItsOpening) {
  const std::string path = lpDTCon ? "direct3d" : "directdraw";
  cModalItem::Params params;
  params.nKind = cModalItem::kMessage;
  params.pText = "ようこそ、コルヴァーネへ！\n扉の鍵を探してください。";
  params.bWindow = 1;
  params.nDisplayMode = 0;  // until the key, not chained: it opens
  cModalItem item(params);
  ASSERT_NE(item.m_pSurface, nullptr);
  ASSERT_GT(item.m_nWidth, 100);
  ASSERT_GT(item.m_nHeight, 30);
  const int w = item.m_nWidth, h = item.m_nHeight;
  const int x = 320 - w / 2, y = 240 - h / 2;

  DDFillPal(&BackBuffer, kBackground);
  const std::vector<uint8_t> blank = ReadFrame(640, 480);
  ASSERT_FALSE(blank.empty());
  const std::vector<uint8_t> background(blank.begin(), blank.begin() + 3);

  // The opening: a window growing about the centre over nine frames, then the message.
  int lastLit = 0;
  std::vector<uint8_t> frame;
  for (int n = 1; n <= 10; ++n) {
    DDFillPal(&BackBuffer, kBackground);
    EXPECT_EQ(item.DrawMessage(&BackBuffer, 0), 0);
    frame = ReadFrame(640, 480);
    ASSERT_FALSE(frame.empty());
    const int lit = Lit(Crop(frame, x, y, w, h), background);
    EXPECT_GE(lit, lastLit) << "frame " << n;
    // Nothing outside the message's rectangle.
    EXPECT_EQ(Lit(frame, background), lit) << "frame " << n;
    lastLit = lit;
    if (n == 3 || n == 6 || n == 10) {
      const std::string name = "message_" + path + "_frame" + std::to_string(n) + ".png";
      WriteFileBytes(name, EncodePng(640, 480, frame));
      EXPECT_TRUE(FileExists(name));
    }
  }
  EXPECT_GT(lastLit, w * h / 2);  // the frame's picture fills most of the window

  // The finished window against the stored picture.
  const std::vector<uint8_t> got = Crop(frame, x, y, w, h);
  const std::string stored = "message_window_" + path + ".ppm";
  const std::vector<uint8_t> want =
      ReadPpm(WindowsPathOf(KORVANE_FLOW_TEST_DATA "/") + stored, w, h);
  if (want.empty()) {
    WriteFileBytes(stored, Ppm(w, h, got));
    FAIL() << "no stored picture of " << w << " x " << h << " for " << path
           << "; this run's is " << stored << " in the test's run folder";
  }
  int off = 0;
  for (size_t i = 0; i < got.size(); i += 3) {
    for (int c = 0; c < 3; ++c) {
      if (std::abs(int(got[i + c]) - int(want[i + c])) > 48) {
        ++off;
        break;
      }
    }
  }
  EXPECT_LE(off, w * h / 50) << "pixels off the stored picture";
  item.ReleaseSurface();
}

INSTANTIATE_TEST_SUITE_P(Displays, MessageWindowPixelsTest,
                         ::testing::Values(kWindow32D3D, kWindow32DD),
                         [](const ::testing::TestParamInfo<DisplayConfig>& info) {
                           return std::string(info.param.direct3d ? "Direct3D" : "DirectDraw");
                         });

}  // namespace
