// The options screen (scene kind 5), reached from the title: the palette colour, music on
// or off, the sound-effect volume, the ranking registration mode and the ranking name.
// Leaving it applies the music setting and writes user_data\Option.dat.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/bgm.h"
#include "base/menu_cursor.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/report.h"
#include "base/thread.h"
#include "game/draw/draw.h"
#include "game/draw/font.h"
#include "game/play/game_fonts.h"
#include "game/play/input_state.h"
#include "game/play/play_services.h"
#include "game/records/option_data.h"
#include "game/records/save_data.h"
#include "game/shell/game_shell_win.h"
#include "game/shell/menu_screen_win.h"
#include "game/shell/options_logic.h"
#include "game/shell/play_start.h"
#include "game/shell/shell_draw.h"
#include "project/system_data.h"

namespace {

constexpr int kAccessory = 49;
constexpr int kWindowPicture = 45;
const int kOptionSurfaces[] = {kAccessory, kWindowPicture};

constexpr int kPageWidth = 640;
constexpr int kPageHeight = 480;
constexpr int kItemX = 48;
constexpr int kItemY = 96;
constexpr int kRow = 16;
constexpr int kValueMarkerX = 192;

constexpr int kButton1 = 1;
constexpr int kButton2 = 2;
constexpr int kUpDown = 12;

constexpr int kCursorMarker = 64;
constexpr int kChosenMarker = 80;

enum { kOptionFadeIn, kOptionMenu, kOptionLeave, kOptionStates };

// The options screen's requests to the main window, answered before the request
// returns: the sound list and the music manager belong to the main thread.
enum : WPARAM { kApplyVolume, kRestartMusic };

void SendOptionsRequest(WPARAM what, LPARAM value) {
  HWND main = hMainWnd.load();
  if (main) ::SendMessageA(main, kRequestOptions, what, value);
}

void DrawMarker(int x, int y, int sourceX) {
  DDBltFast(&BackBuffer, x, y, 16, 16, &g_SurfaceData[kAccessory], sourceX, 0, 1);
}

// A changed colour shows at once (the palette variant, at 8 bits on DirectDraw), a
// changed volume is heard at once on every sound.
class cScreenOptionApplier : public cOptionApplier {
 public:
  void ApplyColour(int colour) override { LoadPaletteVariant(colour); }
  void ApplyVolume(int level) override { SendOptionsRequest(kApplyVolume, level); }
};

class cOptionScene : public cMenuScreen<cOptionScene, kOptionStates, kSceneOptions> {
 public:
  cOptionScene()
      : cMenuScreen(&cOptionScene::FadeIn, &cOptionScene::Menu, &cOptionScene::Leave) {}
  ~cOptionScene() override {
    for (int entry : kOptionSurfaces) DDReleaseSurface(&g_SurfaceData[entry]);
    ReleaseScreenSurfaces();
  }

  void Enter() override;
  void FadeIn() override;
  void Leave() override;

 private:
  void Menu();
  void ChooseItem();
  void EditValue();
  void EnterName();
  void DrawPage();
  void DrawScreen();
  DDSURFACEDATA* Page() {
    return ScreenSurfaces().empty() ? nullptr : &ScreenSurfaces().front();
  }

  std::vector<int> m_vKinds;
  cOptionEditor m_Editor;
  cScreenOptionApplier m_Applier;
};

void cOptionScene::Enter() {
  const cEdSystem& system = SystemData();
  RequestScreenMusic(3);
  if (!DDLoadSurfaces(g_SurfaceData, kOptionSurfaces, 2)) PlatformPostClose(hMainWnd.load());
  ResetMenuCursor();
  m_vKinds = OptionItemKinds(system);
  ReleaseScreenSurfaces();
  if (!DDCreateSurfaceInVector(ScreenSurfaces(), ScreenSurfaceFiles(), kPageWidth, kPageHeight,
                               1, 0, 0, 0)) {
    PlatformPostClose(hMainWnd.load());
  }
  DrawPage();
  m_nStep = 0;
}

void cOptionScene::DrawPage() { DrawOptionPage(Page(), m_vKinds, OptionData()); }

void cOptionScene::DrawScreen() {
  DDSURFACEDATA* page = Page();
  if (page) {
    if (page->bLost) {
      DrawPage();
      page->bLost = 0;
    }
    DDBltFast(&BackBuffer, 0, 0, kPageWidth, kPageHeight, page, 0, 0, 0);
  }
  CyclePalette();
}

void cOptionScene::FadeIn() {
  if (g_nColorDepth == 8) DrawPage();
  DrawScreen();
  if (DDFadeIn(g_DDPaletteWork, 0, 255, 0, 0, 0, ShellSceneManager().m_nFadeStep, g_DDPalette,
               0)) {
    m_nState = kOptionMenu;
  }
}

void cOptionScene::Menu() {
  if (m_nStep == 0) {
    MenuCursor().Current() = CursorState();
    m_nStep = 1;
  }
  if (m_nStep == 1) {
    ChooseItem();
  } else {
    EditValue();
  }
}

void cOptionScene::ChooseItem() {
  cInputState& input = InputStates()[0];
  const int count = static_cast<int>(m_vKinds.size());
  MenuCursor().MoveGrid(input.m_nDir, kItemX, kItemY, 0, kRow, 1, count);
  if (input.m_nDir & kUpDown) PlaySystemSound(0);
  if (input.m_nButton & kButton1) {
    PlaySystemSound(1);
    const int row = std::clamp(MenuCursor().Current().row, 0, count - 1);
    const int kind = m_vKinds[static_cast<size_t>(row)];
    if (m_Editor.Begin(OptionData(), kind)) {
      MenuCursor().Push(0);
      m_nStep = 2;
      return;
    }
    if (kind == kOptionName) {
      EnterName();
      return;
    }
    ShellSceneManager().m_nNextScene = kSceneTitle;
    m_nStep = 0;
    m_nState = kOptionLeave;
    return;
  }
  if (input.m_nButton & kButton2) {
    PlaySystemSound(2);
    ShellSceneManager().m_nNextScene = kSceneTitle;
    m_nStep = 0;
    m_nState = kOptionLeave;
    return;
  }
  DrawScreen();
  const CursorState& cursor = MenuCursor().Current();
  DrawMarker(cursor.px, cursor.py, kCursorMarker);
}

void cOptionScene::EnterName() {
  // The dialog runs on the main thread and edits the options' ranking name (the play mode
  // is the options'); this thread waits for it.
  g_bNameEntryDone = 0;
  if (HostRequests().RequestNameEntry()) {
    while (!g_bNameEntryDone && !cThread::ProgramClosing()) ::Sleep(1);
  }
  DrawPage();
  DrawScreen();
  const CursorState& cursor = MenuCursor().Current();
  DrawMarker(cursor.px, cursor.py, kCursorMarker);
}

void cOptionScene::EditValue() {
  cInputState& input = InputStates()[0];
  if (m_Editor.Move(input.m_nDir, m_Applier)) {
    PlaySystemSound(0);
    DrawPage();
  }
  if (input.m_nButton & kButton1) {
    PlaySystemSound(1);
    m_Editor.Confirm();
    MenuCursor().Pop(1);
    m_nStep = 1;
    return;
  }
  if (input.m_nButton & kButton2) {
    PlaySystemSound(2);
    m_Editor.Cancel(m_Applier);
    MenuCursor().Pop(1);
    m_nStep = 1;
    DrawPage();
    return;
  }
  DrawScreen();
  if (const CursorState* item = MenuCursor().Previous()) {
    DrawMarker(item->px, item->py, kChosenMarker);
    DrawMarker(kValueMarkerX, item->py, kCursorMarker);
  }
}

void cOptionScene::Leave() {
  cShellSceneManager& manager = ShellSceneManager();
  if (!DDFadeOut(g_DDPaletteWork, 0, 255, 0, 0, 0, manager.m_nFadeStep, g_DDPalette, 0)) return;
  DDFillPal(&BackBuffer, 16);
  cOptionData& options = OptionData();
  // The music manager is made again on the main thread (the close sequence runs there
  // too); it then has no music playing, so the next screen asks for its own.
  SendOptionsRequest(kRestartMusic, options.m_bBgm);
  manager.m_nLastBgm = 0;
  options.SaveFile();
  PublishRankingOptions();
  ResetMenuCursor();
  manager.SetScene(manager.m_nNextScene);
}

}  // namespace

void PublishRankingOptions() { TakeRankingOptions(OptionData()); }

void AnswerOptionsRequest(WPARAM what, LPARAM value) {
  if (cThread::ProgramClosing()) return;
  if (what == kApplyVolume) {
    const int32_t volume = VolumeOfLevel(static_cast<int>(value));
    for (DSSOUNDDATA& sound : GameSounds()) {
      for (int i = 0; i < sound.nBufferNum; ++i) DS_SetVolume(&sound, i, volume, 0);
    }
  } else if (what == kRestartMusic) {
    GameBgm().Release();
    if (value) StartTitleMusic();
  }
}

cScene* MakeOptionsScene() { return new cOptionScene; }
