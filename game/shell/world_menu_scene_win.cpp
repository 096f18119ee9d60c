// The world menu (scene kind 2), opened from the world map of the story: saving into a
// slot, the auto-save switch, back to the map and back to the title.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "base/menu_cursor.h"
#include "base/platform.h"
#include "base/report.h"
#include "game/draw/draw.h"
#include "game/draw/font.h"
#include "game/play/game_fonts.h"
#include "game/play/input_state.h"
#include "game/play/play_services.h"
#include "game/records/save_data.h"
#include "game/shell/game_shell_win.h"
#include "game/shell/menu_screen_win.h"
#include "game/shell/shell_draw.h"
#include "game/shell/world_menu_logic.h"
#include "project/system_data.h"

namespace {

// Surface indices in g_SurfaceData; Enter loads all three of kMenuSurfaces together and the
// destructor releases them.
constexpr int kWindowPicture = 45;
constexpr int kAccessory = 49;
constexpr int kSymbols = 50;
const int kMenuSurfaces[] = {kWindowPicture, kSymbols, kAccessory};

constexpr int kMenuX = 264;
constexpr int kMenuY = 192;
constexpr int kRow = 16;
constexpr int kLabelX = 280;
constexpr int kInfoY = 260;
constexpr int kSlotX = 152;
constexpr int kSlotY = 160;
constexpr int kMaxSlotRows = 10;
constexpr int kConfirmY = 400;
constexpr int kChoiceY = 224;
constexpr int kNoticeY = 232;
constexpr int kCentreX = 320;

// Words of the System record's word list.
constexpr int kWordSaveYes = 12;      // and 13, "no"
constexpr int kWordAutoSaveOn = 14;   // and 15, "off"
constexpr int kWordNoSlot = 16;
constexpr int kWordToTitleYes = 17;   // and 18, "no"

// Bit masks tested against m_nButton (kButton1 decides, kButton2 goes back) and m_nDir (kUpDown
// for the vertical directions, kAnyDirection for all four).
constexpr int kButton1 = 1;
constexpr int kButton2 = 2;
constexpr int kUpDown = 12;
constexpr int kAnyDirection = 15;

// kMenuSave + a WorldMenuKind gives that item's state, so these four must stay in the order of
// WorldMenuKind.
enum {
  kMenuFadeIn,
  kMenuChoice,
  kMenuSave,      // 2 + kWorldMenuSave
  kMenuAutoSave,  // 2 + kWorldMenuAutoSave
  kMenuToMap,     // 2 + kWorldMenuMap
  kMenuToTitle,   // 2 + kWorldMenuTitle
  kMenuLeave,
  kMenuStates
};

// The 16 x 16 markers of bmp\Accessory.bmp: the cursor, and a choice made on the level
// below.
constexpr int kCursorMarker = 64;
constexpr int kChosenMarker = 80;

// Copies a 16 x 16 cell from the top row of the Accessory surface, with sourceX picking the
// marker.
void DrawMarker(int x, int y, int sourceX) {
  DDBltFast(&BackBuffer, x, y, 16, 16, &g_SurfaceData[kAccessory], sourceX, 0, 1);
}

void DrawCursorMarker() {
  const CursorState& cursor = MenuCursor().Current();
  DrawMarker(cursor.px, cursor.py, kCursorMarker);
}

class cWorldMenuScene : public cMenuScreen<cWorldMenuScene, kMenuStates, kSceneWorldMenu> {
 public:
  // The handlers are listed in the order of the state enum, from kMenuFadeIn to kMenuLeave.
  cWorldMenuScene()
      : cMenuScreen(&cWorldMenuScene::FadeIn, &cWorldMenuScene::Menu,
                    &cWorldMenuScene::SaveSlot, &cWorldMenuScene::AutoSave,
                    &cWorldMenuScene::ToMap, &cWorldMenuScene::ToTitle,
                    &cWorldMenuScene::Leave) {}
  ~cWorldMenuScene() override {
    for (int entry : kMenuSurfaces) DDReleaseSurface(&g_SurfaceData[entry]);
  }

  void Enter() override;
  void FadeIn() override;
  void Leave() override;

 private:
  void Menu();
  void SaveSlot();
  void AutoSave();
  void ToMap();
  void ToTitle();
  void DrawScreen();
  void DrawSlots();
  int RunChoice(int first, int y, bool overSlots);
  // Back to the menu's own level from a choice.
  void BackToMenu() {
    // Drops the cursor level that Menu pushed for the sub-state, and resets the step so the next
    // opening starts from its step 0.
    MenuCursor().Pop(1);
    m_nStep = 0;
    m_nState = kMenuChoice;
  }

  // Kinds of the shown items, top to bottom, set by Enter.
  std::vector<int> m_vKinds;
  int32_t m_nBoxWidth = 0;
  // First slot row shown in the list; MoveList scrolls it.
  int32_t m_nSlotScroll = 0;
  // Number of slot rows drawn: min(kSaveSlots, kMaxSlotRows).
  int32_t m_nSlotRows = 0;
};

void cWorldMenuScene::Enter() {
  const cEdSystem& system = SystemData();
  RequestScreenMusic(1);
  // A failed load asks the main window to close, but Enter still finishes its setup.
  if (!DDLoadSurfaces(g_SurfaceData, kMenuSurfaces, 3)) PlatformPostClose(hMainWnd.load());
  m_vKinds = WorldMenuItemKinds(system);
  m_nBoxWidth = WorldMenuBoxWidth(system, m_vKinds);
  ResetMenuCursor();
  m_nStep = 0;
}

void cWorldMenuScene::DrawScreen() {
  const cEdSystem& system = SystemData();
  DDFillPal(&BackBuffer, 16);
  const int count = static_cast<int>(m_vKinds.size());
  // One 16-pixel row of frame per shown item.
  DDBltFramed(&BackBuffer, kMenuX, kMenuY, m_nBoxWidth, kRow * count,
              &g_SurfaceData[kWindowPicture], 1, 240);
  for (int i = 0; i < count; ++i) {
    // Labels sit at kLabelX, 16 pixels right of the box edge, leaving the column at kMenuX for the
    // cursor marker.
    g_Fonts[1].Draw(&BackBuffer, kLabelX, kMenuY + kRow * i,
                    system.m_vWorldMenu[m_vKinds[i]].m_strText.c_str());
  }
  // Rebuilt every frame from the current total score.
  const WorldMenuInfo info = WorldMenuInfoLine(system, PlayState().m_nTotalScore);
  if (info.shown) {
    g_Fonts[1].DrawWindow(&BackBuffer, info.x, kInfoY, info.width, kRow);
    g_Fonts[1].Draw(&BackBuffer, info.x, kInfoY, info.text.c_str());
  }
  CyclePalette();
}

void cWorldMenuScene::DrawSlots() {
  DDFillPal(&BackBuffer, 16);
  CyclePalette();
  DrawSlotList(&BackBuffer, kSlotX, kSlotY, SlotHeaders(), m_nSlotScroll, m_nSlotRows);
}

void cWorldMenuScene::FadeIn() {
  DrawScreen();
  // During the fade the marker is drawn fixed on the first row.
  DrawMarker(kMenuX, kMenuY, kCursorMarker);
  // DDFadeIn reports completion with a nonzero result; only then does the choice take input.
  if (DDFadeIn(g_DDPaletteWork, 0, 255, 0, 0, 0, ShellSceneManager().m_nFadeStep, g_DDPalette,
               0)) {
    m_nState = kMenuChoice;
  }
}

void cWorldMenuScene::Menu() {
  cInputState& input = InputStates()[0];
  const int count = static_cast<int>(m_vKinds.size());
  MenuCursor().MoveGrid(input.m_nDir, kMenuX, kMenuY, 0, kRow, 1, count);
  if (input.m_nDir & kUpDown) PlaySystemSound(0);
  if (input.m_nButton & kButton1) {
    PlaySystemSound(1);
    // The clamp keeps the row a valid index into m_vKinds. Example: kinds {0, 2} with row 1 gives
    // kMenuSave + 2, the ToMap state.
    const int row = std::clamp(MenuCursor().Current().row, 0, count - 1);
    m_nState = kMenuSave + m_vKinds[static_cast<size_t>(row)];
    m_nStep = 0;
    // Opens a new cursor level for the sub-state; BackToMenu pops it.
    MenuCursor().Push(0);
    return;
  }
  if (input.m_nButton & kButton2) {
    PlaySystemSound(2);
    // Button 2 goes to ToMap without pushing a level, so nothing needs popping.
    m_nState = kMenuToMap;
    return;
  }
  // Frames that change state draw nothing; the new state draws on its next frame.
  DrawScreen();
  DrawCursorMarker();
}

void cWorldMenuScene::SaveSlot() {
  cInputState& input = InputStates()[0];
  cSaveData& state = PlayState();
  if (m_nStep == 0) {
    // The list level opens on the last slot. A -1 row is brought into the list by MoveList.
    MenuCursor().Current() = CursorState();
    MenuCursor().Current().row = state.m_nLastSlot;
    m_nStep = 1;
    // Slot headers are reread each time the list opens, so it shows the current saves.
    cSaveData::LoadAllSlots(SlotHeaders());
    m_nSlotRows = std::min(kSaveSlots, kMaxSlotRows);
    // A row outside the list (nothing saved yet: -1) is brought into it by the move.
    m_nSlotScroll = state.m_nLastSlot;
  }
  if (m_nStep == 1) {
    MenuCursor().MoveList(input.m_nDir, 1, &m_nSlotScroll, kSlotY, kRow, kSlotX, m_nSlotRows,
                          kSaveSlots, 1);
    if (input.m_nDir & kAnyDirection) PlaySystemSound(0);
    if (input.m_nButton & kButton1) {
      PlaySystemSound(1);
      MenuCursor().Push(0);
      // The confirmation opens on row 1 ("no").
      MenuCursor().Current().row = 1;
      m_nStep = 2;
      return;
    }
    if (input.m_nButton & kButton2) {
      PlaySystemSound(2);
      BackToMenu();
      return;
    }
    DrawSlots();
    DrawCursorMarker();
    return;
  }
  // The confirmation of the chosen slot.
  const int button = RunChoice(kWordSaveYes, kConfirmY, true);
  // 0 means the choice is still open.
  if (!button) return;
  if (button == kButton1) {
    // Row 0 is "yes". The level below is the slot list, whose row is the chosen slot; without one,
    // slot 0 is used.
    if (MenuCursor().Current().row == 0) {
      const CursorState* slot = MenuCursor().Previous();
      PlaySystemSound(SaveToChosenSlot(state, slot ? slot->row : 0));
    } else {
      // "No" answers with the decide sound and saves nothing.
      PlaySystemSound(1);
    }
  }
  // Yes, no and cancel all return to the slot list (step 1), not to the menu.
  MenuCursor().Pop(1);
  m_nStep = 1;
}

void cWorldMenuScene::AutoSave() {
  cInputState& input = InputStates()[0];
  cSaveData& state = PlayState();
  if (m_nStep == 0) {
    MenuCursor().Current() = CursorState();
    MenuCursor().Current().row = AutoSaveOpeningRow(state);
    // With no last slot, only the notice at step 2 is shown.
    m_nStep = HasLastSlot(state) ? 1 : 2;
  }
  if (m_nStep == 2) {
    // Nothing saved yet: only the notice, which either button closes.
    if (input.m_nButton & (kButton1 | kButton2)) {
      PlaySystemSound(input.m_nButton & kButton1 ? 1 : 2);
      BackToMenu();
      return;
    }
    DDFillPal(&BackBuffer, 16);
    CyclePalette();
    // Word 16 is drawn as a single line centred on x 320.
    DrawMenuTexts(&BackBuffer, CalcTextBlockX(kCentreX, kWordNoSlot, 1, 0), kNoticeY,
                  kWordNoSlot, 1, 0);
    return;
  }
  const int button = RunChoice(kWordAutoSaveOn, kChoiceY, false);
  // Only button 1 applies the row; button 2 has already had its sound in RunChoice, and either
  // button returns to the menu.
  if (button == kButton1) PlaySystemSound(ChooseAutoSave(state, MenuCursor().Current().row));
  if (button) BackToMenu();
}

void cWorldMenuScene::ToMap() {
  m_nStep = 0;
  // The scene changes only after Leave's fade-out finishes.
  ShellSceneManager().m_nNextScene = kSceneWorldMap;
  m_nState = kMenuLeave;
}

void cWorldMenuScene::ToTitle() {
  if (m_nStep == 0) {
    // The choice opens on "no", so that a hasty decide keeps the player in the menu.
    MenuCursor().Current() = CursorState();
    MenuCursor().Current().row = 1;
    m_nStep = 1;
  }
  const int button = RunChoice(kWordToTitleYes, kChoiceY, false);
  if (button == kButton1) PlaySystemSound(1);
  // Button 1 on "no", or button 2, returns to the menu instead.
  if (button == kButton1 && MenuCursor().Current().row == 0) {
    ShellSceneManager().m_nNextScene = kSceneTitle;
    m_nState = kMenuLeave;
  } else if (button) {
    BackToMenu();
  }
}

// A two-row choice of words `first` and `first` + 1 with a cursor column, centred on
// x 320 at y, over the slot list or the plain background: the cursor moves with
// wrap-around (the cursor sound on up and down). Returns the button pressed (button 2
// has had its sound), or 0 after drawing the choice.
int cWorldMenuScene::RunChoice(int first, int y, bool overSlots) {
  const cInputState& input = InputStates()[0];
  // The x that centres the two words on x 320, shared by the cursor grid and the drawn words.
  const int x = CalcTextBlockX(kCentreX, first, 2, 1);
  MenuCursor().MoveGrid(input.m_nDir, x, y, 0, kRow, 1, 2);
  if (input.m_nDir & kUpDown) PlaySystemSound(0);
  // Button 1's sound is left to the caller, since it depends on what the choice does.
  if (input.m_nButton & kButton1) return kButton1;
  if (input.m_nButton & kButton2) {
    PlaySystemSound(2);
    return kButton2;
  }
  if (overSlots) {
    DrawSlots();
  } else {
    DDFillPal(&BackBuffer, 16);
    CyclePalette();
  }
  DrawMenuTexts(&BackBuffer, x, y, first, 2, 1);
  // Over the slot list, the chosen-slot marker stays on the row being confirmed.
  const CursorState* below = MenuCursor().Previous();
  if (overSlots && below) DrawMarker(below->px, below->py, kChosenMarker);
  DrawCursorMarker();
  return 0;
}

void cWorldMenuScene::Leave() {
  cShellSceneManager& manager = ShellSceneManager();
  // DDFadeOut returns false while still fading, and this handler runs again next frame.
  if (!DDFadeOut(g_DDPaletteWork, 0, 255, 0, 0, 0, manager.m_nFadeStep, g_DDPalette, 0)) return;
  DDFillPal(&BackBuffer, 16);
  manager.SetScene(manager.m_nNextScene);
  // Set only after SetScene has been given the next scene.
  m_nState = -1;
}

}  // namespace

// Returns a heap-allocated scene; the caller owns it.
cScene* MakeWorldMenuScene() { return new cWorldMenuScene; }
