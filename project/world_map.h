#pragma once
// The world map (data\WorldMap.dat): a grid of map chips with events placed on its cells.
// An event leads to a world (a run of stages), or is a road or a wall, and each of its
// pages says under which conditions it appears. One global object in each program; the
// whole file is one cEdWorldMap record.
//
// Grid addressing: cell (x, y) is element (y << pitch shift) | x of the grid, which holds
// pitch × height cells; the pitch is the smallest power of two not below the width, so
// the columns from the width up to the pitch are unused padding of each row.

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/checked.h"
#include "project/ed_data.h"

// cEdEventPage: the total score a page needs was added at this release.
constexpr int kVersionEventTotalScore = 209;

// The largest width or height a world map may have. The editor makes maps of at most
// 200 × 150 cells; anything beyond this limit can only come from a damaged file.
constexpr int kMaxWorldMapSize = 1024;

// One map chip kind.
class cEdMapChip : public cEdData {
 public:
  cEdMapChip() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;

  int32_t m_nNumber = 0;      // stored and copied; not set by the defaults
  int32_t m_bImpassable = 0;  // the player cannot walk on the chip
  int32_t m_nGraphic = 0;     // cell of the chip sheet: column = cell mod 5, row = cell div 5
  std::string m_strText;      // stored and copied; not set by the defaults
  std::string m_strName;      // shown as "%d : %s" with the chip number
};

// One page of an event: what the event is while this page is the active one.
class cEdEventPage : public cEdData {
 public:
  cEdEventPage() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;
  void Read(std::FILE* file) override;

  enum { kWorld, kRoad, kWall };  // event types (EventTypeNames)

  int32_t m_nType = 0;
  int32_t m_nGraphic = 0;        // row of the event sheet
  int32_t m_nWorld = 0;          // world number 0-999; 0: none (cleared from the start)
  int32_t m_bPassUncleared = 0;  // passable before the world is cleared
  int32_t m_bPlayCleared = 0;    // playable again after it was cleared
  int32_t m_nGameClear = 0;      // GameClearActionNames
  int32_t m_nNeedWorld = 0;      // shown once this world is cleared; 0: always
  int32_t m_nVar = 0;            // common variable of the appearance condition; 0: none
  int32_t m_nVarValue = 0;       // -999999-999999
  int32_t m_nCompare = 0;        // CompareWords
  int32_t m_nNeedScore = 0;      // from 209: shown once the total score reaches this
  std::string m_strWorldName;
  std::string m_strStartStage;   // the stage file the world starts with
};

// An event placed on the map, or a template of the event palette.
class cEdEvent : public cEdData {
 public:
  cEdEvent() { SetDefault(); }
  // Position (0, 0), no name and one default page.
  void SetDefault();
  void RegisterFields(int version) override;
  void Read(std::FILE* file) override;
  void Write(std::FILE* file) override;

  int32_t m_nX = 0;
  int32_t m_nY = 0;
  std::string m_strName;
  cVector<cEdEventPage> m_vPage;
};

class cEdWorldMap : public cEdData {
 public:
  cEdWorldMap() { SetDefault(); }
  // "ワールド", 20 × 15 cells of chip 0, start (9, 7), background colour 16, the ten
  // chips, no placed events and the template "デフォルト".
  void SetDefault();
  void RegisterFields(int version) override;
  // The block, the chips, the grid, the placed events and the templates; then Validate.
  // A map whose size Validate rejects is a broken file.
  void Read(std::FILE* file) override;
  // Validate, then the same parts in the same order.
  void Write(std::FILE* file) override;

  // Resizes the grid to width × height, keeping the cells inside both sizes. 0 without
  // any change for a size outside 1..kMaxWorldMapSize; else 1.
  int SetSize(int width, int height);
  // Makes the map consistent: pitch, shift and grid follow from the width and height
  // (a grid of another size is rebuilt, keeping the cells inside the map); the start is
  // moved onto the map; placed events outside the map are removed. A width or height
  // outside 1..kMaxWorldMapSize is refused: the map gets an empty grid of the default
  // 20 × 15 size and the result is 0. Otherwise 1. Templates and chips are not checked.
  int Validate();
  // Sets every cell to chip 0.
  void ClearGrid();

  // The grid element of cell (x, y), or -1 for a cell outside the map.
  int CellIndex(int x, int y) const;

  // Placed events.
  int HasEventAt(int x, int y) const;
  cEdEvent* FindEvent(int x, int y) { return FindEvent(m_vEvent, x, y); }
  static cEdEvent* FindEvent(cVector<cEdEvent>& list, int x, int y);
  template <class Point>
  cEdEvent* FindEventAtPt(const Point& point) {
    return FindEvent(m_vEvent, point.x, point.y);
  }
  // Removes the events at (x, y), then appends a copy of the event placed at (x, y).
  void PutEvent(const cEdEvent& event, int x, int y);
  // 1 when at least one placed event stood at (x, y) and was removed.
  int RemoveEventsAt(int x, int y);
  // Removes that very event object from the placed events; 1 when it was one of them.
  int RemoveEvent(const cEdEvent* event);
  // Automatic world numbers: every world page of the event gets the lowest number
  // 1-999 that no world page of another placed event uses (0 when all are used). The
  // event itself and the excluded event (the one the event is about to replace) are not
  // counted as others. Returns the number given.
  int NumberPages(cEdEvent& event, const cEdEvent* excluded = nullptr);

  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_nPitch = 0;
  int32_t m_nPitchShift = 0;
  int32_t m_nStartX = 0;
  int32_t m_nStartY = 0;
  int32_t m_nBackColor = 0;  // colour number 16-207 of the main palette
  int32_t m_bUseBackImage = 0;
  std::string m_strName;
  std::string m_strBackImage;  // bitmap path
  cVector<cEdMapChip> m_vChip;
  cVector<int32_t> m_vGrid;  // chip number of each cell
  cVector<cEdEvent> m_vEvent;
  cVector<cEdEvent> m_vTemplate;

 private:
  // Refills the grid for the current width and height and copies the cells inside both
  // the old and the new size from the old grid, read with the old row shift.
  void RebuildGrid(const cVector<int32_t>& old, int oldWidth, int oldHeight, int oldShift);
};

// The program's world map, made with the defaults at its first use.
cEdWorldMap& WorldMap();

// Removes element i of an event list; 0 when i is out of range.
int EraseIndex(cVector<cEdEvent>& list, int i);

// The event types and the actions at game clear, ended by "".
extern const char* const EventTypeNames[4];
extern const char* const GameClearActionNames[4];
