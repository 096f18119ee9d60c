/*
 * Builds the one-line text of every row in a flow's command list and an item's effect list. The
 * append helpers make the shared pieces: the time or estimate prefix, the name piece and the
 * separator. Two static tables, built on first use, map each stored type to its line function. The
 * item table copies most of its entries from the flow table at a fixed offset. CommandLineText
 * picks the table by the command's list flag, EffectLineText always uses the item table, and a
 * type outside the table or a null entry gives an empty string.
 */
#include "editor/flow/command_lines.h"

#include <cstdarg>

#include "base/string_format.h"
#include "editor/flow/chara_change_lines.h"
#include "editor/flow/flow_change_lines.h"
#include "editor/flow/flow_op_lines.h"
#include "editor/flow/move_lines.h"
#include "editor/flow/screen_lines.h"
#include "editor/flow/shot_rules.h"
#include "editor/flow/show_lines.h"
#include "editor/flow/sound_lines.h"
#include "editor/flow/status_op_lines.h"
#include "editor/flow/sword_summon_lines.h"
#include "editor/flow/warp_lines.h"

// The value is narrowed to int16_t before formatting, so a value beyond 16 bits wraps; for
// example, 40000 prints as -25536. Only a parallel flag of exactly 1 adds "P-"; any other value
// prints the plain number.
void AppendTimeText(std::string& line, const cEdCommand& command, int value) {
  AppendFormat(line, command.m_bParallel == 1 ? "P-%d" : "%d", static_cast<int16_t>(value));
}

// The variadic arguments are formatted into a string before anything is appended, and va_end
// closes the list right after. That is why "P-" can be added in front of an estimate whose length
// is not known beforehand.
void AppendEstimateText(std::string& line, const cEdCommand& command, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string estimate = FormatString(format, args);
  va_end(args);
  if (command.m_bParallel == 1) line += "P-";
  line += estimate;
}

void AppendCommandName(std::string& line, const cEdCommand& command) {
  line += " ◆";
  // CommandTypeOf gives entry 0 (the empty name) for a type outside the list's table.
  AppendFormat(line, " %s", CommandTypeOf(command.m_bItemCommand, command.m_nType).name);
}

void AppendSeparator(std::string& line) { line += " ◆"; }

// Worked example: speed 20 and distance 3 with unit 0 give 48 dots / 2.0 / 6 = 4.0. The early
// return for speed 0 keeps the division defined.
double EstimateMoveTime(int16_t speed, int16_t distance, int unit) {
  if (speed == 0) return 0.0;
  const double dots = unit == 1 ? distance : distance * 16.0;
  return dots / (speed / 10.0) / 6.0;
}

// Worked example: a = 90, b = 30 and speed 10 give 60 / 10 * 10 / 6 = 10.0. When b is larger than
// a, the estimate is negative.
double EstimateTurnTime(int16_t a, int16_t b, int16_t speed) {
  if (speed == 0) return 0.0;
  return (static_cast<double>(a) - b) / speed * 10.0 / 6.0;
}

std::string TimeAndNameLine(const cEdCommand& command) {
  std::string line;
  AppendTimeText(line, command, command.m_nTime);
  AppendCommandName(line, command);
  AppendSeparator(line);
  return line;
}

std::string ZeroTimeNameLine(const cEdCommand& command) {
  std::string line;
  AppendTimeText(line, command, 0);
  AppendCommandName(line, command);
  AppendSeparator(line);
  return line;
}

const std::array<CommandTextProc, kCommandTypes>& CommandTextProcs() {
  // Each type's own line function takes its place here as its page is built; until then
  // a type shows its time and name.
  static const std::array<CommandTextProc, kCommandTypes> procs = [] {
    // The value-initialised table leaves entry 0 null. The loop fills types 1 and up with the
    // default first, so the specific assignments below must come after it to override the default.
    std::array<CommandTextProc, kCommandTypes> table{};
    for (int type = 1; type < kCommandTypes; ++type) table[type] = &TimeAndNameLine;
    for (int type : {kCmdLineMove, kCmdGroundMove, kCmdChargeMove, kCmdHomingMove,
                     kCmdAvoidMove}) {
      table[type] = &LinearMoveLineText;
    }
    table[kCmdCircleMove] = &CircleMoveLineText;
    table[kCmdTurn] = &TurnLineText;
    table[kCmdJump] = &JumpLineText;
    table[kCmdShot] = &ShotCommandText;
    table[kCmdSword] = &SwordCommandText;
    table[kCmdSummonBlock] = &BlockSummonCommandText;
    table[kCmdSummonChara] = &CharaSummonCommandText;
    table[kCmdSummonItem] = &ItemSummonCommandText;
    table[kCmdFlowOp] = &FlowOpCommandText;
    table[kCmdStageClear] = &StageClearCommandText;
    table[kCmdGameWait] = &GameWaitCommandText;
    table[kCmdMessage] = &MessageLineText;
    table[kCmdWarp] = &WarpCommandText;
    table[kCmdTarget] = &TargetCommandText;
    table[kCmdCode] = &RunCodeLineText;
    table[kCmdStatus] = &StatusOpCommandText;
    table[kCmdStatus2] = &StatusOp2CommandText;
    table[kCmdGetItem] = &ItemGetLineText;
    table[kCmdGraphic] = &GraphicChangeLineText;
    table[kCmdAnimeSet] = &AnimeSetLineText;
    table[kCmdAnime] = &AnimeRunLineText;
    table[kCmdEffect] = &EffectRunLineText;
    table[kCmdCharaEffect] = &CharaEffectRunLineText;
    table[kCmdScrEffect] = &ScrEffectRunLineText;
    table[kCmdPicture] = &PictureShowLineText;
    table[kCmdScreenColor] = &ScreenColorLineText;
    table[kCmdBackground] = &BackgroundLineText;
    table[kCmdSound] = &SoundPlayCommandText;
    table[kCmdBgm] = &BgmPlayCommandText;
    return table;
  }();
  return procs;
}

const std::array<CommandTextProc, kItemCommandTypes>& ItemCommandTextProcs() {
  // Item types 2 to 21 are the flow types 17 to 36 and share their lines; the flow
  // change (1) has its own.
  static const std::array<CommandTextProc, kItemCommandTypes> procs = [] {
    // Entry 0 stays null. Calling CommandTextProcs inside this initializer builds the flow table
    // first if it does not exist yet, so the copied entries are already filled.
    std::array<CommandTextProc, kItemCommandTypes> table{};
    table[kItemCmdFlowChange] = &FlowChangeLineText;
    for (int type = 2; type < kItemCommandTypes; ++type) {
      table[type] = CommandTextProcs()[type + kItemToFlowType];
    }
    return table;
  }();
  return procs;
}

std::string CommandLineText(const cEdCommand& command) {
  // Keeping the stored signed value lets a negative type fail the range checks below instead of
  // wrapping into a large index.
  const int type = command.m_nType;  // signed, as stored
  CommandTextProc proc = nullptr;
  // The list flag chooses the table as CommandTypeOf does (any value but 0: the item's).
  if (command.m_bItemCommand) {
    if (type >= 0 && type < kItemCommandTypes) proc = ItemCommandTextProcs()[type];
  } else if (type >= 0 && type < kCommandTypes) {
    proc = CommandTextProcs()[type];
  }
  return proc ? proc(command) : std::string();
}

// The list flag is ignored here, so a row always goes through the item numbering, even when its
// flag is 0.
std::string EffectLineText(const cEdCommand& command) {
  const int type = command.m_nType;  // signed, as stored
  if (type < 0 || type >= kItemCommandTypes) return std::string();
  const CommandTextProc proc = ItemCommandTextProcs()[static_cast<size_t>(type)];
  return proc ? proc(command) : std::string();
}
