#pragma once
// Resource ids of the world map editor (world_map_dialogs.rc): its window with the menu,
// the popup menu of a cell and the toolbar, the two palettes, the event dialog and the
// settings dialog. The window's accelerator table is 105 (editor/controls/list_commands.rc);
// the event palette's and the page list's are 108 with the popup menu 115.

// ---- the world map window ----
#define IDD_WORLD_MAP 152
#define IDR_WORLD_MENU 155
#define IDR_WORLD_POPUP 163
#define IDR_WORLD_ACCEL 105
#define IDC_WORLD_VIEW 1006
#define IDC_WORLD_HSCROLL 1008
#define IDC_WORLD_VSCROLL 1009
// The toolbar and the status bar the window makes.
#define IDC_WORLD_TOOLBAR 132
#define IDC_WORLD_STATUS 1
// The toolbar strip of the two palettes.
#define WORLD_PALETTE_STRIP "e_bmp\\ToolBar_WorldPalette.bmp"

// Commands of the menu, the toolbar and the accelerators (Ctrl+S, Ctrl+Z and Ctrl+Y arrive
// as the second ids of their pairs).
#define ID_WORLD_SAVE 40015
#define ID_WORLD_SAVE_KEY 40005
#define ID_WORLD_EXIT 40055
#define ID_WORLD_UNDO 40052
#define ID_WORLD_UNDO_KEY 40011
#define ID_WORLD_REDO 40053
#define ID_WORLD_REDO_KEY 40010
#define ID_WORLD_CHIP_MODE 40073
#define ID_WORLD_EVENT_MODE 40050
#define ID_WORLD_CHIP_BUTTON 40071
#define ID_WORLD_EVENT_BUTTON 40072
#define ID_WORLD_CLEAR_CHIPS 40066
#define ID_WORLD_CLEAR_EVENTS 40068
#define ID_WORLD_SETTINGS 40056
// The popup menu of a cell.
#define ID_WORLD_EDIT_EVENT 50059
#define ID_WORLD_CUT_EVENT 40038
#define ID_WORLD_COPY_EVENT 40039
#define ID_WORLD_PASTE_EVENT 40040
#define ID_WORLD_NEW_EVENT 40028
#define ID_WORLD_DELETE_EVENT 40043

// ---- the map-chip palette ----
#define IDD_MAP_CHIP_PALETTE 154
#define IDC_CHIP_CANVAS 1006
#define IDC_CHIP_VSCROLL 1009
#define IDC_CHIP_STATUS 1
#define ID_CHIP_TOOL 40044

// ---- the event palette ----
#define IDD_EVENT_PALETTE 158
#define IDC_TEMPLATE_LIST 1241
#define IDC_TEMPLATE_LABEL 1053
#define IDC_EDIT_PLACED 1037
#define IDC_EDIT_BEFORE 1035
#define IDC_NUMBER_WORLDS 1036
#define IDC_TEMPLATE_COUNT 11071
#define IDC_TEMPLATE_INSERT 1066
#define IDC_TEMPLATE_EDIT 1226
#define IDC_TEMPLATE_DELETE 1067
#define IDC_PALETTE_CANVAS 1006
#define ID_TEMPLATE_NEW_INSERT 40042
#define IDR_TEMPLATE_ACCEL 108
#define IDR_TEMPLATE_POPUP 115

// ---- the event dialog ----
#define IDD_WORLD_EVENT 161
#define IDC_EVENT_NAME 1002
#define IDC_PAGE_LIST 1254
#define IDC_PAGE_INSERT 1066
#define IDC_PAGE_DELETE 1067
#define IDC_PAGE_TYPE 1033
#define IDC_PAGE_GRAPHIC 1032
#define IDC_PAGE_WORLD 1245
#define IDC_PAGE_WORLD_SPIN 1246
#define IDC_PAGE_WORLD_NAME 1255
#define IDC_PAGE_STAGE 1247
#define IDC_PAGE_STAGE_BROWSE 1248
#define IDC_PAGE_PASS 1036
#define IDC_PAGE_PLAY_CLEARED 1037
#define IDC_PAGE_GAME_CLEAR 1244
#define IDC_PAGE_NEED_WORLD 1242
#define IDC_PAGE_NEED_WORLD_SPIN 1243
#define IDC_PAGE_VAR 1249
#define IDC_PAGE_VAR_RENAME 1250
#define IDC_PAGE_VAR_VALUE 1251
#define IDC_PAGE_VAR_VALUE_SPIN 1252
#define IDC_PAGE_COMPARE 1253
#define IDC_PAGE_SCORE 1256
#define IDC_PAGE_SCORE_SPIN 1257
#define IDC_PAGE_PREVIEW 1070

// ---- the settings dialog ----
#define IDD_WORLD_SETTINGS 153
#define IDC_SET_WIDTH 11210
#define IDC_SET_WIDTH_SPIN 11212
#define IDC_SET_HEIGHT 11211
#define IDC_SET_HEIGHT_SPIN 11166
#define IDC_SET_START_X 1213
#define IDC_SET_START_X_SPIN 1214
#define IDC_SET_START_Y 1215
#define IDC_SET_START_Y_SPIN 1216
#define IDC_SET_BACK_COLOR 1257
#define IDC_SET_BACK_COLOR_SPIN 1258
#define IDC_SET_USE_IMAGE 1035
#define IDC_SET_IMAGE 1255
#define IDC_SET_IMAGE_BROWSE 1256
#define IDC_SET_SWATCH 1259

// OK and Cancel of the two dialogs.
#define IDC_WORLD_OK 1000
#define IDC_WORLD_CANCEL 1001
