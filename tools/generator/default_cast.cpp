// The default project's cast (the player, the enemies, the items) and the database
// entries they name.

#include "tools/generator/default_cast.h"

#include <initializer_list>
#include <string>

#include "project/command.h"
#include "project/condition.h"
#include "project/effect_data.h"
#include "project/flow.h"
#include "project/move_shot.h"
#include "tools/generator/media.h"
#include "tools/generator/sprite_sheets.h"

namespace {

// Triggers of the flows below.
enum { kAlways = 0, kDamaged = 1, kDied = 3, kWallAtSide = 10 };
// Status values and operations of "ステータスの操作".
enum { kActorSelf = 0, kActorSystem = 2 };
enum { kValueHp = 1, kSystemScore = 3 };
enum { kOpAdd = 1 };
// Directions of the movement and shot records.
enum { kFront = 0, kLeft = 2, kRight = 3 };

// A command of the flow numbering with its parameter list at its length, all zero.
cEdCommand Command(int type, int tenths = 0) { return BlankCommand(0, type, tenths); }

// An item's effect command of the flow type given (types 17 to 36).
cEdCommand ItemCommand(int flowType) { return BlankCommand(1, flowType - kItemToFlowType); }

// A movement command with its movement record at the record's defaults but the speed
// (tenths of a dot per frame) and the distance, which a move timed by its time does not
// use: 1 block, the least the move pages take.
cEdCommand MoveCommand(int type, int tenths, int speed) {
  cEdCommand command = Command(type, tenths);
  NewMove(command);
  command.GetMove()->m_nSpeed = static_cast<int16_t>(speed);
  command.GetMove()->m_nDistance = 1;
  return command;
}

// "ステータスの操作": adds a constant to a status value of the actor.
cEdCommand AddToStatus(cEdCommand command, int actor, int value, int amount) {
  command.m_vParam[3] = actor;
  command.m_vParam[4] = value;
  command.m_vParam[5] = kOpAdd;
  command.m_vParam[7] = amount;
  return command;
}

// A key step of one slot held for any time ("1～∞"), its press times at 1 as the key
// condition dialog gives them (the endless step does not read them).
cEdKeyCond Held(int slot) {
  cEdKeyCond step;
  step.m_vKey[slot] = 1;
  step.m_bEndless = 1;
  step.m_nTimeMin = 1;
  step.m_nTimeMax = 1;
  return step;
}

cEdFlow Flow(const char* name, int trigger, std::initializer_list<cEdCommand> commands) {
  cEdFlow flow;
  flow.m_strMemo = name;
  flow.m_nTrigger = static_cast<int8_t>(trigger);
  for (const cEdCommand& command : commands) flow.m_vCommand.push_back(command);
  return flow;
}

// A flow started while a key is held.
cEdFlow KeyFlow(const char* name, int slot, int holdRepeat,
                std::initializer_list<cEdCommand> commands) {
  cEdFlow flow = Flow(name, kAlways, commands);
  flow.m_vKeyCond.push_back(Held(slot));
  flow.m_bHoldRepeat = static_cast<uint8_t>(holdRepeat);
  return flow;
}

// A shot of one bullet flying from the shooter's middle. Its lifetime and its value
// against other shots are not switched on; they hold 1, the least the shot page takes.
cEdShot OneShot(int graphic, int speed, int power) {
  cEdShot shot;
  shot.m_nCount = 1;
  shot.m_nDirection = kFront;
  shot.m_nGraphicNo = static_cast<int16_t>(graphic);
  shot.m_nSpeed = static_cast<int16_t>(speed);
  shot.m_nPower = power;
  shot.m_nZ = 5;
  shot.m_nLife = 1;
  shot.m_nVanishValue = 1;
  return shot;
}

cEdCommand ShotCommand(int tenths, const cEdShot& record, int sound) {
  cEdCommand command = Command(kCmdShot, tenths);
  NewShot(command);
  *command.GetShot() = record;
  command.m_nSound = static_cast<int16_t>(sound);
  return command;
}

// The explosion over a character and its sound: the end of every enemy.
cEdFlow ExplodeOnDeath() {
  cEdCommand effect = Command(kCmdEffect);
  effect.m_vParam[0] = cast::kEffectExplosion;
  effect.m_vParam[1] = 1;    // at the character's centre
  effect.m_vParam[6] = 100;  // percent
  effect.m_nSound = kSoundEnemyDown;
  effect.m_bSoundOffscreenMute = 0;
  // An effect that does not pause the game runs in parallel, as its page stores it (the
  // flow of this one command plays the same either way).
  effect.m_bParallel = 1;
  return Flow("撃破", kDied, {effect});
}

// What every enemy shares: a computer character of faction 1 that hurts by touch, and
// whose flows run once it has come on screen.
cEdChara Enemy(const char* name, int graphic, int hp, int score) {
  cEdChara enemy;
  enemy.m_strName = name;
  enemy.m_nGraphicKind = kGraphicChara;
  enemy.m_nGraphicNo = static_cast<int16_t>(graphic);
  enemy.m_nControl = cEdChara::kControlComputer;
  enemy.m_nFaction = 1;
  enemy.m_nHp = hp;
  enemy.m_nBodyPower = 1;
  enemy.m_nScore = score;
  enemy.m_nActJudge = 1;  // acts for good once it was on screen
  enemy.m_nDeathCharaEffect = cast::kCharaEffectBurst;
  enemy.m_vFlow.push_back(ExplodeOnDeath());
  return enemy;
}

cEdItem Item(const char* name, int graphic, int sound) {
  cEdItem item;
  item.m_strName = name;
  item.m_nGraphicKind = kGraphicItem;
  item.m_nGraphicNo = static_cast<int16_t>(graphic);
  item.m_nFrame = 2;
  item.m_nTakeType = 0;  // taken once
  item.m_nSound = static_cast<int16_t>(sound);
  return item;
}

// An animation of the character sheet's frames, each shown for the tenths given.
cEdAnime Anime(const char* name, std::initializer_list<int> cells, int tenths) {
  cEdAnime anime;
  anime.m_strName = name;
  anime.m_nSampleKind = kGraphicChara;
  anime.m_nSampleNo = sheet::kHero;
  anime.m_vFrame.clear();
  for (int cell : cells) {
    cEdAnimeFrame frame;
    frame.m_nCell = cell;
    frame.m_nTime = tenths;
    anime.m_vFrame.push_back(frame);
  }
  return anime;
}

// A character effect of a kind with the kind's default parameters and the run time.
cEdCharaEffect CharaEffect(const char* name, int kind, int tenths) {
  cEdCharaEffect effect;
  effect.m_strName = name;
  effect.m_nKind = kind;
  for (int p = 0; p < cEdKindEffect::kParams; ++p) {
    effect.m_anParam[p] = CharaEffectParam(kind, p + 1).value;
  }
  effect.m_anParam[0] = tenths;
  return effect;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Databases

cEdDatabase DefaultDatabase() {
  cEdDatabase database;

  // One animation set serves every character of the sheets: they all stand on frame 0,
  // walk on frames 1 and 2, and their flying characters flap with the walking frames.
  cEdAnimeSet& set = database.m_vAnimeSet[0];
  set.m_strName = "基本";
  set.m_vAnime[cEdAnimeSet::kStand] = Anime("立ち", {sheet::kStand}, 1);
  set.m_vAnime[cEdAnimeSet::kStandMove] = Anime("立ち移動", {sheet::kWalk1, sheet::kWalk2}, 1);
  set.m_vAnime[cEdAnimeSet::kFly] = Anime("飛行", {sheet::kWalk1, sheet::kWalk2}, 2);
  set.m_vAnime[cEdAnimeSet::kFlyMove] = Anime("飛行移動", {sheet::kWalk1, sheet::kWalk2}, 1);

  // The new project's animation "アクションA" is previewed with the hero as well (its sample
  // cell is one of the sheet's, 1 to 119).
  database.m_vAnime[1].m_nSampleKind = kGraphicChara;
  database.m_vAnime[1].m_nSampleNo = sheet::kHero;
  database.m_vAnime.push_back(Anime("ジャンプ", {sheet::kJump}, 5));
  database.m_vAnime.push_back(Anime("ショット", {sheet::kAttack}, 2));

  // The explosion: eight frames of 32 x 32 in a row.
  cEdEffect explosion;
  explosion.m_strName = "爆発";
  explosion.m_strPath = kExplosionBitmap;
  for (int cell = 0; cell < 8; ++cell) {
    cEdEffectFrame frame;
    frame.m_nCell = cell;
    frame.m_nTime = 1;
    explosion.m_vFrame.push_back(frame);
  }
  database.m_vEffect[cast::kEffectExplosion] = explosion;

  database.m_vCharaEffect[cast::kCharaEffectBlink] = CharaEffect("点滅", 6, 15);
  database.m_vCharaEffect.push_back(CharaEffect("破裂", 1, 5));

  AddDefaultMedia(database);
  database.FixFirstEffects();
  return database;
}

DefaultDatabaseScope::DefaultDatabaseScope()
    : database_(DefaultDatabase()), previous_(SetDatabase(&database_)) {}

DefaultDatabaseScope::~DefaultDatabaseScope() { SetDatabase(previous_); }

// ---------------------------------------------------------------------------------------
// The player

cEdChara DefaultPlayer() {
  cEdChara hero;
  hero.m_strName = "主人公";
  hero.m_nGraphicKind = kGraphicChara;
  hero.m_nGraphicNo = sheet::kHero;
  hero.m_nControl = cEdChara::kControlPlayer;
  hero.m_nFaction = 0;
  hero.m_bFaceRight = 1;
  hero.m_bFixDirection = 0;  // turns to the way it walks
  hero.m_nHp = cast::kPlayerHp;
  hero.m_nActRange = 3;  // the whole stage

  // Walking: 3 dots a frame while the arrow is held.
  cEdCommand right = MoveCommand(kCmdLineMove, 1, 30);
  right.GetMove()->m_nDirection = kRight;
  cEdCommand left = MoveCommand(kCmdLineMove, 1, 30);
  left.GetMove()->m_nDirection = kLeft;
  hero.m_vFlow.push_back(KeyFlow("右へ歩く", cast::kKeyRight, 1, {right}));
  hero.m_vFlow.push_back(KeyFlow("左へ歩く", cast::kKeyLeft, 1, {left}));

  // Jumping: up to 7 half blocks, less when Z is let go early.
  cEdCommand jump = Command(kCmdJump);
  jump.m_vParam[0] = 1;  // the height follows the key
  jump.m_vParam[2] = 7;
  jump.m_vParam[4] = 4;  // the least height of a jump by speed, as the page starts it (unused)
  jump.m_nSound = kSoundJump;
  jump.m_nAnime = cast::kAnimeJump;
  hero.m_vFlow.push_back(KeyFlow("ジャンプ", cast::kKeyZ, 0, {jump}));

  // Shooting: one energy ball a press, at most five a second.
  cEdCommand shot = ShotCommand(2, OneShot(sheet::kEnergyBall, 80, 1), kSoundShot);
  shot.m_bSoundOffscreenMute = 0;
  hero.m_vFlow.push_back(KeyFlow("ショット", cast::kKeyX, 0, {shot}));

  // A hit: the damage sound and a blink while the stage keeps it from being hit again.
  cEdCommand blink = Command(kCmdCharaEffect);
  blink.m_vParam[0] = cast::kCharaEffectBlink;
  blink.m_nSound = kSoundDamage;
  blink.m_bSoundOffscreenMute = 0;
  hero.m_vFlow.push_back(Flow("ダメージ", kDamaged, {blink}));
  return hero;
}

// ---------------------------------------------------------------------------------------
// Enemies

cEdChara WalkerEnemy() {
  cEdChara walker = Enemy("スライム", sheet::kSlime, 1, 100);
  // Walks a second at a time, one dot a frame; the move turns it at cliffs and at other
  // characters, the wall flow at walls.
  walker.m_vFlow.push_back(Flow("歩く", kAlways, {MoveCommand(kCmdGroundMove, 10, 10)}));
  // The turn takes no time: it is over in the frame it runs (a time of 1, the least its
  // page takes, would hold the flow a tenth of a second; the editor keeps the 0).
  cEdCommand turn = Command(kCmdTurn);
  turn.m_vParam[0] = 5;  // away from the block it touched
  walker.m_vFlow.push_back(Flow("壁で折り返す", kWallAtSide, {turn}));
  return walker;
}

cEdChara FlyerEnemy() {
  cEdChara flyer = Enemy("コウモリ", sheet::kBat, 1, 200);
  flyer.m_nFly = 1;  // flies through blocks
  // One turn of a circle of three half blocks every three seconds.
  cEdCommand circle = MoveCommand(kCmdCircleMove, 30, 10);
  cEdMove& move = *circle.GetMove();
  move.m_nRadius = 3;
  move.m_nAngle = 0;
  move.m_nDistance = 360;
  flyer.m_vFlow.push_back(Flow("旋回", kAlways, {circle}));
  return flyer;
}

cEdChara ShooterEnemy() {
  cEdChara shooter = Enemy("ガード", sheet::kGuard, 2, 300);
  // Every two seconds: face the player and fire a slow shot at it.
  cEdCommand face = Command(kCmdTurn);  // no time, as the walker's turn
  face.m_vParam[0] = 2;  // towards the target (the player)
  cEdShot record = OneShot(sheet::kFireball, 15, 1);
  record.m_bAimAtTarget = 1;
  record.m_nAimTarget = 1;  // the player
  cEdCommand fire = ShotCommand(1, record, kSoundEnemyShot);
  fire.m_nAnime = cast::kAnimeShoot;
  shooter.m_vFlow.push_back(Flow("ねらい撃ち", kAlways, {Command(kCmdWait, 20), face, fire}));
  return shooter;
}

// ---------------------------------------------------------------------------------------
// Items

cEdItem ScoreItem(int graphic, int points) {
  cEdItem item = Item(points >= 500 ? "宝石" : "コイン", graphic, kSoundItem);
  item.m_vCommand.push_back(
      AddToStatus(ItemCommand(kCmdStatus), kActorSystem, kSystemScore, points));
  return item;
}

cEdItem HealItem() {
  cEdItem item = Item("ハート", sheet::kHeart, kSoundHeal);
  item.m_vCommand.push_back(AddToStatus(ItemCommand(kCmdStatus), kActorSelf, kValueHp, 2));
  return item;
}

cEdItem GoalItem() {
  cEdItem item = Item("ゴール", sheet::kStar, kSoundGoal);
  cEdCommand clear = ItemCommand(kCmdStageClear);
  clear.m_vParam[0] = 0;  // the next stage
  clear.m_vParam[1] = 1;  // the stage number of the other choice, as the page starts it (unused)
  item.m_vCommand.push_back(clear);
  return item;
}
