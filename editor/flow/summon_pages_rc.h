#pragma once
// Resource ids of the three summon pages (summon_pages.rc).

#define IDD_SUMMON_CHARA 256
#define IDD_SUMMON_ITEM 257
#define IDD_SUMMON_BLOCK 258

// The palette entry summoned.
#define IDC_SUMMON_SOURCE 1379
#define IDC_SUMMON_ENTRY 1385
// The block page's summon kind and its two failure checks.
#define IDC_SUMMON_KIND 1129
#define IDC_SUMMON_FAIL_PLAYER 1054
#define IDC_SUMMON_FAIL_ENEMY 1057
// The character and item pages' existence time; the character page's force, facing and
// score.
#define IDC_SUMMON_LIFE_ON 1393
#define IDC_SUMMON_LIFE 1394
#define IDC_SUMMON_LIFE_SPIN 1395
#define IDC_SUMMON_FORCE_MODE 1129
#define IDC_SUMMON_FORCE 1261
#define IDC_SUMMON_FORCE_SPIN 1262
#define IDC_SUMMON_REVERSE 1382
#define IDC_SUMMON_NO_SCORE 1381

// The formation group, the count and the placement.
#define IDC_SUMMON_FORMATION 12641
#define IDC_SUMMON_COUNT 1069
#define IDC_SUMMON_COUNT_SPIN 1071
#define IDC_SUMMON_PARAM1 1041
#define IDC_SUMMON_PARAM1_SPIN 1051
#define IDC_SUMMON_PARAM2 1042
#define IDC_SUMMON_PARAM2_SPIN 1052
#define IDC_SUMMON_PARAM3 1043
#define IDC_SUMMON_PARAM3_SPIN 1056
#define IDC_SUMMON_LABEL1 1151
#define IDC_SUMMON_LABEL2 1152
#define IDC_SUMMON_LABEL3 1153
#define IDC_SUMMON_TARGET 1136
#define IDC_SUMMON_DIRECTION 1128
#define IDC_SUMMON_X 1040
#define IDC_SUMMON_X_SPIN 1045
#define IDC_SUMMON_FLIP_X 1053
#define IDC_SUMMON_Y 1048
#define IDC_SUMMON_Y_SPIN 1049
#define IDC_SUMMON_FLIP_Y 1055
