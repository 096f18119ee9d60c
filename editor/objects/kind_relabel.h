#pragma once
// The relabelling of a page's generic parameter edits by a kind: a table gives each
// (kind, parameter) a label, a range and a default, and each kind a note. Applying a
// kind relabels the edits (an empty label disables its edit), narrows their ranges and,
// when the kind differs from the one applied last, gives them the kind's defaults. The
// effect pages of the database window use it over the character-effect and
// screen-effect tables of the project; the command pages' formation and movement
// choices use it over their own tables.

#include <string>
#include <vector>

#include "project/effect_data.h"

struct KindRelabelTable {
  int params = 0;  // parameters relabelled, from 1
  // The descriptor of (kind, parameter from 1); any kind must be answered (a kind the
  // table lacks gives its row of empty descriptors).
  const EffectParamInfo& (*param)(int kind, int param) = nullptr;
  // The kind's note; null when the page shows none.
  const char* (*note)(int kind) = nullptr;
  // The last-applied value before any kind was applied.
  int none = -1;
  // Whether applying without the reset also remembers the kind (the character-effect
  // page does; the screen-effect page remembers only the kinds chosen in its combo).
  bool rememberWithoutReset = false;
};

// What the page shows for one parameter.
struct RelabelledParam {
  std::string label;
  bool enabled = false;
  int minimum = 0;
  int maximum = 0;
  int value = 0;  // the default
};

// One application of a kind: what the page does with its edits.
struct KindRelabelStep {
  int kind = 0;
  std::string note;
  std::vector<RelabelledParam> params;
  bool setRanges = false;    // the edits take the ranges
  bool resetValues = false;  // the edits take the defaults
};

class cKindRelabel {
 public:
  explicit cKindRelabel(const KindRelabelTable& table) : m_Table(table), m_nLast(table.none) {}

  // Applies kind k: the labels, enables and (with setRanges) ranges; with resetValues the
  // defaults, when a kind was applied before and it was another one.
  KindRelabelStep Apply(int kind, bool setRanges, bool resetValues);
  int LastApplied() const { return m_nLast; }
  void Forget() { m_nLast = m_Table.none; }
  const KindRelabelTable& Table() const { return m_Table; }

 private:
  KindRelabelTable m_Table;
  int m_nLast;
};

// The range every parameter edit takes before a stored entry is loaded into it, so that
// its values show as they are stored.
constexpr int kWideParamMin = -9999;
constexpr int kWideParamMax = 9999;

// The character-effect and screen-effect tables of the project: kinds 1 to 16 and 1 to
// 13 with five parameters; a kind outside them shows an empty note and the empty
// descriptors of kind 0.
const char* CharaEffectNote(int kind);
const char* ScrEffectNote(int kind);
KindRelabelTable CharaEffectRelabel();
KindRelabelTable ScrEffectRelabel();

// The colour swatch of a character effect: only the colour-change kind (13) has one, its
// colour the main palette's entry of its colour parameter, kept inside the palette.
bool CharaEffectSwatch(int kind, int value, int* paletteIndex);
