#pragma once
// The pages of the commands that change a character:
// - "アイテムの取得" (template 268): a palette (the common one, or the stage's unless a
//   common palette entry is being edited) and an item of it from entry 1; a note on flow
//   changes shows when the command belongs to a character's flow or to a flow that an
//   item's flow change carries.
// - "グラフィックの変更" (template 232): the graphic kind, the cell number (or the entry of
//   the character-exclusive bitmaps) with the cell picker, and the offset added to the
//   character's frame, each range following the kind; a 32 × 32 preview shows the
//   character as the controls hold it, cut to its picture.
// - "基本アニメセットの変更" (template 230): an entry of the anim-set database, numbered
//   from 001 for entry 0.
// - "アニメの実行" (template 227): an entry of the anim database from entry 1.
// None of them has a time: a new command gets time 0 and runs in parallel.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/controls/binding.h"
#include "editor/controls/dialog_bindings.h"
#include "editor/flow/command_page.h"

class cItemGetPage : public cCommandPage {
 public:
  explicit cItemGetPage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds();

 protected:
  CommandTable Table() override;
  void InitView() override;
  void UpdateView() override;

 private:
  std::vector<std::string> m_vItems;
};

// Whether the item-get page shows its note: in a character's flow, or in a flow an item's
// flow change carries.
bool ItemGetNoteShown(bool charaSheetOpen, bool itemSheetOpen, bool flowChangeOpen);

class cGraphicChangePage : public cCommandPage {
 public:
  explicit cGraphicChangePage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds();

  // Draws the character of the kind, number and offset the controls show into the canvas.
  void DrawPreview(unsigned canvasId);

 protected:
  CommandTable Table() override;
  void AttachOwn() override;
  void UpdateView() override;
  void Redraw() override;
  bool OwnCommand(WORD id, WORD code) override;

 private:
  cgCanvas m_Preview;
  cgButton m_Pick;
};

// A page of one combo box over a database's names (param 0).
class cEntryComboPage : public cCommandPage {
 public:
  std::vector<uint16_t> BoundIds() { return TableIds(Table()); }

 protected:
  // The page's template and new value of parameter 0; the combo's id, its rows and the
  // value of its first row.
  cEntryComboPage(WORD templateId, int32_t newEntry, const CommandPageArgs& args,
                  uint16_t comboId, std::vector<std::string> rows, int32_t offset);
  CommandTable Table() override;

 private:
  uint16_t m_nComboId;
  std::vector<std::string> m_vRows;
  int32_t m_nOffset;
};

class cAnimSetChangePage : public cEntryComboPage {
 public:
  explicit cAnimSetChangePage(const CommandPageArgs& args);
};

class cAnimRunPage : public cEntryComboPage {
 public:
  explicit cAnimRunPage(const CommandPageArgs& args);
};

// The rows of the two anim pages: "%03d name" of entry + 1 from anim-set entry 0; of the
// entry from anim entry 1.
std::vector<std::string> AnimeSetRows();
std::vector<std::string> AnimeRunRows();

// The templates of these pages with the ids their code binds or touches.
std::vector<BindingTableInfo> CharaChangeBindingTables();
