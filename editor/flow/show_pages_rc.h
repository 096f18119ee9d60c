#pragma once
// Resource ids of the message, effect-run and picture-show pages (show_pages.rc). Ids are
// per template: 1234 is "画面からはみ出ないように自動調整" on the message page and the
// picture combo on the picture page; 1235 is the variable display check on the message
// page and the screen-effect combo on its page.

#define IDD_MESSAGE 239
#define IDD_EFFECT_RUN 234
#define IDD_CHARA_EFFECT_RUN 213
#define IDD_SCR_EFFECT_RUN 231
#define IDD_PICTURE_SHOW 233

// Placement, shared by the message, effect and picture pages.
#define IDC_SHOW_POS 1232
#define IDC_SHOW_X 1206
#define IDC_SHOW_X_SPIN 1207
#define IDC_SHOW_Y 1210
#define IDC_SHOW_Y_SPIN 1211
#define IDC_SHOW_OFFSET_X 1040
#define IDC_SHOW_OFFSET_X_SPIN 1045
#define IDC_SHOW_OFFSET_Y 1048
#define IDC_SHOW_OFFSET_Y_SPIN 1049
#define IDC_SHOW_SCALE 1208
#define IDC_SHOW_SCALE_SPIN 1209
// Display time and pause, shared by the message and picture pages (the pause by the
// effect page too).
#define IDC_SHOW_DURATION 1233
#define IDC_SHOW_TIME 1113
#define IDC_SHOW_TIME_SPIN 1114
#define IDC_SHOW_PAUSE 1231
#define IDC_SHOW_FOLLOW 1456

// "メッセージ"
#define IDC_MSG_TEXT 1002
#define IDC_MSG_SHOW_VARS 1235
#define IDC_MSG_AUTO_UPDATE 1236
#define IDC_MSG_INTERVAL 1115
#define IDC_MSG_INTERVAL_SPIN 1116
#define IDC_MSG_COMMON 1046
#define IDC_MSG_COMMON_RENAME 1378
#define IDC_MSG_STAGE 1050
#define IDC_MSG_STAGE_RENAME 1051
#define IDC_MSG_FRAME 1238
#define IDC_MSG_ERASE 1237
#define IDC_MSG_ID_ON 1457
#define IDC_MSG_ID 1458
#define IDC_MSG_ID_SPIN 1459
#define IDC_MSG_KEEP_INSIDE 1234

// "エフェクトの実行"
#define IDC_EFFECT 1230
// "キャラエフェクトの実行" and "画面エフェクトの実行"
#define IDC_CHARA_EFFECT 1264
#define IDC_SCR_EFFECT 1235
#define IDC_EFFECT_RUN_TYPE 1178
#define IDC_EFFECT_LOOP 1168

// "ピクチャーの表示"
#define IDC_PICTURE_NUMBER 1234
#define IDC_PICTURE_FRONT 1181
#define IDC_PICTURE_ID_ON 1460
#define IDC_PICTURE_ID 1461
#define IDC_PICTURE_ID_SPIN 1462
