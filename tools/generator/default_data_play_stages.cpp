// The stages the default project's game plays: "W1-1", the first stage of the story's
// first world (a field of three and a half screens with ledges, a pit, a crate, the three
// kinds of enemy, coins, a heart and the goal), and "c01-1", the first challenge stage.
//
// Both are made to be cleared by simply holding → with a jump now and then: the pit and
// the crate are one block high, so a jump of any height gets out of or over them, the
// goal stands against the closing wall, and nothing on the way waits for a key.

#include <string>

#include "project/block.h"
#include "project/chara.h"
#include "project/item.h"
#include "project/stage.h"
#include "tools/generator/default_cast.h"
#include "tools/generator/default_data.h"
#include "tools/generator/default_stages.h"
#include "tools/generator/generator.h"
#include "tools/generator/media.h"
#include "tools/generator/sprite_sheets.h"

namespace {

constexpr int kStageHeight = 15;
constexpr int kGroundTop = 13;           // the grass row
constexpr int kStand = kGroundTop - 1;   // the row standing on it

// The stage background's file name: backgrounds are named inside bmp\back\.
std::string BackgroundFileName() {
  const std::string path = kStageBackBitmap;
  return path.substr(path.rfind('\\') + 1);
}

// What the play stages share: the field background, the stage music, a time limit with
// its warning, the status window, the banners, a clear wait that waits for the decide key
// (so that F1 can save the attempt and F3 register it), the score, the time left and the
// clear time ranked, and the player's time of grace after a hit.
void PlaySettings(cEdStage& stage, const char* name, int seconds) {
  stage.m_strName = name;
  cEdBackground field;
  field.m_bShow = 1;
  field.m_bFillColor = 0;
  field.m_dScrollX = 0.5;
  field.m_dScrollY = 0;
  field.m_strImage = BackgroundFileName();
  stage.m_vBackground.assign(1, field);
  stage.m_nBgm = kBgmStage;
  stage.m_bBgmLoop = 1;
  stage.m_bTimeLimit = 1;
  stage.m_nTimeLimit = seconds;
  stage.m_nWarningTime = 20;
  stage.m_bShowStatus = 1;
  stage.m_bShowStageImage = 1;
  stage.m_bShowReady = 1;
  stage.m_bShowClear = 1;
  stage.m_bShowGameOver = 1;
  stage.m_bSkipDecide = 0;
  stage.m_vnRanking.assign(kRankItemCount, 0);
  stage.m_vnRanking[kRankScore] = stage.m_vnRanking[kRankTimeLeft] =
      stage.m_vnRanking[kRankClearTime] = 1;
  stage.m_nPlayerImmune = cast::kPlayerImmuneFrames;
}

// The goal: the item on the ground against the stone wall that closes the stage, so that
// a player who jumps at it falls onto it; the flag stands on the wall.
void Goal(StagePainter& painter) {
  const int wall = painter.stage.m_nWidth - 1;
  for (int y = 3; y <= kStand; ++y) painter.Solid(wall, y, sheet::kStone, "石");
  painter.Scenery(wall, 2, sheet::kGoalFlag, "旗");
  painter.Item(wall - 1, kStand, GoalItem());
}

bool WritePlayStages(const GeneratorOutput& out) {
  cEdStage first = MakeFirstStage();
  cEdStage challenge = MakeChallengeStage();
  const bool wroteFirst = WriteStage(out, DefaultStagePath("W1-1"), first);
  const bool wroteChallenge = WriteStage(out, DefaultStagePath("c01-1"), challenge);
  return wroteFirst && wroteChallenge;
}

}  // namespace

cEdStage MakeFirstStage() {
  StagePainter p(70, kStageHeight);
  PlaySettings(p.stage, "はじまりの草原", 100);

  // The ground, broken by a pit one block deep at columns 20-22.
  p.Ground(kGroundTop, 0, 19);
  for (int x = 20; x <= 22; ++x) p.Solid(x, kStageHeight - 1, sheet::kDirt, "土");
  p.Ground(kGroundTop, 23, 69);

  // Scenery.
  p.Scenery(4, kStand, sheet::kSignArrow, "看板");
  p.Scenery(13, kStand, sheet::kTreeTrunk, "木");
  p.Scenery(13, kStand - 1, sheet::kTreeTop, "木");
  p.Scenery(26, kStand, sheet::kBush, "しげみ");
  p.Scenery(34, kStand, sheet::kFlowers, "花");
  p.Scenery(43, kStand, sheet::kTallGrass, "草");
  p.Scenery(56, kStand, sheet::kBush, "しげみ");
  p.Scenery(61, kStand, sheet::kFlowers, "花");

  // Ledges with coins and a gem above them, and a crate to jump over.
  p.Ledge(9, 9, 12);
  for (int x = 9; x <= 12; ++x) p.Item(x, 8, ScoreItem(sheet::kCoin, 100));
  p.Ledge(8, 29, 32);
  p.Item(30, 7, ScoreItem(sheet::kRedGem, 500));
  p.Item(31, 7, ScoreItem(sheet::kBlueGem, 500));
  p.Ledge(9, 45, 47);
  p.Item(46, 8, ScoreItem(sheet::kGreenGem, 500));
  p.Solid(37, kStand, sheet::kCrate, "木箱");

  // Coins on the way and a heart before the guard.
  for (int x = 6; x <= 8; ++x) p.Item(x, kStand, ScoreItem(sheet::kCoin, 100));
  for (int x = 24; x <= 25; ++x) p.Item(x, kStand, ScoreItem(sheet::kCoin, 100));
  p.Item(49, kStand, HealItem());
  for (int x = 63; x <= 65; ++x) p.Item(x, kStand, ScoreItem(sheet::kCoin, 100));

  // The player, and the enemies.
  p.Chara(2, kStand, DefaultPlayer());
  p.Chara(17, kStand, WalkerEnemy());
  p.Chara(28, 9, FlyerEnemy());
  p.Chara(41, kStand, WalkerEnemy());
  p.Chara(54, kStand, ShooterEnemy());
  p.Chara(59, kStand, WalkerEnemy());

  Goal(p);
  return p.stage;
}

cEdStage MakeChallengeStage() {
  StagePainter p(29, kStageHeight);
  PlaySettings(p.stage, "チャレンジ1", 60);
  p.Ground(kGroundTop, 0, 28);
  p.Ledge(9, 8, 11);
  for (int x = 8; x <= 11; ++x) p.Item(x, 8, ScoreItem(sheet::kCoin, 100));
  for (int x = 14; x <= 16; ++x) p.Item(x, kStand, ScoreItem(sheet::kCoin, 100));
  p.Chara(2, kStand, DefaultPlayer());
  p.Chara(12, kStand, WalkerEnemy());
  p.Chara(19, 9, FlyerEnemy());
  Goal(p);
  return p.stage;
}

GENERATOR_STEP(kDefaultDataStepOrder, "default data: the play stages", WritePlayStages);
