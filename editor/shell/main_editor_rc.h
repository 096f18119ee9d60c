#pragma once
// Resource ids of the main editor window (main_editor.rc) and of Editor.exe (editor.rc).

// The program's icon (the window class and the main editor's small icon).
#define IDI_EDITOR 103
// The main editor window and its menu; its accelerator table is 105
// (editor/controls/list_commands.rc).
#define IDD_MAIN_EDITOR 104
#define IDR_MAIN_MENU 128
#define IDR_MAIN_ACCEL 105
// The map view and its scroll bars.
#define IDC_MAP_VIEW 1006
#define IDC_MAP_HSCROLL 1008
#define IDC_MAP_VSCROLL 1009
// The toolbar and the status bar the window makes.
#define IDC_MAIN_TOOLBAR 124
#define IDC_MAIN_STATUS 1

// Commands: the menu's items (one per action), the toolbar's buttons, the accelerators'
// ids and the keys' (several ids lead to the same action).
#define ID_STAGE_NEW 40079
#define ID_STAGE_NEW_KEY 40003
#define ID_STAGE_OPEN 40074
#define ID_STAGE_OPEN_KEY 40004
#define ID_STAGE_CLOSE 40130
#define ID_SAVE 40077
#define ID_SAVE_KEY 40005
#define ID_SAVE_AS 40076
#define ID_SAVE_COMMON 40129
#define ID_UNDO 40052
#define ID_UNDO_KEY 40011
#define ID_REDO 40053
#define ID_REDO_KEY 40010
#define ID_LAYER_BLOCK 40054
#define ID_LAYER_CHARA 40055
#define ID_LAYER_ITEM 40056
#define ID_LAYER_BLOCK_BUTTON 40048
#define ID_LAYER_CHARA_BUTTON 40049
#define ID_LAYER_ITEM_BUTTON 40050
#define ID_CLEAR_ALL 40161
#define ID_CLEAR_BLOCKS 40057
#define ID_CLEAR_CHARAS 40058
#define ID_CLEAR_ITEMS 40059
#define ID_VIEW_COMMON 40148
#define ID_VIEW_STAGE 40149
#define ID_VIEW_GROUP 40150
#define ID_STAGE_SETTINGS 40013
#define ID_STAGE_PALETTE_LOAD 40083
#define ID_STAGE_PALETTE_SAVE 40084
#define ID_STAGE_OPTIONS 40085
#define ID_EDIT_OPTIONS 40086
#define ID_DATABASE 40063
#define ID_WORLD_MAP 40064
#define ID_SYSTEM 40122
#define ID_PROJECT_OPTIONS 40062
#define ID_TEST_PLAY 40060
#define ID_TEST_PLAY_KEY 40006
#define ID_TEST_PLAY_BUTTON 40081
#define ID_TEST_PLAY_F5 40165
#define ID_TEST_GAME 40131
#define ID_TEST_GAME_KEY 40133
#define ID_TEST_GAME_BUTTON 40134
#define ID_UNNAMED 40132
#define ID_BITMAP_TOOL 40061
