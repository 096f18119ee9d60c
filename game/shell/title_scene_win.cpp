// The title screen (scene kind 0): the title picture and its menu, the save-slot list of
// "continue", and the way out to the chosen play mode.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "base/menu_cursor.h"
#include "base/paths.h"
#include "base/report.h"
#include "game/draw/draw.h"
#include "game/draw/font.h"
#include "game/play/game_fonts.h"
#include "game/play/input_state.h"
#include "game/play/play_services.h"
#include "game/records/replay.h"
#include "game/records/save_data.h"
#include "game/shell/game_shell_win.h"
#include "game/shell/menu_screen_win.h"
#include "game/shell/play_start.h"
#include "game/shell/shell_draw.h"
#include "game/shell/title_menu.h"
#include "project/system_data.h"

namespace {

constexpr int kTitlePicture = 47;
constexpr int kModePicture = 48;
constexpr int kAccessory = 49;
constexpr int kWindowPicture = 45;
const int kTitleSurfaces[] = {kTitlePicture, kModePicture, kAccessory, kWindowPicture};

// The slot list is drawn from (152, 160) in rows of 16 pixels. At most 10 rows show at once, so
// with more save slots than that the list scrolls through m_nSlotScroll.
constexpr int kSlotX = 152;
constexpr int kSlotY = 160;
constexpr int kSlotRowHeight = 16;
constexpr int kMaxSlotRows = 10;

// Each state indexes the handler passed to cMenuScreen in the same order (FadeIn, MainMenu,
// SlotList, Leave). kTitleStates is their count and must stay last.
enum { kTitleFadeIn, kTitleMenu, kTitleSlots, kTitleLeave, kTitleStates };

// Bits of cInputState::m_nButton. Bit 1 confirms an item; bit 2 backs out of the slot list.
constexpr int kButton1 = 1;
constexpr int kButton2 = 2;

class cTitleScene : public cMenuScreen<cTitleScene, kTitleStates, kSceneTitle> {
 public:
  cTitleScene()
      : cMenuScreen(&cTitleScene::FadeIn, &cTitleScene::MainMenu, &cTitleScene::SlotList,
                    &cTitleScene::Leave) {}
  // Releases the four surfaces that Enter loads through kTitleSurfaces, and the menu box surface
  // made in Enter.
  ~cTitleScene() override {
    for (int entry : kTitleSurfaces) DDReleaseSurface(&g_SurfaceData[entry]);
    ReleaseScreenSurfaces();
  }

  void Enter() override;
  void FadeIn() override;
  void Leave() override;

 private:
  void MainMenu();
  void SlotList();
  void DrawMenuBox();
  void DrawMain();
  // The menu box is the first screen surface. It is null when creating the box in Enter failed,
  // and DrawMain checks for that before blitting.
  DDSURFACEDATA* MenuBox() {
    return ScreenSurfaces().empty() ? nullptr : &ScreenSurfaces().front();
  }

  // m_vKinds holds the menu item kinds in display order, and the cursor row indexes it.
  // m_nSlotScroll is the first visible slot row; m_nSlotRows is the number of rows shown.
  std::vector<int> m_vKinds;
  TitleMenuBox m_Box;
  int32_t m_nSlotScroll = 0;
  int32_t m_nSlotRows = 0;
};

void cTitleScene::Enter() {
  const cEdSystem& system = SystemData();
  RequestScreenMusic(0);
  // A load failure only requests the close; Enter carries on for the rest of this frame.
  if (!DDLoadSurfaces(g_SurfaceData, kTitleSurfaces, 4)) RequestGameClose();
  ResetMenuCursor();
  m_vKinds = TitleItemKinds(system);
  // The cursor starts on the row of the current g_nPlayMode, so coming back to the title puts it
  // on the last chosen mode.
  MenuCursor().Current().row = TitleCursorRow(m_vKinds, g_nPlayMode);
  // The mode picture's width is read only after the load above, and only when the System record
  // uses a title image. Otherwise the geometry gets 0.
  const int pictureWidth = system.m_bTitleImage ? g_SurfaceData[kModePicture].nWidth : 0;
  m_Box = TitleMenuGeometry(system, m_vKinds, pictureWidth);
  MenuCursor().Current().px = m_Box.x;
  // Rows are 32 pixels apart: row 2 puts the cursor at m_Box.y + 64.
  MenuCursor().Current().py = m_Box.y + 32 * MenuCursor().Current().row;
  // Old screen surfaces are released first, so the single box surface stays first in the vector
  // and MenuBox finds it.
  ReleaseScreenSurfaces();
  if (!DDCreateSurfaceInVector(ScreenSurfaces(), ScreenSurfaceFiles(), m_Box.width,
                               m_Box.height, 1, 0, 0, 0)) {
    RequestGameClose();
  }
  DrawMenuBox();
  // m_nStep is reset to 0 here; MainMenu does not read it.
  m_nStep = 0;
}

void cTitleScene::DrawMenuBox() {
  DrawTitleMenuBox(MenuBox(), m_vKinds, m_Box.width, m_Box.height);
}

void cTitleScene::DrawMain() {
  DDBltFast(&BackBuffer, 0, 0, 640, 480, &g_SurfaceData[kTitlePicture], 0, 0, 0);
  DDSURFACEDATA* box = MenuBox();
  if (box) {
    // A lost surface has lost its pixels, so the box is redrawn into it before it is blitted
    // again.
    if (box->bLost) {
      DrawMenuBox();
      box->bLost = 0;
    }
    DDBltFast(&BackBuffer, m_Box.x, m_Box.y, m_Box.width, m_Box.height, box, 0, 0, 1);
  }
  CyclePalette();
}

void cTitleScene::FadeIn() {
  // At 8-bit colour depth the box is redrawn on every fade frame, before the screen is drawn.
  if (g_nColorDepth == 8) DrawMenuBox();
  DrawMain();
  // DDFadeIn returns true once the fade has finished; only then does the menu take input.
  if (DDFadeIn(g_DDPaletteWork, 0, 255, 0, 0, 0, ShellSceneManager().m_nFadeStep, g_DDPalette,
               0)) {
    m_nState = kTitleMenu;
  }
}

void cTitleScene::MainMenu() {
  cShellSceneManager& manager = ShellSceneManager();
  cInputState& input = InputStates()[0];
  const int count = static_cast<int>(m_vKinds.size());
  // The menu is a grid of one column and count rows, 32 pixels apart, starting at the box's
  // corner.
  MenuCursor().MoveGrid(input.m_nDir, m_Box.x, m_Box.y, 0, 32, 1, count);
  // Bits 4 and 8 are the up and down bits of the direction mask, so the move sound plays only for
  // vertical presses.
  if (input.m_nDir & 12) PlaySystemSound(0);
  // With no confirm press the frame only draws the screen and the 32×32 cursor picture.
  if (!(input.m_nButton & kButton1)) {
    DrawMain();
    const CursorState& cursor = MenuCursor().Current();
    DDBltFast(&BackBuffer, cursor.px, cursor.py, 32, 32, &g_SurfaceData[kAccessory], 0, 0, 1);
    return;
  }
  PlaySystemSound(1);
  // The row is clamped onto the item list before it indexes m_vKinds.
  const int row = std::clamp(MenuCursor().Current().row, 0, count - 1);
  const int kind = m_vKinds[static_cast<size_t>(row)];
  // g_nPlayMode is set before the switch, so Enter restores the cursor to this item even when the
  // choice is declined (an unchosen file, for example).
  g_nPlayMode = kind;
  // m_vRanking is indexed per mode: 0 story (new game and continue), 1 challenge, 2 free, 3
  // replay.
  const cVector<cEdMenu>& ranking = SystemData().m_vRanking;
  switch (kind) {
    case kModeNewGame:
      g_nPlayGenre = kGenreStory;
      g_bRankingOn = ranking[0].m_bOn;
      ResetProgress();
      manager.m_nNextScene = kSceneWorldMap;
      m_nState = kTitleLeave;
      break;
    case kModeContinue:
      g_nPlayGenre = kGenreStory;
      g_bRankingOn = ranking[0].m_bOn;
      // This cursor level is popped again by SlotList when button 2 is pressed.
      MenuCursor().Push(0);
      m_nState = kTitleSlots;
      m_nStep = 0;
      break;
    case kModeChallenge: {
      g_nPlayGenre = kGenreChallenge;
      g_bRankingOn = ranking[1].m_bOn;
      cSaveData& state = PlayState();
      // When no challenge record loads, the play state is reset and given one empty entry per
      // challenge world. A negative world count gives an empty list.
      if (!state.LoadChallenge()) {
        state.Reset();
        state.m_vChallenge.assign(
            static_cast<size_t>(std::max(SystemData().m_nChallengeWorlds, 0)), cChallengeEntry());
      }
      manager.m_nNextScene = kSceneChallenge;
      m_nState = kTitleLeave;
      break;
    }
    case kModeFree:
      g_nPlayGenre = kGenreFree;
      g_bRankingOn = ranking[2].m_bOn;
      // If no stage file is chosen, the screen stays in the menu.
      if (RequestStageFile()) {
        manager.m_nNextScene = kScenePlay;
        m_nState = kTitleLeave;
      }
      break;
    case kModeReplay:
      g_nPlayGenre = kGenreReplay;
      g_bRankingOn = ranking[3].m_bOn;
      if (RequestReplayFile()) {
        manager.m_nNextScene = kScenePlay;
        m_nState = kTitleLeave;
      }
      break;
    case kModeOptions:
      manager.m_nNextScene = kSceneOptions;
      m_nState = kTitleLeave;
      break;
    // An item kind this switch does not know closes the game.
    default:
      RequestGameClose();
      break;
  }
}

void cTitleScene::SlotList() {
  cShellSceneManager& manager = ShellSceneManager();
  cInputState& input = InputStates()[0];
  cVector<cSlotHeader>& headers = SlotHeaders();
  // Step 0 prepares the list and then falls through to step 1 in the same frame. It resets the
  // cursor, puts the scroll back at the top, and reads every slot header. Any other step does
  // nothing.
  if (m_nStep == 0) {
    MenuCursor().Current() = CursorState();
    m_nSlotScroll = 0;
    m_nStep = 1;
    cSaveData::LoadAllSlots(headers);
  } else if (m_nStep != 1) {
    return;
  }
  m_nSlotRows = std::min(kSaveSlots, kMaxSlotRows);
  // MoveList keeps the cursor within kSaveSlots rows and moves m_nSlotScroll so the cursor stays
  // within the m_nSlotRows visible rows.
  MenuCursor().MoveList(input.m_nDir, 1, &m_nSlotScroll, kSlotY, kSlotRowHeight, kSlotX,
                        m_nSlotRows, kSaveSlots, 1);
  // 15 covers all four direction bits.
  if (input.m_nDir & 15) PlaySystemSound(0);
  const int slot = MenuCursor().Current().row;
  if (input.m_nButton & kButton1) {
    // If the slot cannot be continued from, the list stays open and nothing is drawn this frame.
    if (!ContinueFromSlot(slot, PlayState(), headers)) return;
    manager.m_nNextScene = kSceneWorldMap;
    m_nState = kTitleLeave;
    return;
  }
  if (input.m_nButton & kButton2) {
    PlaySystemSound(2);
    MenuCursor().Pop(1);
    m_nState = kTitleMenu;
    // Step 0 makes the next visit to the list reread the headers.
    m_nStep = 0;
    return;
  }
  DDBltFast(&BackBuffer, 0, 0, 640, 480, &g_SurfaceData[kTitlePicture], 0, 0, 0);
  CyclePalette();
  DrawSlotList(&BackBuffer, kSlotX, kSlotY, headers, m_nSlotScroll, m_nSlotRows);
  const CursorState& cursor = MenuCursor().Current();
  // The slot cursor is the 16×16 picture at x 64 of the accessory sheet.
  DDBltFast(&BackBuffer, cursor.px, cursor.py, 16, 16, &g_SurfaceData[kAccessory], 64, 0, 1);
}

void cTitleScene::Leave() { LeaveScreenStep(); }

}  // namespace

// Returns a new scene; the caller owns it and deletes it through cScene.
cScene* MakeTitleScene() { return new cTitleScene; }
