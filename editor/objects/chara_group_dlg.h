#pragma once
// The character group window (template 271, "キャラのグループ情報"): a small modeless
// window that shows which of the 60 character groups the characters placed on the
// current stage use. It is display only: its 60 push-like boxes ("0" to "59") change
// under program control alone (non-auto check boxes, so a click leaves them as they
// are). The main editor makes it with the palette windows, shows and hides it with the
// character layer and redraws it with them. The main editor's keys work while it is
// active: accelerator table 105 and Space go to the main editor. It cannot be closed by
// its caption button; its placement is saved when it is destroyed.

#include <windows.h>

#include "editor/controls/binding.h"
#include "editor/controls/modeless.h"
#include "editor/objects/chara_groups.h"

constexpr WORD kCharaGroupTemplate = 271;

// The check box of a group: 1453 for group 0, 1413 to 1452 for groups 1 to 40 and 1454 to
// 1472 for groups 41 to 59.
int CharaGroupBoxId(int group);

class cCharaGroupDlg : public cModelessDialog {
 public:
  // Opens at the saved placement, else 8 pixels right of the owner's left edge and 8 below
  // its bottom edge (inside the work area).
  cCharaGroupDlg(cDialog* owner, cWndManager* manager);
  // The window goes while the object is still this window, so that its placement is kept.
  ~cCharaGroupDlg() override { Release(); }

  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Redraw, whenever the main editor or the system has it drawn.
  void OnPaint() override { Redraw(); }

  // The boxes of the groups that the current stage's placed characters use are checked,
  // the others cleared (after the initialisation only).
  void Redraw();

  int32_t m_abUsed[kCharaGroupCount] = {};
  cgCheck<int32_t> m_aBox[kCharaGroupCount];
};

// The opener the editor's start-up puts in its table (window_openers.h).
cModelessDialog* NewCharaGroupWindow(cDialog* owner, cWndManager* manager);
