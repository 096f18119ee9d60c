#pragma once
// The flow operation (225), stage clear (245) and game wait (244) pages
// (flow_op_pages.rc). The game wait's time is the shared time edit of command_rc.h.

#define IDD_FLOW_OP 225
#define IDD_GAME_WAIT 244
#define IDD_STAGE_CLEAR 245

// "フローの操作"
#define IDC_FLOWOP_OPERATION 1178
#define IDC_FLOWOP_TARGET 11175
#define IDC_FLOWOP_ID 1096

// "ステージクリア"
#define IDC_CLEAR_TRANSITION 1313
#define IDC_CLEAR_STAGE 1314
#define IDC_CLEAR_STAGE_SPIN 1315
#define IDC_CLEAR_MAP_ON 1437
#define IDC_CLEAR_MAP_X 1316
#define IDC_CLEAR_MAP_X_SPIN 1317
#define IDC_CLEAR_MAP_Y 1318
#define IDC_CLEAR_MAP_Y_SPIN 1319
#define IDC_CLEAR_START_ON 1438
#define IDC_CLEAR_START_X 1320
#define IDC_CLEAR_START_X_SPIN 1321
#define IDC_CLEAR_START_Y 1322
#define IDC_CLEAR_START_Y_SPIN 1323
#define IDC_CLEAR_FACING 1324
