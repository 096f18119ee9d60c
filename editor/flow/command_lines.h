#pragma once
// The lines of the command lists. Every command's line is built by a line function of
// its type from the shared pieces below, as a rule in this order: a prefix (the time, or
// an estimated time), the name piece " ◆ name", the separator " ◆", then the type's own
// details, each beginning with a blank. The lines are whole strings of any length.
//
// CommandLineText looks a command's line function up by its stored type in the table of
// its list: a flow's command list (CommandTextProcs, 37 entries, index = type) or an
// item's effect list (list flag 1). A type outside the table gives an empty line; a type
// whose line function is not in the table shows its time and name.

#include <array>
#include <cstdint>
#include <string>

#include "base/format_attr.h"
#include "base/string_format.h"
#include "project/command.h"

// One command's whole line.
using CommandTextProc = std::string (*)(const cEdCommand& command);

// "%d" of the 16-bit value, or "P-%d" when the command runs in parallel.
void AppendTimeText(std::string& line, const cEdCommand& command, int value);
// The formatted estimate, after "P-" when the command runs in parallel.
void AppendEstimateText(std::string& line, const cEdCommand& command, const char* format, ...)
    KV_PRINTF(3, 4);
// " ◆ name": the name of the command's type in the table of its list flag ("" for a type
// outside it).
void AppendCommandName(std::string& line, const cEdCommand& command);
// " ◆".
void AppendSeparator(std::string& line);

// The editor's estimate of a move's time, as the move lines show it: the distance (in
// dots with unit 1, else in blocks of 16 dots) over a tenth of the speed, over 6; 0 for
// speed 0.
double EstimateMoveTime(int16_t speed, int16_t distance, int unit);
// The estimate of a turn from b to a: (a - b) / speed * 10 / 6; 0 for speed 0.
double EstimateTurnTime(int16_t a, int16_t b, int16_t speed);

// The name of entry `index` of a database list, "" for an index outside the list (a
// stored reference the lines show without looking outside the list).
template <class List>
const char* EntryName(const List& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size()
             ? list[static_cast<size_t>(index)].m_strName.c_str()
             : "";
}

// The line of a type that shows only its time and name: time prefix, name, separator.
std::string TimeAndNameLine(const cEdCommand& command);
// The same with the value 0 in place of the time ("0", or "P-0" in parallel), for the
// types whose commands take no time.
std::string ZeroTimeNameLine(const cEdCommand& command);

// The line functions of a flow's command list, index = type (entry 0 none).
const std::array<CommandTextProc, kCommandTypes>& CommandTextProcs();
// The line functions of an item's effect list, index = item type (entry 0 none).
const std::array<CommandTextProc, kItemCommandTypes>& ItemCommandTextProcs();

// The command's line through the table of its list flag; "" for a type outside it or
// without a line function.
std::string CommandLineText(const cEdCommand& command);
// The line of a row of an item's effect list: the line function of the item numbering
// that the stored type names; "" for a type outside the 22 entries.
std::string EffectLineText(const cEdCommand& command);
