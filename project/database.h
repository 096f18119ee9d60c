#pragma once
// The database set: the project's ten databases as ten record vectors, loaded and saved
// as the ten list files of data\database\ in a fixed order. Commands and characters refer
// to entries by their index, so entry order, the entries of a new set and entry 0 (which
// stands for none) belong to the format.

#include <string>

#include "base/checked.h"
#include "project/anime_data.h"
#include "project/data_paths.h"
#include "project/ed_data.h"
#include "project/effect_data.h"

class cEdDatabase : public cEdData {
 public:
  cEdDatabase() { SetDefault(); }
  // Registers nothing: the set is never written as one record.
  void RegisterFields(int) override { ClearFields(); }

  // The ten lists with the entries of a new project: one anime set, the animations
  // "なし" and "アクションA", one sword type and two entries of every other list.
  void SetDefault();

  // Loads the ten files in order. At the first file that cannot be read, onFailure gets
  // its path and the result is 0: the lists before it are loaded, it and the later ones
  // keep what they held. A list read empty gets one default entry, so that entry 0 is
  // always there; after all ten, FixFirstEffects. 1 on success.
  using LoadFailure = void (*)(const char* path);
  int LoadAll(LoadFailure onFailure);
  // The editor's load: a failure is shown with ShowLoadError.
  int LoadAll();

  // FixFirstEffects, then writes the ten files. A file that cannot be written does not
  // stop the others; one error box names every file that failed, and the result is 0.
  int SaveAll();
  // The same save to the given paths (by DatabaseFile), without a box: the paths that
  // failed are added to *failed, each after a line break. 1 when all ten were written.
  int SaveAll(const char* const (&paths)[kDatabaseFiles], std::string* failed);

  // Character effect 0 and screen effect 0 are the empty entries: their kind is 0.
  void FixFirstEffects();

  // Calls f(list, file) for each of the ten lists with its DatabaseFile, in file order.
  template <class F>
  void ForEachList(F&& f) {
    f(m_vAnimeSet, kDbAnimeSet);
    f(m_vAnime, kDbAnime);
    f(m_vBmpCharaExc, kDbBmpCharaExc);
    f(m_vSwordType, kDbSwordType);
    f(m_vEffect, kDbEffect);
    f(m_vCharaEffect, kDbCharaEffect);
    f(m_vScrEffect, kDbScrEffect);
    f(m_vPicture, kDbPicture);
    f(m_vSound, kDbSound);
    f(m_vBgm, kDbBgm);
  }

  cVector<cEdAnimeSet> m_vAnimeSet;
  cVector<cEdAnime> m_vAnime;
  cVector<cEdBmpCharaExc> m_vBmpCharaExc;
  cVector<cEdSwordType> m_vSwordType;
  cVector<cEdEffect> m_vEffect;
  cVector<cEdCharaEffect> m_vCharaEffect;
  cVector<cEdScrEffect> m_vScrEffect;
  cVector<cEdPicture> m_vPicture;
  cVector<cEdSound> m_vSound;
  cVector<cEdBgm> m_vBgm;
  // Never loaded, saved or given defaults: empty in the editor; the game's copies of the
  // two effect lists for its reversed effects.
  cVector<cEdCharaEffect> m_vCharaEffectReverse;
  cVector<cEdScrEffect> m_vScrEffectReverse;
};

// The program's database set. Record checks reach the set through this accessor only,
// so a test can point it at a small set of its own.
cEdDatabase& Database();
// Makes Database() return the given set; null returns to the program's own set.
// Returns the previous setting (null for the program's own set), to restore it with.
cEdDatabase* SetDatabase(cEdDatabase* set);
