/*
 * Builds the sword type and effect pages by handing cFramePage each page's frame list, row text,
 * buttons and frame editor template, then adds the entry's own controls. These are the bitmap
 * paths bound as text, the name-from-file rule tied to a bitmap edit, and a browse button for each
 * path that opens under its own bitmap folder with the bitmap filter.
 */
#include "editor/objects/frame_pages.h"

#include "editor/objects/frame_rows.h"

namespace {

const char* const kBitmapFilter = "BitmapFile ( *.bmp )";

}  // namespace

cSwordTypePage::cSwordTypePage(cDatabaseSheet* sheet, cVector<cEdSwordType>& list)
    : cFramePage(sheet, kDbSwordType, list, kIdcSwordFrames, &SwordFrameRow,
                 {kIdcSwordInsert, kIdcSwordEdit, kIdcSwordDelete}, kTemplateSwordPos) {
  using S = cEdSwordType;
  m_Table.push_back(TextRow(kIdcLeftBmp, &S::m_strLeftBmp, kPathBuffer - 1, 0));
  m_Table.push_back(TextRow(kIdcRightBmp, &S::m_strRightBmp, kPathBuffer - 1, 0));
  // The entry's name follows the left bitmap's file, not the right one.
  UseNameFromFile(&S::m_bNameFromFile, kIdcLeftBmp);
  AddBrowse({kIdcLeftBrowse, "bmp\\sword\\", "ビットマップの選択", kBitmapFilter, "bmp",
             kIdcLeftBmp});
  AddBrowse({kIdcRightBrowse, "bmp\\sword\\", "ビットマップの選択", kBitmapFilter, "bmp",
             kIdcRightBmp});
}

cEffectPage::cEffectPage(cDatabaseSheet* sheet, cVector<cEdEffect>& list)
    : cFramePage(sheet, kDbEffect, list, kIdcEffectFrames, &EffectFrameRow,
                 {kIdcEffectInsert, kIdcEffectEdit, kIdcEffectDelete}, kTemplateEffectFrame) {
  using E = cEdEffect;
  m_Table.push_back(TextRow(kIdcPath, &E::m_strPath, kPathBuffer - 1, 0));
  UseNameFromFile(&E::m_bNameFromFile, kIdcPath);
  // Cell sizes start at 1 here, while the frame editor's width and height start at 0, so an
  // effect's cell can never be zero wide or high.
  m_Table.push_back(EditRow(kIdcWidth, &E::m_nCellWidth, 1, 640, kIdcWidthSpin));
  m_Table.push_back(EditRow(kIdcHeight, &E::m_nCellHeight, 1, 480, kIdcHeightSpin));
  m_Table.push_back(CheckRow(kIdcAllowHuge, &E::m_bAllowHuge));
  AddBrowse({kIdcBrowse, "bmp\\effect\\", "ビットマップの選択", kBitmapFilter, "bmp", kIdcPath});
}
