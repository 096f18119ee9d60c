/*
 * Sets up, stores and repairs one character entry. Read takes the base record, the cell, the
 * carried item, the flags and conditions and the flows, in that order. It then drops
 * test-play-only flows and brings older files up to date by filling new fields and opening new
 * inheritance flags. After that it copies inherited groups through kCharaGroups, which is indexed
 * by flag, and runs Validate. Write runs Validate first so that what it writes is what a later
 * Read would produce. The offset helpers, the equality test and the name tables serve the editor.
 */
#include "project/chara.h"

#include <algorithm>
#include <cstring>

#include "base/util.h"
#include "project/database.h"
#include "project/object_versions.h"
#include "project/record_list.h"

// Clear() comes first, so anything not set below keeps the value Clear gives it.
void cEdChara::SetDefault() {
  Clear();
  m_nCellX = m_nCellY = 0;
  m_nCarriedItem = 0;
  m_nControl = kControlComputer;
  m_nFaction = 1;
  m_nZ = 3;
  m_bStartEffectLoop = 1;
  m_nHp = 10;
  m_nGraphicKind = kGraphicChara;
  m_nGiant = 1;
  m_nStopEase = 10;
  m_bFixDirection = 1;
  m_bTakeItem = 1;
  // One byte per entry of kCharaGroups, all zero, so a new character inherits nothing.
  m_bbInherit.assign(kInheritFlags, 0);
  m_vCondition.clear();
  m_vFlow.clear();
}

// The order of the AddField calls is the order of the fields in the record. A field that a version
// introduced is listed only when reading or writing that version or later, which is why Read fills
// those fields itself for older files.
void cEdChara::RegisterFields(int version) {
  ClearFields();
  RegisterHead();
  AddField(m_bFaceRight);
  AddField(m_nCloneCount);
  AddField(m_nOffsetX);
  AddField(m_nOffsetXPerClone);
  AddField(m_nOffsetY);
  AddField(m_nOffsetYPerClone);
  AddField(m_bFlipOffsetX);
  AddField(m_bFlipOffsetY);
  AddField(m_nGraphicNo);
  AddField(m_nGraphicKind);
  AddField(m_nGraphicOffset);
  AddField(m_nAnimSet);
  AddField(m_nZ);
  AddField(m_bTransparent);
  AddField(m_nStartCharaEffect);
  if (version >= kVersionEffectModes) AddField(m_nStartEffectMode);
  AddField(m_bStartEffectLoop);
  AddField(m_nDeathCharaEffect);
  if (version >= kVersionEffectModes) AddField(m_nDeathEffectMode);
  AddField(m_nMarkMode);
  AddField(m_nMarkCell);
  AddField(m_nControl);
  AddField(m_nPlayerNo);
  AddField(m_nFaction);
  AddField(m_nCharaId);
  AddField(m_nFly);
  AddField(m_bFixDirection);
  AddField(m_nInvincible);
  if (version >= kVersionInvincibleEffect) AddField(m_nInvincibleEffect);
  AddField(m_bBlock);
  AddField(m_nGiant);
  if (version >= kVersionScrollSync) AddField(m_bScrollSync);
  AddField(m_nSight);
  AddField(m_nSightRange);
  AddField(m_nHp);
  AddField(m_nSp);
  AddField(m_nStopEase);
  if (version >= kVersionContactArea) AddField(m_nBodyHitRange);
  AddField(m_nBodyPower);
  AddField(m_nBodyImpact);
  AddField(m_nBodyEffect);
  if (version >= kVersionDefence) AddField(m_nDefense);
  AddField(m_nImpactResist);
  AddField(m_nScore);
  AddField(m_bTakeItem);
  AddField(m_bGroup);
  AddField(m_nGroupNo);
  AddField(m_nActRange);
  AddField(m_nActJudge);
}

namespace {

// A group added to the format opens its flag at `at`: the flags from there move up one
// place (the last one drops out) and the new group is inherited.
void InsertFlag(cVector<uint8_t>& flags, int at) {
  // The resize comes first so that a short or empty vector grows with zeros before the shift. The
  // loop runs from the top down so that each flag is copied before it is overwritten. For example,
  // with at = 27, flag 35 moves to 36, 27 moves to 28, and the old flag 36 is lost.
  flags.resize(cEdChara::kInheritFlags, 0);
  for (int i = cEdChara::kInheritFlags - 1; i > at; --i) flags[i] = flags[i - 1];
  flags[at] = 1;
}

}  // namespace

void cEdChara::Read(std::FILE* file) {
  cEdData::Read(file);
  ReadCell(file);
  ReadBytes(file, &m_nCarriedItem, sizeof m_nCarriedItem);
  ReadFlagsAndConditions(file);
  ReadFlowList(file, m_vFlow);
  // Before the inheritance: a character that inherits its flows copies them as read.
  if (FlowReading().bDropTestPlayOnly) RemoveTestPlayOnlyFlows(m_vFlow);

  // The steps run in version order, and each index is a position in the flag layout of its own
  // time. A file older than all three gets a flag at 27, then one at 24 (which moves the first to
  // 28), then one at 21 (which moves them to 29 and 25). Those are the defence, contact-area and
  // scroll-sync groups of kCharaGroups.
  const int v = g_nReadVersion;
  if (v < kVersionDefence) {
    m_nDefense = 0;
    InsertFlag(m_bbInherit, 27);
  }
  if (v < kVersionEffectModes) {
    m_nStartEffectMode = 0;
    m_nDeathEffectMode = 0;
  }
  if (v < kVersionContactArea) {
    m_nBodyHitRange = 0;
    InsertFlag(m_bbInherit, 24);
  }
  // A contact area choice was inserted at 2.
  if (v < kVersionContactAreaChoice && m_nBodyHitRange > 1) ++m_nBodyHitRange;
  if (v < kVersionScrollSync) {
    m_bScrollSync = 0;
    InsertFlag(m_bbInherit, 21);
  }
  // Only shot graphics are renumbered. The result is narrowed back to the field's 16 bits.
  if (v < kVersionShotCellFrom1 && m_nGraphicKind == kGraphicShot) {
    m_nGraphicNo = static_cast<int16_t>(ShotCellFrom1(m_nGraphicNo));
  }
  // Files older than this field take effect 1.
  if (v < kVersionInvincibleEffect) m_nInvincibleEffect = 1;

  // This runs after the upgrade so that the flags are in the current layout when they index
  // kCharaGroups. Validate comes last so that inherited values are clamped as well.
  ApplyInherit();
  Validate();
}

void cEdChara::Write(std::FILE* file) {
  // Clamping before the write keeps out-of-range references out of the file.
  Validate();
  cEdData::Write(file);
  WriteCell(file);
  WriteBytes(file, &m_nCarriedItem, sizeof m_nCarriedItem);
  WriteFlagsAndConditions(file);
  WriteRecordVec(m_vFlow, file);
}

namespace {

using CharaGroup = void (*)(cEdChara&, const cEdChara&);

// One copy function per inheritance flag.
const CharaGroup kCharaGroups[cEdChara::kInheritFlags] = {
    [](cEdChara& to, const cEdChara& from) { to.CopyName(from); },
    [](cEdChara& to, const cEdChara& from) {
      // Control and player number form one group because they are always inherited together.
      to.m_nControl = from.m_nControl;
      to.m_nPlayerNo = from.m_nPlayerNo;
    },
    [](cEdChara& to, const cEdChara& from) { to.m_nFaction = from.m_nFaction; },
    [](cEdChara& to, const cEdChara& from) { to.m_nCharaId = from.m_nCharaId; },
    [](cEdChara& to, const cEdChara& from) { to.CopyConditions(from); },
    [](cEdChara& to, const cEdChara& from) { to.m_bFaceRight = from.m_bFaceRight; },
    [](cEdChara& to, const cEdChara& from) { to.m_nCloneCount = from.m_nCloneCount; },
    [](cEdChara& to, const cEdChara& from) {
      to.m_nOffsetX = from.m_nOffsetX;
      to.m_nOffsetXPerClone = from.m_nOffsetXPerClone;
      to.m_bFlipOffsetX = from.m_bFlipOffsetX;
    },
    [](cEdChara& to, const cEdChara& from) {
      to.m_nOffsetY = from.m_nOffsetY;
      to.m_nOffsetYPerClone = from.m_nOffsetYPerClone;
      to.m_bFlipOffsetY = from.m_bFlipOffsetY;
    },
    [](cEdChara& to, const cEdChara& from) {
      to.m_nGraphicKind = from.m_nGraphicKind;
      to.m_nGraphicNo = from.m_nGraphicNo;
      to.m_nGraphicOffset = from.m_nGraphicOffset;
    },
    [](cEdChara& to, const cEdChara& from) { to.m_nAnimSet = from.m_nAnimSet; },
    [](cEdChara& to, const cEdChara& from) { to.m_nZ = from.m_nZ; },
    [](cEdChara& to, const cEdChara& from) { to.m_bTransparent = from.m_bTransparent; },
    [](cEdChara& to, const cEdChara& from) {
      to.m_nStartCharaEffect = from.m_nStartCharaEffect;
      to.m_nStartEffectMode = from.m_nStartEffectMode;
      to.m_bStartEffectLoop = from.m_bStartEffectLoop;
    },
    [](cEdChara& to, const cEdChara& from) {
      to.m_nDeathCharaEffect = from.m_nDeathCharaEffect;
      to.m_nDeathEffectMode = from.m_nDeathEffectMode;
    },
    [](cEdChara& to, const cEdChara& from) {
      to.m_nMarkMode = from.m_nMarkMode;
      to.m_nMarkCell = from.m_nMarkCell;
    },
    [](cEdChara& to, const cEdChara& from) { to.m_bFixDirection = from.m_bFixDirection; },
    [](cEdChara& to, const cEdChara& from) { to.m_nFly = from.m_nFly; },
    [](cEdChara& to, const cEdChara& from) {
      to.m_nInvincible = from.m_nInvincible;
      to.m_nInvincibleEffect = from.m_nInvincibleEffect;
    },
    [](cEdChara& to, const cEdChara& from) { to.m_bBlock = from.m_bBlock; },
    [](cEdChara& to, const cEdChara& from) { to.m_nGiant = from.m_nGiant; },
    [](cEdChara& to, const cEdChara& from) { to.m_bScrollSync = from.m_bScrollSync; },
    [](cEdChara& to, const cEdChara& from) {
      to.m_nSight = from.m_nSight;
      to.m_nSightRange = from.m_nSightRange;
    },
    [](cEdChara& to, const cEdChara& from) { to.m_nHp = from.m_nHp; },
    [](cEdChara& to, const cEdChara& from) { to.m_nSp = from.m_nSp; },
    [](cEdChara& to, const cEdChara& from) { to.m_nBodyHitRange = from.m_nBodyHitRange; },
    [](cEdChara& to, const cEdChara& from) { to.m_nBodyPower = from.m_nBodyPower; },
    [](cEdChara& to, const cEdChara& from) { to.m_nBodyImpact = from.m_nBodyImpact; },
    [](cEdChara& to, const cEdChara& from) { to.m_nBodyEffect = from.m_nBodyEffect; },
    [](cEdChara& to, const cEdChara& from) { to.m_nDefense = from.m_nDefense; },
    [](cEdChara& to, const cEdChara& from) { to.m_nImpactResist = from.m_nImpactResist; },
    [](cEdChara& to, const cEdChara& from) { to.m_nStopEase = from.m_nStopEase; },
    [](cEdChara& to, const cEdChara& from) {
      to.m_nActRange = from.m_nActRange;
      to.m_nActJudge = from.m_nActJudge;
    },
    [](cEdChara& to, const cEdChara& from) {
      to.m_nGroupNo = from.m_nGroupNo;
      to.m_bGroup = from.m_bGroup;
    },
    [](cEdChara& to, const cEdChara& from) { to.m_nScore = from.m_nScore; },
    [](cEdChara& to, const cEdChara& from) { to.m_bTakeItem = from.m_bTakeItem; },
    [](cEdChara& to, const cEdChara& from) {
      // The whole flow list is copied, which replaces any flows this character read.
      to.m_vFlow = from.m_vFlow;
      // An inheriting character always has a flow to edit.
      if (to.m_vFlow.empty()) to.m_vFlow.resize(1);
    },
};

}  // namespace

// The copying is done per set flag, following kCharaGroups.
void cEdChara::ApplyInherit() { ApplyInheritGroups(*this, kCharaGroups); }

// Each database reference outside its table falls back to a fixed value, mostly 0. The graphic,
// the scale, the conditions and the flows are then handled in turn, and removing empty flows comes
// last so that flows emptied by clamping are removed too.
void cEdChara::Validate() {
  ValidateInheritSource(*this);
  const cEdDatabase& db = Database();
  // Only the character-exclusive kind is checked here; cells of other kinds are left as they are.
  if (m_nGraphicKind == kGraphicExclusive && !InRange(m_nGraphicNo, db.m_vBmpCharaExc.size())) {
    m_nGraphicNo = 1;  // kept as the editor stores it; its users check it against the database
  }
  // Zero or negative scales become 1, the smallest. Larger values are not capped here.
  if (m_nGiant <= 0) m_nGiant = 1;
  if (!InRange(m_nAnimSet, db.m_vAnimeSet.size())) m_nAnimSet = 0;
  if (!InRange(m_nStartCharaEffect, db.m_vCharaEffect.size())) m_nStartCharaEffect = 0;
  if (!InRange(m_nDeathCharaEffect, db.m_vCharaEffect.size())) m_nDeathCharaEffect = 0;
  if (!InRange(m_nBodyEffect, db.m_vEffect.size())) m_nBodyEffect = 0;
  for (cEdCondition& condition : m_vCondition) condition.Validate();
  for (cEdFlow& flow : m_vFlow) flow.ClampRefs();
  // Where names are not kept, an empty flow goes whatever its name.
  RemoveEmptyFlows(!FlowReading().bDropNames);
}

// Computed in double, so a large clone number times the step cannot overflow. For example, an
// offset of 8, a step of 4 and clone 3 give 20, or −20 when facing is 1 and the flip flag is set.
double cEdChara::CloneOffsetX(int clone, int facing) const {
  double offset = m_nOffsetX + static_cast<double>(clone) * m_nOffsetXPerClone;
  return facing == 1 && m_bFlipOffsetX ? -offset : offset;
}

double cEdChara::CloneOffsetY(int clone, int facing) const {
  double offset = m_nOffsetY + static_cast<double>(clone) * m_nOffsetYPerClone;
  return facing == 1 && m_bFlipOffsetY ? -offset : offset;
}

void cEdChara::RemoveEmptyFlows(bool nameKeepsFlow) {
  // When nameKeepsFlow is set, a non-empty memo keeps a flow even if it is empty; otherwise
  // IsEmpty alone decides.
  auto removable = [nameKeepsFlow](cEdFlow& flow) {
    if (nameKeepsFlow) {
      if (StrLenFixed(flow.m_strMemo) > 0) return false;
    }
    return flow.IsEmpty();
  };
  // The erase–remove idiom keeps the surviving flows in their order.
  m_vFlow.erase(std::remove_if(m_vFlow.begin(), m_vFlow.end(), removable), m_vFlow.end());
}

// Only the flows are checked; the character's own fields are not.
void cEdChara::CheckRefs() {
  for (cEdFlow& flow : m_vFlow) flow.CheckRefs();
}

bool cEdChara::operator==(const cEdChara& other) const {
  // A graphic of 0 on both sides makes the characters equal whatever else differs. If only one
  // side is 0, the full comparison below decides.
  if (m_nGraphicNo == 0 && other.m_nGraphicNo == 0) return true;
  return SameHead(other) && m_vFlow == other.m_vFlow;
}

// ---------------------------------------------------------------------------------------
// Vocabulary

const char* const ControlNames[3] = {"プレイヤー", "コンピューター", ""};
// Each name table ends with an empty string after its choices.
const char* const PlayerNumberNames[2] = {"1", ""};
const char* const FlightNames[5] = {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)",
                                    "ON (ブロックに当たると即死)", ""};
const char* const InvincibleNames[4] = {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)",
                                        ""};
const char* const BlockCharaNames[3] = {"OFF", "ON", ""};
// CellScaleNames is ScaleNames without its first entry, so the same scale sits one index lower
// there.
const char* const ScaleNames[11] = {"しない", "×4",  "×9",  "×16",  "×25", "×36",
                                    "×49",    "×64", "×81", "×100", ""};
const char* const CellScaleNames[10] = {"×4",  "×9",  "×16", "×25",  "×36",
                                        "×49", "×64", "×81", "×100", ""};
const char* const SightNames[6] = {"画面内全て",           "キャラを中心とした円形",
                                   "キャラの前方に円形",   "キャラを中心とした正方形",
                                   "キャラの前方に正方形", ""};
const char* const ContactAreaNames[5] = {"キャラ対キャラの当たり判定範囲（推奨）",
                                         "キャラ対ショットの当たり判定範囲",
                                         "ショット対キャラの当たり判定範囲", "32×32", ""};
const char* const ActionRangeNames[5] = {"画面内", "X座標のみ画面内", "Y座標のみ画面内", "全範囲",
                                         ""};
const char* const ActionJudgeNames[4] = {"範囲かグループが真なら成立",
                                         "一度範囲かグループが真になると、以後無条件で成立",
                                         "範囲とグループが偽なら成立", ""};
const char* const EffectModeNames[4] = {"通常実行", "反転実行", "往復実行", ""};
