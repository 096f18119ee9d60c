#pragma once
// The default project's sounds and music: the entries of Sound.dat and Bgm.dat, the
// system sounds and screen music of System.dat, and the names of the drawn media that
// the data files refer to.

#include "project/database.h"
#include "project/system_data.h"

// Indexes of Sound.dat (entry 0 is "none").
enum DefaultSound {
  kSoundJump = 1,
  kSoundShot,
  kSoundEnemyDown,
  kSoundItem,
  kSoundHeal,
  kSoundDamage,
  kSoundGoal,
  kSoundEnemyShot,
  kDefaultSoundCount
};

// Indexes of Bgm.dat (entry 0 is "none").
enum DefaultBgm { kBgmTitle = 1, kBgmWorldMap, kBgmStage, kBgmClear, kDefaultBgmCount };

// Fills Sound.dat and Bgm.dat: entry 0 stays the empty entry, the others follow the
// enums above.
void AddDefaultMedia(cEdDatabase& database);
// The 17 system sound paths and the screen music of System.dat.
void SetDefaultSystemMedia(cEdSystem& system);

constexpr char kExplosionBitmap[] = "bmp\\effect\\Explosion.bmp";  // 8 frames of 32x32 in a row
constexpr char kStageBackBitmap[] = "bmp\\back\\Field.bmp";        // 640x480 stage background
