/*
 * Builds the command-list lines of the message, effect-run, character and screen effect-run, and
 * picture-show commands. Each line is the time text, the command's name and a separator, followed
 * by the command's own words. An erasure instead starts with a fixed "P-0" through EraseLine. The
 * character and screen runs share one template over their database lists, and EffectTotal gives
 * the effect run its time from the database.
 */
#include "editor/flow/show_lines.h"

#include <algorithm>

#include "base/string_format.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/display_rules.h"
#include "project/chara.h"
#include "project/vocab.h"

namespace {

// The erase line of a type: "P-0" whatever the parallel flag, the name, the words.
std::string EraseLine(const cEdCommand& command, const char* words) {
  std::string line = "P-0";
  AppendCommandName(line, command);
  AppendSeparator(line);
  line += words;
  return line;
}

template <class List>
std::string KindEffectLine(const cEdCommand& command, const List& list) {
  const int entry = ParamOf(command, kKindEffectEntry);
  const int runType = ParamOf(command, kKindEffectRunType);
  int time = 0;
  // An entry outside the list leaves the time at 0 instead of reading past the list.
  if (entry >= 0 && static_cast<size_t>(entry) < list.size()) {
    // The first parameter is read as signed 16 bits, so a stored value of 65535 becomes -1.
    time = static_cast<int16_t>(list[static_cast<size_t>(entry)].m_anParam[0]);
  }
  if (runType == 2) time *= 2;  // "往復実行" runs there and back
  std::string line;
  AppendTimeText(line, command, time);
  AppendCommandName(line, command);
  AppendSeparator(line);
  // This is tested after the time is written, so the " なし" line still carries entry 0's time when
  // the list has an entry 0.
  if (entry == 0) {
    line += " なし";
    return line;
  }
  AppendFormat(line, " %s", EntryName(list, entry));
  const char* runName = VocabName(EffectModeNames, runType);
  // Run type 0, or a run type whose name is empty, adds no word.
  if (runType != 0 && *runName) AppendFormat(line, " %s", runName);
  if (ParamOf(command, kKindEffectLoop) != 0) line += " ループ実行";
  return line;
}

}  // namespace

int16_t EffectTotal(const cEdDatabase& database, int effect) {
  if (effect < 0 || static_cast<size_t>(effect) >= database.m_vEffect.size()) return 0;
  return CappedFrameTotal(database.m_vEffect[static_cast<size_t>(effect)].m_vFrame);
}

std::string MessageLineText(const cEdCommand& command) {
  // The erase flag is checked first, so an erasing message shows neither its display time nor its
  // text.
  if (ParamOf(command, kMsgErase) != 0) return EraseLine(command, " メッセージの消去");
  std::string line;
  AppendDisplayTimeText(line, command, ParamOf(command, kMsgDurationMode),
                        ParamOf(command, kMsgTime));
  AppendCommandName(line, command);
  AppendSeparator(line);
  line += ' ';
  line += command.m_strText;  // as stored, line breaks included
  return line;
}

std::string EffectRunLineText(const cEdCommand& command) {
  const int effect = ParamOf(command, kEffectNumber);
  if (effect == 0) return EraseLine(command, " エフェクトの消去");
  std::string line;
  // An effect number outside the database gives a time of 0.
  AppendTimeText(line, command, EffectTotal(Database(), effect));
  AppendCommandName(line, command);
  AppendSeparator(line);
  AppendFormat(line, " %s", EntryName(Database().m_vEffect, effect));
  return line;
}

std::string CharaEffectRunLineText(const cEdCommand& command) {
  return KindEffectLine(command, Database().m_vCharaEffect);
}

std::string ScrEffectRunLineText(const cEdCommand& command) {
  return KindEffectLine(command, Database().m_vScrEffect);
}

std::string PictureShowLineText(const cEdCommand& command) {
  const int picture = ParamOf(command, kPictureNumber);
  if (picture == 0) return EraseLine(command, " ピクチャーの消去");
  std::string line;
  AppendDisplayTimeText(line, command, ParamOf(command, kPictureDurationMode),
                        ParamOf(command, kPictureTime));
  AppendCommandName(line, command);
  AppendSeparator(line);
  AppendFormat(line, " %s", EntryName(Database().m_vPicture, picture));
  return line;
}
