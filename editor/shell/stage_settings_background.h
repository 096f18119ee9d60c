#pragma once
// The background dialog "背景" (template 136): one background layer of the stage, opened by
// the basic page's list on the record being edited. A layer is a picture named from
// bmp\back\ or a colour of the main palette, whose swatch the dialog shows.

#include <windows.h>

#include <string>
#include <vector>

#include "editor/controls/binding.h"
#include "editor/controls/dialog_bindings.h"
#include "editor/controls/input_dialogs.h"
#include "editor/shell/settings_page.h"

class cEdBackground;

// The folder of the stage backgrounds: a layer stores its picture's name relative to it,
// and the game and the editor load "bmp\back\" followed by that name.
extern const char kBackgroundFolder[];  // "bmp\back\"
// The name a layer stores for a picture chosen with "参照": the chosen path relative to
// bmp\back\ ("sky.bmp", "hills\sky.bmp", or "..\picture\sky.bmp" for a picture beside
// the folder). False, with nothing stored, for a file with no such path (another drive).
bool BackgroundImageName(const char* chosen, std::string* name);

class cBackgroundDlg : public cItemDialog {
 public:
  // The list's row editor (cList::OpenItemDlg): the context's record is the layer.
  cBackgroundDlg(WORD templateId, cDialog* parent, cWndManager* manager, int kind,
                 int centreOnList, cControl* list, const ItemEditContext& context);

  static std::vector<BindingRow<cEdBackground>> Table();

  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;

  cBoundControls m_Bound;
  cgCanvas m_Swatch;

 protected:
  void AttachPrompt() override;

 private:
  void RunRules();
  // The swatch filled with the main palette's entry of the colour number shown.
  void DrawSwatch();
  void ChoosePicture();
};
