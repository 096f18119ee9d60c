// The start-up's screen-mode decision: window or full screen, depth, vertical sync and the
// show command on both drawing paths, and the modes it refuses with which text.
#include <gtest/gtest.h>

#include "game/shell/screen_mode.h"
#include "game/shell/system_ini.h"
#include "project/system_data.h"

namespace {

constexpr int kShow = 5;  // the program's own show command (SW_SHOW)

enum Text { kNoText, kWindowText, kOtherText };

TEST(ScreenModeTest, DecisionTable) {
  const struct {
    const char* name;
    // settings and surroundings
    int direct3d, window, bpp, vsync, stretch, desktop;
    bool windows6;
    int d3dDepth, ddDepth, bitmapKind;
    // the decision
    bool ok;
    int windowMode, depth, vsyncOut, stretchOut, show;
    Text text;
  } cases[] = {
      // Direct3D: the window setting as it is, VSync 2 or more becomes 1.
      {"d3d window, desktop depth", 1, 1, 0, 2, 1, 32, true, 0, 0, 0,
       true, 1, 32, 1, 1, kShow, kNoText},
      {"d3d window, 16-bit desktop", 1, 1, 0, 0, 0, 16, true, 0, 0, 0,
       true, 1, 16, 0, 0, kShow, kNoText},
      {"d3d full screen, default depth 0 = 32", 1, 0, 0, 5, 0, 24, true, 0, 0, 0,
       true, 0, 32, 1, 0, kShow, kNoText},
      {"d3d full screen, default depth 1 = 16", 1, 0, 0, 1, 0, 32, true, 1, 0, 0,
       true, 0, 16, 1, 0, kShow, kNoText},
      {"d3d full screen, other default = 32", 1, 0, 0, 0, 0, 32, true, 2, 0, 0,
       true, 0, 32, 0, 0, kShow, kNoText},
      {"d3d window, Bpp 16 on a 32-bit desktop", 1, 1, 16, 0, 0, 32, true, 0, 0, 0,
       false, 1, 16, 0, 0, kShow, kWindowText},
      {"d3d full screen, 8 bits refused", 1, 0, 8, 0, 0, 32, true, 0, 0, 0,
       false, 0, 8, 0, 0, kShow, kOtherText},
      // DirectDraw in a window: VSync off, the desktop's depth.
      {"dd window", 0, 1, 0, 1, 1, 32, true, 0, 2, 0,
       true, 1, 32, 0, 1, kShow, kNoText},
      {"dd window, Bpp 16 on a 32-bit desktop", 0, 1, 16, 0, 0, 32, true, 0, 0, 0,
       false, 1, 16, 0, 0, kShow, kWindowText},
      {"dd window, 24-bit desktop", 0, 1, 0, 0, 0, 24, true, 0, 0, 0,
       false, 1, 24, 0, 0, kShow, kOtherText},
      {"dd window, 8 bits never in a window", 0, 1, 8, 0, 1, 8, true, 0, 0, 0,
       false, 1, 8, 0, 0, kShow, kOtherText},
      // DirectDraw full screen: shown maximised; VSync 2 depends on the Windows version.
      {"dd full, default 0 = 32, Vista", 0, 0, 0, 2, 0, 24, true, 0, 0, 0,
       true, 0, 32, 0, 0, kShowMaximized, kNoText},
      {"dd full, default 1 = 16, before Vista", 0, 0, 0, 2, 0, 32, false, 0, 1, 0,
       true, 0, 16, 1, 0, kShowMaximized, kNoText},
      {"dd full, default 2 = 8 with 256-colour bitmaps; no stretch", 0, 0, 0, 1, 1, 32, true,
       0, 2, 0, true, 0, 8, 1, 0, kShowMaximized, kNoText},
      {"dd full, default 2 with 24-bit bitmaps = 32", 0, 0, 0, 0, 1, 32, true, 0, 2, 1,
       true, 0, 32, 0, 1, kShowMaximized, kNoText},
      {"dd full, other default = 32", 0, 0, 0, 0, 0, 32, true, 0, 3, 0,
       true, 0, 32, 0, 0, kShowMaximized, kNoText},
      {"dd full, Bpp 8 with 24-bit bitmaps refused", 0, 0, 8, 0, 1, 32, true, 0, 0, 1,
       false, 0, 8, 0, 0, kShowMaximized, kOtherText},
      {"dd full, Bpp 24 refused", 0, 0, 24, 0, 0, 32, true, 0, 0, 0,
       false, 0, 24, 0, 0, kShowMaximized, kOtherText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cSystemIni settings;
    settings.m_nDirect3D = c.direct3d;
    settings.m_nWindowMode = c.window;
    settings.m_nBpp = c.bpp;
    settings.m_nVSync = c.vsync;
    settings.m_nDDVideoStretch = c.stretch;
    cEdSystem system;
    system.m_nD3DDepth = c.d3dDepth;
    system.m_nDDDepth = c.ddDepth;
    system.m_nBitmapFormat = c.bitmapKind;
    ScreenMode mode = DecideScreenMode(settings, c.desktop, c.windows6, system, kShow);
    EXPECT_EQ(mode.ok, c.ok);
    EXPECT_EQ(mode.windowMode, c.windowMode);
    EXPECT_EQ(mode.depth, c.depth);
    EXPECT_EQ(mode.vsync, c.vsyncOut);
    EXPECT_EQ(mode.videoStretch, c.stretchOut);
    EXPECT_EQ(mode.showCommand, c.show);
    const char* text = c.text == kWindowText ? kWindowDepthMismatchText
                     : c.text == kOtherText  ? kBadScreenModeText
                                             : "";
    EXPECT_EQ(mode.error, text);

    // The decision is stored back: Bpp the depth, VSync and the stretch.
    ApplyScreenMode(mode, settings);
    EXPECT_EQ(settings.m_nBpp, c.depth);
    EXPECT_EQ(settings.m_nVSync, c.vsyncOut);
    EXPECT_EQ(settings.m_nDDVideoStretch, c.stretchOut);
  }
}

}  // namespace
