// Each control of the command pages, the condition pages, the key-condition dialog and the
// flow change's page writes its own field and shows its own field. Over the fixture
// project's records (tests/editor/fixture), under Xvfb: every page is opened as its chooser
// opens it for an existing row, over the fixture's command of its type (or condition of
// its kind), in rounds (tests/editor/fixture/field_rounds.h). The tables below name, per
// page and control id, the field of the command, movement, shot, condition or
// key-condition record that the control edits, with its range and its offset, as the
// pages are described; they are not the pages' binding tables. The enable tables name,
// per command page, condition page and the key-condition dialog, each control that enables
// others and the controls it enables (tests/editor/fixture/enable_table.h).
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/report.h"
#include "editor/controls/input_dialogs.h"
#include "editor/flow/command_dialog.h"
#include "editor/flow/command_page.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/condition_dialog.h"
#include "editor/flow/condition_rc.h"
#include "editor/flow/flow_change_dialog.h"
#include "editor/flow/flow_change_dialog_rc.h"
#include "editor/flow/key_condition_dialog.h"
#include "editor/objects/actor_lists.h"
#include "editor/objects/flow_page_rules.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/project_load.h"
#include "project/command.h"
#include "project/condition.h"
#include "project/database.h"
#include "project/flow.h"
#include "project/move_shot.h"
#include "project/palette.h"
#include "project/stage.h"
#include "tests/editor/fixture/enable_table.h"
#include "tests/editor/fixture/field_rounds.h"
#include "tests/editor/fixture/fixture_commands.h"
#include "tests/editor/fixture/fixture_project.h"
#include "tests/editor/fixture/modal_steps.h"
#include "tests/editor/flow/condition_window_support.h"
#include "tests/support/test_support.h"

namespace {

using field_rounds::Field;
using page_probe::Shown;
using C = cEdCommand;
using Table = std::vector<Field<C>>;

// ---- the fields of a command ----

Field<C> Param(uint16_t id, int index, int64_t offset = 0) {
  return field_rounds::At<C>(id, "parameter " + std::to_string(index),
                             [index](C& c) -> int32_t& { return c.m_vParam[index]; }, offset);
}
template <class T>
Field<C> Cmd(uint16_t id, const char* name, T C::*member) {
  return field_rounds::Member<C>(id, name, member);
}
template <class T>
Field<C> Move(uint16_t id, const char* name, T cEdMove::*member) {
  return field_rounds::At<C>(id, std::string("move ") + name,
                             [member](C& c) -> T& { return c.GetMove()->*member; });
}
template <class T>
Field<C> Shot(uint16_t id, const char* name, T cEdShot::*member, int64_t offset = 0) {
  return field_rounds::At<C>(id, std::string("shot ") + name,
                             [member](C& c) -> T& { return c.GetShot()->*member; }, offset);
}
Field<C> ShotParam(uint16_t id, const char* name, int16_t (cEdShot::*member)[3], int k) {
  return field_rounds::At<C>(id, std::string("shot ") + name + "[" + std::to_string(k) + "]",
                             [member, k](C& c) -> int16_t& { return (c.GetShot()->*member)[k]; });
}

#define CMD(id, field) Cmd(id, #field, &C::field)
#define MOVE(id, field) Move(id, #field, &cEdMove::field)
#define SHOT(id, field) Shot(id, #field, &cEdShot::field)

Table Join(std::initializer_list<Table> parts) {
  Table all;
  for (const Table& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// "実行時間(1/10s)", its "＋分身値×" and "並列実行".
Table TimeGroup() {
  return {CMD(1113, m_nTime).Range(1, 9999), CMD(1115, m_nTimePerClone).Range(-500, 500),
          CMD(1117, m_bParallel)};
}
Field<C> Anime() { return CMD(1263, m_nAnime); }
Field<C> Sound() { return CMD(1131, m_nSound); }
Field<C> Offscreen() { return CMD(1435, m_bSoundOffscreenMute); }

// The parallel flag of a page that pauses: set on OK exactly when the pause is off.
Field<C> ParallelFromPause(int pauseParam) {
  return field_rounds::Derived<C>(
      "m_bParallel from the pause", [](C& c) -> int8_t& { return c.m_bParallel; },
      [pauseParam](const C& c) { return c.m_bParallel == (c.m_vParam[pauseParam] == 0 ? 1 : 0); });
}

// The five linear moves: what all show, and by template what each shows more.
Table LinearMove(int type) {
  Table table = Join({TimeGroup(),
                      {MOVE(1126, m_nTimingMode).Items(3), MOVE(1118, m_nSpeed).Range(-200, 200),
                       MOVE(1120, m_nSpeedPerClone).Range(-200, 200),
                       MOVE(1122, m_nDistance).Range(1, 64),
                       MOVE(11240, m_nDistancePerClone).Range(-40, 40),
                       MOVE(1131, m_nDistanceUnit).Items(2), MOVE(1143, m_bInertia),
                       MOVE(1139, m_nMaxSpeed).Range(0, 200),
                       MOVE(1141, m_dTurnSpeedFactor).Range(0, 990), MOVE(1400, m_bNoMoveAnime),
                       Anime()}});
  const Table targetXY = {
      MOVE(1135, m_nTargetX).Range(-640, 640), MOVE(1137, m_nTargetXDots).Range(-640, 640),
      MOVE(1144, m_bFlipX), MOVE(1388, m_nTargetY).Range(-640, 640),
      MOVE(1390, m_nTargetYDots).Range(-640, 640), MOVE(1145, m_bFlipY)};
  const Table angle = {MOVE(1130, m_nAngle).Range(-7200, 7200),
                       MOVE(1133, m_nAnglePerClone).Range(-7200, 7200),
                       MOVE(1150, m_bMirrorRotation)};
  switch (type) {
    case kCmdLineMove:
      return Join({table, targetXY, angle,
                   {MOVE(1127, m_nDirMode).Items(2), MOVE(1128, m_nDirection).Items(13),
                    MOVE(1398, m_bReverseOnTurn), MOVE(1129, m_nTargetMode).Items(4),
                    MOVE(1397, m_bTargetXOn), MOVE(1149, m_bTargetYOn),
                    MOVE(1146, m_bUntilTarget), MOVE(1147, m_bAntiJitter),
                    MOVE(1396, m_bNoHorizontal), MOVE(1148, m_bNoVertical),
                    MOVE(1399, m_bKeepFacing)}});
    case kCmdGroundMove:
      return table;
    case kCmdChargeMove:
      return Join({table, targetXY, angle,
                   {MOVE(1146, m_bNoHorizontal), MOVE(1148, m_bNoVertical),
                    MOVE(1399, m_bKeepFacing)}});
    case kCmdHomingMove:
      return Join({table, targetXY,
                   {MOVE(1147, m_bAntiJitter), MOVE(1146, m_bNoHorizontal),
                    MOVE(1148, m_bNoVertical), MOVE(1399, m_bKeepFacing),
                    MOVE(1169, m_nRadius).Range(0, 10), MOVE(1171, m_nRadiusPerClone).Range(0, 10)}});
    default:  // "画面外回避移動"
      return Join({table, {MOVE(1128, m_nDirection).Items(13), MOVE(1399, m_bKeepFacing)}});
  }
}

Table CircleMove() {
  return Join({TimeGroup(),
               {MOVE(1264, m_nDirection).Items(4), MOVE(1144, m_bFlipX), MOVE(1145, m_bFlipY),
                MOVE(1146, m_bNoHorizontal), MOVE(1148, m_bNoVertical), MOVE(1399, m_bKeepFacing),
                MOVE(1126, m_nTimingMode).Items(2), MOVE(1118, m_nSpeed).Range(-180, 180),
                MOVE(1120, m_nSpeedPerClone).Range(-180, 180),
                MOVE(1382, m_nAngle).Range(-7200, 7200),
                MOVE(1384, m_nAnglePerClone).Range(-7200, 7200),
                MOVE(1124, m_nDistance).Range(-7200, 7200),
                MOVE(11241, m_nDistancePerClone).Range(-7200, 7200),
                MOVE(1183, m_nRadius).Range(0, 20), MOVE(1386, m_nRadiusPerClone).Range(-20, 20),
                MOVE(1400, m_bNoMoveAnime), Anime()}});
}

// The formation group of the shot and the summons: its parameters take the ranges of
// the formation shown, so no range is named for them.
Table FormationGroup() {
  return {SHOT(12641, m_nFormation).Items(6),
          ShotParam(1041, "m_anFormationParam", &cEdShot::m_anFormationParam, 0),
          ShotParam(1042, "m_anFormationParam", &cEdShot::m_anFormationParam, 1),
          ShotParam(1043, "m_anFormationParam", &cEdShot::m_anFormationParam, 2),
          SHOT(1069, m_nCount).Range(1, 127), SHOT(1136, m_nAimTarget).Items(3),
          SHOT(1128, m_nDirection).Items(13), SHOT(1040, m_nOriginX).Range(-640, 640),
          SHOT(1053, m_bFlipOriginX), SHOT(1048, m_nOriginY).Range(-640, 640),
          SHOT(1055, m_bFlipOriginY)};
}

// The item a shot or a sword gives: "なし", "コモンパレット", "ステージパレット" (a stage
// palette entry is edited here), and the entry (position + 1).
Table GivenItem() {
  return {SHOT(1270, m_nItemPalette).Items(3), Shot(12640, "m_nItemIndex", &cEdShot::m_nItemIndex, 1)};
}

Table ShotPage() {
  return Join(
      {TimeGroup(), FormationGroup(), GivenItem(),
       {SHOT(1036, m_nGraphicNo).Range(1, 120), SHOT(1147, m_bTransparent), SHOT(1256, m_nZ).Range(0, 7),
        SHOT(1259, m_nClones).Range(0, 20), SHOT(1063, m_bAimAtTarget),
        SHOT(1130, m_nAngleOffset).Range(-7200, 7200),
        SHOT(1133, m_nAngleOffsetPerClone).Range(-7200, 7200), SHOT(1158, m_bMirrorRotation),
        SHOT(11135, m_nSpread).Range(0, 180), SHOT(1062, m_bAngleMovesOrigin),
        SHOT(1046, m_nOriginXPerClone).Range(-640, 640),
        SHOT(1050, m_nOriginYPerClone).Range(-640, 640), Anime(), Sound(), Offscreen(),
        SHOT(1261, m_nFaction).Range(0, 7), SHOT(1148, m_bSameFaction),
        Shot(1266, "m_nGiant", &cEdShot::m_nGiant, 1).Items(10), SHOT(1265, m_nMoveType).Items(10),
        ShotParam(1044, "m_anMoveParam", &cEdShot::m_anMoveParam, 0),
        ShotParam(1058, "m_anMoveParam", &cEdShot::m_anMoveParam, 1),
        ShotParam(1060, "m_anMoveParam", &cEdShot::m_anMoveParam, 2), SHOT(1064, m_bScrollSync),
        SHOT(1118, m_nSpeed).Range(-200, 200), SHOT(1120, m_nSpeedPerClone).Range(-200, 200),
        SHOT(1177, m_bAccelOn), SHOT(1126, m_nAccel).Range(-200, 200),
        SHOT(1129, m_nAccelPerClone).Range(-200, 200), SHOT(1176, m_bRangeOn),
        SHOT(1122, m_nRange).Range(0, 64), SHOT(11240, m_nRangePerClone).Range(-40, 40),
        SHOT(1157, m_bNoVanishAtEnd), SHOT(1393, m_bLifeOn), SHOT(1394, m_nLife).Range(1, 999),
        SHOT(11241, m_nLifePerClone).Range(-99, 99), SHOT(1146, m_nVanishOnShot),
        SHOT(1124, m_nVanishValue).Range(1, 9), SHOT(1149, m_nPierceBlocks),
        SHOT(1150, m_nPierceCharas), SHOT(1159, m_nPierceBlockCharas),
        SHOT(1065, m_nPower).Range(-999999, 999999), SHOT(1067, m_nImpact).Range(-20, 20),
        SHOT(1230, m_nEffect)}});
}

Table SwordPage() {
  return Join({GivenItem(),
               {CMD(1117, m_bParallel), CMD(1113, m_nTime).Range(1, 9999),
                SHOT(1261, m_nFaction).Range(0, 7), SHOT(1148, m_bSameFaction),
                SHOT(1221, m_nMoveType), Shot(1266, "m_nGiant", &cEdShot::m_nGiant, 1).Items(10),
                SHOT(1065, m_nPower).Range(-999999, 999999), SHOT(1067, m_nImpact).Range(-20, 20),
                SHOT(1230, m_nEffect), SHOT(1147, m_bTransparent), SHOT(1256, m_nZ).Range(0, 7),
                Anime(), Sound(), Offscreen()}});
}

Table SummonPage(int type) {
  Table table = Join({TimeGroup(), FormationGroup(),
                      {SHOT(1379, m_nSummonPalette).Items(2),
                       Shot(1385, "m_nSummonIndex", &cEdShot::m_nSummonIndex, 1), Anime(), Sound(),
                       Offscreen()}});
  const Table life = {SHOT(1393, m_bRangeOn), SHOT(1394, m_nRange).Range(1, 9999)};
  switch (type) {
    case kCmdSummonBlock:
      return Join({table,
                   {SHOT(1129, m_nBlockSummonMode).Items(3), SHOT(1054, m_bFailIfPlayer),
                    SHOT(1057, m_bFailIfEnemy)}});
    case kCmdSummonChara:
      return Join({table, life,
                   {SHOT(1129, m_nSummonFactionMode).Items(3), SHOT(1261, m_nFaction).Range(0, 8),
                    SHOT(1382, m_bReverseFacing), SHOT(1381, m_bNoScore)}});
    default:
      return Join({table, life});
  }
}

Table Status2Table();

// The field table of a command type's page.
Table CommandTable(int type) {
  switch (type) {
    case kCmdWait:
    case kCmdStopMove:
      return TimeGroup();
    case kCmdLineMove:
    case kCmdGroundMove:
    case kCmdChargeMove:
    case kCmdHomingMove:
    case kCmdAvoidMove:
      return LinearMove(type);
    case kCmdCircleMove:
      return CircleMove();
    case kCmdTurn:
      return Join({TimeGroup(), {Param(1127, 0).Items(6), Anime(), Sound()}});
    case kCmdJump:
      return {Param(1178, 0).Items(3), Param(1309, 1).Range(0, 200), Param(1305, 2).Range(1, 20),
              Param(1311, 3).Range(0, 200), Param(1307, 4).Range(1, 20), Anime(), Sound(),
              Offscreen()};
    case kCmdShot:
      return ShotPage();
    case kCmdSword:
      return SwordPage();
    case kCmdSummonBlock:
    case kCmdSummonChara:
    case kCmdSummonItem:
      return SummonPage(type);
    case kCmdFlowOp:
      return {Param(1178, 0).Items(6), Param(11175, 1).Items(3), Param(1096, 2).Items(27)};
    case kCmdStageClear:
      return {Param(1313, 0).Items(3), Param(1314, 1).Range(1, 99), Param(1438, 5),
              Param(1320, 6).Range(0, 999), Param(1322, 7).Range(0, 999), Param(1324, 8).Items(3),
              Param(1437, 2), Param(1316, 3).Range(0, 999), Param(1318, 4).Range(0, 999)};
    case kCmdGameWait:
      return {Param(1113, 0).Range(0, 999)};
    case kCmdMessage:
      return {CMD(1002, m_strText), Param(1235, 9), Param(1236, 11),
              Param(1115, 16).Range(1, 9999), field_rounds::PageState<C>(1046, "common variable"),
              field_rounds::PageState<C>(1050, "stage variable"), Param(1238, 14), Param(1237, 15),
              Param(1457, 12), Param(1458, 13).Range(0, 999), Param(1232, 0).Items(9),
              Param(1206, 1).Range(0, 20), Param(1210, 2).Range(0, 15),
              Param(1040, 3).Range(-999, 999), Param(1048, 4).Range(-999, 999), Param(1234, 5),
              Param(1456, 10), Param(1233, 6).Items(3), Param(1113, 7).Range(1, 9999),
              Param(1231, 8), ParallelFromPause(8)};
    case kCmdWarp:
      return {MOVE(1127, m_nDirMode).Items(3), MOVE(1128, m_nDirection).Items(13),
              MOVE(1122, m_nDistance).Range(0, 64), MOVE(11240, m_nDistancePerClone).Range(-40, 40),
              MOVE(1129, m_nTargetMode).Items(3), MOVE(1135, m_nTargetX).Range(-640, 640),
              MOVE(1137, m_nTargetXDots).Range(-640, 640), MOVE(1144, m_bFlipX),
              MOVE(1388, m_nTargetY).Range(-640, 640), MOVE(1390, m_nTargetYDots).Range(-640, 640),
              MOVE(1145, m_bFlipY)};
    case kCmdTarget:
      return {Param(1390, 0).Items(4), Param(1261, 1).Range(0, 7), Param(1397, 2),
              Param(1391, 3).Items(3), Param(1392, 4), Param(1393, 5), Param(1396, 6),
              Param(1394, 7), Param(1395, 8), Param(1263, 9).Range(0, 99)};
    case kCmdStatus:
      // The constant and the random range take the range of the left item.
      return {Param(11175, 0).Items(2), Param(11176, 1).Items(2), Param(1402, 2, 1),
              Param(1400, 3).Items(3), Param(1401, 4), Param(1174, 5).Items(7),
              Param(11177, 6).Items(4), Param(1403, 7), Param(1048, 8), Param(1054, 9),
              Param(11179, 10).Items(2), Param(1051, 11, 1), Param(11178, 12).Items(3),
              Param(1176, 13), Param(1175, 14), Param(11180, 15).Items(3), Param(1398, 16),
              Param(1399, 17)};
    case kCmdStatus2:
      return Status2Table();
    case kCmdGetItem:
      return {Param(1408, 0).Items(2), Param(1409, 1, 1)};
    case kCmdGraphic:
      return {Param(1254, 0).Items(5), Param(1036, 1), Param(1038, 2)};
    case kCmdAnimeSet:
      return {Param(1223, 0)};
    case kCmdAnime:
      return {Param(1263, 0, 1)};
    case kCmdEffect:
      return {Param(1230, 0), Param(1232, 1).Items(5), Param(1206, 2).Range(0, 511),
              Param(1210, 3).Range(0, 511), Param(1040, 4).Range(-999, 999),
              Param(1048, 5).Range(-999, 999), Param(1208, 6).Range(1, 1000), Param(1231, 7),
              ParallelFromPause(7)};
    case kCmdCharaEffect:
      return {Param(1264, 0), Param(1178, 1).Items(3), Param(1168, 2)};
    case kCmdScrEffect:
      return {Param(1235, 0), Param(1178, 1).Items(3), Param(1168, 2)};
    case kCmdPicture:
      return {Param(1234, 0), Param(1232, 1).Items(5), Param(1206, 2).Range(0, 511),
              Param(1210, 3).Range(0, 511), Param(1040, 4).Range(-999, 999),
              Param(1048, 5).Range(-999, 999), Param(1181, 6), Param(1208, 7).Range(1, 1000),
              Param(1233, 8).Items(3), Param(1113, 9).Range(1, 9999), Param(1231, 10),
              Param(1456, 11), Param(1460, 12), Param(1461, 13).Range(0, 999),
              ParallelFromPause(10)};
    case kCmdScreenColor:
      return {Param(1245, 0).Range(0, 255), Param(1246, 1).Range(0, 255),
              Param(1247, 2).Range(0, 255), Param(1251, 3).Range(0, 100), Param(1241, 4),
              Param(1113, 5).Range(0, 999), Param(1248, 6), Param(1208, 7).Range(1, 99)};
    case kCmdBackground:
      return {Param(1259, 0).Range(1, 8), Param(1261, 1).Items(3)};
    case kCmdSound:
      return {Param(1131, 0, 1), Offscreen()};
    case kCmdBgm:
      return {Param(11222, 0), Param(1168, 1)};
    case kCmdCode:
      return {CMD(1377, m_strText).Values({Shown::Text("C5 = rand(0,5)"),
                                            Shown::Text("hp = hp + 10")}),
              field_rounds::PageState<C>(1045, "common variable"),
              field_rounds::PageState<C>(1049, "stage variable")};
    default:
      return {};
  }
}

// The value combo of "ステータスの操作2" stores the position plus the lowest value of the
// state item shown: its field as the combo shows it.
Table Status2Table() {
  Table table = {Param(11174, 0).Items(3), Param(1173, 1)};
  Field<C> value = Param(1397, 2);
  value.shown = [](const C& c) {
    const bool giant = c.m_vParam[0] != 2 && c.m_vParam[1] == 5;  // "巨大化" of a character
    return Shown::Number(c.m_vParam[2] - (giant ? 1 : 0));
  };
  table.push_back(value);
  return table;
}

// ---- the conditions and the key condition ----

using K = cEdCondition;
template <class T>
Field<K> Cond(uint16_t id, const char* name, T K::*member, int64_t offset = 0) {
  return field_rounds::Member<K>(id, name, member, offset);
}
#define COND(id, field, ...) Cond(id, #field, &K::field, ##__VA_ARGS__)

std::vector<Field<K>> ConditionTable(int kind) {
  const Field<K> value = COND(1046, m_nValue).Range(-999999, 999999);
  const Field<K> compare = COND(1048, m_nCompare).Items(6);
  switch (kind) {
    case cEdCondition::kCommonVar:
      return {COND(1045, m_nIndex, 1), value, compare};
    case cEdCondition::kStageVar:
      return {COND(1049, m_nIndex, 1), value, compare};
    case cEdCondition::kCharaVar:
      return {COND(1429, m_nIndex, 1).Items(8), value, compare};
    case cEdCondition::kStatus:
      return {COND(11175, m_nLeftType).Items(2), COND(1400, m_nActor).Items(3), COND(1401, m_nItem),
              COND(11176, m_nLeftVarKind).Items(2), COND(1402, m_nIndex, 1),
              COND(1407, m_nCompare).Items(6), COND(11177, m_nRightType).Items(4),
              COND(1403, m_nValue), COND(1048, m_nRandMin), COND(1054, m_nRandMax),
              COND(11178, m_nRightActor).Items(3), COND(1176, m_nRightItem),
              COND(11179, m_nRightVarKind).Items(2), COND(1051, m_nRightIndex, 1),
              COND(1175, m_bPercent)};
    case cEdCondition::kStatus2: {
      // The item stores position + 1 for a character's items (from "透明"), + 0 for the
      // system's; the value position + the item's lowest value (1 for "巨大化").
      Field<K> item = COND(1173, m_nItem);
      item.shown = [](const K& c) { return Shown::Number(c.m_nItem - (c.m_nActor == 2 ? 0 : 1)); };
      Field<K> state = COND(1397, m_nIndex);
      state.shown = [](const K& c) {
        return Shown::Number(c.m_nIndex - (c.m_nActor != 2 && c.m_nItem == 5 ? 1 : 0));
      };
      return {COND(11174, m_nActor).Items(3), item, state, compare};
    }
    case cEdCondition::kStatus3:
      return {COND(11174, m_nActor).Items(2), COND(1173, m_nItem).Items(4),
              COND(1048, m_nCompare).Items(2)};
    case cEdCondition::kDistance:
      return {COND(1464, m_nActor).Items(2), COND(1049, m_nDirection).Items(7),
              COND(1183, m_nValue).Range(0, 40), COND(1048, m_nCompare).Items(2)};
    default:
      return {};
  }
}

std::vector<Field<cEdKeyCond>> KeyConditionFields() {
  using Q = cEdKeyCond;
  // The combo of each key, in key order.
  const uint16_t keys[cEdKeyCond::kKeySlots] = {1089, 1091, 1092, 1093, 1094, 1095, 1096,
                                                1097, 1098, 1107, 1090, 1099, 1100, 1101,
                                                1102, 1103, 1104, 1105, 1106};
  std::vector<Field<Q>> table = {
      field_rounds::Member<Q>(1108, "m_bMirror", &Q::m_bMirror),
      field_rounds::Member<Q>(1038, "m_nTimeMin", &Q::m_nTimeMin).Range(1, 999),
      // "to" takes "from" to 999.
      field_rounds::Member<Q>(1109, "m_nTimeMax", &Q::m_nTimeMax),
      field_rounds::Member<Q>(1111, "m_bEndless", &Q::m_bEndless),
      field_rounds::Member<Q>(1112, "m_nKeyJudge", &Q::m_nKeyJudge).Items(3)};
  for (int k = 0; k < cEdKeyCond::kKeySlots; ++k) {
    table.push_back(field_rounds::At<Q>(keys[k], "key " + std::to_string(k),
                                        [k](Q& q) -> uint8_t& { return q.m_vKey[k]; })
                        .Items(3));
  }
  return table;
}

// ---- which control enables which ----

using enable_table::Check;
using enable_table::Choice;
using enable_table::Switch;

// A page's enable table over the fixture's command of its type, made ready by `ready` (the
// values its rows need beside the one each puts).
struct EnableCase {
  int type;
  const char* context;
  std::function<void(C&)> ready;
  std::vector<Switch> table;
};

std::vector<Switch> Rows(std::initializer_list<std::vector<Switch>> parts) {
  std::vector<Switch> all;
  for (const std::vector<Switch>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The linear moves' setting type: the time, the speed or the distance it leaves to be
// derived is disabled; "慣性" enables its maximum speed and turn factor, "移動アニメにしない"
// the animation.
std::vector<Switch> MoveTiming() {
  return {Choice(1126, 0, 1, {1118, 1120}, {1122, 11240, 1131}),
          Choice(1126, 1, 2, {1113, 1115}, {1118, 1120}), Check(1143, {1139, 1141}),
          Check(1400, {1263})};
}

// The formation group: the target only for "落雷" and "包囲", each parameter edit where
// the formation names its parameter; on the shot page also "ターゲットを狙って角度を設定"
// for the first three formations and "角度に応じて発射位置を変更" for "直進A" and "拡散".
std::vector<Switch> Formation(bool shot) {
  if (shot) {
    return {Choice(12641, 0, 3, {1063, 1062}, {1136, 1042, 1043}),
            Choice(12641, 5, 4, {1136, 1041}), Choice(12641, 2, 4, {1063, 1062, 1041}),
            Choice(12641, 0, 1, {1062})};
  }
  return {Choice(12641, 0, 3, {}, {1136, 1042, 1043}), Choice(12641, 5, 4, {1136, 1041}),
          Choice(12641, 2, 4, {1041})};
}

// The display position of an effect or a picture: its coordinates only for "画面座標で指定"
// and "ステージ座標で指定".
std::vector<Switch> Position() {
  return {Choice(1232, 3, 0, {1206, 1210}), Choice(1232, 4, 2, {1206, 1210})};
}

// Every page whose controls enable others, as the pages are described. A command type
// without a case has a page on which no control enables or disables another.
std::vector<EnableCase> CommandEnableCases() {
  auto move = [](std::function<void(cEdMove&)> set) {
    return [set](C& c) { set(*c.GetMove()); };
  };
  auto params = [](std::vector<std::pair<int, int>> values) {
    return [values](C& c) {
      for (const auto& [index, value] : values) c.m_vParam[index] = value;
    };
  };
  // A straight move by direction (0) or by target (1): the direction is not "入力方向", the
  // target is relative with both its coordinates on.
  auto straight = [](int8_t dirMode) {
    return [dirMode](C& c) {
      cEdMove& m = *c.GetMove();
      m.m_nDirMode = dirMode;
      m.m_nDirection = 0;
      m.m_nTargetMode = 0;
      m.m_bTargetXOn = m.m_bTargetYOn = 1;
    };
  };
  const std::vector<uint16_t> byTarget = {1129, 1397, 1149, 1146, 1147, 1135,
                                          1137, 1144, 1388, 1390, 1145};
  const std::vector<uint16_t> warpTarget = {1135, 1137, 1144, 1388, 1390, 1145, 1129};
  const std::vector<uint16_t> aimed = {1391, 1261, 1397, 1395, 1263, 1392, 1393, 1396, 1394};
  std::vector<EnableCase> cases = {
      {kCmdLineMove, ", by direction", straight(0),
       Rows({{Choice(1127, 0, 1, {1128, 1398}, byTarget), Choice(1128, 0, 12, {1150})},
             MoveTiming()})},
      {kCmdLineMove, ", by target", straight(1),
       Rows({{Choice(1127, 1, 0, byTarget, {1128, 1398}), Choice(1129, 0, 2, {1144, 1145}),
              Choice(1129, 1, 3, {1144, 1145}), Check(1397, {1135, 1137, 1144}),
              Check(1149, {1388, 1390, 1145})},
             MoveTiming()})},
      {kCmdGroundMove, "", nullptr, MoveTiming()},
      {kCmdChargeMove, "", nullptr, MoveTiming()},
      {kCmdHomingMove, "", nullptr, MoveTiming()},
      {kCmdAvoidMove, "", nullptr, MoveTiming()},
      {kCmdCircleMove, "", nullptr,
       {Choice(1126, 0, 1, {1113, 1115}, {1118, 1120}), Check(1400, {1263})}},
      {kCmdJump, "", nullptr,
       {Choice(1178, 2, 0, {1309, 1311, 1307}), Choice(1178, 2, 1, {1309, 1311, 1307})}},
      {kCmdShot, "", nullptr,
       Rows({{Check(1148, {}, {1261}), Check(1177, {1126, 1129}), Check(1176, {1122, 11240, 1157}),
              Check(1393, {1394, 11241}), Check(1146, {1124}), Choice(1270, 1, 0, {12640}),
              Choice(1265, 5, 0, {1044, 1058, 1060}), Choice(1265, 2, 1, {1058}),
              Choice(1265, 8, 9, {1058, 1060})},
             Formation(true)})},
      {kCmdSword, "", nullptr, {Check(1148, {}, {1261}), Choice(1270, 1, 0, {12640})}},
      {kCmdSummonBlock, "", nullptr,
       Rows({{Choice(1129, 0, 1, {1379, 1385, 1054, 1057}),
              Choice(1129, 2, 1, {1379, 1385, 1054, 1057})},
             Formation(false)})},
      {kCmdSummonChara, "", nullptr,
       Rows({{Check(1393, {1394}), Choice(1129, 2, 0, {1261}), Choice(1129, 2, 1, {1261})},
             Formation(false)})},
      {kCmdSummonItem, "", nullptr, Rows({{Check(1393, {1394})}, Formation(false)})},
      {kCmdFlowOp, "", nullptr, {Choice(11175, 2, 0, {1096}), Choice(11175, 2, 1, {1096})}},
      {kCmdStageClear, "", nullptr,
       {Choice(1313, 1, 0, {1314}), Choice(1313, 1, 2, {1314}), Check(1438, {1320, 1322, 1324}),
        Check(1437, {1316, 1318})}},
      // Not erased; the variable shown and updated, at "画面座標で指定", for a time.
      {kCmdMessage, "", params({{15, 0}, {9, 1}, {11, 1}, {0, 7}, {6, 2}, {12, 1}}),
       {Check(1237, {},
              {1002, 1235, 1236, 1115, 1238, 1232, 1206, 1210, 1040, 1048, 1234, 1456, 1233, 1113,
               1231}),
        Check(1235, {1236, 1115}), Check(1236, {1115}), Choice(1232, 7, 0, {1206, 1210}),
        Choice(1232, 8, 6, {1206, 1210}), Choice(1233, 2, 1, {1113, 1231}),
        Choice(1233, 1, 0, {1456}), Check(1457, {1458})}},
      {kCmdWarp, "",
       move([](cEdMove& m) {
         m.m_nDirMode = 2;
         m.m_nTargetMode = 0;
       }),
       {Choice(1127, 2, 0, warpTarget, {1128, 1122, 11240}),
        Choice(1127, 2, 1, warpTarget, {1128, 1122, 11240}), Choice(1129, 0, 1, {1144, 1145}),
        Choice(1129, 0, 2, {1144, 1145})}},
      // "最も近いキャラ", not of every force, by its ID.
      {kCmdTarget, "", params({{0, 2}, {2, 0}, {8, 1}}),
       {Choice(1390, 2, 0, aimed), Choice(1390, 2, 1, aimed), Choice(1390, 2, 3, {1391}),
        Check(1397, {}, {1261}), Check(1395, {1263})}},
      // The left side an item of the user's status ("HP"); the right side a constant, or
      // a status whose item is a character variable.
      {kCmdStatus, ", a status item on the left",
       params({{0, 0}, {3, 0}, {4, 1}, {6, 0}, {12, 0}, {13, 0}}),
       {Choice(11175, 0, 1, {1400, 1401, 1399}, {11176, 1402, 1405}), Choice(1400, 0, 2, {1399}),
        Choice(1401, 1, 0, {11180, 1398}, {1402, 1175}), Choice(1401, 1, 5, {11180, 1398}),
        Choice(1401, 3, 5, {1175}), Choice(11177, 0, 1, {1403}, {1048, 1054}),
        Choice(11177, 0, 3, {1403}, {11179, 1051, 1052}),
        Choice(11177, 0, 2, {1403}, {11178, 1176, 1051})}},
      {kCmdStatus, ", a variable on the left and a status on the right",
       params({{0, 1}, {3, 0}, {4, 1}, {6, 2}, {12, 0}, {13, 0}}),
       {Choice(11175, 1, 0, {11176, 1402, 1405}, {1400, 1401, 1399}),
        Choice(1176, 0, 1, {1051}), Choice(11178, 0, 2, {1051}),
        Choice(11177, 2, 3, {11178, 1176}, {11179, 1052}),
        Choice(11177, 2, 0, {11178, 1176, 1051}, {1403})}},
      {kCmdGraphic, "", nullptr,
       {Choice(1254, 1, 0, {1038}), Choice(1254, 1, 4, {1446})}},
      // An effect shown at "画面座標で指定".
      {kCmdEffect, "", params({{0, 1}, {1, 3}}),
       Rows({{Choice(1230, 1, 0, {1232, 1206, 1210, 1040, 1048, 1208, 1231})}, Position()})},
      // A picture at "画面座標で指定" for a time, with an ID.
      {kCmdPicture, "", params({{0, 1}, {1, 3}, {8, 2}, {12, 1}}),
       Rows({{Choice(1234, 1, 0, {1232, 1206, 1210, 1040, 1048, 1181, 1456, 1208, 1233, 1113, 1231}),
              Choice(1233, 2, 1, {1113, 1231}), Choice(1233, 1, 0, {1456}), Check(1460, {1461})},
             Position()})},
      // A colour of its own that flashes: "元の色に戻す" takes the four track bars with
      // their edits and "瞬間表示", which it clears, so that the count stays disabled
      // when the colour is the page's again.
      {kCmdScreenColor, "", params({{4, 0}, {6, 1}}),
       {Check(1241, {}, {1245, 1246, 1247, 1251, 1242, 1243, 1244, 1250, 1248}),
        Check(1248, {1208})}},
  };
  return cases;
}

// ---- the windows ----

class CommandFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetReportState();
    ClearRecordedBoxes();
    modal_steps::Reset();
    project_ = fixture_project::MakeFixtureProject();
    previousDatabase_ = SetDatabase(&project_.database);
    CommonPalette() = project_.common;
    CurrentStage() = project_.stage;
    names_ = CommonVariableNames();
    CommonVariableNames() = project_.commonNames;
    // A stage palette entry's flow, edited in the character window's flow page.
    StageEditState().m_nDataEditKind = kEditStagePalette;
    flow_test::TestDataWindow() = {kCharaDataWindow, 3, false};
  }
  void TearDown() override {
    modal_steps::Reset();
    flow_test::TestDataWindow() = {};
    StageEditState().Reset();
    CommonVariableNames() = names_;
    CurrentStage().SetDefault();
    CommonPalette().SetDefault();
    SetDatabase(previousDatabase_);
  }

  // A command's page, run by its type's launcher as the command dialog runs it for an
  // existing command. The linear moves refuse OK for a distance-to-speed ratio between
  // -0.1 and 0.1 with "速度と距離を指定": such a round stores with "時間と速度を指定" instead.
  static field_rounds::Runner CommandRunner(cEdCommand& command) {
    const int type = command.m_nType;
    const bool linear = type == kCmdLineMove || type == kCmdGroundMove ||
                        type == kCmdChargeMove || type == kCmdHomingMove || type == kCmdAvoidMove;
    std::function<void(HWND)> repair;
    if (linear) {
      repair = [](HWND page) {
        ::SendDlgItemMessageA(page, 1126, CB_SETCURSEL, 0, 0);
        modal_steps::Press(page, 1126, CBN_SELCHANGE);
      };
    }
    return field_rounds::ModalRunner(
        CommandTypeOf(command.m_bItemCommand, type).name,
        [&command, type] {
          ItemEditContext context;
          context.record = &command;
          cCommandDlg chooser(IDD_COMMAND, nullptr, nullptr, 1, 0, nullptr, context);
          const ChooserEntry& entry = CommandChoices()[static_cast<size_t>(type)];
          ASSERT_NE(entry.launch, nullptr) << type;
          entry.launch(chooser, entry.templateId);
        },
        repair);
  }

  // The flow change's own page over an item's "フローの変更".
  static field_rounds::Runner FlowChangeRunner(cEdCommand& change) {
    return field_rounds::ModalRunner("フローの変更", [&change] {
      ItemEditContext context;
      context.record = &change;
      CommandPageArgs args;
      args.context = &context;
      cFlowChangeDlg page(args);
      page.DoModal(0);
    });
  }

  // A condition kind's page, run as the condition dialog runs it for an existing condition.
  static field_rounds::Runner ConditionRunner(cEdCondition& condition) {
    const int kind = condition.m_nKind;
    return field_rounds::ModalRunner(ConditionKindNames[kind], [&condition, kind] {
      ItemEditContext context;
      context.record = &condition;
      context.allowDistance = 1;
      cConditionDlg chooser(IDD_CONDITION, nullptr, nullptr, 1, 0, nullptr, context);
      const ChooserEntry& entry = ConditionChoices()[static_cast<size_t>(kind)];
      ASSERT_NE(entry.launch, nullptr) << kind;
      entry.launch(chooser, entry.templateId);
    });
  }

  // The key-condition dialog over a key condition.
  static field_rounds::Runner KeyConditionRunner(cEdKeyCond& key) {
    return field_rounds::ModalRunner("キー条件", [&key] {
      ItemEditContext context;
      context.record = &key;
      cKeyConditionDlg dialog(IDD_KEY_CONDITION, nullptr, nullptr, 1, 0, nullptr, context);
      dialog.DoModal(0);
    });
  }

  // A page run by its runner, its enable table checked, then cancelled.
  static void CheckEnables(const field_rounds::Runner& run, const std::vector<Switch>& table,
                           const std::string& what) {
    field_rounds::Visit visit;
    visit.confirm = false;
    visit.act = [&](HWND page) {
      const auto* object = dynamic_cast<const cDialog*>(cWindow::FromWindow(page));
      ASSERT_NE(object, nullptr) << what;
      enable_table::CheckDialog(*object, table, what);
    };
    visit.reread = [](HWND) {};
    EXPECT_TRUE(run(visit)) << what;
    ClearRecordedBoxes();  // the sound previews of missing files
  }

  fixture_project::FixtureProject project_;
  cEdDatabase* previousDatabase_ = nullptr;
  cVector<cEdValInfo> names_;
};

// Every command type's page, over the fixture's command of that type at the high ends of
// its fields (the rounds put every control to both ends; the sweep of the flows opens the
// low ones).
TEST_F(CommandFieldsTest, EveryCommandPageControlWritesAndShowsItsOwnField) {
  cVector<cEdCommand> commands = fixture_project::EveryFlowCommand(true);
  for (cEdCommand& command : commands) {
    const int type = command.m_nType;
    field_rounds::CheckRounds<C>(CommandTypes[type].name, command, CommandTable(type),
                                 CommandRunner(command));
    ClearRecordedBoxes();  // the sound previews of missing files
  }
}

// The flow change's own page (an item's effect "フローの変更"): the operation and the ID.
TEST_F(CommandFieldsTest, FlowChangePageControlsWriteAndShowTheirOwnFields) {
  cEdCommand change = fixture_project::EveryItemCommand(true)[0];
  ASSERT_EQ(change.m_nType, kItemCmdFlowChange);
  field_rounds::CheckRounds<C>(
      "フローの変更", change, {Param(1178, 0).Items(3), Param(1096, 1).Items(27)},
      FlowChangeRunner(change));
}

// Each command type's page, over the fixture's command of that type made ready for its
// enable table: each control that enables others enables exactly the controls its rule
// names, and no other control enables or disables anything.
TEST_F(CommandFieldsTest, EveryCommandPageControlEnablesExactlyWhatItsRuleSays) {
  const std::vector<EnableCase> cases = CommandEnableCases();
  for (const cEdCommand& fixture : fixture_project::EveryFlowCommand(true)) {
    const int type = fixture.m_nType;
    bool listed = false;
    for (const EnableCase& c : cases) {
      if (c.type != type) continue;
      listed = true;
      cEdCommand command = fixture;
      if (c.ready) c.ready(command);
      CheckEnables(CommandRunner(command), c.table,
                   std::string(CommandTypes[type].name) + c.context);
    }
    if (!listed) {
      cEdCommand command = fixture;
      CheckEnables(CommandRunner(command), {}, CommandTypes[type].name);
    }
  }
}

// The flow change's page: "削除ID" only for "変更" and "削除", "フローの設定" only for
// "追加" and "変更".
TEST_F(CommandFieldsTest, FlowChangePageOperationEnablesTheIdOrTheFlows) {
  cEdCommand change = fixture_project::EveryItemCommand(true)[0];
  ASSERT_EQ(change.m_nType, kItemCmdFlowChange);
  CheckEnables(FlowChangeRunner(change),
               {Choice(IDC_FLOW_CHANGE_OP, kFlowChangeReplace, kFlowChangeAdd,
                       {IDC_FLOW_CHANGE_ID}),
                Choice(IDC_FLOW_CHANGE_OP, kFlowChangeReplace, kFlowChangeDelete,
                       {IDC_FLOW_CHANGE_FLOWS})},
               "フローの変更");
}

// The seven condition pages over the fixture's conditions of every kind (a flow's, where
// the distance kind is offered), and the key-condition dialog over the fixture's first key
// condition (the rounds put every key to each of its choices).
TEST_F(CommandFieldsTest, ConditionAndKeyConditionControlsWriteAndShowTheirOwnFields) {
  const cEdFlow& flow = project_.common.m_vChara[2].m_vFlow[0];
  ASSERT_EQ(flow.m_vCondition.size(), 7u);
  for (cEdCondition condition : flow.m_vCondition) {
    const int kind = condition.m_nKind;
    field_rounds::CheckRounds<K>(ConditionKindNames[kind], condition, ConditionTable(kind),
                                 ConditionRunner(condition));
  }
  ASSERT_FALSE(flow.m_vKeyCond.empty());
  cEdKeyCond key = flow.m_vKeyCond[0];
  field_rounds::CheckRounds<cEdKeyCond>("キー条件", key, KeyConditionFields(),
                                        KeyConditionRunner(key));
}

// The status condition's operands enable their own controls: the left side's actor and
// item or its variable, the right side's constant, range, status or variable, the
// character variable for the item "キャラ変数" and "％で指定" for the items that allow it.
// No other control of a condition page enables anything; on the key-condition dialog
// "1～∞" takes the press times.
TEST_F(CommandFieldsTest, ConditionAndKeyConditionControlsEnableExactlyWhatTheirRulesSay) {
  const cEdFlow& flow = project_.common.m_vChara[2].m_vFlow[0];
  for (const cEdCondition& fixture : flow.m_vCondition) {
    const int kind = fixture.m_nKind;
    cEdCondition condition = fixture;
    if (kind != cEdCondition::kStatus) {
      CheckEnables(ConditionRunner(condition), {}, ConditionKindNames[kind]);
      continue;
    }
    // "HP" of the user against a constant.
    condition.m_nLeftType = 0;
    condition.m_nActor = 0;
    condition.m_nItem = 1;
    condition.m_nRightType = 0;
    condition.m_nRightActor = 0;
    condition.m_nRightItem = 0;
    CheckEnables(ConditionRunner(condition),
                 {Choice(11175, 0, 1, {1400, 1401}, {11176, 1402, 1405}),
                  Choice(1401, 1, 0, {1175}, {1402}), Choice(1401, 2, 3, {1175}),
                  Choice(11177, 0, 1, {1403}, {1048, 1054}),
                  Choice(11177, 0, 3, {1403}, {11179, 1051, 1052}),
                  Choice(11177, 0, 2, {1403}, {11178, 1176, 1051})},
                 "ステータス条件, HP against a constant");
    // The user's "キャラ変数" against the user's "キャラ変数".
    condition.m_nItem = 0;
    condition.m_nRightType = 2;
    CheckEnables(ConditionRunner(condition),
                 {Choice(11175, 0, 1, {1400, 1401}, {11176, 1405}),
                  Choice(1400, 0, 2, {1402}), Choice(1401, 0, 1, {1402}, {1175}),
                  Choice(1176, 0, 1, {1051}), Choice(11178, 0, 2, {1051}),
                  Choice(11177, 2, 3, {11178, 1176}, {11179, 1052}),
                  Choice(11177, 2, 0, {11178, 1176, 1051}, {1403})},
                 "ステータス条件, character variables");
  }
  ASSERT_FALSE(flow.m_vKeyCond.empty());
  cEdKeyCond key = flow.m_vKeyCond[0];
  CheckEnables(KeyConditionRunner(key), {Check(1111, {}, {1038, 1109})}, "キー条件");
}

}  // namespace
