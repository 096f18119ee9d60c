/*
 * Runs a dialog that edits the frames of one animation record through a working copy. The
 * constructor copies the record's frames into m_vWork and binds the frame list, the run check, the
 * cell and time edits and the preview canvas to m_Frame. AttachPrompt attaches the controls and
 * raises m_bCommandGuard, and MessageProc lowers it once WM_INITDIALOG has been handled. OnCommand
 * writes control values into m_Frame and the selected row after each control command, and OK calls
 * ControlsToData before ending. Redraw paints the cell shown in the edit, using the sample that
 * m_Origin selects.
 */
#include "editor/objects/anime_pattern_dlg.h"

#include "editor/objects/database_rc.h"
#include "editor/objects/frame_rows.h"
#include "editor/objects/graphic_preview.h"

// m_Origin is a snapshot of the shared Origin() taken at construction, so the opener must fill
// Origin() first; later changes to the static do not reach an open dialog.
cAnimePatternDlg::cAnimePatternDlg(WORD templateId, cDialog* parent, cWndManager* manager,
                                   int kind, int centreOnList, cControl* list,
                                   const ItemEditContext& context)
    : cItemDialog(templateId, parent, manager, kind, centreOnList, list, context),
      m_lpTarget(static_cast<cEdAnime*>(context.record)),
      m_Origin(Origin()) {
  // An empty frame list gets one default frame, so SetCurSel(0) always has a row to select. This
  // changes the stored record itself, not only the working copy.
  if (m_lpTarget && m_lpTarget->m_vFrame.empty()) m_lpTarget->m_vFrame.push_back(cEdAnimeFrame());
  if (m_lpTarget) m_vWork = m_lpTarget->m_vFrame;
  m_Frames.Bind(kIdcPatternFrames, m_lpTarget ? &m_lpTarget->m_vFrame : nullptr, &m_vWork,
                &m_Frame, &AnimeFrameRow);
  m_Run.InitBinding(kIdcPatternRun, &m_Frame.m_bCommand);
  // Cell runs 0..299 and time 1..9999, each stepped by 1 with its spin control, so a time of 0
  // cannot be entered.
  m_Cell.InitBinding(kIdcPatternCell, &m_Frame.m_nCell, 0, 299, kIdcPatternCellSpin, 1);
  m_Time.InitBinding(kIdcPatternTime, &m_Frame.m_nTime, 1, 9999, kIdcPatternTimeSpin, 1);
  m_Canvas.InitBinding(kIdcPreview, 32, 32);
}

// A single function-local static shared by every opener, which keeps its last values between
// openings.
AnimePatternOrigin& cAnimePatternDlg::Origin() {
  static AnimePatternOrigin origin;
  return origin;
}

void cAnimePatternDlg::AttachPrompt() {
  ::ShowWindow(::GetDlgItem(m_hWnd, kIdcOwnCanvas), SW_HIDE);
  m_Frames.Attach(this);
  AttachControl(this, m_Run);
  AttachControl(this, m_Cell);
  AttachControl(this, m_Time);
  AttachControl(this, m_Canvas);
  m_Frames.List().SetCurSel(0, 1);
  // The run flag belongs to the animations of Anime.dat only.
  if (m_Origin.fromSetPage) m_Run.m_Ctrl.Enable(0);
  // The refresh that follows (InitPrompt) sends the edits' notifications, which are no
  // commands of the author.
  m_bCommandGuard = 1;
}

LRESULT cAnimePatternDlg::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    LRESULT result = cItemDialog::MessageProc(wnd, message, wParam, lParam);
    // The guard is cleared only after the base has handled WM_INITDIALOG, so the notifications
    // raised during setup are not treated as edits.
    m_bCommandGuard = 0;
    Redraw();
    return result;
  }
  LRESULT result = cItemDialog::MessageProc(wnd, message, wParam, lParam);
  // A right click on a frame row selects it and opens the list's menu.
  if (IsActive() && m_Frames.OpenPopupAt(this, m_Cursor.screen)) {
    // The guard is saved and restored rather than cleared, so a popup opened while it is already
    // raised leaves it raised.
    const int guard = m_bCommandGuard;
    m_bCommandGuard = 1;
    RefreshOthers(kIdcPatternFrames);
    m_bCommandGuard = guard;
  }
  Redraw();
  return result;
}

int cAnimePatternDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  DispatchCommand(wParam, lParam);
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  cList<cEdAnimeFrame>& list = m_Frames.List();
  switch (id) {
    case kIdcOk:
      ControlsToData();
      End(IDOK);
      return 1;
    case kIdcCancel:
    // Both cancel ids end with 0 without ControlsToData.
    case IDCANCEL:
      End(0);
      return 1;
    default:
      break;
  }
  if (id == kIdcPatternInsert && code == BN_CLICKED) {
    list.Insert();
    RefreshOthers(kIdcPatternFrames);
  } else if (id == kIdcPatternDelete && code == BN_CLICKED) {
    m_Frames.Delete();
    RefreshOthers(kIdcPatternFrames);
  } else if (id == kIdcPatternCell) {
    Redraw();
  } else if (id == kIdcPatternFrames && code == LBN_SELCHANGE) {
    list.ReadSel();
    RefreshOthers(kIdcPatternFrames);
  } else if (list.IsOwnCommand(wParam)) {
    list.RunOwnCommand(wParam);
    RefreshOthers(kIdcPatternFrames);
  }
  // Once initialised, every non-list control writes back into m_Frame, and StoreEdit then puts
  // m_Frame into the list's selected row.
  if (m_bInitialised && IsControlCommand(wParam)) {
    for (int i = 0; i < static_cast<int>(m_Controls.size()); ++i) {
      if (m_Controls[i]->m_nKind != kControlList) m_Controls[i]->ControlToData();
    }
    list.StoreEdit();
  }
  RedrawList();
  return 1;
}

void cAnimePatternDlg::Redraw() {
  cDibDC& back = m_Canvas.m_Ctrl.m_Back;
  if (!m_bInitialised || !back.m_hDC || !m_lpTarget) return;
  back.Clear(0);
  // An animation of a set is drawn with the set's sample, another with its own.
  const bool set = m_Origin.fromSetPage;
  const int start = set ? m_Origin.sampleStart : m_lpTarget->m_nSampleStart;
  // For example, a set with sampleStart 10, cell 3 and a flying row with flyOffset 4 draws frame
  // 17. From the animation page the shift is 0 and the animation's own start is used.
  const int frame = start + m_Cell.m_Ctrl.TextToValue() + PatternFlyingShift(m_Origin);
  DrawPreviewGraphic(back, 0, 0, set ? m_Origin.sampleKind : m_lpTarget->m_nSampleKind,
                     set ? m_Origin.sampleNo : m_lpTarget->m_nSampleNo, frame);
  m_Canvas.m_Ctrl.Blt();
}
