/*
 * Defaults, field registration, versioned reading and checks for the movement and shot parameter
 * records, plus their label tables. RegisterFields adds fields in storage order and skips those
 * the file's release lacks. cEdData::Read fills the registered fields, and Read then sets what an
 * older file could not hold. cEdShot validates after reading and before writing, while cEdMove has
 * no check.
 */
#include "project/move_shot.h"

#include "project/data_context.h"
#include "project/database.h"
#include "project/object_versions.h"

// ---------------------------------------------------------------------------------------
// cEdMove

void cEdMove::SetDefault() {
  Clear();
  m_nSpeed = 10;
  m_bTargetXOn = 1;
  m_bTargetYOn = 1;
  m_bMirrorRotation = 1;
  m_bUntilTarget = 1;
  m_bFlipX = 1;
  m_bReverseOnTurn = 1;
  // The turn speed factor defaults to 1.0, not 0.
  m_dTurnSpeedFactor = 1.0;
}

void cEdMove::RegisterFields(int version) {
  ClearFields();
  AddField(m_nDirMode);
  AddField(m_nDirection);
  AddField(m_nAngle);
  AddField(m_nAnglePerClone);
  // The AddField order is the stored layout. A field entered at a release is registered only for
  // that release or later, so older records keep their shorter layout.
  if (version >= kVersionMirrorRotation) AddField(m_bMirrorRotation);
  AddField(m_bTargetXOn);
  AddField(m_bTargetYOn);
  AddField(m_nTargetX);
  AddField(m_nTargetY);
  AddField(m_nTargetXDots);
  AddField(m_nTargetYDots);
  AddField(m_nTargetMode);
  AddField(m_bUntilTarget);
  AddField(m_bNoHorizontal);
  AddField(m_bNoVertical);
  AddField(m_bFlipX);
  AddField(m_bFlipY);
  AddField(m_bReverseOnTurn);
  AddField(m_bAntiJitter);
  if (version >= kVersionMoveFacing) AddField(m_bKeepFacing);
  AddField(m_nTimingMode);
  AddField(m_nSpeed);
  AddField(m_nSpeedPerClone);
  AddField(m_nDistance);
  AddField(m_nDistancePerClone);
  if (version >= kVersionDistanceUnit) AddField(m_nDistanceUnit);
  AddField(m_nRadius);
  AddField(m_nRadiusPerClone);
  AddField(m_bInertia);
  AddField(m_nMaxSpeed);
  AddField(m_dTurnSpeedFactor);
  if (version >= kVersionMoveFacing) AddField(m_bNoMoveAnime);
}

void cEdMove::Read(std::FILE* file) {
  cEdData::Read(file);
  // Every upgrade step below compares this file version with the release at which a field entered.
  // The steps are independent, and several may apply to one file.
  const int v = g_nReadVersion;
  // Older movements turned the same way whatever the facing.
  if (v < kVersionMirrorRotation) m_bMirrorRotation = 0;
  // Distances were in half blocks only.
  if (v < kVersionDistanceUnit) m_nDistanceUnit = 0;
  // Movements turned the character and showed its movement animation.
  if (v < kVersionMoveFacing) {
    // Both fields entered at kVersionMoveFacing are set explicitly, so an old file never keeps
    // whatever the record held before.
    m_bKeepFacing = 0;
    m_bNoMoveAnime = 0;
  }
}

// ---------------------------------------------------------------------------------------
// cEdShot

void cEdShot::SetDefault() {
  Clear();
  m_bSameFaction = 1;
  m_bMirrorRotation = 1;
  m_bFlipOriginX = 1;
  m_nGiant = 1;
}

void cEdShot::RegisterFields(int version) {
  ClearFields();
  AddField(m_nCount);
  AddField(m_nFormation);
  AddField(m_anFormationParam);
  // The aim target is only stored from kVersionAimTarget on. Read sets it to 0 for older files.
  if (version >= kVersionAimTarget) AddField(m_nAimTarget);
  AddField(m_nDirection);
  AddField(m_bAimAtTarget);
  AddField(m_nAngleOffset);
  AddField(m_nAngleOffsetPerClone);
  if (version >= kVersionMirrorRotation) AddField(m_bMirrorRotation);
  AddField(m_nSpread);
  AddField(m_bAngleMovesOrigin);
  AddField(m_nClones);
  AddField(m_nOriginX);
  AddField(m_nOriginXPerClone);
  AddField(m_nOriginY);
  AddField(m_nOriginYPerClone);
  AddField(m_bFlipOriginX);
  AddField(m_bFlipOriginY);
  AddField(m_nGraphicNo);
  AddField(m_nZ);
  AddField(m_bTransparent);
  AddField(m_bSameFaction);
  AddField(m_nFaction);
  AddField(m_nReserved1);
  AddField(m_nGiant);
  AddField(m_nReserved2);
  AddField(m_nMoveType);
  AddField(m_anMoveParam);
  if (version >= kVersionShotScrollSync) AddField(m_bScrollSync);
  AddField(m_nSpeed);
  AddField(m_nSpeedPerClone);
  // The three acceleration fields entered together and are gated as one block.
  if (version >= kVersionShotAccel) {
    AddField(m_bAccelOn);
    AddField(m_nAccel);
    AddField(m_nAccelPerClone);
  }
  AddField(m_nRange);
  AddField(m_bRangeOn);
  AddField(m_nRangePerClone);
  AddField(m_bNoVanishAtEnd);
  AddField(m_bLifeOn);
  AddField(m_nLife);
  AddField(m_nLifePerClone);
  AddField(m_nPierceBlocks);
  AddField(m_nPierceCharas);
  if (version >= kVersionPierceBlockCharas) AddField(m_nPierceBlockCharas);
  AddField(m_nVanishOnShot);
  AddField(m_nVanishValue);
  AddField(m_nPower);
  AddField(m_nReserved3);
  AddField(m_nImpact);
  AddField(m_nEffect);
  AddField(m_nItemPalette);
  AddField(m_nItemIndex);
  AddField(m_nBlockSummonMode);
  AddField(m_bFailIfPlayer);
  if (version >= kVersionFailIfEnemy) AddField(m_bFailIfEnemy);
  AddField(m_nSummonPalette);
  AddField(m_nSummonIndex);
  AddField(m_nSummonFactionMode);
  AddField(m_bNoScore);
  AddField(m_bReverseFacing);
}

void cEdShot::Read(std::FILE* file) {
  cEdData::Read(file);
  // Scroll sync is stored from kVersionShotScrollSync but derived below
  // kVersionShotScrollSyncKept. A file between the two therefore has its stored value replaced:
  // move type 5 gives 1, and move type 8 gives 0.
  const int v = g_nReadVersion;
  if (v < kVersionMirrorRotation) m_bMirrorRotation = 0;
  // Summons failed on any character in the way.
  if (v < kVersionFailIfEnemy) m_bFailIfEnemy = m_bFailIfPlayer;
  // The four homing move types followed the auto-scroll, the others did not.
  if (v < kVersionShotScrollSyncKept) m_bScrollSync = (m_nMoveType >= 4 && m_nMoveType <= 7);
  // Older shots had no acceleration, so all three fields are zeroed.
  if (v < kVersionShotAccel) {
    m_bAccelOn = 0;
    m_nAccel = 0;
    m_nAccelPerClone = 0;
  }
  // Block characters were pierced with the other characters.
  if (v < kVersionPierceBlockCharas) m_nPierceBlockCharas = m_nPierceCharas;
  if (v < kVersionAimTarget) m_nAimTarget = 0;
  // Validate runs after the upgrades, so upgraded values are checked too.
  Validate();
}

void cEdShot::Write(std::FILE* file) {
  Validate();
  cEdData::Write(file);
}

void cEdShot::Validate() {
  if (m_nGiant <= 0) m_nGiant = 1;
  // An effect index that InRange rejects against the effect database size becomes 0.
  if (!InRange(m_nEffect, Database().m_vEffect.size())) m_nEffect = 0;
}

// ---------------------------------------------------------------------------------------
// Vocabulary

const char* const DirectionNames[14] = {"前", "後",   "左",   "右",   "前Y",  "後Y",      "上",
                                        "下", "左上", "左下", "右上", "右下", "入力方向", ""};
// Each label list ends with an empty string after its last label, and the declared array sizes
// count it.
const char* const MoveDirModeNames[3] = {"方向で指定", "目標座標で指定", ""};
const char* const WarpDirModeNames[4] = {"方向と距離で指定", "ターゲットからの方向と距離で指定",
                                         "目標座標で指定", ""};
const char* const TargetModeNames[5] = {"配置位置からの相対座標", "相対座標", "絶対座標",
                                        "画面座標", ""};
const char* const WarpTargetModeNames[4] = {"相対座標", "絶対座標", "画面座標", ""};
// Used for m_nDirection when the command is circle movement.
const char* const RotationNames[5] = {"右回り", "左回り", "左向きなら右回り、右向きなら左回り",
                                      "左向きなら左回り、右向きなら右回り", ""};
const char* const TimingModeNames[4] = {"時間と速度を指定", "時間と距離を指定", "速度と距離を指定",
                                        ""};
const char* const CircleTimingNames[3] = {"時間を指定", "速度を指定", ""};
const char* const DistanceUnitNames[3] = {"(hbl)で指定", "(dot)で指定", ""};
const char* const TurnNames[7] = {"左を向く",
                                  "右を向く",
                                  "ターゲットがいる方を向く",
                                  "ターゲットがいる方の逆を向く",
                                  "最後にブロックが当たった方を向く",
                                  "最後にブロックが当たった方の逆を向く",
                                  ""};
const char* const JumpHeightNames[4] = {"高さがキーで調節できない",
                                        "高さがキーで調節できる(主人公のみ有効)",
                                        "慣性移動速度に応じて高さを決定(主人公のみ有効)", ""};
const char* const FormationNames[7] = {"直進A", "直進B", "拡散", "落雷", "爆発", "包囲", ""};
// One row per formation, indexed as FormationNames. The fifth row has no labels, so that formation
// takes no parameters.
const char* const FormationParamNames[6][3] = {
    {"間隔(hbl)", "", ""}, {"間隔(hbl)", "", ""},
    {"角度", "", ""},      {"間隔(hbl)", "列の数", "列の間隔(hbl)"},
    {"", "", ""},          {"距離(hbl)", "", ""},
};
const char* const AimTargetNames[4] = {"ターゲット", "主人公", "自分", ""};
// Indices 4 to 7 are the homing types from which Read derives scroll sync for older files.
const char* const ShotMoveNames[11] = {"直進",
                                       "主人公を狙う",
                                       "近いキャラを狙う",
                                       "ターゲットを狙う",
                                       "主人公へ誘導",
                                       "近いキャラへ誘導（対象死亡時、誘導を無効化）",
                                       "ターゲットへ誘導",
                                       "近いキャラへ誘導（対象死亡時、対象を変更）",
                                       "ウェーブ",
                                       "落下",
                                       ""};
// One row per move type, indexed by m_nMoveType, with three labels matching m_anMoveParam.
const char* const ShotMoveParamNames[10][3] = {
    {"", "", ""},
    {"軌道変更(hbl)", "", ""},
    {"軌道変更(hbl)", "対象勢力", ""},
    {"軌道変更(hbl)", "", ""},
    {"誘導開始(hbl)", "誘導終了(hbl)", ""},
    {"誘導開始(hbl)", "誘導終了(hbl)", "対象勢力"},
    {"誘導開始(hbl)", "誘導終了(hbl)", ""},
    {"誘導開始(hbl)", "誘導終了(hbl)", "対象勢力"},
    {"波の最大(hbl)", "波の速度", "開始角度"},
    {"軌道変更(hbl)", "", ""},
};
const char* const BlockSummonNames[4] = {"ブロックを召喚", "ブロックを消す",
                                         "ブロックがなければ召喚、ブロックがあれば消す", ""};
const char* const SummonPaletteNames[3] = {"コモンパレット", "ステージパレット", ""};
// Only the first label of SummonPaletteNames, for choices limited to the common palette.
const char* const SummonCommonOnlyNames[2] = {"コモンパレット", ""};
const char* const SummonFactionNames[4] = {"パレットの設定に準ずる", "使用者と同じ", "番号で指定",
                                           ""};
