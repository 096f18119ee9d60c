// The condition dialog's and pages' templates against their binding tables: every
// template whole with unique control ids, and every id the code binds or touches present.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "editor/controls/template_check.h"
#include "editor/flow/condition_pages.h"

namespace {

TEST(ConditionTemplates, EveryTemplateHoldsTheControlsItsCodeUses) {
  const std::vector<BindingTableInfo> tables = ConditionBindingTables();
  ASSERT_EQ(tables.size(), 8u);
  for (const BindingTableInfo& table : tables) {
    EXPECT_EQ(TemplateProblems(table.templateId, table.ids), std::vector<std::string>())
        << table.name;
  }
}

}  // namespace
