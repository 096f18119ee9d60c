#pragma once
// Conditions and key conditions. A condition is one test that decides whether a block,
// character or item is present on a stage, or whether a flow starts; a key condition is
// one step of the key sequence a flow waits for. Owners keep them in lists after their own
// record block (a 32-bit count, then each record), together with a list mode and a sticky
// flag of their own. Also the vocabulary of both records and the status item tables.

#include <cstdint>
#include <cstdio>

#include "base/checked.h"
#include "project/ed_data.h"

class cEdCondition : public cEdData {
 public:
  // Condition kinds (ConditionKindNames); 0 is no condition.
  enum {
    kNone,
    kCommonVar,  // "コモン変数条件"
    kStageVar,   // "ステージ変数条件"
    kCharaVar,   // "キャラ変数条件"
    kStatus,     // "ステータス条件"
    kStatus2,    // "ステータス条件2"
    kStatus3,    // "ステータス条件3"
    kDistance,   // "距離条件"
  };
  // Actors (ActorSystemNames).
  enum { kActorPlayer, kActorTarget, kActorSystem };

  cEdCondition() { SetDefault(); }
  void SetDefault() { Clear(); }
  void RegisterFields(int version) override;
  // The record block, then the upgrade of older files.
  void Read(std::FILE* file) override;
  // Conditions hold no references: nothing to check, values stay as read.
  void Validate() {}

  bool operator==(const cEdCondition& other) const { return IsEqual(*this, other) != 0; }
  bool operator!=(const cEdCondition& other) const { return !(*this == other); }

  int8_t m_nKind = 0;
  int32_t m_nValue = 0;        // right-hand constant (kinds 1-4); distance (kind 7)
  int32_t m_nRandMin = 0;      // from 110: bounds of a random right-hand side
  int32_t m_nRandMax = 0;      // from 110
  int8_t m_nActor = 0;         // from 110: whose status; kind 7: measured from
  int8_t m_nItem = 0;          // from 110: status item (kinds 4-6)
  int16_t m_anOld[2] = {};     // only in files older than 110: read and dropped
  int8_t m_nLeftType = 0;      // from 110: kind 4 left side, 0 status item, 1 variable
  int8_t m_nLeftVarKind = 0;   // from 110: 0 common, 1 stage variable
  int16_t m_nIndex = 0;        // from 110: variable index; kind 5 the state value
  int8_t m_nRightType = 0;     // from 110: 0 constant, 1 random, 2 status, 3 variable
  int8_t m_nRightActor = 0;    // from 110
  int8_t m_nRightItem = 0;     // from 110
  int8_t m_nRightVarKind = 0;  // from 110
  int16_t m_nRightIndex = 0;   // from 110
  int8_t m_nCompare = 0;       // comparison code; kind 7: 0 within, 1 outside
  uint8_t m_bPercent = 0;      // from 43: kind 4 right side in percent
  int8_t m_nDirection = 0;     // kind 7: how the distance is measured
};

class cEdKeyCond : public cEdData {
 public:
  // Keys of the key-state vector, in slot order (KeyStateNames per slot).
  static constexpr int kKeySlots = 19;

  cEdKeyCond() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;
  // The record block, then the key-state vector with the length it was written with.
  void Read(std::FILE* file) override;
  void Write(std::FILE* file) override;
  void Validate() {}

  bool operator==(const cEdKeyCond& other) const;
  bool operator!=(const cEdKeyCond& other) const { return !(*this == other); }

  int8_t m_bMirror = 0;     // → is forward and ← back, relative to the facing
  int16_t m_nTimeMin = 0;   // shortest press, 1/60 s
  int16_t m_nTimeMax = 0;   // longest press, 1/60 s
  uint8_t m_bEndless = 0;   // "1～∞": no upper bound
  int8_t m_nKeyJudge = 0;   // KeyJudgeNames
  cVector<uint8_t> m_vKey;  // one state per key: 0 "--", 1 "押", 2 "離"
};

void ReadConditionList(std::FILE* file, cVector<cEdCondition>& list);
void ReadKeyCondList(std::FILE* file, cVector<cEdKeyCond>& list);

// ---------------------------------------------------------------------------------------
// Vocabulary: arrays of names ended by "", a stored code being the index of its name.

extern const char* const ConditionKindNames[9];
extern const char* const ConditionModeNames[3];
extern const char* const ActorNames[3];
extern const char* const ActorSystemNames[4];
extern const char* const DistanceKindNames[8];
extern const char* const WithinNames[3];
extern const char* const StatusSideNames[3];
extern const char* const ValueSourceNames[5];
extern const char* const VariableKindNames[3];
extern const char* const SituationNames[5];
extern const char* const KeyJudgeNames[4];
extern const char* const KeyStateNames[4];

// A status item that status conditions (kind 4) and status operations test or change.
struct StatusItemInfo {
  const char* name;
  int32_t nMin, nMax;                // the item's values
  int32_t nOperandMin, nOperandMax;  // the constants the editor accepts for it
  int32_t nReserved;                 // 0 in every entry
  int bPercentOK;                    // a kind-4 condition may compare with a percentage
  int bOpPercentOK;                  // a status operation may change it by a percentage
};
// Actor "主人公" or "ターゲット".
extern const StatusItemInfo CharaStatusItems[15];
// Actor "システム".
extern const StatusItemInfo SystemStatusItems[5];

// A state that kind-5 conditions test: its values nMin..nMax are named by the options,
// the first option naming nFirst.
struct StateItemInfo {
  const char* name;
  int32_t nMin, nMax;
  int32_t nFirst;
  const char* options[11];  // ended by ""
};
// Actors "主人公" and "ターゲット".
extern const StateItemInfo StateItems[7];
// Actor "システム".
extern const StateItemInfo ScrollItems[2];
