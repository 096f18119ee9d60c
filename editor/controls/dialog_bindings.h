#pragma once
// A dialog's bindings declared once as a table: one row per bound control (control id,
// spin or buddy id, and the binder that makes the control over a field of the record,
// with its range or items and offset). The same table attaches the controls, after which
// cDialog::Refresh and cDialog::ControlsToData walk them, and names the ids that the
// dialog's template must hold.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "editor/controls/binding.h"

template <class Record>
struct BindingRow {
  uint16_t id = 0;
  uint16_t spinId = 0;  // the up-down control of a number edit, the buddy edit of a slider
  std::function<std::unique_ptr<cControl>(cDialog*, Record&)> bind;
};

// Limits and steps take the field's type, whatever literal the table writes.
template <class T>
struct FieldType {
  using type = T;
};
template <class T>
using FieldType_t = typename FieldType<T>::type;

// The type of the field that an accessor reaches in a record (access(record) returns a
// reference to it).
template <class Record, class Access>
using AccessedField = std::remove_reference_t<std::invoke_result_t<Access&, Record&>>;

// Rows over a field that an accessor reaches: an element of a vector, a member of a
// nested record. The record type is given, the accessor's deduced:
//   EditRowAt<cEdSystem>(id, [](cEdSystem& s) -> int32_t& { return s.m_vnLives[0]; }, 1, 99)
template <class Record, class Access, class T = AccessedField<Record, Access>>
BindingRow<Record> EditRowAt(int id, Access access, FieldType_t<T> min, FieldType_t<T> max,
                             int spinId = 0, FieldType_t<T> step = T(1)) {
  auto bind = [=](cDialog* dialog, Record& record) -> std::unique_ptr<cControl> {
    auto edit = std::make_unique<cEditVal<T>>();
    EditValBinding<T> binding;
    binding.id = static_cast<uint16_t>(id);
    binding.value = &access(record);
    binding.min = min;
    binding.max = max;
    binding.spinId = static_cast<uint16_t>(spinId);
    binding.step = step;
    edit->Attach(dialog, binding);
    return edit;
  };
  return {static_cast<uint16_t>(id), static_cast<uint16_t>(spinId), bind};
}

template <class Record, class Access, class T = AccessedField<Record, Access>>
BindingRow<Record> CheckRowAt(int id, Access access) {
  auto bind = [=](cDialog* dialog, Record& record) -> std::unique_ptr<cControl> {
    auto check = std::make_unique<cCheck<T>>();
    check->Attach(dialog, CheckBinding<T>{static_cast<uint16_t>(id), &access(record)});
    return check;
  };
  return {static_cast<uint16_t>(id), 0, bind};
}

// A combo box over an item array ended by "", or (items null) over a vector of rows.
template <class Record, class Access, class T = AccessedField<Record, Access>>
BindingRow<Record> ComboRowAt(int id, Access access, const char* const* items,
                              FieldType_t<T> offset,
                              const std::vector<std::string>* rows = nullptr,
                              const std::vector<T>* table = nullptr) {
  auto bind = [=](cDialog* dialog, Record& record) -> std::unique_ptr<cControl> {
    auto combo = std::make_unique<cCombo<T>>();
    ComboBinding<T> binding;
    binding.id = static_cast<uint16_t>(id);
    binding.value = &access(record);
    binding.items = items;
    binding.list = items ? nullptr : rows;
    binding.offset = offset;
    binding.table = table;
    combo->Attach(dialog, binding);
    return combo;
  };
  return {static_cast<uint16_t>(id), 0, bind};
}

// A one-line text of at most length characters.
template <class Record, class Access>
BindingRow<Record> TextRowAt(int id, Access access, int length, int dbcs) {
  auto bind = [=](cDialog* dialog, Record& record) -> std::unique_ptr<cControl> {
    auto edit = std::make_unique<cTextEdit>();
    cgTextEdit group;
    group.InitBinding(id, &access(record), length, dbcs);
    edit->Init(dialog, group.m_Binding);
    return edit;
  };
  return {static_cast<uint16_t>(id), 0, bind};
}

// A text of several lines: at most `lines` lines of at most lineLength characters (a
// double-byte character counting once with dbcs); a longer line is broken as it is typed.
template <class Record, class Access>
BindingRow<Record> MultiLineTextRowAt(int id, Access access, int dbcs, int lineLength,
                                      int lines) {
  auto bind = [=](cDialog* dialog, Record& record) -> std::unique_ptr<cControl> {
    auto edit = std::make_unique<cTextEdit>();
    cgTextEdit group;
    group.InitBindingLimits(id, &access(record), dbcs, lineLength, lines);
    edit->Init(dialog, group.m_Binding);
    return edit;
  };
  return {static_cast<uint16_t>(id), 0, bind};
}

// The same rows over a member of the record.
template <class Record, class T>
auto MemberOf(T Record::*field) {
  return [field](Record& record) -> T& { return record.*field; };
}

template <class Record, class T>
BindingRow<Record> EditRow(int id, T Record::*field, FieldType_t<T> min, FieldType_t<T> max,
                           int spinId = 0, FieldType_t<T> step = T(1)) {
  return EditRowAt<Record>(id, MemberOf(field), min, max, spinId, step);
}

template <class Record, class T>
BindingRow<Record> CheckRow(int id, T Record::*field) {
  return CheckRowAt<Record>(id, MemberOf(field));
}

template <class Record, class T>
BindingRow<Record> ComboRow(int id, T Record::*field, const char* const* items,
                            FieldType_t<T> offset,
                            const std::vector<std::string>* rows = nullptr,
                            const std::vector<T>* table = nullptr) {
  return ComboRowAt<Record>(id, MemberOf(field), items, offset, rows, table);
}

template <class Record>
BindingRow<Record> TextRow(int id, std::string Record::*field, int length, int dbcs) {
  return TextRowAt<Record>(id, MemberOf(field), length, dbcs);
}

// A track bar over an int that an accessor reaches, with its buddy number edit (0 for
// none).
template <class Record, class Access>
BindingRow<Record> SliderRowAt(int id, Access access, int min, int max, int page, int line,
                               int buddyId = 0) {
  auto bind = [=](cDialog* dialog, Record& record) -> std::unique_ptr<cControl> {
    auto slider = std::make_unique<cSlider>();
    SliderBinding binding;
    binding.id = static_cast<uint16_t>(id);
    binding.value = &access(record);
    binding.min = min;
    binding.max = max;
    binding.page = page;
    binding.line = line;
    binding.buddyId = static_cast<uint16_t>(buddyId);
    slider->Attach(dialog, binding);
    return slider;
  };
  return {static_cast<uint16_t>(id), static_cast<uint16_t>(buddyId), bind};
}

template <class Record>
BindingRow<Record> SliderRow(int id, int Record::*field, int min, int max, int page, int line,
                             int buddyId = 0) {
  return SliderRowAt<Record>(id, MemberOf(field), min, max, page, line, buddyId);
}

// Every control id a table names (the spin and buddy ids too), in row order.
template <class Record>
std::vector<uint16_t> TableIds(const std::vector<BindingRow<Record>>& table) {
  std::vector<uint16_t> ids;
  for (const BindingRow<Record>& row : table) {
    ids.push_back(row.id);
    if (row.spinId) ids.push_back(row.spinId);
  }
  return ids;
}

// The controls a dialog made from its tables. Bind appends them to the dialog's bound
// controls in row order; Clear (before a new window binds again) deletes them.
class cBoundControls {
 public:
  template <class Record>
  void Bind(cDialog* dialog, const std::vector<BindingRow<Record>>& table, Record& record) {
    for (const BindingRow<Record>& row : table) {
      std::unique_ptr<cControl> control = row.bind(dialog, record);
      dialog->m_Controls.push_back(control.get());
      m_Owned.push_back(std::move(control));
    }
  }
  void Clear() { m_Owned.clear(); }
  // The control with that id, or null.
  cControl* Find(unsigned id) const {
    for (const std::unique_ptr<cControl>& control : m_Owned) {
      if (control->m_nId == id) return control.get();
    }
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<cControl>> m_Owned;
};

// What the template check needs of a table: the dialog template and the ids it binds.
struct BindingTableInfo {
  uint16_t templateId;
  const char* name;
  std::vector<uint16_t> ids;
};
