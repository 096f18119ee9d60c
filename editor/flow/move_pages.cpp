/*
 * Implements the wait, movement-disable, linear, circle, turn and jump command pages on
 * cCommandPage. Each page supplies a table of rows pairing a control id with a field of the
 * command, its parameters or its movement record. It also supplies new-row values for freshly
 * created commands and, where needed, an UpdateView that enables or hides controls from their
 * current state. The five linear moves share one class, which takes its template and optional rows
 * from kLinearMoveColumns by command type. MovePageBindingTables builds each page with empty
 * arguments only to collect the ids its template uses.
 */
#include "editor/flow/move_pages.h"

#include <cstdio>

#include "base/error_box.h"
#include "editor/controls/combo.h"
#include "editor/controls/number_edit.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/move_lines.h"
#include "editor/flow/move_pages_rc.h"
#include "editor/flow/run_code_page.h"
#include "project/move_shot.h"

namespace {

// The timing settings of the linear moves and of the circle move.
enum : int { kTimeAndSpeed, kTimeAndDistance, kSpeedAndDistance };
// The circle move's two timing settings; kCircleBySpeed is also the new-row default.
enum : int { kCircleByTime, kCircleBySpeed };
// Values of the direction-mode combo, which only the straight move's column shows.
enum : int { kByDirection, kByTarget };
constexpr int kInputDirection = 12;  // "入力方向"
// Target modes at or above this value get their flip checks disabled and cleared in UpdateView.
constexpr int kAbsoluteTarget = 2;   // "絶対座標" and after it "画面座標"
// Only this jump kind enables the two speed edits and the low height.
constexpr int kJumpBySpeed = 2;

// One column per linear move type, giving its template and a mask of optional rows. The
// ground-turn move shows nothing beyond the shared rows. The page constructor falls back to column
// 0 for a type missing here.
const LinearMoveColumn kLinearMoveColumns[] = {
    {kCmdLineMove, IDD_STRAIGHT_MOVE,
     kMoveDirMode | kMoveDirection | kMoveReverse | kMoveTargetMode | kMoveTargetOn |
         kMoveTargetXY | kMoveUntilTarget | kMoveSteady | kMoveAngle | kMoveNoHorizontal |
         kMoveNoVertical | kMoveKeepFacing},
    {kCmdGroundMove, IDD_GROUND_TURN_MOVE, 0},
    {kCmdChargeMove, IDD_CHARGE_MOVE,
     kMoveTargetXY | kMoveAngle | kMoveNoHorizontal | kMoveNoVertical | kMoveKeepFacing},
    {kCmdHomingMove, IDD_HOMING_MOVE,
     kMoveTargetXY | kMoveSteady | kMoveNoHorizontal | kMoveNoVertical | kMoveKeepFacing |
         kMoveInaccuracy},
    {kCmdAvoidMove, IDD_AVOID_MOVE, kMoveDirection | kMoveKeepFacing},
};

// The up-down control beside a number edit that the pages enable with it.
struct EditSpin {
  // The edit's control id and the id of its up-down control.
  int edit, spin;
};
// Searched on every EnableControl call; an id absent from this list is toggled alone, with no
// up-down control.
constexpr EditSpin kSpins[] = {
    {IDC_CMD_TIME, IDC_CMD_TIME_SPIN},
    {IDC_CMD_CLONE_TIME, IDC_CMD_CLONE_TIME_SPIN},
    {IDC_MOVE_SPEED, IDC_MOVE_SPEED_SPIN},
    {IDC_MOVE_CLONE_SPEED, IDC_MOVE_CLONE_SPEED_SPIN},
    {IDC_MOVE_DISTANCE, IDC_MOVE_DISTANCE_SPIN},
    {IDC_MOVE_CLONE_DISTANCE, IDC_MOVE_CLONE_DISTANCE_SPIN},
    {IDC_MOVE_MAX_SPEED, IDC_MOVE_MAX_SPEED_SPIN},
    {IDC_MOVE_TURN_FACTOR, IDC_MOVE_TURN_FACTOR_SPIN},
    {IDC_MOVE_TARGET_X, IDC_MOVE_TARGET_X_SPIN},
    {IDC_MOVE_TARGET_X_DOTS, IDC_MOVE_TARGET_X_DOTS_SPIN},
    {IDC_MOVE_TARGET_Y, IDC_MOVE_TARGET_Y_SPIN},
    {IDC_MOVE_TARGET_Y_DOTS, IDC_MOVE_TARGET_Y_DOTS_SPIN},
    {IDC_JUMP_HIGH_SPEED, IDC_JUMP_HIGH_SPEED_SPIN},
    {IDC_JUMP_LOW_SPEED, IDC_JUMP_LOW_SPEED_SPIN},
    {IDC_JUMP_LOW, IDC_JUMP_LOW_SPIN},
};

// Enables or disables a control, and the up-down control of a number edit with it.
void EnableControl(HWND page, int id, bool on) {
  ::EnableWindow(::GetDlgItem(page, id), on ? TRUE : FALSE);
  // There is no early exit, so every entry whose edit matches has its up-down control set to the
  // same state.
  for (const EditSpin& pair : kSpins) {
    if (pair.edit == id) ::EnableWindow(::GetDlgItem(page, pair.spin), on ? TRUE : FALSE);
  }
}
// Applies one state to each id in turn; a later call for the same id overrides an earlier one,
// which the linear UpdateView relies on.
void EnableControls(HWND page, std::initializer_list<int> ids, bool on) {
  for (int id : ids) EnableControl(page, id, on);
}
// Only BST_CHECKED counts, so an indeterminate check reads as unchecked.
bool Checked(HWND page, int id) { return ::IsDlgButtonChecked(page, id) == BST_CHECKED; }

}  // namespace

// ---- wait and movement disable ------------------------------------------------------

namespace {
CommandNewRow TimeOnlyNewRow(bool needsMove) {
  CommandNewRow row;
  row.tenths = 1;
  row.needsMove = needsMove;
  return row;
}
}  // namespace

// needsMove is false for the wait and true for the movement disable; both pages share the same
// time-group table.
cTimeOnlyPage::cTimeOnlyPage(WORD templateId, bool needsMove, const CommandPageArgs& args)
    : cCommandPage(templateId, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, TimeOnlyNewRow(needsMove)) {}

CommandTable cTimeOnlyPage::Table() { return TimeGroup(); }

cWaitPage::cWaitPage(const CommandPageArgs& args) : cTimeOnlyPage(IDD_WAIT, false, args) {}

cMoveDisablePage::cMoveDisablePage(const CommandPageArgs& args)
    : cTimeOnlyPage(IDD_MOVE_DISABLE, true, args) {}

// ---- the target coordinates ------------------------------------------------------------

CommandTable MoveTargetRows() {
  using R = cEdCommand;
  // Coordinates and dot offsets share the range -640 to 640, and the flip checks bind the record's
  // flip flags. The linear pages add these rows through kMoveTargetXY.
  return {
      EditRowAt<R>(IDC_MOVE_TARGET_X, MoveField(&cEdMove::m_nTargetX), -640, 640,
                   IDC_MOVE_TARGET_X_SPIN),
      EditRowAt<R>(IDC_MOVE_TARGET_X_DOTS, MoveField(&cEdMove::m_nTargetXDots), -640, 640,
                   IDC_MOVE_TARGET_X_DOTS_SPIN),
      CheckRowAt<R>(IDC_MOVE_FLIP_X, MoveField(&cEdMove::m_bFlipX)),
      EditRowAt<R>(IDC_MOVE_TARGET_Y, MoveField(&cEdMove::m_nTargetY), -640, 640,
                   IDC_MOVE_TARGET_Y_SPIN),
      EditRowAt<R>(IDC_MOVE_TARGET_Y_DOTS, MoveField(&cEdMove::m_nTargetYDots), -640, 640,
                   IDC_MOVE_TARGET_Y_DOTS_SPIN),
      CheckRowAt<R>(IDC_MOVE_FLIP_Y, MoveField(&cEdMove::m_bFlipY)),
  };
}

// ---- linear moves --------------------------------------------------------------------

const LinearMoveColumn* LinearMoveColumnOf(int type) {
  // Returns a pointer into the static table, which stays valid for the program's life; a type with
  // no column returns null.
  for (const LinearMoveColumn& column : kLinearMoveColumns) {
    if (column.type == type) return &column;
  }
  return nullptr;
}

namespace {
CommandNewRow LinearMoveNewRow() {
  CommandNewRow row;
  row.tenths = 1;
  row.needsMove = true;
  // The homing inaccuracy starts at 0 with the record's defaults.
  row.values = {NewValue(MoveField(&cEdMove::m_nMaxSpeed), 200)};
  return row;
}
}  // namespace

// An unknown type falls back to column 0 for both the template and m_Column, so the page always
// has a column. m_Column refers into the static table, so the reference stays valid.
cLinearMovePage::cLinearMovePage(int type, const CommandPageArgs& args)
    : cCommandPage(LinearMoveColumnOf(type) ? LinearMoveColumnOf(type)->templateId
                                            : kLinearMoveColumns[0].templateId,
                   args.owner, args.context, args.manager, args.list, args.centreOnList,
                   LinearMoveNewRow()),
      m_Column(LinearMoveColumnOf(type) ? *LinearMoveColumnOf(type) : kLinearMoveColumns[0]) {}

CommandTable cLinearMovePage::Table() {
  using R = cEdCommand;
  // Rows in order: the time group, the timing and distance rows shared by all five, the animation
  // group, then the optional rows the column's mask selects.
  CommandTable table = TimeGroup();
  AppendRows(table, {
      ComboRowAt<R>(IDC_MOVE_TIMING, MoveField(&cEdMove::m_nTimingMode), TimingModeNames, 0),
      EditRowAt<R>(IDC_MOVE_SPEED, MoveField(&cEdMove::m_nSpeed), -200, 200,
                   IDC_MOVE_SPEED_SPIN),
      EditRowAt<R>(IDC_MOVE_CLONE_SPEED, MoveField(&cEdMove::m_nSpeedPerClone), -200, 200,
                   IDC_MOVE_CLONE_SPEED_SPIN),
      EditRowAt<R>(IDC_MOVE_DISTANCE, MoveField(&cEdMove::m_nDistance), 1, 64,
                   IDC_MOVE_DISTANCE_SPIN),
      EditRowAt<R>(IDC_MOVE_CLONE_DISTANCE, MoveField(&cEdMove::m_nDistancePerClone), -40, 40,
                   IDC_MOVE_CLONE_DISTANCE_SPIN),
      ComboRowAt<R>(IDC_MOVE_UNIT, MoveField(&cEdMove::m_nDistanceUnit), DistanceUnitNames, 0),
      CheckRowAt<R>(IDC_MOVE_INERTIA, MoveField(&cEdMove::m_bInertia)),
      EditRowAt<R>(IDC_MOVE_MAX_SPEED, MoveField(&cEdMove::m_nMaxSpeed), 0, 200,
                   IDC_MOVE_MAX_SPEED_SPIN),
      EditRowAt<R>(IDC_MOVE_TURN_FACTOR, MoveField(&cEdMove::m_dTurnSpeedFactor), 0.0, 9.9,
                   IDC_MOVE_TURN_FACTOR_SPIN, 0.1),
      CheckRowAt<R>(IDC_MOVE_NO_ANIME, MoveField(&cEdMove::m_bNoMoveAnime)),
  });
  AppendRows(table, AnimSoundGroup(kGroupAnime));
  // Each bit adds its rows only when set, so the ground-turn column, with mask 0, ends after the
  // animation group.
  const unsigned shows = m_Column.shows;
  if (shows & kMoveDirMode) {
    table.push_back(
        ComboRowAt<R>(IDC_MOVE_DIR_MODE, MoveField(&cEdMove::m_nDirMode), MoveDirModeNames, 0));
  }
  if (shows & kMoveDirection) {
    table.push_back(ComboRowAt<R>(IDC_MOVE_DIRECTION, MoveField(&cEdMove::m_nDirection),
                                  DirectionNames, 0));
  }
  if (shows & kMoveReverse) {
    table.push_back(CheckRowAt<R>(IDC_MOVE_REVERSE, MoveField(&cEdMove::m_bReverseOnTurn)));
  }
  if (shows & kMoveTargetMode) {
    table.push_back(ComboRowAt<R>(IDC_MOVE_TARGET_MODE, MoveField(&cEdMove::m_nTargetMode),
                                  TargetModeNames, 0));
  }
  if (shows & kMoveTargetOn) {
    table.push_back(CheckRowAt<R>(IDC_MOVE_TARGET_X_ON, MoveField(&cEdMove::m_bTargetXOn)));
    table.push_back(CheckRowAt<R>(IDC_MOVE_TARGET_Y_ON, MoveField(&cEdMove::m_bTargetYOn)));
  }
  if (shows & kMoveTargetXY) AppendRows(table, MoveTargetRows());
  if (shows & kMoveUntilTarget) {
    table.push_back(CheckRowAt<R>(IDC_MOVE_UNTIL_TARGET, MoveField(&cEdMove::m_bUntilTarget)));
  }
  if (shows & kMoveSteady) {
    table.push_back(CheckRowAt<R>(IDC_MOVE_STEADY, MoveField(&cEdMove::m_bAntiJitter)));
  }
  if (shows & kMoveAngle) {
    AppendRows(table, {
        EditRowAt<R>(IDC_MOVE_ANGLE, MoveField(&cEdMove::m_nAngle), -7200, 7200,
                     IDC_MOVE_ANGLE_SPIN),
        EditRowAt<R>(IDC_MOVE_CLONE_ANGLE, MoveField(&cEdMove::m_nAnglePerClone), -7200, 7200,
                     IDC_MOVE_CLONE_ANGLE_SPIN),
        CheckRowAt<R>(IDC_MOVE_MIRROR_ROTATION, MoveField(&cEdMove::m_bMirrorRotation)),
    });
  }
  if (shows & kMoveNoHorizontal) {
    // The straight move keeps 1146 for "目標座標に着くまで実行".
    const int id = shows & kMoveUntilTarget ? IDC_MOVE_STRAIGHT_NO_HORIZONTAL
                                            : IDC_MOVE_NO_HORIZONTAL;
    table.push_back(CheckRowAt<R>(id, MoveField(&cEdMove::m_bNoHorizontal)));
  }
  if (shows & kMoveNoVertical) {
    table.push_back(CheckRowAt<R>(IDC_MOVE_NO_VERTICAL, MoveField(&cEdMove::m_bNoVertical)));
  }
  if (shows & kMoveKeepFacing) {
    table.push_back(CheckRowAt<R>(IDC_MOVE_KEEP_FACING, MoveField(&cEdMove::m_bKeepFacing)));
  }
  if (shows & kMoveInaccuracy) {
    AppendRows(table, {
        EditRowAt<R>(IDC_MOVE_INACCURACY, MoveField(&cEdMove::m_nRadius), 0, 10,
                     IDC_MOVE_INACCURACY_SPIN),
        EditRowAt<R>(IDC_MOVE_CLONE_INACCURACY, MoveField(&cEdMove::m_nRadiusPerClone), 0, 10,
                     IDC_MOVE_CLONE_INACCURACY_SPIN),
    });
  }
  return table;
}

std::vector<uint16_t> cLinearMovePage::BoundIds() {
  // The table is rebuilt here. The ratio text and its note are shown, hidden and written by
  // UpdateView without being bound, so they are added by hand to be listed for the template.
  std::vector<uint16_t> ids = TableIds(Table());
  ids.push_back(IDC_MOVE_RATIO);
  ids.push_back(IDC_MOVE_RATIO_NOTE);
  return ids;
}

namespace {
// What the controls of the timing group hold now (the ratio follows the typing).
struct TimingNow {
  // Defaults hold when a control is not bound: mode 0 enables time and speed, and distance and
  // speed 0 give ratio 0.
  int mode = 0;
  int16_t distance = 0, speed = 0;
  int unit = 0;
};
// Reads what the controls hold now rather than the stored record, so the ratio and the OK check
// follow unsaved typing; page is not used.
TimingNow ReadTiming(const cCommandPage& page,
                     cCombo<int8_t>* mode, cEditVal<int16_t>* distance,
                     cEditVal<int16_t>* speed, cCombo<int8_t>* unit) {
  (void)page;
  TimingNow now;
  // Each pointer is null when the table binds no such control, and its field then keeps the
  // default.
  if (mode) now.mode = mode->GetData();
  if (distance) now.distance = distance->TextToValue();
  if (speed) now.speed = speed->TextToValue();
  if (unit) now.unit = unit->GetData();
  return now;
}
}  // namespace

void cLinearMovePage::UpdateView() {
  HWND page = m_hWnd;
  // Only columns with the direction-mode row run this block; the others skip the direction and
  // target enabling.
  if (m_Column.shows & kMoveDirMode) {
    const auto* dirMode = BoundAt<cCombo<int8_t>>(IDC_MOVE_DIR_MODE);
    const auto* direction = BoundAt<cCombo<int8_t>>(IDC_MOVE_DIRECTION);
    // By target, the direction controls go off and the target controls on. The flip checks are set
    // by target mode first, and then forced off for any axis whose target check is cleared.
    if (dirMode && dirMode->GetData() == kByTarget) {
      EnableControls(page, {IDC_MOVE_DIRECTION, IDC_MOVE_REVERSE}, false);
      EnableControls(page, {IDC_MOVE_TARGET_MODE, IDC_MOVE_TARGET_X_ON, IDC_MOVE_TARGET_Y_ON,
                            IDC_MOVE_UNTIL_TARGET, IDC_MOVE_STEADY}, true);
      const auto* targetMode = BoundAt<cCombo<int8_t>>(IDC_MOVE_TARGET_MODE);
      if (targetMode && targetMode->GetData() >= kAbsoluteTarget) {
        // Absolute and screen targets are not mirrored.
        EnableControls(page, {IDC_MOVE_FLIP_X, IDC_MOVE_FLIP_Y}, false);
        ::CheckDlgButton(page, IDC_MOVE_FLIP_X, BST_UNCHECKED);
        ::CheckDlgButton(page, IDC_MOVE_FLIP_Y, BST_UNCHECKED);
      } else {
        EnableControls(page, {IDC_MOVE_FLIP_X, IDC_MOVE_FLIP_Y}, true);
      }
      // An unchecked X target disables its edits and its flip, overriding an enable from the
      // target-mode branch above; the same holds for Y below.
      if (Checked(page, IDC_MOVE_TARGET_X_ON)) {
        EnableControls(page, {IDC_MOVE_TARGET_X, IDC_MOVE_TARGET_X_DOTS}, true);
      } else {
        EnableControls(page, {IDC_MOVE_TARGET_X, IDC_MOVE_TARGET_X_DOTS, IDC_MOVE_FLIP_X},
                       false);
      }
      if (Checked(page, IDC_MOVE_TARGET_Y_ON)) {
        EnableControls(page, {IDC_MOVE_TARGET_Y, IDC_MOVE_TARGET_Y_DOTS}, true);
      } else {
        EnableControls(page, {IDC_MOVE_TARGET_Y, IDC_MOVE_TARGET_Y_DOTS, IDC_MOVE_FLIP_Y},
                       false);
      }
      // Mirror rotation is always on when aiming at a target; in direction mode it is off only for
      // the input direction.
      EnableControl(page, IDC_MOVE_MIRROR_ROTATION, true);
    } else {
      // By direction, every target control is disabled.
      EnableControls(page, {IDC_MOVE_DIRECTION, IDC_MOVE_REVERSE}, true);
      EnableControls(page, {IDC_MOVE_TARGET_MODE, IDC_MOVE_TARGET_X_ON, IDC_MOVE_TARGET_X,
                            IDC_MOVE_TARGET_X_DOTS, IDC_MOVE_FLIP_X, IDC_MOVE_TARGET_Y_ON,
                            IDC_MOVE_TARGET_Y, IDC_MOVE_TARGET_Y_DOTS, IDC_MOVE_FLIP_Y,
                            IDC_MOVE_UNTIL_TARGET, IDC_MOVE_STEADY}, false);
      EnableControl(page, IDC_MOVE_MIRROR_ROTATION,
                    !(direction && direction->GetData() == kInputDirection));
    }
  }

  const TimingNow now = ReadTiming(*this, BoundAt<cCombo<int8_t>>(IDC_MOVE_TIMING),
                                   BoundAt<cEditVal<int16_t>>(IDC_MOVE_DISTANCE),
                                   BoundAt<cEditVal<int16_t>>(IDC_MOVE_SPEED),
                                   BoundAt<cCombo<int8_t>>(IDC_MOVE_UNIT));
  // Each setting disables the one value it derives: mode 0 disables distance, mode 1 speed and
  // mode 2 time. For example, mode 1 enables time and distance and turns off the speed edits.
  const bool byTime = now.mode != kSpeedAndDistance;
  const bool bySpeed = now.mode != kTimeAndDistance;
  const bool byDistance = now.mode != kTimeAndSpeed;
  EnableControls(page, {IDC_CMD_TIME, IDC_CMD_CLONE_TIME}, byTime);
  EnableControls(page, {IDC_MOVE_SPEED, IDC_MOVE_CLONE_SPEED}, bySpeed);
  EnableControls(page, {IDC_MOVE_DISTANCE, IDC_MOVE_CLONE_DISTANCE, IDC_MOVE_UNIT}, byDistance);
  // The ratio and its note appear only with speed and distance, and the text is rewritten on each
  // update; distance 4 in unit 0 at speed 32 reads 2.00.
  const int show = now.mode == kSpeedAndDistance ? SW_SHOW : SW_HIDE;
  ::ShowWindow(::GetDlgItem(page, IDC_MOVE_RATIO), show);
  ::ShowWindow(::GetDlgItem(page, IDC_MOVE_RATIO_NOTE), show);
  if (now.mode == kSpeedAndDistance) {
    // snprintf truncates a longer text to the 128 bytes of the buffer rather than writing past it.
    char text[128];
    std::snprintf(text, sizeof text, "距離(dot)÷速度　＝　%0.2lf (※分身は無視)",
                  MoveRatio(now.distance, now.speed, now.unit));
    ::SetDlgItemTextA(page, IDC_MOVE_RATIO, text);
  }

  // Max speed and turn factor follow the inertia check.
  EnableControls(page, {IDC_MOVE_MAX_SPEED, IDC_MOVE_TURN_FACTOR},
                 Checked(page, IDC_MOVE_INERTIA));
  // The animation combo is enabled only while the no-anime check is checked.
  EnableControl(page, IDC_CMD_ANIME, Checked(page, IDC_MOVE_NO_ANIME));
}

// Judged on the same live controls as UpdateView, so OK uses what is typed. Only speed and
// distance can be refused, and then it returns false after the error box.
bool cLinearMovePage::CanConfirm() {
  const TimingNow now = ReadTiming(*this, BoundAt<cCombo<int8_t>>(IDC_MOVE_TIMING),
                                   BoundAt<cEditVal<int16_t>>(IDC_MOVE_DISTANCE),
                                   BoundAt<cEditVal<int16_t>>(IDC_MOVE_SPEED),
                                   BoundAt<cCombo<int8_t>>(IDC_MOVE_UNIT));
  if (MoveRatioAccepted(now.mode, now.distance, now.speed, now.unit)) return true;
  ShowErrorF("「距離÷速度」を0.10以上、または-0.10以下にして下さい！");
  return false;
}

// ---- circle move ---------------------------------------------------------------------

namespace {
CommandNewRow CircleNewRow() {
  CommandNewRow row;
  row.tenths = 1;
  row.needsMove = true;
  // New circles run by speed 20 from angle 0 to 360, with the end angle in the distance field and
  // radius 6, so the list line ends " 速20 角0～360".
  row.values = {NewValue(MoveField(&cEdMove::m_nTimingMode), kCircleBySpeed),
                NewValue(MoveField(&cEdMove::m_nSpeed), 20),
                NewValue(MoveField(&cEdMove::m_nAngle), 0),
                NewValue(MoveField(&cEdMove::m_nDistance), 360),
                NewValue(MoveField(&cEdMove::m_nRadius), 6)};
  return row;
}
}  // namespace

cCircleMovePage::cCircleMovePage(const CommandPageArgs& args)
    : cCommandPage(IDD_CIRCLE_MOVE, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, CircleNewRow()) {}

CommandTable cCircleMovePage::Table() {
  using R = cEdCommand;
  CommandTable table = TimeGroup();
  // The circle reuses record fields: the rotation is stored in m_nDirection, the start angle in
  // m_nAngle and the end angle in m_nDistance. Speed ranges from -180 to 180 and radius from 0 to
  // 20.
  AppendRows(table, {
      ComboRowAt<R>(IDC_CIRCLE_ROTATION, MoveField(&cEdMove::m_nDirection), RotationNames, 0),
      CheckRowAt<R>(IDC_MOVE_FLIP_X, MoveField(&cEdMove::m_bFlipX)),
      CheckRowAt<R>(IDC_MOVE_FLIP_Y, MoveField(&cEdMove::m_bFlipY)),
      CheckRowAt<R>(IDC_MOVE_NO_HORIZONTAL, MoveField(&cEdMove::m_bNoHorizontal)),
      CheckRowAt<R>(IDC_MOVE_NO_VERTICAL, MoveField(&cEdMove::m_bNoVertical)),
      CheckRowAt<R>(IDC_MOVE_KEEP_FACING, MoveField(&cEdMove::m_bKeepFacing)),
      ComboRowAt<R>(IDC_MOVE_TIMING, MoveField(&cEdMove::m_nTimingMode), CircleTimingNames, 0),
      EditRowAt<R>(IDC_MOVE_SPEED, MoveField(&cEdMove::m_nSpeed), -180, 180,
                   IDC_MOVE_SPEED_SPIN),
      EditRowAt<R>(IDC_MOVE_CLONE_SPEED, MoveField(&cEdMove::m_nSpeedPerClone), -180, 180,
                   IDC_MOVE_CLONE_SPEED_SPIN),
      EditRowAt<R>(IDC_CIRCLE_START, MoveField(&cEdMove::m_nAngle), -7200, 7200,
                   IDC_CIRCLE_START_SPIN),
      EditRowAt<R>(IDC_CIRCLE_CLONE_START, MoveField(&cEdMove::m_nAnglePerClone), -7200, 7200,
                   IDC_CIRCLE_CLONE_START_SPIN),
      EditRowAt<R>(IDC_CIRCLE_END, MoveField(&cEdMove::m_nDistance), -7200, 7200,
                   IDC_CIRCLE_END_SPIN),
      EditRowAt<R>(IDC_CIRCLE_CLONE_END, MoveField(&cEdMove::m_nDistancePerClone), -7200, 7200,
                   IDC_CIRCLE_CLONE_END_SPIN),
      EditRowAt<R>(IDC_CIRCLE_RADIUS, MoveField(&cEdMove::m_nRadius), 0, 20,
                   IDC_CIRCLE_RADIUS_SPIN),
      EditRowAt<R>(IDC_CIRCLE_CLONE_RADIUS, MoveField(&cEdMove::m_nRadiusPerClone), -20, 20,
                   IDC_CIRCLE_CLONE_RADIUS_SPIN),
      CheckRowAt<R>(IDC_MOVE_NO_ANIME, MoveField(&cEdMove::m_bNoMoveAnime)),
  });
  AppendRows(table, AnimSoundGroup(kGroupAnime));
  return table;
}

void cCircleMovePage::UpdateView() {
  HWND page = m_hWnd;
  const auto* timing = BoundAt<cCombo<int8_t>>(IDC_MOVE_TIMING);
  // A missing timing combo counts as by time; the time and speed edits are always in opposite
  // states.
  const bool byTime = !timing || timing->GetData() == kCircleByTime;
  EnableControls(page, {IDC_CMD_TIME, IDC_CMD_CLONE_TIME}, byTime);
  EnableControls(page, {IDC_MOVE_SPEED, IDC_MOVE_CLONE_SPEED}, !byTime);
  EnableControl(page, IDC_CMD_ANIME, Checked(page, IDC_MOVE_NO_ANIME));
}

// ---- direction change ----------------------------------------------------------------

namespace {
CommandNewRow TurnNewRow() {
  CommandNewRow row;
  row.tenths = 1;
  row.values = {NewValue(ParamAt(0), 5)};  // "最後にブロックが当たった方の逆を向く"
  return row;
}
}  // namespace

cTurnPage::cTurnPage(const CommandPageArgs& args)
    : cCommandPage(IDD_TURN, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, TurnNewRow()) {}

CommandTable cTurnPage::Table() {
  CommandTable table = TimeGroup();
  // Parameter 0 holds the facing choice, and the group adds both animation and sound.
  table.push_back(ComboRowAt<cEdCommand>(IDC_TURN_CHOICE, ParamAt(0), TurnNames, 0));
  AppendRows(table, AnimSoundGroup(kGroupAnime | kGroupSound));
  return table;
}

// ---- jump ----------------------------------------------------------------------------

namespace {
CommandNewRow JumpNewRow() {
  CommandNewRow row;
  row.tenths = 1;
  // Parameter 0, the kind, gets no new value. The new row sets parallel on, high speed 100, height
  // 7, low speed 0 and low height 4.
  row.values = {NewValue(MemberOf(&cEdCommand::m_bParallel), 1), NewValue(ParamAt(1), 100),
                NewValue(ParamAt(2), 7), NewValue(ParamAt(3), 0), NewValue(ParamAt(4), 4)};
  return row;
}
}  // namespace

cJumpPage::cJumpPage(const CommandPageArgs& args)
    : cCommandPage(IDD_JUMP, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, JumpNewRow()) {}

CommandTable cJumpPage::Table() {
  using R = cEdCommand;
  // There is no time group: the table starts with the kind. The speeds range from 0 to 200 and the
  // heights from 1 to 20.
  CommandTable table = {
      ComboRowAt<R>(IDC_JUMP_KIND, ParamAt(0), JumpHeightNames, 0),
      EditRowAt<R>(IDC_JUMP_HIGH_SPEED, ParamAt(1), 0, 200, IDC_JUMP_HIGH_SPEED_SPIN),
      EditRowAt<R>(IDC_JUMP_HIGH, ParamAt(2), 1, 20, IDC_JUMP_HIGH_SPIN),
      EditRowAt<R>(IDC_JUMP_LOW_SPEED, ParamAt(3), 0, 200, IDC_JUMP_LOW_SPEED_SPIN),
      EditRowAt<R>(IDC_JUMP_LOW, ParamAt(4), 1, 20, IDC_JUMP_LOW_SPIN),
  };
  AppendRows(table, AnimSoundGroup(kGroupAnime | kGroupSound | kGroupOffscreen));
  return table;
}

void cJumpPage::UpdateView() {
  const auto* kind = BoundAt<cCombo<int32_t>>(IDC_JUMP_KIND);
  // The high height stays enabled for every kind; a missing kind combo disables the speed controls
  // and the low height.
  EnableControls(m_hWnd, {IDC_JUMP_HIGH_SPEED, IDC_JUMP_LOW_SPEED, IDC_JUMP_LOW},
                 kind && kind->GetData() == kJumpBySpeed);
}

// ---- the templates -------------------------------------------------------------------

std::vector<BindingTableInfo> MovePageBindingTables() {
  // The pages are built with default arguments only to call BoundIds.
  const CommandPageArgs none;
  auto withButtons = [](std::vector<uint16_t> ids) {
    // Canvas, OK and Cancel are appended to each list, since no table binds them.
    ids.insert(ids.end(), {IDC_CMD_CANVAS, IDC_CMD_OK, IDC_CMD_CANCEL});
    return ids;
  };
  std::vector<BindingTableInfo> tables = {
      {IDD_WAIT, "ウエイト", withButtons(cWaitPage(none).BoundIds())},
      {IDD_MOVE_DISABLE, "移動の無効化", withButtons(cMoveDisablePage(none).BoundIds())},
      {IDD_CIRCLE_MOVE, "円移動", withButtons(cCircleMovePage(none).BoundIds())},
      {IDD_TURN, "向き変更", withButtons(cTurnPage(none).BoundIds())},
      {IDD_JUMP, "ジャンプ", withButtons(cJumpPage(none).BoundIds())},
      {IDD_RUN_CODE, "コードの実行", withButtons(cRunCodePage(none).BoundIds())},
  };
  // One entry per column, named by its command type, so adding a column to kLinearMoveColumns also
  // adds its template here.
  for (const LinearMoveColumn& column : kLinearMoveColumns) {
    tables.push_back({column.templateId, CommandTypeOf(0, column.type).name,
                      withButtons(cLinearMovePage(column.type, none).BoundIds())});
  }
  return tables;
}
