#pragma once
// The number edit (kind 2): an edit box bound to one numeric field, with an optional
// up-down control (kind 9) beside it. Its window is subclassed so that only what can form
// a number is typed, full-width digits from the input method arrive as ASCII, and the
// value stays inside [min, max] and the range of its type while the author types.
//
// The stored value the edit is given (at attach and on every DataToControl) is held as it
// is, as a combo box holds a value none of its items shows: the edit shows it unclamped,
// reads as it and stores it back until its text changes (typing, the spin, a text set
// from outside), so that an OK without a change, or over a disabled edit, leaves the field
// as it was. A value the page sets (SetValue), and the values of a dialog that gives no
// stored record (a new row, a question: cDialog::HoldsGivenValues), show inside the range.

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>

#include "base/control.h"
#include "base/window.h"
#include "editor/controls/number_edit_logic.h"

// The property under which a subclassed number edit keeps its object.
extern const char kEditValProperty[];

// The base of the editor's kinds. Dialogs fill their group vectors by copying a default
// group, so every kind is copyable: a copy takes the window, the id, the tooltip text and
// the kind of its source, and each kind copies its binding fields memberwise.
class cCopyableControl : public cControl {
 public:
  cCopyableControl() = default;
  cCopyableControl(const cCopyableControl& other) : cControl() { CopyFrom(other); }
  cCopyableControl& operator=(const cCopyableControl& other) {
    CopyFrom(other);
    return *this;
  }

 private:
  void CopyFrom(const cCopyableControl& other) {
    CopyControl(other);
    m_nKind = other.m_nKind;
  }
};

// The common part of the two edit kinds of the editor: the edit sub-kind (1 number edit,
// 2 text edit), the window procedure saved by the subclass and the re-entry guard. A copy
// does not own the source's subclass.
class cEditBase : public cCopyableControl {
 public:
  cEditBase() = default;
  cEditBase(const cEditBase& other) : cCopyableControl(other), m_nEditKind(other.m_nEditKind) {}
  cEditBase& operator=(const cEditBase& other) {
    cCopyableControl::operator=(other);
    m_nEditKind = other.m_nEditKind;
    return *this;
  }
  ~cEditBase() override { Unsubclass(); }

  // Installs EditValWndProc unless the window carries an edit object already.
  void Subclass();
  // Puts the saved procedure back while this object still owns the window.
  void Unsubclass();
  // The window text, read into a 1024-byte buffer.
  std::string ReadText() const;
  void WriteText(const std::string& text);

  static LRESULT CALLBACK EditValWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

  int m_nEditKind = 0;
  WNDPROC m_lpPrevProc = nullptr;
  int m_bBusy = 0;
};

// The spin's binding: built by the number edit from its own.
struct SpinBinding {
  uint16_t id = 0;
  HWND buddy = nullptr;
  void* value = nullptr;
  double step = 0;
  int min = 0;
  int max = 0;
  int negative = 0;
};

// The up-down control of a number edit. The owning edit does all stepping; the control
// never writes the edit's text (UDS_SETBUDDYINT is cleared).
class cSpin : public cCopyableControl {
 public:
  cSpin() { m_nKind = kControlSpin; }

  void Attach(cDialog* dialog, const SpinBinding& binding);
  // UDM_SETRANGE32 with the limits.
  void SetRange(int min, int max);

  void* m_lpValue = nullptr;
  HWND m_hBuddy = nullptr;
  double m_dStep = 0;
  int m_nMin = 0;
  int m_nMax = 0;
  int m_bNegative = 0;
};

// The binding record of a number edit.
template <class T>
struct EditValBinding {
  uint16_t id = 0;
  T* value = nullptr;
  T min{};
  T max{};
  uint16_t spinId = 0;  // 0: no spin
  T step{};
};

// An int limit for the up-down control, saturated.
int SpinLimit(long double v);

template <class T>
class cEditVal : public cEditBase {
 public:
  cEditVal() {
    m_nKind = kControlEdit;
    m_nEditKind = 1;
  }

  void Attach(cDialog* dialog, const EditValBinding<T>& binding) {
    m_nEditKind = 1;
    cControl::Attach(dialog, binding.id);
    ClearStyle(ES_NUMBER);
    m_lpValue = binding.value;
    m_Logic.Setup(binding.min, binding.max, binding.step);
    if (binding.spinId) {
      SpinBinding spin;
      spin.id = binding.spinId;
      spin.buddy = m_hWnd;
      spin.value = binding.value;
      spin.step = static_cast<double>(binding.step);
      spin.min = SpinLimit(binding.min);
      spin.max = SpinLimit(binding.max);
      spin.negative = binding.min < T(0);
      m_Spin.Attach(dialog, spin);
      m_Spin.ClearStyle(UDS_SETBUDDYINT);
    }
    Subclass();
    if (m_lpValue) Show(*m_lpValue);
  }

  void Enable(int flag) override {
    cControl::Enable(flag);
    m_Spin.Enable(flag);
  }
  void DataToControl() override {
    if (m_lpValue) Show(*m_lpValue);
  }
  void ControlToData() override {
    if (m_lpValue) *m_lpValue = TextToValue();
  }
  void OnChange() override { OnUpdate(); }
  void OnKillFocus() override {
    if (m_bBusy || StillHolds()) return;
    m_bBusy = 1;
    SetValue(m_Logic.ValueAtFocusLoss(ReadText().c_str()));
    m_bBusy = 0;
  }
  int OnNotify(WPARAM wParam, LPARAM lParam) override {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!m_Spin.m_nId || !header || header->idFrom != m_Spin.m_nId ||
        static_cast<int>(wParam) != m_Spin.m_nId || header->code != UDN_DELTAPOS) {
      return 0;
    }
    const NMUPDOWN* updown = reinterpret_cast<const NMUPDOWN*>(lParam);
    T v = TextToValue();  // a held value steps from itself
    m_Logic.ClearEmpty();
    m_Logic.ClearKept();
    SetValue(m_Logic.Step(v, updown->iDelta));
    return 1;
  }

  // Re-shows the value while the author types, keeping the caret where it was; a held
  // value whose text is still shown stays as it is.
  void OnUpdate() {
    if (StillHolds()) return;
    TextToValue();
    if (m_bBusy) return;
    m_bBusy = 1;
    DWORD start = 0, end = 0;
    if (m_hWnd) {
      ::SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
    }
    T v = TextToValue();
    if (!m_Logic.m_bEmpty) Format(v, false);
    if (m_hWnd) ::SendMessageA(m_hWnd, EM_SETSEL, start, end);
    m_bBusy = 0;
  }

  // Shows v inside the range; a held value gives way to it.
  void SetValue(T v) {
    m_Logic.LetGo();
    m_Logic.ClearEmpty();
    Format(v, true);
  }
  // Shows the bound field's value v: held when the dialog gives stored values
  // (cDialog::HoldsGivenValues), otherwise inside the range.
  void Show(T v) {
    if (m_lpParentDlg && !m_lpParentDlg->HoldsGivenValues()) {
      SetValue(v);
    } else {
      Hold(v);
    }
  }
  // Shows the stored value v unclamped and holds it.
  void Hold(T v) {
    m_Logic.Hold(v);
    const int busy = m_bBusy;
    m_bBusy = 1;  // the text set is no typing
    WriteText(m_Logic.HeldText());
    m_bBusy = busy;
  }
  // The new range reaches the spin, and the edit shows its value again inside it; a held
  // value stays held while the range keeps it (EditValLogic::KeepsHoldThrough).
  void SetRange(T min, T max) {
    const bool keep = StillHolds() && m_Logic.KeepsHoldThrough(min, max, IsEnabled());
    m_Logic.m_Min = min;
    m_Logic.m_Max = max;
    if (m_Spin.m_hWnd) {
      m_Spin.m_bNegative = min < T(0);
      m_Spin.SetRange(SpinLimit(min), SpinLimit(max));
    }
    if (m_hWnd && !m_bBusy && !keep) {
      T v = TextToValue();
      if (!m_Logic.m_bEmpty) SetValue(v);
    }
  }
  // The value the edit stands for: the held value while it holds, otherwise the text read.
  T TextToValue() { return m_Logic.ValueOf(ReadText().c_str()); }
  // Whether the edit still holds the stored value it was given (its text unchanged).
  bool StillHolds() { return m_Logic.StillHolds(ReadText().c_str()); }
  void Format(T v, bool force) {
    std::string text;
    if (m_Logic.Format(v, force, &text)) WriteText(text);
  }

  T* m_lpValue = nullptr;
  cSpin m_Spin;
  EditValLogic<T> m_Logic;  // limits, step, decimals, empty flag and kept text
  static constexpr int kTypeCode = TypeCode<T>();
  static constexpr bool kFloat = IsFloatTypeCode(TypeCode<T>());
};
