/*
 * Builds, once on first use, the table of command page records: each record from 1 gets its
 * chooser button, its page template and whether it is shown.
 */
#include "editor/flow/command_dialog_table.h"

#include "project/command.h"

const std::array<CommandPageRecord, kCommandPageRecords>& CommandPageRecords() {
  static const std::array<CommandPageRecord, kCommandPageRecords> records = [] {
    // The page templates of types 1 to 36.
    static const uint16_t kTemplates[kCommandTypes] = {
        0,   207, 208, 259, 260, 261, 214, 262, 273, 263, 243, 209, 224,
        258, 256, 257, 225, 245, 244, 239, 264, 265, 215, 266, 268, 232,
        230, 227, 234, 213, 231, 233, 238, 240, 228, 229, 252};
    std::array<CommandPageRecord, kCommandPageRecords> table{};
    for (int index = 1; index < kCommandPageRecords; ++index) {
      CommandPageRecord& record = table[index];
      // 1267 to 1298, then 1300 onwards: 1299 is not used.
      record.button = static_cast<uint16_t>(index <= 32 ? 1266 + index : 1267 + index);
      // Records from kCommandTypes on get template 0 and stay hidden; e.g. index 37 gets button
      // 1304, template 0 and visible false.
      record.templateId = index < kCommandTypes ? kTemplates[index] : 0;
      record.visible = index < kCommandTypes;
    }
    return table;
  }();
  return records;
}
