/*
 * Implements the database window and the part of its pages that does not depend on the record
 * class. The constructor extends the lists, and Create makes all ten pages before the window.
 * Apply stores the pages and saves the files, Draw forwards the idle tick to the current page, and
 * EndEditing runs the closing steps once. The destructor destroys the window before it deletes the
 * pages.
 */
#include "editor/objects/database_sheet.h"

#include <new>
#include <utility>

#include "base/error_box.h"
#include "editor/objects/anime_pages.h"
#include "editor/objects/db_page.h"
#include "editor/objects/frame_pages.h"
#include "editor/objects/kind_effect_pages.h"
#include "editor/objects/media_pages.h"
#include "project/database.h"

// ---- the page base ----

cDbPageBase::cDbPageBase(cDatabaseSheet* sheet, int file) : m_lpDatabase(sheet), m_nFile(file) {}

// A page that has not yet been given the sheet's handle finds it as the parent of its own window.
// The result is null before the page window exists.
HWND cDbPageBase::SheetWindow() const {
  if (m_hPropSheet) return m_hPropSheet;
  return m_hWnd ? ::GetParent(m_hWnd) : nullptr;
}

void cDbPageBase::SendChanged() {
  HWND sheet = SheetWindow();
  if (sheet && m_hWnd) ::SendMessageA(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// ---- the sheet ----

cDatabaseSheet::cDatabaseSheet(cDialog* parent, cWndManager* manager,
                               DatabaseSheetServices services)
    : cPropSheet(parent, manager), m_Services(std::move(services)) {
  // Runs before any page exists, so each page's constructor sees its list already extended.
  EnsureDatabaseEntries(Database());
}

cDatabaseSheet::~cDatabaseSheet() {
  // A window still open here is deleted by its owner, which is going away itself: its
  // step after the window is not run on it.
  m_Services.afterEdit = nullptr;
  // The window goes first, while its pages can still answer its messages.
  Destroy();
  for (cDbPageBase*& page : m_apPage) {
    delete page;
    page = nullptr;
  }
}

// If an allocation fails, the pages already made stay in m_apPage and the destructor frees them.
int cDatabaseSheet::Create() {
  cEdDatabase& database = Database();
  m_apPage[kDbAnimeSet] = new (std::nothrow) cAnimeSetPage(this, database.m_vAnimeSet);
  m_apPage[kDbAnime] = new (std::nothrow) cAnimePage(this, database.m_vAnime);
  m_apPage[kDbBmpCharaExc] = new (std::nothrow) cBmpCharaExcPage(this, database.m_vBmpCharaExc);
  m_apPage[kDbSwordType] = new (std::nothrow) cSwordTypePage(this, database.m_vSwordType);
  m_apPage[kDbEffect] = new (std::nothrow) cEffectPage(this, database.m_vEffect);
  m_apPage[kDbCharaEffect] = new (std::nothrow) cCharaEffectPage(this, database.m_vCharaEffect);
  m_apPage[kDbScrEffect] = new (std::nothrow) cScrEffectPage(this, database.m_vScrEffect);
  m_apPage[kDbPicture] = new (std::nothrow) cPicturePage(this, database.m_vPicture);
  m_apPage[kDbSound] = new (std::nothrow) cSoundPage(this, database.m_vSound);
  m_apPage[kDbBgm] = new (std::nothrow) cBgmPage(this, database.m_vBgm);
  // The sheet is never built with a page missing.
  for (cDbPageBase* page : m_apPage) {
    if (!page) {
      OutOfMemory();
      return 0;
    }
  }
  // Each tab gets its template from kDatabaseTabs, so the array order and the tab order are the
  // same.
  for (int tab = 0; tab < kDatabaseFiles; ++tab) AddPage(m_apPage[tab], kDatabaseTabs[tab].templateId);
  return cPropSheet::Create("データベース");
}

void cDatabaseSheet::Apply() {
  for (cDbPageBase* page : m_apPage) {
    // A page that was never shown has no window and stores nothing, so its list keeps the entries
    // it had before.
    if (page) page->StoreToDatabase();
  }
  // Runs even when no page was shown.
  Database().SaveAll();
}

void cDatabaseSheet::Draw(int tick) {
  const int tab = GetPage();
  if (tab < 0 || tab >= kDatabaseFiles || !m_apPage[tab]) return;
  m_apPage[tab]->DrawPreview(tick);
}

bool cDatabaseSheet::ShowsAnimatedPreview() const {
  const int tab = GetPage();
  return tab == kDbAnimeSet || tab == kDbAnime;
}

void cDatabaseSheet::EndEditing() {
  // The flag turns any second call into a no-op, so the music stop and the owner's step run only
  // once.
  if (m_bEnded) return;
  m_bEnded = 1;
  if (m_Services.music) m_Services.music->Stop();
  if (m_Services.afterEdit) m_Services.afterEdit();
}

void RebuildCharaExcBitmaps(const DatabaseSheetServices& services) {
  if (!services.loadCharaExc || !services.charaExcSurfaces) return;
  // Rebuilt from the database set's list, so it must run after the pages' StoreToDatabase to see
  // the new entries.
  if (!services.loadCharaExc(*services.charaExcSurfaces, Database().m_vBmpCharaExc)) {
    ShowErrorF("キャラの専用bmpの生成に失敗しました！");
  }
}
