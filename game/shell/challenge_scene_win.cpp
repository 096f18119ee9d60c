// The challenge screen (scene kind 3): the numbered challenge stages with their clear
// marks and best scores, the ranking of the chosen stage beside them, and the start of
// the chosen stage.
#include <windows.h>

#include <algorithm>
#include <string>

#include "base/error_box.h"
#include "base/menu_cursor.h"
#include "base/paths.h"
#include "game/draw/draw.h"
#include "game/draw/font.h"
#include "game/play/game_fonts.h"
#include "game/play/input_state.h"
#include "game/play/play_services.h"
#include "game/records/option_data.h"
#include "game/records/ranking.h"
#include "game/records/save_data.h"
#include "game/shell/challenge_list.h"
#include "game/shell/game_shell_win.h"
#include "game/shell/play_start.h"
#include "game/shell/shell_draw.h"
#include "game/shell/system_ini.h"
#include "project/system_data.h"

namespace {

// These are surface table indices that Enter loads and the destructor releases. The accessory
// sheet supplies both the cursor (source x 0) and the clear mark (source x 96).
constexpr int kAccessory = 49;
constexpr int kWindowPicture = 45;
const int kChallengeSurfaces[] = {kAccessory, kWindowPicture};

constexpr int kListX = 32;  // the cursor; the stage texts follow at 64
constexpr int kListY = 160;
constexpr int kRowHeight = 32;
constexpr int kRankingX = 292;
constexpr int kRankingY = 108;

// The System record's words this screen shows.
constexpr int kWordStage = 0;
constexpr int kWordHighScore = 3;
constexpr int kWordTotalScore = 4;
// The title item whose label is the heading.
constexpr int kChallengeItem = 2;
// The System record's screen music entry of this screen.
constexpr int kChallengeMusic = 2;

// RunFrame calls m_aHandler by state number, so this order must match the constructor's list of
// handlers.
enum { kChallengeFadeIn, kChallengeList, kChallengeLeave, kChallengeStates };

// These are the bits of input.m_nButton. 1 starts the stage, 2 returns to the title, 4 toggles the
// ranking and 8 steps the ranking's menu item.
constexpr int kButton1 = 1;
constexpr int kButton2 = 2;
constexpr int kButton3 = 4;
constexpr int kButton4 = 8;

// Counts the characters of the decimal text, including a minus sign: 1234 gives 4, and -5 gives 2.
int DigitCount(int value) {
  return static_cast<int>(std::to_string(value).size());
}

// The challenge genre's ranking menu record is on.
bool ChallengeRankingOn() { return SystemData().m_vRanking[kGenreChallenge].m_bOn != 0; }

// The challenge screen runs through three states: fade-in, then the stage list, then the leave.
// DrawPage composes the whole page on the first shared screen surface, and each frame copies it to
// the back buffer and draws the cursor over it.
class cChallengeScene : public cScene {
 public:
  using Handler = void (cChallengeScene::*)();

  cChallengeScene()
      : m_aHandler{&cChallengeScene::FadeIn, &cChallengeScene::StageList,
                   &cChallengeScene::Leave} {}
  ~cChallengeScene() override {
    for (int entry : kChallengeSurfaces) DDReleaseSurface(&g_SurfaceData[entry]);
    ReleaseScreenSurfaces();
  }

  void RunFrame() override {
    StartScreenFrame(*this, m_nState, kSceneChallenge);
    // On the first frame, StartScreenFrame runs Enter and turns state -1 into the fade-in. The
    // range check keeps any other value from indexing m_aHandler.
    if (m_nState >= 0 && m_nState < kChallengeStates) (this->*m_aHandler[m_nState])();
  }

  void Enter() override;
  void FadeIn() override;
  void Leave() override;

 private:
  void StageList();
  void StartStage();
  void SelectStage(int stage);
  void CountStages();
  void DrawPage();
  void DrawScreen();
  // Returns null when Enter failed to create the page surface; DrawPage and DrawScreen then skip
  // the drawing.
  DDSURFACEDATA* Page() {
    return ScreenSurfaces().empty() ? nullptr : &ScreenSurfaces().front();
  }

  int32_t m_nState = -1;
  Handler m_aHandler[kChallengeStates];
  // This is the index of the first stage row shown. MoveList changes it while the cursor scrolls.
  int32_t m_nScroll = 0;
  int32_t m_nStageCount = 0;
  int32_t m_nRows = 0;
};

// Both counts are recomputed from the System record and the save state on every call, so the list
// follows any change in the stage count.
void cChallengeScene::CountStages() {
  m_nStageCount = ChallengeStageCount(SystemData(), PlayState());
  m_nRows = ChallengeRowsShown(m_nStageCount, m_nScroll);
}

// The stage key of the stage at the cursor, and its ranking when the ranking is on.
void cChallengeScene::SelectStage(int stage) {
  cSaveData& state = PlayState();
  // The stage number starts at 1. The callers add 1 to the 0-based cursor row.
  state.SetStagePath(ChallengeStagePath(stage).c_str());
  if (g_bRankingOn) Ranking().Load(g_nPlayGenre, state.m_strStageKey);
}

void cChallengeScene::Enter() {
  cShellSceneManager& manager = ShellSceneManager();
  const cEdSystem& system = SystemData();
  RequestScreenMusic(kChallengeMusic);
  // A failed load asks for the game to close but lets Enter go on.
  if (!DDLoadSurfaces(g_SurfaceData, kChallengeSurfaces, 2)) RequestGameClose();
  ResetMenuCursor();
  // Back on the row and page of the last visit; a list that has become shorter since
  // keeps the cursor on one of its rows.
  CursorState& cursor = MenuCursor().Current();
  cursor.row = manager.m_nChallengeCursor;
  m_nScroll = manager.m_nChallengeScroll;
  m_nStageCount = ChallengeStageCount(system, PlayState());
  // Direction 0 moves nothing. The call only brings the restored row and scroll into range, with
  // the page size counted from the top of the list.
  MenuCursor().MoveList(0, 1, &m_nScroll, kListY, kRowHeight, kListX,
                        ChallengeRowsShown(m_nStageCount, 0), m_nStageCount, 1);
  // Recounts m_nRows from the scroll that MoveList may have changed.
  CountStages();
  SelectStage(cursor.row + 1);
  // The old shared surfaces are released first, so the new page becomes the front of the list that
  // Page returns.
  ReleaseScreenSurfaces();
  if (!DDCreateSurfaceInVector(ScreenSurfaces(), ScreenSurfaceFiles(), 640, 480, 0, 0, 0, 0)) {
    RequestGameClose();
  }
  DrawPage();
}

void cChallengeScene::DrawPage() {
  DDSURFACEDATA* page = Page();
  if (!page) return;
  const cEdSystem& system = SystemData();
  const cSaveData& state = PlayState();
  Font& large = g_Fonts[2];
  DDFillPal(page, 16);
  large.DrawWindow(page, 1, 1, 638, 478);

  const std::string& heading = system.m_vTitleMenu[kChallengeItem].m_strText;
  // Half the large font's width is 16 per character, so a 5-character heading starts at x 240.
  large.DrawF(page, 320 - 16 * CountChars(heading.c_str()), 32, "%s", heading.c_str());

  if (system.m_bChallengeTotalScore && state.m_nTotalScore > 0) {
    const std::string& word = system.m_vstrWord[kWordTotalScore];
    // For example, a 4-character word with a total of 1234 gives a width of 128 and starts at x
    // 256.
    const int width = 16 * (CountChars(word.c_str()) + DigitCount(state.m_nTotalScore));
    g_Fonts[1].DrawF(page, 320 - width / 2, 88, "%s%d", word.c_str(), state.m_nTotalScore);
  }
  if (!state.m_bRankingShown && system.m_bChallengeHighScore) {
    // The best-score column's heading is shown only while the ranking table is hidden.
    large.DrawF(page, 32, 128, "         %s", system.m_vstrWord[kWordHighScore].c_str());
  }

  CountStages();
  const std::string& label = system.m_vstrWord[kWordStage];
  const int labelChars = CountChars(label.c_str());
  for (int i = 0; i < m_nRows; ++i) {
    // Rows start from m_nScroll. With a scroll of 3, row 0 shows stage 4 at y 160.
    const int stage = m_nScroll + i + 1;
    const int y = kListY + kRowHeight * i;
    const cChallengeEntry& entry = state.m_vChallenge[static_cast<size_t>(stage - 1)];
    large.DrawF(page, 64, y, "%s%d", label.c_str(), stage);
    if (entry.m_bCleared) {
      // With a 3-character label, the clear mark sits at x 224 and the best score at x 288.
      DDBltFast(page, 32 * (labelChars + 4), y, 32, 32, &g_SurfaceData[kAccessory], 96, 0, 1);
    }
    if (system.m_bChallengeHighScore) {
      large.DrawF(page, 32 * labelChars + 192, y, "%d", entry.m_nBest);
    }
  }

  // The table needs both the challenge genre's ranking record to be on and the player's toggle in
  // StageList to be set.
  if (ChallengeRankingOn() && state.m_bRankingShown) {
    DrawTable(page, kRankingX, kRankingY, Ranking(), state.m_nRankingSel, -1, kGenreChallenge,
              SystemIni().m_nEnglish != 0);
  }
}

void cChallengeScene::DrawScreen() {
  DDSURFACEDATA* page = Page();
  if (page) {
    // A lost page is drawn again from the current state before it is copied; the flag is then
    // cleared.
    if (page->bLost) {
      DrawPage();
      page->bLost = 0;
    }
    DDBltFast(&BackBuffer, 0, 0, 640, 480, page, 0, 0, 0);
  }
  CyclePalette();
}

void cChallengeScene::FadeIn() {
  // At 8 bits, the page is drawn again on every fade-in frame before it is shown.
  if (g_nColorDepth == 8) DrawPage();
  DrawScreen();
  // DDFadeIn returns true once the fade has finished. The list state then takes over on the next
  // frame.
  if (DDFadeIn(g_DDPaletteWork, 0, 255, 0, 0, 0, ShellSceneManager().m_nFadeStep, g_DDPalette,
               0)) {
    m_nState = kChallengeList;
  }
}

void cChallengeScene::StageList() {
  cShellSceneManager& manager = ShellSceneManager();
  cInputState& input = InputStates()[0];
  cSaveData& state = PlayState();
  CountStages();
  // Moves the cursor by the player's direction and adjusts m_nScroll so that the cursor row stays
  // among the rows shown.
  MenuCursor().MoveList(input.m_nDir, 1, &m_nScroll, kListY, kRowHeight, kListX, m_nRows,
                        m_nStageCount, 1);
  // Any of the low four direction bits counts as a move. The newly chosen stage's path and ranking
  // are then taken, and the page is redrawn.
  if (input.m_nDir & 15) {
    PlaySystemSound(0);
    SelectStage(MenuCursor().Current().row + 1);
    DrawPage();
  }
  // A list without stages has nothing to start: button 1 is ignored there.
  if ((input.m_nButton & kButton1) && m_nStageCount > 0) {
    StartStage();
    return;
  }
  // The returns skip the frame's drawing once a start or a leave has been chosen.
  if (input.m_nButton & kButton2) {
    PlaySystemSound(2);
    manager.m_nNextScene = kSceneTitle;
    m_nState = kChallengeLeave;
    return;
  } else if (input.m_nButton & kButton3) {
    if (ChallengeRankingOn()) {
      PlaySystemSound(6);
      state.m_bRankingShown = state.m_bRankingShown ? 0 : 1;
      DrawPage();
    } else {
      // With the genre's ranking off, button 3 only forces the table hidden.
      state.m_bRankingShown = 0;
    }
  } else if (input.m_nButton & kButton4) {
    if (ChallengeRankingOn()) {
      // The ranking's item is stepped only when at least two items are enabled. The page is
      // redrawn either way.
      if (CountMenuItems(kGenreChallenge) >= 2) {
        PlaySystemSound(6);
        state.SelectEnabledItem(kGenreChallenge, 1);
      }
      DrawPage();
    }
  }
  // The cursor is drawn onto the back buffer after the page copy, so moving the cursor never needs
  // the page to be redrawn.
  DrawScreen();
  const CursorState& cursor = MenuCursor().Current();
  if (m_nStageCount > 0) {
    DDBltFast(&BackBuffer, cursor.px, cursor.py, 32, 32, &g_SurfaceData[kAccessory], 0, 0, 1);
  }
}

// Loads the stage at the cursor for play; on success the play state takes the stage and
// the screen leaves for play, else the list stays with the error box shown.
void cChallengeScene::StartStage() {
  cShellSceneManager& manager = ShellSceneManager();
  const int stage = MenuCursor().Current().row + 1;
  const std::string path = ChallengeStagePath(stage);
  // On a failed load, the error box is shown and the state stays on the list, so the player can
  // choose again.
  if (!LoadIntoPlayStage(path.c_str(), 1)) {
    PlaySystemSound(3);
    ShowErrorF("ステージファイル %s が読み込めません！", path.c_str());
    return;
  }
  PlaySystemSound(1);
  BeginChallengeStage(PlayState(), stage, PlayStage().m_strPath);
  TakeRankingOptions(OptionData());
  // The cursor row and scroll are kept in the scene manager, so the next Enter restores them.
  manager.m_nChallengeCursor = MenuCursor().Current().row;
  manager.m_nChallengeScroll = m_nScroll;
  manager.m_nNextScene = kScenePlay;
  m_nState = kChallengeLeave;
}

void cChallengeScene::Leave() { LeaveScreenStep(); }

}  // namespace

cScene* MakeChallengeScene() { return new cChallengeScene; }
