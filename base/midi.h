#pragma once
// MIDI music through the Windows MIDI stream interface (Windows only).
//
// A cMidi reads one standard MIDI file into a format-0 image (cMidiFile), converts it
// piece by piece into stream events in two 24000-byte buffers, and keeps the buffers
// flowing from a worker thread that the stream's callbacks wake; at the end of the track
// it stops, rewinds and, when looping, starts again. cMidiSet holds one player per
// channel for the music manager.

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/checked.h"
#include "base/midi_file.h"

// The multimedia calls of the stream. The programs use winmm's; test programs put a
// stand-in device in their place.
struct MidiStreamApi {
  MMRESULT(WINAPI* streamOpen)(LPHMIDISTRM, LPUINT, DWORD, DWORD_PTR, DWORD_PTR, DWORD);
  MMRESULT(WINAPI* streamProperty)(HMIDISTRM, LPBYTE, DWORD);
  MMRESULT(WINAPI* streamOut)(HMIDISTRM, LPMIDIHDR, UINT);
  MMRESULT(WINAPI* streamRestart)(HMIDISTRM);
  MMRESULT(WINAPI* streamStop)(HMIDISTRM);
  MMRESULT(WINAPI* streamPause)(HMIDISTRM);
  MMRESULT(WINAPI* streamClose)(HMIDISTRM);
  MMRESULT(WINAPI* outReset)(HMIDIOUT);
  MMRESULT(WINAPI* outPrepareHeader)(HMIDIOUT, LPMIDIHDR, UINT);
  MMRESULT(WINAPI* outUnprepareHeader)(HMIDIOUT, LPMIDIHDR, UINT);
};
// Replaces the stream calls; null restores winmm's. Returns the previous table.
const MidiStreamApi* SetMidiStreamApi(const MidiStreamApi* api);

class cMidi : public cMidiFile {
 public:
  enum State { kStopped = 0, kPlaying = 1, kPaused = 2 };

  // Reads the file and, when an image was built, opens the stream.
  explicit cMidi(const char* fileName);
  ~cMidi() override;

  // Starts, or resumes after a pause; loop 1 restarts the track at its end.
  void Restart(int loop);
  // Pause 0 stops and rewinds (the first buffer waits for the next start); otherwise
  // pauses while playing.
  void Stop(int pause);

  // True when the file was read and the stream is open: only then can it play.
  bool IsOpen() const { return m_hStream != nullptr; }
  int GetState() const;

 private:
  bool Create(const char* fileName);
  bool Open();
  void Close();
  void QueueBuffer();
  void OnPositionCallback(const MIDIHDR* header);
  static DWORD WINAPI ThreadProc(void* param);

  HMIDISTRM m_hStream = nullptr;
  MIDIHDR m_Headers[2] = {};
  std::vector<uint8_t> m_Buffers[2];
  uint8_t m_BufferCount = 2;
  uint32_t m_BufferSize = kMidiBufferSize;
  int m_NextBuffer = 0;
  int m_State = kStopped;
  HANDLE m_hThread = nullptr;
  DWORD m_ThreadId = 0;
  int m_Loop = 0;
  // The worker thread and the music manager's thread share the read position, the next
  // buffer and the state.
  mutable CRITICAL_SECTION m_Lock;
};

class cMidiSet {
 public:
  cMidiSet() = default;
  ~cMidiSet() { Release(); }
  cMidiSet(const cMidiSet&) = delete;
  cMidiSet& operator=(const cMidiSet&) = delete;

  // Plays a ".mid" file on a channel (every player of the set is deleted first); true
  // when the file plays.
  bool Play(int channel, const char* path, int loop);
  // Stop with the pause flag on every existing player.
  void Stop(int pause);
  // Channel count: new channels have no player; players of removed channels are deleted.
  void Resize(int channels);
  // Deletes every player and empties the list.
  void Release();

  int Channels() const { return static_cast<int>(m_Players.size()); }
  cMidi* Player(int channel) const;

 private:
  cVector<std::unique_ptr<cMidi>> m_Players;
};
