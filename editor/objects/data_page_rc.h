#pragma once
// The templates and control ids of the block, character and item data windows' pages.
// The pages share the ids of what they have in common (the inheritance source, the
// name, the appearance conditions, the entry stepping, the pictures); the rest are each
// page's own and repeat between pages where the templates say so.

// ---- templates (the caption of each is its tab text) ----
#define IDD_BLOCK_PAGE 137
#define IDD_CHARA_BASIC_PAGE 140
#define IDD_CHARA_STATE_PAGE 200
#define IDD_CHARA_ABILITY_PAGE 143
#define IDD_ITEM_BASIC_PAGE 202

// ---- shared by the pages ----
#define IDC_PAGE_CANVAS 1006  // hidden
#define IDC_NAME 1002
#define IDC_PREV_ENTRY 1021
#define IDC_NEXT_ENTRY 1022
#define IDC_ENTRY_NO 1023
#define IDC_INHERIT_FIRST 1024  // the inheritance checks from here on (block, item, page 1)
#define IDC_INHERIT_PALETTE 1268
#define IDC_INHERIT_DATA 1269
#define IDC_CONDITIONS 1044
#define IDC_CONDITION_INSERT 1041
#define IDC_CONDITION_EDIT 1042
#define IDC_CONDITION_DELETE 1043
#define IDC_JUDGE 1255
#define IDC_LATCH 1051
#define IDC_PICTURE 1060
#define IDC_PICTURE2 1070

// ---- graphic and mark (block page, character page 2, item page 1) ----
#define IDC_GRAPHIC_KIND 1254
#define IDC_GRAPHIC_NO 1036
#define IDC_GRAPHIC_NO_SPIN 1037
#define IDC_GRAPHIC_PICK 1446
#define IDC_FRAME 1038  // the frame; the graphic offset on character page 2
#define IDC_FRAME_SPIN 1039
#define IDC_MARK_MODE 1260
#define IDC_MARK_CELL 11040
#define IDC_MARK_CELL_SPIN 1047
#define IDC_MARK_PICK 1445
#define IDC_TRANSPARENT 1258

// ---- block page ----
#define IDC_BLOCK_FRONT 1181
#define IDC_BLOCK_TYPE 1259
#define IDC_BLOCK_IGNORE_GROUP 1262
#define IDC_BLOCK_ACTION 1263
#define IDC_BLOCK_ACTION_X 1130
#define IDC_BLOCK_ACTION_X_SPIN 1087
#define IDC_BLOCK_ITEM_PALETTE 1270
#define IDC_BLOCK_ITEM_INDEX 12640
#define IDC_BLOCK_NO_SUMMON 1182

// ---- item page 1 ----
#define IDC_ITEM_OFFSET_X 1040
#define IDC_ITEM_OFFSET_X_SPIN 1045
#define IDC_ITEM_OFFSET_Y 1048
#define IDC_ITEM_OFFSET_Y_SPIN 1049
#define IDC_ITEM_Z 1256
#define IDC_ITEM_Z_SPIN 1257
#define IDC_ITEM_UNUSED_CHECK 1032  // in the template, hidden
// Item page 2.
#define IDD_ITEM_EFFECT_PAGE 203
#define IDC_ITEM_GIANT 1266
#define IDC_ITEM_TAKE_TYPE 1265
#define IDC_ITEM_OVER_HEAD 1177
#define IDC_ITEM_SOUND 1131
#define IDC_ITEM_EFFECTS 1095
#define IDC_ITEM_EFFECT_INSERT 1068
#define IDC_ITEM_EFFECT_EDIT 1070
#define IDC_ITEM_EFFECT_DELETE 1069

// ---- character page 1 ----
#define IDC_CHARA_CONTROL 1256
#define IDC_CHARA_PLAYER_NO 1257
#define IDC_CHARA_FACTION 1261
#define IDC_CHARA_FACTION_SPIN 1262
#define IDC_CHARA_ID 1263
#define IDC_CHARA_ID_SPIN 1264
#define IDC_CHARA_FACE_RIGHT 1052
#define IDC_CHARA_CLONES 1259
#define IDC_CHARA_CLONES_SPIN 1260
#define IDC_CHARA_OFFSET_X 1040
#define IDC_CHARA_OFFSET_X_SPIN 1045
#define IDC_CHARA_OFFSET_X_CLONE 1046
#define IDC_CHARA_OFFSET_X_CLONE_SPIN 1047
#define IDC_CHARA_FLIP_X 1053
#define IDC_CHARA_OFFSET_Y 1048
#define IDC_CHARA_OFFSET_Y_SPIN 1049
#define IDC_CHARA_OFFSET_Y_CLONE 1050
#define IDC_CHARA_OFFSET_Y_CLONE_SPIN 1054
#define IDC_CHARA_FLIP_Y 1055

// ---- character page 2 ----
#define IDC_CHARA_ANIM_SET 1263
#define IDC_CHARA_Z 1256
#define IDC_CHARA_Z_SPIN 1257
#define IDC_CHARA_START_EFFECT 1270
#define IDC_CHARA_START_MODE 1452
#define IDC_CHARA_START_LOOP 1186
#define IDC_CHARA_DEATH_EFFECT 1264
#define IDC_CHARA_DEATH_MODE 1179
#define IDC_CHARA_FIX_DIRECTION 1059
#define IDC_CHARA_FLY 1265
#define IDC_CHARA_INVINCIBLE 1261
#define IDC_CHARA_INVINCIBLE_EFFECT 1271
#define IDC_CHARA_BLOCK 1262
#define IDC_CHARA_GIANT 1266
#define IDC_CHARA_SCROLL_SYNC 1061
#define IDC_CHARA_SIGHT 1267
#define IDC_CHARA_SIGHT_RANGE 1268
#define IDC_CHARA_SIGHT_RANGE_SPIN 1269
#define IDC_CHARA_INHERIT_SCROLL 11036  // the thirteenth check of pages 2 and 3
#define IDC_CHARA_INHERIT_SIGHT 1041    // the fourteenth check of page 2

// ---- character page 3 ----
#define IDC_CHARA_HP 1061
#define IDC_CHARA_HP_SPIN 1062
#define IDC_CHARA_SP 1063
#define IDC_CHARA_SP_SPIN 1064
#define IDC_CHARA_BODY_RANGE 1231
#define IDC_CHARA_BODY_POWER 1065
#define IDC_CHARA_BODY_POWER_SPIN 1066
#define IDC_CHARA_BODY_IMPACT 1067
#define IDC_CHARA_BODY_IMPACT_SPIN 1068
#define IDC_CHARA_BODY_EFFECT 1230
#define IDC_CHARA_DEFENSE 1081
#define IDC_CHARA_DEFENSE_SPIN 1082
#define IDC_CHARA_IMPACT_RESIST 1069
#define IDC_CHARA_IMPACT_RESIST_SPIN 1070
#define IDC_CHARA_STOP_EASE 1259
#define IDC_CHARA_STOP_EASE_SPIN 1260
#define IDC_CHARA_ACT_RANGE 1257
#define IDC_CHARA_ACT_JUDGE 1078
#define IDC_CHARA_GROUP 1180
#define IDC_CHARA_GROUP_NO 1079
#define IDC_CHARA_GROUP_NO_SPIN 1080
#define IDC_CHARA_SCORE 1071
#define IDC_CHARA_SCORE_SPIN 1072
#define IDC_CHARA_TAKE_ITEM 1077
#define IDC_CHARA_EX 1073  // in the template, hidden and unbound
#define IDC_CHARA_EX_SPIN 1074
#define IDC_CHARA_MONEY 1075  // in the template, hidden and unbound
#define IDC_CHARA_MONEY_SPIN 1076
