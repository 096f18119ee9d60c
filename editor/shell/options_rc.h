#pragma once
// Resource ids of the project options window (pages 193 and 146), the edit options dialog
// (194) and the stage options dialog (195), options.rc.

#define IDD_PRJ_GENERAL 193
#define IDD_INHERIT_DEFAULT 146
#define IDD_EDIT_OPTIONS 194
#define IDD_STAGE_OPTIONS 195

#define IDC_SETTINGS_OK 1000
#define IDC_SETTINGS_CANCEL 1001

// Page "全般".
#define IDC_DEFAULT_BLOCK 1430
#define IDC_DEFAULT_CHARA 1431
#define IDC_DEFAULT_ITEM 1432
#define IDC_FIND_GAME 1373
#define IDC_GAME_PATH 1372
#define IDC_GAME_BROWSE 1371
#define IDC_OLDER_STAGES 1436

// Page "継承のデフォルト": the default inheritance sources of each kind (new stage palette
// entries, objects placed from the common palette, objects placed from the stage
// palette). Its 183 check boxes are kInheritCheckIds (options_sheet.h).
#define IDC_BLOCK_STAGE_SOURCE 1255
#define IDC_BLOCK_COMMON_PLACED_SOURCE 1304
#define IDC_BLOCK_STAGE_PLACED_SOURCE 1256
#define IDC_CHARA_STAGE_SOURCE 1266
#define IDC_CHARA_COMMON_PLACED_SOURCE 1305
#define IDC_CHARA_STAGE_PLACED_SOURCE 1267
#define IDC_ITEM_STAGE_SOURCE 1230
#define IDC_ITEM_COMMON_PLACED_SOURCE 1306
#define IDC_ITEM_STAGE_PLACED_SOURCE 1254

// The stage options.
#define IDC_UNDO_DEPTH 1036
#define IDC_UNDO_DEPTH_SPIN 1037
#define IDC_WHEEL 1288
