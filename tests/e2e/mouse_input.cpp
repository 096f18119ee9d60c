// The driver's mouse: clicks, double clicks and drags by SendInput at points of a window.
#include <vector>

#include "tests/e2e/driver.h"

namespace e2e {

namespace {

// How long the cursor may take to reach the point of a move.
constexpr DWORD kMoveMs = 1000;
// The steps of a drag between its ends, and the pause after each.
constexpr int kDragSteps = 8;
constexpr DWORD kDragStepMs = 10;

POINT ToScreen(const Spot& spot) {
  POINT point = spot.client;
  ::ClientToScreen(spot.window, &point);
  return point;
}

// An absolute mouse move to a screen point: the coordinates are 0 to 65535 over the
// primary screen, rounded up so that the system's scaling back (which drops the fraction)
// lands on the same pixel.
INPUT MoveInput(POINT to) {
  const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dx = static_cast<LONG>((to.x * 65536LL + width - 1) / width);
  input.mi.dy = static_cast<LONG>((to.y * 65536LL + height - 1) / height);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return input;
}

INPUT ButtonInput(MouseButton button, bool down) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  if (button == MouseButton::Left) {
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  } else {
    input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
  }
  return input;
}

testing::AssertionResult SendInputs(std::vector<INPUT> inputs) {
  const UINT sent = ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  if (sent != inputs.size()) {
    return testing::AssertionFailure() << "the system refused the mouse input";
  }
  return testing::AssertionSuccess();
}

// Moves the cursor and waits until it is there.
testing::AssertionResult MoveTo(POINT to) {
  testing::AssertionResult sent = SendInputs({MoveInput(to)});
  if (!sent) return sent;
  const DWORD start = ::GetTickCount();
  POINT at = {};
  while (::GetCursorPos(&at) && (at.x != to.x || at.y != to.y)) {
    if (::GetTickCount() - start >= kMoveMs) {
      return testing::AssertionFailure() << "the cursor went to " << at.x << "," << at.y
                                         << " instead of " << to.x << "," << to.y;
    }
    ::Sleep(5);
  }
  return testing::AssertionSuccess();
}

// No other top-level window may cover the spot's point (the window found there may be
// the spot's dialog rather than the spot's control: a static control lets the mouse
// through to its parent), and the spot's top-level window becomes the foreground one.
testing::AssertionResult Reach(const Spot& spot) {
  if (!spot.window || !::IsWindow(spot.window)) {
    return testing::AssertionFailure() << "no window to click";
  }
  const POINT point = ToScreen(spot);
  HWND under = ::WindowFromPoint(point);
  if (!under || ::GetAncestor(under, GA_ROOT) != ::GetAncestor(spot.window, GA_ROOT)) {
    char title[128] = "";
    ::GetWindowTextA(::GetAncestor(under, GA_ROOT), title, sizeof title);
    return testing::AssertionFailure() << "the point " << point.x << "," << point.y
                                       << " shows another window (of \"" << title << "\")";
  }
  return MakeForeground(::GetAncestor(spot.window, GA_ROOT));
}

}  // namespace

Spot CellSpot(HWND canvas, int cellSize, int column, int row) {
  Spot spot;
  spot.window = canvas;
  spot.client.x = column * cellSize + cellSize / 2;
  spot.client.y = row * cellSize + cellSize / 2;
  return spot;
}

testing::AssertionResult Click(const Spot& at, MouseButton button, int count) {
  testing::AssertionResult reached = Reach(at);
  if (!reached) return reached;
  testing::AssertionResult moved = MoveTo(ToScreen(at));
  if (!moved) return moved;
  std::vector<INPUT> inputs;
  for (int i = 0; i < count; ++i) {
    inputs.push_back(ButtonInput(button, true));
    inputs.push_back(ButtonInput(button, false));
  }
  return SendInputs(inputs);
}

testing::AssertionResult Hover(const Spot& at) {
  testing::AssertionResult reached = Reach(at);
  if (!reached) return reached;
  return MoveTo(ToScreen(at));
}

testing::AssertionResult DragThrough(
    const std::vector<Spot>& path, const std::function<testing::AssertionResult(size_t)>& reached,
    MouseButton button) {
  if (path.empty()) return testing::AssertionFailure() << "a drag through no point";
  testing::AssertionResult step = Reach(path.front());
  if (!step) return step;
  step = MoveTo(ToScreen(path.front()));
  if (!step) return step;
  step = SendInputs({ButtonInput(button, true)});
  if (!step) return step;
  step = reached(0);
  for (size_t i = 1; i < path.size() && step; ++i) {
    step = MoveTo(ToScreen(path[i]));
    if (step) step = reached(i);
  }
  // The button comes up again even when a step went wrong.
  testing::AssertionResult released = SendInputs({ButtonInput(button, false)});
  if (!step) return step;
  return released;
}

testing::AssertionResult Drag(const Spot& from, const Spot& to, MouseButton button) {
  // The steps in the client coordinates of the spot pressed.
  POINT end = ToScreen(to);
  ::ScreenToClient(from.window, &end);
  std::vector<Spot> path = {from};
  for (int step = 1; step <= kDragSteps; ++step) {
    Spot at = from;
    at.client = {from.client.x + (end.x - from.client.x) * step / kDragSteps,
                 from.client.y + (end.y - from.client.y) * step / kDragSteps};
    path.push_back(at);
  }
  return DragThrough(
      path,
      [](size_t step) {
        if (step) ::Sleep(kDragStepMs);
        return testing::AssertionSuccess();
      },
      button);
}

}  // namespace e2e
