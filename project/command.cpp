/*
 * Defines commands, the steps inside flows. Each has a type, with a parameter count taken from
 * CommandTypes for flow commands or ItemCommandTypes for item commands, plus an optional move
 * record and shot record, nested sub-flows and a list of integer parameters. Read takes these in
 * that order, then upgrades parameter layouts from older files, drops test-play-only flows and
 * clamps references to the database. Write clamps first and then mirrors that order. Copies clone
 * the held records, so a copy never shares a move or shot with its source. The nesting depth of
 * sub-flows is counted per thread while reading.
 */
#include "project/command.h"

#include <algorithm>

#include "project/block.h"
#include "project/chara.h"
#include "project/data_context.h"
#include "project/database.h"
#include "project/flow.h"
#include "project/item.h"
#include "project/object_base.h"
#include "project/object_versions.h"
#include "project/record_list.h"

// The index is the flow type number; the number after each name is nParams, the parameter count
// that ClampRefs and BlankCommand size the list to.
constexpr CommandTypeInfo CommandTypes[kCommandTypes] = {
    {"", 0},
    {"ウエイト", 0},
    {"直線移動", 0},
    {"地上折り返し移動", 0},
    {"円移動", 0},
    {"突撃移動", 0},
    {"誘導移動", 0},
    {"画面外回避移動", 0},
    {"移動の無効化", 0},
    {"向き変更", 1},
    {"ジャンプ", 5},
    {"ショット", 0},
    {"ソード", 0},
    {"ブロック召喚", 0},
    {"キャラ召喚", 0},
    {"アイテム召喚", 0},
    {"フローの操作", 3},
    {"ステージクリア", 9},
    {"ゲームウエイト", 1},
    {"メッセージ", 17},
    {"ワープ", 0},
    {"ターゲットの設定", 10},
    {"ステータスの操作", 18},
    {"ステータスの操作2", 3},
    {"アイテムの取得", 2},
    {"グラフィックの変更", 3},
    {"基本アニメセットの変更", 1},
    {"アニメの実行", 1},
    {"エフェクトの実行", 8},
    {"キャラエフェクトの実行", 3},
    {"画面エフェクトの実行", 3},
    {"ピクチャーの表示", 14},
    {"画面の色を変更", 8},
    {"背景の変更", 2},
    {"効果音の再生", 1},
    {"BGMの再生", 2},
    {"コードの実行", 0},
};

// Item types 2 to 21 are the flow types 17 to 36.
constexpr CommandTypeInfo ItemCommandTypes[kItemCommandTypes] = {
    {"", 0},          {"フローの変更", 2}, CommandTypes[17], CommandTypes[18], CommandTypes[19],
    CommandTypes[20], CommandTypes[21],    CommandTypes[22], CommandTypes[23], CommandTypes[24],
    CommandTypes[25], CommandTypes[26],    CommandTypes[27], CommandTypes[28], CommandTypes[29],
    CommandTypes[30], CommandTypes[31],    CommandTypes[32], CommandTypes[33], CommandTypes[34],
    CommandTypes[35], CommandTypes[36],
};

const CommandTypeInfo& CommandTypeOf(int itemCommand, int type) {
  // A type outside its table falls back to entry 0, which has no parameters. For example, flow
  // type 40 gives nParams 0, so ClampRefs would empty that command's parameters.
  if (itemCommand) return ItemCommandTypes[InRange(type, kItemCommandTypes) ? type : 0];
  return CommandTypes[InRange(type, kCommandTypes) ? type : 0];
}

namespace {

// Sub-flows of commands hold commands of their own. Files of the program nest them one
// level deep (an item's "フローの変更"); a file nesting them deeper than this is broken.
constexpr int kMaxSubFlowDepth = 16;
// Raised around each nested ReadFlowList, whose commands call Read again. It is thread_local so
// that readers on different threads keep separate counts.
thread_local int g_nSubFlowDepth = 0;

template <class T>
std::shared_ptr<T> CloneHeld(const std::shared_ptr<T>& held) {
  // A deep copy; a null pointer stays null.
  return held ? std::make_shared<T>(*held) : nullptr;
}

template <class T>
bool SameHeld(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
  // Two missing records are equal, and one missing record makes the pair unequal; otherwise the
  // contents are compared.
  if (!a || !b) return !a && !b;
  return *a == *b;
}

// A held record: a 32-bit flag, 1 when the record follows, 0 when there is none.
template <class T>
void ReadHeld(std::FILE* file, std::shared_ptr<T>& held) {
  uint32_t flag = ReadCount(file);
  // The reset comes first so that a missing or failed record never leaves the previous one in
  // place.
  held.reset();
  if (flag == 0) return;
  // Any flag other than 0 or 1 marks the file as failed and leaves the record empty.
  if (flag != 1) {
    MarkReadFailed(file);
    return;
  }
  held = std::make_shared<T>();
  held->Read(file);
}

template <class T>
void WriteHeld(std::FILE* file, const std::shared_ptr<T>& held) {
  WriteCount(file, held ? 1 : 0);
  if (held) held->Write(file);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// cEdCommand

cEdCommand::cEdCommand() { SetDefault(); }

// The base copy runs first, and operator= then copies the fields again and clones the held
// records.
cEdCommand::cEdCommand(const cEdCommand& other) : cEdData(other) { *this = other; }

cEdCommand& cEdCommand::operator=(const cEdCommand& other) {
  if (this == &other) return *this;
  Copy(other);  // every registered field and the text
  m_pMove = CloneHeld(other.m_pMove);
  m_pShot = CloneHeld(other.m_pShot);
  m_vFlow = other.m_vFlow;
  m_vParam = other.m_vParam;
  return *this;
}

cEdCommand::~cEdCommand() = default;

// The offscreen sound mute is the only field not left at its Clear value.
void cEdCommand::SetDefault() {
  Clear();
  m_bSoundOffscreenMute = 1;
  m_pMove.reset();
  m_pShot.reset();
  m_vFlow.clear();
  m_vParam.clear();
}

// The list is the same for every version; older layouts differ only in m_vParam, which Upgrade
// handles.
void cEdCommand::RegisterFields(int) {
  ClearFields();
  AddField(m_bItemCommand);
  AddField(m_nType);
  AddField(m_nTime);
  AddField(m_nTimePerClone);
  AddField(m_bParallel);
  AddField(m_nSound);
  AddField(m_bSoundOffscreenMute);
  AddField(m_nAnime);
  AddString(m_strText);
}

void cEdCommand::Read(std::FILE* file) {
  cEdData::Read(file);
  ReadHeld(file, m_pMove);
  ReadHeld(file, m_pShot);
  // The depth is decremented after the nested read so that sibling commands read at the same
  // depth. Past the limit, the list is only accepted empty: a count of 0 is consumed, and anything
  // else fails the file.
  if (g_nSubFlowDepth < kMaxSubFlowDepth) {
    ++g_nSubFlowDepth;
    ReadFlowList(file, m_vFlow);
    --g_nSubFlowDepth;
  } else {
    m_vFlow.clear();
    if (ReadCount(file) != 0) MarkReadFailed(file);
  }
  ReadValueVec(m_vParam, file);
  // Upgrade needs m_nType and m_vParam, so it must follow both reads.
  if (g_nReadVersion < kDataVersion) Upgrade(g_nReadVersion);
  // Each sub-flow's own commands lost theirs already: the rule holds at every depth.
  if (FlowReading().bDropTestPlayOnly) RemoveTestPlayOnlyFlows(m_vFlow);
  // Clamping last resizes the parameters to the type's count, whatever the file or Upgrade left.
  ClampRefs();
}

void cEdCommand::Write(std::FILE* file) {
  // Clamping first makes the written parameter count match the type.
  ClampRefs();
  cEdData::Write(file);
  WriteHeld(file, m_pMove);
  WriteHeld(file, m_pShot);
  WriteRecordVec(m_vFlow, file);
  WriteValueVec(m_vParam, file);
}

// An out-of-range flow type gives kCmdNone.
int cEdCommand::FlowType() const {
  if (!m_bItemCommand) {
    if (InRange(m_nType, kCommandTypes)) return m_nType;
    return kCmdNone;
  }
  // Item types 0 and kItemCmdFlowChange have no flow counterpart. Later item types map onto flow
  // types as the pairing in ItemCommandTypes shows, so item type 2 answers as flow type 17.
  if (m_nType > kItemCmdFlowChange && m_nType < kItemCommandTypes) {
    return m_nType + kItemToFlowType;
  }
  return kCmdNone;
}

// Each step is guarded by the version and the type and runs in version order, so a later step sees
// the results of earlier ones. FlowType lets item commands upgrade like their flow counterparts.
void cEdCommand::Upgrade(int v) {
  cVector<int32_t>& p = m_vParam;
  auto resize = [&p](size_t n) { p.resize(n, 0); };
  // Resizes to n, then opens index i for value: the parameters from i move up one place
  // and the last one drops out.
  auto insert = [&p, &resize](size_t n, int i, int32_t value) {
    // For example, insert(10, 2, 0) pads the list to 10, moves the old p[2]..p[8] to p[3]..p[9]
    // and sets p[2] to 0; the old p[9] is lost.
    resize(n);
    for (int k = static_cast<int>(n) - 1; k > i; --k) p[k] = p[k - 1];
    p[i] = value;
  };
  // The steps that change parameters in place apply only to lists that hold them.
  auto has = [&p](int index) { return static_cast<size_t>(index) < p.size(); };
  // Raises a stored number by one (wrapping round at the top, as 32-bit numbers do).
  auto raise = [](int32_t& value) {
    // The addition is done in uint32_t so that INT32_MAX wraps to INT32_MIN instead of overflowing
    // a signed number.
    value = static_cast<int32_t>(static_cast<uint32_t>(value) + 1u);
  };
  // A status item inserted at `at` moved the later ones up one place, on either side of
  // a status operation (as in status conditions).
  auto raiseStatusItems = [&p, &has, &raise](int at) {
    // Each side checks that the list is long enough before reading its indices. For example, with
    // at = 10, a stored 12 becomes 13 and a stored 9 stays.
    if (has(4) && p[0] == 0 && p[3] != 2 && p[4] >= at) raise(p[4]);
    if (has(13) && p[6] == 2 && p[12] != 2 && p[13] >= at) raise(p[13]);
  };

  const int type = FlowType();
  // resize pads with zeros or truncates to the count of that time.
  if (v < kVersionStageClearParams && type == kCmdStageClear) resize(9);
  if (v < kVersionBgmLoop && type == kCmdBgm) {
    resize(2);
    p[1] = 1;  // loop
  }
  if (v < kVersionDefence && type == kCmdStatus) raiseStatusItems(10);
  if (v < kVersionTargetParam && type == kCmdTarget) insert(10, 2, 0);
  if (v < kVersionPictureParam && type == kCmdPicture) insert(14, 6, 1);
  if (v < kVersionEffectCommandMode && (type == kCmdCharaEffect || type == kCmdScrEffect)) {
    insert(3, 1, 0);
  }
  if (v < kVersionCharaIdItem) {
    // Summon commands lose all their parameters, and flow operations are padded or cut to 3.
    if (type == kCmdSummonChara || type == kCmdSummonItem) resize(0);
    if (type == kCmdFlowOp) resize(3);
    if (type == kCmdStatus) raiseStatusItems(5);
  }
  if (v < kVersionScrollSync && type == kCmdStatus2 && has(1) && p[0] != 2 && p[1] > 5) {
    raise(p[1]);
  }
  if (v < kVersionShotCellFrom1 && type == kCmdGraphic && has(1) && p[0] == kGraphicShot) {
    p[1] = ShotCellFrom1(p[1]);
  }
  // A command saved without the record its type needs has nothing to upgrade there.
  if (v < kVersionShotRecordCellFrom1 && type == kCmdShot && m_pShot) {
    m_pShot->m_nGraphicNo = static_cast<int16_t>(ShotCellFrom1(m_pShot->m_nGraphicNo));
  }
  if (v < kVersionChargeMoveAngle && type == kCmdChargeMove && m_pMove) {
    m_pMove->m_nAngle = 0;
    m_pMove->m_nAnglePerClone = 0;
    m_pMove->m_bMirrorRotation = 1;
  }
  if (v < kVersionMessageParams) {
    if (type == kCmdMessage) {
      resize(17);
      p[10] = 1;
    }
    if (type == kCmdPicture) {
      resize(14);
      p[11] = 0;
    }
  }
  if (v < kVersionMessageAdvance && type == kCmdMessage && has(10)) {
    // This overrides the 1 set just above for files older than both versions. For example, p[0] of
    // 7 gives 1 and p[0] of 3 gives 0.
    p[10] = (p[0] == 0 || p[0] == 7) ? 1 : 0;
  }
  if (v < kVersionMessageWindow) {
    if (type == kCmdMessage) {
      // The resize guarantees room for p[11] to p[15] before the copy.
      resize(17);
      const int32_t window[5] = {0, 0, 0, 1, 0};
      std::copy(window, window + 5, p.begin() + 11);
    }
    if (type == kCmdPicture) {
      resize(14);
      p[12] = 0;
      p[13] = 0;
    }
  }
  if (v < kVersionMessageParam16 && type == kCmdMessage) {
    resize(17);
    p[16] = 1;
  }
}

void cEdCommand::ClampRefs() {
  const cEdDatabase& db = Database();
  // Out-of-range animation and sound references become 0, meaning none.
  if (!InRange(m_nAnime, db.m_vAnime.size())) m_nAnime = 0;
  if (!InRange(m_nSound, db.m_vSound.size())) m_nSound = 0;
  m_vParam.resize(static_cast<size_t>(CommandTypeOf(m_bItemCommand, m_nType).nParams), 0);

  // Parameter 0 of these types names a database entry; one outside it becomes entry 1.
  auto clampParam0 = [this](size_t size) {
    // The empty check keeps types whose count is 0 from indexing. A bad entry becomes 1, while the
    // animation set below uses 0 instead.
    if (!m_vParam.empty() && !InRange(m_vParam[0], size)) m_vParam[0] = 1;
  };
  switch (FlowType()) {
    case kCmdSword:
      if (m_pShot) {
        if (!InRange(m_pShot->m_nMoveType, db.m_vSwordType.size())) m_pShot->m_nMoveType = 0;
        // For swords the time is always derived from the sword type's frames, so any stored time
        // is replaced.
        m_nTime = SwordTypeTotal(db, m_pShot->m_nMoveType);
      }
      break;
    case kCmdAnimeSet:
      if (!m_vParam.empty() && !InRange(m_vParam[0], db.m_vAnimeSet.size())) m_vParam[0] = 0;
      break;
    case kCmdAnime:
      clampParam0(db.m_vAnime.size());
      break;
    case kCmdEffect:
      clampParam0(db.m_vEffect.size());
      break;
    case kCmdCharaEffect:
      clampParam0(db.m_vCharaEffect.size());
      break;
    case kCmdScrEffect:
      clampParam0(db.m_vScrEffect.size());
      break;
    case kCmdPicture:
      clampParam0(db.m_vPicture.size());
      break;
    case kCmdSound:
      clampParam0(db.m_vSound.size());
      break;
    case kCmdBgm:
      clampParam0(db.m_vBgm.size());
      break;
    default:
      break;
  }
  // Sub-flows are clamped recursively, down to every nested command.
  for (cEdFlow& flow : m_vFlow) flow.ClampRefs();
}

namespace {

// A summon names its palette 0 (common) or 1 (stage); an entry outside it becomes 1. Other
// palette codes are left alone.
template <class T>
void CheckSummon(cEdShot& shot) {
  // The palette is passed plus one, the same shift used for the get-item parameters in CheckRefs.
  if (OutsidePalette<T>(shot.m_nSummonPalette + 1, shot.m_nSummonIndex)) shot.m_nSummonIndex = 1;
}

}  // namespace

void cEdCommand::CheckRefs() {
  const int type = FlowType();
  // An item reference outside its palette is cleared to no palette and index 0 rather than reset
  // to 1.
  if ((type == kCmdShot || type == kCmdSword) && m_pShot) {
    cEdShot& shot = *m_pShot;
    if (OutsidePalette<cEdItem>(shot.m_nItemPalette, shot.m_nItemIndex)) {
      shot.m_nItemPalette = kPaletteNone;
      shot.m_nItemIndex = 0;
    }
  }
  if (m_pShot) {
    if (type == kCmdSummonBlock) CheckSummon<cEdBlock>(*m_pShot);
    if (type == kCmdSummonChara) CheckSummon<cEdChara>(*m_pShot);
    if (type == kCmdSummonItem) CheckSummon<cEdItem>(*m_pShot);
  }
  // "アイテムの取得": parameter 0 is the palette (0 common, 1 stage), 1 the item.
  if (type == kCmdGetItem && m_vParam.size() >= 2 && (m_vParam[0] == 0 || m_vParam[0] == 1) &&
      OutsidePalette<cEdItem>(m_vParam[0] + 1, m_vParam[1])) {
    m_vParam[1] = 1;
  }
  // Sub-flows are checked recursively.
  for (cEdFlow& flow : m_vFlow) flow.CheckRefs();
}

bool cEdCommand::operator==(const cEdCommand& other) const {
  // The held records and sub-flows are compared by content, not by pointer.
  return IsEqual(*this, other) && SameHeld(m_pMove, other.m_pMove) &&
         SameHeld(m_pShot, other.m_pShot) && m_vParam == other.m_vParam && m_vFlow == other.m_vFlow;
}

// Any nonzero itemCommand is stored as 1. The parameters are zeroed to the type's count, and no
// move or shot record is made; NewMove and NewShot add those.
cEdCommand BlankCommand(int itemCommand, int type, int tenths) {
  cEdCommand command;
  command.m_bItemCommand = static_cast<decltype(command.m_bItemCommand)>(itemCommand ? 1 : 0);
  command.m_nType = static_cast<decltype(command.m_nType)>(type);
  command.m_nTime = static_cast<decltype(command.m_nTime)>(tenths);
  command.m_vParam.assign(static_cast<size_t>(CommandTypeOf(itemCommand, type).nParams), 0);
  return command;
}

void NewMove(cEdCommand& command) { command.m_pMove = std::make_shared<cEdMove>(); }
void NewShot(cEdCommand& command) { command.m_pShot = std::make_shared<cEdShot>(); }

void ReadCommandList(std::FILE* file, cVector<cEdCommand>& list) { ReadRecordList(list, file); }

int16_t SwordTypeTotal(const cEdDatabase& database, int swordType) {
  // An out-of-range sword type totals 0.
  if (!InRange(swordType, database.m_vSwordType.size())) return 0;
  return CappedFrameTotal(database.m_vSwordType[swordType].m_vFrame);
}

int MapSourceId(int index, int facingRight) {
  static const int kDirections[9] = {0, 2, 3, 6, 7, 8, 9, 10, 11};
  // Indexes 1 to 8 come from the table, for example 3 gives 6. Anything else gives 3 when
  // facingRight is nonzero and 2 otherwise.
  if (index >= 1 && index <= 8) return kDirections[index];
  return facingRight ? 3 : 2;
}
