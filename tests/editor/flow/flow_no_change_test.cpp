// Opening every command, condition and key condition of a project and pressing OK without
// a change changes no file. Two projects (tests/editor/fixture/fixture_session.h): the
// fixture project (a flow of every command type and an effect list of every item command
// kind at both ends of their ranges, conditions of every kind, a common entry's commands
// naming the stage palette), and the default project as the build ships it, once with
// each of its stages (the records its stages share with the first). Each is opened as
// the editor opens it, under Xvfb. On every record, in the data
// window the editor opens for it: the appearance conditions of every block, character and
// item; on page 4 of the character window, the conditions, key conditions and commands of
// every flow; on page 2 of the item window, every effect, the flow change's page with the
// flow page it opens and, there, every row of every flow it carries. Each row is opened
// as the author opens it (the row selected, "編集"), its page OK'd at once, and every window
// OK'd: each record is the same after its window, and saved as the editor saves, every
// file is byte for byte what it was. A page that refuses its OK (an error box) fails the
// test with the dialogs left open, and the rest is not opened.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/report.h"
#include "editor/flow/command_dialog.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/condition_dialog.h"
#include "editor/flow/item_effect_dialog.h"
#include "editor/flow/key_condition_dialog.h"
#include "editor/objects/actor_lists.h"
#include "editor/objects/data_page_opener.h"
#include "editor/objects/data_page_rc.h"
#include "editor/objects/flow_page_rc.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/window_openers.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/command.h"
#include "project/condition.h"
#include "project/flow.h"
#include "project/item.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/stage.h"
#include "tests/editor/fixture/fixture_session.h"
#include "tests/editor/fixture/modal_steps.h"
#include "tests/editor/fixture/record_bytes.h"
#include "tests/editor/flow/condition_window_support.h"
#include "tests/support/test_support.h"

namespace {

enum { kBlocks = 0, kCharas = 1, kItems = 2 };
constexpr int kOk = 1000;

using modal_steps::Pump;

// The row of a list selected and its "編集" pressed; the step that follows acts on the
// dialog it opens (named by its caption), which runs modally meanwhile. Every dialog the
// press opened (the chooser and its page) must close after the step: one that stays
// (a page that refused its OK) fails the test with its caption instead of waiting.
void EditRow(HWND page, int list, int edit, int row, const std::string& caption,
             std::function<void(HWND)> step) {
  // After a step failed the rest is not opened: its dialogs would only repeat it.
  if (!modal_steps::Done()) return;
  modal_steps::SelectRow(page, list, row);
  const std::vector<HWND> before = modal_steps::ThreadDialogs();
  modal_steps::Then(caption, [before, step = std::move(step)](HWND dialog) {
    step(dialog);
    for (HWND opened : modal_steps::ThreadDialogs()) {
      if (std::find(before.begin(), before.end(), opened) == before.end()) {
        modal_steps::ThenClosed(opened);
      }
    }
  });
  modal_steps::Press(page, edit);
  EXPECT_TRUE(modal_steps::Done()) << caption;
}

void PressOk(HWND dialog) { modal_steps::Press(dialog, kOk); }

// Every condition of a list, each opened and OK'd.
void OkConditions(HWND page, int list, int edit, const cVector<cEdCondition>& conditions) {
  for (int row = 0; row < static_cast<int>(conditions.size()); ++row) {
    const int kind = conditions[row].m_nKind;
    EditRow(page, list, edit, row, ConditionKindNames[kind], &PressOk);
  }
}

// Every row of every flow of a flow page (page 4 of the character window, or the flow
// change's dialog "フローデータ"): its conditions, key conditions and commands.
void OkFlows(HWND page, const cVector<cEdFlow>& flows) {
  for (int f = 0; f < static_cast<int>(flows.size()); ++f) {
    SCOPED_TRACE("flow " + std::to_string(f));
    modal_steps::SelectRow(page, IDC_FLOWS, f);
    const cEdFlow& flow = flows[f];
    OkConditions(page, IDC_FLOW_CONDITIONS, IDC_FLOW_CONDITION_EDIT, flow.m_vCondition);
    for (int row = 0; row < static_cast<int>(flow.m_vKeyCond.size()); ++row) {
      EditRow(page, IDC_FLOW_KEYS, IDC_FLOW_KEY_EDIT, row, "キー条件", &PressOk);
    }
    for (int row = 0; row < static_cast<int>(flow.m_vCommand.size()); ++row) {
      const cEdCommand& command = flow.m_vCommand[row];
      EditRow(page, IDC_FLOW_COMMANDS, IDC_FLOW_COMMAND_EDIT, row,
              CommandTypeOf(command.m_bItemCommand, command.m_nType).name, &PressOk);
    }
  }
}

class FlowNoChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetReportState();
    ClearRecordedBoxes();
    modal_steps::Reset();
    // The row editors of the lists, as the editor's start-up fills them.
    previousOpeners_ = EditorOpeners();
    cEditorOpeners& openers = EditorOpeners();
    openers.newConditionDialog = NewConditionDialog;
    openers.newKeyConditionDialog = NewKeyConditionDialog;
    openers.newCommandDialog = NewCommandDialog;
    openers.commandLineText = CommandLineText;
    openers.newItemEffectDialog = NewItemEffectDialog;
    openers.effectLineText = EffectLineText;
  }
  void TearDown() override {
    EndSession();
    EditorOpeners() = previousOpeners_;
  }

  void StartSession(const fixture_project::SessionSource& source) {
    EndSession();
    ClearRecordedBoxes();
    session_ = std::make_unique<fixture_project::FixtureSession>("flow_nochange",
                                                                  KORVANE_PROGRAM_DIR, source);
  }
  void EndSession() {
    modal_steps::Reset();
    if (slot_) ::SendMessageA(slot_->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(manager_);
    delete slot_;
    slot_ = nullptr;
    flow_test::TestDataWindow() = {};
    session_.reset();
  }

  // The data window of a kind on a record, as the editor's openers open it.
  void Open(int kind, int source, int index) {
    cStageEditState& state = StageEditState();
    state.m_nDataEditKind = source;
    state.m_nEditPaletteIndex = index;
    ASSERT_NE(OpenDataSheetWith(kind, nullptr, &manager_, &slot_, [] {}), nullptr);
    ::ShowWindow(slot_->m_hWnd, SW_HIDE);  // nothing here needs it on screen
    Pump(manager_);
  }
  HWND ShowPage(int page, int dataWindow) {
    ::SendMessageA(slot_->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
    Pump(manager_);
    // The open data window as the pages see it (the test program's own).
    flow_test::TestDataWindow() = {dataWindow, page, dataWindow == kItemDataWindow && page == 1};
    return slot_->m_Pages[page]->m_hWnd;
  }
  void OkWindow() {
    ::SendMessageA(slot_->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    Pump(manager_);
    EXPECT_EQ(slot_, nullptr);
  }

  void Block(const cEdBlock& block, int source, int index) {
    Open(kBlocks, source, index);
    OkConditions(ShowPage(0, kBlockDataWindow), IDC_CONDITIONS, IDC_CONDITION_EDIT,
                 block.m_vCondition);
    OkWindow();
  }
  void Chara(const cEdChara& chara, int source, int index) {
    Open(kCharas, source, index);
    OkConditions(ShowPage(0, kCharaDataWindow), IDC_CONDITIONS, IDC_CONDITION_EDIT,
                 chara.m_vCondition);
    OkFlows(ShowPage(3, kCharaDataWindow), chara.m_vFlow);
    OkWindow();
  }
  void Item(const cEdItem& item, int source, int index) {
    Open(kItems, source, index);
    OkConditions(ShowPage(0, kItemDataWindow), IDC_CONDITIONS, IDC_CONDITION_EDIT,
                 item.m_vCondition);
    HWND effects = ShowPage(1, kItemDataWindow);
    for (int row = 0; row < static_cast<int>(item.m_vCommand.size()); ++row) {
      const cEdCommand& command = item.m_vCommand[row];
      if (command.m_nType != kItemCmdFlowChange) {
        EditRow(effects, IDC_ITEM_EFFECTS, IDC_ITEM_EFFECT_EDIT, row,
                CommandTypeOf(1, command.m_nType).name, &PressOk);
        continue;
      }
      // "フローの設定" runs the flow page over the flows the change carries.
      const cVector<cEdFlow> flows = command.m_vFlow;
      EditRow(effects, IDC_ITEM_EFFECTS, IDC_ITEM_EFFECT_EDIT, row, "フローの変更",
              [flows](HWND change) {
                modal_steps::Then("フローデータ", [flows](HWND flowPage) {
                  OkFlows(flowPage, flows);
                  PressOk(flowPage);
                });
                modal_steps::Press(change, 1179);
                PressOk(change);
              });
    }
    OkWindow();
  }

  // Every record of a kind: the placed objects (one of each: a placed object like one
  // gone through but for its cell shows nothing new), the stage and common palette
  // entries (from 1 on), the project's default (the last two with the shared records
  // only). Each record is written out before and after its window, so that a change is
  // named by its record and byte before the files are saved.
  template <class Record, class Visit>
  void EveryRecord(cVector<Record>& grid, cVector<Record>& stage, cVector<Record>& common,
                   Record& defaults, Record*& edited, bool shared, Visit visit) {
    auto one = [&](Record& record, int source, int index, const std::string& which) {
      SCOPED_TRACE(which);
      const std::string before = fixture_project::RecordBytes(record);
      edited = &record;
      visit(record, source, index);
      const std::string change =
          fixture_project::BytesDiffer(before, fixture_project::RecordBytes(record));
      EXPECT_TRUE(change.empty()) << which << " " << change;
    };
    std::set<std::string> placed;
    for (int cell = 0; cell < static_cast<int>(grid.size()); ++cell) {
      if (grid[cell].m_nGraphicNo != 0 &&
          placed.insert(fixture_project::PlacedRecordBytes(grid[cell])).second) {
        one(grid[cell], kEditMapCell, 0, "cell " + std::to_string(cell));
      }
    }
    for (int i = 1; i < static_cast<int>(stage.size()); ++i) {
      one(stage[i], kEditStagePalette, i, "stage entry " + std::to_string(i));
    }
    if (!shared) return;
    for (int i = 1; i < static_cast<int>(common.size()); ++i) {
      one(common[i], kEditCommonPalette, i, "common entry " + std::to_string(i));
    }
    one(defaults, kEditProjectDefault, 0, "default");
  }

  std::unique_ptr<fixture_project::FixtureSession> session_;
  cEditorOpeners previousOpeners_;
  cWndManager manager_;
  cPropSheet* slot_ = nullptr;
};

TEST_F(FlowNoChangeTest, EveryRowOfEveryFlowAndEffectOkWithoutAChangeKeepsEveryFile) {
  for (const fixture_project::SessionSource& project :
       fixture_project::NoChangeSources(KORVANE_PROGRAM_DIR)) {
    SCOPED_TRACE(project.name);
    StartSession(project);
    ASSERT_TRUE(session_->Ready());
    cStageEditState& state = StageEditState();
    cEdStage& stage = CurrentStage();
    cEdCommonPalette& common = CommonPalette();
    cEdPrjOption& options = PrjOption();
    // The rows are opened from copies: a row's dialog writes into the window's working
    // copy.
    EveryRecord<cEdBlock>(stage.m_vBlock, stage.m_vPaletteBlock, common.m_vBlock,
                          options.m_DefBlock, state.m_lpEditBlock, project.shared,
                          [this](const cEdBlock& b, int source, int index) {
                            Block(cEdBlock(b), source, index);
                          });
    EveryRecord<cEdChara>(stage.m_vChara, stage.m_vPaletteChara, common.m_vChara,
                          options.m_DefChara, state.m_lpEditChara, project.shared,
                          [this](const cEdChara& c, int source, int index) {
                            Chara(cEdChara(c), source, index);
                          });
    EveryRecord<cEdItem>(stage.m_vItem, stage.m_vPaletteItem, common.m_vItem,
                         options.m_DefItem, state.m_lpEditItem, project.shared,
                         [this](const cEdItem& i, int source, int index) {
                           Item(cEdItem(i), source, index);
                         });

    session_->Save();
    session_->ExpectFilesAsWritten("after every row's OK");
    std::string boxes;
    for (const RecordedBox& box : RecordedBoxes()) boxes += box.text + "\n";
    EXPECT_TRUE(boxes.empty()) << boxes;
    EndSession();
  }
}

}  // namespace
