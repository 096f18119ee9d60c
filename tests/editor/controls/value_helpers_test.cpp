// The value helpers, the number-edit text rules and the combo mapping, without windows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/report.h"
#include "editor/controls/combo_logic.h"
#include "editor/controls/number_edit_logic.h"
#include "editor/controls/value_helpers.h"
#include "tests/support/test_support.h"

namespace {

TEST(ValueHelpers, IntToStrPadsWithBlanksOrZerosAndSigns) {
  struct Case {
    int n, width, zero, plus;
    const char* text;
  };
  const Case cases[] = {
      {-5, 3, 0, 0, "-  5"},  {7, 3, 1, 1, "+007"}, {0, 0, 0, 0, "0"},
      {0, 3, 0, 0, "  0"},    {1234, 2, 0, 0, "1234"},
      {-2147483647 - 1, 0, 0, 0, "-2147483648"},
  };
  for (const Case& c : cases) {
    std::string text;
    IntToStr(text, c.n, c.width, c.zero, c.plus);
    EXPECT_EQ(text, c.text) << c.n << " width " << c.width;
  }
  std::string padded;
  IntToStrPad(padded, -42, 4);
  EXPECT_EQ(padded, "-0042");
  EXPECT_EQ(DigitCount(-2147483647 - 1), 10);
  EXPECT_EQ(DigitCount(0), 1);
}

TEST(ValueHelpers, DecimalsOfAStep) {
  EXPECT_EQ(ValueDecimals(0.25), 2);
  EXPECT_EQ(ValueDecimals(1.0), 0);
  EXPECT_EQ(ValueDecimals(3), 0);
  EXPECT_EQ(ValueDecimals(0.05), 2);
  EXPECT_EQ(ValueDecimals(12345.5), 1);
  EXPECT_EQ(ValueDecimals(1e300), 0);  // far beyond an int's digits
}

TEST(ValueHelpers, TypeCodesComeFromTheTypeItself) {
  EXPECT_EQ(TypeCode<int8_t>(), 0);
  EXPECT_EQ(TypeCode<uint8_t>(), 1);
  EXPECT_EQ(TypeCode<int16_t>(), 2);
  EXPECT_EQ(TypeCode<uint16_t>(), 3);
  EXPECT_EQ(TypeCode<int32_t>(), 4);
  EXPECT_EQ(TypeCode<uint32_t>(), 5);
  EXPECT_EQ(TypeCode<float>(), 6);
  EXPECT_EQ(TypeCode<double>(), 7);
  EXPECT_TRUE(IsFloatTypeCode(TypeCode<double>()));
  EXPECT_EQ(TypeCode<int64_t>(), -1);
  EXPECT_FALSE(IsFloatTypeCode(TypeCode<int64_t>()));
  EXPECT_EQ(TypeMax<int16_t>(2), 32767);
  EXPECT_EQ(TypeMin<int8_t>(0), -128);
  EXPECT_EQ(TypeMax<uint32_t>(5), 4294967295u);
  EXPECT_EQ(TypeMax<int>(-1), -1);
  EXPECT_EQ(TypeMin<int>(9), -1);
}

TEST(ValueHelpers, AddWrapWrapsToTheOtherEnd) {
  EXPECT_EQ(AddWrap(0, -1, 0, 9), 9);
  EXPECT_EQ(AddWrap(9, 1, 0, 9), 0);
  EXPECT_EQ(AddWrap(4, 3, 0, 9), 7);
  EXPECT_EQ(AddWrap(2147483647, 1, 0, 2147483647), 0);
}

struct Named {
  std::string m_strName;
};

TEST(ValueHelpers, NameListsNumberTheRecords) {
  std::vector<Named> records = {{"なし"}, {"赤"}, {"青"}};
  std::vector<std::string> rows = {"old"};
  MakeNumberedNames(rows, records);
  EXPECT_EQ(rows, (std::vector<std::string>{"001 赤", "002 青"}));
  MakeNameList(rows, records, "(なし)", 0, 2, 10);
  EXPECT_EQ(rows, (std::vector<std::string>{"(なし)", "11 赤", "12 青"}));
  MakeNameList(rows, records, nullptr, 1, 1, 0);
  EXPECT_EQ(rows, (std::vector<std::string>{"1 赤", "2 青"}));
}

TEST(ValueHelpers, ChangeCommandsByKind) {
  struct Case {
    int kind;
    unsigned code;
    bool change;
  };
  const Case cases[] = {{1, 0, true},      {5, 0, true},  {5, 1, false}, {2, 0x300, true},
                        {3, 0x300, true},  {2, 0x400, false}, {7, 1, true}, {8, 1, true},
                        {8, 5, false},     {9, 0, false}, {10, 0, false}, {0, 0, false}};
  for (const Case& c : cases) {
    uintptr_t wParam = (static_cast<uintptr_t>(c.code) << 16) | 1234;
    EXPECT_EQ(IsChangeCommand({c.kind, 1234}, wParam), c.change) << c.kind << " " << c.code;
    EXPECT_FALSE(IsChangeCommand({c.kind, 1235}, wParam));
  }
}

TEST(NumberEditText, TheFilterKeepsWhatCanFormANumber) {
  EXPECT_EQ(FilterNumberText("a-1.5x"), "-1.5");
  EXPECT_EQ(FilterNumberText("1-2"), "12");
  EXPECT_EQ(FilterNumberText("\x82\x50" "3"), "3");  // a double-byte character goes whole
  EXPECT_EQ(FilterNumberText("\x81\x7C"), "");
  EXPECT_TRUE(IsNumberEditChar('7'));
  EXPECT_TRUE(IsNumberEditChar('\b'));
  EXPECT_TRUE(IsNumberEditChar('.'));
  EXPECT_FALSE(IsNumberEditChar('a'));
  EXPECT_FALSE(IsNumberEditChar('+'));
  EXPECT_FALSE(IsNumberEditChar(0x82));
}

TEST(NumberEditText, FullWidthInputBecomesAscii) {
  const char twelve[] = "\x82\x50\x82\x51";      // "１２"
  const char letter[] = "\x82\x60" "5";          // a full-width "Ａ" and a single-byte 5
  const char signs[] = "\x81\x7C\x82\x4F\x81\x44\x82\x58";  // "－０．９"
  EXPECT_EQ(FullWidthDigitsToAscii(twelve, 4), "12");
  EXPECT_EQ(FullWidthDigitsToAscii(letter, 3), "");
  EXPECT_EQ(FullWidthDigitsToAscii(signs, 8), "-0.9");
  // Only the returned length is read: a pair cut by it is not a character.
  EXPECT_EQ(FullWidthDigitsToAscii(twelve, 3), "1");
}

TEST(NumberEditText, ParsingKeepsTypedSignsAndClampsToTheType) {
  EditValLogic<int> range;
  range.Setup(-10, 10, 1);
  EXPECT_EQ(range.TextToValue("-"), 0);
  EXPECT_EQ(range.m_strKept, "-");
  EXPECT_EQ(range.TextToValue("-00"), 0);
  EXPECT_EQ(range.m_strKept, "-0");
  EXPECT_EQ(range.TextToValue("-7"), -7);
  EXPECT_EQ(range.m_strKept, "");
  EditValLogic<int> wide;
  wide.Setup(INT32_MIN, INT32_MAX, 1);
  EXPECT_EQ(wide.TextToValue("99999999999999999999999"), 2147483647);
  EXPECT_EQ(wide.TextToValue("-99999999999999999999999"), INT32_MIN);

  EditValLogic<int16_t> shortEdit;
  shortEdit.Setup(0, 32767, 1);
  EXPECT_EQ(shortEdit.TextToValue("40000"), 32767);
  std::string text;
  ASSERT_TRUE(shortEdit.Format(32767, false, &text));
  EXPECT_EQ(text, "32767");

  EditValLogic<uint8_t> byteEdit;
  byteEdit.Setup(0, 255, 1);
  EXPECT_EQ(byteEdit.TextToValue("-3"), 0);  // below the type
  EXPECT_EQ(byteEdit.Step(250, 10), 255);    // a step never wraps the type
  EXPECT_EQ(byteEdit.Step(3, -10), 0);

  EditValLogic<int> positive;
  positive.Setup(3, 9, 1);
  EXPECT_EQ(positive.TextToValue("abc"), 3);  // nothing usable: the empty value
  EXPECT_TRUE(positive.m_bEmpty);
  EXPECT_FALSE(positive.Format(5, true, &text));  // an empty edit keeps its text
}

// What the edit shows once the focus leaves it (EN_KILLFOCUS).
template <class T>
std::string ShownAfterFocus(EditValLogic<T>& logic, const char* text) {
  const T value = logic.ValueAtFocusLoss(text);
  logic.ClearEmpty();
  std::string shown;
  logic.Format(value, true, &shown);
  return shown;
}

TEST(NumberEditText, EveryTextReadsInsideARangeWithoutZero) {
  // What reads as 0, or as nothing, or past either limit: the value read (which every
  // caller may store) and the text shown once the focus leaves stay inside the range.
  struct Case {
    const char* text;
    int min, max;
    int value;
    const char* shown;
  } cases[] = {
      {"-", 1, 99, 1, "1"},        {"", 1, 99, 1, "1"},         {"+", 1, 99, 1, "1"},
      {"-0", 1, 99, 1, "1"},       {"-000", 1, 99, 1, "1"},     {"0", 1, 99, 1, "1"},
      {"150", 1, 99, 99, "99"},    {"-150", 1, 99, 1, "1"},     {"42", 1, 99, 42, "42"},
      {"-", -10, -1, -1, "-1"},    {"", -10, -1, -1, "-1"},     {"+", -10, -1, -1, "-1"},
      {"-0", -10, -1, -1, "-1"},   {"7", -10, -1, -1, "-1"},    {"-50", -10, -1, -10, "-10"},
      {"-3", -10, -1, -3, "-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.min) + ".." +
                 std::to_string(c.max));
    EditValLogic<int> edit;
    edit.Setup(c.min, c.max, 1);
    const int value = edit.TextToValue(c.text);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(ShownAfterFocus(edit, c.text), c.shown);
    // The same on the field widths the pages bind (a command's time, a shot's bytes).
    EditValLogic<int16_t> shortEdit;
    shortEdit.Setup(static_cast<int16_t>(c.min), static_cast<int16_t>(c.max), 1);
    EXPECT_EQ(shortEdit.TextToValue(c.text), c.value);
    EditValLogic<int8_t> byteEdit;
    byteEdit.Setup(static_cast<int8_t>(c.min), static_cast<int8_t>(c.max), 1);
    EXPECT_EQ(byteEdit.TextToValue(c.text), c.value);
  }
  // A float edit: the typed text past a limit gives way to that limit.
  EditValLogic<double> real;
  real.Setup(0.5, 10.0, 0.05);
  EXPECT_DOUBLE_EQ(real.TextToValue("-"), 0.5);
  EXPECT_DOUBLE_EQ(real.TextToValue(""), 0.5);
  double v = real.TextToValue("12");
  EXPECT_DOUBLE_EQ(v, 10.0);
  std::string text;
  ASSERT_TRUE(real.Format(v, false, &text));  // as the author types
  EXPECT_EQ(text, "10.00");
  EXPECT_DOUBLE_EQ(real.TextToValue("1.234"), 1.23);
  ASSERT_TRUE(real.Format(1.23, false, &text));
  EXPECT_EQ(text, "1.234");  // inside the range: as typed
}

TEST(NumberEditText, AStoredValueIsHeldUntilItsTextChanges) {
  // A stored value given to the edit, inside its range or not: shown as it is, read as
  // itself while its text stays; another text lets it go for good.
  struct Case {
    int min, max;
    int given;
    const char* shown;
  } cases[] = {{1, 99, 0, "0"}, {1, 99, 150, "150"}, {19, 511, 0, "0"}, {-10, -1, 3, "3"},
               {1, 99, 42, "42"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.given) + " in " + std::to_string(c.min) + ".." +
                 std::to_string(c.max));
    EditValLogic<int16_t> edit;
    edit.Setup(static_cast<int16_t>(c.min), static_cast<int16_t>(c.max), 1);
    edit.Hold(static_cast<int16_t>(c.given));
    EXPECT_EQ(edit.HeldText(), c.shown);
    EXPECT_EQ(edit.ValueOf(c.shown), c.given);
    EXPECT_EQ(edit.ValueOf(c.shown), c.given);  // reading does not let it go
    EXPECT_EQ(edit.ValueOf("5"), edit.Clamp(5));  // the author typed
    EXPECT_EQ(edit.ValueOf(c.shown), edit.Clamp(static_cast<int16_t>(c.given)));
  }
  // A float keeps its own decimals behind the text of the step's.
  EditValLogic<double> real;
  real.Setup(0.5, 10.0, 0.05);
  real.Hold(0.123);
  EXPECT_EQ(real.HeldText(), "0.12");
  EXPECT_DOUBLE_EQ(real.ValueOf("0.12"), 0.123);

  // A change of the range keeps the held value while the range stays, while it holds the
  // value, and in a disabled edit; otherwise the value gives way.
  EditValLogic<int> limit;
  limit.Setup(1, 999, 1);
  limit.Hold(0);
  EXPECT_TRUE(limit.KeepsHoldThrough(1, 999, true));
  EXPECT_TRUE(limit.KeepsHoldThrough(0, 999, true));
  EXPECT_TRUE(limit.KeepsHoldThrough(5, 999, false));
  EXPECT_FALSE(limit.KeepsHoldThrough(5, 999, true));
  limit.LetGo();
  EXPECT_FALSE(limit.KeepsHoldThrough(1, 999, true));
}

TEST(ComboMapping, OffsetsAndTables) {
  ComboMapping<int> offset;
  offset.m_Offset = 1;
  EXPECT_EQ(offset.DataToPos(3), 2);
  EXPECT_EQ(offset.PosToData(0), 1);
  EXPECT_EQ(offset.PosToData(-1), 0);  // no selection reads offset - 1

  ComboMapping<uint8_t> unsignedOffset;
  unsignedOffset.m_Offset = 1;
  EXPECT_EQ(unsignedOffset.DataToPos(0), 255);  // below the offset: past the items
  uint8_t target = 0;
  ASSERT_TRUE(unsignedOffset.AdjustTarget(-1, 3, &target));
  EXPECT_EQ(target, 1);  // no selection goes to the first item, whatever the type

  // Any stored 32-bit value has a position (past the items when it names none).
  for (int32_t stored : {INT32_MIN, INT32_MAX, -1}) {
    const int position = offset.DataToPos(stored);
    EXPECT_TRUE(position < 0 || position > 3) << stored;
  }

  std::vector<int> pair = {0, 2};
  ComboMapping<int> table;
  table.m_lpTable = &pair;
  EXPECT_EQ(table.DataToPos(2), 1);
  EXPECT_EQ(table.PosToData(1), 2);
  EXPECT_EQ(table.DataToPos(1), -1);
}

TEST(ComboMapping, TableMisusesShowTheirDebugMessages) {
  TempDir dir("combo");
  ResetReportState();
  SetErrorLogFile(1, dir.File("Error.log").c_str());
  ClearRecordedBoxes();
  std::vector<uint8_t> values = {10, 20, 40};
  ComboMapping<uint8_t> table;
  table.m_lpTable = &values;
  EXPECT_EQ(table.DataToPos(20), 1);
  EXPECT_EQ(table.PosToData(3), 255);
  uint8_t target = 0;
  EXPECT_FALSE(table.AdjustTarget(0, 3, &target));
  std::vector<RecordedBox> boxes = RecordedBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "コンボボックスのPosToDataに失敗！");
  EXPECT_EQ(boxes[1].text, "Adjust Err 変換テーブルポインタには未対応です");
  ResetReportState();
}

}  // namespace
