#include "game/play/contact_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// Cells are at least this many field pixels wide (about two characters) and at most this
// many a side; a wider spread of boxes makes the cells larger.
constexpr double kMinCellSize = 64;
constexpr int kMaxCellsPerAxis = 128;
// Edges beyond this are counted as lying here; placing is monotone, so two extents that
// overlap still share a cell.
constexpr double kFarEdge = 1e9;

bool HasNaN(const RectD& r) {
  return std::isnan(r.left) || std::isnan(r.top) || std::isnan(r.right) || std::isnan(r.bottom);
}

double Limited(double v) { return std::clamp(v, -kFarEdge, kFarEdge); }

// RectD::Intersects compares left with the other's right and right with the other's left,
// so two boxes that meet have overlapping extents [min(left, right), max(left, right)]
// (and so on vertically), even when an edge pair is the wrong way round.
double Low(double a, double b) { return Limited(std::min(a, b)); }
double High(double a, double b) { return Limited(std::max(a, b)); }

// The cell of coordinate v along an axis starting at origin: monotone in v.
int CellOf(double v, double origin, double size, int count) {
  const double cell = std::floor((v - origin) / size);
  if (!(cell > 0)) return 0;
  if (cell >= count - 1) return count - 1;
  return static_cast<int>(cell);
}

// The size of the cells along an axis spanning [low, high], and their number.
void Divide(double low, double high, double& size, int& count) {
  const double extent = high - low;
  size = std::max(kMinCellSize, extent / kMaxCellsPerAxis);
  count = std::min(kMaxCellsPerAxis, static_cast<int>(std::floor(extent / size)) + 1);
}

}  // namespace

cContactGrid::cSpan cContactGrid::CellsX(double low, double high) const {
  return {CellOf(low, m_dLeft, m_dCellW, m_nCols), CellOf(high, m_dLeft, m_dCellW, m_nCols)};
}

cContactGrid::cSpan cContactGrid::CellsY(double low, double high) const {
  return {CellOf(low, m_dTop, m_dCellH, m_nRows), CellOf(high, m_dTop, m_dCellH, m_nRows)};
}

void cContactGrid::Build(const std::vector<RectD>& boxes) {
  m_vBoxes.clear();
  for (const RectD& box : boxes) {
    if (!HasNaN(box)) m_vBoxes.push_back(box);
  }
  m_nCols = m_nRows = 0;
  m_vCellStart.clear();
  m_vEntries.clear();
  if (m_vBoxes.empty()) return;

  double left = kFarEdge, top = kFarEdge, right = -kFarEdge, bottom = -kFarEdge;
  for (const RectD& box : m_vBoxes) {
    left = std::min(left, Low(box.left, box.right));
    right = std::max(right, High(box.left, box.right));
    top = std::min(top, Low(box.top, box.bottom));
    bottom = std::max(bottom, High(box.top, box.bottom));
  }
  m_dLeft = left;
  m_dTop = top;
  Divide(left, right, m_dCellW, m_nCols);
  Divide(top, bottom, m_dCellH, m_nRows);

  // Two passes: count the entries of every cell, then file the boxes in cell order.
  const size_t cells = static_cast<size_t>(m_nCols) * static_cast<size_t>(m_nRows);
  m_vCellStart.assign(cells + 1, 0);
  auto forCells = [&](const RectD& box, auto visit) {
    const cSpan cols = CellsX(Low(box.left, box.right), High(box.left, box.right));
    const cSpan rows = CellsY(Low(box.top, box.bottom), High(box.top, box.bottom));
    for (int row = rows.first; row <= rows.last; ++row) {
      for (int col = cols.first; col <= cols.last; ++col) {
        visit(static_cast<size_t>(row) * static_cast<size_t>(m_nCols) + static_cast<size_t>(col));
      }
    }
  };
  for (const RectD& box : m_vBoxes) {
    forCells(box, [&](size_t cell) { ++m_vCellStart[cell + 1]; });
  }
  for (size_t cell = 0; cell < cells; ++cell) m_vCellStart[cell + 1] += m_vCellStart[cell];
  m_vEntries.resize(static_cast<size_t>(m_vCellStart[cells]));
  std::vector<int> next(m_vCellStart.begin(), m_vCellStart.end() - 1);
  for (size_t i = 0; i < m_vBoxes.size(); ++i) {
    forCells(m_vBoxes[i], [&](size_t cell) {
      m_vEntries[static_cast<size_t>(next[cell]++)] = static_cast<int>(i);
    });
  }
}

bool cContactGrid::AnyIntersects(const RectD& box) const {
  if (m_nCols == 0 || HasNaN(box)) return false;
  const cSpan cols = CellsX(Low(box.left, box.right), High(box.left, box.right));
  const cSpan rows = CellsY(Low(box.top, box.bottom), High(box.top, box.bottom));
  for (int row = rows.first; row <= rows.last; ++row) {
    for (int col = cols.first; col <= cols.last; ++col) {
      const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(m_nCols) +
                          static_cast<size_t>(col);
      const int end = m_vCellStart[cell + 1];
      for (int e = m_vCellStart[cell]; e < end; ++e) {
        if (m_vBoxes[static_cast<size_t>(m_vEntries[static_cast<size_t>(e)])].Intersects(box)) {
          return true;
        }
      }
    }
  }
  return false;
}

bool cFactionBoxGrids::AnyIntersects(int faction, const std::vector<cChara*>& charas,
                                     const RectD& box) {
  // No index for a faction out of range: the caller scans as it would without one.
  if (faction < 0 || faction >= kFactions) return true;
  const cCharaBox cChara::*member = m_pBox;
  return m_Indexes[faction].AnyIntersects(
      charas, [member](const cChara& chara) -> const RectD& { return (chara.*member).rect; }, box);
}

void cFactionBoxGrids::Invalidate() {
  for (cListBoxIndex& index : m_Indexes) index.Invalidate();
}
