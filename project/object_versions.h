#pragma once
// The releases at which the records of palette entries, placed objects, flows and commands
// changed, oldest first. A member that entered the format at a release is registered only
// for files of that release or later; each class's Read upgrades what older files lacked.
// An upgrade step "below N" runs for files older than release N.

// cEdCondition: the percentage flag of status conditions.
constexpr int kVersionConditionPercent = 43;
// cEdCondition: random ranges, actors, status items, variables and the right-hand side;
// the two 16-bit values that older files held here were dropped.
constexpr int kVersionConditionOperands = 110;
// cEdFlow: triggers above 10 moved up one place (a trigger was inserted at 11).
constexpr int kVersionTriggerAt11 = 132;
// cEdCommand: "ステージクリア" holds nine parameters.
constexpr int kVersionStageClearParams = 145;
// cEdMove, cEdShot: the mirrored rotation for a user facing right.
constexpr int kVersionMirrorRotation = 158;
// cEdMove: the distance unit.
constexpr int kVersionDistanceUnit = 159;
// cEdCondition: two condition kinds inserted at 5.
constexpr int kVersionConditionKinds = 160;
// cEdCondition: the comparison of "ブロックに乗っている" turned round.
constexpr int kVersionOnBlockCompare = 161;
// cEdMove: keep the facing, and no movement animation.
constexpr int kVersionMoveFacing = 162;
// cEdFlow: only flows with trigger 0 keep a group.
constexpr int kVersionFlowGroups = 163;
// cEdFlow: two triggers inserted at 5.
constexpr int kVersionTriggersAt5 = 164;
// cEdCommand: "BGMの再生" has its loop parameter.
constexpr int kVersionBgmLoop = 166;
// cEdChara: defence, with its inheritance flag; the status items from 10 on moved up one
// place (conditions and status operations).
constexpr int kVersionDefence = 168;
// cEdCommand: "ターゲットの設定" gained a parameter at 2.
constexpr int kVersionTargetParam = 189;
// cEdCommand: "ピクチャーの表示" gained a parameter at 6.
constexpr int kVersionPictureParam = 194;
// cEdCommand: the character and screen effect commands gained a mode at 1.
constexpr int kVersionEffectCommandMode = 195;
// cEdChara: the modes of the start and death character effects.
constexpr int kVersionEffectModes = 196;
// cEdShot: summons fail on an enemy in the way.
constexpr int kVersionFailIfEnemy = 197;
// cEdChara: the contact area, with its inheritance flag.
constexpr int kVersionContactArea = 201;
// The status items from 5 on moved up one place ("キャラID" inserted); the summons lost
// their parameter lists and "フローの操作" holds three.
constexpr int kVersionCharaIdItem = 203;
// cEdChara: a contact area choice inserted at 2.
constexpr int kVersionContactAreaChoice = 206;
// cEdChara: the auto-scroll synchronisation, with its inheritance flag; the state items
// from 6 on and the system items above 5 of "ステータスの操作2" moved up one place.
constexpr int kVersionScrollSync = 210;
// cEdShot: the auto-scroll synchronisation is stored.
constexpr int kVersionShotScrollSync = 211;
// cEdShot: the synchronisation stored before this release is derived from the move type.
constexpr int kVersionShotScrollSyncKept = 212;
// cEdShot: the acceleration.
constexpr int kVersionShotAccel = 213;
// Cells of the shot bitmap counted from 1 (blocks, characters, items, "グラフィックの変更").
constexpr int kVersionShotCellFrom1 = 219;
// The same for the cell of a "ショット" command's shot record.
constexpr int kVersionShotRecordCellFrom1 = 220;
// cEdChara: the invincibility effect.
constexpr int kVersionInvincibleEffect = 285;
// cEdCommand: "突撃移動" takes no angle and mirrors its rotation.
constexpr int kVersionChargeMoveAngle = 514;
// cEdCommand: "メッセージ" and "ピクチャーの表示" gained their parameters 10 and 11.
constexpr int kVersionMessageParams = 545;
// cEdCommand: "メッセージ" parameter 10 follows parameter 0.
constexpr int kVersionMessageAdvance = 546;
// cEdCommand: "メッセージ" parameters 11 to 15, "ピクチャーの表示" 12 and 13.
constexpr int kVersionMessageWindow = 547;
// cEdCommand: "メッセージ" parameter 16.
constexpr int kVersionMessageParam16 = 556;
// cEdShot: piercing block characters.
constexpr int kVersionPierceBlockCharas = 636;
// cEdCondition: distance conditions measure from their actor.
constexpr int kVersionDistanceActor = 657;
// cEdShot: the aim target.
constexpr int kVersionAimTarget = 671;
// cEdFlow: the flow's name (memo).
constexpr int kVersionFlowName = 676;
