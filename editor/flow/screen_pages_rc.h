#pragma once
// The screen pages: 238 "画面の色を変更" (four track bars with their number edits, the
// swatch, the return to the normal colour, the time of the change and the flashes; the
// time uses the time edit's ids of command_rc.h) and 240 "背景の変更".

#define IDD_SCREEN_COLOR 238
#define IDD_BACKGROUND 240

#define IDC_COLOR_RESTORE 1241
#define IDC_COLOR_RED_EDIT 1242
#define IDC_COLOR_GREEN_EDIT 1243
#define IDC_COLOR_BLUE_EDIT 1244
#define IDC_COLOR_RED 1245
#define IDC_COLOR_GREEN 1246
#define IDC_COLOR_BLUE 1247
#define IDC_COLOR_FLASH 1248
#define IDC_COLOR_SWATCH 1249
#define IDC_COLOR_STRENGTH_EDIT 1250
#define IDC_COLOR_STRENGTH 1251
#define IDC_COLOR_FLASH_COUNT 1208
#define IDC_COLOR_FLASH_COUNT_SPIN 1209

#define IDC_BACK_LAYER 1259
#define IDC_BACK_LAYER_SPIN 1260
#define IDC_BACK_MODE 1261
