#pragma once
// Palettes: three lists of object types (blocks, characters, items) from which the author
// places objects and from which placed objects and stage palette entries inherit groups
// of parameters. Every list keeps entry 0 as the empty type and holds at least two
// entries once read or before it is written.
//
// The common palette (data\CommonPalette.cpltx, twin default\CommonPalette.cpltx) is
// shared by every stage: version; an empty record block (uint32 0, uint32 0); the block,
// character and item lists. Its entries inherit nothing.
//
// A stage's own palette can be kept in a stage palette file (tag pltx, in data\pltx\):
// version; the three lists; no block.

#include <cstdio>

#include "base/checked.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/data_context.h"
#include "project/ed_data.h"
#include "project/item.h"

class cEdStage;

// A palette list of a file: its count, the list made that many default records, each
// entry read.
void ReadBlockList(std::FILE* file, cVector<cEdBlock>& list);
void ReadCharaList(std::FILE* file, cVector<cEdChara>& list);
void ReadItemList(std::FILE* file, cVector<cEdItem>& list);

class cEdCommonPalette : public cEdData {
 public:
  cEdCommonPalette() { SetDefault(); }
  // Registers nothing: the block is empty.
  void RegisterFields(int) override { ClearFields(); }
  // The empty block and the three lists (ReadLists), then EnsureEntries.
  void Read(std::FILE* file) override;
  // EnsureEntries, then the empty block and the three lists.
  void Write(std::FILE* file) override;

  // Each list one empty entry.
  void SetDefault();
  // The three lists of the file: entry 0 of each is reset to the empty type and every
  // entry's inheritance flags are cleared.
  void ReadLists(std::FILE* file);
  // A list shorter than 2 gets the project's default record of its kind as entry 1;
  // then every entry is validated and its references checked. Run after a read, before
  // a write and after the databases changed.
  void EnsureEntries();
  // Validate of every entry; with checkRefs, CheckRefs of every entry too, their references
  // to the stage palette left alone (the common palette belongs to no stage).
  void RefreshInherit(int checkRefs);

  // The lists as palette lists of the record checks.
  cPaletteLists PaletteLists();

  cVector<cEdBlock> m_vBlock;
  cVector<cEdChara> m_vChara;
  cVector<cEdItem> m_vItem;
};

// Makes palette lists the common (kPaletteCommon) or the stage palette (kPaletteStage)
// of DataContext() while it lives; the lists in place before come back at its end.
class cPaletteScope {
 public:
  cPaletteScope(int palette, const cPaletteLists& lists);
  ~cPaletteScope();
  cPaletteScope(const cPaletteScope&) = delete;
  cPaletteScope& operator=(const cPaletteScope&) = delete;

 private:
  cPaletteLists* m_pSlot;
  cPaletteLists m_previous;
};

// Makes lists the common or the stage palette of the program's own context, whatever
// context is in use.
void ConnectProgramPalette(int palette, const cPaletteLists& lists);

// The program's common palette, made with the defaults at its first use; its lists are
// the program's common palette.
cEdCommonPalette& CommonPalette();

// Reads a stage palette file into the stage's palette lists (with stripCR, carriage
// returns are removed from every string read), then re-applies inheritance to every
// placed object that inherits from the stage palette. Entry 0 of each list is reset to
// the empty type, and a list the file left empty gets it; lists are not extended beyond
// what the file holds. 1 on success; 0, with the stage unchanged, when the file cannot be
// opened or is broken.
int LoadStagePalette(cEdStage& stage, const char* path, int stripCR);
// Writes the stage's three palette lists as a stage palette file, as they stand. 1 on
// success; 0 when the file cannot be written (an earlier file stays whole).
int SaveStagePalette(cEdStage& stage, const char* path);
