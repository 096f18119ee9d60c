// The world map screen (scene kind 1): the marker walked over the map's chips and
// events, the lives, the hovered world's name, best score and ranking panel, the
// stage-entry choice, and the ways out to a stage and to the world menu.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/error_box.h"
#include "base/menu_cursor.h"
#include "base/paths.h"
#include "game/draw/draw.h"
#include "game/draw/font.h"
#include "game/play/game_fonts.h"
#include "game/play/input_state.h"
#include "game/play/play_services.h"
#include "game/play/play_stage.h"
#include "game/play/seams.h"
#include "game/play/system_helpers.h"
#include "game/records/ranking.h"
#include "game/records/save_data.h"
#include "game/shell/game_shell_win.h"
#include "game/shell/play_start.h"
#include "game/shell/shell_draw.h"
#include "game/shell/system_ini.h"
#include "game/shell/world_map_logic.h"
#include "project/system_data.h"
#include "project/world_map.h"

namespace {

constexpr int kWindowPicture = 45;
constexpr int kAccessory = 49;
constexpr int kChipSheet = 52;
constexpr int kEventSheet = 53;
constexpr int kBackPicture = 54;
// Entry 67 holds the map as it is drawn for the current view. DrawScreen copies it to the back
// buffer each frame instead of redrawing chips and events.
constexpr int kMapSurface = 67;
const int kMapSurfaces[] = {kBackPicture, kChipSheet, kEventSheet, kAccessory, kWindowPicture,
                            kMapSurface};
constexpr int kMapSurfaceCount = sizeof(kMapSurfaces) / sizeof(kMapSurfaces[0]);

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// The ranking panel is a 272×352 surface blitted at (367, 64), so it reaches x 638.
constexpr int kPanelX = 367;
constexpr int kPanelY = 64;
constexpr int kPanelWidth = 272;
constexpr int kPanelHeight = 352;
// The world name and best score are centred on x 304. The entry choice uses System words 10 and 11
// at y 260, and the best-score label is word 2.
constexpr int kInfoCentreX = 304;
constexpr int kChoiceY = 260;
constexpr int kChoiceFirstWord = 10;
constexpr int kBestScoreWord = 2;
// The marker's two pictures take 40 frames each.
constexpr uint32_t kMarkerCycle = 80;

// The states index m_aHandler. Closing does nothing, and m_nState -1 means Enter has not run yet.
enum { kMapFadeIn, kMapWalk, kMapEnterStage, kMapLeave, kMapClosing, kMapStates };

constexpr int kButton1 = 1;
constexpr int kButton2 = 2;
// Button 3 shows or hides the ranking panel; button 4 moves the ranking selection.
constexpr int kButton3 = 4;
constexpr int kButton4 = 8;

// The source cell of the marker by facing (down, up, left, right).
constexpr int kMarkerSource[4][2] = {{0, 64}, {64, 64}, {64, 96}, {0, 96}};

// Looks at the story entry of the System record's ranking list, not at g_bRankingOn.
bool StoryRankingOn() { return SystemData().m_vRanking[kGenreStory].m_bOn != 0; }

class cWorldMapScene : public cScene {
 public:
  using Handler = void (cWorldMapScene::*)();

  cWorldMapScene()
      : m_aHandler{&cWorldMapScene::FadeIn, &cWorldMapScene::Walk,
                   &cWorldMapScene::EnterStage, &cWorldMapScene::Leave,
                   &cWorldMapScene::Closing} {}
  ~cWorldMapScene() override {
    for (int entry : kMapSurfaces) DDReleaseSurface(&g_SurfaceData[entry]);
    ReleaseScreenSurfaces();
  }

  void RunFrame() override {
    ReadScreenInput(InputStates()[0], kSceneWorldMap);
    // Enter runs on the first frame. The fade-in follows unless Enter set a state of its own, and
    // that first frame's handler runs straight away.
    if (m_nState == -1) {
      Enter();
      if (m_nState == -1) m_nState = kMapFadeIn;
    }
    // A state outside the handler table does nothing.
    if (m_nState >= 0 && m_nState < kMapStates) (this->*m_aHandler[m_nState])();
  }

  void Enter() override;
  void FadeIn() override;
  void Leave() override;

 private:
  void Walk();
  void EnterStage();
  void Closing() {}

  bool LoadSurfaces();
  void LookUp();
  void FollowCursor();
  void ComputeHover();
  void AskEntry();
  void LeaveFor(int kind);
  void RankingButtons(int buttons);
  bool LoadWorldStage();
  void ReportUnloadable();
  void DrawMapSurface();
  void DrawRankingPanel();
  void DrawScreen(bool information);
  void DrawLives();
  void DrawInformation();
  DDSURFACEDATA* Panel() {
    return ScreenSurfaces().empty() ? nullptr : &ScreenSurfaces().front();
  }

  int32_t m_nState = -1;
  int32_t m_nStep = 0;
  Handler m_aHandler[kMapStates];
  MapView m_View;
  // m_DrawnView is the view the map surface was last drawn for. Comparing it with m_View redraws
  // the surface only when the view moves.
  MapView m_DrawnView;
  cEdEvent* m_pEvent = nullptr;
  const cEdEventPage* m_pPage = nullptr;
  MapCursor m_Cursor;
  MapCursor m_Previous;
  // m_Hovered starts at -1 so that the first world the marker stands on always loads its best
  // score and ranking.
  MapCursor m_Hovered{-1, -1, -1, -1};
  int32_t m_nBestScore = 0;
  int32_t m_nFacing = kFacingDown;
  bool m_bStageLoaded = false;
};

// The six surfaces, entry 54 named after the map's background picture.
bool cWorldMapScene::LoadSurfaces() {
  // A copy of the surface file table (the custom one if set, else the default) gets the background
  // name. That copy is installed only for this load, and the previous table is put back whatever
  // the result.
  const SURFACEFILEDATA* base = g_DDParam.lpFiles ? g_DDParam.lpFiles : g_SurfaceFileData;
  std::vector<SURFACEFILEDATA> table(base, base + kSurfaceTableSize);
  SURFACEFILEDATA& back = table[kBackPicture];
  // snprintf cuts a name longer than the entry's buffer.
  std::snprintf(back.szFileName, sizeof(back.szFileName), "%s",
                WorldMap().m_strBackImage.c_str());
  const SURFACEFILEDATA* saved = g_DDParam.lpFiles;
  g_DDParam.lpFiles = table.data();
  const bool ok = DDLoadSurfaces(g_SurfaceData, kMapSurfaces, kMapSurfaceCount);
  g_DDParam.lpFiles = saved;
  return ok;
}

void cWorldMapScene::Enter() {
  cShellSceneManager& manager = ShellSceneManager();
  cSaveData& state = PlayState();
  RequestScreenMusic(1);
  if (!LoadSurfaces()) RequestGameClose();
  ResetMenuCursor();
  // The total is recomputed before LookUp, because page conditions compare against the total
  // score.
  state.RecomputeTotal();

  m_Cursor.x = state.m_nMapX;
  m_Cursor.y = state.m_nMapY;
  m_View = ViewOf(m_Cursor);
  // A stored facing outside the four values becomes down.
  m_nFacing = state.m_nMapFacing >= kFacingDown && state.m_nMapFacing <= kFacingRight
                  ? state.m_nMapFacing
                  : kFacingDown;
  LookUp();
  // m_Previous starts at the cursor, so declining entry before any step keeps the marker where it
  // is.
  m_Previous = m_Cursor;

  ReleaseScreenSurfaces();
  if (!DDCreateSurfaceInVector(ScreenSurfaces(), ScreenSurfaceFiles(), kPanelWidth,
                               kPanelHeight, 1, 0, 0, 0)) {
    RequestGameClose();
  }
  DrawRankingPanel();
  if (IsWorldPage(m_pPage)) ComputeHover();

  // The autosave happens only on return from play, and only into a valid slot number.
  if (state.m_bAutoSave && manager.m_nPrevScene == kScenePlay && state.m_nLastSlot >= 0 &&
      state.m_nLastSlot < kSaveSlots) {
    state.SaveSlot(state.m_nLastSlot);
  }
  DrawMapSurface();
  m_nStep = 0;
}

// The event and its active page at the cursor.
void cWorldMapScene::LookUp() {
  m_pEvent = WorldMap().FindEvent(m_Cursor.x, m_Cursor.y);
  m_pPage = ActivePage(m_pEvent, PlayState());
}

// The view follows the cursor; the map surface is redrawn when the view moved.
void cWorldMapScene::FollowCursor() {
  m_View = ViewOf(m_Cursor);
  if (m_View != m_DrawnView) DrawMapSurface();
}

void cWorldMapScene::ComputeHover() {
  cSaveData& state = PlayState();
  // The stage path is set from the page's start stage first, because the best score and ranking
  // are looked up by the key that path sets. m_pPage must be a world page here.
  state.SetStagePath(m_pPage->m_strStartStage.c_str());
  m_nBestScore = state.BestOf(state.m_strStageKey);
  if (g_bRankingOn) {
    Ranking().Load(g_nPlayGenre, state.m_strStageKey);
    state.SelectEnabledItem(g_nPlayGenre, 0);
    DrawRankingPanel();
  }
  m_Hovered = m_Cursor;
}

void cWorldMapScene::DrawRankingPanel() {
  DDSURFACEDATA* panel = Panel();
  if (!panel) return;
  DrawTable(panel, 0, 0, Ranking(), PlayState().m_nRankingSel, -1, g_nPlayGenre,
            SystemIni().m_nEnglish != 0);
}

void cWorldMapScene::DrawMapSurface() {
  DDSURFACEDATA* target = &g_SurfaceData[kMapSurface];
  const cEdWorldMap& map = WorldMap();
  const cSaveData& state = PlayState();
  // The whole surface is filled with the map's background colour first, so cells outside the map
  // stay that colour.
  DDFillRectPal(target, 0, 0, kScreenWidth, kScreenHeight, static_cast<uint32_t>(map.m_nBackColor));
  if (map.m_bUseBackImage) {
    const int vx = m_View.x;
    const int vy = m_View.y;
    // With a negative view the picture is shifted right or down instead. View x -3 draws it from
    // destination x 96 and source x 0.
    DDBltFast(target, vx < 0 ? -kMapCellSize * vx : 0, vy < 0 ? -kMapCellSize * vy : 0,
              kScreenWidth, kScreenHeight, &g_SurfaceData[kBackPicture],
              vx < 0 ? 0 : kMapCellSize * vx, vy < 0 ? 0 : kMapCellSize * vy, 0);
  }
  DDSURFACEDATA* chips = &g_SurfaceData[kChipSheet];
  DDBeginSpriteBatch(0);
  for (int row = 0; row < kMapViewRows; ++row) {
    const int y = m_View.y + row;
    if (y < 0 || y >= map.m_nHeight) continue;
    for (int column = 0; column < kMapViewColumns; ++column) {
      const int x = m_View.x + column;
      if (x < 0 || x >= map.m_nWidth) continue;
      const cEdMapChip* chip = ChipAt(map, x, y);
      if (!chip || chip->m_nGraphic < 0) continue;
      const int g = chip->m_nGraphic;
      // The chip sheet is 5 chips wide: graphic 7 is column 2, row 1, taken from (64, 32).
      DDBltFast(target, kMapCellSize * column, kMapCellSize * row, kMapCellSize, kMapCellSize,
                chips, kMapCellSize * (g % 5), kMapCellSize * (g / 5), 1);
    }
  }
  DDEndSpriteBatch();
  DDSURFACEDATA* events = &g_SurfaceData[kEventSheet];
  DDBeginSpriteBatch(0);
  for (const cEdEvent& event : map.m_vEvent) {
    const cEdEventPage* page = ActivePage(&event, state);
    if (!page || page->m_nGraphic < 0) continue;
    const int column = event.m_nX - m_View.x;
    const int row = event.m_nY - m_View.y;
    if (column < 0 || column >= kMapViewColumns || row < 0 || row >= kMapViewRows) continue;
    // A cleared world's event uses the sheet's second column. Each event graphic is one row of the
    // sheet.
    DDBltFast(target, kMapCellSize * column, kMapCellSize * row, kMapCellSize, kMapCellSize,
              events, WorldCleared(*page, state) ? kMapCellSize : 0,
              kMapCellSize * page->m_nGraphic, 1);
  }
  DDEndSpriteBatch();
  m_DrawnView = m_View;
}

void cWorldMapScene::DrawLives() {
  const int lives = PlayState().m_nLives;
  const int digits = LivesDigits(lives);
  const int x = LivesBoxX(lives);
  // The box is one cell wider than the digits, to hold the life icon: 12 lives give x 573 and a
  // width of 48.
  g_Fonts[1].DrawWindow(&BackBuffer, x, 17, 16 * (digits + 1), 20);
  DDBltFast(&BackBuffer, x, 19, 16, 16, &g_SurfaceData[kAccessory], 0, 48, 1);
  if (lives == kInfiniteLives) {
    g_Fonts[1].Draw(&BackBuffer, x + 16, 19, "∞");
  } else {
    g_Fonts[1].DrawF(&BackBuffer, x + 16, 19, "%d", lives);
  }
}

void cWorldMapScene::DrawInformation() {
  const cEdSystem& system = SystemData();
  const cSaveData& state = PlayState();
  if (StoryRankingOn() && state.m_bRankingShown) {
    DDSURFACEDATA* panel = Panel();
    if (panel) {
      if (panel->bLost) {
        DrawRankingPanel();
        panel->bLost = 0;
      }
      DDBltFast(&BackBuffer, kPanelX, kPanelY, kPanelWidth, kPanelHeight, panel, 0, 0, 0);
    }
  }
  // The best-score line appears only when the System record shows high scores and a score above 0
  // exists. Otherwise the name drops to y 204.
  const bool best = system.m_bStoryHighScore && m_nBestScore > 0;
  const int y = best ? 184 : 204;
  const std::string& name = m_pPage->m_strWorldName;
  if (!name.empty()) {
    const int count = CountChars(name.c_str());
    // The name is the project's text: drawn through "%s", never used as the format.
    g_Fonts[1].DrawInBoxF(&BackBuffer, kInfoCentreX - 8 * count, y, 16 * count, 16, "%s",
                          name.c_str());
  }
  if (best) {
    const std::string& word = system.m_vstrWord[kBestScoreWord];
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%d", m_nBestScore);
    // Label and digits are counted together, and the line is centred on half that width.
    const int width = 16 * (CountChars(word.c_str()) + CountChars(digits));
    g_Fonts[1].DrawInBoxF(&BackBuffer, kInfoCentreX - width / 2, y + 20, width, 16, "%s%d",
                          word.c_str(), m_nBestScore);
  }
}

void cWorldMapScene::DrawScreen(bool information) {
  DDSURFACEDATA* map = &g_SurfaceData[kMapSurface];
  if (map->bLost) {
    map->bLost = 0;
    DrawMapSurface();
  }
  DDBltFast(&BackBuffer, 0, 0, kScreenWidth, kScreenHeight, map, 0, 0, 0);
  // An out-of-range facing falls back to down, keeping the lookup inside kMarkerSource.
  const int facing = m_nFacing >= kFacingDown && m_nFacing <= kFacingRight ? m_nFacing : 0;
  // The second marker picture is 32 pixels right of the first, shown for frames 40 to 79 of each
  // 80.
  const int second =
      ShellSceneManager().m_nFrameCounter % kMarkerCycle >= kMarkerCycle / 2 ? kMapCellSize : 0;
  DDBltFast(&BackBuffer, kMarkerX, kMarkerY, kMapCellSize, kMapCellSize,
            &g_SurfaceData[kAccessory], kMarkerSource[facing][0] + second,
            kMarkerSource[facing][1], 1);
  if (SystemData().m_bStoryLivesOnMap) DrawLives();
  if (information && IsWorldPage(m_pPage)) DrawInformation();
}

// Loads the page's start stage for play (the newest generation of its name).
bool cWorldMapScene::LoadWorldStage() {
  return LoadIntoPlayStage(m_pPage->m_strStartStage.c_str(), 1) != 0;
}

void cWorldMapScene::ReportUnloadable() {
  ShowErrorF("ステージファイル %s が読み込めません！", m_pPage->m_strStartStage.c_str());
}

void cWorldMapScene::FadeIn() {
  cShellSceneManager& manager = ShellSceneManager();
  cSaveData& state = PlayState();
  if (g_nColorDepth == 8) DrawRankingPanel();
  // Right after a miss the world's name and panel are not drawn during the fade.
  DrawScreen(!state.m_bReturnAfterMiss);
  // The arrival rules run only once the fade has finished.
  if (!DDFadeIn(g_DDPaletteWork, 0, 255, 0, 0, 0, manager.m_nFadeStep, g_DDPalette, 0)) return;
  if (IsWorldPage(m_pPage)) {
    const MapCursor before = m_Cursor;
    const ArrivalAction arrival = ArriveOnWorld(*m_pPage, state, manager.m_nPrevScene, m_Cursor);
    if (m_Cursor != before) {
      // The return position comes from the play state's file: kept on the map.
      const cEdWorldMap& map = WorldMap();
      m_Cursor.x = std::clamp(m_Cursor.x, 0, std::max(map.m_nWidth - 1, 0));
      m_Cursor.y = std::clamp(m_Cursor.y, 0, std::max(map.m_nHeight - 1, 0));
      FollowCursor();
      LookUp();
    }
    if (arrival == ArrivalAction::kEnterStage) {
      if (!LoadWorldStage()) {
        ReportUnloadable();
        RequestGameClose();
        // One message: the screen waits for the close without trying again.
        m_nState = kMapClosing;
        return;
      }
      SetUpWorldStage(state, SystemData(), *m_pPage, PlayStage().m_strPath);
      // The return position becomes the world's own cell, so a miss in this stage brings the
      // marker back here.
      state.m_nReturnX = m_Cursor.x;
      state.m_nReturnY = m_Cursor.y;
      LeaveFor(kScenePlay);
      return;
    }
  }
  m_nState = kMapWalk;
}

// Stepping onto a world that asks, or button 1 on a world: the stage-entry choice.
void cWorldMapScene::AskEntry() {
  cSaveData& state = PlayState();
  // The map position is saved so the play state has it if the stage starts.
  state.m_nMapX = m_Cursor.x;
  state.m_nMapY = m_Cursor.y;
  // EntryStage pops this level when the choice is declined.
  MenuCursor().Push(0);
  m_nStep = 0;
  m_nState = kMapEnterStage;
}

void cWorldMapScene::RankingButtons(int buttons) {
  cSaveData& state = PlayState();
  if (buttons & kButton3) {
    if (StoryRankingOn()) {
      PlaySystemSound(6);
      state.m_bRankingShown = state.m_bRankingShown ? 0 : 1;
      DrawRankingPanel();
    } else if (state.m_bRankingShown) {
      state.m_bRankingShown = 0;
      DrawRankingPanel();
    }
  } else if (buttons & kButton4) {
    if (StoryRankingOn()) {
      // The selection moves only when at least two ranking items exist, but the panel is redrawn
      // either way.
      if (CountMenuItems(kGenreStory) >= 2) {
        PlaySystemSound(6);
        state.SelectEnabledItem(g_nPlayGenre, 1);
      }
      DrawRankingPanel();
    }
  }
}

void cWorldMapScene::Walk() {
  cSaveData& state = PlayState();
  const cInputState& input = InputStates()[0];
  // The order matters. The step moves the cursor, FollowCursor moves the view, and LookUp then
  // reads the page on the new cell before any button is judged.
  const MapStep step = StepMarker(WorldMap(), state, input.m_nDir, m_Cursor, m_Previous, m_nFacing);
  if (step.moved) PlaySystemSound(0);
  if (step.accepted) FollowCursor();
  LookUp();
  // The best score and ranking are reloaded only when the marker reaches a world cell it was not
  // hovering.
  if (IsWorldPage(m_pPage) && m_Cursor != m_Hovered) ComputeHover();
  const MapAction action = MapFrameAction(m_pPage, state, input.m_nButton);
  if (action == MapAction::kIgnore) return;
  if (action == MapAction::kAskEntry) {
    AskEntry();
    return;
  }
  // Ranking buttons act only while the marker stands on a world.
  if (IsWorldPage(m_pPage)) RankingButtons(input.m_nButton);
  if (action == MapAction::kWorldMenu) {
    PlaySystemSound(4);
    state.m_nMapX = m_Cursor.x;
    state.m_nMapY = m_Cursor.y;
    LeaveFor(kSceneWorldMenu);
    return;
  }
  DrawScreen(true);
}

void cWorldMapScene::EnterStage() {
  cSaveData& state = PlayState();
  const cInputState& input = InputStates()[0];
  cMenuCursor& cursor = MenuCursor();
  // Step 0 runs once per choice. It loads the stage and starts the cursor on row 1, the decline
  // row.
  if (m_nStep == 0) {
    PlaySystemSound(1);
    m_bStageLoaded = LoadWorldStage();
    if (!m_bStageLoaded) ReportUnloadable();
    cursor.Current().row = 1;
    m_nStep = 1;
  }
  const int x = CalcTextBlockX(kInfoCentreX, kChoiceFirstWord, 2, 1);
  // The choice is a grid of one column and two rows, 16 pixels apart.
  cursor.MoveGrid(input.m_nDir, x, kChoiceY, 0, 16, 1, 2);
  if (input.m_nDir & 12) PlaySystemSound(0);
  const int buttons = input.m_nButton;
  switch (EntryChoiceAction(buttons, cursor.Current().row, m_bStageLoaded)) {
    case EntryAction::kStart:
      PlaySystemSound(1);
      // The facing is saved, and the stage's play state is set from the stage just loaded in step
      // 0.
      state.m_nMapFacing = m_nFacing;
      SetUpWorldStage(state, SystemData(), *m_pPage, PlayStage().m_strPath);
      LeaveFor(kScenePlay);
      return;
    case EntryAction::kDecline:
      PlaySystemSound(buttons & kButton1 ? 1 : 2);
      // The level pushed for the choice goes in either case, so that declining again and
      // again does not pile up levels.
      cursor.Pop(0);
      // On a world that is not open the marker steps back. The view and page are then refreshed
      // for wherever it stands.
      DeclineEntry(*m_pPage, state, m_Cursor, m_Previous);
      FollowCursor();
      LookUp();
      m_nStep = 0;
      m_nState = kMapWalk;
      return;
    case EntryAction::kNone:
      break;
  }
  RankingButtons(buttons);
  DrawScreen(true);
  DrawMenuTexts(&BackBuffer, x, kChoiceY, kChoiceFirstWord, 2, 1);
  const CursorState& at = cursor.Current();
  DDBltFast(&BackBuffer, at.px, at.py, 16, 16, &g_SurfaceData[kAccessory], 64, 0, 1);
}

// The fade-out towards a screen of that kind.
void cWorldMapScene::LeaveFor(int kind) {
  m_nStep = 0;
  ShellSceneManager().m_nNextScene = kind;
  m_nState = kMapLeave;
}

void cWorldMapScene::Leave() {
  // The map keeps being drawn while the screen fades out.
  DrawScreen(true);
  LeaveScreenStep();
}

}  // namespace

// Returns a new scene; the caller owns it and deletes it through cScene.
cScene* MakeWorldMapScene() { return new cWorldMapScene; }
