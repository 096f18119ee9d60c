/*
 * Keeps one module-wide TimingState that every timing service reads and updates, and reads every
 * clock through TimeNow, so a test's time source replaces them all at once. FpsWait only samples
 * the stopwatch and the calls-per-second counter without updating them, so the frame loop must
 * call TimerElapsed(1) and GetFps(1) itself for the readout's averages to move. Each service
 * starts its own clock on its first call. ResetTiming clears every one of them but keeps the
 * replaced time source.
 */
#include "base/timing.h"

#include <atomic>
#include <cstdio>

#include "base/display_link.h"
#include "base/platform.h"

namespace {

constexpr int kRing = 16;

struct TimingState {
  uint32_t stopwatchStart = 0;
  int lastElapsed = 1;
  unsigned callCounter = 0;

  bool fpsStarted = false;
  uint32_t secondStart = 0;
  unsigned callsThisSecond = 0;
  int lastCallsPerSecond = 0;

  bool pacerStarted = false;
  uint32_t nextFrameTime = 0;

  bool limiterStarted = false;
  uint32_t windowStart = 0;
  unsigned frameCount = 0;
  unsigned frameTimes[kRing] = {};
  int frameTimePos = 0;
  unsigned frameTimeAverage = 0;
  unsigned fpsSamples[kRing] = {};
  int fpsPos = 0;
  unsigned fpsAverage = 0;
  // Starts at 1 so the first readout call takes samples; it drops to 0 until the readout is drawn,
  // so calls that return false add no samples: one sample per released frame.
  int readoutDrawn = 1;
};

TimingState g_state;
std::atomic<TimeSource> g_timeSource{nullptr};

uint32_t Now() { return TimeNow(); }

// Puts a sample into a ring; on each wrap of its write position the average (sum / 16)
// is recomputed.
void PutSample(unsigned (&ring)[kRing], int& pos, unsigned& average, unsigned value) {
  ring[pos] = value;
  if (++pos < kRing) return;
  pos = 0;
  unsigned sum = 0;
  for (unsigned sample : ring) sum += sample;
  // sum >> 4 is sum / 16 because kRing is 16; until the ring first wraps, the average stays 0.
  average = sum >> 4;
}

}  // namespace

uint32_t TimerStart() {
  g_state.stopwatchStart = Now();
  return g_state.stopwatchStart;
}

int TimerElapsed(int update) {
  if (update) g_state.lastElapsed = static_cast<int>(Now() - g_state.stopwatchStart);
  return g_state.lastElapsed;
}

int EveryNthFrame(int mode, unsigned n) {
  if (mode == 0) {
    g_state.callCounter = 0;
    return 0;
  }
  if (mode == 2) return g_state.callCounter == 0 ? 1 : 0;
  // With n 3, calls one and two return 0 and the third returns 1; n 0 or 1 returns 1 on every
  // call.
  if (++g_state.callCounter >= n) {
    g_state.callCounter = 0;
    return 1;
  }
  return 0;
}

int GetFps(int count) {
  if (!g_state.fpsStarted) {
    g_state.fpsStarted = true;
    g_state.secondStart = Now();
  }
  if (!count) return g_state.lastCallsPerSecond;
  uint32_t now = Now();
  if (now - g_state.secondStart >= 1000) {
    g_state.lastCallsPerSecond = static_cast<int>(g_state.callsThisSecond);
    g_state.secondStart = now;
    g_state.callsThisSecond = 0;
    return g_state.lastCallsPerSecond;
  }
  ++g_state.callsThisSecond;
  return g_state.lastCallsPerSecond;
}

bool IsFrameDue(unsigned fps) {
  if (!g_state.pacerStarted) {
    g_state.pacerStarted = true;
    g_state.nextFrameTime = Now();
  }
  uint32_t now = Now();
  if (fps == 0) return true;
  // The signed difference keeps the test right across the wrap: next 0xFFFFFFF0 and now 0x10
  // differ by +32, so the frame is due.
  if (static_cast<int32_t>(now - g_state.nextFrameTime) < 0) return false;
  // Integer division: fps 60 gives 16 ms steps, about 62 frames a second, and fps above 1000 gives
  // 0, so every call is due.
  g_state.nextFrameTime = now + 1000 / fps;
  return true;
}

bool FpsWait(unsigned fps, int readout, const void* sheet) {
  if (fps == 0 || !GetDisplayState().direct3d) return true;
  if (!g_state.limiterStarted) {
    g_state.limiterStarted = true;
    g_state.windowStart = Now();
  }
  bool drawReadout = readout && sheet;
  if (drawReadout && g_state.readoutDrawn) {
    g_state.readoutDrawn = 0;
    PutSample(g_state.frameTimes, g_state.frameTimePos, g_state.frameTimeAverage,
              static_cast<unsigned>(TimerElapsed(0)));
    PutSample(g_state.fpsSamples, g_state.fpsPos, g_state.fpsAverage,
              static_cast<unsigned>(GetFps(0)));
  }
  uint32_t now = Now();
  // Frame k of the window is due k * 1000 / fps ms after its start: at fps 60, frame 3 waits until
  // 50 ms have passed, so rounding never adds up across frames.
  double due = g_state.frameCount * (1000.0 / fps);
  if (due > static_cast<double>(now - g_state.windowStart)) return false;
  if (++g_state.frameCount >= fps) {
    g_state.frameCount = 0;
    g_state.windowStart = now;
  }
  if (drawReadout) {
    char text[160];
    std::snprintf(text, sizeof text, "FPS-Ave %u(%u)\ndwTime_OneSec %u\nnFrameCt_OneSec %u",
                  g_state.fpsAverage, g_state.frameTimeAverage, g_state.windowStart,
                  g_state.frameCount);
    DrawDebugText(sheet, 0, 16, 8, 16, text);
    g_state.readoutDrawn = 1;
  }
  return true;
}

void SetTimeSource(TimeSource source) { g_timeSource = source; }

uint32_t TimeNow() {
  TimeSource source = g_timeSource.load();
  return source ? source() : PlatformTimeMs();
}

void ResetTiming() { g_state = TimingState(); }
