/*
 * Reads, writes and keeps in order the common palette and stage palette files. cPaletteScope puts
 * given lists into a palette slot of the current data context and restores the old ones on
 * destruction. Entries read or checked inside a scope therefore resolve sources against the lists
 * in hand. The common palette is one static object, and both its Read and Write pass through
 * EnsureEntries.
 */
#include "project/palette.h"

#include <type_traits>
#include <utility>

#include "base/util.h"
#include "project/prj_option.h"
#include "project/record_list.h"
#include "project/stage.h"

void ReadBlockList(std::FILE* file, cVector<cEdBlock>& list) { ReadRecordList(list, file); }
void ReadCharaList(std::FILE* file, cVector<cEdChara>& list) { ReadRecordList(list, file); }
void ReadItemList(std::FILE* file, cVector<cEdItem>& list) { ReadRecordList(list, file); }

namespace {

cPaletteLists& Slot(cDataContext& context, int palette) {
  // Any code other than kPaletteCommon, kPaletteNone included, selects the stage slot.
  return palette == kPaletteCommon ? context.common : context.stage;
}

}  // namespace

// The slot's current lists are saved before the new ones go in. The destructor puts them back, so
// scopes nest.
cPaletteScope::cPaletteScope(int palette, const cPaletteLists& lists)
    : m_pSlot(&Slot(DataContext(), palette)), m_previous(*m_pSlot) {
  *m_pSlot = lists;
}

cPaletteScope::~cPaletteScope() { *m_pSlot = m_previous; }

void ConnectProgramPalette(int palette, const cPaletteLists& lists) {
  // The context in use is set aside while the slot is filled and put back afterwards. The lists
  // therefore go into whatever DataContext() yields with no context set.
  cDataContext* inUse = SetDataContext(nullptr);
  Slot(DataContext(), palette) = lists;
  SetDataContext(inUse);
}

cEdCommonPalette& CommonPalette() {
  // The static local runs this once, on the first call, so the connection happens only once.
  static cEdCommonPalette* palette = [] {
    static cEdCommonPalette common;
    ConnectProgramPalette(kPaletteCommon, common.PaletteLists());
    return &common;
  }();
  return *palette;
}

cPaletteLists cEdCommonPalette::PaletteLists() { return {&m_vBlock, &m_vChara, &m_vItem}; }

void cEdCommonPalette::SetDefault() {
  Clear();
  m_vBlock.assign(1, cEdBlock());
  m_vChara.assign(1, cEdChara());
  m_vItem.assign(1, cEdItem());
}

namespace {

template <class F>
void ForEachList(cEdCommonPalette& palette, F&& f) {
  f(palette.m_vBlock);
  f(palette.m_vChara);
  f(palette.m_vItem);
}

// A short list gets the project's default record as entry 1.
template <class T>
void EnsureTwo(cVector<T>& list, const T& record) {
  // Lists of two or more are left alone. An empty list gains a default entry 0 as well as entry 1.
  if (list.size() >= 2) return;
  list.resize(2, T());
  list[1] = record;
}

}  // namespace

void cEdCommonPalette::ReadLists(std::FILE* file) {
  // While the entries are read, these lists are the common palette, so sources in the common
  // palette resolve to them.
  cPaletteScope scope(kPaletteCommon, PaletteLists());
  ReadBlockList(file, m_vBlock);
  ReadCharaList(file, m_vChara);
  ReadItemList(file, m_vItem);
  ForEachList(*this, [](auto& list) {
    // Entry 0 is reset, and every flag is cleared, so common entries never inherit.
    if (!list.empty()) list[0].SetDefault();
    for (auto& entry : list) FillVector(entry.m_bbInherit, 0);
  });
}

void cEdCommonPalette::Read(std::FILE* file) {
  cEdData::Read(file);
  ReadLists(file);
  // A failed read stops here and skips the padding and validation.
  if (ReadFailed(file)) return;
  EnsureEntries();
}

void cEdCommonPalette::Write(std::FILE* file) {
  EnsureEntries();
  cEdData::Write(file);
  ForEachList(*this, [file](auto& list) { WriteRecordVec(list, file); });
}

void cEdCommonPalette::EnsureEntries() {
  cPaletteScope scope(kPaletteCommon, PaletteLists());
  const cEdPrjOption& options = PrjOption();
  EnsureTwo(m_vBlock, options.m_DefBlock);
  EnsureTwo(m_vChara, options.m_DefChara);
  EnsureTwo(m_vItem, options.m_DefItem);
  // Validates every entry and checks its references.
  RefreshInherit(1);
}

void cEdCommonPalette::RefreshInherit(int checkRefs) {
  cPaletteScope scope(kPaletteCommon, PaletteLists());
  ForEachList(*this, [](auto& list) {
    for (auto& entry : list) entry.Validate();
  });
  if (checkRefs) {
    // Its entries' references to the stage palette are not the open stage's to judge.
    cStageReferencesKept keep;
    ForEachList(*this, [](auto& list) {
      for (auto& entry : list) entry.CheckRefs();
    });
  }
}

// ---------------------------------------------------------------------------------------
// Stage palette files

int LoadStagePalette(cEdStage& stage, const char* path, int stripCR) {
  std::FILE* file = FileOpenRead(path);
  if (!file) return 0;
  // Read into fresh lists, which are the stage palette while their entries are read,
  // and take them only when the whole file was read.
  cVector<cEdBlock> blocks;
  cVector<cEdChara> charas;
  cVector<cEdItem> items;
  bool ok;
  {
    cPaletteScope scope(kPaletteStage, {&blocks, &charas, &items});
    // The strip setting is saved and restored. The stripCR argument can only turn it on.
    const int stripBefore = g_bStripCR;
    if (stripCR) g_bStripCR = 1;
    ReadBlockList(file, blocks);
    ReadCharaList(file, charas);
    ReadItemList(file, items);
    g_bStripCR = stripBefore;
    ok = !ReadFailed(file);
  }
  FileClose(file);
  // On a failed read the stage's lists are untouched and 0 is returned.
  if (!ok) return 0;

  // Placing and removing a player copies entry 0, the empty type: every list keeps it.
  auto keepEmptyEntry = [](auto& list) {
    using T = typename std::decay_t<decltype(list)>::value_type;
    // Entry 0 is always present and reset to defaults.
    if (list.empty()) list.resize(1, T());
    list[0].SetDefault();
  };
  keepEmptyEntry(blocks);
  keepEmptyEntry(charas);
  keepEmptyEntry(items);
  // Swapping installs the new lists. The old ones leave with the locals.
  stage.m_vPaletteBlock.swap(blocks);
  stage.m_vPaletteChara.swap(charas);
  stage.m_vPaletteItem.swap(items);
  // Placed objects are refreshed only after the new lists are in place.
  stage.RefreshPlacedBlocks();
  stage.RefreshPlacedCharas();
  stage.RefreshPlacedItems();
  return 1;
}

int SaveStagePalette(cEdStage& stage, const char* path) {
  // Writing validates each entry, so the stage's lists must be the stage palette meanwhile.
  cPaletteScope scope(kPaletteStage, stage.PaletteLists());
  return SaveFileSafely(path, [&stage](std::FILE* file) {
    WriteRecordVec(stage.m_vPaletteBlock, file);
    WriteRecordVec(stage.m_vPaletteChara, file);
    WriteRecordVec(stage.m_vPaletteItem, file);
  });
}
