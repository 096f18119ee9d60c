#pragma once
// The editor's data-bound controls and their control groups. A group pairs a control
// (m_Ctrl) with its binding record: the dialog item, the field it edits and its limits.
// Dialogs keep groups as members or in checked vectors, set the bindings with
// InitBinding in their constructors, attach them when the window exists (AttachControl,
// AttachControls), and from then on cDialog::Refresh shows every bound field and
// cDialog::ControlsToData stores every control back, in attach order.
//
// Kinds here: button (1), canvas (4), check box (5) and slider (10); the number edit (2)
// is in number_edit.h, the combo box (7) in combo.h, the text edit (3) in the base
// library.

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/checked.h"
#include "base/control.h"
#include "base/window.h"
#include "editor/controls/combo.h"
#include "editor/controls/dib_dc.h"
#include "editor/controls/number_edit.h"
#include "editor/controls/value_helpers.h"

// ---- the simple kinds ----

class cButton : public cCopyableControl {
 public:
  cButton() { m_nKind = kControlButton; }
  void Attach(cDialog* dialog, uint16_t id) { cControl::Attach(dialog, id); }
};

struct CanvasBinding {
  uint16_t id = 0;
  int width = 0;  // both 0: the item keeps its size
  int height = 0;
};

// A drawing surface: the item's own DC and a 32-bit back buffer of the item's size. An
// item that paints itself (a plain static) shows the back buffer instead whenever the
// system has it painted (its first showing, a page shown again, a window moved away from
// over it), so a picture drawn while the item was hidden or covered shows as soon as the
// item does; an owner-drawn item is drawn by its window (WM_DRAWITEM). A copy takes the
// control alone: the surfaces and the item's painting stay with the control that made
// them.
class cCanvas : public cCopyableControl {
 public:
  cCanvas() { m_nKind = kControlCanvas; }
  cCanvas(const cCanvas& other) : cCopyableControl(other) {}
  cCanvas& operator=(const cCanvas& other) {
    cCopyableControl::operator=(other);
    return *this;
  }
  ~cCanvas() override { StopPainting(); }
  // Takes the item's DC; with a width and a height the item is resized to them in its
  // place, else it keeps its client size; then makes the back buffer of that size, which
  // the item paints from then on.
  void Attach(cDialog* dialog, const CanvasBinding& binding);
  // Copies the back buffer to the item.
  void Blt();

  cDibDC m_Window;
  cDibDC m_Back;
  int m_nWidth = 0;
  int m_nHeight = 0;

 private:
  // The item's own painting is replaced by the back buffer, and given back.
  void PaintFromBuffer();
  void StopPainting();
  static LRESULT CALLBACK CanvasWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

  WNDPROC m_lpPrevProc = nullptr;
};

template <class T>
struct CheckBinding {
  uint16_t id = 0;
  T* flag = nullptr;
};

// A check box over a flag (1-byte or 32-bit): BM_SETCHECK with the flag, BM_GETCHECK
// (0, 1 or 2) back into it.
template <class T>
class cCheck : public cCopyableControl {
 public:
  cCheck() { m_nKind = kControlCheck; }
  void Attach(cDialog* dialog, const CheckBinding<T>& binding) {
    cControl::Attach(dialog, binding.id);
    m_lpFlag = binding.flag;
  }
  void DataToControl() override {
    if (m_lpFlag) SetCheck(static_cast<int>(*m_lpFlag));
  }
  void ControlToData() override {
    if (m_lpFlag) *m_lpFlag = static_cast<T>(GetCheck());
  }
  // The box alone, without the bound flag.
  void SetCheck(int state) {
    if (m_hWnd) ::SendMessageA(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(state), 0);
  }
  int GetCheck() const {
    return m_hWnd ? static_cast<int>(::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0)) : 0;
  }

  T* m_lpFlag = nullptr;
};

struct SliderBinding {
  uint16_t id = 0;
  int* value = nullptr;
  int min = 0;
  int max = 0;
  int page = 0;
  int line = 0;
  uint16_t buddyId = 0;  // a number edit that shows the position; 0 for none
};

// A track bar over an int, with an optional buddy number edit. A stored value outside the
// bar's range is held as the number edits hold theirs (number_edit.h): the buddy shows it,
// and it is stored back until the author moves the bar.
class cSlider : public cCopyableControl {
 public:
  cSlider() { m_nKind = kControlSlider; }

  void Attach(cDialog* dialog, const SliderBinding& binding);
  void Enable(int flag) override;
  void DataToControl() override {
    if (m_lpValue) ShowStored(*m_lpValue);
  }
  void ControlToData() override;
  // A scroll message of the slider's own window shows the position in the buddy edit.
  int OnScroll(WPARAM wParam, LPARAM lParam) override;
  // Moves the thumb and shows v in the buddy edit; a held value gives way to it.
  void SetPos(int v);
  int GetPos() const;
  // Moves the thumb to the stored value v and holds it (shown as it is by the buddy).
  void ShowStored(int v);

  int* m_lpValue = nullptr;
  int m_nMin = 0;
  int m_nMax = 0;
  int m_nPage = 0;
  int m_nLine = 0;
  cEditVal<int> m_Buddy;
  int m_nHeld = 0;  // the stored value, while m_bHolding
  bool m_bHolding = false;
};

// ---- control groups ----

// What the groups share: the control, its binding (whose id names the dialog item), and
// attaching the one through the other.
template <class Ctrl, class Binding>
struct cBoundGroup {
  Ctrl m_Ctrl;
  Binding m_Binding;
  void Attach(cDialog* dialog) { m_Ctrl.Attach(dialog, m_Binding); }
  uint16_t Id() const { return m_Binding.id; }
};

struct cgButton {
  cButton m_Ctrl;
  uint16_t m_nId = 0;
  void InitBinding(int id) { m_nId = static_cast<uint16_t>(id); }
  void Attach(cDialog* dialog) { m_Ctrl.Attach(dialog, m_nId); }
  uint16_t Id() const { return m_nId; }
};

struct cgCanvas : cBoundGroup<cCanvas, CanvasBinding> {
  void InitBinding(int id, int width, int height) {
    m_Binding.id = static_cast<uint16_t>(id);
    m_Binding.width = width;
    m_Binding.height = height;
  }
};

template <class T>
struct cgCheck : cBoundGroup<cCheck<T>, CheckBinding<T>> {
  using cBoundGroup<cCheck<T>, CheckBinding<T>>::m_Ctrl;
  using cBoundGroup<cCheck<T>, CheckBinding<T>>::m_Binding;
  void InitBinding(int id, T* flag) {
    m_Binding.id = static_cast<uint16_t>(id);
    m_Binding.flag = flag;
  }
};

template <class T>
struct cgEditVal : cBoundGroup<cEditVal<T>, EditValBinding<T>> {
  using cBoundGroup<cEditVal<T>, EditValBinding<T>>::m_Ctrl;
  using cBoundGroup<cEditVal<T>, EditValBinding<T>>::m_Binding;
  void InitBinding(int id, T* value, T min, T max, int spinId, T step) {
    m_Binding.id = static_cast<uint16_t>(id);
    m_Binding.value = value;
    m_Binding.min = min;
    m_Binding.max = max;
    m_Binding.spinId = static_cast<uint16_t>(spinId);
    m_Binding.step = step;
  }
};

// The base library's text edit is not copyable; the group copies its binding and the
// control's window, id and tooltip.
struct cgTextEdit {
  cgTextEdit() = default;
  cgTextEdit(const cgTextEdit& other) : m_Binding(other.m_Binding) {
    m_Ctrl.CopyControl(other.m_Ctrl);
  }
  cgTextEdit& operator=(const cgTextEdit& other) {
    m_Binding = other.m_Binding;
    m_Ctrl.CopyControl(other.m_Ctrl);
    return *this;
  }
  // One line of at most length characters (with the two-byte flag a double-byte
  // character counts once).
  void InitBinding(int id, std::string* text, int length, int dbcs) {
    m_Binding = TextEditSetup();
    m_Binding.id = id;
    m_Binding.text = text;
    m_Binding.maxChars = length + 1;
    m_Binding.maxLineLength = dbcs ? length : 0;
    m_Binding.maxLines = 1;
    m_Binding.dbcs = dbcs;
  }
  // Several lines: the character limit stays at the edit's default.
  void InitBindingLimits(int id, std::string* text, int dbcs, int lineLength, int lines) {
    m_Binding = TextEditSetup();
    m_Binding.id = id;
    m_Binding.text = text;
    m_Binding.maxLineLength = lineLength;
    m_Binding.maxLines = lines;
    m_Binding.dbcs = dbcs;
  }
  void Attach(cDialog* dialog) { m_Ctrl.Init(dialog, m_Binding); }
  uint16_t Id() const { return static_cast<uint16_t>(m_Binding.id); }

  cTextEdit m_Ctrl;
  TextEditSetup m_Binding;
};

template <class T>
struct cgCombo : cBoundGroup<cCombo<T>, ComboBinding<T>> {
  using cBoundGroup<cCombo<T>, ComboBinding<T>>::m_Ctrl;
  using cBoundGroup<cCombo<T>, ComboBinding<T>>::m_Binding;
  // Items from an array of strings ended by "".
  void InitBinding(int id, T* value, const char* const* items, T offset) {
    m_Binding = ComboBinding<T>();
    m_Binding.id = static_cast<uint16_t>(id);
    m_Binding.value = value;
    m_Binding.items = items;
    m_Binding.offset = offset;
  }
  // Items from a vector of strings.
  void InitBindingList(int id, T* value, const std::vector<std::string>* list, T offset) {
    m_Binding = ComboBinding<T>();
    m_Binding.id = static_cast<uint16_t>(id);
    m_Binding.value = value;
    m_Binding.list = list;
    m_Binding.offset = offset;
  }
};

struct cgSlider : cBoundGroup<cSlider, SliderBinding> {
  void InitBinding(int id, int* value, int min, int max, int page, int line, int buddyId) {
    m_Binding.id = static_cast<uint16_t>(id);
    m_Binding.value = value;
    m_Binding.min = min;
    m_Binding.max = max;
    m_Binding.page = page;
    m_Binding.line = line;
    m_Binding.buddyId = static_cast<uint16_t>(buddyId);
  }
};

// ---- attaching and finding ----

// Attaches the group's control to its dialog item and appends it to the dialog's bound
// controls.
template <class Group>
void AttachControl(cDialog* dialog, Group& group) {
  group.Attach(dialog);
  dialog->m_Controls.push_back(&group.m_Ctrl);
}

template <class Group>
void AttachControls(cDialog* dialog, std::vector<Group>& groups) {
  for (Group& group : groups) AttachControl(dialog, group);
}

// Attaches the check boxes without binding them: the page reads and writes them itself
// (SetCheck, GetCheck), and Refresh and ControlsToData pass them by.
template <class T>
void AttachChecks(cDialog* dialog, std::vector<cgCheck<T>>& groups) {
  for (cgCheck<T>& group : groups) group.Attach(dialog);
}

// The group with that control id; a missing one is reported and ends the editor's main
// window (null is returned).
template <class Group>
Group* FindCtrl(std::vector<Group>& groups, unsigned id) {
  for (Group& group : groups) {
    if (group.Id() == id) return &group;
  }
  ReportMissingControl(id, MissingControlEnd::DestroyWindow);
  return nullptr;
}

template <class Group>
void EnableCtrl(std::vector<Group>& groups, unsigned id, int on) {
  if (Group* group = FindCtrl(groups, id)) group->m_Ctrl.Enable(on);
}

template <class Group>
void ShowCtrl(std::vector<Group>& groups, unsigned id, int show) {
  if (Group* group = FindCtrl(groups, id)) group->m_Ctrl.Show(show);
}

// Rebuilds the rows as numbered record names and refills the combo box found by id.
template <class T, class Records>
void SetComboNames(std::vector<cgCombo<T>>& groups, unsigned id,
                   std::vector<std::string>& rows, const Records& records) {
  MakeNumberedNames(rows, records);
  if (cgCombo<T>* group = FindCtrl(groups, id)) group->m_Ctrl.SetItemsFromVector(&rows);
}

// Deletes an owned dialog object and clears the owner's pointer.
template <class Dialog>
void SafeDelete(Dialog*& dialog) {
  delete dialog;
  dialog = nullptr;
}

// The descriptor of a control, for IsChangeCommand.
inline ControlDescriptor Describe(const cControl& control) {
  return {control.m_nKind, control.m_nId};
}
