/*
 * Supplies the binding tables of the two frame editors and the way each dialog attaches them. Each
 * table is a function-local static, built on its first call and then reused by every dialog of
 * that frame type. AttachPrompt hides the own-drawn canvas, drops any earlier bindings, and binds
 * the table only when a frame was given. The two explicit instantiations at the end emit the class
 * for both frame types.
 */
#include "editor/objects/frame_dialogs.h"

#include "editor/objects/database_rc.h"

template <>
const std::vector<BindingRow<cEdSwordFrame>>& cFrameDlg<cEdSwordFrame>::Table() {
  using F = cEdSwordFrame;
  static const std::vector<BindingRow<F>> table = {
      EditRow(kIdcSwordX, &F::m_nOffsetX, -320, 320, kIdcSwordXSpin),
      EditRow(kIdcSwordY, &F::m_nOffsetY, -240, 240, kIdcSwordYSpin),
      CheckRow(kIdcSwordMirrorX, &F::m_bMirrorX),
      CheckRow(kIdcSwordMirrorY, &F::m_bMirrorY),
      ComboRow(kIdcSwordDirection, &F::m_nDirection, SwordDirectionNames, 0),
      EditRow(kIdcSwordSrcX, &F::m_nSrcX, 0, 639, kIdcSwordSrcXSpin),
      EditRow(kIdcSwordSrcY, &F::m_nSrcY, 0, 479, kIdcSwordSrcYSpin),
      EditRow(kIdcWidth, &F::m_nWidth, 0, 640, kIdcWidthSpin),
      EditRow(kIdcHeight, &F::m_nHeight, 0, 480, kIdcHeightSpin),
      EditRow(kIdcSwordTime, &F::m_nTime, 0, 999, kIdcSwordTimeSpin),
  };
  return table;
}

template <>
const std::vector<BindingRow<cEdEffectFrame>>& cFrameDlg<cEdEffectFrame>::Table() {
  using F = cEdEffectFrame;
  static const std::vector<BindingRow<F>> table = {
      EditRow(kIdcFrameCell, &F::m_nCell, 0, 640, kIdcFrameCellSpin),
      EditRow(kIdcFrameTime, &F::m_nTime, 0, 999, kIdcFrameTimeSpin),
  };
  return table;
}

template <class Frame>
void cFrameDlg<Frame>::AttachPrompt() {
  ::ShowWindow(::GetDlgItem(m_hWnd, kIdcOwnCanvas), SW_HIDE);
  // Clearing first means an earlier attach leaves no bindings next to the new ones; with no target
  // frame the controls stay unbound.
  m_Bound.Clear();
  if (m_lpTarget) m_Bound.Bind(this, Table(), *m_lpTarget);
}

template class cFrameDlg<cEdSwordFrame>;
template class cFrameDlg<cEdEffectFrame>;
