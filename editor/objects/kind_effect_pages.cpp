/*
 * Implements the page shared by the character-effect and screen-effect tabs: a kind combo and one
 * parameter edit per parameter, bound into the page's table. After init and on each kind change,
 * ApplyKind has the cKindRelabel compute labels, enables, ranges and defaults, and writes them to
 * the edits. When a different entry is shown, the edits first widen so that stored values load as
 * they are stored.
 */
#include "editor/objects/kind_effect_pages.h"

#include "editor/objects/graphic_preview.h"

namespace {

// Besides the list and the count edit, these commands make EntriesChanged reload the shown entry.
constexpr uint16_t kPasteCommands[] = {40007, 40040};

// A parameter edit over element i of the record's parameters.
template <class Rec>
BindingRow<Rec> ParamRow(int i) {
  const uint16_t id = kIdcParamEdits[i];
  const uint16_t spin = kIdcParamSpins[i];
  // Binds the edit to record.m_anParam[i] with a first range of 0 to 9999, which ApplyKind or the
  // wide range later replaces.
  auto bind = [id, spin, i](cDialog* dialog, Rec& record) -> std::unique_ptr<cControl> {
    auto edit = std::make_unique<cEditVal<int32_t>>();
    EditValBinding<int32_t> binding;
    binding.id = id;
    binding.value = &record.m_anParam[i];
    binding.min = 0;
    binding.max = 9999;
    binding.spinId = spin;
    binding.step = 1;
    edit->Attach(dialog, binding);
    return edit;
  };
  return {id, spin, bind};
}

}  // namespace

template <class Rec>
cKindEffectPage<Rec>::cKindEffectPage(cDatabaseSheet* sheet, int file, cVector<Rec>& list,
                                      const KindRelabelTable& table,
                                      const char* const* kindNames, bool swatch)
    : cDbPage<Rec>(sheet, file, list), m_Relabel(table), m_bSwatch(swatch) {
  this->m_Table.push_back(ComboRow<Rec, int32_t>(kIdcEffectKind, &Rec::m_nKind, kindNames, 1));
  for (int i = 0; i < cEdKindEffect::kParams; ++i) this->m_Table.push_back(ParamRow<Rec>(i));
  if (m_bSwatch) m_Swatch.InitBinding(kIdcSwatch, 32, 32);
}

template <class Rec>
std::vector<uint16_t> cKindEffectPage<Rec>::ControlIds() const {
  std::vector<uint16_t> ids = cDbPage<Rec>::ControlIds();
  ids.push_back(kIdcKindNote);
  for (uint16_t id : kIdcParamLabels) ids.push_back(id);
  if (m_bSwatch) ids.push_back(kIdcSwatch);
  return ids;
}

template <class Rec>
void cKindEffectPage<Rec>::AttachOwn() {
  if (m_bSwatch) AttachControl(this, m_Swatch);
}

template <class Rec>
void cKindEffectPage<Rec>::InitEnd() {
  ApplyKind(true, true);
}

template <class Rec>
void cKindEffectPage<Rec>::ApplyKind(bool setRanges, bool resetValues) {
  auto* kind = this->template Bound<cCombo<int32_t>>(kIdcEffectKind);
  if (!kind) return;
  // Apply also records the kind as the last applied, so a resetValues request becomes a real reset
  // only when the kind differs from the previous one.
  const KindRelabelStep step = m_Relabel.Apply(kind->GetData(), setRanges, resetValues);
  ::SetDlgItemTextA(this->m_hWnd, kIdcKindNote, step.note.c_str());
  // Stops at the shorter of the step's parameters and the page's edits.
  for (int i = 0; i < static_cast<int>(step.params.size()) && i < cEdKindEffect::kParams; ++i) {
    const RelabelledParam& param = step.params[static_cast<size_t>(i)];
    ::SetDlgItemTextA(this->m_hWnd, kIdcParamLabels[i], param.label.c_str());
    auto* edit = this->template Bound<cEditVal<int32_t>>(kIdcParamEdits[i]);
    if (!edit) continue;
    edit->Enable(param.enabled ? 1 : 0);
    if (step.setRanges) edit->SetRange(param.minimum, param.maximum);
    // The step's flag decides, not the argument: a first application or an unchanged kind keeps
    // the values shown.
    if (step.resetValues) edit->SetValue(param.value);
  }
  if (m_bSwatch) {
    int index = 0;
    // The swatch shows only for a kind that CharaEffectSwatch accepts; the palette index it fills
    // is not used here.
    m_Swatch.m_Ctrl.Show(CharaEffectSwatch(step.kind, 0, &index) ? 1 : 0);
    Redraw();
  }
}

template <class Rec>
void cKindEffectPage<Rec>::ReloadWithWideRanges() {
  // Widening before ReadSel keeps stored values outside the kind's range from being clamped;
  // ApplyKind then narrows the ranges without resetting the values just loaded.
  for (uint16_t id : kIdcParamEdits) {
    if (auto* edit = this->template Bound<cEditVal<int32_t>>(id)) {
      edit->SetRange(kWideParamMin, kWideParamMax);
    }
  }
  this->List().ReadSel();
  this->RefreshValues();
  // Before InitEnd has run there is nothing to relabel; InitEnd applies the kind itself.
  if (this->m_bInitialised) ApplyKind(true, false);
}

template <class Rec>
DbCommandFlow cKindEffectPage<Rec>::PageCommand(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) == kIdcEffectKind && this->m_bInitialised) ApplyKind(true, true);
  return DbCommandFlow::kGoOn;
}

template <class Rec>
void cKindEffectPage<Rec>::EntriesChanged(int command) {
  bool reload = command == this->Tab().listId || command == kIdcCount;
  for (uint16_t paste : kPasteCommands) reload = reload || command == paste;
  if (reload) ReloadWithWideRanges();
}

template <class Rec>
void cKindEffectPage<Rec>::Redraw() {
  if (!m_bSwatch || !this->m_bInitialised) return;
  cDibDC& back = m_Swatch.m_Ctrl.m_Back;
  auto* kind = this->template Bound<cCombo<int32_t>>(kIdcEffectKind);
  auto* colour = this->template Bound<cEditVal<int32_t>>(kIdcParamEdits[3]);
  if (!back.m_hDC || !kind || !colour) return;
  // Draws from the kind and the fourth parameter edit's text, and copies to the screen only when
  // DrawSwatch reports that it drew.
  if (DrawSwatch(back, kind->GetData(), colour->TextToValue())) m_Swatch.m_Ctrl.Blt();
}

template class cKindEffectPage<cEdCharaEffect>;
template class cKindEffectPage<cEdScrEffect>;

cCharaEffectPage::cCharaEffectPage(cDatabaseSheet* sheet, cVector<cEdCharaEffect>& list)
    : cKindEffectPage(sheet, kDbCharaEffect, list, CharaEffectRelabel(), CharaEffectNames,
                      true) {}

cScrEffectPage::cScrEffectPage(cDatabaseSheet* sheet, cVector<cEdScrEffect>& list)
    : cKindEffectPage(sheet, kDbScrEffect, list, ScrEffectRelabel(), ScrEffectNames, false) {}
