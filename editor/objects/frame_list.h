#pragma once
// The frame lists of the database window (the animation pattern dialog's frames, a sword
// type's positions, an effect's frames): 1 to 99 frames, no numbering, a row of dashes
// after the last frame, list type 1 in variable-size mode (accelerator table 108: Ctrl+X,
// C, V, Ctrl+I inserts and Delete deletes; popup menu 115), and the insert, edit and
// delete buttons beside it. The editor of a frame opens only on a frame row, never on
// the row after the last frame.

#include <windows.h>

#include <cstdint>

#include "editor/controls/binding.h"
#include "editor/controls/list.h"
#include "editor/controls/window_extras.h"

constexpr int kMaxFrames = 99;

template <class Frame>
class cFrameList {
 public:
  using TextFunc = typename cListModel<Frame>::TextFunc;

  // The buttons of a page's list: insert (through the frame editor), edit and delete.
  struct Buttons {
    uint16_t insert = 0;
    uint16_t edit = 0;
    uint16_t remove = 0;
  };

  // bound: the frames the list copies in and writes back on ControlsToData; null when
  // the list edits work directly (the edit record's frames on a page). edit: the record
  // the dialog's frame controls are bound to, or null.
  void Bind(uint16_t id, cVector<Frame>* bound, cVector<Frame>* work, Frame* edit,
            TextFunc text, Buttons buttons = Buttons()) {
    m_Group.InitBinding(id, bound, work, edit, std::move(text), 0, 1, kMaxFrames, 0, 0, 1, 0);
    m_Buttons = buttons;
  }
  void Attach(cDialog* dialog) {
    AttachControl(dialog, m_Group);
    List().SetCommands(ListAccelTableId(1, 1), ListMenuId(1, 1), 1, 1);
  }

  cList<Frame>& List() { return m_Group.m_Ctrl; }
  uint16_t Id() const { return m_Group.Id(); }

  // Deletes the current frame: refused (a beep) on the row after the last frame and when
  // the list would lose its last frame.
  int Delete() {
    if (List().GetDataIndex() < 0) return ListResult(0);
    return List().Delete(-1, 0);
  }

  // The commands of a page whose list edits the frames of its edit record, with the
  // frame editor Dialog made from templateId: the list's selection, a double click or
  // the edit button (the editor of the frame row), the insert button (a new frame and
  // its editor; the frame goes again when the editor is cancelled), the delete button
  // and the list's own commands. True when the command was one of these; *changed says
  // whether the page's edit record has new frames to write back.
  template <class Dialog>
  bool PageCommand(WPARAM wParam, Dialog*& slot, WORD templateId, cWndManager* manager,
                   bool* changed) {
    const uint16_t id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    *changed = false;
    if (id == Id()) {
      if (code == LBN_SELCHANGE) {
        List().ReadSel();
      } else if (code == LBN_DBLCLK) {
        *changed = List().EditItem(slot, templateId, manager, 0, 1) != 0;
      }
      return true;
    }
    if (code == BN_CLICKED && id) {
      if (id == m_Buttons.edit) {
        *changed = List().EditItem(slot, templateId, manager, 0, 1) != 0;
        return true;
      }
      if (id == m_Buttons.insert) {
        *changed = List().InsertByDlg(slot, templateId, manager, 0, 1) != 0;
        return true;
      }
      if (id == m_Buttons.remove) {
        *changed = Delete() != 0;
        return true;
      }
    }
    if (List().IsOwnCommand(wParam)) {
      List().RunOwnCommand(wParam);
      *changed = true;
      return true;
    }
    return false;
  }

  // A right click on a frame row selects it and opens the list's menu.
  bool OpenPopupAt(cDialog* dialog, POINT screen) {
    if (!List().SelectAtPoint(screen)) return false;
    if (List().m_hPopup) TrackMenu(dialog, List().m_hPopup, screen);
    return true;
  }

  cgList<Frame> m_Group;
  Buttons m_Buttons;
};
