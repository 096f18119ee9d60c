#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "project/ed_data.h"
#include "project/record_list.h"
#include "tests/project/record_test.h"

namespace {

// A record with the shapes every record class uses: numbers of each width, an array,
// a double, a field that entered the format at release 55, strings and a list.
struct Item : cEdData {
  int32_t m_nValue = 3;
  int16_t m_nLater = 9;  // from 55
  std::string m_strName = "item";
  void RegisterFields(int version) override {
    ClearFields();
    AddField(m_nValue);
    if (version >= 55) AddField(m_nLater);
    AddString(m_strName);
  }
};

struct Sample : cEdData {
  int32_t m_nA = 7;
  int16_t m_nB = 1;
  std::string m_strText = "ab";
  void RegisterFields(int) override {
    ClearFields();
    AddField(m_nA);
    AddField(m_nB);
    AddString(m_strText);
  }
};

struct Full : cEdData {
  int32_t m_nInt = 0;
  int8_t m_bFlag = 0;
  uint8_t m_nByte = 0;
  int16_t m_nShort = 0;
  int32_t m_anParam[5] = {};
  double m_dSpeed = 0;
  std::string m_strA, m_strB;
  cVector<Item> m_items;
  void RegisterFields(int) override {
    ClearFields();
    AddField(m_nInt);
    AddString(m_strA);  // strings are stored after all numbers, whatever the order here
    AddField(m_bFlag);
    AddField(m_nByte);
    AddField(m_nShort);
    AddField(m_anParam);
    AddField(m_dSpeed);
    AddString(m_strB);
  }
  void Read(std::FILE* file) override {
    cEdData::Read(file);
    ReadRecordList(m_items, file);
  }
  void Write(std::FILE* file) override {
    cEdData::Write(file);
    WriteRecordVec(m_items, file);
  }
  void Fill() {
    m_nInt = -5;
    m_bFlag = 2;  // any byte value survives: one-byte fields are never bool
    m_nByte = 200;
    m_nShort = -300;
    for (int i = 0; i < 5; ++i) m_anParam[i] = i * 11;
    m_dSpeed = 2.5;
    m_strA = "横スクロール";
    m_strB = "";
    m_items.resize(2);
    m_items[1].m_strName = "second";
  }
};

using EdDataTest = RecordTest;

TEST_F(EdDataTest, BlockLayoutOfTheWorkedExample) {
  Sample sample;
  ASSERT_EQ(sample.Save(path_.c_str()), 1);
  std::string expected = Le32(690) + Le32(2) + Le32(7) + std::string("\x01\x00", 2) + Le32(1) +
                         Le32(3) + std::string("ab\0", 3);
  EXPECT_EQ(ReadFileBytes(path_), expected);
  EXPECT_EQ(expected.size() - 4, 21u);

  sample.m_strText.clear();  // the empty string: length 1, no bytes
  ASSERT_EQ(sample.Save(path_.c_str()), 1);
  EXPECT_EQ(ReadFileBytes(path_).substr(4 + 10 + 4), Le32(1));
  EXPECT_FALSE(FileExists(path_ + ".tmp"));
}

TEST_F(EdDataTest, RoundTripKeepsEveryValueAndByte) {
  Full full;
  full.Fill();
  ASSERT_EQ(full.Save(path_.c_str()), 1);
  std::string bytes = ReadFileBytes(path_);

  Full back;
  ASSERT_EQ(back.Load(path_.c_str()), 1);
  EXPECT_EQ(back.m_nInt, -5);
  EXPECT_EQ(back.m_bFlag, 2);
  EXPECT_EQ(back.m_nByte, 200);
  EXPECT_EQ(back.m_anParam[4], 44);
  EXPECT_EQ(back.m_dSpeed, 2.5);
  EXPECT_EQ(back.m_strA, "横スクロール");
  ASSERT_EQ(back.m_items.size(), 2u);
  EXPECT_EQ(back.m_items[1].m_strName, "second");
  EXPECT_TRUE(IsEqual(full, back));
  ASSERT_EQ(back.Save(path_.c_str()), 1);
  EXPECT_EQ(ReadFileBytes(path_), bytes);
}

TEST_F(EdDataTest, FieldAddedLaterKeepsItsValueWhenReadFromAnOlderFile) {
  Item old;
  old.m_nValue = 42;
  old.m_nLater = 1234;  // not in a version-54 file
  SetDataVersion(54, 0);
  ASSERT_EQ(old.Save(path_.c_str()), 1);
  EXPECT_EQ(ReadFileBytes(path_).substr(4, 8), Le32(1) + Le32(42));
  SetDataVersion(kDataVersion, 0);

  Item item;
  item.m_nLater = 77;
  ASSERT_EQ(item.Load(path_.c_str()), 1);
  EXPECT_EQ(g_nReadVersion, 54);
  EXPECT_EQ(item.m_nValue, 42);
  EXPECT_EQ(item.m_nLater, 77);
  ASSERT_EQ(item.Save(path_.c_str()), 1);  // the next write holds the field
  EXPECT_EQ(ReadFileBytes(path_).substr(0, 14),
            Le32(690) + Le32(2) + Le32(42) + std::string("\x4D\x00", 2));
}

TEST_F(EdDataTest, ListReadersDifferInWhatOlderFilesLeave) {
  cVector<Item> written(2);
  written[0].m_nValue = 1;
  written[1].m_nValue = 2;
  SetDataVersion(54, 0);
  ASSERT_EQ(SaveList(written, path_.c_str()), 1);
  SetDataVersion(kDataVersion, 0);

  cVector<Item> kept(3);
  for (Item& item : kept) item.m_nLater = 500;
  ASSERT_EQ(LoadList(kept, path_.c_str()), 1);  // keeps what the file does not hold
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1].m_nValue, 2);
  EXPECT_EQ(kept[1].m_nLater, 500);

  Full full;
  full.m_items.resize(1);
  full.m_items[0].m_nLater = 500;
  std::FILE* file = FileOpenRead(path_.c_str());
  ASSERT_NE(file, nullptr);
  ReadRecordList(full.m_items, file);  // starts every element afresh
  FileClose(file);
  ASSERT_EQ(full.m_items.size(), 2u);
  EXPECT_EQ(full.m_items[0].m_nLater, 9);
}

TEST_F(EdDataTest, CarriageReturnsAreStrippedOnlyWhenAsked) {
  Sample sample;
  sample.m_strText = "A\r\nB\r";
  ASSERT_EQ(sample.Save(path_.c_str()), 1);
  Sample editor;
  ASSERT_EQ(editor.Load(path_.c_str()), 1);
  EXPECT_EQ(editor.m_strText, "A\r\nB\r");
  SetDataVersion(kDataVersion, 1);
  Sample game;
  ASSERT_EQ(game.Load(path_.c_str()), 1);
  EXPECT_EQ(game.m_strText, "A\nB");
}

TEST_F(EdDataTest, WriteCutsStringsAtZeroAndAtTheLimit) {
  Sample sample;
  sample.m_strText = std::string("ab\0cd", 5);
  ASSERT_EQ(sample.Save(path_.c_str()), 1);
  EXPECT_EQ(sample.m_strText, "ab");

  sample.m_strText = std::string(6000, 'x');
  ASSERT_EQ(sample.Save(path_.c_str()), 1);
  EXPECT_EQ(sample.m_strText.size(), kMaxRecordString);
  Sample back;
  ASSERT_EQ(back.Load(path_.c_str()), 1);
  EXPECT_EQ(back.m_strText, sample.m_strText);

  // A cut at the limit never splits a double-byte character.
  sample.m_strText = std::string(kMaxRecordString - 1, 'x') + "\x83\x5C";
  ASSERT_EQ(sample.Save(path_.c_str()), 1);
  EXPECT_EQ(sample.m_strText.size(), kMaxRecordString - 1);
}

TEST_F(EdDataTest, IsEqualComparesEveryElementAndString) {
  Full a, b;
  a.Fill();
  b.Fill();
  EXPECT_TRUE(IsEqual(a, b));
  b.m_anParam[2] = 99;  // an array differing past its first element
  EXPECT_FALSE(IsEqual(a, b));
  b.m_anParam[2] = a.m_anParam[2];
  b.m_strB = "x";
  EXPECT_FALSE(IsEqual(a, b));
  b.m_strB = "";
  b.m_dSpeed = 2.25;
  EXPECT_FALSE(IsEqual(a, b));
}

TEST_F(EdDataTest, ClearCopyAndRecordsInGrowingVectors) {
  cVector<Full> records;
  for (int i = 0; i < 40; ++i) {  // the vector reallocates many times
    records.push_back(Full());
    records.back().Fill();
    records.back().m_nInt = i;
  }
  Full copy(records[39]);
  cVector<Full> moved = std::move(records);
  moved.resize(100);
  Full assigned;
  assigned = moved[39];
  EXPECT_TRUE(IsEqual(copy, moved[39]));
  EXPECT_TRUE(IsEqual(assigned, copy));
  moved[39].m_nInt = 1000;  // copies are independent of their source
  EXPECT_EQ(copy.m_nInt, 39);

  Full cleared;
  cleared.Copy(moved[10]);
  EXPECT_EQ(cleared.m_nInt, 10);
  EXPECT_EQ(cleared.m_strA, "横スクロール");
  cleared.Clear();
  EXPECT_EQ(cleared.m_nInt, 0);
  EXPECT_EQ(cleared.m_anParam[4], 0);
  EXPECT_EQ(cleared.m_dSpeed, 0.0);
  EXPECT_EQ(cleared.m_strA, "");
  EXPECT_EQ(cleared.m_items.size(), 0u);  // lists are not registered fields
}

TEST_F(EdDataTest, FilesThatCannotBeOpened) {
  Sample sample;
  sample.m_nA = 55;
  EXPECT_EQ(sample.Load(""), 0);  // opens "err"
  EXPECT_EQ(sample.Load(nullptr), 0);
  EXPECT_EQ(sample.Load(dir_.File("missing.dat").c_str()), 0);
  EXPECT_EQ(sample.Load(std::string(300, 'a').c_str()), 0);
  WriteFileBytes(path_, "\x01\x02");  // too short to hold its version
  g_nReadVersion = 123;
  EXPECT_EQ(FileOpenRead(path_.c_str()), nullptr);
  EXPECT_EQ(g_nReadVersion, 123);
  EXPECT_EQ(sample.m_nA, 55);

  EXPECT_EQ(sample.Save(dir_.File("no/such/folder/x.dat").c_str()), 0);
}

TEST_F(EdDataTest, BrokenFilesFailWithoutReadingOutsideTheRecord) {
  Full full;
  full.Fill();
  ASSERT_EQ(full.Save(path_.c_str()), 1);
  const std::string good = ReadFileBytes(path_);

  // Truncated at every byte: the load fails (or, for a cut exactly at a list end that
  // the format can't tell from a shorter list, reads fewer elements).
  ExpectEveryCutRefused(path_, good, [](const char* path) { return Full().Load(path); }, 4);

  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::string header = Le32(690);
  const Case cases[] = {
      {"huge field count", header + Le32(0xFFFFFFFF) + std::string(64, '\0')},
      {"one field too many",
       header + Le32(3) + Le32(7) + std::string("\x01\x00", 2) + Le32(5) + Le32(0)},
      {"huge string count", header + Le32(0) + Le32(0x7FFFFFFF) + Le32(1)},
      {"huge string length", header + Le32(0) + Le32(1) + Le32(0xFFFFFFF0) + "abc"},
      {"string length past the end", header + Le32(0) + Le32(1) + Le32(10) + "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(path_, c.bytes);
    Sample sample;
    EXPECT_EQ(sample.Load(path_.c_str()), 0);
  }

  // A list count the rest of the file cannot hold is refused before anything is
  // allocated: a huge one, and one the bytes left could hold as bytes but not as records
  // of at least 8 bytes each.
  for (uint32_t count : {0xFFFFFFFFu, 300u}) {
    SCOPED_TRACE(count);
    WriteFileBytes(path_, header + Le32(count) + std::string(400, '\0'));
    cVector<Item> list;
    EXPECT_EQ(LoadList(list, path_.c_str()), 0);
    EXPECT_TRUE(list.empty());
  }

  // A string length of 0 is read as the empty string.
  WriteFileBytes(path_, header + Le32(2) + Le32(7) + std::string("\x01\x00", 2) + Le32(1) + Le32(0));
  Sample zero;
  EXPECT_EQ(zero.Load(path_.c_str()), 1);
  EXPECT_EQ(zero.m_strText, "");
}

TEST_F(EdDataTest, FileEndingInsideTheFieldsKeepsWhatItHolds) {
  // The fields before the end get the file's values, the field the file ends in becomes
  // 0, and the fields after it keep the values they had.
  struct Case {
    const char* name;
    std::string fields;
    int32_t a;
    int16_t b;
  };
  const Case cases[] = {
      {"inside the first field", std::string("\x2A\x00", 2), 0, 1},
      {"inside the second field", Le32(42) + std::string("\x05", 1), 42, 0},
      {"after the fields", Le32(42) + std::string("\x05\x00", 2), 42, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(path_, Le32(690) + Le32(2) + c.fields);
    Sample sample;
    EXPECT_EQ(sample.Load(path_.c_str()), 0);
    EXPECT_EQ(sample.m_nA, c.a);
    EXPECT_EQ(sample.m_nB, c.b);
    EXPECT_EQ(sample.m_strText, "ab");
  }
}

TEST_F(EdDataTest, FailedSaveKeepsTheEarlierFile) {
  Sample sample;
  ASSERT_EQ(sample.Save(path_.c_str()), 1);
  const std::string before = ReadFileBytes(path_);
  // A folder where the temporary file would go makes the write fail.
  std::string blocker = path_ + ".tmp";
  std::filesystem::create_directory(blocker);
  sample.m_nA = 1;
  EXPECT_EQ(sample.Save(path_.c_str()), 0);
  EXPECT_EQ(ReadFileBytes(path_), before);
  std::filesystem::remove(blocker);
}

TEST_F(EdDataTest, ValueVectorsAndListHelpers) {
  struct WithVectors : cEdData {
    std::vector<int32_t> m_anRanking{1, 2, 3};
    std::vector<uint8_t> m_bbInherit = std::vector<uint8_t>(3, 2);
    void Read(std::FILE* file) override {
      cEdData::Read(file);
      ReadValueVec(m_anRanking, file);
      ReadValueVec(m_bbInherit, file);
    }
    void Write(std::FILE* file) override {
      cEdData::Write(file);
      WriteValueVec(m_anRanking, file);
      WriteValueVec(m_bbInherit, file);
    }
  } record;
  record.m_bbInherit[0] = 0;
  record.m_bbInherit[1] = 1;
  ASSERT_EQ(record.Save(path_.c_str()), 1);
  EXPECT_EQ(ReadFileBytes(path_), Le32(690) + Le32(0) + Le32(0) + Le32(3) + Le32(1) + Le32(2) +
                                      Le32(3) + Le32(3) + std::string("\0\1\2", 3));
  WithVectors back;
  back.m_anRanking.clear();
  ASSERT_EQ(back.Load(path_.c_str()), 1);
  EXPECT_EQ(back.m_anRanking, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(back.m_bbInherit, (std::vector<uint8_t>{0, 1, 2}));

  // A count of 4-byte values that the bytes left hold as bytes but not as values is
  // refused before the vector grows.
  WriteFileBytes(path_, Le32(690) + Le32(0) + Le32(0) + Le32(300) + std::string(400, '\0'));
  WithVectors cut;
  EXPECT_EQ(cut.Load(path_.c_str()), 0);
  EXPECT_TRUE(cut.m_anRanking.empty());

  cVector<Item> source(2), target(5);
  source[1].m_strName = "b";
  Assign(target, source);
  ASSERT_EQ(target.size(), 2u);
  EXPECT_EQ(target[1].m_strName, "b");
  std::string s = "x";
  CopyStr(s, "");
  EXPECT_EQ(s, "");
}

}  // namespace
