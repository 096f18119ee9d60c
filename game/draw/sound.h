#pragma once
// Sound effects over DirectSound. Each sound keeps several buffers that share one sample
// memory (the first holds the samples, the others duplicate it) and plays them in turn,
// so a sound can overlap itself as often as it has buffers. All calls belong to the main
// window's thread.
//
// While there is no DirectSound object (before a successful DS_Init, after DS_Release,
// and always in the editor) every operation returns at once, the create operations report
// success, and nothing plays. This file pulls in nothing of the display.

#include <cstdint>

#include "base/checked.h"
#include "base/hwnd.h"

struct IDirectSoundBuffer;

enum { SOUND_PATH_SIZE = 260 };

// One sound as the caller describes it, from its tables and the sound database.
struct SOUNDFILEDATA {
  char szFileName[SOUND_PATH_SIZE];  // the WAV file
  int32_t nBufferNum;                // buffers to keep (at least 1 is made)
  int32_t nVolume;                   // hundredths of a decibel, 0 to -10000
  int32_t nReserved;                 // not read by the sound layer
};

// One loaded sound, in a cVector of the caller.
struct DSSOUNDDATA {
  char szName[SOUND_PATH_SIZE] = {};        // the file it was loaded from
  cVector<IDirectSoundBuffer*> vBuffer;     // buffer 0 holds the samples; the rest share them
  int32_t nBufferNum = 0;                   // number of buffers; 0 while nothing is loaded
  int32_t nNext = 0;                        // the buffer DS_Play takes next
};

// Creates the DirectSound object (default device, priority level) and its primary buffer
// with the given PCM format. False, with "DIRECTSOUNDCREATE_ERR!",
// "SETCOOPERATIVELEVEL_ERR!" or "CREATESOUNDBUFFER_ERR!" in the error log, when a step
// fails; nothing of it is kept then.
bool DS_Init(HWND wnd, int samplesPerSec, int bitsPerSample, int channels);
// Releases every sound of the remembered list, the primary buffer and DirectSound.
void DS_Release();

// Remembers both lists and loads every sound of the list that has no buffers yet from
// the record of the same index, at the given volume, or at the record's own volume when
// the given one is 0. A sound that cannot be loaded stays silent. Returns 1.
int DS_LoadSounds(cVector<DSSOUNDDATA>* sounds, const cVector<SOUNDFILEDATA>* files,
                  int32_t volume);
// Loads a WAV file into a sound with count buffers (fewer than 1 count as 1) and sets the
// volume on every buffer unless it is 0. False, with the file named in the error log and
// the sound left without buffers, when it fails.
bool DS_CreateSound(DSSOUNDDATA* sound, const char* path, int32_t count, int32_t volume);
// Releases the duplicates, then buffer 0; the sound is left without buffers.
void DS_ReleaseSound(DSSOUNDDATA* sound);
// Creates a static secondary buffer holding the samples of a WAV file.
bool DS_CreateBuffer(IDirectSoundBuffer** slot, const char* path);
// Makes a buffer that shares the source buffer's samples.
bool DS_DuplicateBuffer(IDirectSoundBuffer** slot, IDirectSoundBuffer* source);

// Restarts the sound's next buffer from its beginning and moves on to the one after.
// flags: the DirectSound play flags (0 plays once).
void DS_Play(DSSOUNDDATA* sound, uint32_t flags);
// Sets a buffer's volume, clamped to -10000..0; with relative set the buffer's current
// volume is added first. Returns the volume set, or 0 when there is no such buffer.
int32_t DS_SetVolume(DSSOUNDDATA* sound, int buffer, int32_t volume, int relative);
// A buffer's volume; 0 when there is no such buffer.
int32_t DS_GetVolume(DSSOUNDDATA* sound, int buffer);

// Menu cursor sound: plays sound n of the remembered list when flag 1 is given and the
// input word holds left or right (bits 1, 2), and again when flag 2 is given and it holds
// up or down (bits 4, 8).
void PlayCursorSound(uint32_t input, int flags, int sound);
