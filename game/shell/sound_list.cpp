/*
 * Builds the sound loader's file list. The System record's sounds fill the first kSystemSounds
 * entries, and database sound k goes at kSystemSounds − 1 + k.
 */
#include "game/shell/sound_list.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "project/effect_data.h"
#include "project/system_data.h"

namespace {

SOUNDFILEDATA SoundFile(const std::string& path) {
  SOUNDFILEDATA file = {};
  // The name and its terminating NUL must fit in the entry; otherwise the entry stays zeroed.
  if (path.size() < sizeof file.szFileName) {
    std::memcpy(file.szFileName, path.c_str(), path.size() + 1);
  }
  file.nBufferNum = 1;
  file.nVolume = 0;
  return file;
}

}  // namespace

cVector<SOUNDFILEDATA> BuildSoundFiles(const cEdSystem& system, const cVector<cEdSound>& sounds) {
  // With no database sound, or only sound 0, the list keeps kSystemSounds entries; five database
  // sounds make kSystemSounds + 4.
  const size_t count = std::max<size_t>(kSystemSounds, kSystemSounds - 1 + sounds.size());
  cVector<SOUNDFILEDATA> files(count, SoundFile(""));
  for (size_t i = 0; i < kSystemSounds && i < system.m_vstrSound.size(); ++i) {
    files[i] = SoundFile(system.m_vstrSound[i]);
  }
  for (size_t k = 1; k < sounds.size(); ++k) {
    files[kSystemSounds - 1 + k] = SoundFile(sounds[k].m_strPath);
  }
  return files;
}
