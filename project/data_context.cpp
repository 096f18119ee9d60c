/*
 * Holds the palette context and the stage-reference flag that the record checks consult, and
 * builds the palette accessors for blocks, characters and items. DataContext returns the program's
 * own static context unless SetDataContext has installed another; the installed pointer is atomic
 * and shared by all threads. The stage-reference count is per thread. PaletteList resolves a
 * palette code to its cPaletteLists and then picks the list of the record class, and PaletteSize
 * and PaletteEntry build on it.
 */
#include "project/data_context.h"

#include <atomic>

#include "project/block.h"
#include "project/chara.h"
#include "project/item.h"

namespace {

std::atomic<cDataContext*> g_pContextInUse{nullptr};
// A count, not a flag, so that nested cStageReferencesKept objects work: the keeping ends only
// when the outermost one is destroyed.
thread_local int g_nStageReferencesKept = 0;

const cPaletteLists* PaletteOf(int palette) {
  const cDataContext& context = DataContext();
  if (palette == kPaletteCommon) return &context.common;
  if (palette == kPaletteStage) return &context.stage;
  return nullptr;
}

// The overload is chosen by a null pointer of the record type, so PaletteList<T> finds its list
// without a specialisation for each class.
cVector<cEdBlock>* ListIn(const cPaletteLists& lists, const cEdBlock*) { return lists.pBlocks; }
cVector<cEdChara>* ListIn(const cPaletteLists& lists, const cEdChara*) { return lists.pCharas; }
cVector<cEdItem>* ListIn(const cPaletteLists& lists, const cEdItem*) { return lists.pItems; }

}  // namespace

cDataContext& DataContext() {
  // Constructed on the first call and used whenever no other context is installed.
  static cDataContext programContext;
  cDataContext* inUse = g_pContextInUse.load();
  return inUse ? *inUse : programContext;
}

cDataContext* SetDataContext(cDataContext* context) { return g_pContextInUse.exchange(context); }

cStageReferencesKept::cStageReferencesKept() { ++g_nStageReferencesKept; }
cStageReferencesKept::~cStageReferencesKept() { --g_nStageReferencesKept; }
bool StageReferencesKept() { return g_nStageReferencesKept > 0; }

template <class T>
cVector<T>* PaletteList(int palette) {
  const cPaletteLists* lists = PaletteOf(palette);
  return lists ? ListIn(*lists, static_cast<const T*>(nullptr)) : nullptr;
}

template <class T>
size_t PaletteSize(int palette) {
  const cVector<T>* list = PaletteList<T>(palette);
  return list ? list->size() : 0;
}

template <class T>
T* PaletteEntry(int palette, int index) {
  cVector<T>* list = PaletteList<T>(palette);
  // A null list and an index outside it both give null; with 3 entries, index 3 and index -1 are
  // both outside.
  if (!list || !InRange(index, list->size())) return nullptr;
  return &(*list)[index];
}

// The templates are defined only here, so they are instantiated for the three record classes; any
// other class would fail to link.
#define KORVANE_PALETTE_CLASS(T)            \
  template cVector<T>* PaletteList<T>(int); \
  template size_t PaletteSize<T>(int);      \
  template T* PaletteEntry<T>(int, int);
KORVANE_PALETTE_CLASS(cEdBlock)
KORVANE_PALETTE_CLASS(cEdChara)
KORVANE_PALETTE_CLASS(cEdItem)
#undef KORVANE_PALETTE_CLASS
