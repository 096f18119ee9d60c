#pragma once
// The event dialog (template 161, "イベント"): one world-map event with its name and its
// pages (what the event is on the map: a world that starts a stage, a road or a wall; its
// picture, its world number and name, and when it appears). It edits a copy and writes it
// back at OK, after the world map's undo snapshot. The world map window opens it on a
// placed event or a new one, the event palette on a template (through its list's row
// editor).

#include <windows.h>

#include <string>
#include <vector>

#include "base/checked.h"
#include "editor/controls/binding.h"
#include "editor/controls/dialog_bindings.h"
#include "editor/controls/input_dialogs.h"
#include "editor/controls/list.h"
#include "project/val_info.h"
#include "project/world_map.h"

// Which of a page's fields may be edited: the world fields (number, name, start stage, the
// two checks, the game-clear action) for a world only, the variable's value and comparison
// only with a variable chosen.
struct EventPageEnables {
  bool worldFields = true;
  bool variableFields = false;
};
EventPageEnables EventPageRules(int type, int variable);

// The graphic combo's texts: "1" to "n" for a sheet of that height in 32-pixel rows.
std::vector<std::string> EventGraphicTexts(int sheetHeight);
// The variable combo's texts: "変数条件なし", then "%03d %s" for each common variable from 1.
std::vector<std::string> VariableTexts(const cVector<cEdValInfo>& names);
// A page list row: "ワールド番号 %d".
std::string PageRowText(const cEdEventPage& page);

class cWorldEventDlg : public cItemDialog {
 public:
  // The event is context.record; context.newRow says the caller made it for this dialog.
  // The world map window opens it with no list, the event palette through its list.
  cWorldEventDlg(WORD templateId, cDialog* parent, cWndManager* manager, int kind,
                 int centreOnList, cControl* list, const ItemEditContext& context);

  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

  // The page fields' controls (the template check walks the table too).
  static const std::vector<BindingRow<cEdEventPage>>& PageTable();

  cEdEvent* m_lpEvent = nullptr;
  int m_bNew = 0;
  cEdEvent m_Event;  // the copy the controls edit
  cVector<cEdEventPage> m_vWorkPages;
  cEdEventPage m_EditPage;
  cgList<cEdEventPage> m_PageList;
  cgTextEdit m_Name;
  cgCanvas m_Preview;
  cButton m_RenameButton;  // where the name prompt opens
  cBoundControls m_PageControls;
  std::vector<std::string> m_vGraphicTexts;
  std::vector<std::string> m_vVariableTexts;

 protected:
  void AttachPrompt() override;

 private:
  // The page fields show the edit record (the list's current page).
  void ShowPage();
  // The enable rules on what the controls show; a road or a wall gets world number 0.
  void ApplyRules();
  // The graphic preview: the page's picture in the look its world number gives.
  void DrawPreview();
  void BrowseStage();
  void RenameVariable();
  // Every control but the list stores its value, and the page goes into the list's copy.
  void StoreControls();
  template <class T>
  T* Control(unsigned id) const {
    return static_cast<T*>(m_PageControls.Find(id));
  }
};
