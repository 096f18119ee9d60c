// The open data window, from the pointers each data window sets while it is open. (In a
// file of its own: a test program that stands in its own open window for the condition
// pages defines CurrentDataWindow itself and so never links this one.)
#include "editor/objects/block_page.h"
#include "editor/objects/chara_pages.h"
#include "editor/objects/item_page.h"
#include "editor/objects/open_data_window.h"

OpenDataWindow CurrentDataWindow() {
  OpenDataWindow open;
  if (g_lpBlockSheet) {
    open.kind = kBlockDataWindow;
    open.tab = g_lpBlockSheet->GetPage();
  } else if (g_lpCharaSheet) {
    open.kind = kCharaDataWindow;
    open.tab = g_lpCharaSheet->GetPage();
  } else if (g_lpItemSheet) {
    open.kind = kItemDataWindow;
    open.tab = g_lpItemSheet->GetPage();
    const cItemEffectPage* effects = g_lpItemSheet->EffectPage();
    open.itemEffectDialogOpen = effects && effects->m_lpOpenDialog;
  }
  return open;
}
