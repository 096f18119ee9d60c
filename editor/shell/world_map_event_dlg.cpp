/*
 * Edits one world-map event in an item dialog. The constructor copies the record into m_Event. The
 * page list edits m_Event's pages through a working copy and an edit page, and a table of binding
 * rows ties each page field to its control. OnCommand lets the controls handle each command first,
 * then runs the buttons, re-applies the enable rules, stores the controls into the edit page and
 * redraws the preview of the page's graphic and world icon. The event record itself is written
 * back only at OK, after an undo snapshot of the world map.
 */
#include "editor/shell/world_map_event_dlg.h"

#include <windowsx.h>

#include <cstdio>

#include "editor/controls/file_helpers.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/picture_slots.h"
#include "editor/shell/project_load.h"
#include "editor/shell/settings_page.h"
#include "editor/shell/world_map_paint.h"
#include "editor/shell/world_map_rc.h"
#include "editor/shell/world_map_state.h"
#include "project/data_paths.h"
#include "project/expr_vocab.h"

namespace {

// Text limits given to the bindings: names, paths (260, the Windows path limit) and variable
// names.
constexpr int kNameLength = 20;
constexpr int kPathLength = 260;
constexpr int kVariableNameLength = 12;
// At most 99 pages per event; world numbers run 0..999, and values and scores run ±999999.
constexpr int kMaxPages = 99;
constexpr int kMaxWorld = 999;
constexpr int kValueLimit = 999999;
// Entry 0 of the variable combo, where index 0 means no variable condition.
constexpr char kNoVariable[] = "変数条件なし";
// The stage browse: start folder, title, a Windows file filter of NUL-separated description and
// pattern, and the match pattern.
constexpr char kStageFolder[] = "data\\stgx";
constexpr char kStageTitle[] = "ステージファイルの選択";
constexpr char kStageFilter[] = "StageFile ( *.stgx_* )\0*.stgx_*\0";
constexpr char kStagePattern[] = "stgx_*";

// The controls of a page's fields, and among them the world fields and the variable
// fields.
constexpr unsigned kPageFieldIds[] = {
    IDC_PAGE_TYPE,         IDC_PAGE_GRAPHIC,    IDC_PAGE_WORLD,      IDC_PAGE_WORLD_NAME,
    IDC_PAGE_STAGE,        IDC_PAGE_PASS,       IDC_PAGE_PLAY_CLEARED, IDC_PAGE_GAME_CLEAR,
    IDC_PAGE_NEED_WORLD,   IDC_PAGE_VAR,        IDC_PAGE_VAR_VALUE,  IDC_PAGE_COMPARE,
    IDC_PAGE_SCORE};
// Enabled only on world-type pages.
constexpr unsigned kWorldFieldIds[] = {IDC_PAGE_WORLD, IDC_PAGE_WORLD_NAME, IDC_PAGE_STAGE,
                                       IDC_PAGE_PASS, IDC_PAGE_PLAY_CLEARED,
                                       IDC_PAGE_GAME_CLEAR};
// Enabled only when a variable other than 0 is chosen.
constexpr unsigned kVariableFieldIds[] = {IDC_PAGE_VAR_VALUE, IDC_PAGE_COMPARE};

// Built twice. PageTable builds it with null text lists, and AttachPrompt builds it with the
// dialog's own graphic and variable texts so those combos show them.
std::vector<BindingRow<cEdEventPage>> MakePageTable(const std::vector<std::string>* graphics,
                                                    const std::vector<std::string>* variables) {
  using P = cEdEventPage;
  return {
      ComboRow(IDC_PAGE_TYPE, &P::m_nType, EventTypeNames, 0),
      ComboRow(IDC_PAGE_GRAPHIC, &P::m_nGraphic, nullptr, 0, graphics),
      EditRow(IDC_PAGE_WORLD, &P::m_nWorld, 0, kMaxWorld, IDC_PAGE_WORLD_SPIN),
      TextRow(IDC_PAGE_WORLD_NAME, &P::m_strWorldName, kNameLength, 1),
      TextRow(IDC_PAGE_STAGE, &P::m_strStartStage, kPathLength, 1),
      CheckRow(IDC_PAGE_PASS, &P::m_bPassUncleared),
      CheckRow(IDC_PAGE_PLAY_CLEARED, &P::m_bPlayCleared),
      ComboRow(IDC_PAGE_GAME_CLEAR, &P::m_nGameClear, GameClearActionNames, 0),
      EditRow(IDC_PAGE_NEED_WORLD, &P::m_nNeedWorld, 0, kMaxWorld, IDC_PAGE_NEED_WORLD_SPIN),
      ComboRow(IDC_PAGE_VAR, &P::m_nVar, nullptr, 0, variables),
      EditRow(IDC_PAGE_VAR_VALUE, &P::m_nVarValue, -kValueLimit, kValueLimit,
              IDC_PAGE_VAR_VALUE_SPIN),
      ComboRow(IDC_PAGE_COMPARE, &P::m_nCompare, CompareWords, 0),
      EditRow(IDC_PAGE_SCORE, &P::m_nNeedScore, -kValueLimit, kValueLimit, IDC_PAGE_SCORE_SPIN),
  };
}

}  // namespace

EventPageEnables EventPageRules(int type, int variable) {
  EventPageEnables enables;
  // Example: type kWorld with variable 3 enables both groups, while any other type with variable 0
  // disables both.
  enables.worldFields = type == cEdEventPage::kWorld;
  enables.variableFields = variable != 0;
  return enables;
}

std::vector<std::string> EventGraphicTexts(int sheetHeight) {
  std::vector<std::string> texts;
  // One entry per whole cell row of the sheet, numbered from 1. A sheet 3.5 cells high gives "1",
  // "2" and "3", and one shorter than a cell gives none, so combo index i is sheet row i.
  for (int i = 1; i <= sheetHeight / kWorldCellPixels; ++i) texts.push_back(std::to_string(i));
  return texts;
}

std::vector<std::string> VariableTexts(const cVector<cEdValInfo>& names) {
  std::vector<std::string> texts{kNoVariable};
  // List index i matches variable i, and names[0] is never shown. Variable 7 named "x" reads "007
  // x"; numbers above 999 grow wider than three digits.
  for (int i = 1; i < static_cast<int>(names.size()); ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d ", i);
    texts.push_back(number + names[i].m_strName);
  }
  return texts;
}

std::string PageRowText(const cEdEventPage& page) {
  return "ワールド番号 " + std::to_string(page.m_nWorld);
}

const std::vector<BindingRow<cEdEventPage>>& cWorldEventDlg::PageTable() {
  // Built once on first call, with no combo texts.
  static const std::vector<BindingRow<cEdEventPage>> table = MakePageTable(nullptr, nullptr);
  return table;
}

cWorldEventDlg::cWorldEventDlg(WORD templateId, cDialog* parent, cWndManager* manager, int kind,
                               int centreOnList, cControl* list,
                               const ItemEditContext& context)
    : cItemDialog(templateId, parent, manager, kind, centreOnList, list, context) {
  // context.record may be null; then m_Event keeps its defaults and OK writes nothing back.
  m_lpEvent = static_cast<cEdEvent*>(context.record);
  m_bNew = context.newRow;
  if (m_lpEvent) m_Event = *m_lpEvent;
  // Graphic rows come from the world event picture's height when the dialog is made.
  m_vGraphicTexts = EventGraphicTexts(PictureSlots().m_aSurface[kSlotWorldEvent].m_nHeight);
  m_vVariableTexts = VariableTexts(CommonVariableNames());
  m_PageList.InitBinding(
      IDC_PAGE_LIST, &m_Event.m_vPage, &m_vWorkPages, &m_EditPage,
      [](std::string& text, int, const cEdEventPage& page) { text = PageRowText(page); }, 0, 1,
      kMaxPages, 0, 0, 0, 0);
  m_Name.InitBinding(IDC_EVENT_NAME, &m_Event.m_strName, kNameLength, 1);
  // The preview canvas is one cell square.
  m_Preview.InitBinding(IDC_PAGE_PREVIEW, kWorldCellPixels, kWorldCellPixels);
}

void cWorldEventDlg::AttachPrompt() {
  AttachControl(this, m_Name);
  // The list first, so that showing the fields finds its page in the edit record.
  AttachControl(this, m_PageList);
  // The page bindings are emptied before binding, so a repeated attach starts from no bound
  // fields.
  m_PageControls.Clear();
  m_PageControls.Bind(this, MakePageTable(&m_vGraphicTexts, &m_vVariableTexts), m_EditPage);
  AttachControl(this, m_Preview);
  m_RenameButton.Attach(this, IDC_PAGE_VAR_RENAME);
  cList<cEdEventPage>& list = m_PageList.m_Ctrl;
  list.SetCommands(IDR_TEMPLATE_ACCEL, IDR_TEMPLATE_POPUP, 1, 1);
  list.SetCurSel(0, 1);
}

LRESULT cWorldEventDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  LRESULT result = cItemDialog::OnInitDialog(wParam, lParam);
  // The rules and the preview read controls that exist only after the base has initialised.
  ApplyRules();
  DrawPreview();
  return result;
}

LRESULT cWorldEventDlg::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Before initialisation a context menu goes to the base like any other message.
  if (message == WM_CONTEXTMENU && m_bInitialised) {
    cList<cEdEventPage>& list = m_PageList.m_Ctrl;
    POINT screen = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // (-1, -1) is the keyboard form of WM_CONTEXTMENU; the menu then opens at the mouse position.
    if (screen.x == -1 && screen.y == -1) ::GetCursorPos(&screen);
    // Only a click on a list row selects it, shows its page and opens the list's popup, but the
    // message counts as handled either way.
    if (reinterpret_cast<HWND>(wParam) == list.m_hWnd && list.SelectAtPoint(screen)) {
      ShowPage();
      TrackMenu(this, list.m_hPopup, screen);
    }
    return 1;
  }
  LRESULT result = cItemDialog::MessageProc(wnd, message, wParam, lParam);
  // The base handles the message first, and the preview is drawn afterwards.
  if (message == WM_DRAWITEM && wParam == IDC_PAGE_PREVIEW) {
    DrawPreview();
    return 1;
  }
  return result;
}

void cWorldEventDlg::ShowPage() {
  // Reloads each bound page field from the edit page; ids not bound yet are skipped.
  for (unsigned id : kPageFieldIds) {
    if (cControl* control = m_PageControls.Find(id)) control->DataToControl();
  }
  DrawPreview();
}

void cWorldEventDlg::StoreControls() {
  m_Name.m_Ctrl.ControlToData();
  for (unsigned id : kPageFieldIds) {
    if (cControl* control = m_PageControls.Find(id)) control->ControlToData();
  }
  // The fields are read into the edit page before the list stores it.
  m_PageList.m_Ctrl.StoreEdit();
}

void cWorldEventDlg::ApplyRules() {
  auto* type = Control<cCombo<int32_t>>(IDC_PAGE_TYPE);
  auto* variable = Control<cCombo<int32_t>>(IDC_PAGE_VAR);
  // Nothing happens until both combos exist.
  if (!type || !variable) return;
  const EventPageEnables enables = EventPageRules(type->GetData(), variable->GetData());
  for (unsigned id : kWorldFieldIds) {
    if (cControl* control = m_PageControls.Find(id)) control->Enable(enables.worldFields);
  }
  for (unsigned id : kVariableFieldIds) {
    if (cControl* control = m_PageControls.Find(id)) control->Enable(enables.variableFields);
  }
  // A page that is not a world page has its world number forced to 0, both in the edit page and on
  // screen.
  if (!enables.worldFields) {
    m_EditPage.m_nWorld = 0;
    if (auto* world = Control<cEditVal<int32_t>>(IDC_PAGE_WORLD)) world->SetValue(0);
  }
}

void cWorldEventDlg::DrawPreview() {
  cCanvas& canvas = m_Preview.m_Ctrl;
  // With no back buffer yet there is nothing to draw on.
  if (!canvas.m_Back.m_hDC) return;
  canvas.m_Back.Clear(MainPaletteRgb(0));
  auto* graphic = Control<cCombo<int32_t>>(IDC_PAGE_GRAPHIC);
  auto* world = Control<cEditVal<int32_t>>(IDC_PAGE_WORLD);
  // A stored graphic that the sheet has no row for (the combo holds it) draws nothing.
  const int row = graphic ? graphic->GetData() : m_EditPage.m_nGraphic;
  // The number is read from the edit's current text, so the icon follows typing before the value
  // is stored.
  const int number = world ? world->TextToValue() : m_EditPage.m_nWorld;
  if (row >= 0 && row < static_cast<int>(m_vGraphicTexts.size())) {
    // The column is the world number's icon column in pixels, divided into cells; the row is the
    // graphic index.
    DrawSheetCell(canvas.m_Back, PictureSlots().m_aSurface[kSlotWorldEvent], 0, 0,
                  EventIconColumn(number) / kWorldCellPixels, row);
  }
  // The canvas is copied even when nothing was drawn, so an unknown graphic shows as a cleared
  // cell.
  canvas.Blt();
}

void cWorldEventDlg::BrowseStage() {
  ChooseFileInto(m_hWnd, IDC_PAGE_STAGE, kStageFolder, kStageTitle, kStageFilter, kStagePattern);
  // The edit's own change notice does not reach this dialog while it runs a command.
  if (cControl* stage = m_PageControls.Find(IDC_PAGE_STAGE)) stage->ControlToData();
  m_PageList.m_Ctrl.StoreEdit();
}

void cWorldEventDlg::RenameVariable() {
  auto* combo = Control<cCombo<int32_t>>(IDC_PAGE_VAR);
  cVector<cEdValInfo>& names = CommonVariableNames();
  const int v = combo ? combo->GetData() : 0;
  // Index 0, the no-variable entry, cannot be renamed; it and any index out of range only beep.
  if (v <= 0 || v >= static_cast<int>(names.size())) {
    ::MessageBeep(MB_OK);
    return;
  }
  // The dialog edits a copy, so cancelling the input leaves the name unchanged.
  std::string name = names[v].m_strName;
  if (!InputString(this, m_lpWndManager, &name, kVariableNameLength, 1, "変数名の入力",
                   &m_RenameButton, 1)) {
    return;
  }
  names[v].m_strName = name;
  // The combo's texts are rebuilt and the same variable is selected again.
  m_vVariableTexts = VariableTexts(names);
  combo->SetItemsFromVector(&m_vVariableTexts);
  combo->SelectData(v);
  // The names are saved to their file at once, whether or not the dialog later ends with OK. A
  // failed save only reports the error, and the new name stays in memory.
  if (!SaveValInfo(names, g_szValInfoPath)) {
    ShowErrorOnF(m_hWnd, "%s %s の保存に失敗しました！", "変数名", g_szValInfoPath);
  }
}

int cWorldEventDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  const bool clicked = code == BN_CLICKED;
  // The controls see every command before the buttons below are handled.
  DispatchCommand(wParam, lParam);
  cList<cEdEventPage>& list = m_PageList.m_Ctrl;
  switch (id) {
    case IDC_WORLD_OK:
      if (!clicked) break;
      // Fields go into the edit page, the edit page into the list, and the list into m_Event, in
      // that order.
      StoreControls();
      list.ControlToData();
      // The snapshot comes before the event changes (a placed event is part of the map).
      WorldMapEditState().PushUndo(WorldMap());
      if (m_lpEvent) *m_lpEvent = m_Event;
      StageEditState().m_bWorldMapModified = 1;
      End(IDOK);
      return 1;
    case IDC_WORLD_CANCEL:
    case IDCANCEL:
      End(0);
      return 1;
    case IDC_PAGE_INSERT:
      if (clicked) list.Insert();
      // The page is shown again after insert or delete, clicked or not.
      ShowPage();
      break;
    case IDC_PAGE_DELETE:
      if (clicked) list.Delete(-1, 0);
      ShowPage();
      break;
    case IDC_PAGE_STAGE_BROWSE:
      if (clicked) BrowseStage();
      break;
    case IDC_PAGE_VAR_RENAME:
      if (clicked) RenameVariable();
      break;
    case IDC_PAGE_LIST:
      if (code == LBN_SELCHANGE) ShowPage();
      break;
    default:
      break;
  }
  // The rules are re-applied after every command except the world field's own.
  if (m_bInitialised && id != IDC_PAGE_WORLD) ApplyRules();
  // List accelerator and menu commands can change the selected page, so it is shown again.
  if (list.OnAccelCommand(wParam) || list.OnMenuCommand(wParam)) ShowPage();
  if (m_bInitialised && IsControlCommand(wParam)) StoreControls();
  // Only graphic and world changes alter the preview.
  if (id == IDC_PAGE_GRAPHIC || id == IDC_PAGE_WORLD) DrawPreview();
  RedrawList();
  return 1;
}

// Painting only redraws the preview.
void cWorldEventDlg::OnPaint() { DrawPreview(); }
