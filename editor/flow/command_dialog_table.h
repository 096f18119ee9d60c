#pragma once
// The command dialog's records, index = command type for 1 to 36: the button that
// chooses the type and the template of its page. Record 0 is empty; records 37 to 45
// hold the hidden buttons 1304 to 1312 without a page. The dialog keeps 45 buttons, those
// of records 1 to 45 in order.

#include <array>
#include <cstdint>

struct CommandPageRecord {
  uint16_t button = 0;
  uint16_t templateId = 0;  // 0: no page
  bool visible = false;
};

constexpr int kCommandPageRecords = 46;
const std::array<CommandPageRecord, kCommandPageRecords>& CommandPageRecords();
