// The world map editor in process (under Xvfb) over the editor fixture's project: the
// window opened by the main editor with its marks and the edit-mode paths of the frame,
// the chip palette's pick, the event dialog's rules, its Cancel and the stored values its
// combos cannot show, the event palette's insert, count and clipboard (also an event copied
// on the map in chip mode), the settings dialog's swatch and size and its Cancel, a save
// that cannot be made, the close question after an undo or a redo that followed a save,
// and the templates checked against the bindings. Modal dialogs are played from a thread
// timer inside their own message loop.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/controls/template_check.h"
#include "editor/controls/input_dialogs.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/editor_app.h"
#include "editor/shell/main_editor.h"
#include "editor/shell/main_editor_rc.h"
#include "editor/shell/main_frame.h"
#include "editor/shell/world_map_event_dlg.h"
#include "editor/shell/world_map_paint.h"
#include "editor/shell/world_map_palettes.h"
#include "editor/shell/world_map_rc.h"
#include "editor/shell/world_map_settings_dlg.h"
#include "editor/shell/world_map_state.h"
#include "editor/shell/world_map_window.h"
#include "project/world_map.h"
#include "tests/editor/controls/when_open.h"
#include "tests/editor/shell/editor_fixture.h"

namespace {

namespace fs = std::filesystem;
using editor_fixture::EditorFixture;
using editor_fixture::Pump;
using editor_fixture::PumpUntil;

std::string ItemText(HWND dialog, int id) {
  char text[512] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// A button press, a text typed, a combo box or list box choice, as the author makes them.
void Press(HWND dialog, int id) {
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}
void Type(HWND dialog, int id, const char* text) { ::SetDlgItemTextA(dialog, id, text); }
void Choose(HWND dialog, int id, int row) {
  HWND control = ::GetDlgItem(dialog, id);
  char kind[32] = {};
  ::GetClassNameA(control, kind, sizeof kind);
  const bool combo = std::string(kind) == "ComboBox";
  ::SendMessageA(control, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(control));
}
bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != 0; }

// The bytes a world map saves, through a file of the test's own.
std::string MapBytes(cEdWorldMap& map) {
  EXPECT_EQ(map.Save("world.dat"), 1);
  return ReadFileBytes("world.dat");
}

std::vector<std::string> ListRows(HWND list) {
  std::vector<std::string> rows;
  const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    rows.push_back(text);
  }
  return rows;
}

// The colour a window shows at a point of its client area, read from the screen.
COLORREF ScreenPixel(HWND wnd, int x, int y) {
  HDC dc = ::GetDC(wnd);
  const COLORREF colour = ::GetPixel(dc, x, y);
  ::ReleaseDC(wnd, dc);
  return colour;
}

// The colour of a pixel of a canvas's back buffer (32 bits, rows from the top).
COLORREF CanvasPixel(const cCanvas& canvas, int x, int y) {
  ::GdiFlush();
  const uint8_t* pixel = canvas.m_Back.Row(y) + 4 * x;
  return RGB(pixel[2], pixel[1], pixel[0]);
}

class WorldMapWindowTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    if (HasFatalFailure()) return;
    Command(ID_WORLD_MAP);
    ASSERT_NE(World(), nullptr);
    ASSERT_TRUE(PumpUntil([] { return World()->m_bInitialised != 0; }));
  }
  void TearDown() override {
    SetRecordedBoxAnswer(IDOK);
    std::error_code ignored;
    fs::remove_all("data/WorldMap.dat.tmp", ignored);
    EditorFixture::TearDown();
  }

  static cWorldMapWnd* World() {
    return Editor() ? static_cast<cWorldMapWnd*>(Editor()->m_lpWorldMapWnd) : nullptr;
  }
  static void WorldCommand(int id) {
    ::SendMessageA(World()->m_hWnd, WM_COMMAND, id, 0);
    Pump();
  }
  // Opens the event dialog on the placed event at (x, y) through the popup's command.
  static void EditEventAt(int x, int y) {
    WorldMapEditState().SetCursorCell(x, y, 0, 0);
    WorldCommand(ID_WORLD_EDIT_EVENT);
  }
  static HWND EventDialog() {
    if (World()->m_lpEventDlg) return World()->m_lpEventDlg->m_hWnd;
    cEventPaletteDlg* palette = World()->m_lpEventPalette;
    return palette && palette->m_lpEventDlg ? palette->m_lpEventDlg->m_hWnd : nullptr;
  }
};

TEST_F(WorldMapWindowTest, OpensInEditModeOneWithItsMarks) {
  cWorldMapWnd* world = World();
  EXPECT_EQ(EditorApp().m_nEditMode, 1);
  EXPECT_TRUE(::IsWindowVisible(world->m_hWnd));
  EXPECT_FALSE(::IsWindowVisible(Editor()->m_hWnd));  // the managed windows hidden
  ASSERT_NE(world->m_lpChipPalette, nullptr);
  EXPECT_TRUE(::IsWindowVisible(world->m_lpChipPalette->m_hWnd));
  HMENU menu = ::GetMenu(world->m_hWnd);
  HWND toolbar = ::GetDlgItem(world->m_hWnd, IDC_WORLD_TOOLBAR);
  auto grayed = [&](int id) { return (::GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
  auto checked = [&](int id) {
    return (::GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
  };
  auto button = [&](int id) { return ::SendMessageA(toolbar, TB_ISBUTTONENABLED, id, 0) != 0; };
  auto pressed = [&](int id) { return ::SendMessageA(toolbar, TB_ISBUTTONCHECKED, id, 0) != 0; };
  EXPECT_EQ(::SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0), 7);  // 5 buttons, 2 separators
  EXPECT_TRUE(grayed(ID_WORLD_UNDO));
  EXPECT_FALSE(button(ID_WORLD_UNDO));
  EXPECT_TRUE(checked(ID_WORLD_CHIP_MODE));
  EXPECT_TRUE(pressed(ID_WORLD_CHIP_BUTTON));

  // An edit, then its undo: the marks follow the history.
  SetRecordedBoxAnswer(IDYES);
  WorldCommand(ID_WORLD_CLEAR_CHIPS);
  EXPECT_FALSE(grayed(ID_WORLD_UNDO));
  EXPECT_TRUE(button(ID_WORLD_UNDO));
  EXPECT_FALSE(button(ID_WORLD_REDO));
  WorldCommand(ID_WORLD_UNDO_KEY);
  EXPECT_TRUE(button(ID_WORLD_REDO));
  EXPECT_FALSE(button(ID_WORLD_UNDO));
  EXPECT_NE(WorldMap().m_vGrid[WorldMap().CellIndex(4, 7)], 0);  // the road is back

  // Space switches to event mode: its palette replaces the chip palette.
  ::SendMessageA(world->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_TRUE(checked(ID_WORLD_EVENT_MODE));
  EXPECT_TRUE(pressed(ID_WORLD_EVENT_BUTTON));
  EXPECT_EQ(world->m_lpChipPalette, nullptr);
  ASSERT_NE(world->m_lpEventPalette, nullptr);

  // Minimising is refused.
  ::SendMessageA(world->m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_FALSE(::IsIconic(world->m_hWnd));
}

// The frame hides the world map window and its palette with the application and shows
// them at the restore; the focus comes back to the world map window.
TEST_F(WorldMapWindowTest, FrameHidesAndRestoresItInEditModeOne) {
  cWorldMapWnd* world = World();
  HWND palette = world->m_lpChipPalette->m_hWnd;
  world->m_bMinimizedTogether = 1;
  ::SendMessageA(Frame(), WM_ACTIVATEAPP, FALSE, 1);
  EXPECT_FALSE(::IsWindowVisible(world->m_hWnd));
  EXPECT_FALSE(::IsWindowVisible(palette));
  EXPECT_EQ(world->m_bMinimizedTogether, 1);
  ::SendMessageA(Frame(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(::IsWindowVisible(world->m_hWnd));
  EXPECT_TRUE(::IsWindowVisible(palette));
  EXPECT_EQ(world->m_bMinimizedTogether, 0);
  EXPECT_FALSE(::IsWindowVisible(Editor()->m_hWnd));
  ::SetFocus(palette);
  EditorApp().m_bActive = 1;
  ::PostThreadMessageA(::GetCurrentThreadId(), WM_NULL, 0, 0);
  EditorIdle();
  HWND focus = ::GetFocus();
  EXPECT_TRUE(focus == world->m_hWnd || ::IsChild(world->m_hWnd, focus));

  // Closed: edit mode 0 and the main editor back.
  ::SendMessageA(world->m_hWnd, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_EQ(EditorApp().m_nEditMode, 0);
  EXPECT_TRUE(::IsWindowVisible(Editor()->m_hWnd));
  EXPECT_TRUE(::IsWindowEnabled(Editor()->m_hWnd));
}

TEST_F(WorldMapWindowTest, AChipClickSetsThePickAndTheStatusText) {
  cMapChipPaletteDlg* palette = World()->m_lpChipPalette;
  ::SendMessageA(palette->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2 * 32 + 5, 32 + 5));
  cWorldMapEditState& state = WorldMapEditState();
  EXPECT_EQ(state.m_nPickIndex, 7);
  EXPECT_EQ(state.Pick(0, 0), 7);
  char status[64] = {};
  ::SendMessageA(palette->m_hStatusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(status));
  EXPECT_STREQ(status, "7 : 通行可");
  // The frame marks the chip.
  HWND canvas = ::GetDlgItem(palette->m_hWnd, IDC_CHIP_CANVAS);
  EXPECT_EQ(ScreenPixel(canvas, 2 * 32, 32 + 16), RGB(127, 0, 255));
  EXPECT_NE(ScreenPixel(canvas, 1 * 32, 32 + 16), RGB(127, 0, 255));
}

// Pages edited, added and removed, the type and the variable changed: Cancel leaves the
// event as it was and takes no snapshot; the same edits with OK take one and write them.
TEST_F(WorldMapWindowTest, TheEventDialogEditsACopy) {
  cEdWorldMap& map = WorldMap();
  ASSERT_NE(map.FindEvent(14, 7), nullptr);
  const cEdEvent before = *map.FindEvent(14, 7);
  StageEditState().m_bWorldMapModified = 0;
  for (int ok : {0, 1}) {
    SCOPED_TRACE(ok);
    WhenOpen([ok] {
      HWND dialog = EventDialog();
      ASSERT_NE(dialog, nullptr);
      HWND pages = ::GetDlgItem(dialog, IDC_PAGE_LIST);
      EXPECT_EQ(ListRows(pages), (std::vector<std::string>{"ワールド番号 1"}));
      // The preview: the event's picture over colour 0 as the pictures show it (black),
      // not the palette file's key colour around it.
      const cCanvas& preview = World()->m_lpEventDlg->m_Preview.m_Ctrl;
      EXPECT_EQ(CanvasPixel(preview, 0, 0), RGB(0, 0, 0));
      EXPECT_NE(CanvasPixel(preview, 16, 16), RGB(0, 0, 0));
      Type(dialog, IDC_EVENT_NAME, "改名");
      Type(dialog, IDC_PAGE_WORLD, "7");
      Press(dialog, IDC_PAGE_INSERT);  // a new page before the first
      Type(dialog, IDC_PAGE_WORLD, "42");
      EXPECT_EQ(ListRows(pages),
                (std::vector<std::string>{"ワールド番号 42", "ワールド番号 7"}));
      // A road: number 0 and the world fields off; back to a world: on, the number kept.
      Choose(dialog, IDC_PAGE_TYPE, cEdEventPage::kRoad);
      EXPECT_EQ(ItemText(dialog, IDC_PAGE_WORLD), "0");
      for (int id : {IDC_PAGE_WORLD, IDC_PAGE_WORLD_NAME, IDC_PAGE_STAGE, IDC_PAGE_PASS,
                     IDC_PAGE_PLAY_CLEARED, IDC_PAGE_GAME_CLEAR}) {
        EXPECT_FALSE(Enabled(dialog, id)) << id;
      }
      Choose(dialog, IDC_PAGE_TYPE, cEdEventPage::kWall);
      EXPECT_FALSE(Enabled(dialog, IDC_PAGE_WORLD));
      Choose(dialog, IDC_PAGE_TYPE, cEdEventPage::kWorld);
      EXPECT_TRUE(Enabled(dialog, IDC_PAGE_WORLD));
      EXPECT_TRUE(Enabled(dialog, IDC_PAGE_STAGE));
      EXPECT_EQ(ItemText(dialog, IDC_PAGE_WORLD), "0");
      // The value and the comparison only with a variable chosen.
      EXPECT_FALSE(Enabled(dialog, IDC_PAGE_VAR_VALUE));
      EXPECT_FALSE(Enabled(dialog, IDC_PAGE_COMPARE));
      Choose(dialog, IDC_PAGE_VAR, 3);
      EXPECT_TRUE(Enabled(dialog, IDC_PAGE_VAR_VALUE));
      EXPECT_TRUE(Enabled(dialog, IDC_PAGE_COMPARE));
      Type(dialog, IDC_PAGE_VAR_VALUE, "-5");
      // The other page keeps its own number.
      Choose(dialog, IDC_PAGE_LIST, 1);
      EXPECT_EQ(ItemText(dialog, IDC_PAGE_WORLD), "7");
      EXPECT_FALSE(Enabled(dialog, IDC_PAGE_VAR_VALUE));
      EXPECT_EQ(ListRows(pages), (std::vector<std::string>{"ワールド番号 0", "ワールド番号 7"}));
      Press(dialog, ok ? IDC_WORLD_OK : IDC_WORLD_CANCEL);
    });
    EditEventAt(14, 7);
    const cEdEvent* event = map.FindEvent(14, 7);
    ASSERT_NE(event, nullptr);
    if (!ok) {
      EXPECT_EQ(event->m_strName, before.m_strName);
      ASSERT_EQ(event->m_vPage.size(), 1u);
      EXPECT_EQ(event->m_vPage[0].m_nWorld, 1);
      EXPECT_EQ(WorldMapEditState().UndoLevels(), 0);
      EXPECT_EQ(StageEditState().m_bWorldMapModified, 0);
    } else {
      EXPECT_EQ(event->m_strName, "改名");
      ASSERT_EQ(event->m_vPage.size(), 2u);
      EXPECT_EQ(event->m_vPage[0].m_nWorld, 0);
      EXPECT_EQ(event->m_vPage[0].m_nVar, 3);
      EXPECT_EQ(event->m_vPage[0].m_nVarValue, -5);
      EXPECT_EQ(event->m_vPage[1].m_nWorld, 7);
      EXPECT_EQ(event->m_vPage[1].m_strStartStage, before.m_vPage[0].m_strStartStage);
      EXPECT_EQ(WorldMapEditState().UndoLevels(), 1);
      EXPECT_EQ(StageEditState().m_bWorldMapModified, 1);
    }
  }
}

// Stored values its combo boxes have no item for (a graphic row past the event sheet, a
// variable past the common names, codes from elsewhere) show no selection, and OK after an
// edit elsewhere (which stores every control) keeps each of them.
TEST_F(WorldMapWindowTest, TheEventDialogKeepsWhatItsCombosCannotShow) {
  struct Field {
    const char* what;
    int32_t cEdEventPage::*field;
    int32_t stored;
    int id;
  } fields[] = {
      {"graphic", &cEdEventPage::m_nGraphic, 999, IDC_PAGE_GRAPHIC},
      {"variable", &cEdEventPage::m_nVar, 9999, IDC_PAGE_VAR},
      {"game clear", &cEdEventPage::m_nGameClear, 7, IDC_PAGE_GAME_CLEAR},
      {"comparison", &cEdEventPage::m_nCompare, -1, IDC_PAGE_COMPARE},
  };
  cEdEvent* event = WorldMap().FindEvent(14, 7);
  ASSERT_NE(event, nullptr);
  for (const Field& f : fields) event->m_vPage[0].*f.field = f.stored;
  WhenOpen([&fields] {
    HWND dialog = EventDialog();
    ASSERT_NE(dialog, nullptr);
    for (const Field& f : fields) {
      EXPECT_EQ(::SendDlgItemMessageA(dialog, f.id, CB_GETCURSEL, 0, 0), CB_ERR) << f.what;
    }
    Type(dialog, IDC_PAGE_WORLD_NAME, "改名");
    Press(dialog, IDC_WORLD_OK);
  });
  EditEventAt(14, 7);
  event = WorldMap().FindEvent(14, 7);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->m_vPage[0].m_strWorldName, "改名");
  for (const Field& f : fields) EXPECT_EQ(event->m_vPage[0].*f.field, f.stored) << f.what;
}

// "_" renames the chosen common variable; a save of the names that cannot be made is
// reported. Without a variable chosen it only beeps.
TEST_F(WorldMapWindowTest, TheEventDialogRenamesAVariable) {
  fs::create_directories("data/GValInfo.dat.tmp");  // where the save writes first
  ClearRecordedBoxes();
  std::string combo;
  WhenOpen([&combo] {
    HWND dialog = EventDialog();
    ASSERT_NE(dialog, nullptr);
    Press(dialog, IDC_PAGE_VAR_RENAME);  // no variable: nothing opens
    Choose(dialog, IDC_PAGE_VAR, 2);
    WhenOpen([] {
      ASSERT_NE(cInputStringDlg::Slot(), nullptr);
      HWND prompt = cInputStringDlg::Slot()->m_hWnd;
      ::SetDlgItemTextA(prompt, 1003, "鍵");
      ::SendMessageA(prompt, WM_COMMAND, 1000, 0);
    });
    Press(dialog, IDC_PAGE_VAR_RENAME);
    combo = ItemText(dialog, IDC_PAGE_VAR);
    Press(dialog, IDC_WORLD_CANCEL);
  });
  EditEventAt(14, 7);
  fs::remove_all("data/GValInfo.dat.tmp");
  EXPECT_EQ(combo, "002 鍵");
  EXPECT_EQ(CommonVariableNames()[2].m_strName, "鍵");
  const auto boxes = RecordedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "変数名 data\\GValInfo.dat の保存に失敗しました！");
}

TEST_F(WorldMapWindowTest, TheEventPaletteKeepsTheTemplates) {
  // An event copied on the map in chip mode, while there is no event palette, is in the
  // list's clipboard once event mode makes the palette.
  ASSERT_EQ(World()->m_lpEventPalette, nullptr);
  WorldMapEditState().SetCursorCell(14, 7, 0, 0);
  WorldCommand(ID_WORLD_COPY_EVENT);
  WorldCommand(ID_WORLD_EVENT_BUTTON);
  cEventPaletteDlg* palette = World()->m_lpEventPalette;
  ASSERT_NE(palette, nullptr);
  const auto& clipboard = palette->m_Templates.m_Ctrl.m_Model.m_Clipboard;
  ASSERT_EQ(clipboard.size(), 1u);
  EXPECT_EQ(clipboard[0].m_strName, "W1");
  EXPECT_NE(WorldMap().FindEvent(14, 7), nullptr);  // a copy: the event stays
  HWND list = ::GetDlgItem(palette->m_hWnd, IDC_TEMPLATE_LIST);
  const std::vector<std::string> rows = ListRows(list);
  ASSERT_EQ(rows.size(), 2u);  // the template and the row after the last
  EXPECT_EQ(rows[0], "デフォルト");

  // Insert, then Cancel in the event dialog: the list is as it was.
  WhenOpen([] {
    ASSERT_NE(EventDialog(), nullptr);
    Press(EventDialog(), IDC_WORLD_CANCEL);
  });
  Press(palette->m_hWnd, IDC_TEMPLATE_INSERT);
  EXPECT_EQ(ListRows(list), rows);
  EXPECT_EQ(WorldMap().m_vTemplate.size(), 1u);

  // The count prompt starts from the number of templates.
  WorldMap().m_vTemplate.resize(3);
  palette->RefreshList();
  std::string shown;
  WhenOpen([&shown] {
    ASSERT_NE(cInputValueDlg::Slot(), nullptr);
    shown = ItemText(cInputValueDlg::Slot()->m_hWnd, 1003);
    ::SendMessageA(cInputValueDlg::Slot()->m_hWnd, WM_COMMAND, 1001, 0);
  });
  Press(palette->m_hWnd, IDC_TEMPLATE_COUNT);
  EXPECT_EQ(shown, "3");

  // The trailing row picks nothing; a template row picks it.
  Choose(palette->m_hWnd, IDC_TEMPLATE_LIST, 3);
  EXPECT_EQ(WorldMapEditState().m_nPickIndex, -1);
  EXPECT_EQ(WorldMapEditState().m_nPickWidth, 0);
  Choose(palette->m_hWnd, IDC_TEMPLATE_LIST, 0);
  EXPECT_EQ(WorldMapEditState().m_nPickIndex, 0);
  EXPECT_EQ(WorldMapEditState().m_EventPick.m_strName, "デフォルト");

  // An event cut on the map goes into the list's clipboard: its paste adds it.
  WorldMapEditState().SetCursorCell(14, 7, 0, 0);
  WorldCommand(ID_WORLD_CUT_EVENT);
  EXPECT_EQ(WorldMap().FindEvent(14, 7), nullptr);
  ::SetFocus(list);
  ::SendMessageA(palette->m_hWnd, WM_COMMAND, 40007, 0);  // Ctrl+V
  ASSERT_EQ(WorldMap().m_vTemplate.size(), 4u);
  EXPECT_EQ(WorldMap().m_vTemplate[0].m_strName, "W1");

  // The options are stored at once.
  const int before = EditConfig().m_bEditPlacedEvents;
  ::CheckDlgButton(palette->m_hWnd, IDC_EDIT_PLACED, before ? BST_UNCHECKED : BST_CHECKED);
  Press(palette->m_hWnd, IDC_EDIT_PLACED);
  EXPECT_EQ(EditConfig().m_bEditPlacedEvents, before ? 0 : 1);
}

// Cancel and the close box after every field was changed: the world map's record byte
// for byte, its modified flag and its history as they were. OK: the swatch follows the
// colour as it is typed; a smaller size moves the start onto the map, removes the events
// outside it and drops the history.
TEST_F(WorldMapWindowTest, TheSettingsDialog) {
  cEdWorldMap& map = WorldMap();
  WorldMapEditState().PushUndo(map);
  StageEditState().m_bWorldMapModified = 0;
  const std::string before = MapBytes(map);
  const int levels = WorldMapEditState().UndoLevels();
  ASSERT_GT(levels, 0);
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "the close box" : "Cancel");
    bool played = false;
    WhenOpen([&played, closeBox] {
      cWorldSettingDlg* dialog = World()->m_lpSettingDlg;
      ASSERT_NE(dialog, nullptr);
      HWND d = dialog->m_hWnd;
      Type(d, IDC_SET_WIDTH, "25");
      Type(d, IDC_SET_HEIGHT, "20");
      Type(d, IDC_SET_START_X, "3");
      Type(d, IDC_SET_START_Y, "4");
      Type(d, IDC_SET_BACK_COLOR, "40");
      ::CheckDlgButton(d, IDC_SET_USE_IMAGE,
                       ::IsDlgButtonChecked(d, IDC_SET_USE_IMAGE) ? BST_UNCHECKED : BST_CHECKED);
      Press(d, IDC_SET_USE_IMAGE);
      Type(d, IDC_SET_IMAGE, "bmp\\Other.bmp");
      played = true;
      if (closeBox) {
        ::SendMessageA(d, WM_CLOSE, 0, 0);
      } else {
        Press(d, IDC_WORLD_CANCEL);
      }
    });
    WorldCommand(ID_WORLD_SETTINGS);
    EXPECT_TRUE(played);
    EXPECT_EQ(MapBytes(map), before);
    EXPECT_EQ(StageEditState().m_bWorldMapModified, 0);
    EXPECT_EQ(WorldMapEditState().UndoLevels(), levels);
    EXPECT_TRUE(::IsWindowEnabled(World()->m_hWnd));
  }

  ASSERT_EQ(map.SetSize(40, 30), 1);
  map.PutEvent(cEdEvent(), 30, 20);
  map.PutEvent(cEdEvent(), 3, 3);
  map.m_nStartX = 100;
  map.m_nStartY = 100;
  WorldMapEditState().PushUndo(map);
  COLORREF swatch = 0;
  WhenOpen([&swatch] {
    cWorldSettingDlg* dialog = World()->m_lpSettingDlg;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ItemText(dialog->m_hWnd, IDC_SET_WIDTH), "40");
    Type(dialog->m_hWnd, IDC_SET_BACK_COLOR, "40");
    swatch = CanvasPixel(dialog->m_Swatch.m_Ctrl, 16, 16);
    Type(dialog->m_hWnd, IDC_SET_WIDTH, "20");
    Type(dialog->m_hWnd, IDC_SET_HEIGHT, "15");
    Press(dialog->m_hWnd, IDC_WORLD_OK);
  });
  WorldCommand(ID_WORLD_SETTINGS);
  EXPECT_EQ(swatch, MainPaletteRgb(40));
  EXPECT_NE(MainPaletteRgb(40), MainPaletteRgb(16));
  EXPECT_EQ(map.m_nWidth, 20);
  EXPECT_EQ(map.m_nHeight, 15);
  EXPECT_EQ(map.m_nStartX, 19);
  EXPECT_EQ(map.m_nStartY, 14);
  EXPECT_EQ(map.m_nBackColor, 40);
  EXPECT_EQ(map.FindEvent(30, 20), nullptr);
  EXPECT_NE(map.FindEvent(3, 3), nullptr);
  EXPECT_EQ(WorldMapEditState().UndoLevels(), 0);
  EXPECT_EQ(StageEditState().m_bWorldMapModified, 1);
  EXPECT_TRUE(::IsWindowVisible(World()->m_hWnd));
  EXPECT_TRUE(::IsWindowEnabled(World()->m_hWnd));
}

// A save that cannot be made: "上書き保存" shows the error and keeps the modified flag;
// the close box's Yes then keeps the window and the edits.
TEST_F(WorldMapWindowTest, AFailedSaveKeepsTheEdits) {
  SetRecordedBoxAnswer(IDYES);
  WorldCommand(ID_WORLD_CLEAR_EVENTS);
  ASSERT_TRUE(WorldMap().m_vEvent.empty());
  fs::create_directories("data/WorldMap.dat.tmp");  // where the save writes first
  ClearRecordedBoxes();
  WorldCommand(ID_WORLD_SAVE);
  auto boxes = RecordedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "ワールドマップ data\\WorldMap.dat の保存に失敗しました！");
  EXPECT_EQ(StageEditState().m_bWorldMapModified, 1);

  ClearRecordedBoxes();
  SetRecordedBoxAnswer(IDYES);
  ::SendMessageA(World()->m_hWnd, WM_CLOSE, 0, 0);
  Pump();
  boxes = RecordedBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "保存確認");
  EXPECT_EQ(boxes[1].caption, "エラー");
  ASSERT_NE(World(), nullptr);
  EXPECT_TRUE(::IsWindow(World()->m_hWnd));
  EXPECT_TRUE(WorldMap().m_vEvent.empty());
  EXPECT_EQ(StageEditState().m_bWorldMapModified, 1);

  // Once the file can be written, Yes saves and the window closes.
  fs::remove_all("data/WorldMap.dat.tmp");
  ::SendMessageA(World()->m_hWnd, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(::IsWindow(World()->m_hWnd));
  cEdWorldMap saved;
  ASSERT_EQ(saved.Load("data\\WorldMap.dat"), 1);
  EXPECT_TRUE(saved.m_vEvent.empty());
}

// An undo or a redo after a save is work to keep: the close box asks, Yes writes the map as
// the undo or redo left it, No leaves the file as it was saved (and the window drops the
// change).
TEST_F(WorldMapWindowTest, AnUndoOrRedoAfterASaveAsksAtTheClose) {
  const std::string original = ReadFileBytes("data/WorldMap.dat");
  ASSERT_NE(original, "<missing>");
  struct Case {
    const char* name;
    std::vector<int> commands;  // after every event was cleared (and the file restored)
    int answer;
  };
  const Case cases[] = {
      {"save, undo, Yes", {ID_WORLD_SAVE, ID_WORLD_UNDO}, IDYES},
      {"save, undo, No", {ID_WORLD_SAVE, ID_WORLD_UNDO}, IDNO},
      {"undo, save, redo, Yes", {ID_WORLD_UNDO, ID_WORLD_SAVE, ID_WORLD_REDO}, IDYES},
      {"undo, save, redo, No", {ID_WORLD_UNDO, ID_WORLD_SAVE, ID_WORLD_REDO}, IDNO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!World() || !::IsWindow(World()->m_hWnd)) {
      ASSERT_TRUE(WriteFileBytes("data/WorldMap.dat", original));
      ASSERT_EQ(WorldMap().Load(g_szWorldMapPath), 1);
      Command(ID_WORLD_MAP);
      ASSERT_NE(World(), nullptr);
      ASSERT_TRUE(PumpUntil([] { return World()->m_bInitialised != 0; }));
    }
    ASSERT_FALSE(WorldMap().m_vEvent.empty());
    SetRecordedBoxAnswer(IDYES);
    WorldCommand(ID_WORLD_CLEAR_EVENTS);
    for (int command : c.commands) WorldCommand(command);
    const std::string saved = ReadFileBytes("data/WorldMap.dat");
    const std::string shown = MapBytes(WorldMap());  // the map the last step left
    ASSERT_NE(shown, saved);

    ClearRecordedBoxes();
    SetRecordedBoxAnswer(c.answer);
    ::SendMessageA(World()->m_hWnd, WM_CLOSE, 0, 0);
    Pump();
    std::vector<std::string> captions;
    for (const RecordedBox& box : RecordedBoxes()) captions.push_back(box.caption);
    EXPECT_EQ(captions, std::vector<std::string>{"保存確認"});
    EXPECT_FALSE(::IsWindow(World()->m_hWnd));
    const std::string kept = ReadFileBytes("data/WorldMap.dat");
    EXPECT_TRUE(kept == (c.answer == IDYES ? shown : saved))
        << "the file holds " << (kept == shown ? "the map after the last step"
                                 : kept == saved ? "the map as saved"
                                                 : "another map");
    EXPECT_EQ(MapBytes(WorldMap()), kept);  // the map read back from the file
  }
}

// Every id the dialogs bind stands in their templates.
TEST(WorldMapTemplates, HoldTheBoundControls) {
  std::vector<uint16_t> bound = TableIds(cWorldEventDlg::PageTable());
  for (uint16_t id : {IDC_EVENT_NAME, IDC_PAGE_LIST, IDC_PAGE_INSERT, IDC_PAGE_DELETE,
                      IDC_PAGE_STAGE_BROWSE, IDC_PAGE_VAR_RENAME, IDC_PAGE_PREVIEW,
                      IDC_WORLD_OK, IDC_WORLD_CANCEL}) {
    bound.push_back(id);
  }
  EXPECT_EQ(TemplateProblems(IDD_WORLD_EVENT, bound), std::vector<std::string>());
  EXPECT_EQ(TemplateProblems(IDD_WORLD_SETTINGS,
                             {IDC_SET_WIDTH, IDC_SET_WIDTH_SPIN, IDC_SET_HEIGHT,
                              IDC_SET_HEIGHT_SPIN, IDC_SET_START_X, IDC_SET_START_X_SPIN,
                              IDC_SET_START_Y, IDC_SET_START_Y_SPIN, IDC_SET_BACK_COLOR,
                              IDC_SET_BACK_COLOR_SPIN, IDC_SET_USE_IMAGE, IDC_SET_IMAGE,
                              IDC_SET_IMAGE_BROWSE, IDC_SET_SWATCH}),
            std::vector<std::string>());
}

}  // namespace
