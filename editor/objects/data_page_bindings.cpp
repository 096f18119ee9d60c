/*
 * Builds, for each block, character and item data page, a record of its template id, a label and
 * every control id it binds or touches, by constructing each page without a window or record and
 * asking it for its ids. The editing state's three edited-record pointers are nulled for the
 * construction and put back afterwards.
 */
#include "editor/objects/data_page_bindings.h"

#include "editor/objects/block_page.h"
#include "editor/objects/chara_pages.h"
#include "editor/objects/item_page.h"

namespace {

// The page lives only inside this call; only its template id and control ids outlive it.
template <class Page, class... Args>
BindingTableInfo PageInfo(const char* name, Args... args) {
  Page page(args...);
  return {page.m_nTemplateId, name, page.ControlIds()};
}

}  // namespace

std::vector<BindingTableInfo> DataPageBindingTables() {
  // The pages are made without a window and without an edited record, so that no record
  // of the editor is touched.
  cStageEditState& state = StageEditState();
  cEdBlock* block = state.m_lpEditBlock;
  cEdChara* chara = state.m_lpEditChara;
  cEdItem* item = state.m_lpEditItem;
  // The first pages read the edited record from the editing state in their constructors and bind
  // it when it is non-null, so nulling these makes them bind nothing.
  state.m_lpEditBlock = nullptr;
  state.m_lpEditChara = nullptr;
  state.m_lpEditItem = nullptr;
  std::vector<BindingTableInfo> tables = {
      PageInfo<cBlockPage>("block page", nullptr),
      PageInfo<cCharaBasicPage>("character page 1", nullptr),
      PageInfo<cCharaStatePage>("character page 2", nullptr, nullptr),
      PageInfo<cCharaAbilityPage>("character page 3", nullptr, nullptr),
      PageInfo<cCharaFlowPage>("character page 4", nullptr, nullptr),
      PageInfo<cItemBasicPage>("item page 1", nullptr),
      PageInfo<cItemEffectPage>("item page 2", nullptr, nullptr),
  };
  state.m_lpEditBlock = block;
  state.m_lpEditChara = chara;
  state.m_lpEditItem = item;
  return tables;
}
