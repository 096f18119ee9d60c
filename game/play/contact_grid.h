#pragma once
// A cheap answer to "does any of these boxes meet this box?" for the contacts of a
// sub-step: a uniform grid of cells over copies of the boxes it was built from. A box
// sits in every cell its extent covers; a question looks only at the cells its own box
// covers and compares the boxes found there with RectD::Intersects, so the answer is
// exactly that of comparing every box in turn.
//
// The grid holds copies: after anything that may move, add or remove one of the boxes,
// it answers for the old boxes until it is built again.

#include <vector>

#include "game/play/chara.h"
#include "game/play/game_object.h"
#include "game/play/play_globals.h"

class cContactGrid {
 public:
  // Indexes the boxes. A box with a NaN edge meets nothing and is left out.
  void Build(const std::vector<RectD>& boxes);
  // Whether a box of the last Build intersects box (RectD::Intersects: touching edges
  // meet). False for an empty grid and for a box with a NaN edge.
  bool AnyIntersects(const RectD& box) const;

 private:
  // The span of cells [first, last] along one axis that the extent [low, high] covers.
  struct cSpan {
    int first = 0, last = -1;
  };
  cSpan CellsX(double low, double high) const;
  cSpan CellsY(double low, double high) const;

  std::vector<RectD> m_vBoxes;
  double m_dLeft = 0, m_dTop = 0;          // where cell (0, 0) starts
  double m_dCellW = 1, m_dCellH = 1;       // size of a cell
  int m_nCols = 0, m_nRows = 0;            // 0 when nothing is indexed
  std::vector<int> m_vCellStart;           // per cell, its first entry in m_vEntries; one more at the end
  std::vector<int> m_vEntries;             // indices into m_vBoxes, cell by cell
};

// The boxes of one list of objects (the characters of a faction, the shots of a
// faction), asked about again and again while the list stays as it is. The first
// questions after a change compare every box in turn; from the next one on, a grid built
// then answers. Whoever asks calls Invalidate after anything that may have changed the
// list or a box in it.
class cListBoxIndex {
 public:
  // Whether box(object) of any object of list intersects query; list and box are the
  // same for every question until Invalidate.
  template <class T, class Box>
  bool AnyIntersects(const std::vector<T*>& list, Box box, const RectD& query) {
    if (m_nQuestions < kScannedQuestions) {
      ++m_nQuestions;
      for (const T* object : list) {
        if (box(*object).Intersects(query)) return true;
      }
      return false;
    }
    if (m_nQuestions == kScannedQuestions) {
      ++m_nQuestions;
      m_vScratch.clear();
      for (const T* object : list) m_vScratch.push_back(box(*object));
      m_Grid.Build(m_vScratch);
    }
    return m_Grid.AnyIntersects(query);
  }
  // The next questions are answered for the list as it is then.
  void Invalidate() { m_nQuestions = 0; }

 private:
  // Building a grid costs about as much as a few scans of the list.
  static constexpr int kScannedQuestions = 8;
  int m_nQuestions = 0;
  cContactGrid m_Grid;
  std::vector<RectD> m_vScratch;
};

// An index per faction over one box of the characters of that faction's list (their box
// against shots, for example).
class cFactionBoxGrids {
 public:
  explicit cFactionBoxGrids(cCharaBox cChara::*box) : m_pBox(box) {}
  // Whether the box of any character of charas (the list of that faction) intersects box.
  bool AnyIntersects(int faction, const std::vector<cChara*>& charas, const RectD& box);
  // Every index answers for the lists and boxes as they are at its next question.
  void Invalidate();

 private:
  cCharaBox cChara::*m_pBox;
  cListBoxIndex m_Indexes[kFactions];
};
