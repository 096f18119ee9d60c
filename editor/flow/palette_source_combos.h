#pragma once
// The palette source and entry combos of the command pages on their windows (the rules
// are palette_sources.h): the two binding rows, and the refill of the entry combo by the
// source now shown, which a page runs in its UpdateView.

#include <windows.h>

#include <string>
#include <vector>

#include "editor/controls/dialog_bindings.h"
#include "editor/flow/palette_sources.h"

// The edit source of the data window now open (the editing state's m_nDataEditKind).
int CurrentDataEditKind();

// The source combo over a field: its items by the edit source of the data window now open
// (value = position).
template <class Record, class Access>
BindingRow<Record> PaletteSourceRow(const PaletteSourceForm& form, Access access) {
  return ComboRowAt<Record>(static_cast<int>(form.sourceId), access,
                            PaletteSourceItems(form, CurrentDataEditKind()), 0);
}

// The entry combo over a field: the rows (value = position + 1).
template <class Record, class Access>
BindingRow<Record> PaletteEntryRow(const PaletteSourceForm& form, Access access,
                                   const std::vector<std::string>* rows) {
  return ComboRowAt<Record>(static_cast<int>(form.entryId), access, nullptr, 1, rows);
}

// The source the source combo stands for: the one selected, or the stored one it holds
// (a stage palette source in a common palette entry's window). S is the type of the
// source's field.
template <class S>
int PaletteSourceShown(const cBoundControls& bound, const PaletteSourceForm& form) {
  const auto* source = static_cast<const cCombo<S>*>(bound.Find(form.sourceId));
  return source ? static_cast<int>(source->GetData()) : -1;
}

// By the source shown: rebuilds the rows from the palette's list of T, refills the entry
// combo (which keeps its value inside the new rows) and enables it when the source names
// a palette; a source that names none ("なし") only disables it, so that the entry stored
// stays. S is the type of the source's field, V of the entry's.
template <class T, class S, class V>
void RefillPaletteEntries(const cBoundControls& bound, const PaletteSourceForm& form,
                          std::vector<std::string>& rows) {
  const int source = PaletteSourceShown<S>(bound, form);
  auto* entry = static_cast<cCombo<V>*>(bound.Find(form.entryId));
  if (!entry) return;
  const bool named = PaletteEntryEnabled(form, source);
  entry->Enable(named ? 1 : 0);
  if (!named) return;
  PaletteSourceRows<T>(rows, form, source);
  entry->SetItemsFromVector(&rows);
}
