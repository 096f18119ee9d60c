#pragma once
// Background music (Windows only): the music manager cBgm and its ogg player cVox.
//
// A music slot holds a file name; by its extension a slot plays through the ogg player
// library "Vox.dll" (loaded at run time) or through the MIDI players. Only one kind plays
// on a channel at a time: starting one stops the other. Every operation runs on the
// thread of the main window.

#include <windows.h>

#include <vector>

#include "base/checked.h"
#include "base/midi.h"
#include "base/vox_player.h"

// Entries of the caller-owned path tables, one per slot.
constexpr int kBgmOggPathChars = 260;
constexpr int kBgmMidiPathChars = 264;
using BgmOggPath = char[kBgmOggPathChars];
using BgmMidiPath = char[kBgmMidiPathChars];

// The game's five slots, one per kind of music request (title, world map, challenge,
// options, stage), and the editor's one slot, with their initial files.
constexpr int kGameBgmSlots = 5;
extern const char* const kGameBgmOggFiles[kGameBgmSlots];
extern const char* const kGameBgmMidiFiles[kGameBgmSlots];
extern const char* const kEditorBgmOggFile;
extern const char* const kEditorBgmMidiFile;

// Slot kinds and channel states.
enum BgmKind { kBgmUndecided = 0, kBgmOgg = 1, kBgmMidi = 2 };
enum BgmChannelState { kBgmSilent = 0, kBgmOggPlaying = 1, kBgmMidiPlaying = 2 };

// The ogg players: one player object of "Vox.dll" per channel.
class cVox {
 public:
  cVox() = default;
  ~cVox() { Release(); }
  cVox(const cVox&) = delete;
  cVox& operator=(const cVox&) = delete;

  // Loads "Vox.dll" and finds "CreateVox"; the box "oggの初期化に失敗！" and false when
  // either fails.
  bool Init();
  // Destroys the old players, then makes n new ones.
  bool CreatePlayers(int n);
  // Plays an ogg file on player index (looping endlessly when loop is set).
  bool Play(int index, const char* path, int loop);
  // Stops the playing player.
  void Stop();
  // Destroys every player and frees the library.
  void Release();

  int Count() const { return static_cast<int>(m_Players.size()); }
  int Playing() const { return m_Playing; }

 private:
  std::vector<VoxPlayer*> m_Players;
  int m_Playing = -1;
  HMODULE m_hModule = nullptr;
  CreateVoxProc m_Create = nullptr;
};

class cBgm {
 public:
  cBgm() = default;
  ~cBgm() { Release(); }
  cBgm(const cBgm&) = delete;
  cBgm& operator=(const cBgm&) = delete;

  // Loads the ogg player library and sizes the channels and slots; the tables hold one
  // entry per slot and stay the caller's. False when the library cannot be loaded: the
  // manager then plays MIDI only, and ogg slots stay silent.
  bool Init(int channels, BgmOggPath* oggPaths, BgmMidiPath* midiPaths, int slots);
  int SetChannels(int channels);
  // Assigns a file to a slot by its extension; false when the file is of neither kind.
  bool SetFile(int slot, const char* path);
  // Plays a slot on a channel; nothing (true) when the slot is current and force is 0.
  bool Play(int channel, int slot, int loop, int midiPause, int force);
  void Stop();
  void Release();

  bool IsInitialised() const { return m_bInit != 0; }
  int CurrentSlot() const { return m_CurrentSlot; }
  int SlotKind(int slot) const { return m_SlotKinds[slot]; }
  int ChannelState(int channel) const { return m_ChannelStates[channel]; }
  const cMidiSet& MidiPlayers() const { return m_Midi; }
  const cVox& OggPlayers() const { return m_Vox; }

 private:
  int m_bInit = 0;
  cVox m_Vox;
  BgmOggPath* m_OggPaths = nullptr;
  cMidiSet m_Midi;
  BgmMidiPath* m_MidiPaths = nullptr;
  int m_CurrentSlot = -1;
  cVector<int> m_SlotKinds;
  cVector<int> m_ChannelStates;
};
