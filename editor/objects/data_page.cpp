/*
 * The shared base of the data window pages: message routing, the property sheet notices,
 * initialisation order, change handlers and enable rules. OnInitDialog binds the controls, shows
 * the record and runs every non-button handler quietly before it sets m_bInitialised. Until that
 * flag is set, commands and notices skip the handlers, the inherit logic and the enables. After
 * it, a command runs the first matching change handler. An inherit tick instead stores the tick,
 * applies the inherit changes and reruns all handlers. The page then updates its enables and tells
 * the sheet it changed. The other members read the values controls show, set graphic ranges and
 * run the pickers.
 */
#include "editor/objects/data_page.h"

#include <commctrl.h>

#include "editor/controls/value_helpers.h"
#include "editor/objects/graphic_cell_dlg.h"
#include "project/database.h"

cDataPageBase::cDataPageBase(WORD templateId, int pageIndex) : m_nPageIndex(pageIndex) {
  m_nTemplateId = templateId;
}

// WindowProc handles the message first. The page then reacts to the sheet notices and WM_DESTROY
// and redraws.
LRESULT cDataPageBase::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = WindowProc(wnd, message, wParam, lParam);
  if (IsActive()) OpenPopupAt(m_Cursor.screen);
  // lParam is checked for null before it is read as an NMHDR.
  if (message == WM_NOTIFY && lParam) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    bool sheetNotice = true;
    switch (header->code) {
      case PSN_SETACTIVE:
        if (m_bInitialised) ReloadEdit();
        break;
      case PSN_KILLACTIVE:
        if (m_bInitialised) OnKillActive();
        break;
      case PSN_APPLY:
        if (m_bInitialised) OnApply();
        break;
      case PSN_RESET:
        if (m_bInitialised) OnReset();
        break;
      default:
        sheetNotice = false;
        break;
    }
    if (sheetNotice) {
      // Every notice of the sheet is answered with 0: the page may be left, the apply
      // went through.
      ::SetWindowLongPtrA(wnd, DWLP_MSGRESULT, 0);
      // Returning TRUE from a dialog procedure makes Windows use the DWLP_MSGRESULT value just set
      // as the answer.
      result = TRUE;
    }
  }
  if (message == WM_DESTROY) OnDestroyPage();
  // Redraws after any message the procedure handled (a non-zero result) and after every WM_NOTIFY,
  // but only once initialised and while the window exists.
  if (m_bInitialised && m_hWnd && (result || message == WM_NOTIFY)) Redraw();
  return result;
}

// The order matters. Controls are bound before ShowRecord fills them, InitBegin runs before the
// record is shown, and the handlers then run on the shown values. m_bInitialised is set last, so
// commands raised by these steps take none of OnCommand's after-init paths.
LRESULT cDataPageBase::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  LRESULT result = OnInitBase(wParam, lParam);
  ::ShowWindow(::GetDlgItem(m_hWnd, IDC_PAGE_CANVAS), SW_HIDE);
  BindControls();
  ShowEntryControls();
  InitBegin();
  ShowRecord();
  RunHandlers();
  UpdateEnables();
  m_bInitialised = 1;
  return result;
}

int cDataPageBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  DispatchCommand(wParam, lParam);
  // A command the page handles itself returns here, which skips the handlers, the list refresh,
  // the enable update and PSM_CHANGED.
  if (PageCommand(wParam)) return 1;
  if (m_bInitialised) {
    if (IsInheritClick(wParam)) {
      // The tick reaches the page copy at once: a later refresh of the page (the flow
      // page shows every flow it selects from the page copy) shows it as it is.
      if (cControl* check = m_Bound.Find(LOWORD(wParam))) check->ControlToData();
      if (ShownCheck(LOWORD(wParam))) ApplyInheritChanges();
      RunHandlers();
    } else {
      // Only the first matching handler runs for a command.
      for (const ChangeHandler& handler : m_Handlers) {
        if (IsChangeCommand(ControlDescriptor{handler.kind, handler.id}, wParam)) {
          handler.run();
          break;
        }
      }
    }
  }
  // These run for every command not taken by PageCommand, before initialisation too.
  ListCommand(wParam);
  RedrawList();
  if (m_bInitialised) UpdateEnables();
  // In a standard property sheet, PSM_CHANGED enables the Apply button. It is sent after every
  // command that reaches this point.
  SendChanged();
  return 1;
}

// A bound control is enabled through its cControl, and an unbound id directly on the dialog item.
// An id with neither is skipped.
void ApplyEnableRules(cDialog* dialog, const cBoundControls& bound, const cEnableRules& rules) {
  if (!dialog->m_hWnd) return;
  for (const auto& state : rules.States()) {
    const bool on = state.second;
    if (cControl* control = bound.Find(state.first)) {
      control->Enable(on ? 1 : 0);
    } else if (HWND item = ::GetDlgItem(dialog->m_hWnd, state.first)) {
      ::EnableWindow(item, on ? TRUE : FALSE);
    }
  }
}

void cDataPageBase::UpdateEnables() {
  if (!m_hWnd) return;
  ApplyEnableRules(this, m_Bound, Rules());
}

// Button handlers are left out because they open pickers, which should only follow a real click.
// The rest run under Quietly, with m_bCommandGuard held at 1.
void cDataPageBase::RunHandlers() {
  Quietly([this] {
    for (const ChangeHandler& handler : m_Handlers) {
      if (handler.kind != kControlButton) handler.run();
    }
  });
}

int cDataPageBase::EditKind() { return StageEditState().m_nDataEditKind; }

bool cDataPageBase::EditsPaletteEntry() {
  const int kind = EditKind();
  return kind == kEditStagePalette || kind == kEditCommonPalette;
}

void cDataPageBase::ReloadEdit() {
  ShowRecord();
  RunHandlers();
  UpdateEnables();
  ShowEntryNo();
}

// The earlier guard value is restored rather than cleared, so a nested Quietly call leaves the
// outer guard in force.
void cDataPageBase::Quietly(const std::function<void()>& step) {
  const int guard = m_bCommandGuard;
  m_bCommandGuard = 1;
  step();
  m_bCommandGuard = guard;
}

void cDataPageBase::SendChanged() {
  // The page uses m_hPropSheet when it is set, otherwise its parent window.
  HWND sheet = m_hPropSheet ? m_hPropSheet : ::GetParent(m_hWnd);
  if (sheet) ::SendMessageA(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void cDataPageBase::ShowEntryNo() {
  // The number is shown only while a stage or common palette entry is edited.
  if (!m_hWnd || !EditsPaletteEntry()) return;
  ::SetDlgItemTextA(m_hWnd, IDC_ENTRY_NO, EntryNoText(StageEditState().m_nEditPaletteIndex).c_str());
}

void cDataPageBase::ShowEntryControls() {
  const bool entry = EditsPaletteEntry();
  for (int id : {IDC_ENTRY_NO, IDC_PREV_ENTRY, IDC_NEXT_ENTRY}) {
    ::ShowWindow(::GetDlgItem(m_hWnd, id), entry ? SW_SHOW : SW_HIDE);
  }
  ShowEntryNo();
}

void cDataPageBase::AddHandler(int kind, uint16_t id, std::function<void()> run) {
  m_Handlers.push_back({kind, id, std::move(run)});
}

void cDataPageBase::AddButton(uint16_t id) {
  cgButton button;
  button.InitBinding(id);
  m_Buttons.push_back(button);
}

cControl* cDataPageBase::Button(uint16_t id) {
  for (cgButton& button : m_Buttons) {
    if (button.Id() == id) return &button.m_Ctrl;
  }
  return nullptr;
}

// Returns CB_GETCURSEL's selection index: -1 with no selection, and -1 without a window.
int cDataPageBase::ShownPos(uint16_t id) const {
  if (!m_hWnd) return -1;
  return static_cast<int>(::SendDlgItemMessageA(m_hWnd, id, CB_GETCURSEL, 0, 0));
}

int cDataPageBase::ShownCheck(uint16_t id) const {
  // Only BST_CHECKED counts as 1; the indeterminate state counts as 0.
  return m_hWnd && ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED ? 1 : 0;
}

void cDataPageBase::SetShownCheck(uint16_t id, int state) {
  if (m_hWnd) ::CheckDlgButton(m_hWnd, id, state ? BST_CHECKED : BST_UNCHECKED);
}

// One value per inherit row, in Inherit() order, with 1 for a ticked row.
std::vector<int> cDataPageBase::ShownTicks() const {
  std::vector<int> ticked;
  for (const InheritRow& row : Inherit()) ticked.push_back(ShownCheck(row.check));
  return ticked;
}

int cDataPageBase::ExclusiveCount() {
  return static_cast<int>(Database().m_vBmpCharaExc.size());
}

// The rule is looked up with the count of exclusive graphics. The frame limits change only when
// the rule sets them; otherwise the frame keeps its last limits.
void cDataPageBase::SetKindRanges(int kind, bool offset) {
  const GraphicKindRule rule = PageGraphicKindRule(kind, offset, ExclusiveCount());
  const auto set = [this](uint16_t id, int min, int max) {
    SetEditRange<int16_t>(id, static_cast<int16_t>(min), static_cast<int16_t>(max));
  };
  set(IDC_GRAPHIC_NO, rule.numberMin, rule.numberMax);
  if (rule.frameRangeSet) set(IDC_FRAME, rule.frameMin, rule.frameMax);
}

void cDataPageBase::AddGraphicHandlers(bool offset) {
  // A kind change resets the number and frame limits for the kind now shown, then redraws.
  AddHandler(kControlSelection, IDC_GRAPHIC_KIND, [this, offset] {
    SetKindRanges(ShownPos(IDC_GRAPHIC_KIND), offset);
    Redraw();
  });
  AddHandler(kControlEdit, IDC_GRAPHIC_NO, [this] { Redraw(); });
  AddHandler(kControlButton, IDC_GRAPHIC_PICK, [this] { PickGraphic(); });
  AddHandler(kControlEdit, IDC_FRAME, [this] { Redraw(); });
  AddHandler(kControlSelection, IDC_MARK_MODE, [this] { Redraw(); });
  AddHandler(kControlEdit, IDC_MARK_CELL, [this] { Redraw(); });
  AddHandler(kControlButton, IDC_MARK_PICK, [this] { PickMark(); });
}

void cDataPageBase::PickGraphic() {
  // The picker starts at the shown number. The picked cell is written back only when the picker
  // returns true.
  int16_t cell = ShownValue<int16_t>(IDC_GRAPHIC_NO);
  if (PickGraphicCellBySource(&cell, ShownPos(IDC_GRAPHIC_KIND), this, Button(IDC_GRAPHIC_PICK))) {
    SetEditValue<int16_t>(IDC_GRAPHIC_NO, cell);
  }
}

void cDataPageBase::PickMark() {
  int16_t cell = ShownValue<int16_t>(IDC_MARK_CELL);
  if (PickGraphicCell(&cell, kPickMarks, this, Button(IDC_MARK_PICK))) {
    SetEditValue<int16_t>(IDC_MARK_CELL, cell);
  }
}

bool cDataPageBase::IsInheritClick(WPARAM wParam) const {
  // Only a BN_CLICKED on one of the inherit check ids counts as an inherit click.
  if (HIWORD(wParam) != BN_CLICKED) return false;
  for (const InheritRow& row : Inherit()) {
    if (row.check == LOWORD(wParam)) return true;
  }
  return false;
}
