#pragma once
// The sword type page (tab 3, SwordType.dat: the bitmaps for either facing and the
// positions of the swing) and the effect page (tab 4, Effect.dat: a bitmap cut into
// cells and the frames that play them). Both keep a frame list of the entry being edited
// whose rows open their frame editor; a changed frame list is written back into the
// entry at once.

#include <vector>

#include "editor/objects/db_page.h"
#include "editor/objects/frame_dialogs.h"
#include "editor/objects/frame_list.h"
#include "project/anime_data.h"
#include "project/effect_data.h"

// A page with a frame list over the edit record's frames and the frame editor Dialog.
template <class Rec, class Frame, class Dialog>
class cFramePage : public cDbPage<Rec> {
 public:
  cFramePage(cDatabaseSheet* sheet, int file, cVector<Rec>& list, uint16_t listId,
             typename cFrameList<Frame>::TextFunc text,
             const typename cFrameList<Frame>::Buttons& buttons, WORD dialogTemplate)
      : cDbPage<Rec>(sheet, file, list), m_nDialogTemplate(dialogTemplate) {
    m_Frames.Bind(listId, nullptr, &this->m_Edit.m_vFrame, nullptr, std::move(text), buttons);
  }
  ~cFramePage() override { SafeDelete(m_lpDialog); }

  cList<Frame>& Frames() { return m_Frames.List(); }
  std::vector<uint16_t> ControlIds() const override {
    std::vector<uint16_t> ids = cDbPage<Rec>::ControlIds();
    const auto& buttons = m_Frames.m_Buttons;
    for (uint16_t id : {m_Frames.Id(), buttons.insert, buttons.edit, buttons.remove}) {
      ids.push_back(id);
    }
    return ids;
  }

 protected:
  void AttachOwn() override { m_Frames.Attach(this); }
  DbCommandFlow PageCommand(WPARAM wParam, LPARAM) override {
    bool changed = false;
    if (m_Frames.PageCommand(wParam, m_lpDialog, m_nDialogTemplate, this->m_lpWndManager,
                             &changed) &&
        changed) {
      this->List().StoreEdit();
    }
    return DbCommandFlow::kGoOn;
  }
  bool OpenOwnPopupAt(POINT screen) override { return m_Frames.OpenPopupAt(this, screen); }

  cFrameList<Frame> m_Frames;
  Dialog* m_lpDialog = nullptr;
  WORD m_nDialogTemplate = 0;
};

class cSwordTypePage : public cFramePage<cEdSwordType, cEdSwordFrame, cSwordPosDlg> {
 public:
  cSwordTypePage(cDatabaseSheet* sheet, cVector<cEdSwordType>& list);
};

class cEffectPage : public cFramePage<cEdEffect, cEdEffectFrame, cEffectFrameDlg> {
 public:
  cEffectPage(cDatabaseSheet* sheet, cVector<cEdEffect>& list);

 protected:
  // The page applies the name-from-file rule from the first command on.
  void InitEnd() override {}
};
