#pragma once
// The editors of one sword position (template 223 "ソードの位置") and of one effect frame
// (template 236 "アニメ"): modal dialogs whose controls are bound straight to the frame
// the list opened them on. OK writes the controls into the frame; Cancel and the close
// box leave it as it was.

#include <vector>

#include "editor/controls/dialog_bindings.h"
#include "editor/controls/input_dialogs.h"
#include "project/anime_data.h"
#include "project/effect_data.h"

template <class Frame>
class cFrameDlg : public cItemDialog {
 public:
  // The context's record is the frame.
  cFrameDlg(WORD templateId, cDialog* parent, cWndManager* manager, int kind, int centreOnList,
            cControl* list, const ItemEditContext& context)
      : cItemDialog(templateId, parent, manager, kind, centreOnList, list, context),
        m_lpTarget(static_cast<Frame*>(context.record)) {}

  // The frame's controls.
  static const std::vector<BindingRow<Frame>>& Table();
  void AttachPrompt() override;

  Frame* m_lpTarget = nullptr;
  cBoundControls m_Bound;
};

class cSwordPosDlg : public cFrameDlg<cEdSwordFrame> {
 public:
  using cFrameDlg<cEdSwordFrame>::cFrameDlg;
};

class cEffectFrameDlg : public cFrameDlg<cEdEffectFrame> {
 public:
  using cFrameDlg<cEdEffectFrame>::cFrameDlg;
};
