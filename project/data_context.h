#pragma once
// The palettes that the record checks read: inheritance (blocks, characters, items) and
// palette references (item grants, shots, summons) name an entry of the common palette or
// of the current stage palette by index. The checks reach both palettes through this
// context only: the program's common palette and stage connect their lists to the
// program's own context, and a test points the checks at small lists of its own. The
// databases are reached through Database() (project/database.h) in the same way.

#include <cstddef>
#include <cstdint>

#include "base/checked.h"

class cEdBlock;
class cEdChara;
class cEdItem;

// The three lists of one palette; a list not connected counts as empty.
struct cPaletteLists {
  cVector<cEdBlock>* pBlocks = nullptr;
  cVector<cEdChara>* pCharas = nullptr;
  cVector<cEdItem>* pItems = nullptr;
};

struct cDataContext {
  cPaletteLists common;  // the common palette
  cPaletteLists stage;   // the current stage's palette
};

// The context in use.
cDataContext& DataContext();
// Makes DataContext() return the given context; null returns to the program's own.
// Returns the previous setting (null for the program's own), to restore it with.
cDataContext* SetDataContext(cDataContext* context);

// Palette codes of inheritance sources and item references.
enum : int8_t { kPaletteNone = 0, kPaletteCommon = 1, kPaletteStage = 2 };

// Whether an index read from a file or typed by the author names an element of a list of
// the given size; a negative index never does.
inline bool InRange(int64_t index, size_t size) {
  return index >= 0 && static_cast<uint64_t>(index) < size;
}

// The list of a record class (cEdBlock, cEdChara, cEdItem) in the palette of a code
// (kPaletteCommon or kPaletteStage); null for any other code or a list not connected.
template <class T>
cVector<T>* PaletteList(int palette);
// The length of that list, 0 without one.
template <class T>
size_t PaletteSize(int palette);
// Entry index of that list, or null when the index lies outside it.
template <class T>
T* PaletteEntry(int palette, int index);
// While one lives, on its thread, no index of the stage palette counts as outside it.
// The common palette belongs to no stage: when it checks its entries' references, the
// stage entries its commands name are kept whatever stage is open (none is while the
// project loads).
class cStageReferencesKept {
 public:
  cStageReferencesKept();
  ~cStageReferencesKept();
  cStageReferencesKept(const cStageReferencesKept&) = delete;
  cStageReferencesKept& operator=(const cStageReferencesKept&) = delete;
};
bool StageReferencesKept();

// Whether a palette code of kPaletteCommon or kPaletteStage names an index outside that
// palette's list of T. Other codes name no palette and are never outside.
template <class T>
bool OutsidePalette(int palette, int index) {
  if (palette == kPaletteStage && StageReferencesKept()) return false;
  return (palette == kPaletteCommon || palette == kPaletteStage) &&
         !InRange(index, PaletteSize<T>(palette));
}
