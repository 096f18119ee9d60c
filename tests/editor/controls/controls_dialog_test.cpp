// The bound controls on a real dialog (under Xvfb): every kind attached from one binding
// table, refresh and apply, the number edit fed with typed characters through its
// subclassed window, the spin, the combo box mapping, the missing-id path, and the checks
// of every dialog template linked into the program (its controls, their places, and
// their texts shown whole).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/report.h"
#include "base/window.h"
#include "editor/controls/binding.h"
#include "editor/controls/dialog_bindings.h"
#include "editor/controls/dialog_template.h"
#include "editor/controls/template_layout.h"
#include "tests/editor/controls/controls_test_rc.h"
#include "tests/editor/controls/scripted_dialog.h"
#include "tests/support/test_support.h"

namespace {

struct Fields {
  int value = 50;  // 1..99
  int negative = 0;  // -10..10
  int aroundZero = 3;  // -5..5
  int16_t shortValue = 0;  // 0..32767
  double real = 1.0;  // 0..10, step 0.05, spin
  int stepped = 5;  // 0..5, spin
  uint8_t flag = 1;
  uint8_t choice = 2;  // offset 1 over three items
  int tabled = 20;  // table {10, 20, 40}
  std::string name = "名前";
  int slider = 30;  // 0..100 with a buddy edit
};

const char* const kThree[] = {"一", "二", "三", ""};
const char* const kTableItems[] = {"十", "二十", "四十", ""};
const std::vector<int> kTable = {10, 20, 40};

const std::vector<BindingRow<Fields>>& FieldsTable() {
  static const std::vector<BindingRow<Fields>> table = {
      EditRow(IDC_INT, &Fields::value, 1, 99),
      EditRow(IDC_NEG, &Fields::negative, -10, 10),
      EditRow(IDC_MIN5, &Fields::aroundZero, -5, 5),
      EditRow(IDC_SHORT, &Fields::shortValue, 0, 32767),
      EditRow(IDC_DOUBLE, &Fields::real, 0.0, 10.0, IDC_DOUBLE_SPIN, 0.05),
      EditRow(IDC_SPIN_INT, &Fields::stepped, 0, 5, IDC_SPIN, 1),
      CheckRow(IDC_CHECK, &Fields::flag),
      ComboRow(IDC_COMBO, &Fields::choice, kThree, 1),
      ComboRow(IDC_COMBO_TABLE, &Fields::tabled, kTableItems, 0, nullptr, &kTable),
      TextRow(IDC_NAME, &Fields::name, 8, 1),
      SliderRow(IDC_SLIDER, &Fields::slider, 0, 100, 10, 1, IDC_SLIDER_EDIT),
  };
  return table;
}

// Every binding table of the program with its template.
std::vector<BindingTableInfo> AllBindingTables() {
  return {{IDD_CONTROLS, "controls test", TableIds(FieldsTable())}};
}

std::string ItemText(HWND dialog, int id) {
  char buffer[1024];
  ::GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
  return buffer;
}

LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return ::SendDlgItemMessageA(dialog, id, message, wParam, lParam);
}

class ControlsDialog : public ScriptedDialog<ControlsDialog> {
 public:
  Fields fields;
  int ownFlag = 1;  // behind the check that the dialog reads itself
  cBoundControls bound;
  cVector<cgCheck<int>> ownChecks;
  cgButton button;
  cgCanvas canvas;

  ControlsDialog() {
    ownChecks.resize(1);
    ownChecks[0].InitBinding(IDC_CHECK_OWN, &ownFlag);
    button.InitBinding(IDC_BUTTON);
    canvas.InitBinding(IDC_CANVAS, 64, 32);
    Create(IDD_CONTROLS, nullptr, nullptr);
  }

  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    LRESULT result = OnInitBase(wParam, lParam);
    bound.Clear();
    bound.Bind(this, FieldsTable(), fields);
    AttachChecks(this, ownChecks);
    AttachControl(this, button);
    AttachControl(this, canvas);
    Refresh();
    ::PostMessageA(m_hWnd, WM_APP, 0, 0);
    return result;
  }

  int OnCommand(WPARAM wParam, LPARAM lParam) override {
    DispatchCommand(wParam, lParam);
    return 1;
  }

  template <class Control>
  Control& Get(int id) {
    Control* control = dynamic_cast<Control*>(bound.Find(id));
    EXPECT_NE(control, nullptr) << id;
    return *control;
  }

  // Types into an edit as a user would: the whole text selected first, then the
  // characters as WM_CHAR ('\b' is Backspace).
  void Type(int id, const std::string& keys) {
    Send(m_hWnd, id, EM_SETSEL, 0, -1);
    for (char c : keys) Send(m_hWnd, id, WM_CHAR, static_cast<unsigned char>(c), 1);
  }
  void LoseFocus(int id) {
    ::SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS),
                   reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, id)));
  }
  // An arrow of the up-down control, as it notifies its dialog.
  void Spin(int spinId, int delta) {
    NMUPDOWN change = {};
    change.hdr.hwndFrom = ::GetDlgItem(m_hWnd, spinId);
    change.hdr.idFrom = static_cast<UINT_PTR>(spinId);
    change.hdr.code = UDN_DELTAPOS;
    change.iDelta = delta;
    ::SendMessageA(m_hWnd, WM_NOTIFY, static_cast<WPARAM>(spinId),
                   reinterpret_cast<LPARAM>(&change));
  }
};

class ControlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&classes);
  }
  void SetUp() override {
    ResetReportState();
    ASSERT_TRUE(SetReportFile(report_.c_str()));
    ClearRecordedBoxes();
  }
  void TearDown() override { ResetReportState(); }

  // Runs the script inside the dialog's modal loop.
  void Run(ControlsDialog& dialog, std::function<void(ControlsDialog&)> script) {
    ASSERT_EQ(dialog.RunScript(std::move(script)), 1);
  }

  TempDir dir_{"controls"};
  std::string report_ = dir_.File("Report.txt");
};

TEST_F(ControlsTest, EveryKindShowsItsFieldAndStoresItBack) {
  ControlsDialog dialog;
  Run(dialog, [](ControlsDialog& d) {
    HWND w = d.m_hWnd;
    EXPECT_EQ(ItemText(w, IDC_INT), "50");
    EXPECT_EQ(ItemText(w, IDC_DOUBLE), "1.00");
    EXPECT_EQ(Send(w, IDC_CHECK, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(Send(w, IDC_COMBO, CB_GETCOUNT), 3);
    EXPECT_EQ(Send(w, IDC_COMBO, CB_GETCURSEL), 1);
    EXPECT_EQ(Send(w, IDC_COMBO_TABLE, CB_GETCURSEL), 1);
    EXPECT_EQ(ItemText(w, IDC_NAME), "名前");
    EXPECT_EQ(Send(w, IDC_SLIDER, TBM_GETPOS), 30);
    EXPECT_EQ(ItemText(w, IDC_SLIDER_EDIT), "30");
    // The edits lose ES_NUMBER and the spins UDS_SETBUDDYINT.
    EXPECT_FALSE(::GetWindowLongPtrA(::GetDlgItem(w, IDC_INT), GWL_STYLE) & ES_NUMBER);
    EXPECT_FALSE(::GetWindowLongPtrA(::GetDlgItem(w, IDC_SPIN), GWL_STYLE) & UDS_SETBUDDYINT);
    // The canvas takes the binding's size and a back buffer of it.
    RECT client;
    ::GetClientRect(::GetDlgItem(w, IDC_CANVAS), &client);
    EXPECT_EQ(client.right, 64);
    EXPECT_EQ(client.bottom, 32);
    EXPECT_NE(d.canvas.m_Ctrl.m_Back.m_pBits, nullptr);
    EXPECT_EQ(d.canvas.m_Ctrl.m_Back.m_nWidth, 64);
    EXPECT_EQ(d.canvas.m_Ctrl.m_Back.m_nHeight, 32);
    // The item shows the back buffer again whenever the system paints it (as when a page
    // is first shown), not its own black rectangle.
    ::ShowWindow(w, SW_SHOWNA);
    d.canvas.m_Ctrl.m_Back.Clear(RGB(10, 200, 30));
    d.canvas.m_Ctrl.Blt();
    HWND canvas = ::GetDlgItem(w, IDC_CANVAS);
    ::RedrawWindow(canvas, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HDC canvasDc = ::GetDC(canvas);
    EXPECT_EQ(::GetPixel(canvasDc, 32, 16), RGB(10, 200, 30));
    ::ReleaseDC(canvas, canvasDc);
    // A check attached on its own is left alone by Refresh.
    EXPECT_EQ(Send(w, IDC_CHECK_OWN, BM_GETCHECK), BST_UNCHECKED);

    d.Type(IDC_INT, "42");
    Send(w, IDC_CHECK, BM_SETCHECK, BST_UNCHECKED);
    Send(w, IDC_COMBO, CB_SETCURSEL, 0);
    Send(w, IDC_COMBO_TABLE, CB_SETCURSEL, 2);
    ::SetDlgItemTextA(w, IDC_NAME, "新しい");
    Send(w, IDC_SLIDER, TBM_SETPOS, TRUE, 70);
    ::SendMessageA(w, WM_HSCROLL, SB_THUMBPOSITION,
                   reinterpret_cast<LPARAM>(::GetDlgItem(w, IDC_SLIDER)));
    EXPECT_EQ(ItemText(w, IDC_SLIDER_EDIT), "70");
    Send(w, IDC_CHECK_OWN, BM_SETCHECK, BST_CHECKED);
    d.ownFlag = 0;
    d.ControlsToData();
    EXPECT_EQ(d.fields.value, 42);
    EXPECT_EQ(d.fields.flag, 0);
    EXPECT_EQ(d.fields.choice, 1);
    EXPECT_EQ(d.fields.tabled, 40);
    EXPECT_EQ(d.fields.name, "新しい");
    EXPECT_EQ(d.fields.slider, 70);
    EXPECT_EQ(d.ownFlag, 0);
    EXPECT_EQ(d.ownChecks[0].m_Ctrl.GetCheck(), BST_CHECKED);

    // The control being typed into keeps its text; the others show their fields.
    d.Type(IDC_INT, "55");
    d.fields.value = 7;
    d.fields.negative = 3;
    d.fields.flag = 1;
    d.RefreshOthers(IDC_INT);
    EXPECT_EQ(ItemText(w, IDC_INT), "55");
    EXPECT_EQ(ItemText(w, IDC_NEG), "3");
    EXPECT_EQ(Send(w, IDC_CHECK, BM_GETCHECK), BST_CHECKED);
    d.Refresh();
    EXPECT_EQ(ItemText(w, IDC_INT), "7");
    EXPECT_EQ(Send(w, IDC_CHECK_OWN, BM_GETCHECK), BST_CHECKED);

    // Value changes of bound controls, by kind.
    EXPECT_TRUE(d.IsControlCommand(MAKEWPARAM(IDC_INT, EN_UPDATE)));
    EXPECT_FALSE(d.IsControlCommand(MAKEWPARAM(IDC_INT, EN_KILLFOCUS)));
    EXPECT_TRUE(d.IsControlCommand(MAKEWPARAM(IDC_CHECK, BN_DOUBLECLICKED)));
    EXPECT_TRUE(d.IsControlCommand(MAKEWPARAM(IDC_COMBO, CBN_SELCHANGE)));
    EXPECT_EQ(d.IsControlCommand(MAKEWPARAM(IDC_COMBO, CBN_DROPDOWN)), 0);
    EXPECT_EQ(d.IsControlCommand(MAKEWPARAM(IDC_CHECK, BN_CLICKED)), IDC_CHECK);
    EXPECT_TRUE(d.IsControlCommand(MAKEWPARAM(IDC_BUTTON, BN_CLICKED)));
    EXPECT_FALSE(d.IsControlCommand(MAKEWPARAM(IDC_CHECK_OWN, BN_CLICKED)));
    EXPECT_TRUE(IsChangeCommand(Describe(d.Get<cCombo<uint8_t>>(IDC_COMBO)),
                                MAKEWPARAM(IDC_COMBO, CBN_SELCHANGE)));

    // A stored position past the bar is held: the buddy shows it and it is stored back,
    // until the bar moves.
    cSlider& slider = d.Get<cSlider>(IDC_SLIDER);
    d.fields.slider = 130;
    slider.DataToControl();
    EXPECT_EQ(ItemText(w, IDC_SLIDER_EDIT), "130");
    d.ControlsToData();
    EXPECT_EQ(d.fields.slider, 130);
    ::SendMessageA(w, WM_HSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(slider.m_hWnd));
    d.ControlsToData();
    EXPECT_EQ(d.fields.slider, 100);

    // A one-line text binding keeps the text within its characters, a pair counting once.
    ::SetDlgItemTextA(w, IDC_NAME, "あいうえおかきくけこ");
    d.ControlsToData();
    EXPECT_EQ(d.fields.name, "あいうえおかきく");

    // Showing, moving and hit-testing through the control helpers.
    ShowCtrl(d.ownChecks, IDC_CHECK_OWN, 0);
    EXPECT_FALSE(d.ownChecks[0].m_Ctrl.HasStyle(WS_VISIBLE));
    EXPECT_TRUE(d.ownChecks[0].m_Ctrl.IsEnabled());
    cButton& button = d.button.m_Ctrl;
    button.MoveWindowTo(5, 6);
    RECT rect;
    ::GetWindowRect(button.m_hWnd, &rect);
    POINT corner = {rect.left, rect.top};
    ::ScreenToClient(w, &corner);
    EXPECT_EQ(corner.x, 5);
    EXPECT_EQ(corner.y, 6);
    EXPECT_TRUE(button.PtInWindow({rect.left + 1, rect.top + 1}));
    EXPECT_FALSE(button.PtInWindow({rect.left - 1, rect.top}));

    // Disabling a number edit disables its spin; a slider its buddy edit.
    d.bound.Find(IDC_SPIN_INT)->Enable(0);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(w, IDC_SPIN)));
    d.bound.Find(IDC_SLIDER)->Enable(0);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(w, IDC_SLIDER_EDIT)));

    // A new range reaches the spin and bounds its steps.
    cEditVal<int>& stepped = d.Get<cEditVal<int>>(IDC_SPIN_INT);
    EXPECT_NE(stepped.m_lpPrevProc, nullptr);
    stepped.SetRange(0, 3);
    int low = -1, high = -1;
    Send(w, IDC_SPIN, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
         reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 3);
    d.Type(IDC_SPIN_INT, "2");
    d.Spin(IDC_SPIN, 1);
    d.Spin(IDC_SPIN, 1);
    EXPECT_EQ(ItemText(w, IDC_SPIN_INT), "3");
  });
  // The window's end gives the edits their own procedure back.
  EXPECT_EQ(dialog.Get<cEditVal<int>>(IDC_INT).m_lpPrevProc, nullptr);
}

TEST_F(ControlsTest, NumberEditsFollowWhatIsTyped) {
  // kTyped to kSpinUp: the keys typed over the whole text, then the event. The kGiven
  // events type nothing: the field is set to the number of keys and shown (DataToControl)
  // as a page shows a stored record, then kGiven leaves it alone, kGivenFocusLost passes
  // the focus through it, kGivenSpinUp steps it, kGivenRangeMoved sets a range that
  // leaves it out (as a rule fed by the author's choice does), and kGivenDisabled does
  // the same to the edit disabled.
  enum Event {
    kTyped,
    kFocusLost,
    kSpinUp,
    kGiven,
    kGivenFocusLost,
    kGivenSpinUp,
    kGivenRangeMoved,
    kGivenDisabled
  };
  struct Case {
    const char* what;
    int id;
    const char* keys;  // typed over the whole text, or the number given
    Event then;
    const char* shown;
    double stored;
  };
  const Case cases[] = {
      {"past the maximum", IDC_INT, "150", kTyped, "99", 99},
      {"emptied", IDC_INT, "\b", kTyped, "", 1},
      {"emptied, focus lost", IDC_INT, "\b", kFocusLost, "1", 1},
      {"a lone minus", IDC_NEG, "-", kTyped, "-", 0},
      {"minus and zero", IDC_NEG, "-0", kTyped, "-0", 0},
      // A range without 0: what reads as 0 stays on screen while typed, stores the
      // minimum, and gives way to it when the focus leaves.
      {"a lone minus at min 1", IDC_INT, "-", kTyped, "-", 1},
      {"a lone minus at min 1, focus lost", IDC_INT, "-", kFocusLost, "1", 1},
      {"minus and zero at min 1", IDC_INT, "-00", kTyped, "-0", 1},
      {"minus and zero at min 1, focus lost", IDC_INT, "-00", kFocusLost, "1", 1},
      {"below the minimum", IDC_INT, "-4", kTyped, "1", 1},
      {"emptied at min -5, focus lost", IDC_MIN5, "\b", kFocusLost, "0", 0},
      {"a short past its type", IDC_SHORT, "40000", kTyped, "32767", 32767},
      {"letters dropped", IDC_INT, "4a2", kTyped, "42", 42},
      {"a point in an int edit", IDC_INT, "4.5", kTyped, "45", 45},
      {"decimals as typed", IDC_DOUBLE, "1.234", kTyped, "1.234", 1.23},
      {"decimals, focus lost", IDC_DOUBLE, "1.234", kFocusLost, "1.23", 1.23},
      {"a double past its maximum", IDC_DOUBLE, "12", kTyped, "10.00", 10},
      {"spin of a double", IDC_DOUBLE, "1", kSpinUp, "1.05", 1.05},
      {"spin up at the maximum", IDC_SPIN_INT, "5", kSpinUp, "5", 5},
      // A stored value outside the range, never typed into, is kept as it is.
      {"stored below the minimum", IDC_INT, "0", kGiven, "0", 0},
      {"stored past the maximum", IDC_INT, "150", kGiven, "150", 150},
      {"stored below, the focus passed", IDC_INT, "0", kGivenFocusLost, "0", 0},
      {"a stored double below", IDC_DOUBLE, "-2.5", kGiven, "-2.50", -2.5},
      {"a stored short past", IDC_SHORT, "-7", kGiven, "-7", -7},
      {"stored past, a spin up", IDC_SPIN_INT, "9", kGivenSpinUp, "5", 5},
      {"stored, the range moved past it", IDC_INT, "3", kGivenRangeMoved, "10", 10},
      // A disabled edit never changes its field.
      {"stored in a disabled edit, the range moved", IDC_INT, "3", kGivenDisabled, "3", 3},
      {"stored below in a disabled edit", IDC_INT, "0", kGivenDisabled, "0", 0},
  };
  ControlsDialog dialog;
  Run(dialog, [&](ControlsDialog& d) {
    auto field = [&d](int id) -> double {
      return id == IDC_INT      ? d.fields.value
             : id == IDC_NEG    ? d.fields.negative
             : id == IDC_MIN5   ? d.fields.aroundZero
             : id == IDC_SHORT  ? d.fields.shortValue
             : id == IDC_DOUBLE ? d.fields.real
                                : d.fields.stepped;
    };
    for (const Case& c : cases) {
      if (c.then < kGiven) {
        d.Type(c.id, c.keys);
      } else {
        const double given = std::atof(c.keys);
        if (c.id == IDC_INT) d.fields.value = static_cast<int>(given);
        if (c.id == IDC_SHORT) d.fields.shortValue = static_cast<int16_t>(given);
        if (c.id == IDC_DOUBLE) d.fields.real = given;
        if (c.id == IDC_SPIN_INT) d.fields.stepped = static_cast<int>(given);
        d.bound.Find(c.id)->DataToControl();
      }
      cControl* edit = d.bound.Find(c.id);
      if (c.then == kFocusLost || c.then == kGivenFocusLost) d.LoseFocus(c.id);
      if (c.then == kSpinUp || c.then == kGivenSpinUp) {
        d.Spin(c.id == IDC_DOUBLE ? IDC_DOUBLE_SPIN : IDC_SPIN, 1);
      }
      if (c.then == kGivenDisabled) edit->Enable(0);
      if (c.then == kGivenRangeMoved || c.then == kGivenDisabled) {
        static_cast<cEditVal<int>*>(edit)->SetRange(10, 99);
      }
      EXPECT_EQ(ItemText(d.m_hWnd, c.id), c.shown) << c.what;
      d.ControlsToData();
      EXPECT_DOUBLE_EQ(field(c.id), c.stored) << c.what;
      if (c.then == kGivenRangeMoved || c.then == kGivenDisabled) {
        edit->Enable(1);
        static_cast<cEditVal<int>*>(edit)->SetRange(1, 99);
      }
    }
  });
}

TEST_F(ControlsTest, CombosMapPositionsAndValues) {
  ResetReportState();
  ASSERT_TRUE(SetReportFile(report_.c_str()));
  SetErrorLogFile(1, dir_.File("Error.log").c_str());
  ControlsDialog dialog;
  Run(dialog, [](ControlsDialog& d) {
    HWND w = d.m_hWnd;
    cCombo<uint8_t>& combo = d.Get<cCombo<uint8_t>>(IDC_COMBO);
    // Offset 1: value 3 is the third item; the first item stores 1.
    d.fields.choice = 3;
    combo.DataToControl();
    EXPECT_EQ(Send(w, IDC_COMBO, CB_GETCURSEL), 2);
    Send(w, IDC_COMBO, CB_SETCURSEL, 0);
    combo.ControlToData();
    EXPECT_EQ(d.fields.choice, 1);
    // A stored value past the items selects nothing and is held: it reads as itself,
    // Adjust and a refill with the same items keep it, and an apply leaves the field
    // alone, until other items have it (or lack it: it is brought into them) or the
    // author chooses one.
    d.fields.choice = 7;
    combo.DataToControl();
    EXPECT_EQ(Send(w, IDC_COMBO, CB_GETCURSEL), CB_ERR);
    EXPECT_TRUE(combo.IsHolding());
    EXPECT_EQ(combo.GetData(), 7);
    combo.Adjust();
    combo.Refill();
    EXPECT_EQ(Send(w, IDC_COMBO, CB_GETCURSEL), CB_ERR);
    d.fields.choice = 5;  // written behind the combo's back: an apply leaves it too
    d.ControlsToData();
    EXPECT_EQ(d.fields.choice, 5);
    d.fields.choice = 7;
    std::vector<std::string> seven = {"1", "2", "3", "4", "5", "6", "7"};
    combo.SetItemsFromVector(&seven);
    EXPECT_EQ(Send(w, IDC_COMBO, CB_GETCURSEL), 6);
    EXPECT_FALSE(combo.IsHolding());
    d.fields.choice = 9;
    combo.DataToControl();
    combo.SetItems(kThree);
    EXPECT_FALSE(combo.IsHolding());
    EXPECT_EQ(combo.GetData(), 1);
    d.fields.choice = 0;  // below the offset
    combo.DataToControl();
    EXPECT_EQ(combo.GetData(), 0);
    Send(w, IDC_COMBO, CB_SETCURSEL, 1);  // the author's choice
    ::SendMessageA(w, WM_COMMAND, MAKEWPARAM(IDC_COMBO, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(w, IDC_COMBO)));
    EXPECT_FALSE(combo.IsHolding());
    d.ControlsToData();
    EXPECT_EQ(d.fields.choice, 2);
    // A selection emptied by code (not a held value) reads below the items: Adjust takes
    // the first item.
    ::SendMessageA(combo.m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    combo.Adjust();
    EXPECT_EQ(Send(w, IDC_COMBO, CB_GETCURSEL), 0);
    combo.SelectData(1);
    combo.m_Map.m_Offset = 0;  // the selection now reads 0..2 and stays
    combo.Adjust();
    EXPECT_EQ(Send(w, IDC_COMBO, CB_GETCURSEL), 0);
    // SetMin raises a field below it and refills.
    d.fields.choice = 0;
    combo.SetMin(2);
    EXPECT_EQ(d.fields.choice, 2);
    EXPECT_EQ(Send(w, IDC_COMBO, CB_GETCOUNT), 3);
    EXPECT_EQ(combo.GetData(), 2);
    // A refill keeps a value that is still an item, and a lost one becomes the first.
    static const char* const kTwo[] = {"甲", "乙", ""};
    combo.SelectData(3);
    combo.SetItems(kTwo);
    EXPECT_EQ(Send(w, IDC_COMBO, CB_GETCOUNT), 2);
    EXPECT_EQ(combo.GetData(), 3);
    combo.SetItems(kThree);
    combo.SelectData(4);
    combo.SetItems(kTwo);
    EXPECT_EQ(combo.GetData(), 2);
    // An item array that starts with "" leaves the combo empty.
    static const char* const kNone[] = {""};
    combo.SetItems(kNone);
    EXPECT_EQ(Send(w, IDC_COMBO, CB_GETCOUNT), 0);
    std::vector<std::string> rows = {"a", "b", "c", "d"};
    combo.SetItemsFromVector(&rows);
    EXPECT_EQ(Send(w, IDC_COMBO, CB_GETCOUNT), 4);

    // Through a table: value 20 is position 1; Adjust and SetMin only complain.
    cCombo<int>& tabled = d.Get<cCombo<int>>(IDC_COMBO_TABLE);
    ClearRecordedBoxes();
    d.fields.tabled = 20;
    tabled.DataToControl();
    EXPECT_EQ(Send(w, IDC_COMBO_TABLE, CB_GETCURSEL), 1);
    d.fields.tabled = 15;
    tabled.DataToControl();
    EXPECT_EQ(Send(w, IDC_COMBO_TABLE, CB_GETCURSEL), CB_ERR);
    tabled.ControlToData();  // a value of no entry survives an apply
    EXPECT_EQ(d.fields.tabled, 15);
    tabled.SetMin(5);
    EXPECT_EQ(d.fields.tabled, 15);
    ASSERT_EQ(RecordedBoxes().size(), 1u);
    EXPECT_EQ(RecordedBoxes()[0].text, "SetMin Err 変換テーブルポインタには未対応です");
  });
}

TEST_F(ControlsTest, AMissingControlIdEndsTheMainWindow) {
  SetErrorLogFile(1, dir_.File("Error.log").c_str());
  HWND main = ::CreateWindowExA(0, "STATIC", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  hMainWnd = main;
  cVector<cgEditVal<int>> edits(2);
  int a = 0, b = 0;
  edits[0].InitBinding(1201, &a, 0, 9, 0, 1);
  edits[1].InitBinding(1202, &b, 0, 9, 0, 1);
  EXPECT_EQ(FindCtrl(edits, 1202), &edits[1]);
  // Group vectors are also filled by copying a group: the copies keep kind and binding.
  cVector<cgEditVal<int>> copies(2, edits[1]);
  EXPECT_EQ(copies[1].m_Ctrl.m_nKind, kControlEdit);
  EXPECT_EQ(copies[1].m_Ctrl.m_nEditKind, 1);
  EXPECT_EQ(FindCtrl(copies, 1202), &copies[0]);
  EXPECT_TRUE(::IsWindow(main));
  EnableCtrl(edits, 1299, 0);
  EXPECT_FALSE(::IsWindow(main));
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, "コントロールID 【1299】 が見つかりません！");
  hMainWnd = nullptr;
}

// Controls that lie over others by design, by template: the own canvas 1006 of the
// character pages and of the flow page, which the pages hide when they open.
const std::map<uint16_t, std::vector<OverlapByDesign>>& OverlapsByDesign() {
  static const std::map<uint16_t, std::vector<OverlapByDesign>> overlaps = {
      {143, {{"1006", "*"}}},
      {200, {{"1006", "*"}}},
      {201, {{"1006", "*"}}},
  };
  return overlaps;
}

// Every dialog template linked into the program, by id.
std::vector<uint16_t> LinkedTemplates() {
  std::vector<uint16_t> templates;
  ::EnumResourceNamesA(
      nullptr, MAKEINTRESOURCEA(5),  // RT_DIALOG
      [](HMODULE, LPCSTR, LPSTR name, LONG_PTR list) -> BOOL {
        if (IS_INTRESOURCE(name)) {
          reinterpret_cast<std::vector<uint16_t>*>(list)->push_back(
              static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name)));
        }
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&templates));
  return templates;
}

bool LoadTemplate(uint16_t id, std::vector<uint8_t>* bytes) {
  HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));
  HGLOBAL loaded = found ? ::LoadResource(nullptr, found) : nullptr;
  const uint8_t* data = loaded ? static_cast<const uint8_t*>(::LockResource(loaded)) : nullptr;
  if (!data) return false;
  bytes->assign(data, data + ::SizeofResource(nullptr, found));
  return true;
}

// Every dialog template linked into the program: whole, control ids unique, every id a
// binding table names present in its template, and every control inside the dialog and
// inside the group box it meets, clear of the box's border and caption, and over no other
// control but as designed.
TEST_F(ControlsTest, EveryDialogTemplateHoldsItsBoundControls) {
  const std::vector<uint16_t> templates = LinkedTemplates();
  ASSERT_FALSE(templates.empty());
  for (uint16_t id : templates) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(LoadTemplate(id, &bytes)) << id;
    DialogTemplateInfo info;
    ASSERT_TRUE(ReadDialogTemplate(bytes.data(), bytes.size(), &info)) << id;
    EXPECT_TRUE(DuplicateControlIds(info.ids).empty()) << "template " << id;
    const auto designed = OverlapsByDesign().find(id);
    EXPECT_EQ(TemplateLayoutProblems(info, designed != OverlapsByDesign().end()
                                               ? designed->second
                                               : std::vector<OverlapByDesign>()),
              std::vector<std::string>())
        << "template " << id;
  }
  for (const BindingTableInfo& table : AllBindingTables()) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(LoadTemplate(table.templateId, &bytes)) << table.name;
    DialogTemplateInfo info;
    ASSERT_TRUE(ReadDialogTemplate(bytes.data(), bytes.size(), &info)) << table.name;
    for (uint16_t id : table.ids) {
      EXPECT_NE(std::find(info.ids.begin(), info.ids.end(), id), info.ids.end())
          << table.name << ": control " << id;
    }
  }

  // The reader checks the ids it finds and refuses a cut template.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(LoadTemplate(IDD_CONTROLS, &bytes));
  DialogTemplateInfo info;
  ASSERT_TRUE(ReadDialogTemplate(bytes.data(), bytes.size(), &info));
  EXPECT_TRUE(info.extended);
  ASSERT_EQ(info.ids.size(), 19u);
  ASSERT_EQ(info.items.size(), 19u);
  EXPECT_EQ(info.cx, 300);
  EXPECT_EQ(info.cy, 220);
  EXPECT_EQ(info.items.front().className, "Edit");
  EXPECT_EQ(info.items.front().x, 10);
  EXPECT_EQ(info.items.front().cy, 14);
  EXPECT_EQ(info.items.back().x, 240);
  EXPECT_EQ(info.items.back().y, 195);
  EXPECT_EQ(info.ids.front(), static_cast<uint32_t>(IDC_INT));
  EXPECT_EQ(info.ids.back(), static_cast<uint32_t>(IDC_CANCEL));
  // The last item's extra-data word closes the template (at most the resource's padding
  // follows it): every cut into the template is refused.
  for (size_t cut = 0; cut + 3 < bytes.size(); ++cut) {
    EXPECT_FALSE(ReadDialogTemplate(bytes.data(), cut, &info)) << cut;
  }
  EXPECT_EQ(DuplicateControlIds({5, 0xFFFF, 7, 5, 0xFFFF, 5}), std::vector<uint32_t>{5});
}

// The room a static text or a check box's label has in its control (room holds the
// control's size) and the DrawText flags the control draws it with; false for a control
// that draws no text of its own.
bool TextRoom(const DialogItemInfo& item, HDC dc, RECT* room, UINT* flags) {
  const uint32_t style = item.style;
  // A class named in the template may stand in any case.
  if (::lstrcmpiA(item.className.c_str(), "Static") == 0) {
    switch (style & SS_TYPEMASK) {
      case SS_LEFT:
      case SS_CENTER:
      case SS_RIGHT:
        *flags = DT_EXPANDTABS | DT_WORDBREAK;
        break;
      case SS_LEFTNOWORDWRAP:
        *flags = DT_EXPANDTABS;
        break;
      case SS_SIMPLE:
        *flags = DT_SINGLELINE;
        break;
      default:
        return false;
    }
    if (style & SS_NOPREFIX) *flags |= DT_NOPREFIX;
    return true;
  }
  if (::lstrcmpiA(item.className.c_str(), "Button") == 0 && !(style & BS_PUSHLIKE)) {
    switch (style & BS_TYPEMASK) {
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE:
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON: {
        // The box and half a digit's gap come before the label.
        int digit = 0;
        ::GetCharWidth32A(dc, '0', '0', &digit);
        room->left += ::GetSystemMetrics(SM_CXMENUCHECK) + digit / 2;
        *flags = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
        return true;
      }
      default:
        return false;
    }
  }
  return false;
}

// The item's text when it does not show whole in its control, with what it needs and has;
// empty when it does. The control's size comes from the dialog's units, the text is
// measured in the dialog's font, selected into dc.
std::string CutText(HWND dialog, HDC dc, const DialogItemInfo& item) {
  if (item.text.empty()) return "";
  RECT room = {0, 0, item.cx, item.cy};
  ::MapDialogRect(dialog, &room);
  UINT flags = 0;
  if (!TextRoom(item, dc, &room, &flags)) return "";
  std::wstring text(item.text.size() + 1, L'\0');
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, item.text.c_str(), -1, text.data(),
                                           static_cast<int>(text.size()));
  RECT needed = {0, 0, room.right - room.left, 0};
  ::DrawTextW(dc, text.c_str(), length - 1, &needed, flags | DT_CALCRECT);
  if (needed.right <= room.right - room.left && needed.bottom <= room.bottom - room.top) return "";
  std::string name = ControlName(item);  // a static one's is its text
  if (name.front() != '"') name += " \"" + item.text + "\"";
  return name + " needs " + std::to_string(needed.right) + " x " + std::to_string(needed.bottom) +
         ", has " + std::to_string(room.right - room.left) + " x " +
         std::to_string(room.bottom - room.top);
}

INT_PTR CALLBACK QuietDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Every dialog template linked into the program: each static text and each check box's or
// option button's label shows whole in its control, measured in the dialog's font at the
// control's size in the dialog's units (the template made as a window without its
// controls), so that no note or label is cut at its control's or its page's edge.
TEST_F(ControlsTest, EveryTextShowsWholeInItsControl) {
  HWND host = ::CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  for (uint16_t id : LinkedTemplates()) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(LoadTemplate(id, &bytes)) << id;
    DialogTemplateInfo info;
    ASSERT_TRUE(ReadDialogTemplate(bytes.data(), bytes.size(), &info)) << id;
    // The item count (after the extended header's version, signature, help id and
    // styles, or after the plain header's styles) set to none.
    const size_t count = info.extended ? 16 : 8;
    bytes[count] = 0;
    bytes[count + 1] = 0;
    HWND dialog = ::CreateDialogIndirectParamW(
        ::GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), host,
        QuietDialogProc, 0);
    ASSERT_NE(dialog, nullptr) << "template " << id;
    HDC dc = ::GetDC(dialog);
    HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(dialog, WM_GETFONT, 0, 0)));
    std::vector<std::string> cut;
    for (const DialogItemInfo& item : info.items) {
      std::string problem = CutText(dialog, dc, item);
      if (!problem.empty()) cut.push_back(problem);
    }
    EXPECT_EQ(cut, std::vector<std::string>()) << "template " << id;
    ::SelectObject(dc, old);
    ::ReleaseDC(dialog, dc);
    ::DestroyWindow(dialog);
  }
  ::DestroyWindow(host);
}

}  // namespace
