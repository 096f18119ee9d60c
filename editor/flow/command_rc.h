#pragma once
// Resource ids of the command dialog (template 205), the key-condition dialog (template
// 204) and the controls every command page shares (command.rc, key_condition.rc).

#define IDD_KEY_CONDITION 204
#define IDD_COMMAND 205

// Every template's hidden canvas, OK and Cancel.
#define IDC_CMD_CANVAS 1006
#define IDC_CMD_OK 1000
#define IDC_CMD_CANCEL 1001

// The command dialog: one button per command type, 1267 to 1298 for types 1 to 32 and
// 1300 to 1312 for the records 33 to 45 (1299 is not used; 1304 to 1312 stay hidden).
#define IDC_CMD_FIRST_BUTTON 1267
#define IDC_CMD_LAST_LOW_BUTTON 1298
#define IDC_CMD_FIRST_HIGH_BUTTON 1300
#define IDC_CMD_LAST_BUTTON 1312

// The time group of the command pages.
#define IDC_CMD_TIME 1113
#define IDC_CMD_TIME_SPIN 1114
#define IDC_CMD_CLONE_TIME 1115
#define IDC_CMD_CLONE_TIME_SPIN 1116
#define IDC_CMD_PARALLEL 1117
// The animation, sound and off-screen group.
#define IDC_CMD_ANIME 1263
#define IDC_CMD_SOUND 1131
#define IDC_CMD_OFFSCREEN_MUTE 1435

// The key-condition dialog: the 19 key combos (ids out of the key order: the two neutral
// keys are 1089 and 1090, "方向キーのいずれか" is 1107), the direction check, the press
// time "from" and "to", "1～∞" and the judgement.
#define IDC_KEY_DIR_NEUTRAL 1089
#define IDC_KEY_ACTION_NEUTRAL 1090
#define IDC_KEY_LEFT 1091
#define IDC_KEY_RIGHT 1092
#define IDC_KEY_UP 1093
#define IDC_KEY_DOWN 1094
#define IDC_KEY_LEFT_UP 1095
#define IDC_KEY_LEFT_DOWN 1096
#define IDC_KEY_RIGHT_UP 1097
#define IDC_KEY_RIGHT_DOWN 1098
#define IDC_KEY_Z 1099
#define IDC_KEY_X 1100
#define IDC_KEY_C 1101
#define IDC_KEY_V 1102
#define IDC_KEY_A 1103
#define IDC_KEY_S 1104
#define IDC_KEY_D 1105
#define IDC_KEY_F 1106
#define IDC_KEY_ANY_DIR 1107
#define IDC_KEY_MIRROR 1108
#define IDC_KEY_TIME_FROM 1038
#define IDC_KEY_TIME_FROM_SPIN 1039
#define IDC_KEY_TIME_TO 1109
#define IDC_KEY_TIME_TO_SPIN 1110
#define IDC_KEY_ENDLESS 1111
#define IDC_KEY_JUDGE 1112
