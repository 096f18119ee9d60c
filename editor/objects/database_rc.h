/*
 * Numeric resource ids shared by the database pages, their dialogs and the binding check. An id
 * only needs to be unique within one template, so some numbers recur across dialogs: 1066 and 1067
 * are the pages' "新規" and "パターンの編集" buttons and also the pattern dialog's insert and delete, and
 * 1206 names both the pattern list and the effect frame list. kDatabaseTabs repeats the page
 * template numbers as literals, so a template renumbered here must be renumbered there too.
 */
#pragma once
// The dialog templates and control ids of the database window (database.rc) and of the
// graphic cell picker (graphic_cell.rc).

#include <cstdint>

// Templates.
constexpr uint16_t kTemplateAnimeSetPage = 212;
// The ten page templates, in the same order and with the same numbers as the templateId column of
// kDatabaseTabs.
constexpr uint16_t kTemplateAnimePage = 226;
constexpr uint16_t kTemplateCharaExcPage = 141;
constexpr uint16_t kTemplateSwordTypePage = 222;
constexpr uint16_t kTemplateEffectPage = 211;
constexpr uint16_t kTemplateCharaEffectPage = 210;
constexpr uint16_t kTemplateScrEffectPage = 235;
constexpr uint16_t kTemplatePicturePage = 237;
constexpr uint16_t kTemplateSoundPage = 199;
constexpr uint16_t kTemplateBgmPage = 220;
// These three dialogs and the picker are not tabs; their templates appear only in the binding
// tables.
constexpr uint16_t kTemplateAnimePattern = 221;
constexpr uint16_t kTemplateSwordPos = 223;
constexpr uint16_t kTemplateEffectFrame = 236;
constexpr uint16_t kTemplateGraphicCell = 276;

// Controls every page shares.
constexpr uint16_t kIdcOwnCanvas = 1006;  // every template's own canvas, hidden on the pages
// Bound on every page to the record's name. It is disabled while the "ファイル名と同じ" box is ticked.
constexpr uint16_t kIdcName = 1002;
constexpr uint16_t kIdcNew = 1066;
constexpr uint16_t kIdcClear = 1056;
// The "データ数" button. It asks for a count from 1 to the tab's maxCount and resizes the list.
constexpr uint16_t kIdcCount = 11071;
// The "ファイル名と同じ" check box. A page uses it only after UseNameFromFile names the path edit the name
// follows.
constexpr uint16_t kIdcNameFromFile = 14390;
constexpr uint16_t kIdcPath = 1003;
constexpr uint16_t kIdcBrowse = 1055;
constexpr uint16_t kIdcPlay = 1309;
constexpr uint16_t kIdcOk = 1000;
constexpr uint16_t kIdcCancel = 1001;

// The animation set and animation pages.
constexpr uint16_t kIdcFlyShift = 1201;
constexpr uint16_t kIdcFlyShiftSpin = 1202;
constexpr uint16_t kIdcInvincibleShift = 1199;
constexpr uint16_t kIdcInvincibleShiftSpin = 1200;
constexpr uint16_t kIdcBlockShift = 1263;
constexpr uint16_t kIdcBlockShiftSpin = 1264;
constexpr uint16_t kIdcSetAnimes = 1160;  // the set's four animations
constexpr uint16_t kIdcEditPattern = 1067;
constexpr uint16_t kIdcAnimePattern = 1226;  // the animation page's "パターンの編集"
constexpr uint16_t kIdcSampleKind = 1254;
constexpr uint16_t kIdcSampleCell = 1036;
constexpr uint16_t kIdcSampleCellSpin = 1037;
constexpr uint16_t kIdcPicker = 1446;
constexpr uint16_t kIdcSampleStart = 1038;
constexpr uint16_t kIdcSampleStartSpin = 1039;
constexpr uint16_t kIdcPreview = 1070;

// The animation pattern dialog.
constexpr uint16_t kIdcPatternFrames = 1206;
// Same numbers as kIdcNew and kIdcEditPattern, which is allowed because they sit in a different
// template.
constexpr uint16_t kIdcPatternInsert = 1066;
constexpr uint16_t kIdcPatternDelete = 1067;
constexpr uint16_t kIdcPatternRun = 1201;
constexpr uint16_t kIdcPatternCell = 1202;
constexpr uint16_t kIdcPatternCellSpin = 1203;
constexpr uint16_t kIdcPatternTime = 1204;
constexpr uint16_t kIdcPatternTimeSpin = 1205;

// The character-exclusive bitmap page.
constexpr uint16_t kIdcHuge = 14391;
constexpr uint16_t kIdcHugeSize = 1266;

// The sword type page and the sword position dialog.
constexpr uint16_t kIdcLeftBmp = 1208;
constexpr uint16_t kIdcLeftBrowse = 1209;
constexpr uint16_t kIdcRightBmp = 1210;
constexpr uint16_t kIdcRightBrowse = 1211;
constexpr uint16_t kIdcSwordFrames = 1215;
constexpr uint16_t kIdcSwordInsert = 1214;
constexpr uint16_t kIdcSwordEdit = 1212;
constexpr uint16_t kIdcSwordDelete = 1213;
constexpr uint16_t kIdcSwordX = 1040;
constexpr uint16_t kIdcSwordXSpin = 1045;
constexpr uint16_t kIdcSwordY = 1048;
constexpr uint16_t kIdcSwordYSpin = 1049;
constexpr uint16_t kIdcSwordMirrorX = 1053;
// Shares 1055 with kIdcBrowse, so the two must never be used in one template.
constexpr uint16_t kIdcSwordMirrorY = 1055;
constexpr uint16_t kIdcSwordDirection = 1128;
constexpr uint16_t kIdcSwordSrcX = 1216;
constexpr uint16_t kIdcSwordSrcXSpin = 1217;
constexpr uint16_t kIdcSwordSrcY = 1218;
constexpr uint16_t kIdcSwordSrcYSpin = 1219;
constexpr uint16_t kIdcWidth = 11210;
constexpr uint16_t kIdcWidthSpin = 11212;
constexpr uint16_t kIdcHeight = 11211;
constexpr uint16_t kIdcHeightSpin = 11166;
constexpr uint16_t kIdcSwordTime = 1113;
constexpr uint16_t kIdcSwordTimeSpin = 1114;

// The effect page and the effect frame dialog.
constexpr uint16_t kIdcAllowHuge = 1225;
// Same number as kIdcPatternFrames, in a different template.
constexpr uint16_t kIdcEffectFrames = 1206;
constexpr uint16_t kIdcEffectInsert = 1227;
constexpr uint16_t kIdcEffectEdit = 1228;
constexpr uint16_t kIdcEffectDelete = 1229;
// The frame dialog's cell and time ids equal the pattern dialog's ids (1202 to 1205).
constexpr uint16_t kIdcFrameCell = 1202;
constexpr uint16_t kIdcFrameCellSpin = 1203;
constexpr uint16_t kIdcFrameTime = 1204;
constexpr uint16_t kIdcFrameTimeSpin = 1205;

// The character-effect and screen-effect pages.
constexpr uint16_t kIdcEffectKind = 1040;
constexpr uint16_t kIdcKindNote = 1455;
// Three arrays of five. The first edit id equals kIdcSetAnimes and the Anime tab's list id, which
// only works because those controls sit in other templates.
constexpr uint16_t kIdcParamEdits[5] = {1160, 1161, 1162, 1169, 1171};
constexpr uint16_t kIdcParamSpins[5] = {1163, 1164, 1057, 1058, 1059};
constexpr uint16_t kIdcParamLabels[5] = {1165, 1166, 1167, 1168, 1170};
constexpr uint16_t kIdcSwatch = 1185;
