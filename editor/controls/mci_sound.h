#pragma once
// Sound previews of the editor through the Windows multimedia command interface: one
// player owns a small table of open MCI devices; a preview opens a WAV file on
// "waveaudio" or a MIDI file on "sequencer" in a slot and plays it from the start. MCI
// failures never stop the editor: they are logged and reported as false or 0. While the
// ready flag is clear (no sound set up, or after CloseAll) every operation returns
// success at once and plays nothing. Only command blocks are sent, never command strings,
// so no file name can change a command.

#include <windows.h>
#include <mmsystem.h>

#include <string>
#include <vector>

class cMciSound {
 public:
  // How commands reach MCI (mciSendCommandA; tests put a recorder here).
  using Sender = MCIERROR(WINAPI*)(MCIDEVICEID, UINT, DWORD_PTR, DWORD_PTR);

  struct Slot {
    MCI_OPEN_PARMSA parms{};  // device id 0: no device open in this slot
    std::string deviceType;
    std::string element;
  };

  cMciSound() = default;
  ~cMciSound();
  cMciSound(const cMciSound&) = delete;
  cMciSound& operator=(const cMciSound&) = delete;

  // Closes the current table and opens one slot per name (the list ends with a null
  // entry) on the device type; a name that fails to open leaves its slot without a
  // device. True unless the table cannot be made.
  bool OpenDevices(const char* deviceType, const char* const* names);
  // Closes every device and clears the ready flag (the editor's shutdown).
  void CloseAll();

  // Sends a command and returns MCI's result.
  MCIERROR Send(MCIDEVICEID device, UINT message, DWORD_PTR flags, void* parms) const {
    return m_send(device, message, flags, reinterpret_cast<DWORD_PTR>(parms));
  }
  // Closes a slot's device (a failure goes to the error log) and empties the slot.
  void CloseSlot(int slot);
  // Closes every device of the table; the table keeps its slots.
  void CloseDevices();
  bool IsSlot(int slot) const { return slot >= 0 && slot < m_nCount; }

  int m_bReady = 1;
  std::vector<Slot> m_vDevices;
  int m_nPlaying = -1;
  int m_nCount = 0;
  Sender m_send = ::mciSendCommandA;
};

// Opens the path on the device type in the slot (the sequencer first closes every device
// of the table: one MIDI device at a time); false when it cannot be opened.
bool MciChangeSound(cMciSound& player, int slot, const char* deviceType, const char* path);
// Plays the slot, from the position unless resume is set; with notify the window gets
// MM_MCINOTIFY when it ends. A playing slot is stopped first.
void MciPlay(cMciSound& player, HWND window, int slot, bool notify, bool resume,
             DWORD from);
// Stops (and rewinds) or pauses the playing slot.
void MciStop(cMciSound& player, bool pause);
// Plays a WAV or MIDI file by its extension: 1 played, 0 for another extension or a file
// the device cannot open.
int MciPlayFile(HWND window, cMciSound& player, int slot, const char* path, DWORD from);

// The editor's player.
cMciSound& EditorSound();
// Plays Sound database entry `entry` on the editor's player, slot 0: nothing (0) for an
// entry of 0 or less or past the list; "読み込み失敗！" and 0 when it cannot be played;
// 1 after a play. The previews of the sound combo boxes pass their selected value.
int PlaySoundEntry(HWND window, int entry);
