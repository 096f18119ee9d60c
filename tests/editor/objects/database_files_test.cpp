// The database window's files and templates: the ten generated default database files
// come back byte for byte when loaded, given the window's entries and saved again; and
// every template of the window and the picker holds the controls its code uses.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/controls/template_check.h"
#include "editor/objects/database_bindings.h"
#include "editor/objects/database_tabs.h"
#include "project/data_paths.h"
#include "project/database.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

TEST(DatabaseFiles, TheGeneratedFilesComeBackByteForByte) {
  const fs::path program = KORVANE_PROGRAM_DIR;
  TempDir dir("dbfiles");
  CurrentFolder in(dir.Path());
  fs::create_directories("data/database");
  fs::create_directories("out");
  for (const char* path : g_aszDatabaseDefaultPaths) {
    const std::string twin = path;
    const std::string name = twin.substr(twin.find_last_of('\\') + 1);
    fs::copy_file(program / "default" / "database" / name, fs::path("data/database") / name);
  }
  cEdDatabase database;
  ASSERT_EQ(database.LoadAll([](const char* path) { ADD_FAILURE() << path; }), 1);
  EnsureDatabaseEntries(database);
  std::vector<std::string> outPaths;
  const char* out[kDatabaseFiles];
  for (int i = 0; i < kDatabaseFiles; ++i) {
    std::string name = g_aszDatabasePaths[i];
    outPaths.push_back("out\\" + name.substr(name.find_last_of('\\') + 1));
  }
  for (int i = 0; i < kDatabaseFiles; ++i) out[i] = outPaths[static_cast<size_t>(i)].c_str();
  std::string failed;
  ASSERT_EQ(database.SaveAll(out, &failed), 1) << failed;
  for (int i = 0; i < kDatabaseFiles; ++i) {
    const std::string original = ReadFileBytes(g_aszDatabasePaths[i]);
    ASSERT_NE(original, "<missing>") << g_aszDatabasePaths[i];
    EXPECT_TRUE(ReadFileBytes(out[i]) == original) << g_aszDatabasePaths[i];
  }
}

TEST(DatabaseTemplates, EveryTemplateHoldsTheControlsItsCodeUses) {
  const std::vector<BindingTableInfo> tables = DatabaseBindingTables();
  ASSERT_EQ(tables.size(), 14u);
  for (const BindingTableInfo& table : tables) {
    EXPECT_EQ(TemplateProblems(table.templateId, table.ids), std::vector<std::string>())
        << table.name;
  }
}

}  // namespace
