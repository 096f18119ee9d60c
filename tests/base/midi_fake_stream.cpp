/*
 * Replaces the winmm stream calls with fakes that share one process-wide State under a mutex: each
 * fake records its own name, Out queues prepared headers, and Stop and Reset hand every queued
 * header back as done. FakeStream's constructor clears that State and installs the kFake table;
 * its destructor removes it. A test plays the stream by calling PlayNextBuffer, which marks the
 * oldest header done and posts a position message to the thread id given at Open for each event
 * carrying the callback flag. Close records whether that thread had already ended.
 */
#include "tests/base/midi_fake_stream.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>

#include "base/midi.h"

namespace fake_midi {
namespace {

struct State {
  std::mutex lock;
  std::vector<std::string> calls;
  std::deque<MIDIHDR*> queue;
  // The callback argument of Open, taken as a thread id, because positions are posted with
  // PostThreadMessage.
  DWORD callbackThread = 0;
  MMRESULT openResult = MMSYSERR_NOERROR;
  bool workerEndedBeforeClose = false;
  DWORD timeDivision = 0;
};

// A function-local static, built on first use, so the fake calls and every FakeStream share one
// instance.
State& S() {
  static State state;
  return state;
}

HMIDISTRM const kStream = reinterpret_cast<HMIDISTRM>(static_cast<uintptr_t>(0x5EED));

void Record(const char* call) {
  std::lock_guard<std::mutex> hold(S().lock);
  S().calls.push_back(call);
}

// Every queued buffer comes back done, as after midiStreamStop or midiOutReset.
void ReturnAll() {
  std::lock_guard<std::mutex> hold(S().lock);
  // Clearing the in-queue flag is what lets Unprepare succeed afterwards; while it is set
  // Unprepare returns MIDIERR_STILLPLAYING.
  for (MIDIHDR* h : S().queue) h->dwFlags = (h->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
  S().queue.clear();
}

MMRESULT WINAPI Open(LPHMIDISTRM stream, LPUINT, DWORD, DWORD_PTR callback, DWORD_PTR,
                     DWORD) {
  Record("Open");
  std::lock_guard<std::mutex> hold(S().lock);
  // A failing open returns before the handle is written or the callback thread is stored.
  if (S().openResult != MMSYSERR_NOERROR) return S().openResult;
  *stream = kStream;
  S().callbackThread = static_cast<DWORD>(callback);
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI Property(HMIDISTRM, LPBYTE data, DWORD) {
  Record("Property");
  std::lock_guard<std::mutex> hold(S().lock);
  // The property flags are ignored: every Property call is read as setting a time division.
  S().timeDivision = reinterpret_cast<MIDIPROPTIMEDIV*>(data)->dwTimeDiv;
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI Out(HMIDISTRM, LPMIDIHDR header, UINT) {
  Record("Out");
  std::lock_guard<std::mutex> hold(S().lock);
  // Headers that have not gone through Prepare are refused and not queued.
  if (!(header->dwFlags & MHDR_PREPARED)) return MIDIERR_UNPREPARED;
  header->dwFlags = (header->dwFlags | MHDR_INQUEUE) & ~MHDR_DONE;
  S().queue.push_back(header);
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI Restart(HMIDISTRM) {
  Record("Restart");
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI Stop(HMIDISTRM) {
  Record("Stop");
  ReturnAll();
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI Pause(HMIDISTRM) {
  Record("Pause");
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI Close(HMIDISTRM) {
  Record("Close");
  std::lock_guard<std::mutex> hold(S().lock);
  // A wait of zero on the thread tells whether it has exited; when no thread with that id can be
  // opened, it also counts as ended.
  HANDLE thread = ::OpenThread(SYNCHRONIZE, FALSE, S().callbackThread);
  S().workerEndedBeforeClose = !thread || ::WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
  if (thread) ::CloseHandle(thread);
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI Reset(HMIDIOUT) {
  Record("Reset");
  ReturnAll();
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI Prepare(HMIDIOUT, LPMIDIHDR header, UINT) {
  Record("Prepare");
  header->dwFlags |= MHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI Unprepare(HMIDIOUT, LPMIDIHDR header, UINT) {
  Record("Unprepare");
  if (header->dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
  header->dwFlags &= ~MHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

// Aggregate initialisation, so the order must follow the members of MidiStreamApi.
const MidiStreamApi kFake = {Open, Property, Out, Restart, Stop, Pause, Close,
                             Reset, Prepare, Unprepare};

}  // namespace

// Clears what an earlier test left before the fakes are installed, so each test starts with no
// calls, no queue and a successful open.
FakeStream::FakeStream() {
  {
    std::lock_guard<std::mutex> hold(S().lock);
    S().calls.clear();
    S().queue.clear();
    S().callbackThread = 0;
    S().openResult = MMSYSERR_NOERROR;
    S().workerEndedBeforeClose = false;
    S().timeDivision = 0;
  }
  SetMidiStreamApi(&kFake);
}

FakeStream::~FakeStream() { SetMidiStreamApi(nullptr); }

void FakeStream::SetOpenResult(MMRESULT result) {
  std::lock_guard<std::mutex> hold(S().lock);
  S().openResult = result;
}

std::vector<std::string> FakeStream::Calls() const {
  std::lock_guard<std::mutex> hold(S().lock);
  return S().calls;
}

int FakeStream::Count(const std::string& call) const {
  std::lock_guard<std::mutex> hold(S().lock);
  return static_cast<int>(std::count(S().calls.begin(), S().calls.end(), call));
}

void FakeStream::ClearCalls() {
  std::lock_guard<std::mutex> hold(S().lock);
  S().calls.clear();
}

int FakeStream::Queued() const {
  std::lock_guard<std::mutex> hold(S().lock);
  return static_cast<int>(S().queue.size());
}

std::string FakeStream::PlayNextBuffer() {
  std::lock_guard<std::mutex> hold(S().lock);
  if (S().queue.empty()) return std::string();
  MIDIHDR* header = S().queue.front();
  S().queue.pop_front();
  // Copies the recorded bytes before the header is handed back as done.
  std::string events(header->lpData, header->dwBytesRecorded);
  header->dwFlags = (header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
  // Walks the 12-byte fixed part of each event (delta, stream id, event word), reading the word at
  // offset 8.
  for (DWORD off = 0; off + 12 <= header->dwBytesRecorded;) {
    DWORD word;
    std::memcpy(&word, header->lpData + off + 8, 4);
    if (word & MEVT_F_CALLBACK) {
      // Points dwOffset at the flagged event so the receiver of the message can tell which event
      // it was.
      header->dwOffset = off;
      ::PostThreadMessageA(S().callbackThread, MM_MOM_POSITIONCB,
                           reinterpret_cast<WPARAM>(kStream), reinterpret_cast<LPARAM>(header));
    }
    off += 12;
    // Long events carry their parameter length in the low 24 bits, padded to 4 bytes: a word of
    // 0x80000006 has type 0x80 once the callback bit 0x40 is masked off, so 6 rounds up to 8 and
    // the next event starts 20 bytes on.
    if (((word >> 24) & ~0x40u) == MEVT_LONGMSG) off += ((word & 0xFFFFFF) + 3) & ~3u;
  }
  return events;
}

bool FakeStream::WorkerEndedBeforeClose() const {
  std::lock_guard<std::mutex> hold(S().lock);
  return S().workerEndedBeforeClose;
}

DWORD FakeStream::TimeDivision() const {
  std::lock_guard<std::mutex> hold(S().lock);
  return S().timeDivision;
}

bool WaitUntil(const std::function<bool()>& condition) {
  // Up to 10000 polls with a 1 ms sleep each; a final check after the loop catches a condition
  // that became true during the last sleep.
  for (int i = 0; i < 10000; ++i) {
    if (condition()) return true;
    ::Sleep(1);
  }
  return condition();
}

}  // namespace fake_midi
