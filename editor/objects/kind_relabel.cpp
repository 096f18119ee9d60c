/*
 * Builds the relabelling steps and the two project tables; Apply turns each descriptor into a
 * label, an enable, a range and a default, and keeps the last applied kind, which decides later
 * resets.
 */
#include "editor/objects/kind_relabel.h"

KindRelabelStep cKindRelabel::Apply(int kind, bool setRanges, bool resetValues) {
  KindRelabelStep step;
  step.kind = kind;
  step.setRanges = setRanges;
  if (m_Table.note) step.note = m_Table.note(kind);
  for (int i = 1; i <= m_Table.params; ++i) {
    const EffectParamInfo& info = m_Table.param(kind, i);
    RelabelledParam param;
    param.label = info.label ? info.label : "";
    // A null or empty label disables the parameter's edit.
    param.enabled = !param.label.empty();
    param.minimum = info.minimum;
    param.maximum = info.maximum;
    param.value = info.value;
    step.params.push_back(param);
  }
  if (resetValues) {
    // Example: with last 3, kind 5 resets and remembers 5, and kind 5 again does not reset; right
    // after construction or Forget, the none value never resets.
    step.resetValues = m_nLast != m_Table.none && m_nLast != kind;
    m_nLast = kind;
  } else if (m_Table.rememberWithoutReset) {
    m_nLast = kind;
  }
  return step;
}

namespace {

const char* Note(const char* const* notes, int count, int kind) {
  // Kinds count from 1, so kind k reads notes[k - 1].
  return kind >= 1 && kind <= count ? notes[kind - 1] : "";
}

}  // namespace

const char* CharaEffectNote(int kind) { return Note(CharaEffectNotes, kCharaEffectKinds, kind); }

const char* ScrEffectNote(int kind) { return Note(ScrEffectNotes, kScrEffectKinds, kind); }

KindRelabelTable CharaEffectRelabel() {
  KindRelabelTable table;
  table.params = cEdKindEffect::kParams;
  table.param = &CharaEffectParam;
  table.note = &CharaEffectNote;
  table.none = 255;
  table.rememberWithoutReset = true;
  return table;
}

KindRelabelTable ScrEffectRelabel() {
  KindRelabelTable table;
  table.params = cEdKindEffect::kParams;
  table.param = &ScrEffectParam;
  table.note = &ScrEffectNote;
  table.none = -1;
  table.rememberWithoutReset = false;
  return table;
}

bool CharaEffectSwatch(int kind, int value, int* paletteIndex) {
  constexpr int kColourChange = 13;
  if (kind != kColourChange) return false;
  *paletteIndex = value < 0 ? 0 : value > 255 ? 255 : value;
  return true;
}
