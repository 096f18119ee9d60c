#include "editor/objects/chara_group_dlg.h"

#include <string>

#include "editor/shell/command_states.h"
#include "editor/shell/main_editor_rc.h"
#include "editor/shell/project_load.h"
#include "project/data_paths.h"
#include "project/edit_config.h"
#include "project/stage.h"

namespace {

cEdWndPos& Placement() { return EditConfig().m_aWndPos[cEdEditConfig::kCharaGroup]; }

}  // namespace

int CharaGroupBoxId(int group) {
  if (group == 0) return 1453;
  if (group <= 40) return 1412 + group;
  return 1413 + group;
}

cCharaGroupDlg::cCharaGroupDlg(cDialog* owner, cWndManager* manager) {
  Create(kCharaGroupTemplate, owner, manager);
  m_bModeless = 1;
  const cEdWndPos& place = Placement();
  if (place.m_bStored) {
    m_ptInitial = {place.m_nX, place.m_nY};
  } else {
    // Below the main editor, where it covers none of it: above it, the window would lie
    // over the main editor's caption and menu bar. The window is low enough to fit below
    // the main editor's first place on a 1024 x 768 screen; where the screen ends first,
    // the placement pulls it up over the bottom of the main editor.
    RECT rect = {};
    if (owner && owner->m_hWnd) ::GetWindowRect(owner->m_hWnd, &rect);
    m_ptInitial = {rect.left + 8, rect.bottom + 8};
  }
  for (int group = 0; group < kCharaGroupCount; ++group) {
    m_aBox[group].InitBinding(CharaGroupBoxId(group), &m_abUsed[group]);
  }
}

LRESULT cCharaGroupDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = OnInitBase(wParam, lParam);
  for (cgCheck<int32_t>& box : m_aBox) AttachControl(this, box);
  AddAccel(m_hWnd, IDR_MAIN_ACCEL);
  for (int group = 0; group < kCharaGroupCount; ++group) {
    ::SetDlgItemTextA(m_hWnd, CharaGroupBoxId(group), std::to_string(group).c_str());
  }
  Refresh();
  m_bInitialised = 1;
  Redraw();
  return result;
}

void cCharaGroupDlg::Redraw() {
  if (!m_bInitialised || !m_hWnd) return;
  const auto used = UsedCharaGroups(CurrentStage().m_vChara);
  for (int group = 0; group < kCharaGroupCount; ++group) m_abUsed[group] = used[group] ? 1 : 0;
  Refresh();
}

int cCharaGroupDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  DispatchCommand(wParam, lParam);
  const int id = LOWORD(wParam);
  if (IsMainEditorKeyCommand(id) && m_hParent) ::SendMessageA(m_hParent, WM_COMMAND, id, 0);
  return 1;
}

LRESULT cCharaGroupDlg::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) return 1;
  const LRESULT result = WindowProc(wnd, message, wParam, lParam);
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && m_hParent) ::SendMessageA(m_hParent, WM_KEYDOWN, VK_SPACE, 0);
      break;
    case WM_DESTROY: {
      RECT rect;
      if (::GetWindowRect(wnd, &rect)) {
        SetPlacement(Placement(), rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top);
      }
      EditConfig().Save(g_szEditConfigPath);
      m_bInitialised = 0;
      break;
    }
    default:
      break;
  }
  return result;
}

cModelessDialog* NewCharaGroupWindow(cDialog* owner, cWndManager* manager) {
  return new cCharaGroupDlg(owner, manager);
}
