#pragma once
// Resource ids of the condition dialog (template 170) and the seven condition pages,
// condition.rc.

#define IDD_CONDITION 170
#define IDD_COMMON_VAR_COND 196
#define IDD_STAGE_VAR_COND 197
#define IDD_CHARA_VAR_COND 218
#define IDD_STATUS_COND 269
#define IDD_STATUS2_COND 274
#define IDD_STATUS3_COND 275
#define IDD_DISTANCE_COND 219

// Every template's hidden canvas.
#define IDC_COND_CANVAS 1006
#define IDC_COND_OK 1000
#define IDC_COND_CANCEL 1001

// The condition dialog: one button per kind, 1 to 7.
#define IDC_KIND_COMMON_VAR 1267
#define IDC_KIND_STAGE_VAR 1268
#define IDC_KIND_CHARA_VAR 1269
#define IDC_KIND_STATUS 1270
#define IDC_KIND_STATUS2 1271
#define IDC_KIND_STATUS3 1272
#define IDC_KIND_DISTANCE 1273

// The variable pages.
#define IDC_COMMON_VAR 1045
#define IDC_STAGE_VAR 1049
#define IDC_CHARA_VAR 1429
#define IDC_VAR_VALUE 1046
#define IDC_VAR_VALUE_SPIN 1047
#define IDC_VAR_COMPARE 1048
#define IDC_VAR_RENAME 1050

// The status page: the left and right operands (shared with the status operation page),
// the comparison and the percent check.
#define IDC_LEFT_TYPE 11175
#define IDC_LEFT_ACTOR 1400
#define IDC_LEFT_ITEM 1401
#define IDC_LEFT_VAR_KIND 11176
#define IDC_LEFT_VAR 1402
#define IDC_LEFT_RENAME 1405
#define IDC_RIGHT_TYPE 11177
#define IDC_CONSTANT 1403
#define IDC_CONSTANT_SPIN 1404
#define IDC_RAND_MIN 1048
#define IDC_RAND_MIN_SPIN 1053
#define IDC_RAND_MAX 1054
#define IDC_RAND_MAX_SPIN 1055
#define IDC_RIGHT_ACTOR 11178
#define IDC_RIGHT_ITEM 1176
#define IDC_RIGHT_VAR_KIND 11179
#define IDC_RIGHT_VAR 1051
#define IDC_RIGHT_RENAME 1052
#define IDC_PERCENT 1175
#define IDC_STATUS_COMPARE 1407

// The status-2 and status-3 pages.
#define IDC_STATE_ACTOR 11174
#define IDC_STATE_ITEM 1173
#define IDC_STATE_VALUE 1397
#define IDC_STATE_COMPARE 1048

// The distance page.
#define IDC_DISTANCE_ACTOR 1464
#define IDC_DISTANCE_DIRECTION 1049
#define IDC_DISTANCE_VALUE 1183
#define IDC_DISTANCE_VALUE_SPIN 1184
#define IDC_DISTANCE_COMPARE 1048
