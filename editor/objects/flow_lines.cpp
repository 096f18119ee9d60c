/*
 * Builds the text lines of the flow list and the key-condition list, looking up each stored value
 * in its name table through VocabName.
 */
#include "editor/objects/flow_lines.h"

#include <cstring>

#include "base/string_format.h"
#include "project/vocab.h"

const char* const KeySlotShortNames[20] = {"方n", "←", "→", "↑", "↓", "←↑", "←↓",
                                           "→↑", "→↓", "方向", "アn", "Z", "X", "C",
                                           "V", "A", "S", "D", "F", ""};
const char* const KeyJudgeSymbols[4] = {"+", "･", "/", ""};

std::string FlowLineText(const cEdFlow& flow) {
  std::string line;
  // The count is the number of commands in the flow, so a flow with three commands starts with ×3.
  AppendFormat(line, "×%d %s %s", static_cast<int>(flow.m_vCommand.size()),
               VocabName(FlowGroupNames, flow.m_nFlowGroup), VocabName(FlowIdNames, flow.m_nFlowId));
  return line;
}

std::string KeyCondLineText(const cEdKeyCond& key) {
  std::string line;
  if (key.m_bEndless) {
    line = "1～∞ ： ";
  } else {
    AppendFormat(line, "%d～%d ： ", key.m_nTimeMin, key.m_nTimeMax);
  }
  const char* symbol = VocabName(KeyJudgeSymbols, key.m_nKeyJudge);
  bool any = false;
  const int slots = static_cast<int>(key.m_vKey.size());
  // The loop stops at the shorter of the stored key vector and kKeySlots, so a short vector simply
  // shows fewer keys.
  for (int slot = 0; slot < slots && slot < cEdKeyCond::kKeySlots; ++slot) {
    if (key.m_vKey[slot] != 1) continue;  // only pressed keys are shown
    AppendFormat(line, "%s ", KeySlotShortNames[slot]);
    AppendFormat(line, "%s ", symbol);
    any = true;
  }
  // The last symbol and its blank go (two bytes in the program's code page); the last
  // key keeps its own blank.
  if (any) line.erase(line.size() - std::strlen(symbol) - 1);
  return line;
}
