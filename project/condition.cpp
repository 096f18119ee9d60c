/*
 * Reads, upgrades and compares conditions and key conditions, and defines the name tables and the
 * status and state item tables that their stored codes index. cEdCondition::Read takes the record
 * block through cEdData::Read and then, for a file older than kDataVersion, moves kinds and status
 * items to the places that later insertions gave them. The fields it reads depend on
 * RegisterFields, whose list changes with the file version. A key condition stores its key-state
 * vector after the record block, so its Read and Write handle that vector themselves.
 */
#include "project/condition.h"

#include "project/object_versions.h"
#include "project/record_list.h"

// ---------------------------------------------------------------------------------------
// cEdCondition

void cEdCondition::RegisterFields(int version) {
  // The field list is rebuilt on every call, so registering for another version cannot leave
  // fields of the previous version in it.
  ClearFields();
  AddField(m_nKind);
  AddField(m_nValue);
  // The four operand fields and the two values in m_anOld fill the same place in the record,
  // depending on the version; Read does not carry m_anOld over into the new fields.
  if (version >= kVersionConditionOperands) {
    AddField(m_nRandMin);
    AddField(m_nRandMax);
    AddField(m_nActor);
    AddField(m_nItem);
  } else {
    AddField(m_anOld);
  }
  // These come after the operand fields and before m_nCompare, so the order on disk is kind,
  // value, operands, left and right sides, compare, then percent and direction.
  if (version >= kVersionConditionOperands) {
    AddField(m_nLeftType);
    AddField(m_nLeftVarKind);
    AddField(m_nIndex);
    AddField(m_nRightType);
    AddField(m_nRightActor);
    AddField(m_nRightItem);
    AddField(m_nRightVarKind);
    AddField(m_nRightIndex);
  }
  AddField(m_nCompare);
  // Older files have no byte for it, so the field keeps the value it held before the read.
  if (version >= kVersionConditionPercent) AddField(m_bPercent);
  AddField(m_nDirection);
}

namespace {

// A status item inserted at `at` moved the later ones up one place, on either side of a
// status condition; the system items were not touched.
void RaiseStatusItems(cEdCondition& c, int at) {
  // The left side names a status item only when m_nLeftType is 0, and system items are never
  // shifted. With at 10, item 10 becomes 11 and item 9 stays 9.
  if (c.m_nLeftType == 0 && c.m_nActor != cEdCondition::kActorSystem && c.m_nItem >= at) {
    ++c.m_nItem;
  }
  // The right side names a status item only when m_nRightType is 2; constants, random values and
  // variables are left alone.
  if (c.m_nRightType == 2 && c.m_nRightActor != cEdCondition::kActorSystem &&
      c.m_nRightItem >= at) {
    ++c.m_nRightItem;
  }
}

}  // namespace

void cEdCondition::Read(std::FILE* file) {
  cEdData::Read(file);
  const int v = g_nReadVersion;
  // Each step below applies only to files older than the change it undoes, so an old file goes
  // through every later step in turn, in this order.
  if (v >= kDataVersion) return;
  // Two condition kinds were inserted at 5.
  if (v < kVersionConditionKinds && m_nKind >= kStatus2) m_nKind += 2;
  // "ブロックに乗っている" (situation 2) used to be tested the other way round.
  if (v < kVersionOnBlockCompare && m_nKind == kStatus3 && m_nItem == 2) m_nCompare ^= 1;
  // The two shifts run in this order. For a file older than both, item 9 stays 9 at the first step
  // and becomes 10 at the second, while item 10 becomes 11 and then 12. With the steps swapped,
  // item 9 would be moved twice.
  if (v < kVersionDefence && m_nKind == kStatus) RaiseStatusItems(*this, 10);
  if (v < kVersionCharaIdItem && m_nKind == kStatus) RaiseStatusItems(*this, 5);
  // A state item was inserted at 6 for characters.
  if (v < kVersionScrollSync && m_nKind == kStatus2 && m_nActor != kActorSystem && m_nItem >= 6) {
    ++m_nItem;
  }
  // Distances were measured from the player only.
  if (v < kVersionDistanceActor && m_nKind == kDistance) m_nActor = kActorPlayer;
}

// ---------------------------------------------------------------------------------------
// cEdKeyCond

void cEdKeyCond::SetDefault() {
  // Clear resets the registered fields; the key vector is then set to kKeySlots zeros, every key
  // in the first state of KeyStateNames.
  Clear();
  m_vKey.assign(kKeySlots, 0);
}

// The version is ignored: every version has the same five fields. The key vector is not a
// registered field.
void cEdKeyCond::RegisterFields(int) {
  ClearFields();
  AddField(m_bMirror);
  AddField(m_nTimeMin);
  AddField(m_nTimeMax);
  AddField(m_bEndless);
  AddField(m_nKeyJudge);
}

void cEdKeyCond::Read(std::FILE* file) {
  cEdData::Read(file);
  // The vector follows the block and keeps the length it was written with, which need not be
  // kKeySlots.
  ReadValueVec(m_vKey, file);
}

void cEdKeyCond::Write(std::FILE* file) {
  cEdData::Write(file);
  WriteValueVec(m_vKey, file);
}

bool cEdKeyCond::operator==(const cEdKeyCond& other) const {
  // The key vector is compared by length and element by element, next to the registered fields.
  return IsEqual(*this, other) && m_vKey == other.m_vKey;
}

// Both list readers hand the list to ReadRecordList, the shared reader of record lists.
void ReadConditionList(std::FILE* file, cVector<cEdCondition>& list) { ReadRecordList(list, file); }

void ReadKeyCondList(std::FILE* file, cVector<cEdKeyCond>& list) { ReadRecordList(list, file); }

// ---------------------------------------------------------------------------------------
// Vocabulary

const char* const ConditionKindNames[9] = {"",
                                           "コモン変数条件",
                                           "ステージ変数条件",
                                           "キャラ変数条件",
                                           "ステータス条件",
                                           "ステータス条件2",
                                           "ステータス条件3",
                                           "距離条件",
                                           ""};
// Each array's stored code is the index of its name; the final "" only ends the list.
const char* const ConditionModeNames[3] = {"全ての条件が真なら成立", "1つ以上の条件が真なら成立",
                                           ""};
const char* const ActorNames[3] = {"主人公", "ターゲット", ""};
const char* const ActorSystemNames[4] = {"主人公", "ターゲット", "システム", ""};
const char* const DistanceKindNames[8] = {"横", "前", "後", "縦", "前Y", "後Y", "円", ""};
const char* const WithinNames[3] = {"以内", "外", ""};
const char* const StatusSideNames[3] = {"ステータス", "変数", ""};
const char* const ValueSourceNames[5] = {"定数", "乱数", "ステータス", "変数", ""};
const char* const VariableKindNames[3] = {"コモン変数", "ステージ変数", ""};
const char* const SituationNames[5] = {
    "左向き", "右向き", "ブロックに乗っている(ブロックキャラも含む)", "画面内にいる", ""};
const char* const KeyJudgeNames[4] = {"全てのキーが真なら成立", "1つ以上のキーが真なら成立",
                                      "1つだけキーが真なら成立", ""};
const char* const KeyStateNames[4] = {"--", "押", "離", ""};

namespace {
// The bound of open-ended status values and operands.
constexpr int32_t kBig = 999999;
}  // namespace

// Indexed by m_nItem for actors other than system; Read moves items of older files to this order.
// In each entry the fields are name, value range, operand range, reserved, then the two percent
// flags: the second entry takes values 0 to 999999 and constants -999999 to 999999, and both
// percent flags are 1.
const StatusItemInfo CharaStatusItems[15] = {
    {"キャラ変数", -kBig, kBig, -kBig, kBig, 0, 0, 1},
    {"HP", 0, kBig, -kBig, kBig, 0, 1, 1},
    {"SP", 0, kBig, -kBig, kBig, 0, 1, 1},
    {"最大HP", 0, kBig, -kBig, kBig, 0, 0, 1},
    {"最大SP", 0, kBig, -kBig, kBig, 0, 0, 1},
    {"キャラID", 0, 99, -99, 99, 0, 0, 0},
    {"Z座標", 0, 8, -8, 8, 0, 0, 0},
    {"マーク番号", 0, 119, -121, 119, 0, 0, 0},
    {"視界範囲(hbl)", 0, 40, -40, 40, 0, 0, 1},
    {"体当たりの威力", -kBig, kBig, -kBig, kBig, 0, 0, 1},
    {"体当たりの衝撃", -20, 20, -20, 20, 0, 0, 1},
    {"防御力", 0, kBig, -kBig, kBig, 0, 0, 1},
    {"衝撃耐性", 0, 20, -20, 20, 0, 0, 1},
    {"止まりやすさ", 0, 200, -200, 200, 0, 0, 1},
    {"倒したら獲得するスコア", -kBig, kBig, -kBig, kBig, 0, 0, 1},
};

// Indexed by m_nItem when the actor is kActorSystem.
const StatusItemInfo SystemStatusItems[5] = {
    {"時間", 0, 999, -999, 999, 0, 0, 1},
    {"横スクロール速度", -480, 480, -480, 480, 0, 0, 1},
    {"縦スクロール速度", -480, 480, -480, 480, 0, 0, 1},
    {"スコア", 0, kBig, -kBig, kBig, 0, 0, 1},
    {"残り人数", 0, 99, -99, 99, 0, 0, 1},
};

// The options name the values nMin to nMax, starting at nFirst. One entry runs 1 to 10 with nFirst
// 1, so its first option names 1; the first entry has a single value, 0, and a single option.
const StateItemInfo StateItems[7] = {
    {"消滅", 0, 0, 0, {"ON", ""}},
    {"透明", 0, 1, 0, {"OFF", "ON", ""}},
    {"向き固定", 0, 1, 0, {"OFF", "ON", ""}},
    {"飛行",
     0,
     3,
     0,
     {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)", "ON (ブロックに当たると即死)",
      ""}},
    {"無敵", 0, 2, 0, {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)", ""}},
    {"巨大化",
     1,
     10,
     1,
     {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""}},
    {"オートスクロールとシンクロ", 0, 1, 0, {"OFF", "ON", ""}},
};

const StateItemInfo ScrollItems[2] = {
    {"横スクロール", 0, 1, 0, {"主人公の位置に合わせてスクロール", "オートスクロール", ""}},
    {"縦スクロール", 0, 1, 0, {"主人公の位置に合わせてスクロール", "オートスクロール", ""}},
};
