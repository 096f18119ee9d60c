#pragma once
// What the condition dialog's window tests stand on: a host page with one condition list
// over the test's conditions (its lines from the editor's line text), the editor's
// common and stage variable names, the open data window the pages see, and a runner of
// steps that act on the modal dialogs as they open.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/checked.h"
#include "base/window.h"
#include "editor/controls/list.h"
#include "editor/flow/command_page.h"
#include "editor/objects/actor_lists.h"
#include "project/condition.h"
#include "tests/editor/controls/scripted_dialog.h"
#include "tests/support/test_support.h"

namespace flow_test {

// The data window the pages see as open (the test sets it).
OpenDataWindow& TestDataWindow();

// One step: run action on the dialog with that caption once it exists.
struct Step {
  std::string caption;
  std::function<void(HWND)> action;
};
// Runs the steps in order from a thread timer, each once its dialog exists; a step whose
// dialog does not come in time fails the test and every dialog of this thread but the
// host is closed, so that the test ends.
void RunSteps(std::vector<Step> steps);
// Whether every step ran.
bool StepsDone();

// Runs a command page over the command as the command dialog's launcher makes it; the
// steps act on its window and on the dialogs it opens. The page's result.
template <class Page>
int RunCommandPage(cEdCommand& command, int newRow, std::vector<Step> steps) {
  ItemEditContext context;
  context.record = &command;
  context.newRow = newRow;
  CommandPageArgs args;
  args.context = &context;
  Page page(args);
  RunSteps(std::move(steps));
  const int result = page.DoModal(0);
  EXPECT_TRUE(StepsDone());
  return result;
}

// The author's hand on a dialog's controls.
void Press(HWND dialog, int id);
void Choose(HWND dialog, int id, int position);
void Click(HWND dialog, int id, int state);
void Type(HWND dialog, int id, const char* text);
std::string Text(HWND dialog, int id);
int Selection(HWND dialog, int id);
std::string SelectionText(HWND dialog, int id);
std::vector<std::string> ComboRows(HWND dialog, int id);
bool Enabled(HWND dialog, int id);
int Checked(HWND dialog, int id);
// The close box.
void Close(HWND dialog);
// Shows a modal dialog that a step acts on and paints it now (it would show itself only
// once its loop is idle), for a picture of it.
void ShowModalNow(HWND dialog);

// The host page: one condition list (multiple selection, 0 to 99 rows, trailing row).
struct HostPage : ScriptedDialog<HostPage> {
  explicit HostPage(cVector<cEdCondition>* conditions);
  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  cList<cEdCondition>& List() { return list.m_Ctrl; }
  std::vector<std::string> Lines();
  // The list's row editor on a new row before the current one, or on the current row.
  int Insert(int allowDistance);
  int Edit(int allowDistance);

  cVector<cEdCondition> work;
  cgList<cEdCondition> list;
  cWndManager manager;
  cItemDialog* rowEditor = nullptr;
};

class ConditionWindows : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs the script on a host over the conditions; the conditions take the host's rows.
  void Host(cVector<cEdCondition>& conditions, std::function<void(HostPage&)> script);
  // A picture of a dialog for people to check its layout (condition_screens\<name>.png in
  // the test's own run folder).
  void SaveScreenshot(HWND dialog, const std::string& name);

  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<CurrentFolder> here_;
};

}  // namespace flow_test
