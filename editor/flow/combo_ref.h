#pragma once
// A combo box of any field type as the shared page logic sees it: the value it shows, its
// items refilled with a new offset while the value shown stays where the new items have
// it (else the nearest end), and its enable state. The status pages bind combos to fields
// of different widths (a condition's bytes, a command's 32-bit parameters) and run the
// same steps on them.

#include <functional>
#include <string>
#include <vector>

#include "editor/controls/combo.h"

class cComboRef {
 public:
  cComboRef() = default;
  template <class T>
  explicit cComboRef(cCombo<T>* combo) : m_lpControl(combo) {
    if (!combo) return;
    m_Value = [combo] { return static_cast<int>(combo->GetData()); };
    m_Show = [combo](const char* const* items, const std::vector<std::string>* rows,
                     int offset) {
      const T value = combo->GetData();
      combo->m_Map.m_Offset = static_cast<T>(offset);
      if (items) {
        combo->SetItems(items);
      } else {
        combo->SetItemsFromVector(rows);
      }
      combo->SelectData(value);
      combo->Adjust();
    };
  }

  bool IsSet() const { return m_lpControl != nullptr; }
  cControl* Control() const { return m_lpControl; }
  // The value shown (position + offset; offset - 1 with no selection); 0 without a combo.
  int Value() const { return m_Value ? m_Value() : 0; }
  void ShowItems(const char* const* items, int offset) {
    if (m_Show) m_Show(items, nullptr, offset);
  }
  void ShowRows(const std::vector<std::string>* rows, int offset) {
    if (m_Show) m_Show(nullptr, rows, offset);
  }
  void Enable(bool on) {
    if (m_lpControl) m_lpControl->Enable(on ? 1 : 0);
  }

 private:
  cControl* m_lpControl = nullptr;
  std::function<int()> m_Value;
  std::function<void(const char* const*, const std::vector<std::string>*, int)> m_Show;
};
