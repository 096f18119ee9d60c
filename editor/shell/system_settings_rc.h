#pragma once
// Resource ids of the system settings sheet: pages "1" to "6" (templates 248, 277, 249,
// 250, 251, 272), system_settings.rc. The ids of repeated rows are given by their first
// id (see the pages' tables).

#define IDD_SYSTEM_PAGE1 248
#define IDD_SYSTEM_PAGE2 277
#define IDD_SYSTEM_PAGE3 249
#define IDD_SYSTEM_PAGE4 250
#define IDD_SYSTEM_PAGE5 251
#define IDD_SYSTEM_PAGE6 272

// ---- page "1" ----
#define IDC_GAME_TITLE 1317
#define IDC_FONT 1454
#define IDC_FONT_PREVIEW 1076
#define IDC_1UP_AT_CLEAR 1357
#define IDC_SCORE_PER_1UP 1327
#define IDC_SCORE_PER_1UP_SPIN 1328
#define IDC_INVINCIBLE_EFFECT 1361
#define IDC_INVINCIBLE_SPEED 1329
#define IDC_INVINCIBLE_SPEED_SPIN 1330

// ---- page "2" ----
#define IDC_STORY_SHARE_LIVES 1320
#define IDC_STORY_MAP_AFTER_DEATH 1356
#define IDC_STORY_LIVES_ON_MAP 1358

// ---- page "3" ----
// The 25 stock rows: target check boxes 1327 to 1348, then 1408, 1416, 1417; the
// "死亡後にリセット" check boxes 1457 + k.
#define IDC_STOCK_RESET 1457
// The 17 sound rows: edit 1355 + 3k, "参照" 1356 + 3k, "再生" 1357 + 3k for k below 16;
// the last row 1405, 1406, 1407.
#define IDC_SOUND_PATH 1355
#define IDC_LAST_SOUND_PATH 1405
#define IDC_BITMAP_FORMAT 1409
#define IDC_TRANSPARENT_R 1410
#define IDC_TRANSPARENT_G 1412
#define IDC_TRANSPARENT_B 1414

// ---- page "4" ----
#define IDC_HP_THRESHOLD_UNIT 1463
#define IDC_SP_THRESHOLD_UNIT 1464
#define IDC_OPTION_RANKING 1387
// The four ranking kind names 1024 to 1027.
#define IDC_RANKING_KIND 1024

// ---- page "6" ----
#define IDC_D3D_DEPTH 1466
#define IDC_DD_DEPTH 1467
