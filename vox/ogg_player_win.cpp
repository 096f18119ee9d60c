/*
 * Plays one open cOggSource through the wave output device on a thread of its own. Play starts
 * Run. Run opens the device, keeps up to three buffers queued, refills each as the driver marks it
 * done, and clears m_Running when it returns. EndThread signals the manual-reset stop event and
 * joins the thread. Open, Stop, Reset and the destructor call it before they touch the source the
 * thread reads.
 */
#include "vox/ogg_player.h"

#include <mmsystem.h>

#include <algorithm>
#include <new>
#include <vector>

namespace {

constexpr int kBufferCount = 3;

}  // namespace

cOggPlayer* cOggPlayer::Create(UINT device) {
  // Manual reset and unsignalled: a stop request stays signalled until Play resets it.
  HANDLE stop = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!stop) return nullptr;
  cOggPlayer* player = new (std::nothrow) cOggPlayer(device, stop);
  if (!player) ::CloseHandle(stop);
  return player;
}

cOggPlayer::cOggPlayer(UINT device, HANDLE stopEvent) : m_Device(device), m_hStop(stopEvent) {}

cOggPlayer::~cOggPlayer() {
  // The thread waits on m_hStop, so it must be joined before the handle is closed.
  EndThread();
  ::CloseHandle(m_hStop);
}

bool cOggPlayer::Open(const char* path) {
  EndThread();
  m_Frames = 0;
  return m_Source.Open(path);
}

void cOggPlayer::Play() {
  if (!m_Source.IsOpen()) return;
  if (m_Thread.joinable()) {
    if (m_Running) return;
    // The thread ended by itself. It must be joined before m_Thread is reassigned, because
    // assigning to a joinable std::thread terminates the program.
    m_Thread.join();  // the music had played to its end
  }
  if (m_Source.Ended()) {
    m_Source.Rewind();
    m_Frames = 0;
  }
  ::ResetEvent(m_hStop);
  // Set before the thread starts, so IsPlaying is true at once and a second Play returns early.
  m_Running = true;
  m_Thread = std::thread(&cOggPlayer::Run, this);
}

void cOggPlayer::Stop() {
  EndThread();
  if (m_Source.IsOpen()) m_Source.Rewind();
  m_Frames = 0;
}

void cOggPlayer::Reset() {
  EndThread();
  m_Source.Close();
  m_Source.SetLoop(0);
  m_Frames = 0;
}

void cOggPlayer::SetLoop(int32_t count) { m_Source.SetLoop(count); }

void cOggPlayer::Destroy() { delete this; }

void cOggPlayer::EndThread() {
  if (!m_Thread.joinable()) return;
  ::SetEvent(m_hStop);
  m_Thread.join();
  m_Running = false;
}

void cOggPlayer::Run() {
  const DWORD rate = m_Source.SampleRate();
  WAVEFORMATEX format = {};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = cOggSource::kOutputChannels;
  format.nSamplesPerSec = rate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = static_cast<WORD>(format.nChannels * format.wBitsPerSample / 8);
  format.nAvgBytesPerSec = rate * format.nBlockAlign;

  // Auto-reset: the driver signals it as buffers finish, and each wait consumes one signal.
  HANDLE done = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HWAVEOUT out = nullptr;
  if (!done || ::waveOutOpen(&out, m_Device, &format, reinterpret_cast<DWORD_PTR>(done), 0,
                             CALLBACK_EVENT) != MMSYSERR_NOERROR) {
    // No output device: the music is silent.
    if (done) ::CloseHandle(done);
    m_Running = false;
    return;
  }

  // About a tenth of a second per buffer.
  const int frames = std::clamp(static_cast<int>(rate / 10), 256, 16384);
  std::vector<int16_t> data[kBufferCount];
  WAVEHDR headers[kBufferCount] = {};
  bool queued[kBufferCount] = {};
  for (int i = 0; i < kBufferCount; ++i) {
    data[i].assign(static_cast<size_t>(frames) * cOggSource::kOutputChannels, 0);
    headers[i].lpData = reinterpret_cast<LPSTR>(data[i].data());
    headers[i].dwBufferLength = static_cast<DWORD>(data[i].size() * sizeof(int16_t));
    ::waveOutPrepareHeader(out, &headers[i], sizeof(WAVEHDR));
  }
  // Decodes the next piece into buffer i and queues it; false at the end of the music.
  auto queue = [&](int i) {
    int n = m_Source.Read(data[i].data(), frames);
    if (n <= 0) return false;
    headers[i].dwBufferLength = static_cast<DWORD>(n) * format.nBlockAlign;
    // Clears the flag left from the buffer's previous play, so the scan below sees only the new
    // completion.
    headers[i].dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
    if (::waveOutWrite(out, &headers[i], sizeof(WAVEHDR)) != MMSYSERR_NOERROR) return false;
    m_Frames += static_cast<uint64_t>(n);
    queued[i] = true;
    return true;
  };

  bool more = true;
  for (int i = 0; i < kBufferCount && more; ++i) more = queue(i);
  HANDLE waits[2] = {m_hStop, done};
  for (;;) {
    if (std::none_of(queued, queued + kBufferCount, [](bool q) { return q; })) break;
    // Leaves when stop is signalled or the wait fails. Only a completion keeps the loop going.
    if (::WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) break;
    // All buffers are scanned, because several may have finished before one wake-up.
    for (int i = 0; i < kBufferCount; ++i) {
      if (!queued[i] || !(headers[i].dwFlags & WHDR_DONE)) continue;
      queued[i] = false;
      if (more) more = queue(i);
    }
  }

  ::waveOutReset(out);
  // waveOutReset has returned every queued buffer, so all headers can be unprepared.
  for (int i = 0; i < kBufferCount; ++i) {
    ::waveOutUnprepareHeader(out, &headers[i], sizeof(WAVEHDR));
  }
  ::waveOutClose(out);
  ::CloseHandle(done);
  // Cleared last, so Play does not join a thread that is still tearing down the device.
  m_Running = false;
}
