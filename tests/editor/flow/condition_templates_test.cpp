// The condition dialog's and pages' templates against their binding tables: every
// template whole with unique control ids, and every id the code binds or touches present.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "editor/controls/dialog_template.h"
#include "editor/flow/condition_pages.h"

namespace {

TEST(ConditionTemplates, EveryTemplateHoldsTheControlsItsCodeUses) {
  const std::vector<BindingTableInfo> tables = ConditionBindingTables();
  ASSERT_EQ(tables.size(), 8u);
  for (const BindingTableInfo& table : tables) {
    HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(table.templateId),
                                  MAKEINTRESOURCEA(5));
    HGLOBAL loaded = found ? ::LoadResource(nullptr, found) : nullptr;
    const auto* data = loaded ? static_cast<const uint8_t*>(::LockResource(loaded)) : nullptr;
    DialogTemplateInfo info;
    ASSERT_TRUE(data && ReadDialogTemplate(data, ::SizeofResource(nullptr, found), &info))
        << table.name;
    EXPECT_TRUE(DuplicateControlIds(info.ids).empty()) << table.name;
    for (uint16_t id : table.ids) {
      EXPECT_NE(std::find(info.ids.begin(), info.ids.end(), id), info.ids.end())
          << table.name << ": control " << id;
    }
  }
}

}  // namespace
