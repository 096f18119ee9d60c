// An item's flow change on real dialogs: its page (the operation and ID with their enable
// states, Cancel keeping both) and the flow page it runs as the dialog "フローデータ" over
// the command's flows (the default flow for an empty list, the page disabled meanwhile,
// a command added through the command dialog into the dialog's own list, OK writing the
// flows with the chosen ID under "変更", the IDs at both ends of the list among them,
// Cancel and the close box leaving them).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "editor/flow/chooser.h"
#include "editor/flow/command_dialog.h"
#include "editor/flow/command_dialog_table.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/flow_change_dialog.h"
#include "editor/objects/flow_data_dialog.h"
#include "editor/objects/flow_page_rc.h"
#include "editor/objects/flow_page_rules.h"
#include "editor/shell/window_openers.h"
#include "project/command.h"
#include "tests/editor/flow/condition_window_support.h"

namespace {

using flow_test::Close;
using flow_test::Choose;
using flow_test::ComboRows;
using flow_test::Enabled;
using flow_test::Press;
using flow_test::RunSteps;
using flow_test::SelectionText;
using flow_test::Step;
using flow_test::StepsDone;

std::string RowText(HWND dialog, int id, int row) {
  char text[512] = {};
  ::SendDlgItemMessageA(dialog, id, LB_GETTEXT, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(text));
  return text;
}
int RowCount(HWND dialog, int id) {
  return static_cast<int>(::SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0));
}
bool Visible(HWND dialog, int id) {
  return (::GetWindowLongPtrA(::GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}
HWND Find(const char* caption) {
  return ::FindWindowExA(nullptr, nullptr, MAKEINTATOM(32770), caption);
}

cEdFlow FlowWithId(int id, int commands) {
  cEdFlow flow;
  flow.m_nFlowId = static_cast<int8_t>(id);
  for (int i = 0; i < commands; ++i) flow.m_vCommand.push_back(BlankCommand(0, kCmdWait, 10));
  return flow;
}

class FlowChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EditorOpeners().newCommandDialog = NewCommandDialog;
    EditorOpeners().commandLineText = CommandLineText;
    g_FlowChangeEdit = cFlowChangeEdit();
  }
  void TearDown() override {
    EditorOpeners().newCommandDialog = nullptr;
    EditorOpeners().commandLineText = nullptr;
    g_FlowChangeEdit = cFlowChangeEdit();
    EXPECT_TRUE(StepsDone());
  }

  // Runs the flow change's page over the command as the launcher does.
  static int RunPage(cEdCommand& command, int newRow, std::vector<Step> steps) {
    ItemEditContext context;
    context.record = &command;
    context.newRow = newRow;
    CommandPageArgs args;
    args.context = &context;
    cFlowChangeDlg page(args);
    RunSteps(std::move(steps));
    return page.DoModal(0);
  }
};

// The operation shown decides which of "削除ID" and "フローの設定" can be used; Cancel leaves
// both parameters, OK stores them.
TEST_F(FlowChangeTest, OperationEnablesAndCancelKeepsTheParameters) {
  struct Case {
    int operation;
    bool id, flows;
  };
  auto enables = [](HWND page) {
    for (const Case& c : {Case{kFlowChangeDelete, true, false}, Case{kFlowChangeAdd, false, true},
                          Case{kFlowChangeReplace, true, true}}) {
      Choose(page, IDC_FLOW_CHANGE_OP, c.operation);
      EXPECT_EQ(Enabled(page, IDC_FLOW_CHANGE_ID), c.id) << c.operation;
      EXPECT_EQ(Enabled(page, IDC_FLOW_CHANGE_FLOWS), c.flows) << c.operation;
    }
  };
  // A new row: "追加" with every ID; its two parameters are there before OK.
  cEdCommand command = BlankCommand(1, kItemCmdFlowChange, 0);
  command.m_vParam.clear();
  EXPECT_EQ(RunPage(command, 1, {{"フローの変更", [&](HWND page) {
                                    EXPECT_EQ(SelectionText(page, IDC_FLOW_CHANGE_OP), "追加");
                                    EXPECT_FALSE(Enabled(page, IDC_FLOW_CHANGE_ID));
                                    EXPECT_TRUE(Enabled(page, IDC_FLOW_CHANGE_FLOWS));
                                    const std::vector<std::string> ids =
                                        ComboRows(page, IDC_FLOW_CHANGE_ID);
                                    ASSERT_EQ(ids.size(), 27u);
                                    EXPECT_EQ(ids[0], "全て削除");
                                    EXPECT_EQ(ids[26], "Z");
                                    EXPECT_EQ(command.m_vParam.size(), 2u);
                                    Close(page);
                                  }}}),
            0);

  command.m_vParam = {1, 3};
  const cEdCommand before = command;
  EXPECT_EQ(RunPage(command, 0, {{"フローの変更", [&](HWND page) {
                                    EXPECT_EQ(SelectionText(page, IDC_FLOW_CHANGE_OP), "変更");
                                    EXPECT_EQ(SelectionText(page, IDC_FLOW_CHANGE_ID), "C");
                                    enables(page);
                                    Choose(page, IDC_FLOW_CHANGE_ID, 26);
                                    Press(page, IDC_CMD_CANCEL);
                                  }}}),
            0);
  EXPECT_TRUE(command == before);
  EXPECT_EQ(RunPage(command, 0, {{"フローの変更", [](HWND page) {
                                    Choose(page, IDC_FLOW_CHANGE_OP, kFlowChangeDelete);
                                    Choose(page, IDC_FLOW_CHANGE_ID, 26);
                                    Press(page, IDC_CMD_OK);
                                  }}}),
            1);
  ASSERT_EQ(command.m_vParam.size(), 2u);
  EXPECT_EQ(command.m_vParam[0], kFlowChangeDelete);
  EXPECT_EQ(command.m_vParam[1], 26);
}

// "フローの設定" runs the flow page over the command's flows with the page disabled; an
// empty list gets its default flow, which stays though the flow page is closed; a command
// inserted there goes through the command dialog into the flow page's own list; OK writes
// the flows, each taking the ID chosen for "変更"; the page's Cancel keeps its parameters
// and what the flow page wrote.
TEST_F(FlowChangeTest, FlowPageEditsTheCommandsFlows) {
  cEdCommand command = BlankCommand(1, kItemCmdFlowChange, 0);
  command.m_vParam = {kFlowChangeReplace, 2};
  auto opened = [&](HWND flows) {
    EXPECT_FALSE(::IsWindowEnabled(Find("フローの変更")));
    EXPECT_EQ(g_FlowChangeEdit.lpFlowList, &command.m_vFlow);
    for (int id : {IDC_FLOW_ENTRY_NO, IDC_FLOW_PREV_ENTRY, IDC_FLOW_NEXT_ENTRY, IDC_FLOW_PICTURE,
                   IDC_FLOW_INHERIT}) {
      EXPECT_FALSE(Visible(flows, id)) << id;
    }
    EXPECT_TRUE(Visible(flows, IDC_FLOW_OK));
    EXPECT_TRUE(Visible(flows, IDC_FLOW_CANCEL));
    EXPECT_FALSE(Enabled(flows, IDC_FLOW_ID));  // "変更": the chosen ID
    EXPECT_EQ(SelectionText(flows, IDC_FLOW_ID), "B");
  };
  const int result = RunPage(
      command, 0,
      {{"フローの変更", [](HWND page) { Press(page, IDC_FLOW_CHANGE_FLOWS); }},
       {"フローデータ",
        [&](HWND flows) {
          opened(flows);
          ASSERT_EQ(RowCount(flows, IDC_FLOWS), 2);  // the default flow, the trailing row
          EXPECT_EQ(RowText(flows, IDC_FLOWS, 0), "1 ×0 - B");
          Press(flows, IDC_FLOW_INSERT);
          EXPECT_EQ(RowCount(flows, IDC_FLOWS), 3);
          Close(flows);
        }},
       {"フローの変更",
        [&](HWND page) {
          EXPECT_TRUE(::IsWindowEnabled(page));
          EXPECT_EQ(g_FlowChangeEdit.lpFlowList, nullptr);
          ASSERT_EQ(command.m_vFlow.size(), 1u);  // the default flow only
          EXPECT_EQ(command.m_vFlow[0].m_nFlowId, 0);
          Press(page, IDC_FLOW_CHANGE_FLOWS);
        }},
       {"フローデータ",
        [&](HWND flows) {
          opened(flows);
          Press(flows, IDC_FLOW_INSERT);
          Press(flows, IDC_FLOW_COMMAND_INSERT);
        }},
       {"コマンド",
        [](HWND chooser) { Press(chooser, CommandPageRecords()[kCmdWait].button); }},
       {"ウエイト",
        [](HWND wait) {
          // The page opens over the flow page's command list.
          auto* page = dynamic_cast<cItemDialog*>(cWindow::FromWindow(wait));
          auto* flows = dynamic_cast<cFlowDataDlg*>(cWindow::FromWindow(Find("フローデータ")));
          ASSERT_NE(page, nullptr);
          ASSERT_NE(flows, nullptr);
          EXPECT_EQ(page->m_lpList, &flows->Commands());
          Press(wait, IDC_CMD_OK);
        }},
       {"フローデータ",
        [](HWND flows) {
          EXPECT_EQ(RowText(flows, IDC_FLOWS, 0), "1 ×1 - B");
          EXPECT_EQ(RowText(flows, IDC_FLOW_COMMANDS, 0).find("ウエイト") != std::string::npos,
                    true);
          Press(flows, IDC_FLOW_OK);
        }},
       {"フローの変更",
        [](HWND page) {
          Choose(page, IDC_FLOW_CHANGE_OP, kFlowChangeAdd);
          Press(page, IDC_CMD_CANCEL);
        }}});
  EXPECT_EQ(result, 0);
  ASSERT_EQ(command.m_vParam.size(), 2u);
  EXPECT_EQ(command.m_vParam[0], kFlowChangeReplace);
  EXPECT_EQ(command.m_vParam[1], 2);
  ASSERT_EQ(command.m_vFlow.size(), 2u);
  EXPECT_EQ(command.m_vFlow[0].m_nFlowId, 2);
  EXPECT_EQ(command.m_vFlow[1].m_nFlowId, 2);
  ASSERT_EQ(command.m_vFlow[0].m_vCommand.size(), 1u);
  EXPECT_EQ(command.m_vFlow[0].m_vCommand[0].m_nType, kCmdWait);
}

// "変更" with the ID chosen at either end of the list, "A" and "Z": the flow page shows it in
// its disabled ID combo, and its OK gives every flow that ID, the one added there too; the
// page's OK stores the choice.
TEST_F(FlowChangeTest, ReplacedFlowsTakeTheIdAtEitherEndOfTheList) {
  const struct {
    int id;
    const char* letter;
  } ends[] = {{1, "A"}, {26, "Z"}};
  for (const auto& end : ends) {
    SCOPED_TRACE(end.letter);
    cEdCommand command = BlankCommand(1, kItemCmdFlowChange, 0);
    command.m_vParam = {kFlowChangeAdd, 0};
    command.m_vFlow = {FlowWithId(0, 1), FlowWithId(5, 0)};
    const int result = RunPage(
        command, 0,
        {{"フローの変更",
          [&](HWND page) {
            Choose(page, IDC_FLOW_CHANGE_OP, kFlowChangeReplace);
            Choose(page, IDC_FLOW_CHANGE_ID, end.id);
            EXPECT_EQ(SelectionText(page, IDC_FLOW_CHANGE_ID), end.letter);
            Press(page, IDC_FLOW_CHANGE_FLOWS);
          }},
         {"フローデータ",
          [&](HWND flows) {
            EXPECT_FALSE(Enabled(flows, IDC_FLOW_ID));
            EXPECT_EQ(SelectionText(flows, IDC_FLOW_ID), end.letter);
            Press(flows, IDC_FLOW_INSERT);  // a default flow before the first
            EXPECT_EQ(RowCount(flows, IDC_FLOWS), 4);  // three flows, the trailing row
            Press(flows, IDC_FLOW_OK);
          }},
         {"フローの変更", [](HWND page) { Press(page, IDC_CMD_OK); }}});
    EXPECT_EQ(result, 1);
    ASSERT_EQ(command.m_vParam.size(), 2u);
    EXPECT_EQ(command.m_vParam[0], kFlowChangeReplace);
    EXPECT_EQ(command.m_vParam[1], end.id);
    ASSERT_EQ(command.m_vFlow.size(), 3u);
    for (const cEdFlow& flow : command.m_vFlow) EXPECT_EQ(flow.m_nFlowId, end.id);
    EXPECT_EQ(command.m_vFlow[1].m_vCommand.size(), 1u);
  }
}

// The dialog "フローデータ" over a list the test names: OK writes it (every flow taking the ID
// under "変更"), Cancel, Escape and the close box leave it.
TEST_F(FlowChangeTest, FlowDataDialogWritesOnlyOnOk) {
  enum End { kOk, kCancel, kEscape, kCloseBox };
  struct Case {
    int operation, target;
    End end;
    std::vector<int> ids;  // after the dialog; empty: as before
  } cases[] = {
      {kFlowChangeReplace, 5, kOk, {5, 5, 5}},
      {kFlowChangeAdd, 5, kOk, {0, 1, 3}},
      {kFlowChangeDelete, 0, kOk, {0, 1, 3}},
      {kFlowChangeReplace, 5, kCancel, {}},
      {kFlowChangeAdd, 0, kEscape, {}},
      {kFlowChangeAdd, 0, kCloseBox, {}},
  };
  for (const Case& c : cases) {
    cVector<cEdFlow> flows;
    flows.push_back(FlowWithId(1, 1));
    flows.push_back(FlowWithId(3, 0));
    const cVector<cEdFlow> before = flows;
    g_FlowChangeEdit.lpFlowList = &flows;
    g_FlowChangeEdit.nOperation = c.operation;
    g_FlowChangeEdit.nTargetId = c.target;
    cFlowDataDlg dialog(nullptr, nullptr);
    RunSteps({{"フローデータ", [&](HWND window) {
                 const bool fixed = c.operation == kFlowChangeReplace;
                 EXPECT_EQ(Enabled(window, IDC_FLOW_ID), !fixed) << c.operation;
                 EXPECT_EQ(SelectionText(window, IDC_FLOW_ID), fixed ? "E" : "A") << c.operation;
                 EXPECT_EQ(RowText(window, IDC_FLOWS, 0), fixed ? "1 ×1 - E" : "1 ×1 - A");
                 Press(window, IDC_FLOW_INSERT);  // a default flow before the first
                 switch (c.end) {
                   case kOk: Press(window, IDC_FLOW_OK); break;
                   case kCancel: Press(window, IDC_FLOW_CANCEL); break;
                   case kEscape: ::SendMessageA(window, WM_COMMAND, IDCANCEL, 0); break;
                   case kCloseBox: Close(window); break;
                 }
               }}});
    EXPECT_EQ(dialog.DoModal(0), c.end == kOk ? 1 : 0) << c.operation << " " << c.end;
    if (c.ids.empty()) {
      EXPECT_TRUE(flows == before) << c.end;
      continue;
    }
    ASSERT_EQ(flows.size(), c.ids.size()) << c.operation;
    for (size_t i = 0; i < c.ids.size(); ++i) {
      EXPECT_EQ(flows[i].m_nFlowId, c.ids[i]) << c.operation << " flow " << i;
    }
    EXPECT_EQ(flows[1].m_vCommand.size(), 1u);
  }
}

// The launcher of an effect chooser's entry opens the page over the chooser's row.
struct EffectChooser : cChooserDlg {
  EffectChooser(const ItemEditContext& context, std::vector<ChooserEntry> entries)
      : cChooserDlg(IDD_COMMAND, nullptr, nullptr, 1, 0, nullptr, context, std::move(entries)) {}
  const char* ChoiceName(int index) const override { return CommandTypeOf(1, index).name; }
  int StoredChoice() const override { return static_cast<cEdCommand*>(m_Context.record)->m_nType; }
  void Choose(int index) override {
    auto* command = static_cast<cEdCommand*>(m_Context.record);
    command->m_bItemCommand = 1;
    command->m_nType = static_cast<int8_t>(index);
  }
};

TEST_F(FlowChangeTest, LauncherOpensThePageForTheChoice) {
  std::vector<ChooserEntry> entries(2);
  entries[kItemCmdFlowChange] = {CommandPageRecords()[1].button, 217, &LaunchFlowChangePage};
  cEdCommand command;
  ItemEditContext context;
  context.record = &command;
  context.newRow = 1;
  EffectChooser chooser(context, entries);
  RunSteps({{"コマンド", [](HWND dialog) { Press(dialog, CommandPageRecords()[1].button); }},
            {"フローの変更", [](HWND page) {
               Choose(page, IDC_FLOW_CHANGE_OP, kFlowChangeReplace);
               Press(page, IDC_CMD_OK);
             }}});
  EXPECT_EQ(chooser.DoModal(0), 1);
  EXPECT_EQ(command.m_bItemCommand, 1);
  EXPECT_EQ(command.m_nType, kItemCmdFlowChange);
  ASSERT_EQ(command.m_vParam.size(), 2u);
  EXPECT_EQ(command.m_vParam[0], kFlowChangeReplace);
  EXPECT_EQ(CommandLineText(command), "0 ◆ フローの変更 ◆");
}

}  // namespace
