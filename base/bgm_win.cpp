/*
 * Plays background music by slot: cBgm keeps one kind per slot and one state per channel, reads
 * file names from the caller's two path tables, and plays a slot through cVox (ogg players made by
 * the run-time loaded library) or through cMidiSet. Init must come first: it loads the library,
 * then SetChannels makes one ogg player per channel and sizes the MIDI set, and before Init or
 * after Release every cBgm call does nothing. SetFile decides a slot's kind from its extension,
 * and Play tries ogg, then MIDI, as that kind allows, stopping the other player. Slot and channel
 * numbers outside their tables go to ReportBadIndex.
 */
#include "base/bgm.h"

#include <cstring>
#include <new>
#include <string>

#include "base/paths.h"
#include "base/error_box.h"
#include "base/report.h"

const char* const kGameBgmOggFiles[kGameBgmSlots] = {
    "bgm\\Title.ogg", "bgm\\WorldMap.ogg", "bgm\\Challenge.ogg", "bgm\\Option.ogg",
    "bgm\\Stage.ogg"};
const char* const kGameBgmMidiFiles[kGameBgmSlots] = {
    "bgm\\Title.mid", "bgm\\WorldMap.mid", "bgm\\Challenge.mid", "bgm\\Option.mid",
    "bgm\\Stage.mid"};
const char* const kEditorBgmOggFile = "bgm\\Free.ogg";
const char* const kEditorBgmMidiFile = "bgm\\Free.mid";

namespace {

// Extensions are matched whatever their case ("mid", "MID", "Mid").
bool SameExtension(const char* extension, const char* expected) {
  size_t n = std::strlen(expected);
  if (std::strlen(extension) != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = extension[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != expected[i]) return false;
  }
  return true;
}

// A slot or channel number outside its table is a broken invariant of the caller: it is
// reported as a bad index of the table, and the operation does nothing.
bool CheckIndex(const cVector<int>& table, int index) {
  // The sign test comes before the cast to size_t, so -1 cannot wrap to a large index that passes.
  if (index >= 0 && static_cast<size_t>(index) < table.size()) return true;
  // Writes the error line and ends the main window as SetBadIndexAction chose.
  ReportBadIndex(CheckedKind::Vector, index, table.size(), sizeof(int));
  return false;
}

template <size_t N>
void CopyEntry(char (&entry)[N], const char* text) {
  size_t n = std::strlen(text);
  if (n >= N) n = 0;  // never reached: longer paths are refused before
  std::memcpy(entry, text, n);
  entry[n] = '\0';
}

}  // namespace

// ---- cVox ----

bool cVox::Init() {
  // Releasing first lets a second Init drop the old players and library; there are no players
  // until the next CreatePlayers, which cBgm::Init reaches through SetChannels after this call.
  Release();
  m_hModule = ::LoadLibraryA(VOX_LIBRARY_NAME);
  if (m_hModule) {
    FARPROC entry = ::GetProcAddress(m_hModule, VOX_CREATE_ENTRY);
    m_Create = reinterpret_cast<CreateVoxProc>(reinterpret_cast<void*>(entry));
  }
  // A library without the entry is freed again, and the null m_Create tells CreatePlayers that ogg
  // is unavailable.
  if (!m_Create) {
    if (m_hModule) ::FreeLibrary(m_hModule);
    m_hModule = nullptr;
    ShowError("oggの初期化に失敗！");
    return false;
  }
  return true;
}

bool cVox::CreatePlayers(int n) {
  // The old players end first: each holds its own thread and output device.
  for (VoxPlayer* player : m_Players) {
    if (player) player->Destroy();
  }
  m_Players.clear();
  m_Playing = -1;
  try {
    // The vector keeps n entries even without the library, so Count() equals the channel count and
    // Play meets a null entry and returns false; a negative n gives none.
    m_Players.assign(static_cast<size_t>(n > 0 ? n : 0), nullptr);
  } catch (const std::bad_alloc&) {
    OutOfMemory();
    return false;
  }
  // Without the library (its failure is reported by Init) the players stay empty and silent.
  if (!m_Create) return false;
  for (VoxPlayer*& player : m_Players) {
    player = m_Create ? m_Create() : nullptr;
    if (!player) {
      OutOfMemory();
      return false;
    }
  }
  return true;
}

bool cVox::Play(int index, const char* path, int loop) {
  if (!path || !path[0]) return false;
  // Stop runs before the index test, so a Play that fails on its index or on Open still silences
  // the ogg player that was playing; an empty path returns before it and leaves that one playing.
  Stop();
  if (index < 0 || index >= Count() || !m_Players[static_cast<size_t>(index)]) return false;
  VoxPlayer* player = m_Players[static_cast<size_t>(index)];
  player->Reset();
  if (!player->Open(path)) {
    m_Playing = -1;
    return false;
  }
  player->SetLoop(loop ? kVoxLoopForever : 0);
  player->Play();
  m_Playing = index;
  return true;
}

void cVox::Stop() {
  if (m_Playing >= 0 && m_Playing < Count() && m_Players[static_cast<size_t>(m_Playing)]) {
    m_Players[static_cast<size_t>(m_Playing)]->Stop();
  }
  m_Playing = -1;
}

// The players are destroyed before the library that made them is freed.
void cVox::Release() {
  for (VoxPlayer* player : m_Players) {
    if (player) player->Destroy();
  }
  m_Players.clear();
  m_Playing = -1;
  if (m_hModule) ::FreeLibrary(m_hModule);
  m_hModule = nullptr;
  m_Create = nullptr;
}

// ---- cBgm ----

bool cBgm::Init(int channels, BgmOggPath* oggPaths, BgmMidiPath* midiPaths, int slots) {
  m_Midi.Release();
  // Without the ogg library the MIDI players still serve: ogg slots then stay silent.
  const bool ogg = m_Vox.Init();
  if (!ogg) WriteErrorLog("m_Vox.Init失敗！");
  // Comes after m_Vox.Init, because that Init releases every ogg player.
  SetChannels(channels);
  m_OggPaths = oggPaths;
  m_MidiPaths = midiPaths;
  // Every slot starts undecided, so until SetFile sets a kind, Play tries the slot's ogg entry and
  // then its MIDI entry as the caller left them.
  m_SlotKinds.assign(static_cast<size_t>(slots > 0 ? slots : 0), kBgmUndecided);
  m_bInit = 1;
  return ogg;
}

int cBgm::SetChannels(int channels) {
  if (channels < 0) channels = 0;
  m_Midi.Resize(channels);
  m_Vox.CreatePlayers(channels);
  m_ChannelStates.assign(static_cast<size_t>(channels), kBgmSilent);
  return 1;
}

bool cBgm::SetFile(int slot, const char* path) {
  if (!m_bInit) return true;
  if (!CheckIndex(m_SlotKinds, slot)) return false;
  char* ogg = m_OggPaths[slot];
  char* midi = m_MidiPaths[slot];

  char extension[MAX_PATH];
  // A path without an extension, or one too long for the tables, empties the slot.
  if (!path || std::strlen(path) >= kBgmOggPathChars || !GetExtension(extension, path)) {
    ogg[0] = '\0';
    midi[0] = '\0';
    m_SlotKinds[slot] = kBgmUndecided;
    return false;
  }
  // The MIDI entry gets the name ChangeExtension builds with "mid"; the ogg entry keeps its old
  // text, as the MIDI entry does for an ogg file below.
  if (SameExtension(extension, "mid")) {
    char name[MAX_PATH];
    ChangeExtension(name, path, "mid");
    CopyEntry(m_MidiPaths[slot], name);
    m_SlotKinds[slot] = kBgmMidi;
    return true;
  }
  if (SameExtension(extension, "ogg")) {
    CopyEntry(m_OggPaths[slot], path);
    m_SlotKinds[slot] = kBgmOgg;
    return true;
  }
  // Another extension such as "wav" goes to both tables and stays undecided, so Play tries it as
  // ogg, then as MIDI, although this call returns false.
  CopyEntry(m_OggPaths[slot], path);
  CopyEntry(m_MidiPaths[slot], path);
  m_SlotKinds[slot] = kBgmUndecided;
  return false;
}

bool cBgm::Play(int channel, int slot, int loop, int midiPause, int force) {
  if (!m_bInit) return true;
  // The test ignores the channel: the current slot is not restarted on any channel unless forced.
  if (slot == m_CurrentSlot && !force) return true;
  if (!CheckIndex(m_ChannelStates, channel) || !CheckIndex(m_SlotKinds, slot)) return false;

  // Set before the attempts; a failure resets it to -1 below, so a later request for the same slot
  // tries again.
  m_CurrentSlot = slot;
  const int kind = m_SlotKinds[slot];
  // An undecided or ogg slot tries ogg first; an ogg slot whose file fails never falls through to
  // MIDI.
  if (kind != kBgmMidi && m_Vox.Play(channel, m_OggPaths[slot], loop)) {
    m_ChannelStates[channel] = kBgmOggPlaying;
    // midiPause reaches the MIDI stop only for an undecided slot; an ogg slot passes 0.
    m_Midi.Stop(kind == kBgmUndecided ? midiPause : 0);
    return true;
  }
  if (kind != kBgmOgg && m_Midi.Play(channel, m_MidiPaths[slot], loop)) {
    m_ChannelStates[channel] = kBgmMidiPlaying;
    // m_Vox.Play already stopped the ogg player when it failed; this also covers a MIDI slot,
    // which skipped that call.
    m_Vox.Stop();
    return true;
  }
  m_ChannelStates[channel] = kBgmSilent;
  m_CurrentSlot = -1;
  m_Vox.Stop();
  m_Midi.Stop(0);
  return false;
}

// Channel states and the current slot stay as they are, so a later Play of the same slot without
// force still does nothing.
void cBgm::Stop() {
  if (!m_bInit) return;
  m_Midi.Stop(0);
  m_Vox.Stop();
}

void cBgm::Release() {
  m_Vox.Release();
  m_Midi.Release();
  m_bInit = 0;
}
