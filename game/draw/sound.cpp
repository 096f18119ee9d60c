/*
 * Plays sound effects through one DirectSound object held in file-level state. DS_Init creates the
 * object and its primary buffer, and every later call does nothing while that object is null.
 * DS_LoadSounds remembers the caller's sound list and turns each file record into a sound through
 * DS_CreateSound. DS_CreateSound loads buffer 0 with DS_CreateBuffer and fills the other buffers
 * with DS_DuplicateBuffer. DS_Play cycles through a sound's buffers using nNext. DS_Release
 * releases the remembered sounds before the object that owns their buffers.
 */
#include "game/draw/sound.h"

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "base/report.h"
#include "game/draw/wave_reader.h"

namespace {

IDirectSound* g_lpDS = nullptr;            // null: no sound
IDirectSoundBuffer* g_lpPrimary = nullptr;
HWND g_hWnd = nullptr;
cVector<DSSOUNDDATA>* g_pSounds = nullptr;          // the list of the last DS_LoadSounds
const cVector<SOUNDFILEDATA>* g_pSoundFiles = nullptr;

// Flags for the primary buffer; its format is set once in DS_Init.
constexpr DWORD kPrimaryFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
// Static secondary buffers with frequency, pan and volume control, so DS_SetVolume can act on
// every buffer.
constexpr DWORD kSoundFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN |
                              DSBCAPS_CTRLVOLUME | DSBCAPS_GETCURRENTPOSITION2;

// Nulls the pointer after releasing it, so a second call on the same pointer does nothing.
template <class T>
void ReleaseObject(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

// The buffer of a sound at an index, or null when the sound has none there.
IDirectSoundBuffer* SoundBuffer(DSSOUNDDATA* sound, int buffer) {
  // Bounds come from the vector, not nBufferNum, so slots still null during DS_CreateSound come
  // back as null.
  if (!sound || buffer < 0 || buffer >= static_cast<int>(sound->vBuffer.size())) {
    return nullptr;
  }
  return sound->vBuffer[buffer];
}

}  // namespace

bool DS_Init(HWND wnd, int samplesPerSec, int bitsPerSample, int channels) {
  // A null device GUID picks the default sound device; on failure the pointer is nulled so the
  // no-sound state holds.
  if (FAILED(::DirectSoundCreate(nullptr, &g_lpDS, nullptr))) {
    g_lpDS = nullptr;
    WriteErrorLog("DIRECTSOUNDCREATE_ERR!");
    return false;
  }
  // The priority level is what lets SetFormat change the primary buffer's format.
  if (FAILED(g_lpDS->SetCooperativeLevel(wnd, DSSCL_PRIORITY))) {
    ReleaseObject(g_lpDS);
    WriteErrorLog("SETCOOPERATIVELEVEL_ERR!");
    return false;
  }

  DSBUFFERDESC desc = {};
  desc.dwSize = sizeof desc;
  desc.dwFlags = kPrimaryFlags;
  if (FAILED(g_lpDS->CreateSoundBuffer(&desc, &g_lpPrimary, nullptr))) {
    g_lpPrimary = nullptr;
    ReleaseObject(g_lpDS);
    WriteErrorLog("CREATESOUNDBUFFER_ERR!");
    return false;
  }

  WAVEFORMATEX format = {};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = static_cast<WORD>(channels);
  format.nSamplesPerSec = static_cast<DWORD>(samplesPerSec);
  format.wBitsPerSample = static_cast<WORD>(bitsPerSample);
  // Example: 16 bits and 2 channels give a block of 4 bytes, and at 44100 samples per second
  // 176400 bytes per second.
  format.nBlockAlign = static_cast<WORD>(bitsPerSample / 8 * channels);
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  g_lpPrimary->SetFormat(&format);  // a device that keeps its own format still plays

  g_hWnd = wnd;
  // A fresh init forgets any lists remembered from before.
  g_pSounds = nullptr;
  g_pSoundFiles = nullptr;
  return true;
}

void DS_Release() {
  if (!g_lpDS) return;
  // The buffers go before the object that owns them.
  if (g_pSounds) {
    // DS_ReleaseSound returns at once once g_lpDS is null, so the sounds must be released before
    // ReleaseObject(g_lpDS).
    for (DSSOUNDDATA& sound : *g_pSounds) DS_ReleaseSound(&sound);
  }
  g_pSounds = nullptr;
  g_pSoundFiles = nullptr;
  ReleaseObject(g_lpPrimary);
  ReleaseObject(g_lpDS);
  g_hWnd = nullptr;
}

int DS_LoadSounds(cVector<DSSOUNDDATA>* sounds, const cVector<SOUNDFILEDATA>* files,
                  int32_t volume) {
  if (!g_lpDS) return 1;
  g_pSounds = sounds;
  g_pSoundFiles = files;
  // Both pointers are stored before this check, so a null list is remembered too.
  if (!sounds || !files) return 1;
  for (int i = 0; i < static_cast<int>(sounds->size()); ++i) {
    DSSOUNDDATA& sound = (*sounds)[i];
    // Sounds that already have buffers are kept, so a repeat call only loads the ones still
    // missing.
    if (sound.nBufferNum > 0) continue;
    // files must hold at least as many records as sounds; both lists are read at the same index.
    const SOUNDFILEDATA& file = (*files)[i];
    // A name without its end inside the record is no path.
    char path[SOUND_PATH_SIZE + 1] = {};
    // Copies the whole field and leaves the extra byte as the terminator. A name that fills all
    // SOUND_PATH_SIZE bytes then fails the length check in DS_CreateSound.
    std::memcpy(path, file.szFileName, SOUND_PATH_SIZE);
    DS_CreateSound(&sound, path, file.nBufferNum, volume != 0 ? volume : file.nVolume);
  }
  return 1;
}

bool DS_CreateSound(DSSOUNDDATA* sound, const char* path, int32_t count, int32_t volume) {
  if (!g_lpDS) return true;
  // Any earlier buffers are released first, so reloading a sound replaces it.
  DS_ReleaseSound(sound);
  if (!path) path = "";
  // The name must fit the sound's record whole; a cut name would name another file.
  if (std::strlen(path) >= SOUND_PATH_SIZE) {
    WriteErrorLogF("%s読み込み失敗！", path);
    return false;
  }
  count = std::max<int32_t>(count, 1);

  // Growing the vector can throw; both exceptions are turned into a logged false.
  try {
    sound->vBuffer.assign(static_cast<size_t>(count), nullptr);
  } catch (const std::bad_alloc&) {
    WriteErrorLogF("%sのメモリ確保失敗！", path);
    return false;
  } catch (const std::length_error&) {
    WriteErrorLogF("%sのメモリ確保失敗！", path);
    return false;
  }

  // nBufferNum is still 0 from DS_ReleaseSound here, so clearing the vector is enough cleanup.
  if (!DS_CreateBuffer(&sound->vBuffer[0], path)) {
    sound->vBuffer.clear();
    return false;
  }
  sound->nBufferNum = count;  // from here DS_ReleaseSound releases what was made
  for (int i = 1; i < count; ++i) {
    // If any duplicate fails, the whole sound is released, buffer 0 included.
    if (!DS_DuplicateBuffer(&sound->vBuffer[i], sound->vBuffer[0])) {
      WriteErrorLogF("%sのメモリ共用バッファの生成失敗！", path);
      DS_ReleaseSound(sound);
      return false;
    }
  }
  // The length check above leaves room for the terminator in szName.
  std::strcpy(sound->szName, path);
  sound->nNext = 0;
  // A volume of 0 leaves each buffer at the volume it was created with.
  if (volume != 0) {
    for (int i = 0; i < count; ++i) DS_SetVolume(sound, i, volume, 0);
  }
  return true;
}

void DS_ReleaseSound(DSSOUNDDATA* sound) {
  if (!g_lpDS || !sound) return;
  // Goes backwards so the duplicates go before buffer 0, whose sample memory they share.
  for (int i = static_cast<int>(sound->vBuffer.size()) - 1; i >= 1; --i) {
    ReleaseObject(sound->vBuffer[i]);
  }
  if (!sound->vBuffer.empty()) ReleaseObject(sound->vBuffer[0]);
  // Swapping with an empty vector frees its storage, which clear() would keep.
  cVector<IDirectSoundBuffer*>().swap(sound->vBuffer);
  sound->nBufferNum = 0;
  sound->nNext = 0;
}

bool DS_CreateBuffer(IDirectSoundBuffer** slot, const char* path) {
  if (!g_lpDS) return true;
  *slot = nullptr;
  WAVEDATA wave;
  if (!LoadWave(path, &wave)) {
    WriteErrorLogF("%s読み込み失敗！", path);
    return false;
  }

  WAVEFORMATEX format = {};
  format.wFormatTag = wave.format.wFormatTag;
  format.nChannels = wave.format.nChannels;
  format.nSamplesPerSec = wave.format.nSamplesPerSec;
  format.nAvgBytesPerSec = wave.format.nAvgBytesPerSec;
  format.nBlockAlign = wave.format.nBlockAlign;
  format.wBitsPerSample = wave.format.wBitsPerSample;
  // cbSize stays 0 because the format is taken as plain PCM with no extra bytes.
  format.cbSize = 0;

  DSBUFFERDESC desc = {};
  desc.dwSize = sizeof desc;
  desc.dwFlags = kSoundFlags;
  desc.dwBufferBytes = static_cast<DWORD>(wave.samples.size());  // a 32-bit chunk size
  desc.lpwfxFormat = &format;
  IDirectSoundBuffer* buffer = nullptr;
  // Both the HRESULT and the returned pointer are checked.
  if (FAILED(g_lpDS->CreateSoundBuffer(&desc, &buffer, nullptr)) || !buffer) {
    WriteErrorLogF("%s生成失敗！", path);
    return false;
  }

  void* part1 = nullptr;
  void* part2 = nullptr;
  DWORD size1 = 0, size2 = 0;
  if (FAILED(buffer->Lock(0, 0, &part1, &size1, &part2, &size2, DSBLOCK_ENTIREBUFFER))) {
    buffer->Release();
    WriteErrorLogF("%s生成失敗！", path);
    return false;
  }
  // The buffer may have been made a little smaller or larger than asked.
  size_t copy = std::min<size_t>(size1, wave.samples.size());
  std::memcpy(part1, wave.samples.data(), copy);
  // The unfilled tail is set to silence: 0x80 for unsigned 8-bit samples and 0 for signed 16-bit
  // samples.
  if (copy < size1) {
    std::memset(static_cast<uint8_t*>(part1) + copy, wave.format.wBitsPerSample == 8 ? 0x80 : 0,
                size1 - copy);
  }
  buffer->Unlock(part1, size1, part2, size2);
  FreeWave(&wave);
  *slot = buffer;
  return true;
}

bool DS_DuplicateBuffer(IDirectSoundBuffer** slot, IDirectSoundBuffer* source) {
  if (!g_lpDS) return true;
  *slot = nullptr;
  if (!source || FAILED(g_lpDS->DuplicateSoundBuffer(source, slot)) || !*slot) {
    *slot = nullptr;
    return false;
  }
  return true;
}

void DS_Play(DSSOUNDDATA* sound, uint32_t flags) {
  if (!g_lpDS || !sound || sound->nBufferNum <= 0) return;
  // Stops and rewinds the buffer so that a buffer still playing starts over.
  if (IDirectSoundBuffer* buffer = SoundBuffer(sound, sound->nNext)) {
    buffer->Stop();
    buffer->SetCurrentPosition(0);
    buffer->Play(0, 0, flags);
  }
  // Example: with 3 buffers, nNext runs 0, 1, 2, 0.
  if (++sound->nNext >= sound->nBufferNum) sound->nNext = 0;
}

int32_t DS_SetVolume(DSSOUNDDATA* sound, int buffer, int32_t volume, int relative) {
  if (!g_lpDS) return 0;
  IDirectSoundBuffer* target = SoundBuffer(sound, buffer);
  if (!target) return 0;
  // The sum is kept in 64 bits so the relative add cannot overflow. Example: current -2000 plus
  // -9000 gives -11000, which is clamped to -10000.
  int64_t wanted = volume;
  if (relative != 0) {
    LONG current = 0;
    if (SUCCEEDED(target->GetVolume(&current))) wanted += current;
  }
  wanted = std::clamp<int64_t>(wanted, DSBVOLUME_MIN, DSBVOLUME_MAX);
  // A failed SetVolume also returns 0, the same value as a successful set to full volume.
  if (FAILED(target->SetVolume(static_cast<LONG>(wanted)))) return 0;
  return static_cast<int32_t>(wanted);
}

int32_t DS_GetVolume(DSSOUNDDATA* sound, int buffer) {
  if (!g_lpDS) return 0;
  IDirectSoundBuffer* target = SoundBuffer(sound, buffer);
  LONG volume = 0;
  if (!target || FAILED(target->GetVolume(&volume))) return 0;
  return static_cast<int32_t>(volume);
}

void PlayCursorSound(uint32_t input, int flags, int sound) {
  if (!g_lpDS || !g_pSounds) return;
  // sound is not range-checked against the list. When both flags and both kinds of input are
  // present, the sound plays twice.
  if ((flags & 1) && (input & (1 | 2))) DS_Play(&(*g_pSounds)[sound], 0);
  if ((flags & 2) && (input & (4 | 8))) DS_Play(&(*g_pSounds)[sound], 0);
}
