#pragma once
// The movement and shot parameter records a command may hold (cEdCommand): cEdMove for
// the movement commands and "ワープ", cEdShot for "ショット", "ソード" and the three
// summons. Each is written after a presence flag inside its command. The same fields
// serve several commands; the comments name each field's role in the command that uses
// it most fully. Also the vocabulary of these parameters.

#include <cstdint>
#include <cstdio>

#include "project/ed_data.h"

class cEdMove : public cEdData {
 public:
  cEdMove() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;
  // The record block, then the upgrade of older files. A movement record has no checks.
  void Read(std::FILE* file) override;

  bool operator==(const cEdMove& other) const { return IsEqual(*this, other) != 0; }
  bool operator!=(const cEdMove& other) const { return !(*this == other); }

  int8_t m_nDirMode = 0;    // MoveDirModeNames; WarpDirModeNames for "ワープ"
  int8_t m_nDirection = 0;  // DirectionNames; RotationNames for "円移動"
  int16_t m_nAngle = 0;     // -7200..7200; start angle of "円移動"
  int16_t m_nAnglePerClone = 0;
  uint8_t m_bMirrorRotation = 0;  // from 158 (default 1)
  uint8_t m_bTargetXOn = 0;       // default 1
  uint8_t m_bTargetYOn = 0;       // default 1
  int16_t m_nTargetX = 0;         // blocks
  int16_t m_nTargetY = 0;
  int16_t m_nTargetXDots = 0;  // pixels added to the target
  int16_t m_nTargetYDots = 0;
  int8_t m_nTargetMode = 0;    // TargetModeNames; WarpTargetModeNames for "ワープ"
  uint8_t m_bUntilTarget = 0;  // run until the target is reached (default 1)
  uint8_t m_bNoHorizontal = 0;
  uint8_t m_bNoVertical = 0;
  uint8_t m_bFlipX = 0;  // mirrored when placed facing right (default 1)
  uint8_t m_bFlipY = 0;
  uint8_t m_bReverseOnTurn = 0;  // default 1
  uint8_t m_bAntiJitter = 0;
  uint8_t m_bKeepFacing = 0;  // from 162
  int8_t m_nTimingMode = 0;   // TimingModeNames; CircleTimingNames for "円移動"
  int16_t m_nSpeed = 0;       // default 10
  int16_t m_nSpeedPerClone = 0;
  int16_t m_nDistance = 0;  // end angle of "円移動"
  int16_t m_nDistancePerClone = 0;
  int8_t m_nDistanceUnit = 0;  // from 159: DistanceUnitNames
  int16_t m_nRadius = 0;       // homing inaccuracy for "誘導移動"
  int16_t m_nRadiusPerClone = 0;
  uint8_t m_bInertia = 0;
  int16_t m_nMaxSpeed = 0;
  double m_dTurnSpeedFactor = 0;  // default 1.0
  uint8_t m_bNoMoveAnime = 0;     // from 162
};

class cEdShot : public cEdData {
 public:
  cEdShot() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;
  // The record block, the upgrade of older files, then Validate.
  void Read(std::FILE* file) override;
  // Validate, then the record block.
  void Write(std::FILE* file) override;
  // The scale is at least 1; an effect outside the effect database becomes none.
  void Validate();

  bool operator==(const cEdShot& other) const { return IsEqual(*this, other) != 0; }
  bool operator!=(const cEdShot& other) const { return !(*this == other); }

  int8_t m_nCount = 0;                 // shots, or summoned objects
  int8_t m_nFormation = 0;             // FormationNames
  int16_t m_anFormationParam[3] = {};  // FormationParamNames
  int8_t m_nAimTarget = 0;             // from 671: AimTargetNames
  int8_t m_nDirection = 0;             // DirectionNames
  uint8_t m_bAimAtTarget = 0;
  int16_t m_nAngleOffset = 0;
  int16_t m_nAngleOffsetPerClone = 0;
  uint8_t m_bMirrorRotation = 0;  // from 158 (default 1)
  int16_t m_nSpread = 0;
  uint8_t m_bAngleMovesOrigin = 0;
  int8_t m_nClones = 0;
  int16_t m_nOriginX = 0;
  int16_t m_nOriginXPerClone = 0;
  int16_t m_nOriginY = 0;
  int16_t m_nOriginYPerClone = 0;
  uint8_t m_bFlipOriginX = 0;  // default 1
  uint8_t m_bFlipOriginY = 0;
  int16_t m_nGraphicNo = 0;  // cell of the shot bitmap, 1-120
  int8_t m_nZ = 0;
  uint8_t m_bTransparent = 0;
  uint8_t m_bSameFaction = 0;  // the user's faction (default 1)
  int8_t m_nFaction = 0;
  int8_t m_nReserved1 = 0;  // stored and copied, no other use
  int8_t m_nGiant = 0;      // scale 1-10 (default 1)
  int8_t m_nReserved2 = 0;
  int8_t m_nMoveType = 0;         // ShotMoveNames; the sword type of "ソード"
  int16_t m_anMoveParam[3] = {};  // ShotMoveParamNames
  uint8_t m_bScrollSync = 0;      // from 211
  int16_t m_nSpeed = 0;
  int16_t m_nSpeedPerClone = 0;
  uint8_t m_bAccelOn = 0;        // from 213
  int16_t m_nAccel = 0;          // from 213
  int16_t m_nAccelPerClone = 0;  // from 213
  int16_t m_nRange = 0;          // flight range; life of summoned characters and items
  uint8_t m_bRangeOn = 0;
  int16_t m_nRangePerClone = 0;
  uint8_t m_bNoVanishAtEnd = 0;
  uint8_t m_bLifeOn = 0;
  int16_t m_nLife = 0;
  int16_t m_nLifePerClone = 0;
  int8_t m_nPierceBlocks = 0;
  int8_t m_nPierceCharas = 0;
  int8_t m_nPierceBlockCharas = 0;  // from 636
  int8_t m_nVanishOnShot = 0;
  int8_t m_nVanishValue = 0;
  int32_t m_nPower = 0;
  int16_t m_nReserved3 = 0;
  int8_t m_nImpact = 0;
  int16_t m_nEffect = 0;      // effect database index
  int8_t m_nItemPalette = 0;  // item given: kPaletteNone, kPaletteCommon, kPaletteStage
  int16_t m_nItemIndex = 0;
  int8_t m_nBlockSummonMode = 0;  // BlockSummonNames
  uint8_t m_bFailIfPlayer = 0;
  uint8_t m_bFailIfEnemy = 0;   // from 197
  int8_t m_nSummonPalette = 0;  // 0 common palette, 1 stage palette
  int16_t m_nSummonIndex = 0;
  int8_t m_nSummonFactionMode = 0;  // SummonFactionNames
  uint8_t m_bNoScore = 0;
  uint8_t m_bReverseFacing = 0;
};

// ---------------------------------------------------------------------------------------
// Vocabulary

extern const char* const DirectionNames[14];
extern const char* const MoveDirModeNames[3];
extern const char* const WarpDirModeNames[4];
extern const char* const TargetModeNames[5];
extern const char* const WarpTargetModeNames[4];
extern const char* const RotationNames[5];
extern const char* const TimingModeNames[4];
extern const char* const CircleTimingNames[3];
extern const char* const DistanceUnitNames[3];
extern const char* const TurnNames[7];
extern const char* const JumpHeightNames[4];
extern const char* const FormationNames[7];
// The labels of a formation's three parameters; "" where it has no such parameter.
extern const char* const FormationParamNames[6][3];
extern const char* const AimTargetNames[4];
extern const char* const ShotMoveNames[11];
// The labels of a move type's three parameters; "" where it has no such parameter.
extern const char* const ShotMoveParamNames[10][3];
extern const char* const BlockSummonNames[4];
extern const char* const SummonPaletteNames[3];
extern const char* const SummonCommonOnlyNames[2];
extern const char* const SummonFactionNames[4];
