#pragma once
// The player object of our ogg player library (Windows only): one ogg file decoded by
// cOggSource and played through the wave output device on the player's own thread.
//
// Open reads and checks the file without touching any device; Play starts the output
// thread, which opens the device at the file's format and keeps three short buffers
// queued until the music has played to its end (with its repeats) or Stop is called.
// When no output device can be opened, the music goes silent: Play returns as usual and
// the player stays usable, since the music manager only learns of failures from Open.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "base/vox_player.h"
#include "vox/ogg_source.h"

class cOggPlayer final : public VoxPlayer {
 public:
  // A new player on the given wave output device (the wave mapper by default); null
  // when its stop event cannot be made.
  static cOggPlayer* Create(UINT device = WAVE_MAPPER);

  bool Open(const char* path) override;
  // Plays the open file; nothing while it plays already. After the music ended or was
  // stopped, it plays again from the start.
  void Play() override;
  // Stops the output; the next Play starts from the beginning.
  void Stop() override;
  // Stops and closes the file; the loop count becomes 0.
  void Reset() override;
  void SetLoop(int32_t count) override;
  void Reserved6() override {}
  void Reserved7() override {}
  void Reserved8() override {}
  void Reserved9() override {}
  void Destroy() override;

  // What the output thread does, for the library's own tests: whether it runs, and how
  // many frames it has handed to the device since the file was last rewound.
  bool IsPlaying() const { return m_Running; }
  uint64_t FramesPlayed() const { return m_Frames; }

 private:
  cOggPlayer(UINT device, HANDLE stopEvent);
  ~cOggPlayer();
  cOggPlayer(const cOggPlayer&) = delete;
  cOggPlayer& operator=(const cOggPlayer&) = delete;

  void Run();
  // Asks the output thread to end and waits for it.
  void EndThread();

  cOggSource m_Source;
  const UINT m_Device;
  HANDLE m_hStop;
  std::thread m_Thread;
  std::atomic<bool> m_Running{false};
  std::atomic<uint64_t> m_Frames{0};
};
