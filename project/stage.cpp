/*
 * Implements the stage records: removal areas, backgrounds, the settings shared by both builds
 * (cEdStageBase) and the editor's stage with its three grids of placed objects. A grid cell (x, y)
 * sits at (y << m_nShift) + x, so each row takes m_nPitch cells, the width rounded up to a power
 * of two. Read runs ReadHead, a size check, fresh grids, the placed objects, ReadTail, UpgradeFrom
 * and Validate, in that order. Reading, writing, validating and refreshing each open a
 * cPaletteScope, so that inheritance and reference checks see this stage's own palette lists as
 * the stage palette.
 */
#include "project/stage.h"

#include <algorithm>

#include "base/error_box.h"
#include "base/report.h"
#include "project/database.h"
#include "project/inherit_source.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/record_list.h"

// ---------------------------------------------------------------------------------------
// Removal areas and backgrounds

void cEdStageParam::RegisterFields(int version) {
  // The order of the AddField calls is the field order of the file. Files before
  // kVersionStageParamSwitches hold only the left switch, so the right, top and bottom switches
  // are not registered for them.
  ClearFields();
  AddField(m_bLeft);
  if (version >= kVersionStageParamSwitches) {
    AddField(m_bRight);
    AddField(m_bTop);
    AddField(m_bBottom);
  }
  AddField(m_nLeft);
  AddField(m_nRight);
  AddField(m_nTop);
  AddField(m_nBottom);
}

// Clear comes first; then the background is shown, colour 16 is set and both scroll factors are
// 0.1.
void cEdBackground::SetDefault() {
  Clear();
  m_bShow = 1;
  m_nColor = 16;
  m_dScrollX = 0.1;
  m_dScrollY = 0.1;
}

void cEdBackground::RegisterFields(int version) {
  ClearFields();
  // m_bShow exists in the file only from kVersionBackgroundOffsets on.
  if (version >= kVersionBackgroundOffsets) AddField(m_bShow);
  AddField(m_bFillColor);
  AddField(m_nColor);
  AddField(m_bFront);
  if (version >= kVersionBackgroundSpeeds) {
    AddField(m_dScrollX);
    AddField(m_dScrollY);
    AddField(m_bAutoScrollX);
    AddField(m_bAutoScrollY);
  } else {
    // Before kVersionBackgroundSpeeds the file holds m_anDropped where the two speeds and the two
    // auto-scroll switches now stand; it is read and not used.
    AddField(m_anDropped);
  }
  if (version >= kVersionBackgroundOffsets) {
    AddField(m_dOffsetX);
    AddField(m_dOffsetY);
  } else if (version == kVersionBackgroundSpeeds) {
    AddField(m_anDropped);
  }
  AddString(m_strImage);
}

// Counts the halvings of n - 1 to get the shift of the smallest power of two not below n. For n =
// 20, rest runs 19, 9, 4, 2, 1, so shift 5 and pitch 32; n = 33 gives 6 and 64; n = 1, or any n
// below 1, gives shift 0 and pitch 1.
void NextPow2(int32_t* pitch, int32_t* shift, int32_t n) {
  int32_t s = 0;
  for (int32_t rest = n - 1; rest > 0; rest /= 2) ++s;
  *shift = s;
  *pitch = 1 << s;
}

// ---------------------------------------------------------------------------------------
// What both builds share

cEdStageBase::cEdStageBase() : m_vnRanking(kRankItemCount, 0), m_vParam(kStageParamCount) {}

// Pointers to this stage's own lists; cPaletteScope and ConnectProgramPalette keep them, so they
// stay valid only while the stage lives.
cPaletteLists cEdStageBase::PaletteLists() {
  return {&m_vPaletteBlock, &m_vPaletteChara, &m_vPaletteItem};
}

void cEdStageBase::RegisterFields(int version) {
  ClearFields();
  auto add = [this](int32_t* values, int count) {
    for (int i = 0; i < count; ++i) AddField(values[i]);
  };
  // From kVersionStageFlyingBoxes on, each character box holds four values (walking, then flying)
  // and the character anchors are stored; older files hold only the two walking values.
  const bool flying = version >= kVersionStageFlyingBoxes;
  const bool blockBoxes = version >= kVersionStageBlockBoxes;

  AddField(m_nWidth);
  AddField(m_nPitch);
  AddField(m_nShift);
  AddField(m_nHeight);
  AddField(m_bLimitLeft);
  AddField(m_bLimitRight);
  AddField(m_bLimitTop);
  AddField(m_bLimitBottom);
  AddField(m_nLimitLeft);
  AddField(m_nLimitRight);
  AddField(m_nLimitTop);
  AddField(m_nLimitBottom);
  AddField(m_nFps);
  AddField(m_bTimeLimit);
  AddField(m_nTimeLimit);
  AddField(m_nWarningTime);
  AddField(m_nScrollModeX);
  AddField(m_nScrollModeY);
  AddField(m_nAutoScrollX);
  AddField(m_nAutoScrollY);
  AddField(m_dGravity);
  AddField(m_nHitLevel);
  AddField(m_nShotPrecision);
  AddField(m_nBgm);
  if (version >= kVersionStageBgmLoop) AddField(m_bBgmLoop);
  if (version >= kVersionStageKeepBgm) AddField(m_bKeepBgm);
  AddField(m_bUseZ);
  AddField(m_bStockIn);
  AddField(m_bStockOut);
  if (version >= kVersionStageStatusWindow) AddField(m_bShowStatus);
  if (version >= kVersionStageSkipDecide) AddField(m_bSkipDecide);
  AddField(m_bShowStageImage);
  if (version >= kVersionStageReady) AddField(m_bShowReady);
  AddField(m_bShowClear);
  AddField(m_bShowGameOver);
  // Block boxes and block anchors exist in the file only from kVersionStageBlockBoxes on.
  if (blockBoxes) add(m_anPlayerBlockBox, 4);
  add(m_anPlayerCharaBox, flying ? 4 : 2);
  add(m_anPlayerVsShotBox, 2);
  add(m_anPlayerVsItemBox, 2);
  if (blockBoxes) add(m_anPlayerBlockAnchor, 2);
  if (flying) add(m_anPlayerCharaAnchor, 2);
  // Display and colour: the block box's from 200, the other three always.
  add(m_anBoxShow + (blockBoxes ? 0 : 1), blockBoxes ? 4 : 3);
  // In older files the three stored colours land in entries 1 to 3; entry 0, the block box, is
  // left for UpgradeFrom, which sets it to 5.
  add(m_anBoxColor + (blockBoxes ? 0 : 1), blockBoxes ? 4 : 3);
  if (blockBoxes) add(m_anEnemyBlockBox, 4);
  add(m_anEnemyCharaBox, flying ? 4 : 2);
  add(m_anEnemyVsShotBox, 2);
  if (blockBoxes) add(m_anEnemyBlockAnchor, 2);
  if (flying) add(m_anEnemyCharaAnchor, 2);
  add(m_anItemCharaBox, 2);
  add(m_anPlayerShotBox, 4);
  add(m_anEnemyShotBox, 4);
  AddField(m_nUndoLevels);
  AddField(m_nPixelWidth);
  AddField(m_nPixelHeight);
  AddField(m_nSubSteps);
  // Each element of m_adSpeed is stored, though SetSpeed recomputes them all from the hit-test
  // level when the stage is validated.
  for (double& speed : m_adSpeed) AddField(speed);
  AddField(m_nSubSteps8);
  AddField(m_bNoDamageOffScreen);
  AddField(m_nPlayerSameImmune);
  AddField(m_nPlayerImmune);
  AddField(m_nEnemySameImmune);
  AddField(m_nEnemyImmune);
  AddString(m_strName);
}

// Levels outside 1 to 19 become 10. m_adSpeed[3] divides the current gravity, so gravity has to be
// set before this is called.
void cEdStageBase::SetSpeed(int level) {
  if (level < 1 || level > 19) level = 10;
  m_nHitLevel = level;
  // Sub-steps s: levels 1 to 10 give s = level, levels 11 to 19 give level - 10. Level 4 gives s
  // 4, speeds 4, 16, 24, gravity/16, 6 and m_nSubSteps8 32. Level 13 gives s 3, speeds 3, 9, 60,
  // gravity/9, 20 and m_nSubSteps8 24.
  const int s = level > 10 ? level - 10 : level;
  m_nSubSteps = s;
  m_adSpeed[0] = s;
  m_adSpeed[1] = static_cast<double>(s) * s;
  m_adSpeed[2] = level > 10 ? 60.0 : 6.0 * s;
  m_adSpeed[3] = m_dGravity / m_adSpeed[1];
  m_adSpeed[4] = m_adSpeed[2] / s;
  m_nSubSteps8 = s * 8;
}

// Every removal area starts as a default record. Then player shots and enemy shots get the switch
// on all four sides, and enemy shots get a margin of 10 on each side.
void cEdStageBase::ResetParams() {
  m_vParam.assign(kStageParamCount, cEdStageParam());
  for (int kind : {kParamPlayerShot, kParamEnemyShot}) {
    cEdStageParam& param = m_vParam[kind];
    param.m_bLeft = param.m_bRight = param.m_bTop = param.m_bBottom = 1;
  }
  cEdStageParam& enemyShots = m_vParam[kParamEnemyShot];
  enemyShots.m_nLeft = enemyShots.m_nRight = enemyShots.m_nTop = enemyShots.m_nBottom = 10;
}

namespace {

// Copies the listed values into the front of the array; elements past the end of the list keep
// their values.
template <size_t N>
void SetValues(int32_t (&target)[N], std::initializer_list<int32_t> values) {
  std::copy(values.begin(), values.end(), target);
}

}  // namespace

void cEdStageBase::ResetBoxSizes() {
  SetValues(m_anPlayerBlockBox, {16, 24, 16, 16});
  SetValues(m_anPlayerCharaBox, {16, 24, 16, 16});
  SetValues(m_anPlayerVsShotBox, {12, 8});
  SetValues(m_anPlayerVsItemBox, {16, 16});
  SetValues(m_anPlayerBlockAnchor, {1, 0});
  SetValues(m_anPlayerCharaAnchor, {1, 0});
  SetValues(m_anBoxShow, {0, 0, 0, 0});
  // Block boxes violet (as older files get them), then red, blue and yellow, so that
  // boxes shown together can be told apart.
  SetValues(m_anBoxColor, {5, 0, 2, 3});
  SetValues(m_anEnemyBlockBox, {16, 24, 16, 16});
  SetValues(m_anEnemyCharaBox, {12, 24, 12, 16});
  SetValues(m_anEnemyVsShotBox, {30, 30});
  SetValues(m_anEnemyBlockAnchor, {1, 0});
  SetValues(m_anEnemyCharaAnchor, {1, 0});
  SetValues(m_anItemCharaBox, {28, 28});
  SetValues(m_anPlayerShotBox, {16, 16, 16, 16});
  SetValues(m_anEnemyShotBox, {16, 16, 16, 16});
  m_nPlayerSameImmune = 30;
  m_nPlayerImmune = 0;
  m_nEnemySameImmune = 30;
  m_nEnemyImmune = 0;
}

// Only upper bounds are enforced. For a 20 × 15 stage: left at most 0, right at most 19, top at
// most 0, bottom at most 14.
void cEdStageBase::ClampScrollLimits() {
  m_nLimitLeft = std::min(m_nLimitLeft, m_nWidth - 20);
  m_nLimitRight = std::min(m_nLimitRight, m_nWidth - 1);
  m_nLimitTop = std::min(m_nLimitTop, m_nHeight - 15);
  m_nLimitBottom = std::min(m_nLimitBottom, m_nHeight - 1);
}

void cEdStageBase::ValidateSettings() {
  // Play paces frames by 1000 / frame rate and divides per-frame values by the sub-steps
  // of the hit-test level: values the settings cannot hold are never used.
  if (m_nFps < 30 || m_nFps > 120) m_nFps = 60;
  ClampScrollLimits();
  SetSpeed(m_nHitLevel);
  // A BGM number outside the database's BGM list falls back to 0.
  if (!InRange(m_nBgm, Database().m_vBgm.size())) m_nBgm = 0;
}

// Copying a stage onto itself does nothing. Copy handles the base data; backgrounds, variable
// infos, removal areas and the ranking are assigned here. The palettes and the grids are not
// touched.
void cEdStageBase::CopySettings(const cEdStageBase& other) {
  if (&other == this) return;
  Copy(other);
  m_vBackground = other.m_vBackground;
  m_vValInfo = other.m_vValInfo;
  m_vParam = other.m_vParam;
  m_vnRanking = other.m_vnRanking;
}

// The file holds no count for the removal areas. Resizing first makes exactly kStageParamCount
// records get read, which is what WriteHead writes.
void cEdStageBase::ReadHead(std::FILE* file) {
  cEdData::Read(file);
  ReadValueVec(m_vnRanking, file);
  m_vParam.resize(kStageParamCount);
  for (cEdStageParam& param : m_vParam) param.Read(file);
  ReadBlockList(file, m_vPaletteBlock);
  ReadCharaList(file, m_vPaletteChara);
  ReadItemList(file, m_vPaletteItem);
  // A palette list the file left empty stays empty here; Validate extends it later.
  ForEachPaletteList([](auto& list) {
    if (!list.empty()) list[0].SetDefault();  // entry 0 is always the empty type
  });
}

// The palette lists are written with their counts, matching the count-then-entries lists that
// ReadBlockList, ReadCharaList and ReadItemList read.
void cEdStageBase::WriteHead(std::FILE* file) {
  cEdData::Write(file);
  WriteValueVec(m_vnRanking, file);
  for (cEdStageParam& param : m_vParam) param.Write(file);
  ForEachPaletteList([file](auto& list) { WriteRecordVec(list, file); });
}

// Every background starts from a freshly constructed default record before its fields are read.
void ReadBackgroundList(std::FILE* file, cVector<cEdBackground>& list) {
  ReadRecordList(list, file);
}

void ReadValInfoList(std::FILE* file, cVector<cEdValInfo>& list) { ReadRecordList(list, file); }

void cEdStageBase::ReadTail(std::FILE* file) {
  ReadBackgroundList(file, m_vBackground);
  ReadValInfoList(file, m_vValInfo);
  // The end marker is read and dropped; its value is not compared with kStageEndMarker.
  if (g_nReadVersion >= kVersionStageEndMarker) ReadCount(file);
}

void cEdStageBase::WriteTail(std::FILE* file) {
  WriteRecordVec(m_vBackground, file);
  WriteRecordVec(m_vValInfo, file);
  // The marker is written by the version being written, g_nDataVersion, and read by the version of
  // the file, g_nReadVersion.
  if (g_nDataVersion >= kVersionStageEndMarker) WriteCount(file, kStageEndMarker);
}

// v is the release of the file just read. Each step sets what that release did not hold to the
// value older releases behaved as.
void cEdStageBase::UpgradeFrom(int v) {
  if (v < kDataVersion) {
    if (v < kVersionStageFlyingBoxes) {
      // Flying characters used the walking boxes, centred.
      m_anPlayerCharaBox[2] = m_anPlayerCharaBox[0];
      m_anPlayerCharaBox[3] = m_anPlayerCharaBox[1];
      m_anEnemyCharaBox[2] = m_anEnemyCharaBox[0];
      m_anEnemyCharaBox[3] = m_anEnemyCharaBox[1];
      SetValues(m_anPlayerCharaAnchor, {0, 0});
      SetValues(m_anEnemyCharaAnchor, {0, 0});
    }
    // Older releases looped the BGM.
    if (v < kVersionStageBgmLoop) m_bBgmLoop = 1;
    if (v < kVersionStageRankingItems) {
      // Remaining HP and SP were added to the ranking, off.
      m_vnRanking.resize(kRankItemCount, 0);
      m_vnRanking[kRankHpLeft] = 0;
      m_vnRanking[kRankSpLeft] = 0;
    }
    if (v < kVersionStageStatusWindow) m_bShowStatus = 1;
    if (v < kVersionStageSkipDecide) m_bSkipDecide = 0;
    if (v < kVersionStageKeepBgm) m_bKeepBgm = 0;
    if (v < kVersionStageBlockBoxes) {
      // The boxes against blocks of the older releases.
      SetValues(m_anPlayerBlockBox, {16, 24, 16, 16});
      SetValues(m_anPlayerBlockAnchor, {1, 0});
      m_anBoxShow[0] = 0;
      m_anBoxColor[0] = 5;
      SetValues(m_anEnemyBlockBox, {16, 30, 16, 30});
      SetValues(m_anEnemyBlockAnchor, {1, 1});
    }
    // Stages before kVersionStageWheel get m_nWheel 0.
    if (v < kVersionStageWheel) m_nWheel = 0;
    if (v < kVersionStageReady) m_bShowReady = 0;
  }
  // Play reads all five ranking items, whatever the file held.
  if (m_vnRanking.size() < kRankItemCount) m_vnRanking.resize(kRankItemCount, 0);
}

// Each palette list gets a single entry 0 of the empty type. Gravity is set before SetSpeed(10),
// which divides by it. The ranking starts with every item on, unlike the zeros of the constructor,
// and there is one background that fills with its colour.
void cEdStageBase::SetDefaultSettings() {
  Clear();
  ForEachPaletteList([](auto& list) {
    using T = typename std::decay_t<decltype(list)>::value_type;
    list.assign(1, T());
  });
  m_bTimeLimit = 0;
  m_nTimeLimit = 200;
  m_nWarningTime = 20;
  m_dGravity = 0.4;
  m_nFps = 60;
  m_nShotPrecision = 0;
  m_bUseZ = 1;
  m_bNoDamageOffScreen = 1;
  m_bShowStatus = 1;
  m_bSkipDecide = 0;
  m_bShowStageImage = 0;
  m_bShowReady = 1;
  m_bShowClear = 1;
  m_bShowGameOver = 1;
  SetSpeed(10);
  m_vBackground.assign(1, cEdBackground());
  m_vBackground[0].m_bFillColor = 1;
  m_vnRanking.assign(kRankItemCount, 1);
  ResetParams();
  ResetBoxSizes();
  m_nUndoLevels = 1;
}

// ---------------------------------------------------------------------------------------
// The editor's stage

cEdStage& CurrentStage() {
  // The lambda runs only at the first call, so the stage's lists are connected once as the
  // program's stage palette. The function-static stage is never moved, so the connected pointers
  // stay valid.
  static cEdStage* stage = [] {
    static cEdStage current;
    ConnectProgramPalette(kPaletteStage, current.PaletteLists());
    return &current;
  }();
  return *stage;
}

// A negative count gives an empty grid; every cell is a default record.
void ResetBlockGrid(cVector<cEdBlock>& grid, int n) {
  grid.assign(static_cast<size_t>(std::max(n, 0)), cEdBlock());
}

void ResetCharaGrid(cVector<cEdChara>& grid, int n) {
  grid.assign(static_cast<size_t>(std::max(n, 0)), cEdChara());
}

void ResetItemGrid(cVector<cEdItem>& grid, int n) {
  grid.assign(static_cast<size_t>(std::max(n, 0)), cEdItem());
}

namespace {

bool ValidSize(int width, int height) {
  return width >= 1 && width <= kMaxStageSize && height >= 1 && height <= kMaxStageSize;
}

// Calls f(x, y, index) for every cell of the stage in row order (y outer, x inner).
template <class F>
void ForEachCell(const cEdStage& stage, F&& f) {
  for (int y = 0; y < stage.m_nHeight; ++y) {
    for (int x = 0; x < stage.m_nWidth; ++x) {
      // CellIndex is -1 when any grid is shorter than the cell needs; such cells are skipped.
      int index = stage.CellIndex(x, y);
      if (index >= 0) f(x, y, index);
    }
  }
}

// Reads the placed objects of one grid: n, then n × (cell index, record). An index
// outside the grid is a broken file; nothing is read into another cell in its place.
template <class T>
void ReadPlaced(cVector<T>& grid, std::FILE* file) {
  // The count is read against the least size an entry takes, a 4-byte index plus the smallest
  // record block. Cells the file does not list keep the default records the grids were reset to.
  uint32_t count = ReadCountOf(file, sizeof(uint32_t) + kMinRecordBlock);
  for (uint32_t i = 0; i < count && !ReadFailed(file); ++i) {
    uint32_t index = ReadCount(file);
    if (ReadFailed(file)) return;
    if (index >= grid.size()) {
      MarkReadFailed(file);
      return;
    }
    grid[static_cast<int>(index)].Read(file);
  }
}

// Writes the placed objects of one grid in row order, each with its cell.
template <class T, class Before>
void WritePlaced(const cEdStage& stage, cVector<T>& grid, std::FILE* file, Before before) {
  // The count comes before the entries, so a first pass counts them. Both passes skip records with
  // graphic 0 in the same row order, so the count matches what is written.
  uint32_t count = 0;
  ForEachCell(stage, [&](int, int, int index) {
    if (grid[index].m_nGraphicNo != 0) ++count;
  });
  WriteCount(file, count);
  ForEachCell(stage, [&](int x, int y, int index) {
    T& record = grid[index];
    if (record.m_nGraphicNo == 0) return;
    record.m_nCellX = static_cast<int16_t>(x);
    record.m_nCellY = static_cast<int16_t>(y);
    // The hook runs after the cell coordinates are stored and before the record is written, so a
    // change it makes is written too.
    before(record, index);
    WriteCount(file, static_cast<uint32_t>(index));
    record.Write(file);
  });
}

// A stage palette list shorter than 2 gets the project's default record as entry 1,
// inheriting as the project's options say for new stage palette entries.
template <class T, class SetSource>
void ExtendPaletteList(cVector<T>& list, const T& record, int32_t sourceKind,
                       const cVector<uint8_t>& flags, SetSource setSource) {
  if (list.size() >= 2) return;
  list.resize(2, T());
  list[1] = record;
  setSource(list[1], static_cast<int8_t>(sourceKind), 1, flags);
}

// Reapplies inheritance to every record whose inheritance palette is palette. With placedOnly,
// records with graphic 0 are skipped.
template <class T>
void ApplyInheritFrom(cVector<T>& list, int palette, bool placedOnly) {
  for (T& record : list) {
    if (record.m_nInheritPalette != palette) continue;
    if (placedOnly && record.m_nGraphicNo == 0) continue;
    record.ApplyInherit();
  }
}

// The stage palette entries that inherit from the common palette are refreshed before the grid, so
// the placed objects that inherit from the stage palette are applied after those entries changed.
template <class T>
void RefreshFromCommon(cVector<T>& palette, cVector<T>& grid) {
  ApplyInheritFrom(palette, kPaletteCommon, true);
  ApplyInheritFrom(grid, kPaletteCommon, false);
  ApplyInheritFrom(grid, kPaletteStage, false);
}

}  // namespace

// Example with shift 5: (3, 2) gives 2 × 32 + 3 = 67. The 64-bit sum cannot overflow for shifts up
// to 30, and a cell past the end of any of the three grids gives -1.
int cEdStage::CellIndex(int x, int y) const {
  if (x < 0 || x >= m_nWidth || y < 0 || y >= m_nHeight || m_nShift < 0 || m_nShift > 30) {
    return -1;
  }
  int64_t index = (static_cast<int64_t>(y) << m_nShift) + x;
  return index < static_cast<int64_t>(m_vChara.size()) &&
                 index < static_cast<int64_t>(m_vBlock.size()) &&
                 index < static_cast<int64_t>(m_vItem.size())
             ? static_cast<int>(index)
             : -1;
}

void cEdStage::Read(std::FILE* file) {
  cPaletteScope palette(kPaletteStage, PaletteLists());
  ReadHead(file);
  if (ReadFailed(file)) return;
  // The grids are made from the size just read; a size no stage can have is a broken
  // file (nothing is divided by it or allocated for it).
  if (!ValidSize(m_nWidth, m_nHeight)) {
    MarkReadFailed(file);
    return;
  }
  // Pitch and shift are recomputed from the width; the stored values are not used to size the
  // grids. A 20 × 15 stage gets pitch 32 and 32 × 15 = 480 cells in each grid.
  NextPow2(&m_nPitch, &m_nShift, m_nWidth);
  m_nPixelWidth = m_nWidth * 32;
  m_nPixelHeight = m_nHeight * 32;
  const int cells = m_nPitch * m_nHeight;
  ResetBlockGrid(m_vBlock, cells);
  ResetCharaGrid(m_vChara, cells);
  ResetItemGrid(m_vItem, cells);
  ClampScrollLimits();

  ReadPlaced(m_vBlock, file);
  ReadPlaced(m_vChara, file);
  ReadPlaced(m_vItem, file);
  ReadTail(file);
  // A read that failed returns here, so UpgradeFrom and Validate run only after the whole file was
  // read.
  if (ReadFailed(file)) return;
  UpgradeFrom(g_nReadVersion);
  Validate();
}

void cEdStage::Write(std::FILE* file) {
  cPaletteScope palette(kPaletteStage, PaletteLists());
  // Validate runs first, so the palette lists written by WriteHead already hold at least two
  // entries each.
  Validate();
  WriteHead(file);
  // Inheritance first, on all three grids, so that what is counted, what the carried
  // items point at and what is written agree.
  ForEachCell(*this, [this](int, int, int index) {
    if (m_vBlock[index].m_nGraphicNo != 0) m_vBlock[index].ApplyInherit();
    if (m_vChara[index].m_nGraphicNo != 0) m_vChara[index].ApplyInherit();
    if (m_vItem[index].m_nGraphicNo != 0) m_vItem[index].ApplyInherit();
  });

  // The position of each placed item in the item list written below.
  cVector<int32_t> itemPosition(m_vItem.size(), -1);
  int32_t placedItems = 0;
  ForEachCell(*this, [&](int, int, int index) {
    if (m_vItem[index].m_nGraphicNo != 0) itemPosition[index] = placedItems++;
  });

  WritePlaced(*this, m_vBlock, file, [](cEdBlock&, int) {});
  WritePlaced(*this, m_vChara, file, [&](cEdChara& chara, int index) {
    // Only a computer-controlled character with its take-item switch on, standing on a cell with a
    // placed item, carries that item; every other character gets -1.
    bool carries = chara.m_nControl == cEdChara::kControlComputer && chara.m_bTakeItem &&
                   itemPosition[index] >= 0;
    chara.m_nCarriedItem = carries ? itemPosition[index] : -1;
  });
  WritePlaced(*this, m_vItem, file, [](cEdItem&, int) {});
  WriteTail(file);
}

// Settings first, then each palette list shorter than 2 gets the project's default record. Last,
// every palette record is validated and its references are checked.
void cEdStage::Validate() {
  cPaletteScope palette(kPaletteStage, PaletteLists());
  ValidateSettings();
  cEdPrjOption& options = PrjOption();
  ExtendPaletteList(m_vPaletteBlock, options.m_DefBlock, options.m_anStageSource[kKindBlock],
                    options.m_abbStageInherit[kKindBlock], SetBlockInheritSource);
  ExtendPaletteList(m_vPaletteChara, options.m_DefChara, options.m_anStageSource[kKindChara],
                    options.m_abbStageInherit[kKindChara], SetCharaInheritSource);
  ExtendPaletteList(m_vPaletteItem, options.m_DefItem, options.m_anStageSource[kKindItem],
                    options.m_abbStageInherit[kKindItem], SetItemInheritSource);
  ValidatePaletteLists(1);
}

void cEdStage::SetDefault() {
  // The grids are emptied before SetSize, so it finds no player to rescue and no old cell to copy,
  // and every cell of the 20 × 15 stage is a default record.
  SetDefaultSettings();
  m_vBlock.clear();
  m_vChara.clear();
  m_vItem.clear();
  SetSize(20, 15, 0, 0);
  // The stage starts with 255 default variable infos.
  m_vValInfo.assign(255, cEdValInfo());
}

int cEdStage::SetSize(int width, int height, int leftMode, int topMode) {
  WriteErrorLog("SetSize In");
  // A zero size shows a debug message and returns 0; any other size outside 1 to kMaxStageSize
  // returns 0 silently. In both cases the stage is left unchanged.
  if (width == 0 || height == 0) {
    ShowDebugErrorF("SetSize()で 0 を指定しました！");
    return 0;
  }
  if (!ValidSize(width, height)) return 0;

  // Where the old cells land: the columns and rows move by the growth when they are
  // aligned at the right or bottom.
  const int oldWidth = m_nWidth;
  const int oldHeight = m_nHeight;
  // Mode 1 moves the old cells by the growth. From width 20 to 25, dx = 5 and old column 0 lands
  // in column 5; from 20 to 15, dx = -5 and old columns 0 to 4 are dropped. Any other mode keeps
  // column 0 in place.
  const int dx = leftMode == 1 ? width - oldWidth : 0;
  const int dy = topMode == 1 ? height - oldHeight : 0;
  // A player whose cell is dropped is put in the new cell 0, so that the stage keeps it.
  int playerX = -1, playerY = -1;
  FindPlayer(&playerX, &playerY);
  // Only a player whose shifted cell falls outside the new size is rescued.
  const bool rescue = playerX >= 0 && (playerX + dx < 0 || playerX + dx >= width ||
                                       playerY + dy < 0 || playerY + dy >= height);
  cEdChara player;
  // The player is copied before the grids are swapped away, while CellIndex still uses the old
  // size.
  if (rescue) player = m_vChara[CellIndex(playerX, playerY)];

  cVector<cEdBlock> oldBlocks;
  cVector<cEdChara> oldCharas;
  cVector<cEdItem> oldItems;
  oldBlocks.swap(m_vBlock);
  oldCharas.swap(m_vChara);
  oldItems.swap(m_vItem);
  const int oldShift = m_nShift;
  // The same rule as CellIndex, applied to the old shift, the old size and the old grids.
  auto oldIndex = [&](int x, int y) -> int {
    if (x < 0 || x >= oldWidth || y < 0 || y >= oldHeight || oldShift < 0 || oldShift > 30) {
      return -1;
    }
    int64_t index = (static_cast<int64_t>(y) << oldShift) + x;
    bool inside = index < static_cast<int64_t>(oldBlocks.size()) &&
                  index < static_cast<int64_t>(oldCharas.size()) &&
                  index < static_cast<int64_t>(oldItems.size());
    return inside ? static_cast<int>(index) : -1;
  };

  m_nWidth = width;
  m_nHeight = height;
  m_nPixelWidth = width * 32;
  m_nPixelHeight = height * 32;
  NextPow2(&m_nPitch, &m_nShift, width);
  const int cells = m_nPitch * height;
  ResetBlockGrid(m_vBlock, cells);
  ResetCharaGrid(m_vChara, cells);
  ResetItemGrid(m_vItem, cells);

  ForEachCell(*this, [&](int x, int y, int index) {
    int from = oldIndex(x - dx, y - dy);
    if (from < 0) return;
    // Each old cell is read at most once, so moving out of it is enough.
    m_vBlock[index] = std::move(oldBlocks[from]);
    m_vChara[index] = std::move(oldCharas[from]);
    m_vItem[index] = std::move(oldItems[from]);
  });
  // The rescued player replaces whatever was moved into cell 0.
  if (rescue) m_vChara[0] = player;

  ClampScrollLimits();
  return 1;
}

// Searches in row order, so the top-left-most player is found; with no player both coordinates
// stay -1.
void cEdStage::FindPlayer(int* x, int* y) const {
  *x = -1;
  *y = -1;
  for (int row = 0; row < m_nHeight; ++row) {
    for (int column = 0; column < m_nWidth; ++column) {
      int index = CellIndex(column, row);
      if (index >= 0 && IsPlayerChara(m_vChara[index])) {
        *x = column;
        *y = row;
        return;
      }
    }
  }
}

int cEdStage::HasPlayer() const {
  int x, y;
  FindPlayer(&x, &y);
  return x >= 0 ? 1 : 0;
}

void cEdStage::PutChara(int cell, cEdChara record) {
  // A cell outside the character grid is ignored.
  if (!InRange(cell, m_vChara.size())) return;
  // The control group ("操作") of a placed character is its own.
  if (record.m_bbInherit.size() > 1) record.m_bbInherit[1] = 0;
  const bool cellIsPlayer = IsPlayerChara(m_vChara[cell]);
  const bool recordIsPlayer = IsPlayerChara(record);
  // When both the cell and the record hold a player, the record simply replaces the cell.
  if (!(cellIsPlayer && recordIsPlayer)) {
    if (cellIsPlayer) {
      // The player moves aside, to the first empty cell of the stage (never into the
      // unused columns beyond the width, which are not saved).
      int target = 0;
      bool found = false;
      ForEachCell(*this, [&](int, int, int index) {
        if (!found && index != cell && m_vChara[index].m_nGraphicNo == 0) {
          target = index;
          found = true;
        }
      });
      m_vChara[target] = m_vChara[cell];
    }
    // Putting a player removes the first player of the stage, found in row order. It becomes stage
    // palette entry 0, or a default record when that list is empty, so the stage keeps one player.
    if (recordIsPlayer) {
      bool removed = false;
      ForEachCell(*this, [&](int, int, int index) {
        if (!removed && IsPlayerChara(m_vChara[index])) {
          m_vChara[index] = m_vPaletteChara.empty() ? cEdChara() : m_vPaletteChara[0];
          removed = true;
        }
      });
    }
  }
  m_vChara[cell] = std::move(record);
}

// Every player except the last in row order is reset to a default record; with fewer than two
// players nothing changes.
void cEdStage::KeepOnePlayer() {
  cVector<int> players;
  ForEachCell(*this, [&](int, int, int index) {
    if (IsPlayerChara(m_vChara[index])) players.push_back(index);
  });
  if (players.size() < 2) return;
  players.pop_back();  // the last one stays
  for (int index : players) m_vChara[index].SetDefault();
}

// The scope makes this stage's palette the one ApplyInherit sees.
void cEdStage::RefreshBlocks() {
  cPaletteScope palette(kPaletteStage, PaletteLists());
  RefreshFromCommon(m_vPaletteBlock, m_vBlock);
}

void cEdStage::RefreshCharas() {
  cPaletteScope palette(kPaletteStage, PaletteLists());
  RefreshFromCommon(m_vPaletteChara, m_vChara);
}

void cEdStage::RefreshItems() {
  cPaletteScope palette(kPaletteStage, PaletteLists());
  RefreshFromCommon(m_vPaletteItem, m_vItem);
}

// Only placed objects inheriting from the stage palette are reapplied. Records with graphic 0 are
// not skipped, as placedOnly is false.
void cEdStage::RefreshPlacedBlocks() {
  cPaletteScope palette(kPaletteStage, PaletteLists());
  ApplyInheritFrom(m_vBlock, kPaletteStage, false);
}

void cEdStage::RefreshPlacedCharas() {
  cPaletteScope palette(kPaletteStage, PaletteLists());
  ApplyInheritFrom(m_vChara, kPaletteStage, false);
}

void cEdStage::RefreshPlacedItems() {
  cPaletteScope palette(kPaletteStage, PaletteLists());
  ApplyInheritFrom(m_vItem, kPaletteStage, false);
}

void cEdStage::ValidatePaletteLists(int checkRefs) {
  cPaletteScope palette(kPaletteStage, PaletteLists());
  // Every record ForEachStageRecord visits is validated in a first pass. References are checked in
  // a second pass, after all records were validated.
  ForEachStageRecord(*this, [](auto& record) { record.Validate(); });
  if (checkRefs) ForEachStageRecord(*this, [](auto& record) { record.CheckRefs(); });
}

void cEdStage::Assign(const cEdStage& other, bool settingsOnly) {
  if (&other == this) return;
  // A full assignment copies every member, grids and palettes included.
  if (!settingsOnly) {
    *this = other;
    return;
  }
  // With settingsOnly, the settings are copied and this stage's grids and palette lists are
  // emptied.
  CopySettings(other);
  m_vBlock.clear();
  m_vChara.clear();
  m_vItem.clear();
  m_vPaletteBlock.clear();
  m_vPaletteChara.clear();
  m_vPaletteItem.clear();
}

// ---------------------------------------------------------------------------------------
// Vocabulary

const char* const ScrollModeNames[3] = {"主人公の位置に合わせてスクロール", "オートスクロール", ""};
// Like the other name lists, each list of choices is ended by "".
const char* const ResizeXNames[3] = {"右方向へ拡張（または右を削除）",
                                     "左方向へ拡張（または左を削除）", ""};
const char* const ResizeYNames[3] = {"下方向へ拡張（または下を削除）",
                                     "上方向へ拡張（または上を削除）", ""};
// Nineteen level choices come before the ending "", as many as the levels 1 to 19 that SetSpeed
// accepts.
const char* const HitLevelNames[20] = {
    "レベル1 (速度制限=60)",  "レベル2 (速度制限=120)", "レベル3 (速度制限=180)",
    "レベル4 (速度制限=240)", "レベル5 (速度制限=300)", "レベル6 (速度制限=360)",
    "レベル7 (速度制限=420)", "レベル8 (速度制限=480)", "レベル9 (速度制限=540)",
    "レベル10 (速度制限=600)", "レベル1 (速度制限=600)", "レベル2 (速度制限=600)",
    "レベル3 (速度制限=600)", "レベル4 (速度制限=600)", "レベル5 (速度制限=600)",
    "レベル6 (速度制限=600)", "レベル7 (速度制限=600)", "レベル8 (速度制限=600)",
    "レベル9 (速度制限=600)", ""};
const char* const ShotPrecisionNames[7] = {
    "最大 (当たり判定レベルと同じ)", "1 (対応速度=60)",      "2 (対応速度=最大120)",
    "3 (対応速度=最大180)",          "4 (対応速度=最大240)", "5 (対応速度=最大300)",
    ""};
const char* const BoxAnchorNames[3] = {"中央", "下", ""};
const char* const VerticalPlaceNames[3] = {"中", "下", ""};
const char* const BoxShowNames[4] = {"表示しない", "表示する", "枠のみ表示", ""};
const char* const BoxColorNames[9] = {"赤", "緑", "青", "黄", "赤紫", "青紫", "黒", "虹", ""};
const char* const WheelDirectionNames[3] = {"水平方向", "垂直方向", ""};
