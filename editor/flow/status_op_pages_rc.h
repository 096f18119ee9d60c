#pragma once
// The status operation pages: 215 "ステータスの操作" (the operand controls of
// condition_rc.h, with the operation, the calculation mode and two checks) and 266
// "ステータスの操作2" (the state controls of condition_rc.h).

#define IDD_STATUS_OP 215
#define IDD_STATUS_OP2 266

#define IDC_OP_KIND 1174
#define IDC_OP_CALC_MODE 11180
#define IDC_OP_SHOW_BAR 1398
#define IDC_OP_INVINCIBLE 1399
