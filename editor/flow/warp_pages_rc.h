#pragma once
// The warp (264) and target (265) pages (warp_pages.rc). The warp page edits the
// movement record with the movement pages' ids (move_pages_rc.h).

#include "editor/flow/move_pages_rc.h"

#define IDD_WARP 264
#define IDD_TARGET 265

// "ターゲットの設定"
#define IDC_TARGET_CHOICE 1390
#define IDC_TARGET_FORCE 1261
#define IDC_TARGET_FORCE_SPIN 1262
#define IDC_TARGET_ALL_FORCES 1397
#define IDC_TARGET_RANGE 1391
#define IDC_TARGET_NOT_SELF 1392
#define IDC_TARGET_NOT_HIT_INVINCIBLE 1393
#define IDC_TARGET_NOT_PASS_INVINCIBLE 1396
#define IDC_TARGET_NOT_BLOCK 1394
#define IDC_TARGET_BY_ID 1395
#define IDC_TARGET_ID 1263
#define IDC_TARGET_ID_SPIN 1264
