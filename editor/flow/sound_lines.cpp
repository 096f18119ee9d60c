#include "editor/flow/sound_lines.h"

#include "base/string_format.h"
#include "editor/flow/command_lines.h"
#include "project/database.h"

namespace {

template <class List>
std::string EntryLine(const cEdCommand& command, const List& list) {
  std::string line = ZeroTimeNameLine(command);
  const int entry = command.m_vParam.empty() ? 0 : command.m_vParam[0];
  const bool listed = entry >= 0 && static_cast<size_t>(entry) < list.size();
  AppendFormat(line, " %s", listed ? list[static_cast<size_t>(entry)].m_strName.c_str() : "");
  return line;
}

}  // namespace

std::string SoundPlayCommandText(const cEdCommand& command) {
  return EntryLine(command, Database().m_vSound);
}

std::string BgmPlayCommandText(const cEdCommand& command) {
  return EntryLine(command, Database().m_vBgm);
}
