#pragma once
// A stand-in MIDI stream device for the Windows test programs (there is no synthesiser
// here). It records every stream call, keeps the queued buffers, and plays one buffer
// when a test asks, posting the position callbacks a real stream posts to the player's
// worker thread.
#include <windows.h>
#include <mmsystem.h>

#include <functional>
#include <string>
#include <vector>

namespace fake_midi {

// Puts the stand-in in place of winmm's stream calls, with a fresh record; the
// destructor puts winmm's calls back.
class FakeStream {
 public:
  FakeStream();
  ~FakeStream();
  FakeStream(const FakeStream&) = delete;
  FakeStream& operator=(const FakeStream&) = delete;

  // The result of the next stream opens (MMSYSERR_NOERROR by default).
  void SetOpenResult(MMRESULT result);
  // The calls so far: "Open", "Property", "Prepare", "Out", "Restart", "Stop", "Pause",
  // "Reset", "Unprepare", "Close".
  std::vector<std::string> Calls() const;
  int Count(const std::string& call) const;
  void ClearCalls();
  // Buffers waiting in the stream.
  int Queued() const;
  // Plays the oldest queued buffer: it is marked done and a position callback is posted
  // for each of its events that asks for one. Returns the buffer's stream events, or an
  // empty text when nothing is queued.
  std::string PlayNextBuffer();
  // True when the worker thread of the stream had ended before the stream was closed.
  bool WorkerEndedBeforeClose() const;
  // The time division set on the stream.
  DWORD TimeDivision() const;
};

// Waits (up to 10 s) until the condition holds; true when it did.
bool WaitUntil(const std::function<bool()>& condition);

}  // namespace fake_midi
