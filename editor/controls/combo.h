#pragma once
// The combo box (kind 7): a drop-down list bound to one numeric field. The list shows
// texts from an item array (ended by an empty string) or a vector of strings; the field
// stores position + offset, or the entry of a conversion table at the position.
//
// A stored value that no item shows (past the items, below the offset, of no table entry:
// a command pasted from elsewhere, a file written by another version) is held: the combo
// shows no selection, reads as that value and stores nothing back, so that the field
// keeps its value until the author chooses an item. A refill with the same items (a
// page's update after a change elsewhere) keeps holding it; one with other items (the
// author chose the list it comes from) shows it when they have it, and otherwise brings
// it into them like a value shown before.

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/control.h"
#include "base/window.h"
#include "editor/controls/combo_logic.h"
#include "editor/controls/number_edit.h"
#include "editor/controls/value_helpers.h"

template <class T>
struct ComboBinding {
  uint16_t id = 0;
  T* value = nullptr;
  const char* const* items = nullptr;              // ended by ""
  const std::vector<std::string>* list = nullptr;  // or the items from a vector
  T offset{};
  const std::vector<T>* table = nullptr;
};

template <class T>
class cCombo : public cCopyableControl {
 public:
  cCombo() { m_nKind = kControlSelection; }

  void Attach(cDialog* dialog, const ComboBinding<T>& binding) {
    cControl::Attach(dialog, binding.id);
    m_lpValue = binding.value;
    if (binding.items) {
      SetItems(binding.items);
    } else if (binding.list) {
      SetItemsFromVector(binding.list);
    }
    m_Map.m_Offset = binding.offset;
    m_Map.m_lpTable = binding.table;
  }

  void DataToControl() override {
    if (!m_lpValue) return;
    m_Held = *m_lpValue;
    m_bHolding = true;
    SelectData(m_Held);
  }
  // A held value, or no selection at all, stores nothing: the field keeps its value.
  void ControlToData() override {
    if (!m_lpValue || m_bHolding || GetCurSel() < 0) return;
    *m_lpValue = GetData();
  }
  // The author chose an item (CBN_SELCHANGE): the held value gives way to it.
  void OnChange() override { m_bHolding = false; }

  int DataToPos(T v) const { return m_Map.DataToPos(v); }
  T PosToData(int position) const { return m_Map.PosToData(position); }
  int GetCurSel() const {
    return m_hWnd ? static_cast<int>(::SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0)) : -1;
  }
  // The value of the current selection (the held value while one is held), without
  // storing it.
  T GetData() const { return m_bHolding ? m_Held : PosToData(GetCurSel()); }
  // Whether the combo holds a stored value that no item shows.
  bool IsHolding() const { return m_bHolding; }
  // Selects the item of v; a value of no item clears the selection. Another value than
  // the one held lets the held one go.
  void SelectData(T v) {
    if (m_bHolding && !(v == m_Held)) m_bHolding = false;
    if (!m_hWnd) return;
    int position = DataToPos(v);
    int count = static_cast<int>(::SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0));
    if (position < 0 || position >= count) {
      position = -1;
    } else {
      m_bHolding = false;
    }
    ::SendMessageA(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
  }

  void SetItems(const char* const* items) {
    m_lpItems = items;
    m_lpList = nullptr;
    Fill();
  }
  void SetItemsFromVector(const std::vector<std::string>* list) {
    m_lpList = list;
    m_lpItems = nullptr;
    Fill();
  }
  void Refill() {
    if (m_lpItems) {
      SetItems(m_lpItems);
    } else if (m_lpList) {
      SetItemsFromVector(m_lpList);
    }
  }
  int ItemCount() const {
    if (m_lpItems) return ItemArrayCount(m_lpItems);
    return m_lpList ? static_cast<int>(m_lpList->size()) : 0;
  }

  // Keeps the selection inside the values of the items; the field is not changed. A held
  // value stays held.
  void Adjust() {
    if (m_bHolding) return;
    T target{};
    if (m_Map.AdjustTarget(GetCurSel(), ItemCount(), &target)) SelectData(target);
  }
  // Sets the offset; a field below it is raised to it; then refills.
  void SetMin(T min) {
    if (m_Map.m_lpTable) {
      ShowDebugErrorF("SetMin Err 変換テーブルポインタには未対応です");
      return;
    }
    m_Map.m_Offset = min;
    if (m_lpValue && *m_lpValue < min) *m_lpValue = min;
    if (m_bHolding && m_Held < min) m_Held = min;
    Refill();
  }

  T* m_lpValue = nullptr;
  const char* const* m_lpItems = nullptr;
  const std::vector<std::string>* m_lpList = nullptr;
  ComboMapping<T> m_Map;  // offset and conversion table
  T m_Held{};              // the stored value no item shows, while m_bHolding
  bool m_bHolding = false;

 private:
  const char* ItemText(int i) const {
    return m_lpItems ? m_lpItems[i] : (*m_lpList)[static_cast<size_t>(i)].c_str();
  }
  // Whether the list shows exactly the items of the current source.
  bool ShowsItems() const {
    const int count = ItemCount();
    if (static_cast<int>(::SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0)) != count) return false;
    std::string shown;
    for (int i = 0; i < count; ++i) {
      const LRESULT length = ::SendMessageA(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
      if (length < 0) return false;
      shown.assign(static_cast<size_t>(length) + 1, '\0');
      ::SendMessageA(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&shown[0]));
      if (std::strcmp(shown.c_str(), ItemText(i)) != 0) return false;
    }
    return true;
  }

  // Refills the items; the value shown (or held) is selected again where the new items
  // have it, and a value shown before that the new items lack is brought to their nearer
  // end (Adjust). A held value stays held through the same items only.
  void Fill() {
    T remembered = GetData();
    if (m_hWnd) {
      if (m_bHolding && !ShowsItems()) m_bHolding = false;
      ::SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
      const int count = ItemCount();
      for (int i = 0; i < count; ++i) {
        ::SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ItemText(i)));
      }
    }
    SelectData(remembered);
    Adjust();
  }
};
