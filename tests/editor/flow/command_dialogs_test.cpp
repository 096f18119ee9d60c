// The key-condition dialog and the command page base on real dialogs: a key condition
// edited and kept or left, and a page of the test's own over commands of both lists, new
// and existing; and the templates against their binding tables.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>

#include "editor/controls/template_check.h"
#include "editor/flow/command_bindings.h"
#include "editor/flow/command_dialog.h"
#include "editor/flow/command_dialog_table.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/command_page.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/flow_change_dialog.h"
#include "editor/flow/item_effect_dialog_rc.h"
#include "editor/flow/key_condition_dialog.h"
#include "editor/objects/flow_page_rc.h"
#include "editor/objects/flow_page_rules.h"
#include "project/database.h"
#include "tests/e2e/driver.h"
#include "tests/editor/flow/command_test_rc.h"
#include "editor/flow/flow_op_pages.h"
#include "editor/flow/move_pages.h"
#include "editor/flow/move_pages_rc.h"
#include "editor/flow/run_code_page.h"
#include "editor/flow/chara_change_pages.h"
#include "editor/flow/screen_pages.h"
#include "editor/flow/condition_rc.h"
#include "editor/flow/sound_pages.h"
#include "editor/flow/status_op_pages.h"
#include "editor/flow/show_pages.h"
#include "editor/flow/warp_pages.h"
#include "editor/shell/project_load.h"
#include "project/data_paths.h"
#include "project/val_info.h"
#include "tests/support/file_bytes.h"
#include "tests/support/png_writer.h"
#include "tests/support/test_support.h"

namespace {

// Drives real modal dialogs from inside their own message loops. Arm starts a thread timer whose
// Look callback finds a dialog by caption and hands it once to an action, which types, selects and
// presses as a user would and then ends the dialog. Each test then checks DoModal's result, the
// record written back and often CommandLineText. Key conditions, a test page on the page base, the
// chooser with that page swapped in, and the editor's own pages through EditWith are all run this
// way, besides template checks and layout pictures.
constexpr UINT kLookPeriod = 20;  // ms between looks for the dialog
// With the 20 ms period this gives a dialog about ten seconds to appear.
constexpr int kLooks = 500;       // looks before the test gives up on it

// The action, caption, look count and timer id of the one pending look: Arm sets them and Look
// consumes them, so only one look can be armed at a time.
std::function<void(HWND)> g_action;
std::string g_caption;
int g_looks = 0;
UINT_PTR g_timer = 0;

// Posted rather than sent, so each window handles its close once the running loop gets back to its
// queue; returning TRUE lets the enumeration reach every window of the thread.
BOOL CALLBACK CloseDialog(HWND wnd, LPARAM) {
  ::PostMessageA(wnd, WM_CLOSE, 0, 0);
  return TRUE;
}

// Timer callback: it returns quietly until the dialog appears or the looks run out, then kills its
// own timer before doing anything, so it acts at most once per Arm.
void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
  // Atom 32770 is the standard dialog window class, so only dialogs match and the caption picks
  // which one.
  HWND dialog = ::FindWindowExA(nullptr, nullptr, MAKEINTATOM(32770), g_caption.c_str());
  if (!dialog && ++g_looks < kLooks) return;
  ::KillTimer(nullptr, g_timer);
  g_timer = 0;
  if (!dialog) {
    ADD_FAILURE() << "no dialog \"" << g_caption << "\"";
    ::EnumThreadWindows(::GetCurrentThreadId(), &CloseDialog, 0);
    return;
  }
  // The action is moved out before it runs, so it may call Arm for a dialog it opens next, as the
  // chooser tests do, without destroying the closure that is running.
  std::function<void(HWND)> action = std::move(g_action);
  action(dialog);
}

// The action runs on the dialog of that caption once it shows (a dialog the next modal
// step opens, as a chooser's page).
void Arm(const char* caption, std::function<void(HWND)> action) {
  g_action = std::move(action);
  g_caption = caption;
  g_looks = 0;
  // With no window given, SetTimer returns a fresh id, kept for KillTimer; the WM_TIMER reaches
  // Look through whichever message loop is running, here the one DoModal starts.
  g_timer = ::SetTimer(nullptr, 0, kLookPeriod, &Look);
}

// Runs the dialog modally; the action runs on its window once it shows.
int RunWith(cDialog& dialog, const char* caption, std::function<void(HWND)> action) {
  // Arming must come first because DoModal does not return until the dialog ends, and only the
  // action ends it.
  Arm(caption, std::move(action));
  return dialog.DoModal(0);
}

// Sends BN_CLICKED straight to the dialog as a clicked button would; it returns only after the
// handler has run, including any modal page or prompt that handler opens.
void Press(HWND dialog, int id) {
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}
// BM_CLICK goes through the button itself, so a check box toggles its state before the dialog
// hears of it.
void Click(HWND dialog, int id) { ::SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0); }
// Setting an edit's text sends EN_CHANGE to the dialog, so pages react as if the text were typed;
// the key tests rely on this when "to" follows "from".
void Type(HWND dialog, int id, const char* text) { ::SetDlgItemTextA(dialog, id, text); }
// Texts come back through a 256-byte buffer, so longer ones are cut short.
std::string Text(HWND dialog, int id) {
  char buffer[256] = {};
  ::GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
  return buffer;
}
std::string ComboText(HWND dialog, int id) {
  // CB_ERR (-1) when nothing is selected, which reads as an empty string.
  const LRESULT sel = ::SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
  if (sel < 0) return "";
  char buffer[256] = {};
  ::SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(sel),
                        reinterpret_cast<LPARAM>(buffer));
  return buffer;
}
bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != 0; }

// newRow is passed through the edit context; the result is DoModal's, 1 after OK and 0 after
// Cancel or a close in the tests below.
int EditKey(cEdKeyCond& key, int newRow, std::function<void(HWND)> action) {
  ItemEditContext context;
  context.record = &key;
  context.newRow = newRow;
  cKeyConditionDlg dialog(IDD_KEY_CONDITION, nullptr, nullptr, 1, 0, nullptr, context);
  return RunWith(dialog, "キー条件", std::move(action));
}

TEST(KeyConditionDialog, NewRowShowsNoKeysAndToFollowsFrom) {
  cEdKeyCond key;
  key.m_nTimeMin = 1;
  key.m_nTimeMax = 100;
  key.m_vKey.assign(cEdKeyCond::kKeySlots, 0);
  key.m_vKey[12] = 2;  // "離" on X, to see the slot order
  const int result = EditKey(key, 1, [](HWND dialog) {
    for (int slot = 0; slot < cEdKeyCond::kKeySlots; ++slot) {
      // Only slot 12 shows "離"; every other slot shows "--", the text for 0.
      EXPECT_EQ(ComboText(dialog, KeySlotCombos[slot]), slot == 12 ? "離" : "--") << slot;
    }
    EXPECT_EQ(Text(dialog, IDC_KEY_TIME_TO), "100");
    // Raising "from" past "to" drags "to" up with it; lowering "from" later leaves "to" where it
    // was.
    Type(dialog, IDC_KEY_TIME_FROM, "500");
    EXPECT_EQ(Text(dialog, IDC_KEY_TIME_TO), "500");  // raised to "from"
    Type(dialog, IDC_KEY_TIME_FROM, "20");
    EXPECT_EQ(Text(dialog, IDC_KEY_TIME_TO), "500");  // lowering "from" leaves it
    // The endless box disables both time edits, yet the checks after OK show their values are
    // still stored.
    Click(dialog, IDC_KEY_ENDLESS);
    EXPECT_FALSE(Enabled(dialog, IDC_KEY_TIME_FROM));
    EXPECT_FALSE(Enabled(dialog, IDC_KEY_TIME_TO));
    ::SendDlgItemMessageA(dialog, IDC_KEY_ANY_DIR, CB_SETCURSEL, 1, 0);
    // OK writes every control back: the any-direction combo's position 1 lands in slot 9 as 1, and
    // slot 12 keeps its 2.
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(key.m_nTimeMin, 20);  // disabled edits are stored too
  EXPECT_EQ(key.m_nTimeMax, 500);
  EXPECT_EQ(key.m_bEndless, 1);
  EXPECT_EQ(key.m_vKey[9], 1);  // "方向キーのいずれか" is slot 9
  EXPECT_EQ(key.m_vKey[12], 2);
}

TEST(KeyConditionDialog, PressTimesStayInsideTheirRange) {
  // What reads as 0 (or as nothing) in "from" gives 1, and "to" follows it.
  struct Case {
    const char* from;
    const char* to;
    // After OK, "-", "-0", "" and "+" read as nothing or 0 and become 1; 5000 in "from" is clamped
    // to 999, and the 3 in "to" is raised to it.
    int16_t storedFrom, storedTo;
  } cases[] = {{"-", "0", 1, 1}, {"-0", "-", 1, 1}, {"", "+", 1, 1}, {"5000", "3", 999, 999}};
  // Each case edits an existing row (newRow 0) starting from 5 to 100.
  for (const Case& c : cases) {
    cEdKeyCond key;
    key.m_nTimeMin = 5;
    key.m_nTimeMax = 100;
    key.m_vKey.assign(cEdKeyCond::kKeySlots, 0);
    const int result = EditKey(key, 0, [&c](HWND dialog) {
      Type(dialog, IDC_KEY_TIME_FROM, c.from);
      Type(dialog, IDC_KEY_TIME_TO, c.to);
      Press(dialog, IDC_CMD_OK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(key.m_nTimeMin, c.storedFrom) << c.from;
    EXPECT_EQ(key.m_nTimeMax, c.storedTo) << c.to;
  }
}

TEST(KeyConditionDialog, CancelAndCloseKeepTheRow) {
  cEdKeyCond key;
  key.m_nTimeMin = 3;
  key.m_nTimeMax = 100;
  key.m_vKey.assign(4, 1);  // written with fewer slots
  const cEdKeyCond before = key;
  // close 0 presses Cancel and close 1 sends WM_CLOSE; both must end with 0 and leave the row
  // exactly as before, its four-slot vector included, despite the edits made in the dialog.
  for (int close : {0, 1}) {
    const int result = EditKey(key, 0, [close](HWND dialog) {
      Type(dialog, IDC_KEY_TIME_FROM, "500");
      EXPECT_EQ(Text(dialog, IDC_KEY_TIME_TO), "500");
      EXPECT_EQ(ComboText(dialog, IDC_KEY_F), "--");  // a missing slot shows "--"
      if (close) {
        ::SendMessageA(dialog, WM_CLOSE, 0, 0);
      } else {
        Press(dialog, IDC_CMD_CANCEL);
      }
    });
    EXPECT_EQ(result, 0);
    // The whole row is compared, so nothing the dialog touched may reach the record.
    EXPECT_TRUE(key == before) << close;
  }
}

// A page of the test's own on the page base: the shared groups and a track bar over
// parameter 0.
class TestCommandPage : public cCommandPage {
 public:
  // The table a new command starts from: 1 tenth, a movement record, parameter 0 at 7 and the
  // parallel flag set; the tests read these back as "1", "7" and a checked box.
  static CommandNewRow NewRow() {
    CommandNewRow row;
    row.tenths = 1;
    row.needsMove = true;
    row.values = {NewValue(ParamAt(0), 7), NewValue(MemberOf(&cEdCommand::m_bParallel), 1)};
    return row;
  }
  // Used directly by the page-base tests, with no owner, manager or list.
  TestCommandPage(const ItemEditContext* context)
      : cCommandPage(IDD_TEST_COMMAND_PAGE, nullptr, context, nullptr, nullptr, 0, NewRow()) {}
  // As the command dialog's launcher makes it.
  explicit TestCommandPage(const CommandPageArgs& args)
      : cCommandPage(IDD_TEST_COMMAND_PAGE, args.owner, args.context, args.manager, args.list,
                     args.centreOnList, NewRow()) {}

  // Counts UpdateView calls, read after the page has closed.
  int views = 0;

 protected:
  // Binds the shared time group, the anime and sound group with the given flags, and a track bar
  // over parameter 0 whose value IDC_TEST_PARAM shows; the tests move the bar to 42 and find 42
  // stored.
  CommandTable Table() override {
    CommandTable table = TimeGroup();
    AppendRows(table, AnimSoundGroup(kGroupAnime | kGroupSound | kGroupOffscreen));
    table.push_back(SliderRowAt<cEdCommand>(IDC_TEST_SLIDER, ParamAt(0), 0, 99, 10, 1, IDC_TEST_PARAM));
    return table;
  }
  // Overridden only to count how often the page refreshes.
  void UpdateView() override { ++views; }
};

class CommandPageTest : public ::testing::Test {
 protected:
  // The database is global: saving it here and restoring it in TearDown keeps these anime and
  // sound lists from other tests. The anime combo shows the entry at position 2 as "02 アクションB".
  void SetUp() override {
    saved_ = Database();
    Database().m_vAnime.resize(3);
    Database().m_vAnime[1].m_strName = "アクションA";
    Database().m_vAnime[2].m_strName = "アクションB";
    Database().m_vSound.resize(2);
  }
  void TearDown() override { Database() = saved_; }

  // Runs the test page modally over the command; views, when given, receives the page's view count
  // after it closes.
  int Edit(cEdCommand& command, int newRow, std::function<void(HWND)> action, int* views = nullptr) {
    ItemEditContext context;
    context.record = &command;
    context.newRow = newRow;
    TestCommandPage page(&context);
    // "テストページ" is the test template's caption, the one Look waits for.
    const int result = RunWith(page, "テストページ", std::move(action));
    if (views) *views = page.views;
    return result;
  }

  cEdDatabase saved_;
};

TEST_F(CommandPageTest, NewCommandTakesTheNewRowTableAndOkStores) {
  cEdCommand command;
  command.m_nType = kCmdTurn;  // one parameter
  command.m_nSound = 5;        // a fresh row has no such value: the blank command wins
  int views = 0;
  const int result = Edit(command, 1, [](HWND dialog) {
    // A new row shows the new-row table, not the command's own fields.
    EXPECT_EQ(Text(dialog, IDC_CMD_TIME), "1");
    EXPECT_EQ(Text(dialog, IDC_TEST_PARAM), "7");
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_CMD_PARALLEL), 1u);
    EXPECT_EQ(ComboText(dialog, IDC_CMD_ANIME), "なし");
    ::SendDlgItemMessageA(dialog, IDC_CMD_ANIME, CB_SETCURSEL, 2, 0);
    EXPECT_EQ(ComboText(dialog, IDC_CMD_ANIME), "02 アクションB");
    Type(dialog, IDC_CMD_TIME, "12000");  // clamped by the number edit
    ::SendDlgItemMessageA(dialog, IDC_TEST_SLIDER, TBM_SETPOS, TRUE, 42);
    Press(dialog, IDC_CMD_OK);
  }, &views);
  // After OK, 12000 is stored as 9999, anime position 2 as 2, the sound reset to 0 by the new row,
  // the bar's 42 in parameter 0, and a movement record from needsMove.
  EXPECT_EQ(result, 1);
  EXPECT_EQ(command.m_nTime, 9999);
  EXPECT_EQ(command.m_nAnime, 2);
  EXPECT_EQ(command.m_nSound, 0);
  EXPECT_EQ(command.m_bParallel, 1);
  ASSERT_EQ(command.m_vParam.size(), 1u);
  EXPECT_EQ(command.m_vParam[0], 42);
  EXPECT_NE(command.GetMove(), nullptr);
  EXPECT_GE(views, 2);  // the first view, then the value changes
  EXPECT_EQ(CommandLineText(command), "P-9999 ◆ 向き変更 ◆ ");  // facing 42: no name
}

TEST_F(CommandPageTest, ParameterCountFollowsTheTypeEvenWhenCancelled) {
  struct Case {
    int item, type;
    size_t count;
  } cases[] = {
      {0, kCmdMessage, 17u},          // grows with zeros
      {0, kCmdTurn, 1u},              // shrinks, keeping the first value
      {1, kItemCmdFlowChange, 2u},    // the item table counts
      {1, 2, 9u},                     // item type 2 is "ステージクリア"
  };
  for (const Case& c : cases) {
    cEdCommand command;
    command.m_bItemCommand = static_cast<int8_t>(c.item);
    command.m_nType = static_cast<int8_t>(c.type);
    command.m_nTime = 30;
    command.m_vParam.assign(3, 9);
    // On an existing row the page shows the command's own values, 30 and 9, and Cancel writes none
    // back, yet the parameter vector is already resized to the type's count.
    const int result = Edit(command, 0, [](HWND dialog) {
      EXPECT_EQ(Text(dialog, IDC_CMD_TIME), "30");
      EXPECT_EQ(Text(dialog, IDC_TEST_PARAM), "9");
      Type(dialog, IDC_CMD_TIME, "5");
      Press(dialog, IDC_CMD_CANCEL);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(command.m_nTime, 30) << c.type;  // nothing written
    ASSERT_EQ(command.m_vParam.size(), c.count) << c.type;
    EXPECT_EQ(command.m_vParam[0], 9);
    // The last parameter is a zero added by the resize when the count passes the three values set
    // (17, 9), and a kept 9 otherwise (1, 2).
    EXPECT_EQ(command.m_vParam[c.count - 1], c.count > 3 ? 0 : 9);
    EXPECT_NE(command.GetMove(), nullptr);  // an existing command gets the record its page shows
  }
}

// ---- the command dialog ----

// The command dialog's choices with the test's page on type 9 "向き変更" (one parameter).
std::vector<ChooserEntry> ChoicesWithTestPage() {
  // A copy of the editor's choices with only kCmdTurn's launcher replaced, so that button opens
  // TestCommandPage.
  std::vector<ChooserEntry> choices = CommandChoices();
  choices[kCmdTurn].launch = &LaunchCommandPage<TestCommandPage>;
  return choices;
}

// Choices are taken by value and moved into the dialog, so each call can pass its own table.
int Choose(cEdCommand& command, int newRow, std::vector<ChooserEntry> choices,
           const char* caption, std::function<void(HWND)> action) {
  ItemEditContext context;
  context.record = &command;
  context.newRow = newRow;
  cCommandDlg dialog(IDD_COMMAND, nullptr, nullptr, 1, 0, nullptr, context, std::move(choices));
  return RunWith(dialog, caption, std::move(action));
}

TEST_F(CommandPageTest, ChooserButtonsNameTheTypesAndOpenOnlyBuiltPages) {
  cEdCommand command;
  const int result = Choose(command, 1, CommandChoices(), "コマンド", [](HWND dialog) {
    const std::vector<int> built = {kCmdWait,     kCmdLineMove,   kCmdGroundMove, kCmdCircleMove,
                                    kCmdChargeMove, kCmdHomingMove, kCmdAvoidMove, kCmdStopMove,
                                    kCmdTurn,     kCmdJump,       kCmdShot,
                                    kCmdSword,    kCmdSummonBlock, kCmdSummonChara, kCmdSummonItem,
                                    kCmdCode,
                                    kCmdFlowOp,   kCmdStageClear, kCmdGameWait,
                                    kCmdMessage,  kCmdWarp,       kCmdTarget,
                                    kCmdStatus,   kCmdStatus2,
                                    kCmdGetItem,  kCmdGraphic, kCmdAnimeSet, kCmdAnime,
                                    kCmdEffect, kCmdCharaEffect, kCmdScrEffect, kCmdPicture,
                                    kCmdScreenColor, kCmdBackground, kCmdSound,    kCmdBgm};
    // Records from 1 up. Those below kCommandTypes name a type and are enabled only when the type
    // is in the built list above; the buttons of the rest are hidden.
    for (int record = 1; record < kCommandPageRecords; ++record) {
      const int id = CommandPageRecords()[record].button;
      if (record < kCommandTypes) {
        EXPECT_EQ(Text(dialog, id), CommandTypes[record].name) << record;
        const bool hasPage = std::count(built.begin(), built.end(), record) > 0;
        EXPECT_EQ(Enabled(dialog, id), hasPage) << record;
      } else {
        // The style bit is read instead of IsWindowVisible, which would also need the chooser
        // itself shown.
        EXPECT_EQ(::GetWindowLongPtrA(::GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE, 0)
            << record;  // hidden, without a choice
      }
    }
    ::PostMessageA(dialog, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(result, 0);  // closed without a choice: the list drops its new row
}

TEST_F(CommandPageTest, ChooserChoosesTheTypeAndRunsItsPage) {
  // A new row: the button stores list flag 0 and the type, then the page makes the new
  // command of its table and OK stores it.
  cEdCommand command;
  // Set to 1 to show that choosing a type stores list flag 0 over it.
  command.m_bItemCommand = 1;
  const int result = Choose(command, 1, ChoicesWithTestPage(), "コマンド", [](HWND dialog) {
    // Armed before the press because Press does not return until the page it opens has closed;
    // Look has already moved this action out of g_action, so re-arming is allowed here.
    Arm("テストページ", [](HWND page) {
      EXPECT_EQ(Text(page, IDC_TEST_PARAM), "7");
      Type(page, IDC_CMD_TIME, "25");
      ::SendDlgItemMessageA(page, IDC_TEST_SLIDER, TBM_SETPOS, TRUE, 42);
      Press(page, IDC_CMD_OK);
    });
    Press(dialog, CommandPageRecords()[kCmdTurn].button);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(command.m_bItemCommand, 0);
  EXPECT_EQ(command.m_nType, kCmdTurn);
  EXPECT_EQ(command.m_nTime, 25);
  ASSERT_EQ(command.m_vParam.size(), 1u);
  EXPECT_EQ(command.m_vParam[0], 42);
  EXPECT_EQ(CommandLineText(command), "P-25 ◆ 向き変更 ◆ ");  // facing 42: no name

  // The page cancelled: the chooser ends with 0 (the list drops a new row).
  cEdCommand cancelled;
  EXPECT_EQ(Choose(cancelled, 1, ChoicesWithTestPage(), "コマンド", [](HWND dialog) {
              Arm("テストページ", [](HWND page) { Press(page, IDC_CMD_CANCEL); });
              Press(dialog, CommandPageRecords()[kCmdTurn].button);
            }),
            0);

  // An existing row opens its page at once; the editor's own launchers open the real pages.
  cEdCommand wait = BlankCommand(0, kCmdWait, 30);
  // An existing row skips the chooser, so Look waits for the wait page's own caption.
  EXPECT_EQ(Choose(wait, 0, CommandChoices(), "ウエイト", [](HWND page) {
              EXPECT_EQ(Text(page, IDC_CMD_TIME), "30");
              Type(page, IDC_CMD_TIME, "40");
              Press(page, IDC_CMD_OK);
            }),
            1);
  EXPECT_EQ(wait.m_nTime, 40);
}

TEST_F(CommandPageTest, StoredTypeOutsideTheTableKeepsTheChooserOpen) {
  // For each of these stored types on an existing row, the chooser stays open with no page under
  // it; closing it gives 0 and leaves the command as it was.
  for (int type : {0, 50, -3, 40}) {
    cEdCommand command;
    command.m_nType = static_cast<int8_t>(type);
    command.m_nTime = 12;
    const cEdCommand before = command;
    const int result = Choose(command, 0, ChoicesWithTestPage(), "コマンド", [](HWND dialog) {
      // No page runs under the chooser.
      EXPECT_EQ(::FindWindowExA(nullptr, nullptr, MAKEINTATOM(32770), "テストページ"), nullptr);
      ::PostMessageA(dialog, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(result, 0) << type;
    EXPECT_TRUE(command == before) << type;
  }
}

// The flow page template has no command binding table, so it is checked against its own control
// list under the name "4".
TEST(CommandTemplates, EveryTemplateHoldsTheControlsItsCodeUses) {
  std::vector<BindingTableInfo> tables = CommandBindingTables();
  tables.push_back({IDD_CHARA_FLOW_PAGE, "4", FlowPageControlIds()});
  for (const BindingTableInfo& table : tables) {
    // TemplateProblems returns one text per problem, so an empty vector means every id the table
    // uses is in the template.
    EXPECT_EQ(TemplateProblems(table.templateId, table.ids), std::vector<std::string>())
        << table.name;
  }
}

// A template shown as a plain dialog, for its picture.
struct TemplateDialog : cDialog {
  // Created from the template alone, with none of the page's code, so its buttons carry only the
  // template's texts.
  explicit TemplateDialog(WORD templateId) { Create(templateId, nullptr, nullptr); }
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    // Cancel ends it with 0; every other message goes to the base WindowProc, whose bool result
    // becomes 1 or 0.
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
      End(0);
      return 1;
    }
    return WindowProc(wnd, message, wParam, lParam) ? 1 : 0;
  }
};

// Saves a picture of the dialog. A modal dialog shows itself only once its loop is idle:
// it is shown and painted here, with every waiting message but the timers dispatched.
void SavePictureAt(HWND dialog, const std::string& path) {
  // SW_SHOWNA shows the dialog without activating it.
  if (!::IsWindowVisible(dialog)) ::ShowWindow(dialog, SW_SHOWNA);
  ::RedrawWindow(dialog, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  MSG msg;
  // The two ranges together skip only WM_TIMER, so no armed timer callback such as Look runs
  // inside the action that takes the picture.
  while (::PeekMessageA(&msg, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
         ::PeekMessageA(&msg, nullptr, WM_TIMER + 1, 0xFFFF, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  EXPECT_TRUE(e2e::Screenshot(dialog, path)) << path;
}
void SavePicture(HWND dialog, const char* name) {
  // A backslash path relative to the working directory, under the folder the test below creates.
  SavePictureAt(dialog, std::string("command_screens\\") + name + ".png");
}

// Pictures of the dialogs for people to check their layout (command_screens\ in the
// test's run folder).
TEST(CommandScreens, PicturesOfTheDialogs) {
  ::CreateDirectoryA("command_screens", nullptr);
  // A new-row key condition with every slot clear and both times at 1.
  cEdKeyCond key;
  key.m_vKey.assign(cEdKeyCond::kKeySlots, 0);
  key.m_nTimeMin = key.m_nTimeMax = 1;
  EditKey(key, 1, [](HWND dialog) {
    SavePicture(dialog, "key_condition");
    Press(dialog, IDC_CMD_CANCEL);
  });
  // The chooser template is shown bare, so its buttons get the type names here before the picture,
  // as the real chooser labels them.
  TemplateDialog commands(IDD_COMMAND);
  RunWith(commands, "コマンド", [](HWND dialog) {
    for (int type = 1; type < kCommandTypes; ++type) {
      ::SetDlgItemTextA(dialog, CommandPageRecords()[type].button, CommandTypes[type].name);
    }
    SavePicture(dialog, "command");
    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  // The item-effect template uses the same button ids, labelled here with the item command names.
  TemplateDialog effects(IDD_ITEM_EFFECT);
  RunWith(effects, "コマンド", [](HWND dialog) {
    for (int type = 1; type < kItemCommandTypes; ++type) {
      ::SetDlgItemTextA(dialog, CommandPageRecords()[type].button, ItemCommandTypes[type].name);
    }
    SavePicture(dialog, "item_effect");
    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  // Its caption is "4", the same name the template check uses for it.
  TemplateDialog flowPage(IDD_CHARA_FLOW_PAGE);
  RunWith(flowPage, "4", [](HWND dialog) {
    SavePicture(dialog, "flow_page");
    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
}

// ---- the wait, movement, direction-change and jump pages ----

// Runs a page over the command as the launcher does; the action runs on its window.
template <class Page, class... Extra>
int EditWith(cEdCommand& command, int newRow, const char* caption,
             std::function<void(HWND)> action, Extra... extra) {
  ItemEditContext context;
  context.record = &command;
  context.newRow = newRow;
  // Only the context is set; owner, manager and list keep CommandPageArgs' defaults.
  CommandPageArgs args;
  args.context = &context;
  // Extra arguments come first, as cLinearMovePage takes the command type before the args.
  Page page(extra..., args);
  return RunWith(page, caption, std::move(action));
}

// CB_SETCURSEL alone does not notify the dialog, so CBN_SELCHANGE follows it and the page reacts
// as to a user's choice.
void Select(HWND dialog, int id, int position) {
  ::SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}
// Whether a control is shown within its page (whether the page shows yet or not).
bool Shown(HWND dialog, int id) {
  // Reads WS_VISIBLE from the control's own style; IsWindowVisible would also need every parent
  // shown, which a modal page may not be yet when the action runs.
  return (::GetWindowLongPtrA(::GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

TEST(MovePages, WaitPageStoresTheClampedTime) {
  struct Case {
    const char* typed;
    // Every text that reads as 0, nothing or a negative number is stored as 1, and 12000 is
    // clamped to 9999.
    int16_t stored;
  } cases[] = {{"0", 1},  {"12000", 9999}, {"25", 25}, {"-", 1},
               {"-0", 1}, {"", 1},          {"+", 1},   {"-25", 1}};
  for (const Case& c : cases) {
    // The 30 from BlankCommand does not show: a new row takes the page's own default time.
    cEdCommand command = BlankCommand(0, kCmdWait, 30);
    const int result = EditWith<cWaitPage>(command, 1, "ウエイト", [&](HWND dialog) {
      EXPECT_EQ(Text(dialog, IDC_CMD_TIME), "1");  // a new wait lasts a tenth
      EXPECT_EQ(Text(dialog, IDC_CMD_CLONE_TIME), "0");
      EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_CMD_PARALLEL), 0u);
      Type(dialog, IDC_CMD_TIME, c.typed);
      Press(dialog, IDC_CMD_OK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(command.m_nTime, c.stored) << c.typed;
  }
  // A new movement disable gets a movement record; an existing one keeps its own.
  cEdCommand disable = BlankCommand(0, kCmdStopMove, 0);
  EditWith<cMoveDisablePage>(disable, 1, "移動の無効化",
                             [](HWND dialog) { Press(dialog, IDC_CMD_CANCEL); });
  ASSERT_NE(disable.GetMove(), nullptr);
  // Changed by hand so the existing-row edit can show that OK keeps the record's own values.
  disable.GetMove()->m_nSpeed = 77;
  EditWith<cMoveDisablePage>(disable, 0, "移動の無効化",
                             [](HWND dialog) { Press(dialog, IDC_CMD_OK); });
  EXPECT_EQ(disable.GetMove()->m_nSpeed, 77);
}

TEST(MovePages, StraightMoveDefaultsRatioCheckAndTargets) {
  // Boxes recorded from here on are counted: the one refused OK must add exactly one.
  ClearRecordedBoxes();
  cEdCommand command = BlankCommand(0, kCmdLineMove, 0);
  const int result = EditWith<cLinearMovePage>(command, 1, "直線移動", [](HWND dialog) {
    EXPECT_EQ(Text(dialog, IDC_CMD_TIME), "1");
    EXPECT_EQ(Text(dialog, IDC_MOVE_SPEED), "10");
    EXPECT_EQ(Text(dialog, IDC_MOVE_MAX_SPEED), "200");
    EXPECT_EQ(Text(dialog, IDC_MOVE_TURN_FACTOR), "1.0");
    EXPECT_EQ(ComboText(dialog, IDC_MOVE_TIMING), "時間と速度を指定");
    // Under the default timing the ratio text is hidden and the distance edit disabled.
    EXPECT_FALSE(Shown(dialog, IDC_MOVE_RATIO));
    EXPECT_FALSE(Enabled(dialog, IDC_MOVE_DISTANCE));
    EXPECT_FALSE(Enabled(dialog, IDC_MOVE_MAX_SPEED));  // "慣性" is off

    // Speed and distance: 1 dot at speed 20 is 0.05, refused; the page stays open.
    Select(dialog, IDC_MOVE_TIMING, 2);
    Select(dialog, IDC_MOVE_UNIT, 1);
    Type(dialog, IDC_MOVE_DISTANCE, "1");
    Type(dialog, IDC_MOVE_SPEED, "20");
    EXPECT_TRUE(Shown(dialog, IDC_MOVE_RATIO));
    EXPECT_FALSE(Enabled(dialog, IDC_CMD_TIME));
    // The ratio is distance divided by speed, 1 / 20 = 0.05, shown live once the timing takes
    // speed and distance.
    EXPECT_EQ(Text(dialog, IDC_MOVE_RATIO), "距離(dot)÷速度　＝　0.05 (※分身は無視)");
    Press(dialog, IDC_CMD_OK);
    // The refused OK leaves the window alive; the box gives the limit as 0.10 either way.
    EXPECT_TRUE(::IsWindow(dialog));
    ASSERT_EQ(RecordedBoxes().size(), 1u);
    EXPECT_EQ(RecordedBoxes()[0].text, "「距離÷速度」を0.10以上、または-0.10以下にして下さい！");

    // Toward a target: the target controls follow their switches.
    Select(dialog, IDC_MOVE_DIR_MODE, 1);
    EXPECT_FALSE(Enabled(dialog, IDC_MOVE_DIRECTION));
    EXPECT_TRUE(Enabled(dialog, IDC_MOVE_TARGET_MODE));
    Click(dialog, IDC_MOVE_TARGET_X_ON);  // off
    EXPECT_FALSE(Enabled(dialog, IDC_MOVE_TARGET_X));
    EXPECT_FALSE(Enabled(dialog, IDC_MOVE_FLIP_X));
    EXPECT_TRUE(Enabled(dialog, IDC_MOVE_TARGET_Y));
    Select(dialog, IDC_MOVE_TARGET_MODE, 3);  // "画面座標"
    EXPECT_FALSE(Enabled(dialog, IDC_MOVE_FLIP_Y));
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_MOVE_FLIP_Y), 0u);
    Select(dialog, IDC_MOVE_DIR_MODE, 0);
    Select(dialog, IDC_MOVE_DIRECTION, 12);  // "入力方向"
    // Direction position 12, "入力方向", disables the mirror-rotation box.
    EXPECT_FALSE(Enabled(dialog, IDC_MOVE_MIRROR_ROTATION));

    Type(dialog, IDC_MOVE_DISTANCE, "2");  // 0.10: accepted
    Press(dialog, IDC_CMD_OK);
  }, kCmdLineMove);
  EXPECT_EQ(result, 1);
  // The accepted OK adds no box.
  EXPECT_EQ(RecordedBoxes().size(), 1u);
  ASSERT_NE(command.GetMove(), nullptr);
  EXPECT_EQ(command.GetMove()->m_nTimingMode, 2);
  EXPECT_EQ(command.GetMove()->m_nDistance, 2);
  // Flip Y is stored as 0, as the disabled box showed after "画面座標" was chosen.
  EXPECT_EQ(command.GetMove()->m_bFlipY, 0);
  EXPECT_EQ(CommandLineText(command), "0.2? ◆ 直線移動 ◆ 入力方向 速20 距2dot");
}

// Each of these types shares cLinearMovePage; a stored command without a movement record opens at
// the default speed 10, and OK gives it a record.
TEST(MovePages, StoredMoveWithoutItsRecordOpensWithTheDefault) {
  for (int type : {kCmdLineMove, kCmdGroundMove, kCmdChargeMove, kCmdHomingMove,
                   kCmdAvoidMove}) {
    cEdCommand command = BlankCommand(0, type, 30);
    ASSERT_EQ(command.GetMove(), nullptr);
    // The caption comes from CommandTypeOf, the same name the page's window carries.
    const int result = EditWith<cLinearMovePage>(
        command, 0, CommandTypeOf(0, type).name, [](HWND dialog) {
          EXPECT_EQ(Text(dialog, IDC_CMD_TIME), "30");
          EXPECT_EQ(Text(dialog, IDC_MOVE_SPEED), "10");
          Press(dialog, IDC_CMD_OK);
        },
        type);
    EXPECT_EQ(result, 1) << type;
    ASSERT_NE(command.GetMove(), nullptr) << type;
    EXPECT_EQ(command.GetMove()->m_nSpeed, 10);
  }
}

TEST(MovePages, CircleTurnAndJumpDefaults) {
  cEdCommand circle = BlankCommand(0, kCmdCircleMove, 0);
  EditWith<cCircleMovePage>(circle, 1, "円移動", [](HWND dialog) {
    EXPECT_EQ(ComboText(dialog, IDC_MOVE_TIMING), "速度を指定");
    EXPECT_FALSE(Enabled(dialog, IDC_CMD_TIME));
    EXPECT_EQ(Text(dialog, IDC_MOVE_SPEED), "20");
    EXPECT_EQ(Text(dialog, IDC_CIRCLE_END), "360");
    EXPECT_EQ(Text(dialog, IDC_CIRCLE_RADIUS), "6");
    // Timing position 0 enables the time edit and disables the speed edit.
    Select(dialog, IDC_MOVE_TIMING, 0);
    EXPECT_TRUE(Enabled(dialog, IDC_CMD_TIME));
    EXPECT_FALSE(Enabled(dialog, IDC_MOVE_SPEED));
    EXPECT_EQ(Text(dialog, IDC_MOVE_SPEED), "20");  // the value stays
    Press(dialog, IDC_CMD_CANCEL);
  });
  // Even after Cancel, the new circle's line shows its defaults, speed 20 and 0 to 360, so the new
  // row's values were already in the command.
  EXPECT_EQ(CommandLineText(circle), "30.0? ◆ 円移動 ◆ 速20 角0～360");

  cEdCommand turn = BlankCommand(0, kCmdTurn, 0);
  EditWith<cTurnPage>(turn, 1, "向き変更", [](HWND dialog) {
    EXPECT_EQ(ComboText(dialog, IDC_TURN_CHOICE), "最後にブロックが当たった方の逆を向く");
    EXPECT_EQ(ComboText(dialog, IDC_CMD_SOUND), "なし");
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(CommandLineText(turn), "1 ◆ 向き変更 ◆ 最後にブロックが当たった方の逆を向く");

  cEdCommand jump = BlankCommand(0, kCmdJump, 0);
  EditWith<cJumpPage>(jump, 1, "ジャンプ", [](HWND dialog) {
    EXPECT_EQ(Text(dialog, IDC_JUMP_HIGH_SPEED), "100");
    EXPECT_EQ(Text(dialog, IDC_JUMP_HIGH), "7");
    EXPECT_EQ(Text(dialog, IDC_JUMP_LOW_SPEED), "0");
    EXPECT_EQ(Text(dialog, IDC_JUMP_LOW), "4");
    // Jumps start with the off-screen mute box checked.
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_CMD_OFFSCREEN_MUTE), 1u);
    for (int id : {IDC_JUMP_HIGH_SPEED, IDC_JUMP_LOW_SPEED, IDC_JUMP_LOW}) {
      EXPECT_FALSE(Enabled(dialog, id)) << id;
    }
    EXPECT_TRUE(Enabled(dialog, IDC_JUMP_HIGH));
    // Kind 2 enables the three edits that the default kind keeps disabled; only the high-jump edit
    // is enabled at first.
    Select(dialog, IDC_JUMP_KIND, 2);
    for (int id : {IDC_JUMP_HIGH_SPEED, IDC_JUMP_LOW_SPEED, IDC_JUMP_LOW}) {
      EXPECT_TRUE(Enabled(dialog, id)) << id;
    }
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(CommandLineText(jump), "P-? ◆ ジャンプ ◆ 高さ4～7");
}

TEST(RunCodePage, OkRunsTheCheckerAndStaysOpenOnAnError) {
  ClearRecordedBoxes();
  cEdCommand command = BlankCommand(0, kCmdCode, 30);
  const int result = EditWith<cRunCodePage>(command, 1, "コードの実行", [](HWND dialog) {
    EXPECT_EQ(Text(dialog, IDC_CODE_TEXT), "");
    // The checker opens one box for each part it cannot read as a constant, here the sum and the
    // product, and the page stays open with the text as typed.
    Type(dialog, IDC_CODE_TEXT, "C1 = (2+3) + 4*5");
    Press(dialog, IDC_CMD_OK);
    EXPECT_TRUE(::IsWindow(dialog));
    EXPECT_EQ(Text(dialog, IDC_CODE_TEXT), "C1 = (2+3) + 4*5");  // as typed
    ASSERT_EQ(RecordedBoxes().size(), 2u);
    EXPECT_EQ(RecordedBoxes()[0].text, "定数 \"2+3\" が認識できません！");
    EXPECT_EQ(RecordedBoxes()[1].text, "定数 \"4*5\" が認識できません！");
    // A rand call passes, so the page closes and the box count stays at 2.
    Type(dialog, IDC_CODE_TEXT, "C5 = rand(0,5)");
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(RecordedBoxes().size(), 2u);
  EXPECT_EQ(CommandLineText(command), "P-0 ◆ コードの実行 ◆ C5 = rand(0,5)");

  // An empty code passes the check too.
  cEdCommand empty = BlankCommand(0, kCmdCode, 0);
  EXPECT_EQ(EditWith<cRunCodePage>(empty, 1, "コードの実行",
                                   [](HWND dialog) { Press(dialog, IDC_CMD_OK); }),
            1);
  EXPECT_EQ(RecordedBoxes().size(), 2u);
}

// Answers the name prompt that a rename opens with the name.
std::string g_newName;
// Timer callback set just before the press that opens the name prompt. Press does not return while
// the prompt's own modal loop runs, so the answer must come from a timer; it looks each period,
// kills its timer by the id the call hands it, and answers.
void CALLBACK AnswerNamePrompt(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND prompt = ::FindWindowExA(nullptr, nullptr, MAKEINTATOM(32770), "変数名の入力");
  if (!prompt) return;
  ::KillTimer(nullptr, timer);
  Type(prompt, 1003, g_newName.c_str());
  Press(prompt, IDC_CMD_OK);
}

TEST(RunCodePage, CommonRenameIsSavedAtOnceAndStaysAfterCancel) {
  // The test runs in a folder of its own, so the relative path in g_szValInfoPath lands under its
  // data folder.
  TempDir folder("run_code_rename");
  CurrentFolder inside(folder.Path());
  std::filesystem::create_directory("data");
  cVector<cEdValInfo>& names = CommonVariableNames();
  const cVector<cEdValInfo> saved = names;
  // Six names, so index 5, shown as "005", exists.
  names.resize(6);
  ClearRecordedBoxes();
  // The second time the file cannot be written: a folder stands in its place.
  for (int unwritable = 0; unwritable <= 1; ++unwritable) {
    // In the second pass a directory takes the file's place, so the save fails and one box reports
    // it.
    if (unwritable) {
      std::filesystem::remove(g_szValInfoPath);
      std::filesystem::create_directory(g_szValInfoPath);
    }
    g_newName = unwritable ? "kept" : "score";
    cEdCommand command = BlankCommand(0, kCmdCode, 0);
    const int result = EditWith<cRunCodePage>(command, 1, "コードの実行", [](HWND dialog) {
      ::SendDlgItemMessageA(dialog, IDC_CODE_COMMON, CB_SETCURSEL, 4, 0);  // C5
      ::SetTimer(nullptr, 0, kLookPeriod, &AnswerNamePrompt);
      // The rename opens the name prompt inside this press; AnswerNamePrompt, armed just before,
      // fills it in.
      Press(dialog, IDC_CODE_COMMON_RENAME);
      // Combo position 4 shows common variable 5 as "005" followed by its new name.
      EXPECT_EQ(ComboText(dialog, IDC_CODE_COMMON), "005 " + g_newName);
      Press(dialog, IDC_CMD_CANCEL);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(names[5].m_strName, g_newName);  // the rename stays after Cancel
    // No box on the writable pass, one on the unwritable pass.
    EXPECT_EQ(RecordedBoxes().size(), static_cast<size_t>(unwritable));
    if (!unwritable) {
      cVector<cEdValInfo> stored;
      // The first pass reads the file back, showing the rename was written at once, before Cancel.
      ASSERT_EQ(LoadValInfo(stored, g_szValInfoPath), 1);
      ASSERT_GE(stored.size(), 6u);
      EXPECT_EQ(stored[5].m_strName, "score");
    }
  }
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, "変数名 data\\GValInfo.dat の保存に失敗しました！");
  // Restores the global name list for other tests.
  names = saved;
}


TEST(StatusOpPage, NewRowAndTheLeftItemsRules) {
  cEdCommand command = BlankCommand(0, kCmdStatus, 50);
  const int result = EditWith<cStatusOpPage>(command, 1, "ステータスの操作", [](HWND dialog) {
    EXPECT_EQ(ComboText(dialog, IDC_LEFT_TYPE), "ステータス");
    EXPECT_EQ(ComboText(dialog, IDC_LEFT_ACTOR), "自分");
    EXPECT_EQ(ComboText(dialog, IDC_LEFT_ITEM), "キャラ変数");
    EXPECT_EQ(ComboText(dialog, IDC_LEFT_VAR), "1 キャラ変数-1");
    EXPECT_EQ(ComboText(dialog, IDC_OP_KIND), "＝");
    EXPECT_EQ(ComboText(dialog, IDC_RIGHT_TYPE), "定数");
    EXPECT_EQ(Text(dialog, IDC_CONSTANT), "0");
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_OP_SHOW_BAR), BST_CHECKED);
    // On the default character variable, the bar box is checked but disabled, and the calc mode is
    // disabled too.
    EXPECT_FALSE(Enabled(dialog, IDC_OP_SHOW_BAR));
    EXPECT_FALSE(Enabled(dialog, IDC_OP_CALC_MODE));
    EXPECT_TRUE(Enabled(dialog, IDC_OP_INVINCIBLE));
    EXPECT_FALSE(Enabled(dialog, IDC_LEFT_RENAME));
    Select(dialog, IDC_LEFT_ITEM, 1);  // HP
    EXPECT_FALSE(Enabled(dialog, IDC_PERCENT));
    EXPECT_TRUE(Enabled(dialog, IDC_OP_CALC_MODE));
    EXPECT_TRUE(Enabled(dialog, IDC_OP_SHOW_BAR));
    EXPECT_FALSE(Enabled(dialog, IDC_LEFT_VAR));
    Select(dialog, IDC_LEFT_ITEM, 5);  // キャラID
    EXPECT_FALSE(Enabled(dialog, IDC_PERCENT));
    EXPECT_FALSE(Enabled(dialog, IDC_OP_CALC_MODE));
    EXPECT_FALSE(Enabled(dialog, IDC_OP_SHOW_BAR));
    // "Z座標" limits the constant: 99 typed shows 8 once another item is chosen.
    Type(dialog, IDC_CONSTANT, "99");
    Select(dialog, IDC_LEFT_ITEM, 6);
    EXPECT_EQ(Text(dialog, IDC_CONSTANT), "8");
    // The system's items; "横スクロール速度" allows "％で指定".
    Select(dialog, IDC_LEFT_ACTOR, 2);
    EXPECT_FALSE(Enabled(dialog, IDC_OP_INVINCIBLE));
    Select(dialog, IDC_LEFT_ITEM, 1);
    EXPECT_EQ(ComboText(dialog, IDC_LEFT_ITEM), "横スクロール速度");
    EXPECT_TRUE(Enabled(dialog, IDC_PERCENT));
    // A random right operand from 5 to 10.
    Select(dialog, IDC_RIGHT_TYPE, 1);
    // A random right operand disables the constant and enables the min and max edits.
    EXPECT_FALSE(Enabled(dialog, IDC_CONSTANT));
    EXPECT_TRUE(Enabled(dialog, IDC_RAND_MAX));
    Type(dialog, IDC_RAND_MIN, "5");
    Type(dialog, IDC_RAND_MAX, "10");
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  // Eighteen parameters are stored, and the line text names the left item and the 5 to 10 range.
  ASSERT_EQ(command.m_vParam.size(), 18u);
  EXPECT_EQ(command.m_bParallel, 1);
  EXPECT_EQ(command.m_vParam[3], 2);
  EXPECT_EQ(command.m_vParam[4], 1);
  EXPECT_EQ(command.m_vParam[16], 1);
  EXPECT_EQ(CommandLineText(command), "P-0 ◆ ステータスの操作 ◆ 横スクロール速度 を ＝ 5～10");
  // The left item chosen last outlives the page.
  EXPECT_EQ(cStatusOpPage::RememberedLeftItem(), 1);
}

// Unlike the code page, this rename changes the name list but writes no file, so the file is still
// missing after Cancel.
TEST(StatusOpPage, CommonRenameStaysAfterCancelAndIsNotSaved) {
  TempDir folder("status_op_rename");
  CurrentFolder inside(folder.Path());
  std::filesystem::create_directory("data");
  cVector<cEdValInfo>& names = CommonVariableNames();
  const cVector<cEdValInfo> saved = names;
  names.resize(6);
  g_newName = "gold";
  cEdCommand command = BlankCommand(0, kCmdStatus, 0);
  const int result = EditWith<cStatusOpPage>(command, 1, "ステータスの操作", [](HWND dialog) {
    Select(dialog, IDC_LEFT_TYPE, 1);  // 変数, コモン変数
    EXPECT_TRUE(Enabled(dialog, IDC_LEFT_RENAME));
    EXPECT_FALSE(Enabled(dialog, IDC_LEFT_ITEM));
    Select(dialog, IDC_LEFT_VAR, 2);   // C3
    ::SetTimer(nullptr, 0, kLookPeriod, &AnswerNamePrompt);
    // The prompt opens inside this press and is answered with "gold" by AnswerNamePrompt.
    Press(dialog, IDC_LEFT_RENAME);
    // Position 2 is common variable 3, shown as "003 gold".
    EXPECT_EQ(ComboText(dialog, IDC_LEFT_VAR), "003 gold");
    Press(dialog, IDC_CMD_CANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(names[3].m_strName, "gold");
  EXPECT_FALSE(std::filesystem::exists(g_szValInfoPath));
  names = saved;
}

TEST(StatusOp2Page, StatesAndValuesByActor) {
  cEdCommand command = BlankCommand(0, kCmdStatus2, 0);
  int result = EditWith<cStatusOp2Page>(command, 1, "ステータスの操作2", [](HWND dialog) {
    EXPECT_EQ(ComboText(dialog, IDC_STATE_ACTOR), "自分");
    EXPECT_EQ(ComboText(dialog, IDC_STATE_ITEM), "消滅");
    EXPECT_EQ(ComboText(dialog, IDC_STATE_VALUE), "ON");
    Select(dialog, IDC_STATE_ITEM, 5);  // 巨大化
    Select(dialog, IDC_STATE_VALUE, 2);
    // Value position 2 of this item reads "×9" and, as the checks after OK show, is stored as 3.
    EXPECT_EQ(ComboText(dialog, IDC_STATE_VALUE), "×9");
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  ASSERT_EQ(command.m_vParam.size(), 3u);
  EXPECT_EQ(command.m_vParam[1], 5);
  EXPECT_EQ(command.m_vParam[2], 3);
  EXPECT_EQ(CommandLineText(command), "P-0 ◆ ステータスの操作2 ◆ 自分 の 巨大化 を ×9 にする");
  // The second edit, now on an existing row, shows the stored value again. Actor position 2 offers
  // two items, and its item 0 offers two values.
  result = EditWith<cStatusOp2Page>(command, 0, "ステータスの操作2", [](HWND dialog) {
    EXPECT_EQ(ComboText(dialog, IDC_STATE_VALUE), "×9");
    Select(dialog, IDC_STATE_ACTOR, 2);
    EXPECT_EQ(::SendDlgItemMessageA(dialog, IDC_STATE_ITEM, CB_GETCOUNT, 0, 0), 2);
    Select(dialog, IDC_STATE_ITEM, 0);
    EXPECT_EQ(ComboText(dialog, IDC_STATE_ITEM), "横スクロール");
    EXPECT_EQ(::SendDlgItemMessageA(dialog, IDC_STATE_VALUE, CB_GETCOUNT, 0, 0), 2);
    Select(dialog, IDC_STATE_VALUE, 1);
    EXPECT_EQ(ComboText(dialog, IDC_STATE_VALUE), "オートスクロール");
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(CommandLineText(command),
            "P-0 ◆ ステータスの操作2 ◆ 横スクロール を オートスクロール にする");
}


// Pictures of the new pages at their defaults, for a look at their layout
// (pictures/command_pages in the test's folder).
TEST(MovePages, PicturesAtTheirDefaults) {
  std::filesystem::create_directories("pictures/command_pages");
  // Makes an action that saves the page under the given name and cancels it, so each page is
  // pictured at its new-row defaults.
  auto picture = [](const char* name) {
    return [name](HWND dialog) {
      SavePictureAt(dialog, std::string("pictures/command_pages/") + name + ".png");
      Press(dialog, IDC_CMD_CANCEL);
    };
  };
  // One command is reused, with each BlankCommand resetting it before the next page.
  cEdCommand command;
  command = BlankCommand(0, kCmdWait, 0);
  EditWith<cWaitPage>(command, 1, "ウエイト", picture("207_wait"));
  command = BlankCommand(0, kCmdStopMove, 0);
  EditWith<cMoveDisablePage>(command, 1, "移動の無効化", picture("273_move_disable"));
  // Parallel arrays: each name goes with the type at the same index, and all five run on
  // cLinearMovePage.
  const char* const linear[] = {"208_straight", "259_ground_turn", "261_charge", "214_homing",
                                "262_avoid"};
  const int types[] = {kCmdLineMove, kCmdGroundMove, kCmdChargeMove, kCmdHomingMove,
                       kCmdAvoidMove};
  for (int i = 0; i < 5; ++i) {
    command = BlankCommand(0, types[i], 0);
    EditWith<cLinearMovePage>(command, 1, CommandTypeOf(0, types[i]).name, picture(linear[i]),
                              types[i]);
  }
  command = BlankCommand(0, kCmdCircleMove, 0);
  EditWith<cCircleMovePage>(command, 1, "円移動", picture("260_circle"));
  command = BlankCommand(0, kCmdTurn, 0);
  EditWith<cTurnPage>(command, 1, "向き変更", picture("263_turn"));
  command = BlankCommand(0, kCmdJump, 0);
  EditWith<cJumpPage>(command, 1, "ジャンプ", picture("243_jump"));
  command = BlankCommand(0, kCmdFlowOp, 0);
  EditWith<cFlowOpPage>(command, 1, "フローの操作", picture("225_flow_op"));
  command = BlankCommand(0, kCmdStageClear, 0);
  EditWith<cStageClearPage>(command, 1, "ステージクリア", picture("245_stage_clear"));
  command = BlankCommand(0, kCmdGameWait, 0);
  EditWith<cGameWaitPage>(command, 1, "ゲームウエイト", picture("244_game_wait"));
  command = BlankCommand(0, kCmdMessage, 0);
  EditWith<cMessagePage>(command, 1, "メッセージ", picture("239_message"));
  command = BlankCommand(0, kCmdWarp, 0);
  EditWith<cWarpPage>(command, 1, "ワープ", picture("264_warp"));
  command = BlankCommand(0, kCmdTarget, 0);
  EditWith<cTargetPage>(command, 1, "ターゲットの設定", picture("265_target"));
  command = BlankCommand(0, kCmdCode, 0);
  EditWith<cRunCodePage>(command, 1, "コードの実行", picture("252_run_code"));
  command = BlankCommand(0, kCmdStatus, 0);
  EditWith<cStatusOpPage>(command, 1, "ステータスの操作", picture("215_status_op"));
  command = BlankCommand(0, kCmdStatus2, 0);
  EditWith<cStatusOp2Page>(command, 1, "ステータスの操作2", picture("266_status_op2"));
  command = BlankCommand(0, kCmdGetItem, 0);
  EditWith<cItemGetPage>(command, 1, "アイテムの取得", picture("268_item_get"));
  command = BlankCommand(0, kCmdGraphic, 0);
  EditWith<cGraphicChangePage>(command, 1, "グラフィックの変更", picture("232_graphic_change"));
  command = BlankCommand(0, kCmdAnimeSet, 0);
  EditWith<cAnimSetChangePage>(command, 1, "基本アニメセットの変更", picture("230_anime_set"));
  command = BlankCommand(0, kCmdAnime, 0);
  EditWith<cAnimRunPage>(command, 1, "アニメの実行", picture("227_anime_run"));
  command = BlankCommand(0, kCmdEffect, 0);
  EditWith<cEffectRunPage>(command, 1, "エフェクトの実行", picture("234_effect_run"));
  command = BlankCommand(0, kCmdCharaEffect, 0);
  EditWith<cCharaEffectRunPage>(command, 1, "キャラエフェクトの実行", picture("213_chara_effect_run"));
  command = BlankCommand(0, kCmdScrEffect, 0);
  EditWith<cScrEffectRunPage>(command, 1, "画面エフェクトの実行", picture("231_scr_effect_run"));
  command = BlankCommand(0, kCmdPicture, 0);
  EditWith<cPictureShowPage>(command, 1, "ピクチャーの表示", picture("233_picture_show"));
  command = BlankCommand(0, kCmdScreenColor, 0);
  EditWith<cScreenColorPage>(command, 1, "画面の色を変更", picture("238_screen_color"));
  command = BlankCommand(0, kCmdBackground, 0);
  EditWith<cBackgroundChangePage>(command, 1, "背景の変更", picture("240_background"));
  command = BlankCommand(0, kCmdSound, 0);
  EditWith<cSoundPlayPage>(command, 1, "効果音の再生", picture("228_sound_play"));
  command = BlankCommand(0, kCmdBgm, 0);
  EditWith<cBgmPlayPage>(command, 1, "BGMの再生", picture("229_bgm_play"));
  // The flow change is an item command, list flag 1, edited by cFlowChangeDlg.
  command = BlankCommand(1, kItemCmdFlowChange, 0);
  EditWith<cFlowChangeDlg>(command, 1, "フローの変更", picture("217_flow_change"));
  // Only one file's presence is checked; the pictures are for people to look at.
  EXPECT_TRUE(std::filesystem::exists("pictures/command_pages/252_run_code.png"));
}

}  // namespace
