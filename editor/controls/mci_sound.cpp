/*
 * Plays sounds through MCI devices kept in numbered slots. OpenDevices opens one slot per name,
 * and MciChangeSound reopens a single slot. MciPlay and MciStop record the playing slot in
 * m_nPlaying. MciPlayFile picks the device, changes the slot and plays, and PlaySoundEntry feeds
 * it database sounds through one static player. While m_bReady is 0, these calls return at once
 * and report success.
 */
#include "editor/controls/mci_sound.h"

#include "base/error_box.h"
#include "base/paths.h"
#include "base/report.h"
#include "editor/controls/mci_device.h"
#include "project/database.h"

namespace {

// Sets the current folder to itself again, as MCI resolves relative element names there.
void RefreshCurrentFolder() {
  char folder[MAX_PATH];
  DWORD length = ::GetCurrentDirectoryA(sizeof folder, folder);
  // The check skips both failure (0) and the too-small-buffer case, where the call returns the
  // size it would need.
  if (length > 0 && length < sizeof folder) ::SetCurrentDirectoryA(folder);
}

bool OpenSlot(cMciSound& player, int slot, const char* deviceType, const char* path) {
  cMciSound::Slot& entry = player.m_vDevices[static_cast<size_t>(slot)];
  entry = cMciSound::Slot();
  entry.deviceType = deviceType;
  entry.element = path;
  // The open parameters point at the slot's own strings, so those strings are set after the reset
  // and before MCI_OPEN.
  entry.parms.lpstrDeviceType = entry.deviceType.c_str();
  entry.parms.lpstrElementName = entry.element.c_str();
  if (player.Send(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, &entry.parms) != 0) {
    // A failed open leaves wDeviceID 0, which CloseSlot and MciPlay read as no device.
    entry.parms = MCI_OPEN_PARMSA{};
    return false;
  }
  return true;
}

}  // namespace

cMciSound::~cMciSound() { CloseDevices(); }

void cMciSound::CloseSlot(int slot) {
  if (!IsSlot(slot)) return;
  Slot& entry = m_vDevices[static_cast<size_t>(slot)];
  if (entry.parms.wDeviceID != 0) {
    MCI_GENERIC_PARMS parms{};
    if (Send(entry.parms.wDeviceID, MCI_CLOSE, 0, &parms) != 0) {
      WriteErrorLogF("MCI_CLOSE失敗！ %d", slot);
    }
  }
  // The slot is reset even when the close fails; the failure is only logged.
  entry = Slot();
}

void cMciSound::CloseDevices() {
  for (int slot = 0; slot < m_nCount; ++slot) CloseSlot(slot);
  if (m_nPlaying >= 0) m_nPlaying = -1;
}

bool cMciSound::OpenDevices(const char* deviceType, const char* const* names) {
  if (!m_bReady) return true;
  // The old devices are closed before the vector is cleared, since CloseSlot walks m_nCount and
  // m_vDevices.
  CloseDevices();
  m_vDevices.clear();
  m_nCount = 0;
  RefreshCurrentFolder();
  int count = 0;
  while (names[count]) ++count;
  m_vDevices.resize(static_cast<size_t>(count));
  m_nCount = count;
  // Open failures are ignored. Such a slot keeps id 0, so MciPlay on it does nothing.
  for (int slot = 0; slot < count; ++slot) OpenSlot(*this, slot, deviceType, names[slot]);
  m_nPlaying = -1;
  return true;
}

void cMciSound::CloseAll() {
  CloseDevices();
  m_bReady = 0;
}

bool MciChangeSound(cMciSound& player, int slot, const char* deviceType, const char* path) {
  if (!player.m_bReady) return true;
  if (!player.IsSlot(slot)) return false;
  RefreshCurrentFolder();
  MciStop(player, false);
  // For the sequencer, every slot is closed, not only this one.
  if (std::string(deviceType) == kMciSequencerDevice) {
    player.CloseDevices();
  } else {
    player.CloseSlot(slot);
  }
  if (!OpenSlot(player, slot, deviceType, path)) {
    WriteErrorLogF("ChangeSound失敗！ %s", path);
    return false;
  }
  return true;
}

void MciPlay(cMciSound& player, HWND window, int slot, bool notify, bool resume,
             DWORD from) {
  if (!player.m_bReady || !player.IsSlot(slot)) return;
  MciStop(player, false);
  MCIDEVICEID device = player.m_vDevices[static_cast<size_t>(slot)].parms.wDeviceID;
  // A slot without an open device does nothing, and m_nPlaying stays at the -1 the stop left.
  if (device == 0) return;
  MCI_PLAY_PARMS parms{};
  parms.dwCallback = reinterpret_cast<DWORD_PTR>(window);
  parms.dwFrom = from;
  // For example, notify true and resume false gives MCI_NOTIFY | MCI_FROM, which plays from from
  // and notifies window at the end. With resume set, play continues at the current position.
  DWORD flags = (notify ? MCI_NOTIFY : 0) | (resume ? 0 : MCI_FROM);
  player.Send(device, MCI_PLAY, flags, &parms);
  player.m_nPlaying = slot;
}

void MciStop(cMciSound& player, bool pause) {
  if (!player.m_bReady || !player.IsSlot(player.m_nPlaying)) return;
  const int slot = player.m_nPlaying;
  MCIDEVICEID device = player.m_vDevices[static_cast<size_t>(slot)].parms.wDeviceID;
  MCI_GENERIC_PARMS parms{};
  if (pause) {
    player.Send(device, MCI_PAUSE, 0, &parms);
  } else {
    // A stop, unlike a pause, seeks back to the start.
    MCIERROR result = player.Send(device, MCI_STOP, 0, &parms);
    WriteErrorLogF(result == 0 ? "Stop成功！ mr = %8x stop =%d" : "Stop失敗！ mr = %8x stop =%d",
                   static_cast<unsigned>(result), slot);
    MCI_SEEK_PARMS seek{};
    player.Send(device, MCI_SEEK, MCI_SEEK_TO_START, &seek);
  }
  player.m_nPlaying = -1;
}

int MciPlayFile(HWND window, cMciSound& player, int slot, const char* path, DWORD from) {
  if (!player.m_bReady) return 1;
  MciDeviceChoice choice = ChooseMciDevice(path);
  if (!choice.deviceType) return 0;
  std::string file = path;
  if (choice.lowerExtension) {
    char changed[kPathBuffer];
    // For example, "a.MID" becomes "a.mid". A path too long for the buffer, or a failed change,
    // keeps the original name.
    if (file.size() < sizeof changed && ChangeExtension(changed, path, "mid")) file = changed;
  }
  if (!MciChangeSound(player, slot, choice.deviceType, file.c_str())) return 0;
  MciPlay(player, window, slot, choice.notify, false, from);
  return 1;
}

cMciSound& EditorSound() {
  // Created on first use; its destructor closes the devices at exit.
  static cMciSound player;
  return player;
}

int PlaySoundEntry(HWND window, int entry) {
  const auto& sounds = Database().m_vSound;
  // Entry 0 is refused. With five sounds, only entries 1 to 4 play.
  if (entry <= 0 || static_cast<size_t>(entry) >= sounds.size()) return 0;
  if (!MciPlayFile(window, EditorSound(), 0, sounds[entry].m_strPath.c_str(), 0)) {
    ShowError("読み込み失敗！");
    return 0;
  }
  return 1;
}
