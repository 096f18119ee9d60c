/*
 * Builds the list lines of the sound-effect and BGM play commands: the shared time-and-name
 * prefix, then the name of the database entry that parameter 0 selects.
 */
#include "editor/flow/sound_lines.h"

#include "base/string_format.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/display_rules.h"
#include "project/database.h"

namespace {

template <class List>
std::string EntryLine(const cEdCommand& command, const List& list) {
  // The prefix is the same one every zero-time command line starts with; only the entry name is
  // added here.
  std::string line = ZeroTimeNameLine(command);
  AppendFormat(line, " %s", EntryName(list, ParamOf(command, 0)));
  return line;
}

}  // namespace

std::string SoundPlayCommandText(const cEdCommand& command) {
  return EntryLine(command, Database().m_vSound);
}

std::string BgmPlayCommandText(const cEdCommand& command) {
  return EntryLine(command, Database().m_vBgm);
}
