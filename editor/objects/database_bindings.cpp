/*
 * Builds the list of dialog templates with the control ids bound on each, so the linked templates
 * can be checked. The ten page entries come from building each page class over a throwaway
 * database set and reading its tab's template and its ControlIds. The two frame dialogs take the
 * ids from their binding tables and add OK, Cancel and the own canvas. The animation pattern
 * dialog and the cell picker are listed by hand, so a control added to either must also be added
 * here.
 */
#include "editor/objects/database_bindings.h"

#include "editor/objects/anime_pages.h"
#include "editor/objects/frame_dialogs.h"
#include "editor/objects/frame_pages.h"
#include "editor/objects/kind_effect_pages.h"
#include "editor/objects/media_pages.h"
#include "project/database.h"

namespace {

template <class Page, class List>
BindingTableInfo PageInfo(const char* name, List& list) {
  // Built with no sheet and never shown as a window: only the tables its constructor fills are
  // read.
  Page page(nullptr, list);
  return {page.Tab().templateId, name, page.ControlIds()};
}

template <class Frame>
BindingTableInfo FrameDialogInfo(uint16_t templateId, const char* name) {
  std::vector<uint16_t> ids = TableIds(cFrameDlg<Frame>::Table());
  for (uint16_t id : {kIdcOk, kIdcCancel, kIdcOwnCanvas}) ids.push_back(id);
  return {templateId, name, ids};
}

}  // namespace

std::vector<BindingTableInfo> DatabaseBindingTables() {
  // The pages are made over lists of their own, so the program's set stays untouched.
  cEdDatabase scratch;
  std::vector<BindingTableInfo> tables = {
      PageInfo<cAnimeSetPage>("animation set page", scratch.m_vAnimeSet),
      PageInfo<cAnimePage>("animation page", scratch.m_vAnime),
      PageInfo<cBmpCharaExcPage>("character-exclusive bitmap page", scratch.m_vBmpCharaExc),
      PageInfo<cSwordTypePage>("sword type page", scratch.m_vSwordType),
      PageInfo<cEffectPage>("effect page", scratch.m_vEffect),
      PageInfo<cCharaEffectPage>("character effect page", scratch.m_vCharaEffect),
      PageInfo<cScrEffectPage>("screen effect page", scratch.m_vScrEffect),
      PageInfo<cPicturePage>("picture page", scratch.m_vPicture),
      PageInfo<cSoundPage>("sound effect page", scratch.m_vSound),
      PageInfo<cBgmPage>("BGM page", scratch.m_vBgm),
      FrameDialogInfo<cEdSwordFrame>(kTemplateSwordPos, "sword position dialog"),
      FrameDialogInfo<cEdEffectFrame>(kTemplateEffectFrame, "effect frame dialog"),
      {kTemplateAnimePattern,
       "animation pattern dialog",
       {kIdcPatternFrames, kIdcPatternInsert, kIdcPatternDelete, kIdcPatternRun, kIdcPatternCell,
        kIdcPatternCellSpin, kIdcPatternTime, kIdcPatternTimeSpin, kIdcPreview, kIdcOk,
        kIdcCancel, kIdcOwnCanvas}},
      {kTemplateGraphicCell, "graphic cell picker", {kIdcOwnCanvas}},
  };
  // The ten pages come first in tab order, then the dialogs and the picker.
  return tables;
}
