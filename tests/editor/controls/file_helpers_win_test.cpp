/*
 * These helpers run against the real Windows API. They list matching files in a folder, append
 * formatted and length-limited text to a window, show the exit question and error boxes (read back
 * through the test support's recorded boxes) and report the system's free memory. Each test sets
 * up and tears down its own folder, window or recorded answers.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/controls/file_helpers.h"
#include "tests/support/test_support.h"

namespace {

TEST(EnumFiles, ListsMatchingFilesWithTheirFolder) {
  TempDir dir("enum_files");
  // The temporary folder becomes the current folder, so the relative names below are created
  // inside it.
  CurrentFolder inside(dir.Path());
  ::CreateDirectoryA("wave", nullptr);
  for (const char* name : {"wave\\b.wav", "wave\\a.wav", "wave\\c.txt"}) WriteFileBytes(name, "x");

  // The list starts with "kept" to show that EnumFiles appends its matches and keeps earlier
  // entries.
  std::vector<std::string> names = {"kept"};
  ASSERT_TRUE(EnumFiles(names, "wave", "wav"));
  // The list is sorted because enumeration order is not fixed.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "wave\\a.wav", "wave\\b.wav"}));

  std::vector<std::string> none = {"kept"};
  // Neither a folder without matches nor a missing folder adds anything; both calls return false.
  EXPECT_FALSE(EnumFiles(none, "wave", "mid"));
  EXPECT_FALSE(EnumFiles(none, "nofolder", "wav"));
  EXPECT_EQ(none, std::vector<std::string>{"kept"});
}

TEST(WindowText, FormattedTextIsAppendedAndCut) {
  HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  char text[4096];
  // The formatted text is appended to what the window holds, as the second call shows.
  SetWindowTextF(edit, "%d件", 3);
  ::GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "3件");
  SetWindowTextF(edit, " %s", "ok");
  ::GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "3件 ok");

  // A formatted text past 1023 bytes is cut there, never inside a double-byte character.
  ::SetWindowTextA(edit, "");
  // This is 1016 single bytes followed by five two-byte characters, 1026 bytes in all, past the
  // 1023-byte limit.
  SetWindowTextF(edit, "a%s%s", std::string(1015, 'b').c_str(), "表表表表表");
  int length = ::GetWindowTextA(edit, text, sizeof text);
  EXPECT_EQ(length, 1022);  // 1016 bytes and three 表: a fourth would end at byte 1024
  ::DestroyWindow(edit);
}

TEST(MessageBoxes, ExitQuestionAndErrorBoxes) {
  ClearRecordedBoxes();
  // Each answer is set before the box it answers, and ConfirmExit returns true only on IDYES.
  SetRecordedBoxAnswer(IDNO);
  EXPECT_FALSE(ConfirmExit(nullptr));
  SetRecordedBoxAnswer(IDYES);
  EXPECT_TRUE(ConfirmExit(nullptr));
  SetRecordedBoxAnswer(IDOK);
  ShowErrorOnF(nullptr, "%s が見つかりません", "a.bmp");
  auto boxes = RecordedBoxes();
  // There are three boxes: one from each ConfirmExit call and one from ShowErrorOnF.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "終了しますか？\n");
  EXPECT_EQ(boxes[0].caption, "終了確認");
  EXPECT_EQ(boxes[0].type, static_cast<unsigned>(MB_YESNO));
  EXPECT_EQ(boxes[2].text, "a.bmp が見つかりません");
  EXPECT_EQ(boxes[2].caption, "エラー");
}

TEST(FreeMemory, SystemFigureIsSomething) { EXPECT_GT(GetFreeMemoryBytes(), 0u); }

}  // namespace
