#pragma once
// The game's databases: the ten files loaded once at start-up, and the runtime tables
// built from them, which play reads every frame.
//
// Frame tables hold, per animation or effect (same index as the database), its frames in
// the sprite animator's form followed by one control entry: entry 0 loops
// ({ANIME_LOOP, 0, 1}, and its frames are locked and take no time), every other entry
// ends ({ANIME_END, 0, 0}). Durations are game frames: the database's tenths of a second
// times 6.
//
// Effect instance tables hold, per character or screen effect, one instance playing the
// entry forwards and one playing it reversed (from the set's reversed copies). The effect
// code owns the instance and fills it: for an instance type I it provides
// InitCharaEffectInstance(I&, int index, int reversed) or InitScrEffectInstance.

#include "base/checked.h"
#include "base/report.h"
#include "game/draw/animator.h"
#include "project/database.h"

using cFrameTable = cVector<cVector<ANIMEFRAME>>;

// Loads the ten database files into Database() as the editor's LoadAll does, with
// carriage returns stripped from every string. At the first file that cannot be read,
// the error box "<path> のロードに失敗！" and 0; after all ten, 1. Never saves.
int LoadGameDatabase();

// Makes the set's reversed lists copies of its character-effect and screen-effect lists.
void CopyReversedEffects(cEdDatabase& set);

// Rebuild a table from Database()'s animations or effects.
void BuildAnimFrameTable(cFrameTable& table);
void BuildEffectFrameTable(cFrameTable& table);

// Empties both tables, gives each `count` value-initialised instances, and calls
// init(forward[i], i, 0) and init(reversed[i], i, 1) for each.
template <class Instance, class Init>
void BuildEffectInstanceTables(size_t count, cVector<Instance>& forward,
                               cVector<Instance>& reversed, Init init) {
  forward.clear();
  reversed.clear();
  forward.resize(count);
  reversed.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const int index = static_cast<int>(i);
    init(forward[index], index, 0);
    init(reversed[index], index, 1);
  }
}

template <class Instance>
void BuildCharaEffectTable(cVector<Instance>& forward, cVector<Instance>& reversed) {
  BuildEffectInstanceTables(Database().m_vCharaEffect.size(), forward, reversed,
                            [](Instance& instance, int index, int reverse) {
                              InitCharaEffectInstance(instance, index, reverse);
                            });
}

template <class Instance>
void BuildScrEffectTable(cVector<Instance>& forward, cVector<Instance>& reversed) {
  BuildEffectInstanceTables(Database().m_vScrEffect.size(), forward, reversed,
                            [](Instance& instance, int index, int reverse) {
                              InitScrEffectInstance(instance, index, reverse);
                            });
}

// The game's start-up of its databases: LoadGameDatabase (on failure the report line and
// box "データベースの読み込みに失敗…" and 0: the game does not start), the reversed
// copies, then the four tables. 1 when the game may go on.
template <class CharaInstance, class ScrInstance>
int StartGameDatabase(cFrameTable& anims, cFrameTable& effects,
                      cVector<CharaInstance>& charaEffects,
                      cVector<CharaInstance>& charaEffectsReversed,
                      cVector<ScrInstance>& scrEffects, cVector<ScrInstance>& scrEffectsReversed) {
  if (!LoadGameDatabase()) {
    WriteReportBox("データベースの読み込みに失敗…");
    return 0;
  }
  CopyReversedEffects(Database());
  BuildAnimFrameTable(anims);
  BuildEffectFrameTable(effects);
  BuildCharaEffectTable(charaEffects, charaEffectsReversed);
  BuildScrEffectTable(scrEffects, scrEffectsReversed);
  return 1;
}
