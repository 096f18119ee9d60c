/*
 * Builds the list lines of the sword command and the three summon commands. Each starts from
 * TimeAndNameLine and, only when the command has a shot record, appends details read from it. The
 * sword line adds the name found in the sword type table by the move-type field, then the power.
 * The block, character and item summon lines add a numbered palette entry through
 * AppendSummonEntry; the block line first picks what to show by its summon mode.
 */
#include "editor/flow/sword_summon_lines.h"

#include "editor/controls/value_helpers.h"
#include "editor/flow/command_lines.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/data_context.h"
#include "project/database.h"
#include "project/item.h"
#include "project/move_shot.h"

namespace {

// " 「NNN name」" of a summon's palette entry: source 0 names the common palette, 1 the
// stage palette; the name is empty for any other source or an index outside the list.
template <class T>
void AppendSummonEntry(std::string& line, const cEdShot& shot) {
  std::string number;
  IntToStrPad(number, shot.m_nSummonIndex, 3);
  const T* entry = nullptr;
  if (shot.m_nSummonPalette == 0 || shot.m_nSummonPalette == 1) {
    // PaletteEntry is given the source plus one, so source 0 asks for palette 1 and source 1 for
    // palette 2. Any other source leaves entry null and the name empty, but the padded number
    // still shows: index 7 gives "007".
    entry = PaletteEntry<T>(shot.m_nSummonPalette + 1, shot.m_nSummonIndex);
  }
  AppendFormat(line, " 「%s %s」", number.c_str(), entry ? entry->m_strName.c_str() : "");
}

// The character and item summon lines share this; they differ only in the palette's record type T.
template <class T>
std::string SummonLine(const cEdCommand& command) {
  std::string line = TimeAndNameLine(command);
  if (const cEdShot* shot = command.GetShot()) AppendSummonEntry<T>(line, *shot);
  return line;
}

}  // namespace

std::string SwordCommandText(const cEdCommand& command) {
  std::string line = TimeAndNameLine(command);
  const cEdShot* shot = command.GetShot();
  if (!shot) return line;
  AppendFormat(line, " %s 威%d", EntryName(Database().m_vSwordType, shot->m_nMoveType),
               static_cast<int>(shot->m_nPower));
  return line;
}

std::string BlockSummonCommandText(const cEdCommand& command) {
  std::string line = TimeAndNameLine(command);
  const cEdShot* shot = command.GetShot();
  if (!shot) return line;
  // The erasing kind names no entry, and both summoning kinds show one. A mode outside the enum
  // adds nothing, so only the time and name remain.
  switch (shot->m_nBlockSummonMode) {
    case kSummonErase:
      line += " ブロックを消す";
      break;
    case kSummonBlock:
    case kSummonOrErase:
      AppendSummonEntry<cEdBlock>(line, *shot);
      break;
    default:
      break;
  }
  return line;
}

std::string CharaSummonCommandText(const cEdCommand& command) {
  return SummonLine<cEdChara>(command);
}

std::string ItemSummonCommandText(const cEdCommand& command) {
  return SummonLine<cEdItem>(command);
}
