// Each control of the settings windows writes its own field and shows its own field: the
// project options' two pages and the stage options, the stage settings' three pages and
// the background dialog, the six pages of the system settings, the world map's event and
// settings dialogs and the new stage dialog. Over the fixture project's records
// (tests/editor/fixture), under Xvfb, each page or dialog is opened again and again in
// rounds (tests/editor/fixture/field_rounds.h). The tables below name, per page and
// control id, the field of the stage, the editor configuration, the project options, the
// system settings, the world map or its event that the control edits, as the windows are
// described; they are not the windows' binding tables. Records are compared as their files
// hold them.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <string>
#include <vector>

#include "editor/controls/input_dialogs.h"
#include "editor/shell/new_stage_dlg.h"
#include "editor/shell/options_sheet.h"
#include "editor/shell/project_load.h"
#include "editor/shell/stage_settings_sheet.h"
#include "editor/shell/system_settings_sheet.h"
#include "editor/shell/world_map_event_dlg.h"
#include "editor/shell/world_map_rc.h"
#include "editor/shell/world_map_settings_dlg.h"
#include "project/world_map.h"
#include "tests/editor/fixture/field_rounds.h"
#include "tests/editor/fixture/fixture_project.h"
#include "tests/editor/fixture/fixture_session.h"
#include "tests/editor/fixture/fixture_settings.h"
#include "tests/editor/fixture/modal_steps.h"
#include "tests/editor/fixture/record_bytes.h"
#include "tests/editor/shell/settings_fixture.h"

namespace settings_test {
namespace {

using field_rounds::Field;
using page_probe::Shown;

// A record as its file holds it.
template <class T>
std::string FileBytes(const T& record) {
  // The copy is what gets saved, so the const record handed in stays as it was; each call saves to
  // and reads back the same "compared.tmp" in the current folder, and the bytes are held in the
  // returned string before any later call overwrites that file.
  T copy = record;
  copy.Save("compared.tmp");
  return ReadFileBytes("compared.tmp");
}

// The records a window edits, compared as their files hold them.
struct StageRecords {
  // The stage and the editor configuration travel together because the stage pages edit both, for
  // example the width and height directions that sit in the configuration.
  cEdStage stage;
  cEdEditConfig config;
  // Equality holds only when both the stage and the configuration save to identical bytes, so a
  // field that Save does not write never makes two records differ.
  bool operator==(const StageRecords& other) const {
    return FileBytes(stage) == FileBytes(other.stage) &&
           FileBytes(config) == FileBytes(other.config);
  }
};
// A single record wrapped so that it compares as its saved bytes, as StageRecords does for its
// pair; the aliases below name one wrapper for each kind of record a window edits.
template <class T>
struct One {
  T record;
  bool operator==(const One& other) const { return FileBytes(record) == FileBytes(other.record); }
};
using SystemRecord = One<cEdSystem>;
using OptionsRecord = One<cEdPrjOption>;
using EventRecord = One<cEdEvent>;
using WorldRecord = One<cEdWorldMap>;
using ConfigRecord = One<cEdEditConfig>;

using field_rounds::At;

// A field the window changes as a consequence of others (the grids of a resized stage):
// named so that the rest of the record is compared without it.
template <class R, class Access>
Field<R> Follows(std::string name, Access access) {
  // The predicate handed to field_rounds::Derived returns true for every record, so no value the
  // window leaves in this field is refused; only its name and accessor count.
  return field_rounds::Derived<R>(std::move(name), access, [](const R&) { return true; });
}

// ---- the stage ----

using S = StageRecords;
// The control id and the stringized member name make one row, so STAGE(1002, m_strName) binds
// control 1002 to r.stage.m_strName under the name "m_strName".
#define STAGE(id, field) At<S>(id, #field, [](S& r) -> auto& { return r.stage.field; })

std::vector<Field<S>> BasicPage() {
  // Each row pairs a control id of the page with the member it edits; Range gives the bounds the
  // control accepts and Values the numbers shown in the rounds, as with a width of 24 and then 25.
  std::vector<Field<S>> rows = {
      STAGE(1002, m_strName),
      // The size changes the stage at apply: values that its grids and limits allow.
      STAGE(11210, m_nWidth).Range(1, 512).Values({Shown::Number(24), Shown::Number(25)}),
      STAGE(11211, m_nHeight).Range(1, 512).Values({Shown::Number(16), Shown::Number(17)}),
      At<S>(1286, "config m_nWidthDirection", [](S& r) -> auto& { return r.config.m_nWidthDirection; })
          .Items(2),
      At<S>(1287, "config m_nHeightDirection", [](S& r) -> auto& { return r.config.m_nHeightDirection; })
          .Items(2),
      STAGE(1265, m_bLimitLeft),
      STAGE(11214, m_nLimitLeft).Range(0, 492).Values({Shown::Number(0), Shown::Number(4)}),
      STAGE(1266, m_bLimitRight),
      STAGE(11216, m_nLimitRight).Range(19, 511).Values({Shown::Number(19), Shown::Number(23)}),
      STAGE(1267, m_bLimitTop),
      STAGE(11218, m_nLimitTop).Range(0, 497).Values({Shown::Number(0), Shown::Number(1)}),
      STAGE(1268, m_bLimitBottom),
      STAGE(11220, m_nLimitBottom).Range(14, 511).Values({Shown::Number(14), Shown::Number(15)}),
      STAGE(1263, m_nScrollModeX).Items(2),
      STAGE(1256, m_nAutoScrollX).Range(-480, 480),
      STAGE(1264, m_nScrollModeY).Items(2),
      STAGE(1259, m_nAutoScrollY).Range(-480, 480),
      STAGE(1269, m_bTimeLimit),
      STAGE(1258, m_nTimeLimit).Range(1, 999),
      STAGE(1262, m_nWarningTime).Range(0, 999),
      STAGE(11223, m_dGravity).Range(10, 100),
      STAGE(1273, m_nPlayerImmune).Range(0, 9999),
      STAGE(1275, m_nPlayerSameImmune).Range(1, 9999),
      STAGE(1277, m_nEnemyImmune).Range(0, 9999),
      STAGE(1279, m_nEnemySameImmune).Range(1, 9999),
      STAGE(1284, m_bShowStatus),
      STAGE(11222, m_nBgm),
      STAGE(1448, m_bBgmLoop),
      STAGE(1449, m_bKeepBgm),
      STAGE(1285, m_bSkipDecide),
      STAGE(1271, m_bStockIn),
      STAGE(1272, m_bStockOut),
      STAGE(1281, m_bShowStageImage),
      STAGE(1288, m_bShowReady),
      STAGE(1282, m_bShowClear),
      STAGE(1283, m_bShowGameOver),
      Follows<S>("grids and pitch", [](S& r) -> cEdStage& { return r.stage; }),
  };
  // The five ranking edits use consecutive ids, so k = 0 is control 1316 and k = 4 is control
  // 1320; k is captured by value so that each accessor keeps its own index.
  for (int k = 0; k < 5; ++k) {
    rows.push_back(At<S>(static_cast<uint16_t>(1316 + k), "m_vnRanking[" + std::to_string(k) + "]",
                         [k](S& r) -> auto& { return r.stage.m_vnRanking[k]; }));
  }
  // The rows go to field_rounds in this order: the fixed rows, then the five ranking rows.
  return rows;
}

// Ids are unique only within a page, so 11222 is the music field on the basic page and the frame
// rate here.
std::vector<Field<S>> AdvancedPage() {
  std::vector<Field<S>> rows = {
      STAGE(11222, m_nFps).Range(30, 120),
      At<S>(1271, "m_nHitLevel", [](S& r) -> auto& { return r.stage.m_nHitLevel; }, 1).Items(19),
      STAGE(1279, m_nShotPrecision).Items(6),
      STAGE(1272, m_bUseZ),
      STAGE(1273, m_bNoDamageOffScreen),
  };
  using P = int32_t cEdStageParam::*;
  // Both member-pointer tables follow the order left, right, top, bottom, so a single index s
  // picks the side's check box and its margin.
  const P sides[4] = {&cEdStageParam::m_bLeft, &cEdStageParam::m_bRight, &cEdStageParam::m_bTop,
                      &cEdStageParam::m_bBottom};
  const P margins[4] = {&cEdStageParam::m_nLeft, &cEdStageParam::m_nRight, &cEdStageParam::m_nTop,
                        &cEdStageParam::m_nBottom};
  // Five groups of four sides give forty rows; group g, side s takes check box 1434 + 4g + s and
  // margin edit 11223 + 4g + s, so g = 2, s = 3 gives 1445 and 11234.
  for (int g = 0; g < 5; ++g) {
    for (int s = 0; s < 4; ++s) {
      const std::string name = "m_vParam[" + std::to_string(g) + "] side " + std::to_string(s);
      // The member pointers are copied into locals so that the lambdas capture plain values rather
      // than the arrays' elements.
      const P side = sides[s];
      const P margin = margins[s];
      rows.push_back(At<S>(static_cast<uint16_t>(1434 + 4 * g + s), name,
                           [g, side](S& r) -> auto& { return r.stage.m_vParam[g].*side; }));
      // Each margin row takes its check box's name plus " margin" and accepts 0 to 99.
      rows.push_back(At<S>(static_cast<uint16_t>(11223 + 4 * g + s), name + " margin",
                           [g, margin](S& r) -> auto& { return r.stage.m_vParam[g].*margin; })
                         .Range(0, 99));
    }
  }
  return rows;
}

// One hit box of "高度な設定2": its width and height edits, its position combo (0 for
// none), the array and the index of its width.
struct Box {
  // width and height are the ids of the two edits and anchor is the id of the position combo;
  // array returns the int32_t array that stores the box, with the width at index and the height at
  // index + 1.
  uint16_t width, height, anchor;
  int32_t* (*array)(cEdStageBase&);
  int index;
  // anchors and anchorIndex find the stored position value; they are read only when anchor is
  // nonzero.
  int32_t* (*anchors)(cEdStageBase&);
  int anchorIndex;
  // The upper bound of both edits: 32 for the block and character boxes in the table below, 16 for
  // the shot boxes.
  int max;
};

// Lambdas that capture nothing convert to the Box function pointers, so one table entry can say
// which array of the stage a box lives in.
std::vector<Field<S>> AdvancedPage2() {
  using B = cEdStageBase;
  auto playerBlock = [](B& s) { return s.m_anPlayerBlockBox; };
  auto playerChara = [](B& s) { return s.m_anPlayerCharaBox; };
  auto enemyBlock = [](B& s) { return s.m_anEnemyBlockBox; };
  auto enemyChara = [](B& s) { return s.m_anEnemyCharaBox; };
  auto playerBlockAnchor = [](B& s) { return s.m_anPlayerBlockAnchor; };
  auto playerCharaAnchor = [](B& s) { return s.m_anPlayerCharaAnchor; };
  auto enemyBlockAnchor = [](B& s) { return s.m_anEnemyBlockAnchor; };
  auto enemyCharaAnchor = [](B& s) { return s.m_anEnemyCharaAnchor; };
  // The block and character arrays each hold two boxes: the first at index 0 with position 0, the
  // second at index 2 with position 1, so control 1315 edits element 2 and 11237 edits element 3
  // of m_anPlayerBlockBox.
  const Box boxes[] = {
      {1312, 11232, 1314, playerBlock, 0, playerBlockAnchor, 0, 32},
      {1315, 11237, 1317, playerBlock, 2, playerBlockAnchor, 1, 32},
      {1270, 11224, 1286, playerChara, 0, playerCharaAnchor, 0, 32},
      {1304, 11230, 1306, playerChara, 2, playerCharaAnchor, 1, 32},
      {1272, 11225, 0, [](B& s) { return s.m_anPlayerVsItemBox; }, 0, nullptr, 0, 32},
      {1276, 11226, 0, [](B& s) { return s.m_anPlayerVsShotBox; }, 0, nullptr, 0, 32},
      {1320, 11238, 1322, enemyBlock, 0, enemyBlockAnchor, 0, 32},
      {1323, 11239, 1325, enemyBlock, 2, enemyBlockAnchor, 1, 32},
      {1280, 11227, 1310, enemyChara, 0, enemyCharaAnchor, 0, 32},
      {1307, 11231, 1311, enemyChara, 2, enemyCharaAnchor, 1, 32},
      {1288, 11229, 0, [](B& s) { return s.m_anEnemyVsShotBox; }, 0, nullptr, 0, 32},
      {1282, 11228, 0, [](B& s) { return s.m_anItemCharaBox; }, 0, nullptr, 0, 32},
      {1284, 11233, 0, [](B& s) { return s.m_anPlayerShotBox; }, 0, nullptr, 0, 16},
      {1294, 11234, 0, [](B& s) { return s.m_anPlayerShotBox; }, 2, nullptr, 0, 16},
      {1296, 11235, 0, [](B& s) { return s.m_anEnemyShotBox; }, 0, nullptr, 0, 16},
      {1298, 11236, 0, [](B& s) { return s.m_anEnemyShotBox; }, 2, nullptr, 0, 16},
  };
  // Each box adds two or three rows, width and height first and then the position when it has one.
  std::vector<Field<S>> rows;
  for (const Box& box : boxes) {
    // Rows are named after the width control, for example "box 1312 width", because several boxes
    // share a member name.
    const std::string name = "box " + std::to_string(box.width);
    // The function pointer and index are copied out of the loop variable so the lambdas capture
    // values rather than a reference to box.
    auto array = box.array;
    const int index = box.index;
    rows.push_back(At<S>(box.width, name + " width",
                         [array, index](S& r) -> auto& { return array(r.stage)[index]; })
                       .Range(1, box.max));
    rows.push_back(At<S>(box.height, name + " height",
                         [array, index](S& r) -> auto& { return array(r.stage)[index + 1]; })
                       .Range(1, box.max));
    // An anchor id of 0 marks a box without a position combo, and then no third row is made.
    if (box.anchor) {
      auto anchors = box.anchors;
      const int at = box.anchorIndex;
      rows.push_back(At<S>(box.anchor, name + " position",
                           [anchors, at](S& r) -> auto& { return anchors(r.stage)[at]; })
                         .Items(2));
    }
  }
  // The display and colour of the block, character, shot and item boxes.
  const uint16_t shows[4][2] = {{1318, 1319}, {1268, 1269}, {1278, 1279}, {1274, 1275}};
  // Index k follows the order block, character, shot, item; each show combo offers 3 items and
  // each colour combo 8.
  for (int k = 0; k < 4; ++k) {
    rows.push_back(At<S>(shows[k][0], "m_anBoxShow[" + std::to_string(k) + "]",
                         [k](S& r) -> auto& { return r.stage.m_anBoxShow[k]; })
                       .Items(3));
    rows.push_back(At<S>(shows[k][1], "m_anBoxColor[" + std::to_string(k) + "]",
                         [k](S& r) -> auto& { return r.stage.m_anBoxColor[k]; })
                       .Items(8));
  }
  // The rows are returned in the order of the boxes table, then the four show and colour pairs.
  return rows;
}

// The background dialog over the first layer.
std::vector<Field<S>> BackgroundDialog() {
// Every row edits m_vBackground[0], so the stage given must hold at least one background layer,
// which is the row the test selects in the list before opening the dialog.
#define LAYER(id, field) At<S>(id, #field, [](S& r) -> auto& { return r.stage.m_vBackground[0].field; })
  // Nine rows, each binding one control of the dialog to one member of the first layer.
  return {LAYER(1182, m_bShow),
          LAYER(1253, m_strImage),
          LAYER(1250, m_bFillColor),
          LAYER(1251, m_nColor).Range(16, 207),
          LAYER(1181, m_bFront),
          LAYER(1256, m_dScrollX).Range(-64000, 64000),
          LAYER(1258, m_bAutoScrollX),
          LAYER(1259, m_dScrollY).Range(-48000, 48000),
          LAYER(1261, m_bAutoScrollY)};
#undef LAYER
}

// ---- the system settings ----

using Y = SystemRecord;
// As STAGE does, binds a control id to a member of the system record under its stringized name.
#define SYSTEM(id, field) At<Y>(id, #field, [](Y& r) -> auto& { return r.record.field; })

// Lifts an accessor written over cEdSystem into one over the wrapper Y, so the loops below can
// write their lambdas against the system record directly; the accessor is captured by value.
template <class Access>
Field<Y> SystemAt(uint16_t id, std::string name, Access access) {
  return At<Y>(id, std::move(name), [access](Y& r) -> auto& { return access(r.record); });
}

// Ids are unique only within a page, so 1329 and 1349 also appear, with other fields, on the
// second page.
std::vector<Field<Y>> SystemPage1() {
  return {SYSTEM(1317, m_strTitle),        SYSTEM(1318, m_bHideInPause),
          SYSTEM(1319, m_bSymbolImage),    SYSTEM(1454, m_nFont).Items(122),
          SYSTEM(1349, m_bEvenSpacing),    SYSTEM(1360, m_bCommandKillEffect),
          SYSTEM(1357, m_b1UpAtClear),     SYSTEM(1327, m_nScorePer1Up).Range(1, 999999),
          SYSTEM(1344, m_bTestFlowsAlways), SYSTEM(1356, m_bReplayKeys),
          SYSTEM(1361, m_bInvincibleEffect), SYSTEM(1329, m_nInvincibleSpeed).Range(1, 32),
          SYSTEM(1362, m_bColorAnimation), SYSTEM(1358, m_bCompatAutoScroll),
          SYSTEM(1359, m_bCompatGiantFlying), SYSTEM(1364, m_bCompatFlowConditions),
          SYSTEM(1365, m_bCompatThunderbolt), SYSTEM(1366, m_bCompatBlockSummons),
          SYSTEM(1367, m_bCompatKeyConditions), SYSTEM(1368, m_bCompatBlockRiding)};
}

// The fixed check boxes come first, then the rows of the three play modes.
std::vector<Field<Y>> SystemPage2() {
  std::vector<Field<Y>> rows = {
      SYSTEM(1320, m_bStoryShareLives),    SYSTEM(1356, m_bStoryMapAfterDeath),
      SYSTEM(1358, m_bStoryLivesOnMap),    SYSTEM(1345, m_bStoryHighScore),
      SYSTEM(1346, m_bStoryTotalScore),    SYSTEM(1349, m_bStoryRestoreVars),
      SYSTEM(1361, m_bStoryRetryCleared),  SYSTEM(1336, m_nChallengeWorlds).Range(1, 99),
      SYSTEM(1329, m_bChallengeAllOpen),   SYSTEM(1347, m_bChallengeHighScore),
      SYSTEM(1348, m_bChallengeTotalScore), SYSTEM(1357, m_bChallengeRestoreVars),
      SYSTEM(1362, m_bChallengeRetryCleared), SYSTEM(1359, m_bFreeRestoreVars),
      SYSTEM(1360, m_bTestRestoreVars)};
  // Per play mode: lives, "∞", "ランキングON" and its five items.
  struct Mode {
    // lives is the edit, infinite the "∞" box, on the ranking switch, and items the five ranking
    // item boxes.
    uint16_t lives, infinite, on, items[5];
  };
  const Mode modes[3] = {{1321, 1327, 1325, {1326, 1323, 1324, 1350, 1351}},
                         {1330, 1328, 1335, {1332, 1333, 1334, 1352, 1353}},
                         {1337, 1344, 1342, {1339, 1340, 1341, 1354, 1355}}};
  // Each mode adds eight rows; for mode 1 these are lives at 1330 (1 to 99), "∞" at 1328, the
  // switch at 1335 and the items from 1332 to 1353.
  for (int m = 0; m < 3; ++m) {
    const std::string mode = "mode " + std::to_string(m);
    rows.push_back(SystemAt(modes[m].lives, mode + " lives",
                            [m](cEdSystem& y) -> auto& { return y.m_vnLives[m]; })
                       .Range(1, 99));
    rows.push_back(SystemAt(modes[m].infinite, mode + " infinite",
                            [m](cEdSystem& y) -> auto& { return y.m_vnInfinite[m]; }));
    rows.push_back(SystemAt(modes[m].on, mode + " ranking on",
                            [m](cEdSystem& y) -> auto& { return y.m_vRanking[m].m_bOn; }));
    for (int k = 0; k < 5; ++k) {
      rows.push_back(SystemAt(modes[m].items[k], mode + " ranking item " + std::to_string(k),
                              [m, k](cEdSystem& y) -> auto& { return y.m_vRanking[m].m_vbItem[k]; }));
    }
  }
  return rows;
}

std::vector<Field<Y>> SystemPage3() {
  // The picture format combo offers two items.
  std::vector<Field<Y>> rows = {SYSTEM(1409, m_nBitmapFormat).Items(2)};
  for (int k = 0; k < kStockTargets; ++k) {
    // The stock check boxes are not in one run: k below 22 gives 1327 + k (k = 21 gives 1348), k =
    // 22 gives 1408, and a later k gives 1393 + k, so k = 23 gives 1416.
    const uint16_t target = static_cast<uint16_t>(k < 22 ? 1327 + k : k == 22 ? 1408 : 1393 + k);
    rows.push_back(SystemAt(target, "m_vbStock[" + std::to_string(k) + "]",
                            [k](cEdSystem& y) -> auto& { return y.m_vbStock[k]; }));
    // The reset-after-death boxes do run in sequence, from 1457 upward.
    rows.push_back(SystemAt(static_cast<uint16_t>(1457 + k),
                            "m_vbResetAfterDeath[" + std::to_string(k) + "]",
                            [k](cEdSystem& y) -> auto& { return y.m_vbResetAfterDeath[k]; }));
  }
  for (int k = 0; k < kSystemSounds; ++k) {
    // Sound k below 16 takes control 1355 + 3k, so k = 15 gives 1400; any later sound takes 1405.
    rows.push_back(SystemAt(static_cast<uint16_t>(k < 16 ? 1355 + 3 * k : 1405),
                            "m_vstrSound[" + std::to_string(k) + "]",
                            [k](cEdSystem& y) -> auto& { return y.m_vstrSound[k]; }));
  }
  // Each screen has a music control and a loop box, in the pairs below.
  const uint16_t music[kScreenMusic][2] = {{1350, 1453}, {1352, 1454}, {1354, 1455}, {1404, 1456}};
  for (int k = 0; k < kScreenMusic; ++k) {
    rows.push_back(SystemAt(music[k][0], "m_vnScreenBgm[" + std::to_string(k) + "]",
                            [k](cEdSystem& y) -> auto& { return y.m_vnScreenBgm[k]; }));
    rows.push_back(SystemAt(music[k][1], "m_vbScreenLoop[" + std::to_string(k) + "]",
                            [k](cEdSystem& y) -> auto& { return y.m_vbScreenLoop[k]; }));
  }
  // The three transparency values sit at 1410, 1412 and 1414 and accept 0 to 255.
  for (int k = 0; k < 3; ++k) {
    rows.push_back(SystemAt(static_cast<uint16_t>(1410 + 2 * k),
                            "m_abTransparent[" + std::to_string(k) + "]",
                            [k](cEdSystem& y) -> auto& { return y.m_abTransparent[k]; })
                       .Range(0, 255));
  }
  // The rows are returned in order: format, stock and reset pairs, sounds, screen music,
  // transparency.
  return rows;
}

std::vector<Field<Y>> SystemPage4() {
  std::vector<Field<Y>> rows = {SYSTEM(1366, m_bTitleImage)};
  // digits is the id of the digit-count edit, 0 when the item has none, and maxDigits its upper
  // bound.
  struct Status {
    uint16_t show, symbol, label, digits;
    int maxDigits;
  };
  // Items 0 and 1 allow 1 to 9 digits, item 4 allows 1 or 2, and items 2 and 3 have no digit edit.
  const Status status[kStatusItems] = {{1358, 1359, 1002, 1360, 9}, {1361, 1362, 1003, 1363, 9},
                                       {1364, 1365, 1004, 0, 0},    {1367, 1368, 1005, 0, 0},
                                       {1370, 1371, 1006, 1372, 2}};
  for (int k = 0; k < kStatusItems; ++k) {
    const std::string item = "status " + std::to_string(k);
    rows.push_back(SystemAt(status[k].show, item + " m_bShow",
                            [k](cEdSystem& y) -> auto& { return y.m_vStatusItem[k].m_bShow; }));
    rows.push_back(SystemAt(status[k].symbol, item + " m_bSymbol",
                            [k](cEdSystem& y) -> auto& { return y.m_vStatusItem[k].m_bSymbol; }));
    rows.push_back(SystemAt(status[k].label, item + " m_strLabel",
                            [k](cEdSystem& y) -> auto& { return y.m_vStatusItem[k].m_strLabel; }));
    // An item with a digits id of 0 gets only its three other rows.
    if (status[k].digits) {
      rows.push_back(SystemAt(status[k].digits, item + " m_nDigits",
                              [k](cEdSystem& y) -> auto& { return y.m_vStatusItem[k].m_nDigits; })
                         .Range(1, status[k].maxDigits));
    }
  }
  // HP and SP: the number shown, the threshold and its unit.
  const uint16_t gauges[2][3] = {{1369, 1392, 1463}, {1391, 1393, 1464}};
  for (int g = 0; g < 2; ++g) {
    // k is the status item index, so g = 1 edits item kStatusHp + 1.
    const int k = kStatusHp + g;
    const std::string item = "status " + std::to_string(k);
    rows.push_back(SystemAt(gauges[g][0], item + " m_bShowNumber",
                            [k](cEdSystem& y) -> auto& { return y.m_vStatusItem[k].m_bShowNumber; }));
    // The threshold accepts 0 to 999999 and its unit combo offers two items.
    rows.push_back(SystemAt(gauges[g][1], item + " m_nThreshold",
                            [k](cEdSystem& y) -> auto& { return y.m_vStatusItem[k].m_nThreshold; })
                       .Range(0, 999999));
    rows.push_back(SystemAt(gauges[g][2], item + " m_nThresholdUnit",
                            [k](cEdSystem& y) -> auto& { return y.m_vStatusItem[k].m_nThresholdUnit; })
                       .Items(2));
  }
  struct Menu {
    // A member pointer, so one loop reaches the title, world and option menus.
    cVector<cEdMenuItem> cEdSystem::*items;
    std::vector<std::pair<uint16_t, uint16_t>> ids;  // check box, text edit
  };
  // The title menu has seven controlled entries, the world menu four and the option menu six;
  // entry i of a list edits element i of its vector.
  const Menu menus[] = {
      {&cEdSystem::m_vTitleMenu,
       {{1374, 1007}, {1375, 1008}, {1376, 1009}, {1377, 1010}, {1378, 1011}, {1379, 1012},
        {1383, 1016}}},
      {&cEdSystem::m_vWorldMenu, {{1380, 1013}, {1381, 1014}, {1382, 1015}, {1390, 1023}}},
      {&cEdSystem::m_vOptionMenu,
       {{1384, 1017}, {1385, 1018}, {1386, 1019}, {1387, 1020}, {1388, 1021}, {1389, 1022}}}};
  // Each entry adds a show row and a text row; the name uses the check-box id, since entries of
  // different menus share an index.
  for (const Menu& menu : menus) {
    for (size_t i = 0; i < menu.ids.size(); ++i) {
      auto items = menu.items;
      const std::string name = "menu item " + std::to_string(menu.ids[i].first);
      rows.push_back(SystemAt(menu.ids[i].first, name + " m_bShow",
                              [items, i](cEdSystem& y) -> auto& { return (y.*items)[i].m_bShow; }));
      rows.push_back(SystemAt(menu.ids[i].second, name + " m_strText",
                              [items, i](cEdSystem& y) -> auto& { return (y.*items)[i].m_strText; }));
    }
  }
  // The ranking kind texts run from control 1024 upward.
  for (int k = 0; k < kRankingKinds; ++k) {
    rows.push_back(SystemAt(static_cast<uint16_t>(1024 + k),
                            "m_vstrRankingKind[" + std::to_string(k) + "]",
                            [k](cEdSystem& y) -> auto& { return y.m_vstrRankingKind[k]; }));
  }
  return rows;
}

// One text edit per word, at 1375 + k, so word 0 is control 1375.
std::vector<Field<Y>> SystemPage5() {
  std::vector<Field<Y>> rows;
  for (int k = 0; k < kSystemWords; ++k) {
    rows.push_back(SystemAt(static_cast<uint16_t>(1375 + k), "m_vstrWord[" + std::to_string(k) + "]",
                            [k](cEdSystem& y) -> auto& { return y.m_vstrWord[k]; }));
  }
  return rows;
}

std::vector<Field<Y>> SystemPage6() {
  // The two depth combos offer two and three items.
  std::vector<Field<Y>> rows = {SYSTEM(1466, m_nD3DDepth).Items(2), SYSTEM(1467, m_nDDDepth).Items(3)};
  // keys[k] and defaults[k] are the two controls of item k; the defaults are not in id order.
  const uint16_t keys[kIniItems] = {1418, 1419, 1420, 1421, 1422, 1432, 1435, 1438, 1441, 1444};
  const uint16_t defaults[kIniItems] = {1423, 1426, 1428, 1430, 1425, 1433, 1436, 1439, 1442, 1445};
  for (int k = 0; k < kIniItems; ++k) {
    const std::string item = "m_vIniItem[" + std::to_string(k) + "]";
    rows.push_back(SystemAt(keys[k], item + " m_strKey",
                            [k](cEdSystem& y) -> auto& { return y.m_vIniItem[k].m_strKey; }));
    // A number default (0 to 99) or, for an entry of the text kind, a text default.
    Field<Y> value = SystemAt(defaults[k], item + " default",
                              [k](cEdSystem& y) -> auto& { return y.m_vIniItem[k].m_nDefault; });
    // A text-kind item shows its text default; any other kind shows the number.
    value.shown = [k](const Y& r) {
      const cEdIniItem& i = r.record.m_vIniItem[k];
      return i.m_nKind == cEdIniItem::kText ? Shown::Text(i.m_strDefault) : Shown::Number(i.m_nDefault);
    };
    // The whole item is copied, so its kind, its text default and its number default always move
    // together.
    value.copy = [k](const Y& from, Y& to) { to.record.m_vIniItem[k] = from.record.m_vIniItem[k]; };
    // Item 8 gets no range; every other default is limited to 0 to 99.
    if (k != 8) value = value.Range(0, 99);
    rows.push_back(value);
  }
  return rows;
}

// ---- the project options ----

using O = OptionsRecord;

std::vector<Field<O>> GeneralPage() {
  // The search check box, the game path and the older-stages combo with three items.
  return {At<O>(1373, "m_bFindGame", [](O& r) -> auto& { return r.record.m_bFindGame; }),
          At<O>(1372, "m_strGamePath", [](O& r) -> auto& { return r.record.m_strGamePath; }),
          At<O>(1436, "m_nOlderStages", [](O& r) -> auto& { return r.record.m_nOlderStages; }).Items(3)};
}

// The ids of the nine flag columns, in the order blocks, characters, items and within a
// kind "ステージ", "コモン→配置", "ステージ→配置".
std::vector<std::vector<uint16_t>> InheritColumns() {
  // Appends first to last, both included, so run(ids, 1257, 1265) adds nine ids.
  auto run = [](std::vector<uint16_t>& ids, int first, int last) {
    for (int id = first; id <= last; ++id) ids.push_back(static_cast<uint16_t>(id));
  };
  // Column index = kind × 3 + column; each kind's three columns have equal lengths, 11 for blocks,
  // 37 for characters and 13 for items, so flag i means the same entry in each.
  std::vector<std::vector<uint16_t>> columns(9);
  run(columns[0], 1257, 1265);
  columns[0].insert(columns[0].end(), {11301, 1366});
  run(columns[1], 1307, 1315);
  columns[1].insert(columns[1].end(), {1328, 1367});
  run(columns[2], 1188, 1196);
  columns[2].insert(columns[2].end(), {11300, 1365});
  run(columns[3], 1268, 1299);
  columns[3].insert(columns[3].end(), {1301, 1303, 1369, 1371, 1375});
  // The first character column joins two runs, 1330 to 1349 and then 1316 to 1327, before its five
  // single ids: 20 + 12 + 5 = 37.
  run(columns[4], 1330, 1349);
  run(columns[4], 1316, 1327);
  columns[4].insert(columns[4].end(), {1329, 1370, 1373, 1374, 1376});
  run(columns[5], 1197, 1228);
  columns[5].insert(columns[5].end(), {1300, 1302, 1368, 1372, 1377});
  columns[6].push_back(1229);
  run(columns[6], 1243, 1253);
  columns[6].push_back(1363);
  run(columns[7], 1350, 1361);
  columns[7].push_back(1364);
  // The third item column begins with 1242 and only then runs 1231 to 1241.
  columns[8].push_back(1242);
  run(columns[8], 1231, 1241);
  columns[8].push_back(1362);
  return columns;
}

std::vector<Field<O>> InheritPage() {
  std::vector<Field<O>> rows;
  // One row per kind (blocks, characters, items), holding the ids of the stage, common-to-placed
  // and stage-to-placed source combos.
  const uint16_t sources[3][3] = {{1255, 1304, 1256}, {1266, 1305, 1267}, {1230, 1306, 1254}};
  const std::vector<std::vector<uint16_t>> columns = InheritColumns();
  for (int kind = 0; kind < kPaletteKinds; ++kind) {
    const std::string name = "kind " + std::to_string(kind);
    rows.push_back(At<O>(sources[kind][0], name + " m_anStageSource",
                         [kind](O& r) -> auto& { return r.record.m_anStageSource[kind]; })
                       .Items(2));
    rows.push_back(At<O>(sources[kind][1], name + " m_anCommonPlacedSource",
                         [kind](O& r) -> auto& { return r.record.m_anCommonPlacedSource[kind]; })
                       .Items(2));
    // "継承しない" stores 0, "ステージパレット" 2.
    Field<O> placed = At<O>(sources[kind][2], name + " m_anStagePlacedSource",
                            [kind](O& r) -> auto& { return r.record.m_anStagePlacedSource[kind]; })
                          .Items(2);
    // The combo has two items but stores 0 or 2: 0 is shown as item 0 and 2 as item 1, while any
    // other stored value maps to 100 + v, outside the two items, so a stored 1 shows as 101.
    placed.shown = [kind](const O& r) {
      const int32_t v = r.record.m_anStagePlacedSource[kind];
      return Shown::Number(v == 0 ? 0 : v == 2 ? 1 : 100 + v);
    };
    rows.push_back(placed);
    using V = cVector<uint8_t>(cEdPrjOption::*)[kPaletteKinds];
    const V vectors[3] = {&cEdPrjOption::m_abbStageInherit, &cEdPrjOption::m_abbCommonPlacedInherit,
                          &cEdPrjOption::m_abbStagePlacedInherit};
    for (int c = 0; c < 3; ++c) {
      // For the characters (kind 1) and c = 2 this gives column 5, the stage-to-placed flags.
      const std::vector<uint16_t>& ids = columns[static_cast<size_t>(kind * 3 + c)];
      const V vector = vectors[c];
      for (size_t i = 0; i < ids.size(); ++i) {
        // Flag i of the column edits element i of that table's vector for the kind.
        rows.push_back(At<O>(ids[i], name + " column " + std::to_string(c) + " flag " + std::to_string(i),
                             [kind, vector, i](O& r) -> auto& { return (r.record.*vector)[kind][i]; }));
      }
    }
  }
  // Per kind the rows are three source combos, then the flags of the three columns.
  return rows;
}

// ---- the world map ----

using E = EventRecord;
// Every row edits the first page of the event, m_vPage[0].
#define PAGE(id, field) At<E>(id, #field, [](E& r) -> auto& { return r.record.m_vPage[0].field; })

std::vector<Field<E>> EventDialog() {
  // The name edit is on the event itself; the rows after it are on its first page.
  return {At<E>(1002, "m_strName", [](E& r) -> auto& { return r.record.m_strName; }),
          PAGE(1033, m_nType).Items(3),
          // The picture combo lists the rows of the event sheet picture, which the run
          // folder does not hold: it offers no item and keeps each stored picture.
          PAGE(1032, m_nGraphic).Items(0),
          PAGE(1245, m_nWorld).Range(0, 999),
          PAGE(1255, m_strWorldName),
          PAGE(1247, m_strStartStage),
          PAGE(1036, m_bPassUncleared),
          PAGE(1037, m_bPlayCleared),
          PAGE(1244, m_nGameClear).Items(3),
          PAGE(1242, m_nNeedWorld).Range(0, 999),
          PAGE(1249, m_nVar).Items(256),
          PAGE(1251, m_nVarValue).Range(-999999, 999999),
          PAGE(1253, m_nCompare).Items(6),
          PAGE(1256, m_nNeedScore).Range(-999999, 999999)};
}

using W = WorldRecord;
std::vector<Field<W>> WorldSettingsDialog() {
#define WORLD(id, field) At<W>(id, #field, [](W& r) -> auto& { return r.record.field; })
  // The start position bounds are one less than the largest size: x 0 to 199 for a width up to
  // 200, y 0 to 149 for a height up to 150.
  return {WORLD(11210, m_nWidth).Range(20, 200),
          WORLD(11211, m_nHeight).Range(15, 150),
          WORLD(1213, m_nStartX).Range(0, 199),
          WORLD(1215, m_nStartY).Range(0, 149),
          WORLD(1257, m_nBackColor).Range(16, 207),
          WORLD(1035, m_bUseBackImage),
          WORLD(1255, m_strBackImage),
          Follows<W>("grid", [](W& r) -> auto& { return r.record.m_vGrid; }),
          Follows<W>("pitch", [](W& r) -> auto& { return r.record.m_nPitch; }),
          Follows<W>("pitch shift", [](W& r) -> auto& { return r.record.m_nPitchShift; }),
          // Events outside a smaller map are the world map window's to remove.
          Follows<W>("events", [](W& r) -> auto& { return r.record.m_vEvent; })};
#undef WORLD
}

// ---- the windows ----

class SettingsFields : public SettingsFixture {
 protected:
  // Each test starts over a new fixture project, and the fixture's database, stage, options and
  // system settings are copied from it.
  void SetUp() override {
    SettingsFixture::SetUp();
    modal_steps::Reset();
    project_ = fixture_project::MakeFixtureProject();
    db_ = project_.database;
    stage_ = project_.stage;
    // The undo store is rebuilt over the stage just set, before any window opens.
    state_.RemakeUndo(stage_);
    options_ = project_.options;
    system_ = project_.system;
    // A fresh configuration with m_nWidthDirection set to 1.
    config_ = cEdEditConfig();
    config_.m_nWidthDirection = 1;
    // The global variable names, world map and editor configuration are saved here and restored in
    // TearDown, since the dialogs write those globals.
    names_ = CommonVariableNames();
    CommonVariableNames() = project_.commonNames;
    world_ = WorldMap();
    editConfig_ = EditConfig();
  }
  // The globals go back in the reverse of how SetUp saved them.
  void TearDown() override {
    modal_steps::Reset();
    WorldMap() = world_;
    EditConfig() = editConfig_;
    CommonVariableNames() = names_;
    SettingsFixture::TearDown();
  }

  // A sheet opened over the records, a page shown, the visit, then OK or Cancel.
  template <class Sheet>
  field_rounds::Runner PageRunner(int page, std::function<void()> load,
                                  std::function<void()> store) {
    // load puts the round's records where the sheet reads them; if the sheet does not open, the
    // visit reports false.
    return [this, page, load, store](const field_rounds::Visit& visit) {
      load();
      Sheet* sheet = nullptr;
      OpenSheet(&sheet);
      if (!sheet) return false;
      // The visit acts on the page's window, then presses OK if the round confirms and Cancel if
      // not.
      visit.act(ShowPage(sheet, page));
      PressSheetButton(sheet, visit.confirm ? PSBTN_OK : PSBTN_CANCEL);
      // Closing the sheet sets the pointer back to null; store then copies the fixture's members
      // back into the round's records.
      EXPECT_EQ(sheet, nullptr);
      store();
      ClearRecordedBoxes();  // previews of files the fixture does not hold
      return true;
    };
  }
  template <class Sheet>
  void CheckStagePage(const char* what, int page, const std::vector<Field<S>>& fields) {
    // Rounds start from the project's stage and the configuration SetUp made; records is captured
    // by reference and outlives the CheckRounds call.
    S records{project_.stage, config_};
    field_rounds::CheckRounds<S>(what, records, fields,
                                 PageRunner<Sheet>(page,
                                                   [this, &records] {
                                                     // Undo is remade over each loaded stage, as SetUp
                                                     // does.
                                                     stage_ = records.stage;
                                                     config_ = records.config;
                                                     state_.RemakeUndo(stage_);
                                                   },
                                                   [this, &records] {
                                                     records.stage = stage_;
                                                     records.config = config_;
                                                   }));
  }

  // Every sheet and dialog over the project's records OK'd without a change; shared: the
  // project options, the system settings and the world map too, besides the stage's.
  void OkEverySettingWithoutAChange(const fixture_project::FixtureProject& project,
                                    bool shared);

  // The project the test works over; names_, world_ and editConfig_ hold the globals saved in
  // SetUp.
  fixture_project::FixtureProject project_;
  cVector<cEdValInfo> names_;
  cEdWorldMap world_;
  cEdEditConfig editConfig_;
};

TEST_F(SettingsFields, ProjectOptionsPagesWriteAndShowTheirOwnFields) {
  // Page 0 is the general page and page 1 the inheritance page.
  const std::vector<Field<O>> pages[2] = {GeneralPage(), InheritPage()};
  for (int page = 0; page < 2; ++page) {
    // Each page starts from the project's options, not from the previous page's result.
    O record{project_.options};
    field_rounds::CheckRounds<O>(
        page ? "継承のデフォルト" : "全般", record, pages[page],
        PageRunner<cPrjOptionSheet>(page, [this, &record] { options_ = record.record; },
                                    [this, &record] { record.record = options_; }));
  }
  // The stage options dialog: the undo depth and the wheel direction (which the stage file
  // does not hold).
  S records{project_.stage, config_};
  // The stage options dialog is modal, so its rounds run through a ModalRunner rather than a
  // sheet.
  field_rounds::CheckRounds<S>(
      "ステージオプション", records,
      {STAGE(1036, m_nUndoLevels).Range(0, 9), STAGE(1288, m_nWheel).Items(2)},
      [this, &records](const field_rounds::Visit& visit) {
        // The dialog reads stage_, so the round's stage is put there and undo remade first;
        // afterwards stage_ is copied back into records.
        stage_ = records.stage;
        state_.RemakeUndo(stage_);
        const bool ran = field_rounds::ModalRunner("ステージオプション", [this] {
          cStageOptionDlg dialog(parent_.get(), &manager_, settings_);
          dialog.DoModal(4);
        })(visit);
        records.stage = stage_;
        return ran;
      });
}

// The three pages are checked one after the other, each over a fresh copy of the project's stage
// and configuration.
TEST_F(SettingsFields, StageSettingsPagesAndBackgroundWriteAndShowTheirOwnFields) {
  CheckStagePage<cStageSettingSheet>("基本設定", 0, BasicPage());
  CheckStagePage<cStageSettingSheet>("高度な設定", 1, AdvancedPage());
  CheckStagePage<cStageSettingSheet>("高度な設定2", 2, AdvancedPage2());

  // The background dialog, run by the basic page's "編集" on the first layer; the sheet's OK
  // stores the page's layers (after the dialog's Cancel too).
  S records{project_.stage, config_};
  field_rounds::CheckRounds<S>(
      "背景", records, BackgroundDialog(), [this, &records](const field_rounds::Visit& visit) {
        stage_ = records.stage;
        state_.RemakeUndo(stage_);
        cStageSettingSheet* sheet = nullptr;
        OpenSheet(&sheet);
        if (!sheet) return false;
        // The background dialog is opened from the basic page: row 0 of list 1222 is selected and
        // button 1220 pressed inside the ModalRunner.
        HWND basic = ShowPage(sheet, 0);
        modal_steps::SelectRow(basic, 1222, 0);
        const bool ran =
            field_rounds::ModalRunner("背景", [basic] { modal_steps::Press(basic, 1220); })(visit);
        // OK is pressed in every round, so stage_ holds what the page stored, whether the dialog
        // was confirmed or not.
        PressSheetButton(sheet, PSBTN_OK);
        records.stage = stage_;
        ClearRecordedBoxes();
        return ran;
      });
}

TEST_F(SettingsFields, SystemSettingsPagesWriteAndShowTheirOwnFields) {
  const std::vector<Field<Y>> pages[6] = {SystemPage1(), SystemPage2(), SystemPage3(),
                                          SystemPage4(), SystemPage5(), SystemPage6()};
  // Each of the six pages starts from the project's system settings.
  for (int page = 0; page < 6; ++page) {
    Y record{project_.system};
    field_rounds::CheckRounds<Y>(
        "システムの設定 " + std::to_string(page + 1), record, pages[page],
        PageRunner<cSystemSheet>(page, [this, &record] { system_ = record.record; },
                                 [this, &record] { record.record = system_; }));
  }
}

TEST_F(SettingsFields, WorldMapEventDialogWritesAndShowsItsOwnFields) {
  // One set of rounds per event of the fixture's world map.
  for (const cEdEvent& event : project_.worldMap.m_vEvent) {
    E record{event};
    field_rounds::CheckRounds<E>("イベント " + event.m_strName, record, EventDialog(),
                                 field_rounds::ModalRunner("イベント", [this, &record] {
                                   // The context points at the round's own event, so the dialog
                                   // edits record.record directly and no load or store step is
                                   // needed.
                                   ItemEditContext context;
                                   context.record = &record.record;
                                   cWorldEventDlg dialog(IDD_WORLD_EVENT, parent_.get(), &manager_,
                                                         1, 0, nullptr, context);
                                   dialog.DoModal(4);
                                 }));
  }
  ClearRecordedBoxes();
}

TEST_F(SettingsFields, WorldMapSettingsAndNewStageWriteAndShowTheirOwnFields) {
  // The settings dialog edits the world map itself.
  W world{project_.worldMap};
  // The dialog edits the global world map, so each round puts the record there first and reads it
  // back afterwards.
  field_rounds::CheckRounds<W>("ワールドマップの設定", world, WorldSettingsDialog(),
                               [this, &world](const field_rounds::Visit& visit) {
                                 WorldMap() = world.record;
                                 const bool ran = field_rounds::ModalRunner(
                                     "ワールドマップの設定", [this] {
                                       cWorldSettingDlg dialog(parent_.get(), &manager_);
                                       dialog.DoModal(4);
                                     })(visit);
                                 world.record = WorldMap();
                                 ClearRecordedBoxes();  // pictures the fixture does not hold
                                 return ran;
                               });

  // The new stage dialog edits the editor configuration; its OK stores the controls first,
  // whether the stage can then be made or not.
  SetRecordedBoxAnswer(IDYES);
  // The template stage and the palette file name files that do not exist, with palette choice 3.
  ConfigRecord config;
  config.record.m_strTemplateStage = "data\\stgx\\無い.stgx_690";
  config.record.m_nPaletteChoice = 3;
  config.record.m_strPaletteFile = "data\\pltx\\無い.pltx";
  field_rounds::CheckRounds<ConfigRecord>(
      "ステージの新規作成", config,
      {At<ConfigRecord>(1247, "m_strTemplateStage", [](ConfigRecord& r) -> auto& { return r.record.m_strTemplateStage; }),
       At<ConfigRecord>(1310, "m_nPaletteChoice", [](ConfigRecord& r) -> auto& { return r.record.m_nPaletteChoice; })
           .Items(4),
       At<ConfigRecord>(1311, "m_strPaletteFile", [](ConfigRecord& r) -> auto& { return r.record.m_strPaletteFile; })},
      [this, &config](const field_rounds::Visit& visit) {
        // The dialog reads the global editor configuration, so the round's record is put there and
        // read back after.
        EditConfig() = config.record;
        const bool ran = field_rounds::ModalRunner("ステージの新規作成", [this] {
          cNewStageDlg dialog(parent_.get(), &manager_);
          dialog.DoModal(4);
        })(visit);
        config.record = EditConfig();
        ClearRecordedBoxes();  // the template and palette files that do not exist
        return ran;
      });
  // The recorded boxes' answer set before the new stage rounds is put back to IDOK.
  SetRecordedBoxAnswer(IDOK);
}

// Every sheet and dialog of the settings opened over a project's records, every page
// shown, and OK pressed without a change: every record is byte for byte as its file held
// it. The projects: the fixture project, and the default project as the build ships it
// (tests/editor/fixture/fixture_session.h), its records as the editor loads them, once
// with each of its stages (the records the stages share with the first).
TEST_F(SettingsFields, EverySheetAndDialogOkWithoutAChangeKeepsEveryRecord) {
  for (const fixture_project::SessionSource& source :
       fixture_project::NoChangeSources(KORVANE_PROGRAM_DIR)) {
    SCOPED_TRACE(source.name);
    // A source that is not shipped means the fixture project itself, with all its shared records.
    if (!source.shipped) {
      OkEverySettingWithoutAChange(project_, true);
      continue;
    }
    // The records are copied out inside the block, before the session object ends.
    fixture_project::FixtureProject shipped;
    {
      fixture_project::FixtureSession session("settings_nochange", KORVANE_PROGRAM_DIR, source);
      ASSERT_TRUE(session.Ready());
      shipped = session.Records();
    }
    // The sheets read the database and the common palettes from the fixture, so these come from
    // the shipped project too.
    db_ = shipped.database;
    commonBlocks_ = shipped.common.m_vBlock;
    commonCharas_ = shipped.common.m_vChara;
    commonItems_ = shipped.common.m_vItem;
    // Only a source marked shared also OKs the project options, the system settings and the world
    // map.
    OkEverySettingWithoutAChange(shipped, source.shared);
  }
}

void SettingsFields::OkEverySettingWithoutAChange(const fixture_project::FixtureProject& project,
                                                  bool shared) {
  using fixture_project::BytesDiffer;
  using fixture_project::RecordBytes;
  // A visit that acts on nothing and confirms, so each dialog is OK'd with its values as shown.
  const field_rounds::Visit untouched{[](HWND) {}, [](HWND) {}, true};
  stage_ = project.stage;
  options_ = project.options;
  system_ = project.system;
  state_.RemakeUndo(stage_);
  // The saved bytes before any window opens, compared after the stage sheet's OK.
  const std::string stage = RecordBytes(stage_);
  const std::string options = RecordBytes(options_);
  const std::string system = RecordBytes(system_);

  // The null pointer given only picks the sheet type; OpenSheet fills it, every page is shown once
  // and OK pressed.
  auto every = [this](auto* sheet, int pages) {
    OpenSheet(&sheet);
    ASSERT_NE(sheet, nullptr);
    for (int page = 0; page < pages; ++page) ShowPage(sheet, page);
    PressSheetButton(sheet, PSBTN_OK);
    EXPECT_EQ(sheet, nullptr);
  };
  // The project options and system settings sheets are opened only when the records are shared;
  // the stage sheet always is.
  if (shared) every(static_cast<cPrjOptionSheet*>(nullptr), 2);
  every(static_cast<cStageSettingSheet*>(nullptr), 3);
  if (shared) every(static_cast<cSystemSheet*>(nullptr), 6);
  EXPECT_TRUE(field_rounds::ModalRunner("ステージオプション", [this] {
    cStageOptionDlg dialog(parent_.get(), &manager_, settings_);
    dialog.DoModal(4);
  })(untouched));
  // The background dialog of every layer, from the basic page, and the sheet's OK.
  cStageSettingSheet* sheet = nullptr;
  OpenSheet(&sheet);
  ASSERT_NE(sheet, nullptr);
  HWND basic = ShowPage(sheet, 0);
  // Each layer is selected in list 1222 in turn and its background dialog OK'd, all inside the
  // same sheet.
  for (int layer = 0; layer < static_cast<int>(stage_.m_vBackground.size()); ++layer) {
    modal_steps::SelectRow(basic, 1222, layer);
    EXPECT_TRUE(field_rounds::ModalRunner("背景", [basic] { modal_steps::Press(basic, 1220); })(
        untouched))
        << layer;
  }
  // The sheet's OK stores the layers, and only then are the stage, options and system bytes
  // compared.
  PressSheetButton(sheet, PSBTN_OK);
  // BytesDiffer returns empty when the bytes match; otherwise its text goes into the failure
  // message.
  EXPECT_TRUE(BytesDiffer(stage, RecordBytes(stage_)).empty())
      << "the stage " << BytesDiffer(stage, RecordBytes(stage_));
  EXPECT_TRUE(BytesDiffer(options, RecordBytes(options_)).empty())
      << "the project options " << BytesDiffer(options, RecordBytes(options_));
  EXPECT_TRUE(BytesDiffer(system, RecordBytes(system_)).empty())
      << "the system settings " << BytesDiffer(system, RecordBytes(system_));

  // A source that is not shared checks no events and no world map.
  if (!shared) return;
  // Every event of the world map, and the world map's settings.
  for (const cEdEvent& event : project.worldMap.m_vEvent) {
    // Each event is edited through a copy, which is then compared with the original.
    cEdEvent record = event;
    EXPECT_TRUE(field_rounds::ModalRunner("イベント", [this, &record] {
      ItemEditContext context;
      context.record = &record;
      cWorldEventDlg dialog(IDD_WORLD_EVENT, parent_.get(), &manager_, 1, 0, nullptr, context);
      dialog.DoModal(4);
    })(untouched));
    EXPECT_TRUE(BytesDiffer(RecordBytes(event), RecordBytes(record)).empty())
        << "event " << event.m_strName << " "
        << BytesDiffer(RecordBytes(event), RecordBytes(record));
  }
  // The world map settings dialog edits the global, so the project's world map is placed there
  // first.
  WorldMap() = project.worldMap;
  EXPECT_TRUE(field_rounds::ModalRunner("ワールドマップの設定", [this] {
    cWorldSettingDlg dialog(parent_.get(), &manager_);
    dialog.DoModal(4);
  })(untouched));
  // The global world map after OK must save to the same bytes as the project's.
  EXPECT_TRUE(BytesDiffer(RecordBytes(project.worldMap), RecordBytes(WorldMap())).empty())
      << "the world map " << BytesDiffer(RecordBytes(project.worldMap), RecordBytes(WorldMap()));
  ClearRecordedBoxes();  // previews of pictures the fixture does not hold
}

}  // namespace
}  // namespace settings_test
