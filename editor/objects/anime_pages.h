#pragma once
// The animation set page (tab 0, AnimeSet.dat) and the animation page (tab 1,
// Anime.dat). Both edit an animation's sample (a graphic kind, its cell and the frame the
// animation starts at) with the cell picker beside it, keep the sample's controls within
// the kind's ranges, play the animation being edited in a live 32 × 32 preview and open
// the animation pattern dialog on its frames. The set page also carries the window's
// apply and end: it is the first page and always exists.

#include <cstdint>
#include <vector>

#include "base/checked.h"
#include "editor/objects/anime_pattern_dlg.h"
#include "editor/objects/db_page.h"
#include "project/anime_data.h"

// The sample an animation is previewed with.
struct AnimeSample {
  uint8_t kind = 0;
  int16_t cell = 0;
  int16_t start = 0;
};

template <class Rec>
class cAnimePreviewPage : public cDbPage<Rec> {
 public:
  cAnimePreviewPage(cDatabaseSheet* sheet, int file, cVector<Rec>& list);

  void DrawPreview(int tick) override;
  // The editor's idle pass: a stored sample that differs from the one shown is shown
  // again.
  void Reserved() override;
  std::vector<uint16_t> ControlIds() const override;

  // The animation that holds an entry's sample (null when the entry has none).
  virtual cEdAnime* SampleAnime(Rec& entry) = 0;
  // The animation the preview plays (null for none).
  virtual const cEdAnime* PlayedAnime() = 0;
  // What the preview adds to the frame beside the sample's start.
  virtual int FlyingShift() { return 0; }

 protected:
  void AttachOwn() override;
  void UpdateEnables() override;
  void AfterCommand(WPARAM wParam) override;
  void EditLoaded() override;
  void EditStoring() override;
  DbCommandFlow PageCommand(WPARAM wParam, LPARAM lParam) override;

  AnimeSample m_Sample;  // the sample controls' fields
  std::vector<BindingRow<AnimeSample>> m_SampleTable;
  cgCanvas m_Canvas;
  int m_bSampleChanged = 0;
  int m_bDrawAfterEnables = 0;
  cAnimePatternDlg* m_lpPattern = nullptr;
};

class cAnimeSetPage : public cAnimePreviewPage<cEdAnimeSet> {
 public:
  cAnimeSetPage(cDatabaseSheet* sheet, cVector<cEdAnimeSet>& list);
  ~cAnimeSetPage() override;

  cEdAnime* SampleAnime(cEdAnimeSet& entry) override;
  const cEdAnime* PlayedAnime() override;
  int FlyingShift() override;
  std::vector<uint16_t> ControlIds() const override;
  cList<cEdAnime>& Animes() { return m_Animes.m_Ctrl; }

 protected:
  void AttachOwn() override;
  void InitEnd() override;
  DbCommandFlow PageCommand(WPARAM wParam, LPARAM lParam) override;
  void OnNotify(const NMHDR& header) override;
  void OnDestroy() override;

 private:
  void OpenPattern();
  cgList<cEdAnime> m_Animes;  // the four animations of the edit record
};

class cAnimePage : public cAnimePreviewPage<cEdAnime> {
 public:
  cAnimePage(cDatabaseSheet* sheet, cVector<cEdAnime>& list);
  ~cAnimePage() override;

  cEdAnime* SampleAnime(cEdAnime& entry) override { return &entry; }
  const cEdAnime* PlayedAnime() override { return &m_Edit; }

 protected:
  DbCommandFlow PageCommand(WPARAM wParam, LPARAM lParam) override;
};
