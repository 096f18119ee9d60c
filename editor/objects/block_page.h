#pragma once
// The block data window "ブロックデータ" and its one page (template 137): a block of the
// common or the stage palette, a block placed on the map, or the project's default block.
// The page edits its inheritance source and eleven inheritance flags, the name, the
// appearance conditions, the graphic, the drawing order, the transparency, the mark, the
// block type, the ignored faction, the action with its X, the item it gives and the
// block-summon lock.

#include <string>
#include <vector>

#include "editor/objects/data_page_first.h"
#include "editor/objects/data_sheet.h"
#include "project/block.h"

class cBlockPage : public cFirstDataPage<cEdBlock> {
 public:
  explicit cBlockPage(cDataSheet<cEdBlock>* sheet);

  cEnableRules Rules() const override;
  void Redraw() override;

 protected:
  const InheritTable& Inherit() const override { return BlockInheritTable(); }
  void PrepareShow() override;
  // Another entry's action is shown as it is stored.
  void EntryStepped() override;

 private:
  // The action's X range; a change the author makes sets its default X.
  void OnAction();
  // The item palette chosen: its entries in 12640.
  void OnItemPalette();
  void FillItemRows(int palette);

  std::vector<std::string> m_vItemRows;
  int m_nLastAction = kNoLastAction;
};

class cBlockDataSheet : public cDataSheet<cEdBlock> {
 public:
  // Becomes the open block data window.
  cBlockDataSheet(cDialog* parent, cWndManager* manager, DataSheetServices services);
  ~cBlockDataSheet() override;
  cBlockPage* BlockPage() const { return static_cast<cBlockPage*>(Page(0)); }

 protected:
  const char* Title() const override { return "ブロックデータ"; }
  bool MakePages() override;
};
