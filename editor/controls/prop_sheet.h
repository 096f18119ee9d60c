#pragma once
// A property sheet over ordinary dialogs of the framework, always modeless. The pages'
// templates are popup dialogs with a caption: the sheet makes them its children and shows
// the caption on the tab, so one template can also run as a modal dialog. The opener
// registers the sheet with the window manager together with its pointer to it; when the
// author closes the sheet the manager's filter deletes the object through that pointer.

#include <windows.h>
#include <prsht.h>

#include <vector>

#include "base/checked.h"
#include "base/window.h"
#include "editor/controls/modeless.h"

class cPropSheet;

// A page: a modeless dialog of window kind 2 that knows its sheet and the sheet's parent.
class cPropPage : public cModelessDialog {
 public:
  cPropPage() { m_nKind = 2; }
  // The editor's idle pass, for the current page only.
  virtual void OnIdle() {}

  cPropSheet* m_lpSheet = nullptr;
  cDialog* m_lpParentClass = nullptr;
};

class cPropSheet : public cManagedWindow {
 public:
  cPropSheet(cDialog* parent, cWndManager* manager);
  ~cPropSheet() override;

  void AddPage(cPropPage* page, WORD templateId);
  // Builds and shows the sheet; 0 (after "ウインドウの生成に失敗！" and WM_CLOSE to the
  // parent) when it cannot be made.
  int Create(const char* caption);
  // Takes the sheet off the manager's list and forgets the pages (their objects belong to
  // the derived sheet).
  void Destroy();
  void SetPage(int index);
  int GetPage() const;
  void IdleActivePage();

  int m_nMode = 1;
  HWND m_hParent = nullptr;
  cDialog* m_lpParentDlg = nullptr;
  cWndManager* m_lpWndManager = nullptr;
  cVector<cPropPage*> m_Pages;
  std::vector<HPROPSHEETPAGE> m_hPages;
  INT_PTR m_nResult = 0;

 private:
  static INT_PTR CALLBACK PageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
  static int CALLBACK SheetCallback(HWND wnd, UINT message, LPARAM lParam);
  int m_bDestroyed = 0;
};
