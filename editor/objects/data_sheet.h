#pragma once
// The block, character and item data windows: modeless property sheets over the pages
// of one record class. A window makes its pages (each with a copy of the edited record),
// selects the page it last showed (kept in the editor configuration), hands a page's copy
// to the other pages when that page is left (Distribute), and runs its owner's step once
// its first page's window is gone (the main editor's PickBlock, PickChara or PickItem).
//
// The open data window of each class: the last one made. A window's constructor sets
// its own pointer and clears the other two (the row dialogs opened from a page find the
// window they edit for through them); its destructor clears its own.

#include <functional>
#include <new>
#include <vector>

#include "base/error_box.h"
#include "editor/controls/prop_sheet.h"
#include "editor/objects/data_page.h"
#include "editor/shell/project_load.h"

class cBlockDataSheet;
class cCharaDataSheet;
class cItemDataSheet;

extern cBlockDataSheet* g_lpBlockSheet;
extern cCharaDataSheet* g_lpCharaSheet;
extern cItemDataSheet* g_lpItemSheet;

// What a data window uses of the editor around it.
struct DataSheetServices {
  // The owner's step once the window has closed.
  std::function<void()> afterClose;
};

template <class Record>
class cDataSheet : public cPropSheet {
 public:
  using Traits = DataRecordTraits<Record>;

  cDataSheet(cDialog* parent, cWndManager* manager, DataSheetServices services)
      : cPropSheet(parent, manager), m_Services(std::move(services)) {}
  // The pages go first (their windows with them), then the sheet.
  ~cDataSheet() override {
    for (cDataPage<Record>*& page : m_vPage) SafeDelete(page);
    m_vPage.clear();
  }

  // Makes the pages and the window (start page 0, so that the first page always
  // exists), titles it and selects the page last shown. 0 when a page cannot be
  // allocated (after "メモリが不足しています！") or the window cannot be made.
  int Create() {
    if (!MakePages()) {
      OutOfMemory();
      return 0;
    }
    for (cDataPage<Record>* page : m_vPage) AddPage(page, page->m_nTemplateId);
    if (!cPropSheet::Create(Title())) return 0;
    int last = Traits::LastPage(EditConfig());
    if (last < 0 || last >= PageCount()) last = 0;
    SetPage(last);
    return 1;
  }

  // The copy of the page that was left, given to the other pages.
  void Distribute(const Record& record, int from) {
    for (int i = 0; i < PageCount(); ++i) {
      if (i != from) m_vPage[static_cast<size_t>(i)]->TakeRecord(record);
    }
  }

  int PageCount() const { return static_cast<int>(m_vPage.size()); }
  cDataPage<Record>* Page(int index) const {
    return index >= 0 && index < PageCount() ? m_vPage[static_cast<size_t>(index)] : nullptr;
  }
  // The owner's step, once.
  void AfterClose() {
    if (m_bClosed) return;
    m_bClosed = 1;
    if (m_Services.afterClose) m_Services.afterClose();
  }

 protected:
  virtual const char* Title() const = 0;
  // Appends the pages in tab order; false when one cannot be allocated.
  virtual bool MakePages() = 0;
  // Appends a page made with new (std::nothrow); false when it could not be made.
  bool Add(cDataPage<Record>* page) {
    if (!page) return false;
    m_vPage.push_back(page);
    return true;
  }

  std::vector<cDataPage<Record>*> m_vPage;
  DataSheetServices m_Services;
  int m_bClosed = 0;
};
