/*
 * Tables of control ids for the system settings pages, and the enable rules that read them. Each
 * table holds one row per play mode, sound, screen, status item, menu entry, word or setting. The
 * rule functions walk these tables and ask for one control's shown value to decide whether other
 * controls are on. The rules return the states for the page to apply; only the second page's rule
 * also uses the id of the control that changed.
 */
#include "editor/shell/system_settings_logic.h"

#include "editor/shell/system_settings_rc.h"

// One row per shown play mode, in the order story, challenge, free; kRankingRows uses the same
// order.
const LivesRow kLivesRows[kShownPlayModes] = {
    {1321, 1322, 1327},  // story
    {1330, 1331, 1328},  // challenge
    {1337, 1338, 1344},  // free
};

const RankingRow kRankingRows[kShownPlayModes] = {
    {1325, {1326, 1323, 1324, 1350, 1351}},
    {1335, {1332, 1333, 1334, 1352, 1353}},
    {1342, {1339, 1340, 1341, 1354, 1355}},
};

// The check box id of stock target k. SystemPage3Rules pairs it with the reset control
// IDC_STOCK_RESET + k.
const uint16_t kStockTargetIds[kStockTargets] = {
    1327, 1328, 1329, 1330, 1331, 1332, 1333, 1334, 1335, 1336, 1337, 1338, 1339,
    1340, 1341, 1342, 1343, 1344, 1345, 1346, 1347, 1348, 1408, 1416, 1417};

SoundRow SoundRowOf(int k) {
  // Sounds before the last take three consecutive ids from IDC_SOUND_PATH; for example, k = 2
  // gives IDC_SOUND_PATH + 6 to + 8. The last sound starts at IDC_LAST_SOUND_PATH instead.
  const int first = k < kSystemSounds - 1 ? IDC_SOUND_PATH + 3 * k : IDC_LAST_SOUND_PATH;
  return {static_cast<uint16_t>(first), static_cast<uint16_t>(first + 1),
          static_cast<uint16_t>(first + 2)};
}

const MusicRow kMusicRows[kScreenMusic] = {
    {1350, 1349, 1453},  // タイトル
    {1352, 1351, 1454},  // ストーリー
    {1354, 1353, 1455},  // チャレンジ
    {1404, 1403, 1456},  // オプション
};

const StatusRow kStatusRows[kStatusItems] = {
    {1358, 1359, 1002, 1360, 1373, 9, 0},  // ワールドスコア
    {1361, 1362, 1003, 1363, 1323, 9, 0},  // スコア
    {1364, 1365, 1004, 0, 0, 0, 1369},     // HP
    {1367, 1368, 1005, 0, 0, 0, 1391},     // SP
    {1370, 1371, 1006, 1372, 1326, 2, 0},  // 残り人数
};

const MenuRow kTitleMenuRows[kTitleMenuItems] = {{1374, 1007}, {1375, 1008}, {1376, 1009},
                                                 {1377, 1010}, {1378, 1011}, {1379, 1012},
                                                 {1383, 1016}};
const MenuRow kWorldMenuRows[kWorldMenuItems] = {{1380, 1013}, {1381, 1014}, {1382, 1015},
                                                 {1390, 1023}};
const MenuRow kOptionMenuRows[kOptionMenuItems] = {{1384, 1017}, {1385, 1018}, {1386, 1019},
                                                   {1387, 1020}, {1388, 1021}, {1389, 1022}};

const char* const kThresholdUnitNames[3] = {"  ", "％", ""};

const WordRow kWordRows[kSystemWords] = {
    {1375, 8},  {1376, 8},  {1377, 8},  {1378, 8},  {1379, 8},  {1380, 8},  {1381, 8},
    {1382, 8},  {1383, 8},  {1384, 8},  {1385, 12}, {1386, 12}, {1387, 12}, {1388, 12},
    {1389, 12}, {1390, 12}, {1391, 24}, {1392, 12}, {1393, 12}, {1394, 12}, {1395, 12},
    {1396, 12}, {1397, 12}, {1398, 12}, {1399, 16}, {1400, 16}, {1401, 16}, {1402, 16},
};

const IniRow kIniRows[kIniItems] = {
    {1418, 1423, 1424}, {1419, 1426, 1427}, {1420, 1428, 1429}, {1421, 1430, 1431},
    {1422, 1425, 1434}, {1432, 1433, 1437}, {1435, 1436, 1440}, {1438, 1439, 1443},
    {1441, 1442, 0},    {1444, 1445, 1446},
};

ControlStates SystemPage1Rules(const ShownValue& shown) {
  ControlStates states;
  AddStates(states, {IDC_SCORE_PER_1UP}, shown(IDC_1UP_AT_CLEAR) != 0);
  AddStates(states, {IDC_INVINCIBLE_SPEED}, shown(IDC_INVINCIBLE_EFFECT) != 0);
  return states;
}

ControlStates SystemPage2Rules(const ShownValue& shown, int changedId) {
  ControlStates states;
  // A lives edit is on only while its mode's infinite box reads zero.
  for (const LivesRow& row : kLivesRows) AddStates(states, {row.lives}, shown(row.infinite) == 0);
  const bool shared = shown(IDC_STORY_SHARE_LIVES) != 0;
  // The clear flag is set only when the share box is the control that changed and it now reads
  // zero, not when it merely reads zero on another refresh.
  const bool clear = !shared && changedId == IDC_STORY_SHARE_LIVES;
  for (int id : {IDC_STORY_MAP_AFTER_DEATH, IDC_STORY_LIVES_ON_MAP}) {
    // Both story map controls follow the share box and take the same clear flag.
    states.push_back({static_cast<uint16_t>(id), shared, clear});
  }
  for (const RankingRow& row : kRankingRows) {
    const bool on = shown(row.on) != 0;
    // Each ranking row's items follow that row's on box.
    for (uint16_t item : row.items) AddStates(states, {item}, on);
  }
  return states;
}

ControlStates SystemPage3Rules(const ShownValue& shown) {
  ControlStates states;
  for (int k = 0; k < kStockTargets; ++k) {
    AddStates(states, {IDC_STOCK_RESET + k}, shown(kStockTargetIds[k]) != 0);
  }
  // The three transparent colour edits are on only while the bitmap format control reads nonzero.
  AddStates(states, {IDC_TRANSPARENT_R, IDC_TRANSPARENT_G, IDC_TRANSPARENT_B},
            shown(IDC_BITMAP_FORMAT) != 0);
  return states;
}

ControlStates SystemPage4Rules(const ShownValue& shown) {
  ControlStates states;
  for (const StatusRow& row : kStatusRows) {
    const bool show = shown(row.show) != 0;
    AddStates(states, {row.symbol}, show);
    // A label is on only while its item is shown and its symbol control reads zero.
    AddStates(states, {row.label}, show && shown(row.symbol) == 0);
    // Rows whose digits field is 0 have no digits control and add no state.
    if (row.digits) AddStates(states, {row.digits}, show);
  }
  const struct {
    const MenuRow* rows;
    int count;
  } menus[] = {{kTitleMenuRows, kTitleMenuItems},
               {kWorldMenuRows, kWorldMenuItems},
               {kOptionMenuRows, kOptionMenuItems}};
  // The three menu tables are walked alike: each entry's text follows its show box.
  for (const auto& menu : menus) {
    for (int i = 0; i < menu.count; ++i) {
      AddStates(states, {menu.rows[i].text}, shown(menu.rows[i].show) != 0);
    }
  }
  const bool kinds = shown(IDC_OPTION_RANKING) != 0;
  // The ranking kind controls take consecutive ids from IDC_RANKING_KIND and all follow the option
  // ranking box.
  for (int i = 0; i < kRankingKinds; ++i) AddStates(states, {IDC_RANKING_KIND + i}, kinds);
  return states;
}
