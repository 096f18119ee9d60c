#include <algorithm>

#include "editor/controls/list_commands.h"
#include "editor/controls/mci_sound.h"
#include "editor/controls/value_helpers.h"
#include "editor/controls/window_extras.h"
#include "editor/objects/item_page.h"
#include "editor/objects/pasted_rows.h"
#include "editor/shell/object_graphic.h"
#include "editor/shell/window_openers.h"
#include "project/database.h"

namespace {

// The row editor of the effect list: the item-effect dialog.
constexpr WORD kItemEffectDialog = 216;

// The list's accelerators (table 108) and popup menu (115): cut, copy, paste, delete; the
// inserts (40033, 40042) are the page's own, a new row through the dialog.
constexpr WORD kAccelerators = 108;
constexpr WORD kPopupMenu = 115;
constexpr uint16_t kInsertKey = 40033;
constexpr uint16_t kInsertMenu = 40042;
constexpr uint16_t kPasteKey = 40007;
constexpr uint16_t kPasteMenu = 40040;
const ListCommandIds kKeyIds = {{40009, 40001, kPasteKey, 0, 0, 0, 40032}};
const ListCommandIds kMenuIds = {{40038, 40039, kPasteMenu, 0, 0, 0, 40043}};

void EffectRow(std::string& text, int, const cEdCommand& command) {
  auto line = EditorOpeners().effectLineText;
  text = line ? line(command) : std::string();
}

}  // namespace

// The commands an effect list copied, kept from one item window to the next.
cVector<cEdCommand> g_ItemCommandClipboard;

cItemEffectPage::cItemEffectPage(cDataSheet<cEdItem>* sheet, cVector<cEdItem>* navigation)
    : cDataPage<cEdItem>(IDD_ITEM_EFFECT_PAGE, 1, sheet, StageEditState().m_lpEditItem,
                         navigation) {
  // Sounds after "なし", numbered in two digits.
  MakeNameList(m_vSoundRows, Database().m_vSound, "なし", 0, 2, 0);
  AddInheritRows();
  AddRows({
      ComboRow<cEdItem, int8_t>(IDC_ITEM_GIANT, &cEdItem::m_nGiant, ScaleNames, 1),
      ComboRow<cEdItem, int8_t>(IDC_ITEM_TAKE_TYPE, &cEdItem::m_nTakeType, TakeTypeNames, 0),
      CheckRow<cEdItem, uint8_t>(IDC_ITEM_OVER_HEAD, &cEdItem::m_bShowOverHead),
      ComboRow<cEdItem, int16_t>(IDC_ITEM_SOUND, &cEdItem::m_nSound, nullptr, 0, &m_vSoundRows),
  });
  for (uint16_t id : {IDC_PREV_ENTRY, IDC_NEXT_ENTRY, IDC_ITEM_EFFECT_INSERT,
                      IDC_ITEM_EFFECT_EDIT, IDC_ITEM_EFFECT_DELETE}) {
    AddButton(id);
  }
  AddStepHandlers();
  AddHandler(kControlSelection, IDC_ITEM_SOUND, [] {});
}

std::vector<uint16_t> cItemEffectPage::ControlIds() const {
  std::vector<uint16_t> ids = cDataPage<cEdItem>::ControlIds();
  ids.push_back(IDC_ITEM_EFFECTS);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

void cItemEffectPage::BindOwn() {
  // Several rows at once, no number, 0 to 999 commands, the trailing row.
  m_Effects.InitBinding(IDC_ITEM_EFFECTS, nullptr, &m_Record.m_vCommand, nullptr, &EffectRow, 0,
                        0, 999, 0, 0, 1, 1);
  AttachControl(this, m_Effects);
}

void cItemEffectPage::InitBegin() {
  m_Effects.m_Ctrl.SetAccelIds(kAccelerators, kKeyIds);
  m_Effects.m_Ctrl.SetMenuIds(kPopupMenu, kMenuIds);
  m_Effects.m_Ctrl.m_Model.m_Clipboard = g_ItemCommandClipboard;
}

void cItemEffectPage::OnDestroyPage() { g_ItemCommandClipboard = m_Effects.m_Ctrl.m_Model.m_Clipboard; }

void cItemEffectPage::AfterShow() { m_Effects.m_Ctrl.SelectOnly(0, 1); }

void cItemEffectPage::OpenEffectDialog(int insert) {
  cList<cEdCommand>& effects = m_Effects.m_Ctrl;
  const ItemDialogFactory factory = EditorOpeners().newItemEffectDialog;
  if (insert) {
    // Any current row, the trailing one too; a cancelled dialog takes the row out again.
    if (effects.GetCurSel() < 0) return;
    effects.InsertByDlg(factory, m_lpOpenDialog, kItemEffectDialog, m_lpWndManager, 0, 1);
  } else {
    // EditItem opens nothing without a current data row.
    effects.EditItem(factory, m_lpOpenDialog, kItemEffectDialog, m_lpWndManager, 0, 1);
  }
}

bool cItemEffectPage::PageCommand(WPARAM wParam) {
  const WORD id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  const bool click = code == BN_CLICKED;
  switch (id) {
    case IDC_ITEM_EFFECTS:
      if (code == LBN_DBLCLK) OpenEffectDialog(0);
      return false;
    case IDC_ITEM_EFFECT_EDIT:
      if (click) OpenEffectDialog(0);
      return false;
    case IDC_ITEM_EFFECT_INSERT:
      if (click) OpenEffectDialog(1);
      return false;
    case kInsertKey:
    case kInsertMenu:
      OpenEffectDialog(1);
      return false;
    case IDC_ITEM_EFFECT_DELETE:
      if (click && m_Effects.m_Ctrl.GetDataIndex() >= 0) m_Effects.m_Ctrl.Delete(-1, 0);
      return false;
    case IDC_ITEM_SOUND:
      // The author's choice plays the sound (not a refresh of the page).
      if (code == CBN_SELCHANGE && m_bInitialised && !m_bCommandGuard) {
        PlaySoundEntry(m_hWnd, ShownPos(IDC_ITEM_SOUND));
      }
      return false;
    default:
      return false;
  }
}

void cItemEffectPage::ListCommand(WPARAM wParam) {
  cList<cEdCommand>& effects = m_Effects.m_Ctrl;
  if (!effects.IsOwnCommand(wParam)) return;
  const size_t before = m_Record.m_vCommand.size();
  effects.RunOwnCommand(wParam);
  const WORD id = LOWORD(wParam);
  if (id == kPasteKey || id == kPasteMenu) {
    // Commands pasted from another item or stage may name entries this one lacks.
    CheckPastedRefs(effects, m_Record.m_vCommand, before);
    effects.Refill();
  }
}

void cItemEffectPage::OpenPopupAt(POINT screen) {
  cList<cEdCommand>& effects = m_Effects.m_Ctrl;
  if (effects.SelectAtPoint(screen) && effects.m_hPopup) TrackMenu(this, effects.m_hPopup, screen);
}

cEnableRules cItemEffectPage::Rules() const {
  ItemEffectShown shown;
  shown.recordSource = m_Record.m_nInheritPalette;
  shown.ticked = ShownTicks();
  shown.entryCount = EntryCount();
  return ItemEffectPageRules(shown);
}

void cItemEffectPage::Redraw() {
  if (!m_bInitialised || !m_hWnd) return;
  m_Picture.m_Ctrl.m_Back.Clear(0);
  DrawItemGraphic(m_Picture.m_Ctrl.m_Back, 0, 0, m_Record, 0);
  m_Picture.m_Ctrl.Blt();
}
