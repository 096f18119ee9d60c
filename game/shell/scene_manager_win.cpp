// The frame driver's steps on the game's display, the shared palette operations of the
// screens, and the shell's side of the engine's contract.
#include <windows.h>

#include <cstring>

#include "base/error_box.h"
#include "base/report.h"
#include "base/timing.h"
#include "game/draw/draw.h"
#include "game/draw/font.h"
#include "game/play/game_fonts.h"
#include "game/play/game_scene.h"
#include "game/play/input_state.h"
#include "game/play/key_config.h"
#include "game/play/play_globals.h"
#include "game/play/play_stage.h"
#include "game/play/seams.h"
#include "game/shell/frame_math.h"
#include "game/shell/game_shell_win.h"
#include "project/system_data.h"

// The shell's globals that play reads (game/play/shell_services.h).
int32_t g_nPlayMode = 0;
int32_t g_nPlayGenre = 0;
int32_t g_bDirectStage = 0;
int32_t g_bFromEditor = 0;
int32_t g_bRankingOn = 0;
int32_t g_bCarryOverOn = 0;
int32_t g_abRankingList[5] = {};
int32_t g_nRankingMode = 0;
// Sixteen bytes: TakeRankingOptions keeps at most 15 characters and the terminator.
char g_szFixedRankingName[16] = {};
int32_t g_bAppActive = 0;
// Volatile because the options screen's name-entry wait polls it in a loop while the main thread's
// dialog sets it.
volatile int32_t g_bNameEntryDone = 0;

int32_t g_bWindowMode = 1;
int32_t g_nColorDepth = 32;
int32_t g_bBltPresent = 0;

namespace {
// Null until SetSceneManager installs another manager; until then SceneManager falls back to the
// game's own.
cSceneManager* g_pManager = nullptr;
}  // namespace

cShellSceneManager& ShellSceneManager() {
  static cGameSceneManager manager;
  return manager;
}

cSceneManager& SceneManager() { return g_pManager ? *g_pManager : ShellSceneManager(); }

// Returns the manager it replaces, so a caller can put it back.
cSceneManager* SetSceneManager(cSceneManager* manager) {
  cSceneManager* previous = g_pManager;
  g_pManager = manager;
  return previous;
}

DDSurfaceVector& ScreenSurfaces() {
  static DDSurfaceVector surfaces;
  return surfaces;
}

SurfaceFileVector& ScreenSurfaceFiles() {
  static SurfaceFileVector files;
  return files;
}

void RequestScreenMusic(int kind) {
  const cVector<int32_t>& list = SystemData().m_vnScreenBgm;
  // A kind beyond the System record's list counts as music 0. If the title's entry is 5 and the
  // next screen's entry is also 5, no request is sent. The options screen's Leave zeroes
  // m_nLastBgm, so the next screen asks unless its own entry is 0.
  const int32_t music = kind >= 0 && static_cast<size_t>(kind) < list.size() ? list[kind] : 0;
  cSceneManager& manager = ShellSceneManager();
  if (music == manager.m_nLastBgm) return;
  manager.m_nLastBgm = music;
  HostRequests().RequestMusic(kind, 0);
}

void ReleaseScreenSurfaces() {
  DDReleaseSurfaceVector(ScreenSurfaces());
  ScreenSurfaces().clear();
  ScreenSurfaceFiles().clear();
}

void StartScreenFrame(cScene& screen, int32_t& state, int kind) {
  ReadScreenInput(InputStates()[0], kind);
  // State -1 marks a screen that has not been entered yet: Enter runs once, after this frame's
  // input is read, and the state becomes 0.
  if (state == -1) {
    screen.Enter();
    state = 0;
  }
}

bool LeaveScreenStep() {
  cShellSceneManager& manager = ShellSceneManager();
  // Returns false on each frame of the fade; only the frame that ends it clears the back buffer,
  // resets the menu cursor and asks for the next screen.
  if (!DDFadeOut(g_DDPaletteWork, 0, 255, 0, 0, 0, manager.m_nFadeStep, g_DDPalette, 0)) {
    return false;
  }
  DDFillPal(&BackBuffer, 16);
  ResetMenuCursor();
  manager.SetScene(manager.m_nNextScene);
  return true;
}

namespace {

bool DirectDrawPath() { return !lpDTCon && lpDDCon; }

// A stage that runs faster than the display: presented without waiting for the blank.
bool FastStage() { return CurrentGameScene() && PlayGlobals().nFrameRate > 60; }

}  // namespace

void cGameSceneManager::WaitFrame() {
  // Pacing by sleeping happens only on the DirectDraw path; the other path hands the frame rate to
  // DDFlip.
  if (!DirectDrawPath()) return;
  while (!IsFrameDue(static_cast<unsigned>(m_nFrameRate))) ::Sleep(1);
}

void cGameSceneManager::Present() {
  if (lpDTCon) {
    if (!DDFlip(static_cast<unsigned>(m_nFrameRate), 0, nullptr)) {
      HWND main = hMainWnd.load();
      // A failed flip is reported to the main window with WM_USER+100, which is sent and waited
      // for.
      if (main) ::SendMessageA(main, WM_USER + 100, 0, 0);
    }
    return;
  }
  if (!lpDDCon) return;
  if (g_bWindowMode) {
    DDPresent(FastStage() ? 0 : 1, 1);
  } else {
    DDPresent(0, g_bBltPresent || FastStage() ? 1 : 0);
  }
}

bool RestoreSurface(DDSURFACEDATA& surface) {
  // A surface with no object, or one that is not lost, counts as restored.
  if (!surface.lpDD || !surface.lpDD->lpSurface || !DDIsSurfaceLost(&surface)) return true;
  if (!DDRestoreSurfaceObject(&surface)) return false;
  if (surface.nMemoryType != 0) return true;
  // Memory type 0 is reloaded from its bitmap and marked lost so that its owner redraws it; the
  // options screen's DrawScreen, for one, redraws its page on bLost.
  surface.bLost = 1;
  return DDReloadBitmap(&surface, g_nColorDepth);
}

bool RestoreSurface(DDSurfaceVector& surfaces) {
  for (DDSURFACEDATA& surface : surfaces) {
    if (!RestoreSurface(surface)) return false;
  }
  return true;
}

bool RestoreSurface(DDSurfaceList& surfaces) {
  for (DDSURFACEDATA& surface : surfaces) {
    if (!RestoreSurface(surface)) return false;
  }
  return true;
}

bool cGameSceneManager::RestoreLostSurfaces() {
  if (lpDTCon || !lpDDCon) return true;
  // Nothing is restored until the primary surface is lost. Then each surface group is restored in
  // turn, and the first failure makes RunFrame return 0.
  if (!DDIsPrimaryLost()) return true;
  if (!DDRestore()) return false;
  for (DDSURFACEDATA& surface : g_SurfaceData) {
    if (!RestoreSurface(surface)) return false;
  }
  if (cGameScene* scene = CurrentGameScene()) {
    for (auto& surface : scene->m_lPictureSurfaces) {
      if (surface && !RestoreSurface(*surface)) return false;
    }
    for (auto& surface : scene->m_lMessageSurfaces) {
      if (surface && !RestoreSurface(*surface)) return false;
    }
  }
  if (!RestoreSurface(ScreenSurfaces())) return false;
  for (int i = 0; i < 3; ++i) {
    DDSURFACEDATA& sheet = g_DigitSurfaces[i];
    const bool lost = sheet.lpDD && sheet.lpDD->lpSurface && DDIsSurfaceLost(&sheet);
    if (!lost) continue;
    if (!DDRestoreSurfaceObject(&sheet)) return false;
    // The digit sheets are drawn again from fonts 0 to 2 rather than reloaded.
    if (sheet.nMemoryType == 0) DrawDigitSheet(&sheet, &g_Fonts[i]);
  }
  return true;
}

void cGameSceneManager::ReadInput(cVector<cInputState>& states) {
  // Only player 1 is polled; the key configuration's flag picks the configured poll.
  if (states.empty()) return;
  if (g_KeyConfig.useFlag) {
    states[0].PollConfigured(1, 60);
  } else {
    states[0].Poll(0, 3, 60);
  }
}

void cGameSceneManager::DrawFpsText(const std::string& text, int showFps) {
  if (showFps == 2) {
    g_Fonts[0].Draw(&BackBuffer, 549, 469, text.c_str());
  } else {
    g_Fonts[1].DrawInBox(&BackBuffer, 495, 463, 0, 0, text.c_str(), 0);
  }
}

int LoadPaletteVariant(int colour) {
  // Only 8-bit DirectDraw uses palette variants; every other display returns 1 at once.
  if (lpDTCon || !lpDDCon || g_nColorDepth != 8) return 1;
  const std::string table = BlendTablePath(colour);
  if (!DDLoadBlendTable(g_DDBlendTable, table.c_str())) {
    ShowErrorF("%s の読み込みに失敗！", table.c_str());
    return 0;
  }
  if (!DDLoadPaletteFromFile(g_DDPalette, "bmp\\plt\\Palette.bmp")) {
    WriteErrorLog("DDLoadPaletteFromFile失敗");
    return 0;
  }
  ApplyPaletteVariant(g_DDPalette, colour);
  // The working copy is what the fades and the colour cycle change, so it restarts from the new
  // palette.
  std::memcpy(g_DDPaletteWork, g_DDPalette, sizeof g_DDPalette);
  DDApplyPalette(g_DDPaletteWork, 0, kPaletteVariantEntries);
  return 1;
}

void CyclePalette() {
  cEdSystem& system = SystemData();
  if (lpDTCon) {
    static cInvincibleColours colours;
    TintColour out[cInvincibleColours::kEntries];
    colours.Step(system.m_nInvincibleSpeed, out);
    // Tint entries start at 1, leaving entry 0 as it is, and each entry is copied into PlayGlobals
    // as well.
    for (int i = 1; i < cInvincibleColours::kEntries; ++i) {
      lpDTCon->tint[i].dwColor = out[i].colour;
      lpDTCon->tint[i].nColorOp = out[i].op;
      PlayGlobals().tint[i] = cTintEntry{out[i].colour, out[i].op};
    }
    return;
  }
  // The cycle runs only at 8 bits on DirectDraw with the System record's colour animation on, and
  // only the range kFirst to kLast is applied when a step changes it.
  if (!lpDDCon || g_nColorDepth != 8 || !system.m_bColorAnimation) return;
  static cColourCycle cycle;
  if (cycle.Step(g_DDPaletteWork)) {
    DDApplyPalette(g_DDPaletteWork, cColourCycle::kFirst,
                   cColourCycle::kLast - cColourCycle::kFirst + 1);
  }
}
