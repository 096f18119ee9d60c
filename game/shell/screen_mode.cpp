/*
 * Turns the System.ini settings, the desktop's depth, the Windows version and the System record
 * into one screen mode. DecideScreenMode picks window or full screen, the vsync value, the depth
 * and the show command, then tests whether that depth can run on the chosen drawing path and
 * window mode. ApplyScreenMode writes a decision's depth, vsync and video stretch back into the
 * settings.
 */
#include "game/shell/screen_mode.h"

#include "game/shell/system_ini.h"
#include "project/system_data.h"

const char* const kWindowDepthMismatchText =
    "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！";
const char* const kBadScreenModeText = "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";

namespace {

// The System record's full-screen depth of each path (D3DDepthNames, DDDepthNames).
int DefaultDepth(bool direct3d, const cEdSystem& system) {
  // On the Direct3D path, a depth setting of 1 gives 16 bits and any other value gives 32.
  if (direct3d) return system.m_nD3DDepth == 1 ? 16 : 32;
  switch (system.m_nDDDepth) {
    case 1: return 16;
    case 2: return system.m_nBitmapFormat == 1 ? 32 : 8;  // 24-bit bitmaps need 32 bits
    default: return 32;
  }
}

}  // namespace

ScreenMode DecideScreenMode(const cSystemIni& settings, int desktopDepth, bool windows6,
                            const cEdSystem& system, int showCommand) {
  ScreenMode mode;
  const bool direct3d = settings.m_nDirect3D != 0;
  mode.vsync = settings.m_nVSync;
  if (direct3d) {
    mode.windowMode = settings.m_nWindowMode != 0 ? 1 : 0;
    // A vsync of 2 or more means automatic: Direct3D turns it on, a DirectDraw window always runs
    // with it off, and DirectDraw full screen turns it off on Windows 6 or later.
    if (mode.vsync >= 2) mode.vsync = 1;
  } else if (settings.m_nWindowMode != 0) {
    mode.windowMode = 1;
    mode.vsync = 0;
  } else {
    mode.windowMode = 0;
    if (mode.vsync >= 2) mode.vsync = windows6 ? 0 : 1;
  }

  if (settings.m_nBpp != 0) {
    mode.depth = settings.m_nBpp;
  } else {
    // With Bpp 0 a window takes the desktop's depth, so a 24-bit desktop gives depth 24, which
    // fails the test below and takes the general refusal text.
    mode.depth = mode.windowMode ? desktopDepth : DefaultDepth(direct3d, system);
  }

  const int desktop = mode.windowMode ? desktopDepth : 0;
  const bool highColour = mode.depth == 16 || mode.depth == 32;
  // 8 bits runs only on full-screen DirectDraw with bitmap format 0; a window must also match the
  // desktop, so a 16-bit window on a 32-bit desktop is refused with the mismatch text.
  bool fits = highColour ||
              (!direct3d && mode.depth == 8 && system.m_nBitmapFormat == 0 && !mode.windowMode);
  if (mode.windowMode && mode.depth != desktop) fits = false;
  // Full-screen DirectDraw is always shown maximized.
  mode.showCommand = (direct3d || mode.windowMode) ? showCommand : kShowMaximized;
  // Video stretch is forced off at 8 bits.
  mode.videoStretch = mode.depth == 8 ? 0 : settings.m_nDDVideoStretch;
  mode.ok = fits;
  if (!fits) mode.error = (mode.windowMode && highColour) ? kWindowDepthMismatchText : kBadScreenModeText;
  return mode;
}

void ApplyScreenMode(const ScreenMode& mode, cSystemIni& settings) {
  settings.m_nBpp = mode.depth;
  settings.m_nVSync = mode.vsync;
  settings.m_nDDVideoStretch = mode.videoStretch;
}
