#pragma once
// The item data window "アイテムデータ" and its first page (template 202, "1"): an item of
// the common or the stage palette, an item placed on the map, or the project's default
// item. The page edits the inheritance source and flags 0 to 7, the name, the appearance
// conditions, the start offsets, the graphic, the Z order, the transparency and the mark.
// Its second page (template 203, "2") edits the size, how the item is taken, whether it
// shows above the taker's head, its sound and the effect list: the commands that run on
// the character taking it (flags 8 to 12).

#include <string>
#include <vector>

#include "editor/controls/list.h"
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

// The commands an effect list copied: the page takes them when its window is made and
// puts its list's clipboard back when the window goes, so that a copy can be pasted in an
// item window opened later.
extern cVector<cEdCommand> g_ItemCommandClipboard;

// Page "2": the effect list (1095, 0 to 999 commands of the item numbering) edits its rows
// through the item-effect dialog (the editor's openers); its rows show the lines of the
// item numbering by the stored type. A paste corrects the pasted command's references.
class cItemEffectPage : public cDataPage<cEdItem> {
 public:
  cItemEffectPage(cDataSheet<cEdItem>* sheet, cVector<cEdItem>* navigation);

  cEnableRules Rules() const override;
  void Redraw() override;
  std::vector<uint16_t> ControlIds() const override;

  // The effect list, for the row dialogs (their owning list) and the tests.
  cList<cEdCommand>& Effects() { return m_Effects.m_Ctrl; }
  // The item-effect dialog while it runs (null otherwise).
  cItemDialog* m_lpOpenDialog = nullptr;

 protected:
  const InheritTable& Inherit() const override { return ItemEffectInheritTable(); }
  void BindOwn() override;
  void InitBegin() override;
  void AfterShow() override;
  bool PageCommand(WPARAM wParam) override;
  void ListCommand(WPARAM wParam) override;
  void OpenPopupAt(POINT screen) override;
  void OnDestroyPage() override;

 private:
  // The item-effect dialog on a new row (insert) or the current data row.
  void OpenEffectDialog(int insert);

  std::vector<std::string> m_vSoundRows;
  cgList<cEdCommand> m_Effects;
};

class cItemDataSheet : public cDataSheet<cEdItem> {
 public:
  // Becomes the open item data window.
  cItemDataSheet(cDialog* parent, cWndManager* manager, DataSheetServices services);
  ~cItemDataSheet() override;
  cItemBasicPage* BasicPage() const { return static_cast<cItemBasicPage*>(Page(0)); }
  // Page 2, once made (null before).
  cItemEffectPage* EffectPage() const { return static_cast<cItemEffectPage*>(Page(1)); }

 protected:
  const char* Title() const override { return "アイテムデータ"; }
  bool MakePages() override;
};
