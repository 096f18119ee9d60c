#pragma once
// The cast of the default project: the player with the flows that drive it, the enemies,
// the items, and the database entries they name (animation set, animations, the
// explosion, the character effects, sounds and music). The stages, the editor's template
// stage and the databases are all made from these, so what a character names is always
// in the databases written beside it.

#include "project/chara.h"
#include "project/database.h"
#include "project/item.h"

namespace cast {

// Anime.dat: entry 0 "なし" and 1 "アクションA" as a new project has them, then ours.
enum DefaultAnime { kAnimeJump = 2, kAnimeShoot, kDefaultAnimeCount };
// Effect.dat: entry 0 is none.
enum DefaultEffect { kEffectExplosion = 1, kDefaultEffectCount };
// CharaEffect.dat: entry 0 is none (kind 0).
enum DefaultCharaEffect { kCharaEffectBlink = 1, kCharaEffectBurst, kDefaultCharaEffectCount };

// Key slots of a key step: the direction entries, then the buttons from Z.
enum KeySlot { kKeyLeft = 1, kKeyRight = 2, kKeyZ = 11, kKeyX = 12 };

// The player's make-up, shared by every stage the game can play.
constexpr int kPlayerHp = 6;
// Frames the player cannot be hurt again after a hit.
constexpr int kPlayerImmuneFrames = 90;

}  // namespace cast

// The ten databases with the default project's entries.
cEdDatabase DefaultDatabase();

// Makes the default databases the program's set while it lives, so that the records
// written meanwhile keep the database references they name (writing clamps them into
// the program's set).
class DefaultDatabaseScope {
 public:
  DefaultDatabaseScope();
  ~DefaultDatabaseScope();
  DefaultDatabaseScope(const DefaultDatabaseScope&) = delete;
  DefaultDatabaseScope& operator=(const DefaultDatabaseScope&) = delete;

 private:
  cEdDatabase database_;
  cEdDatabase* previous_;
};

// The hero: walks with ← and →, jumps with Z (higher the longer Z is held), shoots with
// X, blinks after a hit.
cEdChara DefaultPlayer();

// Enemies. Each hurts on contact, falls to one or two shots of the player with the
// explosion and gives its score.
cEdChara WalkerEnemy();   // walks on the ground, turning at walls and cliffs
cEdChara FlyerEnemy();    // circles in the air
cEdChara ShooterEnemy();  // stands and fires a slow shot aimed at the player

// Items.
cEdItem ScoreItem(int graphic, int points);
cEdItem HealItem();
cEdItem GoalItem();  // taking it clears the stage (to the next stage of the chain)
