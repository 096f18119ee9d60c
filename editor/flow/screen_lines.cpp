/*
 * Builds the list-line text of the screen-colour and background-change commands from their
 * parameters. Each line follows the same order: time prefix, command name, separator, then the
 * command's own details.
 */
#include "editor/flow/screen_lines.h"

#include <algorithm>

#include "base/string_format.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/display_rules.h"
#include "project/vocab.h"

namespace {

// The parameters of a screen-colour command.
enum : int { kRed, kGreen, kBlue, kStrength, kRestore, kTime, kFlash, kFlashCount };
// And of a background change.
enum : int { kLayer, kMode };

}  // namespace

int16_t ScreenColorTotal(const cEdCommand& command) {
  // The total is computed in 64 bits, so the product cannot overflow. For example, time 500
  // flashing with count 30 gives 15000, which is then clamped to 9999.
  int64_t total = ParamOf(command, kTime);
  if (ParamOf(command, kFlash)) total *= ParamOf(command, kFlashCount);
  return static_cast<int16_t>(std::clamp<int64_t>(total, INT16_MIN, 9999));
}

std::string ScreenColorLineText(const cEdCommand& command) {
  std::string line;
  // The prefix shows the clamped total rather than the bare time of the change.
  AppendTimeText(line, command, ScreenColorTotal(command));
  AppendCommandName(line, command);
  AppendSeparator(line);
  const auto p = [&command](int index) { return static_cast<int>(ParamOf(command, index)); };
  // A restoring command leaves out its colour, strength and flash count, whatever they hold.
  if (p(kRestore)) {
    line += " 元に戻す";
    return line;
  }
  AppendFormat(line, " R%d G%d B%d %d%%", p(kRed), p(kGreen), p(kBlue), p(kStrength));
  // The flash count is shown only while the flash parameter is non-zero.
  if (p(kFlash)) AppendFormat(line, " 瞬間表示 × %d", p(kFlashCount));
  return line;
}

std::string BackgroundLineText(const cEdCommand& command) {
  std::string line;
  // The background line always shows a time of 0.
  AppendTimeText(line, command, 0);
  AppendCommandName(line, command);
  AppendSeparator(line);
  // Parameter 0 is the layer number, and parameter 1 is looked up in ShowHideNames.
  AppendFormat(line, " %d番 を %s", static_cast<int>(ParamOf(command, kLayer)),
               VocabName(ShowHideNames, ParamOf(command, kMode)));
  return line;
}
