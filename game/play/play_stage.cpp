#include "game/play/play_stage.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "project/data_paths.h"
#include "project/ed_data.h"
#include "project/record_list.h"
#include "project/stage_file.h"

namespace {

bool ValidSize(int width, int height) {
  return width >= 1 && width <= kMaxStageSize && height >= 1 && height <= kMaxStageSize;
}

// Reads one placed list: n, then n × (cell index, record). The count is checked against
// the bytes left before anything is made for it.
template <class T>
void ReadPlacedList(cVector<T>& list, std::FILE* file) {
  const uint32_t count = ReadCountOf(file, sizeof(uint32_t) + kMinRecordBlock);
  list.assign(count, T());
  for (uint32_t i = 0; i < count && !ReadFailed(file); ++i) {
    ReadCount(file);  // the editor's cell index; each record carries its own cell
    list[static_cast<int>(i)].Read(file);
  }
}

template <class T>
void WritePlacedList(cVector<T>& list, std::FILE* file) {
  WriteCount(file, static_cast<uint32_t>(list.size()));
  for (T& record : list) {
    WriteCount(file, 0);
    record.Write(file);
  }
}

// A palette list shorter than 2 gets plain default records.
template <class T>
void PadToTwo(cVector<T>& list) {
  if (list.size() < 2) list.resize(2, T());
}

// The releases of files whose end marker is checked start at 174; the loader refuses a
// newer file whose marker is missing.
bool HasReplayExtension(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; ++p) {
    if (*p == '\\' || *p == '/') name = p + 1;
  }
  const char* dot = std::strrchr(name, '.');
  if (!dot) return false;
  static const char kReplay[] = "rplx_";
  for (size_t i = 0; i + 1 < sizeof kReplay; ++i) {
    if (std::tolower(static_cast<unsigned char>(dot[1 + i])) != kReplay[i]) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The record

void cGameStage::Read(std::FILE* file) {
  cPaletteScope palette(kPaletteStage, PaletteLists());
  m_nEndMarker = 0;
  ReadHead(file);
  if (ReadFailed(file)) return;
  // Play divides by the size and allocates from it: a size no stage can have is a broken
  // file, as the editor says.
  if (!ValidSize(m_nWidth, m_nHeight)) {
    MarkReadFailed(file);
    return;
  }
  ReadPlacedList(m_vBlock, file);
  ReadPlacedList(m_vChara, file);
  ReadPlacedList(m_vItem, file);
  ReadBackgroundList(file, m_vBackground);
  ReadValInfoList(file, m_vValInfo);
  if (g_nReadVersion >= kVersionStageEndMarker) m_nEndMarker = ReadCount(file);
  if (ReadFailed(file)) return;
  UpgradeFrom(g_nReadVersion);
  Validate();
}

void cGameStage::Write(std::FILE* file) {
  Validate();
  WriteBody(file);
}

void cGameStage::WriteBody(std::FILE* file) {
  cPaletteScope palette(kPaletteStage, PaletteLists());
  WriteHead(file);
  WritePlacedList(m_vBlock, file);
  WritePlacedList(m_vChara, file);
  WritePlacedList(m_vItem, file);
  WriteTail(file);
}

void cGameStage::Validate() {
  cPaletteScope palette(kPaletteStage, PaletteLists());
  // Gravity is added every sub-step and divides the jump arithmetic; outside its range
  // (or not a number) it is brought to the nearest end.
  if (!(m_dGravity >= 0.1)) {
    m_dGravity = 0.1;
  } else if (m_dGravity > 1.0) {
    m_dGravity = 1.0;
  }
  ValidateSettings();
  // The camera holds a stage smaller than the screen at the screen's left and top.
  m_nLimitLeft = std::max(m_nLimitLeft, 0);
  m_nLimitTop = std::max(m_nLimitTop, 0);
  ForEachPaletteList([](auto& list) { PadToTwo(list); });
  ForEachStageRecord(*this, [](auto& record) { ValidateGameRecord(record); });
}

void cGameStage::SetDefaultPlay() {
  SetDefaultSettings();
  m_vBlock.clear();
  m_vChara.clear();
  m_vItem.clear();
}

int cGameStage::FindPlayerIndex() const {
  for (size_t i = 0; i < m_vChara.size(); ++i) {
    if (IsPlayerChara(m_vChara[static_cast<int>(i)])) return static_cast<int>(i);
  }
  return -1;
}

void cGameStage::CopyStartState(const cGameStage& loaded) {
  if (&loaded == this) return;
  CopySettings(loaded);
  m_vBlock = loaded.m_vBlock;
  m_vChara = loaded.m_vChara;
  m_vItem = loaded.m_vItem;
  ForEachPaletteList([](auto& list) { list.clear(); });
}

void WriteStageToReplay(cGameStage& play, std::FILE* file, const cGameStage& start) {
  play.Validate();
  // The play stage's palette and placed lists under the start-state stage's settings,
  // removal areas, ranking items, backgrounds and variable names.
  cGameStage block(play);
  block.CopySettings(start);
  block.WriteBody(file);
}

// ---------------------------------------------------------------------------------------
// Record checks and the common palette

void ValidateGameRecord(cEdBlock& record) {
  record.Validate();
  record.CheckRefs();
}

void ValidateGameRecord(cEdChara& record) {
  record.Validate();
  // The game drops an empty flow even when it has a name.
  record.RemoveEmptyFlows(false);
  record.CheckRefs();
}

void ValidateItemRecord(cEdItem& item) { item.Validate(); }

void ClampItemCommandRefs(cEdItem& item) { item.CheckRefs(); }

cEdItem* GetPaletteItem(int palette, int index) { return PaletteEntry<cEdItem>(palette, index); }

void ValidateGameRecord(cEdItem& record) {
  ValidateItemRecord(record);
  ClampItemCommandRefs(record);
}

void cGameCommonPalette::Read(std::FILE* file) {
  cEdData::Read(file);
  ReadLists(file);
  if (ReadFailed(file)) return;
  PadEntries();
}

void cGameCommonPalette::PadEntries() {
  cPaletteScope scope(kPaletteCommon, PaletteLists());
  PadToTwo(m_vBlock);
  PadToTwo(m_vChara);
  PadToTwo(m_vItem);
  for (cEdBlock& block : m_vBlock) ValidateGameRecord(block);
  for (cEdChara& chara : m_vChara) ValidateGameRecord(chara);
  for (cEdItem& item : m_vItem) ValidateGameRecord(item);
}

// ---------------------------------------------------------------------------------------
// The program's records

cGameStage& PlayStage() {
  static cGameStage* stage = [] {
    static cGameStage play;
    ConnectProgramPalette(kPaletteStage, play.PaletteLists());
    return &play;
  }();
  return *stage;
}

cGameStage& StartStateStage() {
  static cGameStage start;
  return start;
}

cGameCommonPalette& GameCommonPalette() {
  static cGameCommonPalette* palette = [] {
    static cGameCommonPalette common;
    ConnectProgramPalette(kPaletteCommon, common.PaletteLists());
    return &common;
  }();
  return *palette;
}

bool IsBrokenPlayFile(const char* path) {
  if (!path || !HasReplayExtension(path)) return IsBrokenStageFile(path);
  std::FILE* file = FileOpenRead(path);
  if (!file) return false;
  bool broken = false;
  if (g_nReadVersion >= kVersionStageMarkerChecked) {
    cGameStage stage;
    stage.Read(file);
    broken = ReadFailed(file) || stage.m_nEndMarker != kStageEndMarker;
  }
  FileClose(file);
  return broken;
}
