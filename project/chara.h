#pragma once
// One kind of character: who controls it, its graphic and animation set, its abilities
// and state, when it is present and when it starts acting, and its flows. Thirty-seven
// inheritance flags select the groups copied from the source entry (cEdObjectBase); the
// last one copies the flow list.
//
// The game reads characters, flows and commands with a few differences of its own around
// the flows (test-play-only flows, flow names, empty flows), chosen by FlowReading()
// (project/flow.h). Read keeps its steps apart (the record, the dropping of test-play-only
// flows, the upgrade, ApplyInherit, Validate, in which RemoveEmptyFlows is the last step)
// so that the game's reading differs at those places only.

#include <cstdint>
#include <cstdio>

#include "base/checked.h"
#include "project/flow.h"
#include "project/object_base.h"

class cEdChara : public cEdObjectBase {
 public:
  static constexpr int kInheritFlags = 37;
  // Flag index of the group that copies the flow list.
  static constexpr int kInheritFlows = 36;
  // Control (ControlNames).
  enum { kControlPlayer, kControlComputer };

  cEdChara() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;
  // Record block, cell, carried item, flags, conditions and flows; the test-play-only flows
  // dropped where FlowReading() says so; the upgrade of older files; then ApplyInherit
  // and Validate.
  void Read(std::FILE* file) override;
  // Validate, then what Read reads.
  void Write(std::FILE* file) override;

  // Copies the flagged groups from the source entry; a character that inherits its flows
  // keeps at least one.
  void ApplyInherit();
  // An inheritance source outside its palette becomes none; references to the databases
  // are brought into them; the flows are clamped and the empty ones removed (a name keeps
  // an empty flow unless FlowReading() drops names).
  void Validate();
  // The palette references of every flow.
  void CheckRefs();
  // Removes every flow with no conditions, key conditions or commands; with
  // nameKeepsFlow a flow whose name is not empty stays.
  void RemoveEmptyFlows(bool nameKeepsFlow);

  // The start offset of clone number clone (0 is the character itself) placed with the
  // facing (1 right): the offset plus clone times the per-clone step, negated when placed
  // facing right with the flip flag set.
  double CloneOffsetX(int clone, int facing) const;
  double CloneOffsetY(int clone, int facing) const;

  // Two empty characters are equal; otherwise every registered field, the name, the flags,
  // the conditions and the flows must be equal. Cell and carried item take no part.
  bool operator==(const cEdChara& other) const;
  bool operator!=(const cEdChara& other) const { return !(*this == other); }

  int8_t m_bFaceRight = 0;         // placed facing right
  int8_t m_nCloneCount = 0;        // clones placed with it, 0-32
  int16_t m_nOffsetX = 0;          // start offset in pixels
  int16_t m_nOffsetXPerClone = 0;  // added once per clone number
  int16_t m_nOffsetY = 0;
  int16_t m_nOffsetYPerClone = 0;
  uint8_t m_bFlipOffsetX = 0;  // negate the offset when placed facing right
  uint8_t m_bFlipOffsetY = 0;
  int16_t m_nGraphicNo = 0;   // graphic cell; 0 is an empty character
  int8_t m_nGraphicKind = 0;  // GraphicSourceNames (default 1); 4: the cell is a
                              // character-exclusive bitmap index
  int16_t m_nGraphicOffset = 0;
  int16_t m_nAnimSet = 0;  // animation-set database index
  int8_t m_nZ = 0;         // 0-7 (default 3)
  uint8_t m_bTransparent = 0;
  int16_t m_nStartCharaEffect = 0;  // character-effect database index
  int8_t m_nStartEffectMode = 0;    // from 196: EffectModeNames
  uint8_t m_bStartEffectLoop = 0;   // default 1
  int16_t m_nDeathCharaEffect = 0;  // character-effect database index
  int8_t m_nDeathEffectMode = 0;    // from 196
  int8_t m_nMarkMode = 0;           // MarkModeNames
  int16_t m_nMarkCell = 0;
  int8_t m_nControl = 0;           // ControlNames (default 1)
  int8_t m_nPlayerNo = 0;          // PlayerNumberNames
  int8_t m_nFaction = 0;           // 0-7 (default 1)
  int8_t m_nCharaId = 0;           // 0-99
  int8_t m_nFly = 0;               // FlightNames
  int8_t m_bFixDirection = 0;      // does not turn to its motion (default 1)
  int8_t m_nInvincible = 0;        // InvincibleNames
  int8_t m_nInvincibleEffect = 0;  // from 285: a colour name
  int8_t m_bBlock = 0;             // acts as a block (BlockCharaNames)
  int8_t m_nGiant = 0;             // scale 1-10 (default 1)
  uint8_t m_bScrollSync = 0;       // from 210
  int8_t m_nSight = 0;             // SightNames
  int8_t m_nSightRange = 0;        // 0-40
  int32_t m_nHp = 0;               // default 10
  int32_t m_nSp = 0;
  int16_t m_nStopEase = 0;     // 0-200 (default 10)
  int8_t m_nBodyHitRange = 0;  // from 201: ContactAreaNames
  int32_t m_nBodyPower = 0;
  int8_t m_nBodyImpact = 0;
  int16_t m_nBodyEffect = 0;  // effect database index
  int32_t m_nDefense = 0;     // from 168
  int8_t m_nImpactResist = 0;
  int32_t m_nScore = 0;
  uint8_t m_bTakeItem = 0;  // holds the item placed in its cell (default 1)
  uint8_t m_bGroup = 0;
  int16_t m_nGroupNo = 0;  // 0-59
  int8_t m_nActRange = 0;  // ActionRangeNames
  int8_t m_nActJudge = 0;  // ActionJudgeNames
  // Set by the stage writer: the position of the carried item among the written items,
  // or -1.
  int32_t m_nCarriedItem = 0;
  cVector<cEdFlow> m_vFlow;
};

// ---------------------------------------------------------------------------------------
// Vocabulary of characters (the graphic, mark, transparency and inheritance tables are
// those of blocks).

extern const char* const ControlNames[3];
extern const char* const PlayerNumberNames[2];
extern const char* const FlightNames[5];
extern const char* const InvincibleNames[4];
extern const char* const BlockCharaNames[3];
extern const char* const ScaleNames[11];      // combo index = scale - 1
extern const char* const CellScaleNames[10];  // size of a character-exclusive bitmap
extern const char* const SightNames[6];
extern const char* const ContactAreaNames[5];
extern const char* const ActionRangeNames[5];
extern const char* const ActionJudgeNames[4];
extern const char* const EffectModeNames[4];  // also the effect commands
