// The key-condition dialog and the command page base on real dialogs: a key condition
// edited and kept or left, and a page of the test's own over commands of both lists, new
// and existing; and the templates against their binding tables.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>

#include "editor/controls/dialog_template.h"
#include "editor/flow/command_bindings.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/command_page.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/key_condition_dialog.h"
#include "project/database.h"
#include "tests/editor/flow/command_test_rc.h"

namespace {

constexpr UINT kLookPeriod = 20;  // ms between looks for the dialog
constexpr int kLooks = 500;       // looks before the test gives up on it

std::function<void(HWND)> g_action;
std::string g_caption;
int g_looks = 0;
UINT_PTR g_timer = 0;

BOOL CALLBACK CloseDialog(HWND wnd, LPARAM) {
  ::PostMessageA(wnd, WM_CLOSE, 0, 0);
  return TRUE;
}

void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
  HWND dialog = ::FindWindowExA(nullptr, nullptr, MAKEINTATOM(32770), g_caption.c_str());
  if (!dialog && ++g_looks < kLooks) return;
  ::KillTimer(nullptr, g_timer);
  g_timer = 0;
  if (!dialog) {
    ADD_FAILURE() << "no dialog \"" << g_caption << "\"";
    ::EnumThreadWindows(::GetCurrentThreadId(), &CloseDialog, 0);
    return;
  }
  std::function<void(HWND)> action = std::move(g_action);
  action(dialog);
}

// Runs the dialog modally; the action runs on its window once it shows.
int RunWith(cDialog& dialog, const char* caption, std::function<void(HWND)> action) {
  g_action = std::move(action);
  g_caption = caption;
  g_looks = 0;
  g_timer = ::SetTimer(nullptr, 0, kLookPeriod, &Look);
  return dialog.DoModal(0);
}

void Press(HWND dialog, int id) {
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}
void Click(HWND dialog, int id) { ::SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0); }
void Type(HWND dialog, int id, const char* text) { ::SetDlgItemTextA(dialog, id, text); }
std::string Text(HWND dialog, int id) {
  char buffer[256] = {};
  ::GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
  return buffer;
}
std::string ComboText(HWND dialog, int id) {
  const LRESULT sel = ::SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
  if (sel < 0) return "";
  char buffer[256] = {};
  ::SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(sel),
                        reinterpret_cast<LPARAM>(buffer));
  return buffer;
}
bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != 0; }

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
      EXPECT_EQ(ComboText(dialog, KeySlotCombos[slot]), slot == 12 ? "離" : "--") << slot;
    }
    EXPECT_EQ(Text(dialog, IDC_KEY_TIME_TO), "100");
    Type(dialog, IDC_KEY_TIME_FROM, "500");
    EXPECT_EQ(Text(dialog, IDC_KEY_TIME_TO), "500");  // raised to "from"
    Type(dialog, IDC_KEY_TIME_FROM, "20");
    EXPECT_EQ(Text(dialog, IDC_KEY_TIME_TO), "500");  // lowering "from" leaves it
    Click(dialog, IDC_KEY_ENDLESS);
    EXPECT_FALSE(Enabled(dialog, IDC_KEY_TIME_FROM));
    EXPECT_FALSE(Enabled(dialog, IDC_KEY_TIME_TO));
    ::SendDlgItemMessageA(dialog, IDC_KEY_ANY_DIR, CB_SETCURSEL, 1, 0);
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(key.m_nTimeMin, 20);  // disabled edits are stored too
  EXPECT_EQ(key.m_nTimeMax, 500);
  EXPECT_EQ(key.m_bEndless, 1);
  EXPECT_EQ(key.m_vKey[9], 1);  // "方向キーのいずれか" is slot 9
  EXPECT_EQ(key.m_vKey[12], 2);
}

TEST(KeyConditionDialog, CancelAndCloseKeepTheRow) {
  cEdKeyCond key;
  key.m_nTimeMin = 3;
  key.m_nTimeMax = 100;
  key.m_vKey.assign(4, 1);  // written with fewer slots
  const cEdKeyCond before = key;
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
    EXPECT_TRUE(key == before) << close;
  }
}

// A page of the test's own on the page base: the shared groups and parameter 0.
class TestCommandPage : public cCommandPage {
 public:
  static CommandNewRow NewRow() {
    CommandNewRow row;
    row.tenths = 1;
    row.needsMove = true;
    row.values = {NewValue(ParamAt(0), 7), NewValue(MemberOf(&cEdCommand::m_bParallel), 1)};
    return row;
  }
  TestCommandPage(const ItemEditContext* context)
      : cCommandPage(IDD_TEST_COMMAND_PAGE, nullptr, context, nullptr, nullptr, 0, NewRow()) {}

  int views = 0;

 protected:
  CommandTable Table() override {
    CommandTable table = TimeGroup();
    AppendRows(table, AnimSoundGroup(kGroupAnime | kGroupSound | kGroupOffscreen));
    table.push_back(EditRowAt<cEdCommand>(IDC_TEST_PARAM, ParamAt(0), 0, 99, IDC_TEST_PARAM_SPIN));
    return table;
  }
  void UpdateView() override { ++views; }
};

class CommandPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Database();
    Database().m_vAnime.resize(3);
    Database().m_vAnime[1].m_strName = "アクションA";
    Database().m_vAnime[2].m_strName = "アクションB";
    Database().m_vSound.resize(2);
  }
  void TearDown() override { Database() = saved_; }

  int Edit(cEdCommand& command, int newRow, std::function<void(HWND)> action, int* views = nullptr) {
    ItemEditContext context;
    context.record = &command;
    context.newRow = newRow;
    TestCommandPage page(&context);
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
    EXPECT_EQ(Text(dialog, IDC_CMD_TIME), "1");
    EXPECT_EQ(Text(dialog, IDC_TEST_PARAM), "7");
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_CMD_PARALLEL), 1u);
    EXPECT_EQ(ComboText(dialog, IDC_CMD_ANIME), "なし");
    ::SendDlgItemMessageA(dialog, IDC_CMD_ANIME, CB_SETCURSEL, 2, 0);
    EXPECT_EQ(ComboText(dialog, IDC_CMD_ANIME), "02 アクションB");
    Type(dialog, IDC_CMD_TIME, "12000");  // clamped by the number edit
    Type(dialog, IDC_TEST_PARAM, "42");
    Press(dialog, IDC_CMD_OK);
  }, &views);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(command.m_nTime, 9999);
  EXPECT_EQ(command.m_nAnime, 2);
  EXPECT_EQ(command.m_nSound, 0);
  EXPECT_EQ(command.m_bParallel, 1);
  ASSERT_EQ(command.m_vParam.size(), 1u);
  EXPECT_EQ(command.m_vParam[0], 42);
  EXPECT_NE(command.GetMove(), nullptr);
  EXPECT_GE(views, 2);  // the first view, then the value changes
  EXPECT_EQ(CommandLineText(command), "P-9999 ◆ 向き変更 ◆");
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
    EXPECT_EQ(command.m_vParam[c.count - 1], c.count > 3 ? 0 : 9);
    EXPECT_NE(command.GetMove(), nullptr);  // an existing command gets the record its page shows
  }
}

TEST(CommandTemplates, EveryTemplateHoldsTheControlsItsCodeUses) {
  for (const BindingTableInfo& table : CommandBindingTables()) {
    HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(table.templateId),
                                  MAKEINTRESOURCEA(5));
    HGLOBAL loaded = found ? ::LoadResource(nullptr, found) : nullptr;
    const auto* data = loaded ? static_cast<const uint8_t*>(::LockResource(loaded)) : nullptr;
    DialogTemplateInfo info;
    ASSERT_TRUE(data && ReadDialogTemplate(data, ::SizeofResource(nullptr, found), &info))
        << table.name;
    EXPECT_TRUE(DuplicateControlIds(info.ids).empty()) << table.name;
    for (uint16_t id : table.ids) {
      EXPECT_NE(std::find(info.ids.begin(), info.ids.end(), id), info.ids.end())
          << table.name << ": control " << id;
    }
  }
}

}  // namespace
