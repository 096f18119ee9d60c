// Timing of the list control's refill: 999 numbered records through a text callback, as
// the database, flow and command lists refill after every change, and of putting the
// selection back afterwards. Prints microseconds per refill and per RestoreView. Not a
// test: scripts/run-benchmarks.sh runs it under Wine.

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "editor/controls/list.h"
#include "editor/controls/modeless.h"
#include "tests/editor/controls/controls_test_rc.h"

namespace {

struct Record {
  int id = 0;
  char name[32] = "";
};

struct TimingDialog : cModelessDialog {
  cVector<Record> bound, work;
  Record edit;
  cgList<Record> list;
  TimingDialog() {
    for (int i = 0; i < 999; ++i) {
      Record r;
      r.id = i;
      std::snprintf(r.name, sizeof r.name, "レコード%d", i);
      bound.push_back(r);
    }
    list.InitBinding(
        IDC_LIST_A, &bound, &work, &edit,
        [](std::string& text, int, const Record& r) {
          char line[64];
          std::snprintf(line, sizeof line, "%4d %s", r.id, r.name);
          text = line;
        },
        1, 1, 999, 0, 0, 1, 0);
    Create(IDD_LISTS, nullptr, nullptr);
  }
  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    LRESULT result = OnInitBase(wParam, lParam);
    AttachControl(this, list);
    return result;
  }
};

template <class Step>
double MicrosecondsPer(int runs, Step step) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) step(i);
  std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / runs;
}

}  // namespace

int main() {
  TimingDialog dialog;
  if (!dialog.CreateModeless(0, 1)) {
    std::printf("the dialog could not be made\n");
    return 1;
  }
  cList<Record>& list = dialog.list.m_Ctrl;
  constexpr int kRuns = 10;
  // As after a command: the dialog turns redrawing off before it routes one, and
  // RestoreView turns it on again.
  double refill = MicrosecondsPer(kRuns, [&](int) {
    ::SendMessageA(list.m_hWnd, WM_SETREDRAW, FALSE, 0);
    list.Refill();
  });
  double restore = MicrosecondsPer(kRuns, [&](int i) {
    ::SendMessageA(list.m_hWnd, WM_SETREDRAW, FALSE, 0);
    list.SetCurSel(i * 97 % 999, 1);
    list.RestoreView();
  });
  std::printf("list refill, 999 numbered records: %.0f us\n", refill);
  std::fflush(stdout);
  std::printf("list RestoreView after a selection: %.0f us\n", restore);
  std::fflush(stdout);
  dialog.Release();
  return 0;
}
