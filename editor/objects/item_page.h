#pragma once
// The item data window "アイテムデータ" and its first page (template 202, "1"): an item of
// the common or the stage palette, an item placed on the map, or the project's default
// item. The page edits the inheritance source and flags 0 to 7, the name, the appearance
// conditions, the start offsets, the graphic, the Z order, the transparency and the mark.

#include "editor/objects/data_page_first.h"
#include "editor/objects/data_sheet.h"
#include "project/item.h"

class cItemBasicPage : public cFirstDataPage<cEdItem> {
 public:
  explicit cItemBasicPage(cDataSheet<cEdItem>* sheet);

  cEnableRules Rules() const override;
  void Redraw() override;
  std::vector<uint16_t> ControlIds() const override;

 protected:
  const InheritTable& Inherit() const override { return ItemBasicInheritTable(); }
  void InitBegin() override;
  void PrepareShow() override;
};

class cItemDataSheet : public cDataSheet<cEdItem> {
 public:
  // Becomes the open item data window.
  cItemDataSheet(cDialog* parent, cWndManager* manager, DataSheetServices services);
  ~cItemDataSheet() override;
  cItemBasicPage* BasicPage() const { return static_cast<cItemBasicPage*>(Page(0)); }

 protected:
  const char* Title() const override { return "アイテムデータ"; }
  bool MakePages() override;
};
