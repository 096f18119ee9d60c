#pragma once
// The appearance-condition lists of the block page, character page 1 and item page 1,
// and the binding every condition list of the editor shares (the flow page's too): a
// multiple-selection list of 0 to 99 conditions with the trailing row, one line per
// condition. The three appearance lists share one clipboard across windows,
// g_ConditionClipboard: a page takes it when its window is made and gives it back when
// its window goes, so conditions copied in one window can be pasted in a later one. The
// block and item lists refuse a paste that holds a distance condition.

#include <windows.h>

#include <string>

#include "base/checked.h"
#include "editor/controls/list.h"
#include "project/condition.h"

extern cVector<cEdCondition> g_ConditionClipboard;

// The text of a condition row (the list's item-text callback).
using ConditionLineText = void (*)(std::string& text, int index, const cEdCondition& condition);

// Binds a condition list over the record's conditions and the page's working copy.
void BindConditionList(cgList<cEdCondition>& group, int id, cVector<cEdCondition>* conditions,
                       cVector<cEdCondition>* work, ConditionLineText text);

// The condition dialog (the row editor in the editor's openers, run modally without
// hiding or disabling other windows) on a row of a condition list: with insert 1 a default
// row goes in before the current one and the dialog edits it (a dialog that ends with 0
// takes it out again), else the dialog edits the current row (nothing without one);
// allowDistance lets the row become a distance condition. Without a row editor nothing
// happens. The dialog's result, 0 when none ran.
int RunConditionEditor(cDialog* page, cList<cEdCondition>& list, int insert, int allowDistance);

// The appearance-condition list of a page: list 1044 with its buttons 1041 "挿入",
// 1042 "編集" and 1043 "削除", accelerator table 108 and popup menu 115 (cut, copy,
// paste, delete; inserting is the page's own: 1041, Ctrl+I 40033 and "新規挿入" 40042).
class cAppearanceConditions {
 public:
  // refuseDistance: the block and item pages refuse to paste distance conditions.
  explicit cAppearanceConditions(bool refuseDistance) : m_bRefuseDistance(refuseDistance) {}

  // The list bound to the record's conditions and attached to the page.
  void Bind(cDialog* page, cVector<cEdCondition>* conditions);
  // The list's commands set, the shared clipboard taken, the first row selected.
  void Init();
  // A command of the page before its shared steps: true when it must end at once (a
  // refused paste).
  bool Command(cDialog* page, WPARAM wParam);
  // The list's own cut, copy, paste and delete commands.
  void ListCommand(WPARAM wParam);
  // The first row selected (after stepping to another entry).
  void SelectFirst();
  // A right click over the list selects the row there and opens the popup menu.
  bool OpenPopupAt(cDialog* page, POINT screen);
  // The window goes: the shared clipboard takes the list's.
  void KeepClipboard();

  cgList<cEdCondition>& Group() { return m_List; }
  cList<cEdCondition>& List() { return m_List.m_Ctrl; }

 private:
  // The condition dialog on a new row, or on the current one.
  void OpenEditor(cDialog* page, int insert);

  cgList<cEdCondition> m_List;
  cVector<cEdCondition> m_vWork;
  bool m_bRefuseDistance = false;
};
