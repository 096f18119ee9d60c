/*
 * Builds each list line in one order: a time part, then the command name, a separator and the
 * fields chosen by the command's type. The time part is either the stored time or an estimate,
 * when the record's timing setting leaves the time to be derived. Movement lines read the
 * command's movement record and fall back to the time-and-name line when it is absent. The turn
 * and jump lines read the parameter list instead. MoveRatio and MoveRatioAccepted hold the
 * distance-over-speed threshold that the linear move page's CanConfirm calls, so the list and the
 * page share one rule.
 */
#include "editor/flow/move_lines.h"

#include "editor/flow/command_lines.h"
#include "project/move_shot.h"
#include "project/vocab.h"

namespace {

// The timing settings of the linear moves, by the movement record's timing mode.
enum : int { kTimeAndSpeed, kTimeAndDistance, kSpeedAndDistance };
// The circle move's: by time, by speed.
enum : int { kCircleByTime, kCircleBySpeed };
// The jump kinds whose height is chosen from the inertia speed.
constexpr int kJumpBySpeed = 2;

// Parameter i of a command, when its list holds it.
bool ParamOf(const cEdCommand& command, int index, int32_t& value) {
  // A negative or out-of-range index returns false and leaves value untouched, so callers keep
  // their initial 0 and can skip the field instead of reading past the list.
  if (index < 0 || static_cast<size_t>(index) >= command.m_vParam.size()) return false;
  value = command.m_vParam[static_cast<size_t>(index)];
  return true;
}

void AppendDistance(std::string& line, const cEdMove& move) {
  // Unit 1 adds the suffix "dot" after the number and any other unit adds none, so distance 4 in
  // unit 1 gives " 距4dot".
  AppendFormat(line, " 距%d%s", move.m_nDistance, move.m_nDistanceUnit == 1 ? "dot" : "");
}

}  // namespace

std::string LinearMoveLineText(const cEdCommand& command) {
  const cEdMove* move = command.GetMove();
  if (!move) return TimeAndNameLine(command);
  std::string line;
  // With speed and distance the record holds no time, so the time is estimated from speed,
  // distance and unit; the other two settings show the command's stored time.
  if (move->m_nTimingMode == kSpeedAndDistance) {
    AppendEstimateText(line, command, "%0.1lf?",
                       EstimateMoveTime(move->m_nSpeed, move->m_nDistance, move->m_nDistanceUnit));
  } else {
    AppendTimeText(line, command, command.m_nTime);
  }
  AppendCommandName(line, command);
  AppendSeparator(line);

  // The direction: the straight and the avoid move only.
  if (command.m_nType == kCmdLineMove || command.m_nType == kCmdAvoidMove) {
    // Direction mode 0 prints the direction name, then the angle only when it is nonzero; mode 1
    // prints the target; any other mode prints nothing here.
    if (move->m_nDirMode == 0) {
      AppendFormat(line, " %s", VocabName(DirectionNames, move->m_nDirection));
      if (move->m_nAngle != 0) AppendFormat(line, "%d", move->m_nAngle);
    } else if (move->m_nDirMode == 1) {
      // The avoid move always shows both axes; the straight move shows "-" for an axis whose
      // target check is off, so X 100 with Y off gives " 目標(100,-)".
      const bool x = command.m_nType == kCmdAvoidMove || move->m_bTargetXOn;
      const bool y = command.m_nType == kCmdAvoidMove || move->m_bTargetYOn;
      line += " 目標(";
      line += x ? std::to_string(move->m_nTargetX) : "-";
      line += ",";
      line += y ? std::to_string(move->m_nTargetY) : "-";
      line += ")";
    }
  }

  // Each setting shows the two values it fixes, the third being derived; a mode outside the three
  // adds nothing after the direction.
  switch (move->m_nTimingMode) {
    case kTimeAndSpeed:
      AppendFormat(line, " 時%d 速%d", command.m_nTime, move->m_nSpeed);
      break;
    case kTimeAndDistance:
      AppendFormat(line, " 時%d", command.m_nTime);
      AppendDistance(line, *move);
      break;
    case kSpeedAndDistance:
      AppendFormat(line, " 速%d", move->m_nSpeed);
      AppendDistance(line, *move);
      break;
  }
  return line;
}

std::string CircleMoveLineText(const cEdCommand& command) {
  const cEdMove* move = command.GetMove();
  if (!move) return TimeAndNameLine(command);
  // The circle's start angle is the record's angle, its end angle the distance.
  std::string line;
  // The by-speed circle has no stored time, so its time is estimated from the end angle held in
  // the distance field, the start angle and the speed.
  if (move->m_nTimingMode == kCircleBySpeed) {
    AppendEstimateText(line, command, "%0.1lf?",
                       EstimateTurnTime(move->m_nDistance, move->m_nAngle, move->m_nSpeed));
  } else {
    AppendTimeText(line, command, command.m_nTime);
  }
  AppendCommandName(line, command);
  AppendSeparator(line);
  // A timing mode other than the two known ones shows neither time nor speed, only the angle
  // range.
  if (move->m_nTimingMode == kCircleByTime) AppendFormat(line, " 時%d", command.m_nTime);
  if (move->m_nTimingMode == kCircleBySpeed) AppendFormat(line, " 速%d", move->m_nSpeed);
  AppendFormat(line, " 角%d～%d", move->m_nAngle, move->m_nDistance);
  return line;
}

std::string TurnLineText(const cEdCommand& command) {
  std::string line = TimeAndNameLine(command);
  int32_t turn = 0;
  if (ParamOf(command, 0, turn)) {
    AppendFormat(line, " %s", VocabName(TurnNames, static_cast<int>(turn)));
  }
  return line;
}

std::string JumpLineText(const cEdCommand& command) {
  std::string line;
  AppendEstimateText(line, command, "?");
  AppendCommandName(line, command);
  AppendSeparator(line);
  int32_t kind = 0, highest = 0, lowest = 0;
  // Parameters 0, 2 and 4 are the kind, the high and the low height; a list too short for any of
  // them ends the line after the separator.
  if (!ParamOf(command, 0, kind) || !ParamOf(command, 2, highest) ||
      !ParamOf(command, 4, lowest)) {
    return line;
  }
  // Kinds 0 and 1 show the single height; the by-speed kind shows the range from low to high, so
  // low 4 and high 7 give " 高さ4～7"; any other kind adds nothing.
  if (kind == 0 || kind == 1) {
    AppendFormat(line, " 高さ%d", highest);
  } else if (kind == kJumpBySpeed) {
    AppendFormat(line, " 高さ%d～%d", lowest, highest);
  }
  return line;
}

std::string RunCodeLineText(const cEdCommand& command) {
  std::string line;
  // The run-code line passes 0 as its time, whatever the command's stored time is.
  AppendTimeText(line, command, 0);
  AppendCommandName(line, command);
  AppendSeparator(line);
  AppendFormat(line, " %s", command.m_strText.c_str());
  return line;
}

double MoveRatio(int16_t distance, int16_t speed, int unit) {
  // Speed 0 returns 0 instead of dividing, and MoveRatioAccepted then refuses it under speed and
  // distance. Example: distance 4 in unit 0 is 64 dots, so speed 32 gives 2.0 and speed -32 gives
  // -2.0.
  if (speed == 0) return 0.0;
  const double dots = unit == 1 ? distance : distance * 16.0;
  return dots / speed;
}

bool MoveRatioAccepted(int timingMode, int16_t distance, int16_t speed, int unit) {
  // Only the speed-and-distance setting is checked: distance 1 in unit 1 at speed 20 gives 0.05
  // and is refused, while distance 1 in unit 0 at speed 20 gives 0.8 and is accepted.
  if (timingMode != kSpeedAndDistance) return true;
  const double ratio = MoveRatio(distance, speed, unit);
  return ratio >= 0.1 || ratio <= -0.1;
}
