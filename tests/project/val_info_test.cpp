// The common variable names: the list file, carriage returns in the game only, and
// missing or broken files.
#include <gtest/gtest.h>

#include <string>

#include "project/val_info.h"
#include "tests/project/record_test.h"

namespace {

// Each test works on a file named GValInfo.dat in the fixture's folder, reached through path_.
class ValInfoTest : public RecordTest {
 protected:
  ValInfoTest() : RecordTest("val_info", "GValInfo.dat") {}
};

// Names builds default entries that differ only in their names, in the order given.
cVector<cEdValInfo> Names(std::initializer_list<const char*> names) {
  cVector<cEdValInfo> list;
  for (const char* name : names) {
    list.emplace_back();
    list.back().m_strName = name;
  }
  return list;
}

TEST_F(ValInfoTest, NamesWriteAndReadBackByteForByte) {
  cVector<cEdValInfo> names = Names({"", "スコア", "x"});
  ASSERT_EQ(SaveValInfo(names, path_.c_str()), 1);
  const std::string bytes = ReadFileBytes(path_);
  // Each name is a block of no numbers and one string.
  EXPECT_EQ(bytes, Le32(690) + Le32(3) + Le32(0) + Le32(1) + Le32(1) + Le32(0) + Le32(1) +
                       Le32(sizeof("スコア")) + std::string("スコア", sizeof("スコア")) +
                       Le32(0) + Le32(1) + Le32(2) + std::string("x", 2));

  // The list starts with four entries, so the size of 3 after the read shows that Load replaces
  // the list rather than appending to it.
  cVector<cEdValInfo> read = Names({"a", "b", "c", "d"});
  ASSERT_EQ(LoadValInfo(read, path_.c_str()), 1);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[1].m_strName, "スコア");
  // Rewriting what was read gives the same bytes.
  ASSERT_EQ(SaveValInfo(read, path_.c_str()), 1);
  EXPECT_EQ(ReadFileBytes(path_), bytes);

  // 256 default names.
  cVector<cEdValInfo> many(256);
  ASSERT_EQ(SaveValInfo(many, path_.c_str()), 1);
  ASSERT_EQ(LoadValInfo(read, path_.c_str()), 1);
  EXPECT_EQ(read.size(), 256u);
}

TEST_F(ValInfoTest, OnlyTheGameStripsCarriageReturns) {
  cVector<cEdValInfo> names = Names({"a\r\nb", "\r"});
  ASSERT_EQ(SaveValInfo(names, path_.c_str()), 1);
  cVector<cEdValInfo> editor;
  ASSERT_EQ(LoadValInfo(editor, path_.c_str()), 1);
  EXPECT_EQ(editor[0].m_strName, "a\r\nb");
  EXPECT_EQ(editor[1].m_strName, "\r");
  // After this call, LoadValInfo reads as the game does: a "\r\n" becomes "\n" and a lone "\r" is
  // removed, leaving an empty name.
  SetDataVersion(kDataVersion, 1);
  cVector<cEdValInfo> game;
  ASSERT_EQ(LoadValInfo(game, path_.c_str()), 1);
  EXPECT_EQ(game[0].m_strName, "a\nb");
  EXPECT_EQ(game[1].m_strName, "");
}

TEST_F(ValInfoTest, MissingAndBrokenFilesKeepTheList) {
  cVector<cEdValInfo> list = Names({"kept", "too"});
  // A missing file and a folder that does not exist both return 0.
  EXPECT_EQ(LoadValInfo(list, dir_.File("missing.dat").c_str()), 0);
  EXPECT_EQ(SaveValInfo(list, dir_.File("no/such/folder/GValInfo.dat").c_str()), 0);

  cVector<cEdValInfo> written = Names({"one", "二", ""});
  ASSERT_EQ(SaveValInfo(written, path_.c_str()), 1);
  const std::string good = ReadFileBytes(path_);
  const std::string v = Le32(690);
  std::vector<std::string> broken;
  // Every strict prefix of a good file is tried, starting with the empty file.
  for (size_t cut = 0; cut < good.size(); ++cut) broken.push_back(good.substr(0, cut));
  broken.push_back(v + Le32(0xFFFFFFFF) + Le32(0) + Le32(1) + Le32(1));   // huge count
  broken.push_back(v + Le32(1) + Le32(0) + Le32(1) + Le32(0x7FFFFFF0));  // huge length
  broken.push_back(v + Le32(1) + Le32(1) + Le32(5) + Le32(0) + Le32(1) + Le32(1));  // a number
  broken.push_back(v + Le32(1) + Le32(0) + Le32(2) + Le32(1) + Le32(1));  // a second string
  // Each broken file must return 0 and leave the two earlier entries exactly as they were.
  for (size_t i = 0; i < broken.size(); ++i) {
    SCOPED_TRACE(i);
    WriteFileBytes(path_, broken[i]);
    EXPECT_EQ(LoadValInfo(list, path_.c_str()), 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].m_strName, "kept");
  }
}

}  // namespace
