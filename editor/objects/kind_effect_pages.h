#pragma once
// The character-effect page (tab 5, CharaEffect.dat) and the screen-effect page (tab 6,
// ScrEffect.dat): a kind and five parameters whose labels, ranges and defaults the kind
// gives (kind_relabel.h), a note on the kind's speed and, for the character effects'
// colour change, a swatch of the chosen palette colour.

#include <vector>

#include "editor/objects/db_page.h"
#include "editor/objects/kind_relabel.h"
#include "project/effect_data.h"

template <class Rec>
class cKindEffectPage : public cDbPage<Rec> {
 public:
  cKindEffectPage(cDatabaseSheet* sheet, int file, cVector<Rec>& list,
                  const KindRelabelTable& table, const char* const* kindNames, bool swatch);

  std::vector<uint16_t> ControlIds() const override;
  void Redraw() override;
  const cKindRelabel& Relabel() const { return m_Relabel; }

 protected:
  void AttachOwn() override;
  void InitEnd() override;
  void UpdateEnables() override {}
  DbCommandFlow PageCommand(WPARAM wParam, LPARAM lParam) override;
  void EntriesChanged(int command) override;

  // Relabels the parameters by the kind shown (and resets them to its defaults when asked
  // and the kind changed).
  void ApplyKind(bool setRanges, bool resetValues);
  // Before an entry is shown its parameters may hold anything: the edits take the wide
  // range, show the entry, then the kind's ranges.
  void ReloadWithWideRanges();

  cKindRelabel m_Relabel;
  bool m_bSwatch = false;
  cgCanvas m_Swatch;
};

class cCharaEffectPage : public cKindEffectPage<cEdCharaEffect> {
 public:
  cCharaEffectPage(cDatabaseSheet* sheet, cVector<cEdCharaEffect>& list);
};

class cScrEffectPage : public cKindEffectPage<cEdScrEffect> {
 public:
  cScrEffectPage(cDatabaseSheet* sheet, cVector<cEdScrEffect>& list);
};
