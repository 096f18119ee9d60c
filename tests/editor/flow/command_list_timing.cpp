// Timing of the command list after one edit: a flow of 999 commands, one command's time
// changed, the list's lines built again through CommandLineText and the list refilled.
// Prints microseconds per refill. Not a test: scripts/run-benchmarks.sh runs it under
// Wine.

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "editor/controls/list.h"
#include "editor/controls/modeless.h"
#include "editor/flow/command_lines.h"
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
  return 0;
}
