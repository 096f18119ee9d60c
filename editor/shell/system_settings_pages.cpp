// Pages "4" to "6" of the system settings: the status window, the menus and the ranking
// kinds; the vocabulary; the System.ini keys and defaults.
#include <algorithm>

#include "editor/shell/system_settings_logic.h"
#include "editor/shell/system_settings_rc.h"
#include "editor/shell/system_settings_sheet.h"
#include "project/system_data.h"

namespace {

using S = cEdSystem;

// Gives the number of rows bound for a list: its length capped at the rows shown. With 2 elements
// and 3 rows it gives 2, and a longer list binds only its first rows.
template <class List>
int Held(const List& list, int rows) {
  return std::min<int>(rows, static_cast<int>(list.size()));
}

// The check box and text of each item of a menu list.
void AddMenuRows(std::vector<BindingRow<S>>& rows, const cVector<cEdMenuItem>& items,
                 cVector<cEdMenuItem> S::*list, const MenuRow* menu, int count) {
  // Each lambda captures the member pointer and the index rather than a reference, so the row
  // reaches the element on whatever cEdSystem it is given.
  for (int i = 0; i < Held(items, count); ++i) {
    rows.push_back(CheckRowAt<S>(menu[i].show,
                                 [list, i](S& s) -> int32_t& { return (s.*list)[i].m_bShow; }));
    rows.push_back(TextRowAt<S>(
        menu[i].text, [list, i](S& s) -> std::string& { return (s.*list)[i].m_strText; }, 8, 1));
  }
}

// The gauge threshold of a status item (HP or SP): the value and its unit.
struct ThresholdRow {
  // item is the m_vStatusItem index (kStatusHp or kStatusSp) whose threshold and unit the row
  // edits.
  int item;
  uint16_t value;
  uint16_t spin;
  uint16_t unit;
};
const ThresholdRow kThresholdRows[2] = {{kStatusHp, 1392, 1327, IDC_HP_THRESHOLD_UNIT},
                                        {kStatusSp, 1393, 1328, IDC_SP_THRESHOLD_UNIT}};

}  // namespace

// ---- page "4" ----

std::vector<BindingRow<cEdSystem>> cSystemPage4::Table(const cEdSystem& system) {
  std::vector<BindingRow<S>> rows;
  // items also caps the threshold loop below, so a short status list is never indexed past its
  // end.
  const int items = Held(system.m_vStatusItem, kStatusItems);
  for (int i = 0; i < items; ++i) {
    const StatusRow& row = kStatusRows[i];
    rows.push_back(
        CheckRowAt<S>(row.show, [i](S& s) -> int32_t& { return s.m_vStatusItem[i].m_bShow; }));
    rows.push_back(CheckRowAt<S>(
        row.symbol, [i](S& s) -> int32_t& { return s.m_vStatusItem[i].m_bSymbol; }));
    rows.push_back(TextRowAt<S>(
        row.label, [i](S& s) -> std::string& { return s.m_vStatusItem[i].m_strLabel; }, 5, 1));
    // An item without a digits edit has 0 in kStatusRows and so gets no digits row; the number
    // switch works the same way.
    if (row.digits) {
      rows.push_back(EditRowAt<S>(
          row.digits, [i](S& s) -> int32_t& { return s.m_vStatusItem[i].m_nDigits; }, 1,
          row.digitsMax, row.digitsSpin));
    }
    if (row.number) {
      rows.push_back(CheckRowAt<S>(
          row.number, [i](S& s) -> int32_t& { return s.m_vStatusItem[i].m_bShowNumber; }));
    }
  }
  // The thresholds follow every item's rows and reach the same item records by index. An HP or SP
  // index at or past items is skipped.
  for (const ThresholdRow& row : kThresholdRows) {
    const int i = row.item;
    if (i >= items) continue;
    rows.push_back(EditRowAt<S>(
        row.value, [i](S& s) -> int32_t& { return s.m_vStatusItem[i].m_nThreshold; }, 0, 999999,
        row.spin));
    rows.push_back(ComboRowAt<S>(
        row.unit, [i](S& s) -> int32_t& { return s.m_vStatusItem[i].m_nThresholdUnit; },
        kThresholdUnitNames, 0));
  }
  AddMenuRows(rows, system.m_vTitleMenu, &S::m_vTitleMenu, kTitleMenuRows, kTitleMenuItems);
  AddMenuRows(rows, system.m_vWorldMenu, &S::m_vWorldMenu, kWorldMenuRows, kWorldMenuItems);
  AddMenuRows(rows, system.m_vOptionMenu, &S::m_vOptionMenu, kOptionMenuRows, kOptionMenuItems);
  // The same id on page 1 binds a compatibility switch, a different member on a different page.
  rows.push_back(CheckRow(1366, &S::m_bTitleImage));
  // Ranking kind names take consecutive ids from IDC_RANKING_KIND, so kind 2 is 1026.
  for (int i = 0; i < Held(system.m_vstrRankingKind, kRankingKinds); ++i) {
    rows.push_back(TextRowAt<S>(
        IDC_RANKING_KIND + i, [i](S& s) -> std::string& { return s.m_vstrRankingKind[i]; }, 16,
        1));
  }
  return rows;
}

void cSystemPage4::BindControls() {
  if (m_Context.system) m_Bound.Bind(this, Table(*m_Context.system), *m_Context.system);
}

// The changed id is ignored because page 4's states depend only on the shown values.
ControlStates cSystemPage4::Rules(const ShownValue& shown, int) const {
  return SystemPage4Rules(shown);
}

// ---- page "5" ----

std::vector<BindingRow<cEdSystem>> cSystemPage5::Table(const cEdSystem& system) {
  std::vector<BindingRow<S>> rows;
  for (int k = 0; k < Held(system.m_vstrWord, kSystemWords); ++k) {
    rows.push_back(TextRowAt<S>(
        kWordRows[k].id, [k](S& s) -> std::string& { return s.m_vstrWord[k]; },
        kWordRows[k].limit, 1));
  }
  return rows;
}

void cSystemPage5::BindControls() {
  if (m_Context.system) m_Bound.Bind(this, Table(*m_Context.system), *m_Context.system);
}

// ---- page "6" ----

std::vector<BindingRow<cEdSystem>> cSystemPage6::Table(const cEdSystem& system) {
  std::vector<BindingRow<S>> rows;
  // For each System.ini row, the key text comes first, then the default as a text or as a number.
  for (int k = 0; k < Held(system.m_vIniItem, kIniItems); ++k) {
    const IniRow& row = kIniRows[k];
    rows.push_back(TextRowAt<S>(
        row.key, [k](S& s) -> std::string& { return s.m_vIniItem[k].m_strKey; }, 64, 0));
    // The kind comes from the record as the table is built, not from any shown control.
    if (IniRowShowsText(system.m_vIniItem[k].m_nKind)) {
      rows.push_back(TextRowAt<S>(
          row.value, [k](S& s) -> std::string& { return s.m_vIniItem[k].m_strDefault; }, 260,
          0));
    } else {
      // A number default is 0 to 99 and uses the row's spin.
      rows.push_back(EditRowAt<S>(
          row.value, [k](S& s) -> int32_t& { return s.m_vIniItem[k].m_nDefault; }, 0, 99,
          row.spin));
    }
  }
  // The two depth combos bind whole members and come after every ini row.
  rows.push_back(ComboRow(IDC_D3D_DEPTH, &S::m_nD3DDepth, D3DDepthNames, 0));
  rows.push_back(ComboRow(IDC_DD_DEPTH, &S::m_nDDDepth, DDDepthNames, 0));
  return rows;
}

void cSystemPage6::BindControls() {
  if (!m_Context.system) return;
  const cEdSystem& system = *m_Context.system;
  // Binding comes first, and the spins are then shown or hidden on the bound page window.
  m_Bound.Bind(this, Table(system), *m_Context.system);
  // A text default has no spin.
  for (int k = 0; k < Held(system.m_vIniItem, kIniItems); ++k) {
    // A row whose spin id is 0 has no spin, so GetDlgItem is never asked for id 0.
    if (!kIniRows[k].spin) continue;
    // This is the same test Table uses, so a spin is shown exactly when its row binds a number.
    const bool text = IniRowShowsText(system.m_vIniItem[k].m_nKind);
    ::ShowWindow(::GetDlgItem(m_hWnd, kIniRows[k].spin), text ? SW_HIDE : SW_SHOW);
  }
}
