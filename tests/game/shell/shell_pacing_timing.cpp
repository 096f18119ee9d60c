// Pacing of Game.exe's frame driver on the real display: the game's own start-up
// (InitGame, from System.ini in the working folder: the drawing path, a window) and then
// 600 frames of the title or of a stage given on the command line, run by the frame
// driver as the game thread runs them. Prints the mean and the spread of the interval
// between the starts of two frames, and the share of each frame that the screen's own
// work takes (the rest is the driver's pacing, input and present).
// "results" plays the stage until play runs, clears it there and times the clear's wait with
// the results box (the ranking switched on, as the title screen does for a project with a
// ranking), once the box shows.
// Usage: shell_pacing_timing <title|stage|results> [stage path], in a program folder with
// data\ and a System.ini. Not a test: scripts/run-benchmarks.sh runs it under Wine on each
// path.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/draw/draw.h"
#include "game/play/game_scene.h"
#include "game/play/play_stage.h"
#include "game/play/shell_services.h"
#include "game/shell/game_shell_win.h"

namespace {

constexpr int kSettleFrames = 120;  // the fade-in and the screen's first frames
constexpr int kFrames = 600;

using Clock = std::chrono::steady_clock;

// The time the current screen's own frame takes.
double g_workMs = 0;

// A screen made by the game's factory whose frames are timed.
class cTimedScene : public cScene {
 public:
  explicit cTimedScene(cScene* inner) : m_pInner(inner) {}
  void RunFrame() override {
    const auto start = Clock::now();
    m_pInner->RunFrame();
    g_workMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  void Enter() override { m_pInner->Enter(); }
  void FadeIn() override { m_pInner->FadeIn(); }
  void Leave() override { m_pInner->Leave(); }

 private:
  std::unique_ptr<cScene> m_pInner;
};

// The frames a cleared stage's wait ran.
int g_clearWaitFrames = 0;

// A play scene that clears its stage on its first frame of play.
class cClearingScene : public cGameScene {
 public:
  void RunFrame() override {
    if (!m_bCleared && m_nState == kStatePlay) {
      m_bCleared = true;
      OnStageClear();
      m_nState = kStateClearWait;
    }
    cGameScene::RunFrame();
    if (m_nState == kStateClearWait) ++g_clearWaitFrames;
  }

 private:
  bool m_bCleared = false;
};

// The game's own screens (as its factories make them), timed.
cScene* TimedTitle() { return new cTimedScene(MakeTitleScene()); }
cScene* TimedPlay() { return new cTimedScene(new cGameScene); }
cScene* TimedResults() { return new cTimedScene(new cClearingScene); }

bool PumpMessages() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return false;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return true;
}

// The game's main window, made as the program makes it.
HWND MakeMainWindow(HINSTANCE instance) {
  constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  WNDCLASSA windowClass = {};
  windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = &cTopWindow::StaticWndProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH));
  windowClass.lpszClassName = "Korvane";
  if (!::RegisterClassA(&windowClass)) return nullptr;
  cGameWnd& window = GameWnd();
  window.m_hInstance = instance;
  window.SetLayout(640, 480, 100, 100, 640, 480, kStyle, 0, 0, 0, 0, 0);
  HWND wnd = window.CreateTopWindow(0, "Korvane", "", kStyle, 100, 100,
                                    window.m_WindowRect.width, window.m_WindowRect.height,
                                    nullptr, nullptr, instance);
  window.m_hWnd = wnd;
  return wnd;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "title";
  const std::string stage = argc > 2 ? argv[2] : "";
  HINSTANCE instance = ::GetModuleHandleA(nullptr);
  if (!MakeMainWindow(instance)) {
    std::printf("%s: no main window\n", what.c_str());
    return 1;
  }
  if (!InitGame(stage.c_str(), SW_SHOWNORMAL)) {
    std::printf("%s: the game did not start\n", what.c_str());
    UnInitGame();
    return 1;
  }
  g_bInitialised = 1;
  g_bAppActive = 1;
  const char* path = lpDTCon ? "Direct3D" : "DirectDraw";

  cShellSceneManager& manager = ShellSceneManager();
  manager.SetFactory(kSceneTitle, TimedTitle);
  const bool results = what == "results";
  manager.SetFactory(kScenePlay, results ? TimedResults : TimedPlay);
  if (results) g_bRankingOn = 1;
  // The start banner, then the clear's banner (50 frames) before the results box shows.
  const int settle = results ? kSettleFrames + 240 : kSettleFrames;

  std::vector<double> intervals, shares, works;
  Clock::time_point last;
  bool running = true;
  for (int frame = 0; frame < settle + kFrames + 1 && running; ++frame) {
    running = PumpMessages();
    const Clock::time_point start = Clock::now();
    g_workMs = 0;
    if (!manager.RunFrame()) break;
    if (frame > settle) {
      const double interval = std::chrono::duration<double, std::milli>(start - last).count();
      intervals.push_back(interval);
    }
    if (frame >= settle && frame < settle + kFrames) works.push_back(g_workMs);
    last = start;
  }
  const size_t n = std::min(intervals.size(), works.size());
  if (n == 0) {
    std::printf("%s on %s: no frames ran\n", what.c_str(), path);
    UnInitGame();
    return 1;
  }
  double sum = 0, sumWork = 0;
  for (size_t i = 0; i < n; ++i) {
    sum += intervals[i];
    sumWork += works[i];
    shares.push_back(intervals[i] > 0 ? works[i] / intervals[i] : 0);
  }
  const double mean = sum / n;
  double squares = 0;
  for (size_t i = 0; i < n; ++i) squares += (intervals[i] - mean) * (intervals[i] - mean);
  const double spread = std::sqrt(squares / n);
  std::vector<double> sorted(intervals.begin(), intervals.begin() + static_cast<long>(n));
  std::sort(sorted.begin(), sorted.end());
  double shareSum = 0;
  for (double s : shares) shareSum += s;
  std::printf("%s on %s, %zu frames: interval mean %.2f ms (%.1f frames a second), spread "
              "%.2f ms, min %.2f, median %.2f, max %.2f; the screen's own work %.2f ms a "
              "frame, %.1f%% of the interval\n",
              what.c_str(), path, n, mean, 1000.0 / mean, spread, sorted.front(),
              sorted[n / 2], sorted.back(), sumWork / n, 100.0 * shareSum / n);
  if (results) {
    const cVector<int32_t>& switches = PlayStage().m_vnRanking;
    int shown = 0;
    for (size_t i = 0; i < switches.size(); ++i) shown += switches[i] != 0;
    std::printf("  (the clear's wait ran %d frames; the stage ranks %d results%s)\n",
                g_clearWaitFrames, shown, PlayStage().m_bSkipDecide ? ", no decision" : "");
  }
  UnInitGame();
  ::DestroyWindow(GameWnd().m_hWnd);
  return 0;
}
