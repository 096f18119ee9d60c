#pragma once
// The pages of the three summon commands: "ブロック召喚" (template 258), "キャラ召喚"
// (256) and "アイテム召喚" (257). A summon places blocks, characters or items of the
// common or the stage palette in a formation, at a place set relative to the user; the
// block summon can also erase blocks. The command's shot record carries the summon's
// settings. One page class holds what the three share (the time, the palette entry, the
// formation and placement, the animation and sound); each member adds its own rows and
// enables.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/flow/command_page.h"
#include "editor/flow/formation_group.h"
#include "editor/flow/palette_source_combos.h"

class cSummonPage : public cCommandPage {
 public:
  std::vector<uint16_t> BoundIds();

 protected:
  // The palette list a member summons from: the rows of a source's palette, and their
  // refill by the source shown (palette_source_combos.h over blocks, characters or items).
  struct EntryList {
    void (*rows)(std::vector<std::string>& rows, const PaletteSourceForm& form, int source);
    void (*refill)(const cBoundControls& bound, const PaletteSourceForm& form,
                   std::vector<std::string>& rows);
  };
  template <class T>
  static EntryList EntryListOf() {
    return {&PaletteSourceRows<T>, &RefillPaletteEntries<T, int8_t, int16_t>};
  }

  cSummonPage(WORD templateId, EntryList entries, const CommandNewRow& newRow,
              const CommandPageArgs& args);
  CommandTable Table() override;
  void InitView() override;
  void UpdateView() override;
  bool OwnCommand(WORD id, WORD code) override;
  // The rows of the member's own controls.
  virtual CommandTable OwnRows() = 0;
  // The member's own enables.
  virtual void UpdateOwnView() {}
  // The existence time's edit follows its check (the character and item pages).
  void EnableLife();

 private:
  EntryList m_Entries;
  std::vector<std::string> m_vEntryRows;
  cRelabelGroup m_Formation;
};

class cBlockSummonPage : public cSummonPage {
 public:
  explicit cBlockSummonPage(const CommandPageArgs& args);

 protected:
  CommandTable OwnRows() override;
  void UpdateOwnView() override;
};

class cCharaSummonPage : public cSummonPage {
 public:
  explicit cCharaSummonPage(const CommandPageArgs& args);

 protected:
  CommandTable OwnRows() override;
  void UpdateOwnView() override;
};

class cItemSummonPage : public cSummonPage {
 public:
  explicit cItemSummonPage(const CommandPageArgs& args);

 protected:
  CommandTable OwnRows() override;
  void UpdateOwnView() override;
};

// The templates of the summon pages with the ids their code binds or touches.
std::vector<BindingTableInfo> SummonBindingTables();
