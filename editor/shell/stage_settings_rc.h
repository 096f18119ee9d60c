#pragma once
// Resource ids of the stage settings window: the basic page (144), the two advanced pages
// (241, 242) and the background dialog (136), stage_settings.rc. The ids of repeated rows
// are given by their first id and step (see the pages' tables).

#define IDD_STAGE_BASIC 144
#define IDD_STAGE_ADVANCED 241
#define IDD_STAGE_ADVANCED2 242
#define IDD_BACKGROUND 136

#define IDC_SETTINGS_OK 1000
#define IDC_SETTINGS_CANCEL 1001

// ---- the basic page ----
#define IDC_STAGE_NAME 1002
#define IDC_STAGE_WIDTH 11210
#define IDC_STAGE_WIDTH_SPIN 11212
#define IDC_STAGE_HEIGHT 11211
#define IDC_STAGE_HEIGHT_SPIN 11166
#define IDC_WIDTH_DIRECTION 1286
#define IDC_HEIGHT_DIRECTION 1287
// The scroll limits: flag 1265 + i, value edit 11214 + 2i with its spin 11215 + 2i, and
// the hidden-width text 1429 + i, for i = 0 left, 1 right, 2 top, 3 bottom.
#define IDC_LIMIT_FLAG 1265
#define IDC_LIMIT_VALUE 11214
#define IDC_HIDDEN_WIDTH 1429
#define IDC_SCROLL_MODE_X 1263
#define IDC_AUTO_SCROLL_X 1256
#define IDC_AUTO_SCROLL_X_SPIN 1257
#define IDC_SCROLL_MODE_Y 1264
#define IDC_AUTO_SCROLL_Y 1259
#define IDC_AUTO_SCROLL_Y_SPIN 1260
#define IDC_TIME_LIMIT_FLAG 1269
#define IDC_TIME_LIMIT 1258
#define IDC_TIME_LIMIT_SPIN 1261
#define IDC_WARNING_TIME 1262
#define IDC_WARNING_TIME_SPIN 1270
#define IDC_GRAVITY 11223
#define IDC_GRAVITY_SPIN 11168
#define IDC_PLAYER_IMMUNE 1273
#define IDC_PLAYER_IMMUNE_SPIN 1274
#define IDC_PLAYER_SAME_IMMUNE 1275
#define IDC_PLAYER_SAME_IMMUNE_SPIN 1276
#define IDC_ENEMY_IMMUNE 1277
#define IDC_ENEMY_IMMUNE_SPIN 1278
#define IDC_ENEMY_SAME_IMMUNE 1279
#define IDC_ENEMY_SAME_IMMUNE_SPIN 1280
#define IDC_SHOW_STATUS 1284
#define IDC_STAGE_BGM 11222
#define IDC_BGM_PLAY 1217
#define IDC_BGM_LOOP 1448
#define IDC_KEEP_BGM 1449
#define IDC_SKIP_DECIDE 1285
#define IDC_STOCK_IN 1271
#define IDC_STOCK_OUT 1272
#define IDC_SHOW_STAGE_IMAGE 1281
#define IDC_SHOW_READY 1288
#define IDC_SHOW_CLEAR 1282
#define IDC_SHOW_GAME_OVER 1283
// The five ranking items 1316 to 1320.
#define IDC_RANKING_ITEM 1316
#define IDC_BACKGROUNDS 1222
#define IDC_BACKGROUND_INSERT 1219
#define IDC_BACKGROUND_EDIT 1220
#define IDC_BACKGROUND_DELETE 1221
#define IDC_MEMORY_REPORT 1427
#define IDC_DEPTH_NOTE 1428

// ---- "高度な設定" ----
#define IDC_FRAME_RATE 11222
#define IDC_FRAME_RATE_SPIN 11167
#define IDC_HIT_LEVEL 1271
#define IDC_SHOT_PRECISION 1279
#define IDC_USE_Z 1272
#define IDC_NO_DAMAGE_OFF_SCREEN 1273
// Removal area g (0 to 4), side s (0 left, 1 right, 2 top, 3 bottom): the side's check box
// 1434 + 4g + s, its margin edit 11223 + 4g + s and spin 11168 + 4g + s.
#define IDC_REMOVAL_SIDE 1434
#define IDC_REMOVAL_MARGIN 11223
#define IDC_REMOVAL_MARGIN_SPIN 11168

// ---- "高度な設定2": the display and colour combos of the player's boxes ----
#define IDC_BLOCK_BOX_SHOW 1318
#define IDC_BLOCK_BOX_COLOR 1319
#define IDC_CHARA_BOX_SHOW 1268
#define IDC_CHARA_BOX_COLOR 1269
#define IDC_ITEM_BOX_SHOW 1274
#define IDC_ITEM_BOX_COLOR 1275
#define IDC_SHOT_BOX_SHOW 1278
#define IDC_SHOT_BOX_COLOR 1279

// ---- the background dialog ----
#define IDC_BG_SHOW 1182
#define IDC_BG_IMAGE 1253
#define IDC_BG_BROWSE 1254
#define IDC_BG_SWATCH 1255
#define IDC_BG_USE_COLOR 1250
#define IDC_BG_COLOR 1251
#define IDC_BG_COLOR_SPIN 1252
#define IDC_BG_FRONT 1181
#define IDC_BG_SPEED_X 1256
#define IDC_BG_SPEED_X_SPIN 1257
#define IDC_BG_AUTO_X 1258
#define IDC_BG_SPEED_Y 1259
#define IDC_BG_SPEED_Y_SPIN 1260
#define IDC_BG_AUTO_Y 1261
