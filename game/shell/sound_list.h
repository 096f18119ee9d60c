#pragma once
// The game's list of sound effects: the System record's 17 system sounds, then the sound
// database's sounds (its sound 0 is "none" and is never loaded).
#include "base/checked.h"
#include "game/draw/sound.h"

class cEdSound;
class cEdSystem;

// At least 17 entries, 16 + n for n database sounds: entries 0 to 16 the system sounds,
// entries 17 on the database sounds 1 to n - 1; one buffer each at volume 0 (the list's
// volume applies). A file name too long for its entry is left empty: that sound stays
// silent.
cVector<SOUNDFILEDATA> BuildSoundFiles(const cEdSystem& system, const cVector<cEdSound>& sounds);
