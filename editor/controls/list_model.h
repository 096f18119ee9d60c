#pragma once
// The record work of the editor's list control, without the list box: a working copy of
// the bound records, the current row and the selection flags, the edit record the page's
// other controls are bound to, and the list's private clipboard. The list control
// (list.h) keeps a list box in step with this model after every operation.
//
// Rows and records: row r shows the record at first index + r. With the trailing-row flag
// one more row follows the last record; it stands for the place after the end.
// Every operation returns 1 when done and 0 when refused; a refusal changes nothing.
//
// The records come from a vector, or from a std::list (BindList). A std::list source is
// only shown and copied: its owner fills the list box, the edit record follows the
// current row, and the record operations leave it unchanged.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "base/checked.h"
#include "editor/controls/value_helpers.h"

// The list's text after the last record.
inline const char* ListTrailingRowText() {
  return "----------------------------------------------------------------";
}

// ---- lists of texts (file names of the bitmap conversion tool) ----

// Byte for byte.
inline int IsSameText(const std::string& a, const std::string& b) { return a == b ? 1 : 0; }
inline int ContainsText(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& t : texts) {
    if (IsSameText(t, text)) return 1;
  }
  return 0;
}
// Adds the text unless an equal one is there; 1 when added.
inline int AddUniqueText(std::vector<std::string>& texts, const std::string& text) {
  if (ContainsText(texts, text)) return 0;
  texts.push_back(text);
  return 1;
}
inline void AddUniqueTexts(std::vector<std::string>& texts, const std::vector<std::string>& more) {
  for (const std::string& text : more) AddUniqueText(texts, text);
}
inline void AppendTexts(std::vector<std::string>& texts, const std::vector<std::string>& more) {
  texts.insert(texts.end(), more.begin(), more.end());
}

// What a page sets for a list (the list group's binding).
struct ListSettings {
  int numbering = 0;      // rows start with their number, padded to the widest
  int minCount = 0;       // records the list keeps at least (after the first index)
  int maxCount = 0;       // records the list holds at most (after the first index)
  int allowNoSel = 0;     // no current row is allowed
  int firstIndex = 0;     // records before it are not shown
  int trailingRow = 0;    // a row of dashes follows the last record
  int multiSel = 0;       // several rows may be selected
  int fixedNumbers = 0;   // records keep their numbers: a cut clears the records it
                          // copied, a paste writes over the records from the current one
};

// The last operation a list ran.
enum ListOperation {
  kListCut = 0,
  kListCopy = 1,
  kListPaste = 2,
  kListAppend = 3,
  kListInsert = 4,
  kListClear = 5,
  kListDelete = 6,
  kListEditItem = 7,
};

template <class R>
class cListModel {
 public:
  using TextFunc = std::function<void(std::string& text, int index, const R& record)>;

  // Binds the working vector (owned by the dialog) and the edit record; with a bound
  // vector the working vector becomes its copy.
  void Bind(const ListSettings& settings, cVector<R>* work, const cVector<R>* bound, R* edit) {
    m_Settings = settings;
    m_nSource = 1;
    m_lpWorkList = nullptr;
    m_lpBoundList = nullptr;
    if (m_Settings.minCount <= 0 && !m_Settings.trailingRow) m_Settings.allowNoSel = 1;
    m_lpWork = work;
    m_lpBound = bound;
    m_lpEdit = edit;
    if (m_lpWork && m_lpBound) *m_lpWork = *m_lpBound;
    m_Sel.clear();
    m_PrevSel.clear();
    if (m_Settings.multiSel && m_lpWork && RowCount() > 0) m_Sel.assign(RowCount(), 0);
    m_nCur = m_nPrevCur = m_nAnchor = -1;
    m_nTop = 0;
    if (m_lpWork && !m_lpWork->empty()) SetCurSel(0, 1);
  }

  // A std::list source: the working list becomes a copy of the bound one.
  void BindList(const ListSettings& settings, cCheckedList<R>* work,
                const cCheckedList<R>* bound, R* edit) {
    Bind(settings, nullptr, nullptr, edit);
    m_nSource = 0;
    m_lpWorkList = work;
    m_lpBoundList = bound;
    if (m_lpWorkList && m_lpBoundList) *m_lpWorkList = *m_lpBoundList;
  }
  int IsListSource() const { return m_nSource == 0; }

  const ListSettings& Settings() const { return m_Settings; }
  int Count() const {
    if (IsListSource()) return m_lpWorkList ? static_cast<int>(m_lpWorkList->size()) : 0;
    return m_lpWork ? static_cast<int>(m_lpWork->size()) : 0;
  }
  int RowCount() const {
    int rows = Count() - m_Settings.firstIndex;
    if (rows < 0) rows = 0;
    return rows + (m_Settings.trailingRow ? 1 : 0);
  }
  int IsTrailingRow(int row) const {
    return m_Settings.trailingRow && row + m_Settings.firstIndex == Count();
  }

  // The current row: -1 for none (in a multiple selection the current row counts only
  // while it is selected).
  int GetCurSel() const {
    if (RowCount() == 0) return -1;
    if (m_Settings.multiSel) {
      if (m_nCur >= 0 && m_nCur < static_cast<int>(m_Sel.size()) && m_Sel[m_nCur]) return m_nCur;
      return -1;
    }
    return m_nCur >= 0 && m_nCur < RowCount() ? m_nCur : -1;
  }
  // The record index of the current row; -1 for none or the trailing row.
  int GetDataIndex() const {
    int row = GetCurSel();
    if (row < 0 || IsTrailingRow(row)) return -1;
    return row + m_Settings.firstIndex;
  }
  int GetSelCount() const {
    if (!m_Settings.multiSel) return GetCurSel() >= 0 ? 1 : 0;
    int n = 0;
    for (int flag : m_Sel) n += flag ? 1 : 0;
    return n;
  }

  void SetCurSel(int row, int load) {
    m_nCur = row;
    if (m_nCur == -1 && !m_Settings.allowNoSel) m_nCur = 0;
    if (m_nCur >= RowCount()) m_nCur = -1;
    if (load) LoadEdit();
    if (m_Settings.multiSel) {
      if (m_nCur >= 0 && m_nCur < static_cast<int>(m_Sel.size())) {
        m_Sel[m_nCur] = 1;
      } else {
        m_nCur = static_cast<int>(m_Sel.size()) - 1;
        if (m_nCur >= 0) m_Sel[m_nCur] = 1;
      }
      m_nAnchor = m_nCur;
    }
  }
  void SelectOnly(int row, int load) {
    if (m_Settings.multiSel) {
      m_nCur = m_nAnchor = -1;
      for (int& flag : m_Sel) flag = 0;
    }
    SetCurSel(row, load);
  }
  void SelectNext(int load) {
    if (m_Settings.multiSel) {
      for (int& flag : m_Sel) flag = 0;
      int next = m_nCur + 1;
      if (next >= 0 && next < static_cast<int>(m_Sel.size())) m_Sel[next] = 1;
    }
    SetCurSel(m_nCur + 1, load);
  }

  // The edit record takes the current record.
  void LoadEdit() {
    int index = CurrentDataIndex();
    if (index < 0 || !m_lpEdit) return;
    *m_lpEdit = IsListSource() ? (*m_lpWorkList)[index] : (*m_lpWork)[index];
  }
  // The current record takes the edit record; 0 without a current record (and for a
  // std::list source, which is not edited).
  int StoreEdit() {
    int index = CurrentDataIndex();
    if (index < 0 || !m_lpEdit || IsListSource()) return 0;
    (*m_lpWork)[index] = *m_lpEdit;
    return 1;
  }

  // The working copy takes the bound records again; a current row past the new end
  // moves to the last record.
  void DataToControl() {
    if (IsListSource()) {
      if (m_lpWorkList && m_lpBoundList) *m_lpWorkList = *m_lpBoundList;
      return;
    }
    if (!m_lpWork) return;
    if (m_lpBound) *m_lpWork = *m_lpBound;
    SyncFlags();
    if (m_lpEdit) {
      if (static_cast<unsigned>(GetDataIndex()) >= static_cast<unsigned>(Count())) {
        int last = Count() - m_Settings.firstIndex - 1;
        if (m_Settings.multiSel) {
          SelectOnly(last, 1);
        } else {
          SetCurSel(last, 1);
        }
      }
      LoadEdit();
    }
  }
  void ControlToData(cVector<R>* bound) const {
    if (bound && m_lpWork) *bound = *m_lpWork;
  }
  void ControlToData(cCheckedList<R>* bound) const {
    if (bound && m_lpWorkList) *bound = *m_lpWorkList;
  }

  // The rows as the list box shows them.
  void BuildRows(std::vector<std::string>& rows) const {
    rows.clear();
    if (!m_lpWork) return;
    int first = m_Settings.firstIndex;
    int width = m_Settings.numbering ? DigitCount(Count() - first) : 0;
    std::string text;
    std::string number;
    for (int i = first; i < Count(); ++i) {
      text.clear();
      if (m_TextFunc) m_TextFunc(text, i, (*m_lpWork)[i]);
      if (m_Settings.numbering) {
        IntToStrPad(number, i - first + 1, width);
        rows.push_back(number + " " + text);
      } else {
        rows.push_back(text);
      }
    }
    if (m_Settings.trailingRow) rows.emplace_back(ListTrailingRowText());
  }

  // The selection after an operation, for a list box of rowCount rows: a list that
  // needs a current row gets one back (the previous one where it still fits).
  void RestoreView(int rowCount) {
    if (m_Settings.multiSel && !m_Settings.allowNoSel) {
      if (rowCount < static_cast<int>(m_Sel.size())) {
        m_Sel.assign(rowCount, 0);
        m_PrevSel.assign(rowCount, 0);
        if (!AnySelected() && !m_Sel.empty()) {
          m_Sel[0] = 1;
          m_nCur = 0;
        }
      }
      if (!AnySelected()) {
        if (m_Sel.size() == m_PrevSel.size()) {
          m_Sel = m_PrevSel;
          m_nCur = m_nPrevCur;
          if (!AnySelected() && !m_Sel.empty()) m_Sel[0] = 1;
        } else {
          if (m_Sel.empty()) m_Sel.assign(1, 0);
          m_Sel[0] = 1;
          m_nCur = 0;
        }
        m_nAnchor = m_nCur;
      }
    }
    if (m_Settings.multiSel) m_PrevSel = m_Sel;
    if (!m_Settings.multiSel && !m_Settings.allowNoSel) {
      if (m_nCur == -1) m_nCur = m_nPrevCur == -1 ? 0 : m_nPrevCur;
      if (m_nCur >= rowCount) m_nCur = 0;
    }
    m_nPrevCur = m_nCur;
  }

  // ---- operations ----

  int Append() {
    if (!m_lpWork) return 1;
    m_nLastOp = kListAppend;
    if (Count() >= m_Settings.firstIndex + m_Settings.maxCount) return 0;
    int row = Count() - m_Settings.firstIndex;
    m_lpWork->push_back(m_Default);
    if (m_Settings.multiSel) {
      SyncFlags();
      for (int& flag : m_Sel) flag = 0;
      m_Sel[row] = 1;
      m_nAnchor = row;
    }
    m_nCur = row;
    if (m_lpEdit) *m_lpEdit = m_lpWork->back();
    return 1;
  }

  int Insert() {
    if (!m_lpWork) return 1;
    m_nLastOp = kListInsert;
    m_nCur = GetCurSel();
    if (m_nCur == -1) m_nCur = 0;
    if (Count() >= m_Settings.firstIndex + m_Settings.maxCount) return 0;
    int index = InsertAt(m_nCur + m_Settings.firstIndex, m_Default);
    if (m_lpEdit) *m_lpEdit = (*m_lpWork)[index];
    if (m_Settings.multiSel) {
      m_Sel.push_back(0);
      m_PrevSel.push_back(0);
    }
    return 1;
  }

  int ClearSel() {
    if (!m_lpWork) return 1;
    m_nLastOp = kListClear;
    if (m_Settings.multiSel) {
      for (int row = 0; row < static_cast<int>(m_Sel.size()); ++row) {
        if (m_Sel[row] && !IsTrailingRow(row) && row + m_Settings.firstIndex < Count()) {
          (*m_lpWork)[row + m_Settings.firstIndex] = m_Default;
        }
      }
      LoadEdit();
      return 1;
    }
    int index = GetDataIndex();
    if (index >= 0) {
      (*m_lpWork)[index] = m_Default;
      if (m_lpEdit) *m_lpEdit = m_Default;
    }
    return 1;
  }

  // Deletes the record of a row (-1: the current row); with a multiple selection every
  // selected row, or with onlyThatRow the current row alone.
  int Delete(int row, int onlyThatRow) {
    if (!m_lpWork) return 1;
    m_nLastOp = kListDelete;
    const int first = m_Settings.firstIndex;
    const int least = first + m_Settings.minCount;
    if (!m_Settings.multiSel) {
      m_nCur = row == -1 ? GetCurSel() : row;
      if (m_nCur < 0 || m_nCur >= RowCount() || IsTrailingRow(m_nCur)) return 1;
      if (Count() <= least) return 0;
      m_lpWork->erase(m_lpWork->begin() + (m_nCur + first));
      AfterDelete();
      return 1;
    }
    if (Count() <= least) return 0;
    if (row != -1) m_nCur = row;
    int erased = 0;
    // From the last row up, so that the rows still to visit keep their places.
    for (int r = static_cast<int>(m_Sel.size()) - 1; r >= 0; --r) {
      if (Count() <= least) break;
      bool chosen = onlyThatRow ? r == m_nCur : m_Sel[r] != 0;
      if (!chosen || IsTrailingRow(r) || r + first >= Count()) continue;
      m_lpWork->erase(m_lpWork->begin() + (r + first));
      m_Sel.erase(m_Sel.begin() + r);
      if (r < m_nCur) --m_nCur;
      ++erased;
    }
    if (!erased) return 0;
    SyncFlags();
    for (int& flag : m_Sel) flag = 0;
    AfterDelete();
    return 1;
  }

  int Copy() {
    if (!m_lpWork) return 1;
    m_nLastOp = kListCopy;
    if (!m_Settings.multiSel) {
      int index = GetDataIndex();
      if (index < 0) return 0;
      m_Clipboard.assign(1, (*m_lpWork)[index]);
      return 1;
    }
    m_Clipboard.clear();
    for (int row = 0; row < static_cast<int>(m_Sel.size()); ++row) {
      int index = row + m_Settings.firstIndex;
      if (m_Sel[row] && !IsTrailingRow(row) && index < Count()) {
        m_Clipboard.push_back((*m_lpWork)[index]);
      }
    }
    return 1;
  }

  int Cut() {
    if (!m_lpWork) return 1;
    if (!Copy()) return 0;
    if (m_Settings.fixedNumbers) {
      ClearSel();
    } else if (!Delete(-1, 0)) {
      return 0;
    }
    m_nLastOp = kListCut;
    return 1;
  }

  // Inserts the clipboard before the current row; refused when the records would pass
  // the maximum count. With fixed numbers the clipboard is written over the records
  // from the current one on instead (refused on the trailing row); records it would put
  // past the last one are left out.
  int Paste() {
    if (!m_lpWork) return 1;
    m_nLastOp = kListPaste;
    if (m_Settings.fixedNumbers) return PasteOver();
    m_nCur = GetCurSel();
    const int limit = m_Settings.firstIndex + m_Settings.maxCount;
    if (m_nCur == -1 || Count() >= limit) return 0;
    if (Count() + static_cast<int>(m_Clipboard.size()) > limit) return 0;
    int index = m_nCur + m_Settings.firstIndex;
    for (size_t i = 0; i < m_Clipboard.size(); ++i) {
      InsertAt(index + static_cast<int>(i), m_Clipboard[static_cast<int>(i)]);
    }
    if (m_Settings.multiSel) SyncFlags();
    if (m_lpEdit && index < Count()) *m_lpEdit = (*m_lpWork)[index];
    return 1;
  }

  // Makes the list n records long (new records are default ones).
  int SetCount(int n) {
    if (!m_lpWork) return 1;
    if (n < m_Settings.minCount || n > m_Settings.maxCount) return 0;
    m_lpWork->resize(static_cast<size_t>(m_Settings.firstIndex + n), m_Default);
    if (m_Settings.multiSel) SyncFlags();
    if (m_nCur + m_Settings.firstIndex >= Count()) {
      m_nCur = 0;
      if (m_Settings.multiSel) {
        for (int& flag : m_Sel) flag = 0;
        if (!m_Sel.empty()) m_Sel[0] = 1;
        m_nAnchor = 0;
      }
    }
    EditFromCurrent();
    return 1;
  }

  // ---- state (the list control reads and writes it) ----
  ListSettings m_Settings;
  int m_nSource = 1;  // 1 a vector, 0 a std::list
  cVector<R>* m_lpWork = nullptr;
  const cVector<R>* m_lpBound = nullptr;
  cCheckedList<R>* m_lpWorkList = nullptr;
  const cCheckedList<R>* m_lpBoundList = nullptr;
  R* m_lpEdit = nullptr;
  cVector<R> m_Clipboard;
  R m_Default{};
  TextFunc m_TextFunc;
  int m_nCur = -1;
  int m_nAnchor = -1;
  int m_nPrevCur = -1;
  int m_nTop = 0;
  cVector<int> m_Sel;
  cVector<int> m_PrevSel;
  int m_nLastOp = -1;

  int AnySelected() const {
    for (int flag : m_Sel) {
      if (flag) return 1;
    }
    return 0;
  }

  // The flags follow the row count (new rows unselected).
  void SyncFlags() {
    if (!m_Settings.multiSel) return;
    m_Sel.resize(static_cast<size_t>(RowCount()), 0);
    m_PrevSel.resize(static_cast<size_t>(RowCount()), 0);
  }

 private:
  // The record index of the current row, -1 for none or the trailing row (the row is
  // taken as it stands, selected or not).
  int CurrentDataIndex() const {
    if (!(m_lpWork || m_lpWorkList) || m_nCur < 0 || m_nCur >= RowCount() ||
        IsTrailingRow(m_nCur)) {
      return -1;
    }
    return m_nCur + m_Settings.firstIndex;
  }

  // Before the index when it lies inside the records, else at the end.
  int InsertAt(int index, const R& record) {
    if (index < 0 || index >= Count()) {
      m_lpWork->push_back(record);
      return Count() - 1;
    }
    m_lpWork->insert(m_lpWork->begin() + index, record);
    return index;
  }

  int PasteOver() {
    const int index = GetDataIndex();
    if (index < 0) return 0;
    for (int i = 0; i < static_cast<int>(m_Clipboard.size()) && index + i < Count(); ++i) {
      (*m_lpWork)[index + i] = m_Clipboard[i];
    }
    if (m_lpEdit) *m_lpEdit = (*m_lpWork)[index];
    return 1;
  }

  // The row above takes over when the current row fell past the end.
  void AfterDelete() {
    if (m_nCur + m_Settings.firstIndex >= Count()) --m_nCur;
    if (m_Settings.multiSel) {
      if (m_nCur >= 0 && m_nCur < static_cast<int>(m_Sel.size())) m_Sel[m_nCur] = 1;
      m_nAnchor = m_nCur;
    }
    EditFromCurrent();
  }

  void EditFromCurrent() {
    if (Count() <= m_Settings.firstIndex) {
      m_nCur = -1;
      if (m_lpEdit) *m_lpEdit = m_Default;
      return;
    }
    LoadEdit();
  }
};
