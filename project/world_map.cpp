/*
 * Loads, saves and repairs the world map record. Read and Write handle the block fields, then the
 * chips, the grid, the placed events and the templates in that same order; each event carries its
 * own page list after its block. Validate reconciles the stored pitch, shift and grid with the
 * width and height. Read runs it after every part, so a damaged file still leaves a usable map,
 * and Write runs it before anything is written. SetSize and RebuildGrid carry cells across a
 * change of row layout. The event helpers place, find and remove events by cell, and NumberPages
 * hands out free world numbers.
 */
#include "project/world_map.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "base/error_box.h"
#include "base/util.h"
#include "project/record_list.h"

// The order matches cEdEventPage::kWorld, kRoad and kWall, so m_nType indexes this table directly.
const char* const EventTypeNames[4] = {"ワールド", "道", "壁", ""};
const char* const GameClearActionNames[4] = {"しない", "2周目へ突入", "タイトルへ戻る", ""};

namespace {

constexpr int kDefaultWidth = 20;
constexpr int kDefaultHeight = 15;
constexpr int kChips = 10;
constexpr int kImpassableChips = 5;  // chips 0-4; chips 5-9 can be walked on
constexpr int kMaxWorldNumber = 999;
// The longest row shift a grid layout can have (pitch 1 << 30).
constexpr int kMaxPitchShift = 30;

bool SizeInRange(int size) { return size >= 1 && size <= kMaxWorldMapSize; }

// The number of halvings that take width - 1 down to 0: 1 << shift is the smallest power
// of two not below the width.
int PitchShiftFor(int width) {
  int shift = 0;
  // Width 20: rest goes 19, 9, 4, 2, 1, 0, giving shift 5 and pitch 32. Width 16 gives shift 4 and
  // pitch 16. Width 1 gives shift 0.
  for (int rest = width - 1; rest > 0; rest >>= 1) ++shift;
  return shift;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// cEdMapChip, cEdEventPage, cEdEvent

void cEdMapChip::SetDefault() { Clear(); }

// The registration order is the on-disk order of the block, so reordering these calls breaks
// existing files.
void cEdMapChip::RegisterFields(int) {
  ClearFields();
  AddField(m_nNumber);
  AddField(m_bImpassable);
  AddField(m_nGraphic);
  AddString(m_strText);
  AddString(m_strName);
}

void cEdEventPage::SetDefault() { Clear(); }

void cEdEventPage::RegisterFields(int version) {
  ClearFields();
  AddField(m_nType);
  AddField(m_nGraphic);
  AddField(m_nWorld);
  AddField(m_bPassUncleared);
  AddField(m_bPlayCleared);
  AddField(m_nGameClear);
  AddField(m_nNeedWorld);
  AddField(m_nVar);
  AddField(m_nVarValue);
  AddField(m_nCompare);
  // Registered only for release 209 or later, so older blocks are read without this field.
  if (version >= kVersionEventTotalScore) AddField(m_nNeedScore);
  AddString(m_strWorldName);
  AddString(m_strStartStage);
}

void cEdEventPage::Read(std::FILE* file) {
  cEdData::Read(file);
  // Pages of files older than 209 needed no total score.
  if (g_nReadVersion < kVersionEventTotalScore) m_nNeedScore = 0;
}

void cEdEvent::SetDefault() {
  Clear();
  // A default event has exactly one page; Read replaces the list with the pages from the file.
  m_vPage.assign(1, cEdEventPage());
}

void cEdEvent::RegisterFields(int) {
  ClearFields();
  AddField(m_nX);
  AddField(m_nY);
  AddString(m_strName);
}

void cEdEvent::Read(std::FILE* file) {
  cEdData::Read(file);
  ReadRecordList(m_vPage, file);
}

void cEdEvent::Write(std::FILE* file) {
  cEdData::Write(file);
  WriteRecordVec(m_vPage, file);
}

int EraseIndex(cVector<cEdEvent>& list, int i) {
  if (i < 0 || static_cast<size_t>(i) >= list.size()) return 0;
  list.erase(list.begin() + i);
  return 1;
}

// ---------------------------------------------------------------------------------------
// cEdWorldMap: record

cEdWorldMap& WorldMap() {
  // Constructed on the first call, so the defaults are applied then.
  static cEdWorldMap map;
  return map;
}

void cEdWorldMap::SetDefault() {
  Clear();
  m_strName = "ワールド";
  // The start cell (9, 7) lies inside the default 20 × 15 map.
  m_nStartX = 9;
  m_nStartY = 7;
  m_nBackColor = 16;
  m_vChip.assign(kChips, cEdMapChip());
  for (int i = 0; i < kChips; ++i) {
    cEdMapChip& chip = m_vChip[i];
    chip.m_nGraphic = i;
    chip.m_bImpassable = i < kImpassableChips ? 1 : 0;
    chip.m_strName = i < kImpassableChips ? "通行不可" : "通行可";
  }
  m_vGrid.clear();
  // The grid was just emptied, so SetSize has no old cells to copy and builds a grid of chip 0.
  SetSize(kDefaultWidth, kDefaultHeight);
  m_vEvent.clear();
  m_vTemplate.assign(1, cEdEvent());
  m_vTemplate[0].m_strName = "デフォルト";
}

void cEdWorldMap::RegisterFields(int) {
  ClearFields();
  AddField(m_nWidth);
  AddField(m_nHeight);
  // Pitch and shift are stored even though they can be derived; Validate recomputes them after
  // reading.
  AddField(m_nPitch);
  AddField(m_nPitchShift);
  AddField(m_nStartX);
  AddField(m_nStartY);
  AddField(m_nBackColor);
  AddField(m_bUseBackImage);
  AddString(m_strName);
  AddString(m_strBackImage);
}

void cEdWorldMap::Read(std::FILE* file) {
  cEdData::Read(file);
  ReadRecordList(m_vChip, file);
  // The flat grid is laid out with the stored pitch, which Validate may repack.
  ReadValueVec(m_vGrid, file);
  ReadRecordList(m_vEvent, file);
  ReadRecordList(m_vTemplate, file);
  // Runs on a broken file too, so that the map in memory is always consistent.
  if (!Validate()) MarkReadFailed(file);
}

void cEdWorldMap::Write(std::FILE* file) {
  // Running first makes the stored pitch, shift and grid size agree before any of them is written.
  Validate();
  cEdData::Write(file);
  WriteRecordVec(m_vChip, file);
  WriteValueVec(m_vGrid, file);
  WriteRecordVec(m_vEvent, file);
  WriteRecordVec(m_vTemplate, file);
}

// ---------------------------------------------------------------------------------------
// cEdWorldMap: grid

int cEdWorldMap::CellIndex(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return -1;
  // The stored shift may come from a file, so it is checked before being used as a shift count.
  if (m_nPitchShift < 0 || m_nPitchShift > kMaxPitchShift) return -1;
  // OR works as addition because x < width ≤ pitch. With width 20, shift 5: (3, 2) gives (2 << 5)
  // | 3 = 67.
  size_t index = (static_cast<size_t>(y) << m_nPitchShift) | static_cast<size_t>(x);
  // Also guards against a grid shorter than its layout.
  return index < m_vGrid.size() ? static_cast<int>(index) : -1;
}

void cEdWorldMap::RebuildGrid(const cVector<int32_t>& old, int oldWidth, int oldHeight,
                              int oldShift) {
  m_nPitchShift = PitchShiftFor(m_nWidth);
  m_nPitch = 1 << m_nPitchShift;
  // Every cell starts at chip 0, so cells outside the overlap of the old and new sizes end up as
  // chip 0.
  m_vGrid.assign(static_cast<size_t>(m_nPitch) * static_cast<size_t>(m_nHeight), 0);
  if (old.empty() || oldShift < 0 || oldShift > kMaxPitchShift) return;
  const size_t oldPitch = size_t{1} << oldShift;
  // The cells inside both sizes; only columns inside the old rows can be copied.
  const int rows = std::max(0, std::min(oldHeight, m_nHeight));
  const int columns = std::max(0, std::min(oldWidth, m_nWidth));
  for (int y = 0; y < rows; ++y) {
    // Columns beyond the old pitch would fall into the next old row, so they are not read.
    for (int x = 0; x < columns && static_cast<size_t>(x) < oldPitch; ++x) {
      size_t from = static_cast<size_t>(y) * oldPitch + static_cast<size_t>(x);
      // A short old grid stops the copy and leaves the remaining cells at 0; later rows only read
      // further on.
      if (from >= old.size()) return;
      // Old shift 5, new width 40 (shift 6): cell (3, 2) moves from element 67 to element 131.
      m_vGrid[(y << m_nPitchShift) | x] = old[static_cast<int>(from)];
    }
  }
}

int cEdWorldMap::SetSize(int width, int height) {
  // Zero is reported as an error, then refused like any size outside the range; both return 0 with
  // nothing changed.
  if (width == 0 || height == 0) {
    ShowDebugErrorF("SetSize()で 0 を指定しました！");
    return 0;
  }
  if (!SizeInRange(width) || !SizeInRange(height)) return 0;
  cVector<int32_t> old;
  if (!m_vGrid.empty()) {
    ShowDebugErrorF("nBeforeWidth = %d,nBeforePitch = %d,nBeforePitch_Shift = %d", m_nWidth,
                    m_nPitch, m_nPitchShift);
    // The old cells are moved out, so RebuildGrid can refill the grid.
    old.swap(m_vGrid);
  }
  const int oldWidth = m_nWidth;
  const int oldHeight = m_nHeight;
  m_nWidth = width;
  m_nHeight = height;
  // m_nPitchShift is passed before RebuildGrid overwrites it, so it is the old row shift.
  RebuildGrid(old, oldWidth, oldHeight, m_nPitchShift);
  return 1;
}

int cEdWorldMap::Validate() {
  int result = 1;
  if (!SizeInRange(m_nWidth) || !SizeInRange(m_nHeight)) {
    m_nWidth = kDefaultWidth;
    m_nHeight = kDefaultHeight;
    result = 0;
  }
  // Pitch, shift and grid size are stored in the file but follow from the width and the
  // height: a grid that does not match them is rebuilt. Its cells are read with the
  // stored row layout when that is one the width fits in, else with the computed one.
  const int shift = PitchShiftFor(m_nWidth);
  const size_t cells = (size_t{1} << shift) * static_cast<size_t>(m_nHeight);
  if (result == 0) {
    RebuildGrid(cVector<int32_t>(), 0, 0, shift);  // the cells of a refused map are not kept
  } else if (m_nPitchShift != shift || m_nPitch != (1 << shift) || m_vGrid.size() != cells) {
    int oldShift = shift;
    // A stored layout of pitch 64 (shift 6) for width 20 is valid: the cells are read with stride
    // 64 and repacked at 32.
    if (m_nPitchShift >= 0 && m_nPitchShift <= kMaxPitchShift &&
        m_nPitch == (1 << m_nPitchShift) && m_nPitch >= m_nWidth) {
      oldShift = m_nPitchShift;
    }
    cVector<int32_t> old;
    old.swap(m_vGrid);
    RebuildGrid(old, m_nWidth, m_nHeight, oldShift);
  }

  // The width and height are at least 1 here, so width - 1 is never negative.
  m_nStartX = std::max(0, std::min(m_nStartX, m_nWidth - 1));
  m_nStartY = std::max(0, std::min(m_nStartY, m_nHeight - 1));
  // Uses CellIndex on the rebuilt grid, so events outside the current size are dropped.
  m_vEvent.erase(std::remove_if(m_vEvent.begin(), m_vEvent.end(),
                                [this](const cEdEvent& event) {
                                  return CellIndex(event.m_nX, event.m_nY) < 0;
                                }),
                 m_vEvent.end());
  return result;
}

void cEdWorldMap::ClearGrid() { FillVector(m_vGrid, 0); }

// ---------------------------------------------------------------------------------------
// cEdWorldMap: placed events

cEdEvent* cEdWorldMap::FindEvent(cVector<cEdEvent>& list, int x, int y) {
  // Returns only the first event at the cell.
  for (cEdEvent& event : list) {
    if (event.m_nX == x && event.m_nY == y) return &event;
  }
  return nullptr;
}

int cEdWorldMap::HasEventAt(int x, int y) const {
  for (const cEdEvent& event : m_vEvent) {
    if (event.m_nX == x && event.m_nY == y) return 1;
  }
  return 0;
}

void cEdWorldMap::PutEvent(const cEdEvent& event, int x, int y) {
  cEdEvent placed = event;  // the event may be one of the placed events removed here
  RemoveEventsAt(x, y);
  placed.m_nX = x;
  placed.m_nY = y;
  m_vEvent.push_back(std::move(placed));
}

int cEdWorldMap::RemoveEventsAt(int x, int y) {
  size_t before = m_vEvent.size();
  m_vEvent.erase(std::remove_if(m_vEvent.begin(), m_vEvent.end(),
                                [x, y](const cEdEvent& event) {
                                  return event.m_nX == x && event.m_nY == y;
                                }),
                 m_vEvent.end());
  return m_vEvent.size() != before ? 1 : 0;
}

int cEdWorldMap::RemoveEvent(const cEdEvent* event) {
  for (size_t i = 0; i < m_vEvent.size(); ++i) {
    // Matches by address, not by position, so a copy at the same cell is never removed.
    if (&m_vEvent[static_cast<int>(i)] == event) return EraseIndex(m_vEvent, static_cast<int>(i));
  }
  return 0;
}

int cEdWorldMap::NumberPages(cEdEvent& event, const cEdEvent* excluded) {
  // Indexed by world number; element 0 stays unused.
  std::vector<uint8_t> used(kMaxWorldNumber + 1, 0);
  for (const cEdEvent& other : m_vEvent) {
    // Pages of the event itself and of the one it replaces must not block its own number.
    if (&other == &event || &other == excluded) continue;
    for (const cEdEventPage& page : other.m_vPage) {
      if (page.m_nType == cEdEventPage::kWorld && page.m_nWorld >= 1 &&
          page.m_nWorld <= kMaxWorldNumber) {
        used[static_cast<size_t>(page.m_nWorld)] = 1;
      }
    }
  }
  int number = 0;
  // Takes the lowest free number; it stays 0 when 1-999 are all in use.
  for (int i = 1; i <= kMaxWorldNumber; ++i) {
    if (!used[static_cast<size_t>(i)]) {
      number = i;
      break;
    }
  }
  // Every world page of the event gets the same number.
  for (cEdEventPage& page : event.m_vPage) {
    if (page.m_nType == cEdEventPage::kWorld) page.m_nWorld = number;
  }
  return number;
}
