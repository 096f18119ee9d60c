/*
 * Builds the list lines of the item-get, graphic-change, anim-set and anim-run commands. Each line
 * starts with Head, which writes a prefix number, the command's name and a separator, and then the
 * looked-up name follows. Only the item line uses the command's own time as its prefix; the anim
 * run uses its frames' total.
 */
#include "editor/flow/chara_change_lines.h"

#include "base/string_format.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/display_rules.h"
#include "editor/flow/palette_sources.h"
#include "project/data_context.h"
#include "project/database.h"
#include "project/item.h"

namespace {

// The name of entry index of a list, "" outside it.
template <class List>
const char* NameAt(const List& list, int64_t index) {
  // The index is 64-bit, so any parameter, a negative one included, is range-checked without
  // overflow.
  return index >= 0 && index < static_cast<int64_t>(list.size())
             ? list[static_cast<size_t>(index)].m_strName.c_str()
             : "";
}

// The line's prefix (a time, or a total), the name and the separator.
std::string Head(const cEdCommand& command, int prefix) {
  std::string line;
  AppendTimeText(line, command, prefix);
  AppendCommandName(line, command);
  AppendSeparator(line);
  return line;
}

}  // namespace

int16_t AnimeRunTotal(const cEdDatabase& database, int anime) {
  // An anim outside the database gives 0, so the run line's prefix is then 0.
  if (anime < 0 || anime >= static_cast<int>(database.m_vAnime.size())) return 0;
  return CappedFrameTotal(database.m_vAnime[static_cast<size_t>(anime)].m_vFrame);
}

std::string ItemGetLineText(const cEdCommand& command) {
  std::string line = Head(command, command.m_nTime);
  const int32_t number = ParamOf(command, 1);
  // Parameter 0 picks the palette source and parameter 1 the entry. The number prints even when no
  // entry is found, as in "「007 」".
  const int palette = PaletteCodeOfSource(kItemGetSource, ParamOf(command, 0));
  const cEdItem* item = PaletteEntry<cEdItem>(palette, number);
  AppendFormat(line, " 「%03d %s」", static_cast<int>(number),
               item ? item->m_strName.c_str() : "");
  return line;
}

std::string GraphicChangeLineText(const cEdCommand& command) { return Head(command, 0); }

std::string AnimeSetLineText(const cEdCommand& command) {
  std::string line = Head(command, 0);
  AppendFormat(line, " %s", NameAt(Database().m_vAnimeSet, ParamOf(command, 0)));
  return line;
}

std::string AnimeRunLineText(const cEdCommand& command) {
  const int32_t anime = ParamOf(command, 0);
  std::string line = Head(command, AnimeRunTotal(Database(), anime));
  AppendFormat(line, " %s", NameAt(Database().m_vAnime, anime));
  return line;
}
