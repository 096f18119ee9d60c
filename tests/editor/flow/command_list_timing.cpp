// Timing of the command list after one edit: a flow of 999 commands, one command's time
// changed, the list's lines built again through CommandLineText and the list refilled;
// then the same flow on the flow page itself (the dialog of a flow change over it), where
// one command deleted refills the command list and stores the flow back into the flow
// list. Prints microseconds per edit. Not a test: scripts/run-benchmarks.sh runs it under
// Wine.

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "editor/controls/list.h"
#include "editor/controls/modeless.h"
#include "editor/flow/command_lines.h"
#include "editor/objects/flow_data_dialog.h"
#include "editor/objects/flow_page_rc.h"
#include "editor/objects/flow_page_rules.h"
#include "editor/shell/window_openers.h"
#include "tests/editor/flow/command_test_rc.h"

namespace {

struct TimingDialog : cModelessDialog {
  cVector<cEdCommand> work;
  cgList<cEdCommand> list;
  TimingDialog() {
    for (int i = 0; i < 999; ++i) {
      cEdCommand command = BlankCommand(0, 1 + i % (kCommandTypes - 1), i % 100);
      command.m_bParallel = static_cast<int8_t>(i % 2);
      work.push_back(command);
    }
    list.InitBinding(
        IDC_TEST_COMMANDS, nullptr, &work, nullptr,
        [](std::string& text, int, const cEdCommand& command) { text = CommandLineText(command); },
        0, 0, 999, 0, 0, 1, 1);
    Create(IDD_TEST_COMMAND_LIST, nullptr, nullptr);
  }
  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    LRESULT result = OnInitBase(wParam, lParam);
    AttachControl(this, list);
    return result;
  }
};

}  // namespace

int main() {
  TimingDialog dialog;
  if (!dialog.CreateModeless(0, 1)) {
    std::printf("the dialog could not be made\n");
    return 1;
  }
  cList<cEdCommand>& list = dialog.list.m_Ctrl;
  constexpr int kRuns = 10;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) {
    dialog.work[i * 97 % 999].m_nTime = static_cast<int16_t>(i);  // the edit
    ::SendMessageA(list.m_hWnd, WM_SETREDRAW, FALSE, 0);
    list.Refill();
    list.RestoreView();
  }
  std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  std::printf("command list refill after one edit, 999 commands: %.0f us\n", spent.count() / kRuns);
  std::fflush(stdout);
  // The lines alone, without the list box.
  std::string line;
  size_t bytes = 0;
  start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) {
    for (const cEdCommand& command : dialog.work) {
      line = CommandLineText(command);
      bytes += line.size();
    }
  }
  spent = std::chrono::steady_clock::now() - start;
  std::printf("the 999 command lines alone: %.0f us (%zu bytes)\n", spent.count() / kRuns,
              bytes / kRuns);
  std::fflush(stdout);
  dialog.Release();

  // The flow page: one command deleted from the first row, the lines of the rest built
  // again, the flow stored back into the flow list.
  cVector<cEdFlow> flows(1);
  flows[0].m_vCommand = dialog.work;
  g_FlowChangeEdit.lpFlowList = &flows;
  EditorOpeners().commandLineText = CommandLineText;
  cFlowDataDlg page(nullptr, nullptr);
  if (!page.CreateModeless(0, 1)) {
    std::printf("the flow page could not be made\n");
    return 1;
  }
  HWND commands = ::GetDlgItem(page.m_hWnd, IDC_FLOW_COMMANDS);
  const size_t before = page.Commands().m_Model.m_lpWork->size();
  // The first row selected as a click would (not timed), then deleted.
  spent = std::chrono::duration<double, std::micro>::zero();
  for (int i = 0; i < kRuns; ++i) {
    ::SendMessageA(commands, LB_SETSEL, FALSE, -1);
    ::SendMessageA(commands, LB_SETSEL, TRUE, 0);
    ::SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_FLOW_COMMANDS, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(commands));
    start = std::chrono::steady_clock::now();
    ::SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_FLOW_COMMAND_DELETE, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page.m_hWnd, IDC_FLOW_COMMAND_DELETE)));
    spent += std::chrono::steady_clock::now() - start;
  }
  std::printf("flow page, one of 999 commands deleted: %.0f us (%zu deleted)\n",
              spent.count() / kRuns, before - page.Commands().m_Model.m_lpWork->size());
  std::fflush(stdout);
  page.Release();
  g_FlowChangeEdit.lpFlowList = nullptr;
  return 0;
}
