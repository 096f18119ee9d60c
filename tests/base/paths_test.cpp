#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/paths.h"
#include "base/platform.h"
#include "base/util.h"
#include "tests/support/test_support.h"

namespace {

// "ソ" in code page 932: its second byte is '\'.
const std::string kSo = "\x83\x5C";

#ifdef _WIN32
const char kSep = '\\';
#else
const char kSep = '/';
#endif

std::string Join(const std::string& dir, const std::string& name) { return dir + kSep + name; }

void Touch(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  std::fclose(file);
}

std::string Buffer(const char* text) { return text; }

TEST(PathsTest, StripDirectoryStepsOverDoubleByteCharacters) {
  struct Case {
    std::string path;
    bool stripped;
    std::string result;
  };
  const Case cases[] = {
      {"data\\stgx\\a.stgx_690", true, "a.stgx_690"},
      {"a.txt", false, "a.txt"},
      {"data\\" + kSo, true, kSo},                 // a name ending in ソ stays whole
      {kSo + ".txt", false, kSo + ".txt"},         // its 0x5C is no separator
      {"data\\x" + kSo + "\\b.txt", true, "b.txt"},  // the real last backslash counts
      {"data\\", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    char buffer[kPathBuffer];
    std::snprintf(buffer, sizeof buffer, "%s", c.path.c_str());
    EXPECT_EQ(StripDirectory(buffer), c.stripped);
    EXPECT_EQ(Buffer(buffer), c.result);
    std::string text = c.path;
    StripPath(text);
    EXPECT_EQ(text, c.result);
  }
  std::string longName = "dir\\" + std::string(300, 'n');
  StripPath(longName);
  EXPECT_EQ(longName, std::string(259, 'n'));  // bounded to a path buffer
}

TEST(PathsTest, ExtensionHelpers) {
  char target[kPathBuffer] = "untouched";
  EXPECT_TRUE(ChangeExtension(target, "data\\stgx\\a.stgx_690", "stgx"));
  EXPECT_EQ(Buffer(target), "data\\stgx\\a.stgx");
  EXPECT_TRUE(ChangeExtension(target, "a.b.c", nullptr));
  EXPECT_EQ(Buffer(target), "a.b");
  EXPECT_FALSE(ChangeExtension(target, "noext", "x"));
  EXPECT_EQ(Buffer(target), "noext");  // the plain copy
  // The last dot of the whole text: a dotted folder with a plain file name.
  EXPECT_TRUE(ChangeExtension(target, "data.v1\\file", "x"));
  EXPECT_EQ(Buffer(target), "data.x");
  // A result that does not fit leaves the target as it was.
  std::strcpy(target, "kept");
  std::string longSource = std::string(250, 'a') + ".b";
  EXPECT_FALSE(ChangeExtension(target, longSource.c_str(), "0123456789abc"));
  EXPECT_EQ(Buffer(target), "kept");

  char path[kPathBuffer] = "bgm\\Title.mid";
  EXPECT_TRUE(RemoveExtension(path));
  EXPECT_EQ(Buffer(path), "bgm\\Title");
  EXPECT_FALSE(RemoveExtension(path));
  std::string str = "x.y.z";
  EXPECT_TRUE(RemoveExtensionStr(str));
  EXPECT_EQ(str, "x.y");
  str = "none";
  EXPECT_FALSE(RemoveExtensionStr(str));

  std::strcpy(target, "kept");
  EXPECT_TRUE(GetExtension(target, "a.stgx_690"));
  EXPECT_EQ(Buffer(target), "stgx_690");
  EXPECT_FALSE(GetExtension(target, "none"));
  EXPECT_EQ(Buffer(target), "stgx_690");

  EXPECT_TRUE(InsertNumberTag(target, "user_data\\rplx\\a.rplx", 0, 7));
  EXPECT_EQ(Buffer(target), "user_data\\rplx\\a_07.rplx");
  EXPECT_FALSE(InsertNumberTag(target, "a", 1, 2));
  EXPECT_EQ(Buffer(target), "user_data\\rplx\\a_07.rplx");
}

TEST(PathsTest, CountsDoubleByteCharactersOnce) {
  EXPECT_TRUE(IsDbcsChar(kSo.c_str()));
  EXPECT_FALSE(IsDbcsChar("ab"));
  EXPECT_FALSE(IsDbcsChar("\x83"));  // a lead byte at the end has no pair
  EXPECT_EQ(CountChars((kSo + "\x82\xA0" + "a\n").c_str()), 3);
  EXPECT_EQ(CountChars(""), 0);
  EXPECT_EQ(CountChars("\r\n\n"), 1);
}

TEST(PathsTest, NumberedFilesNewestGenerationWins) {
  TempDir dir("numbered");
  std::string stage = Join(dir.Path(), "stage.stgx");
  char target[kPathBuffer] = "untouched";
  EXPECT_FALSE(FindNumberedFile(target, stage.c_str(), "stgx"));
  EXPECT_EQ(Buffer(target), "untouched");

  Touch(Join(dir.Path(), "stage.stgx_000"));
  Touch(Join(dir.Path(), "stage.stgx_690"));
  Touch(Join(dir.Path(), "stage.pltx_999"));  // another tag does not count
  // The path's own extension is replaced by the tag.
  std::string withGeneration = Join(dir.Path(), "stage.stgx_123");
  EXPECT_TRUE(FindNumberedFile(target, withGeneration.c_str(), "stgx"));
  EXPECT_EQ(Buffer(target), Join(dir.Path(), "stage.stgx_690"));

  std::string found;
#ifdef _WIN32
  // A file of a double-byte name whose second byte is '\' (code page 932 on disk).
  Touch(Join(dir.Path(), kSo + ".stgx_001"));
  std::string so = Join(dir.Path(), kSo + ".stgx");
  EXPECT_TRUE(FindNumberedFileStr(found, so, "stgx"));
  EXPECT_EQ(found, Join(dir.Path(), kSo + ".stgx_001"));
  char name[kPathBuffer];
  std::snprintf(name, sizeof name, "%s", found.c_str());
  EXPECT_TRUE(StripDirectory(name));
  EXPECT_EQ(Buffer(name), kSo + ".stgx_001");
#endif

  // A folder counts too.
  std::string folderBase = Join(dir.Path(), "folder.stgx");
  ASSERT_TRUE(std::filesystem::create_directory(folderBase + "_042"));
  EXPECT_TRUE(FindNumberedFileStr(found, folderBase, "stgx"));
  EXPECT_EQ(found, folderBase + "_042");

  // A path without a dot is tried as it stands.
  Touch(Join(dir.Path(), "plain_007"));
  EXPECT_TRUE(FindNumberedFileStr(found, Join(dir.Path(), "plain"), "stgx"));
  EXPECT_EQ(found, Join(dir.Path(), "plain_007"));

  // Names that would not fit in a path buffer are not found, and nothing overflows.
  std::string longPath = std::string(255, 'p') + ".stgx";
  EXPECT_FALSE(FindNumberedFileStr(found, longPath, "stgx"));
  EXPECT_FALSE(FindNumberedFileStr(found, std::string(400, 'q'), "stgx"));
}

TEST(PathsTest, RelativeAndAbsolutePaths) {
  char current[kPathBuffer];
  ASSERT_TRUE(PlatformCurrentFolder(current, sizeof current));
  std::string here = current;

  char path[kPathBuffer];
  std::snprintf(path, sizeof path, "%s", Join(Join(here, "data"), "a.dat").c_str());
  EXPECT_TRUE(MakeRelativePath(path));
  EXPECT_EQ(Buffer(path), Join(Join(".", "data"), "a.dat"));
  EXPECT_TRUE(MakeRelativePath(path));  // a relative path stays
  EXPECT_EQ(Buffer(path), Join(Join(".", "data"), "a.dat"));

  std::snprintf(path, sizeof path, "%s", Join("data", "a.dat").c_str());
  EXPECT_TRUE(MakeAbsolutePath(path));
  EXPECT_EQ(Buffer(path), Join(Join(here, "data"), "a.dat"));
  EXPECT_TRUE(MakeAbsolutePath(path));  // an absolute path stays
  EXPECT_EQ(Buffer(path), Join(Join(here, "data"), "a.dat"));

  std::string str = Join(here, "b.dat");
  EXPECT_TRUE(MakeRelativePathStr(str));
  EXPECT_EQ(str, Join(".", "b.dat"));
  str = std::string(300, 'x');
  EXPECT_FALSE(MakeRelativePathStr(str));  // longer than a path buffer: unchanged
  EXPECT_EQ(str.size(), 300u);

#ifdef _WIN32
  // Under Wine the folders are on Z:; C: is another drive, with no relative form.
  const char* other = here[0] == 'C' || here[0] == 'c' ? "D:\\other\\x.dat" : "C:\\other\\x.dat";
  std::snprintf(path, sizeof path, "%s", other);
  EXPECT_FALSE(MakeRelativePath(path));
  EXPECT_EQ(Buffer(path), other);
#endif
}

// Two paths name one file as Windows reads names: letters in either case, the relative
// and the absolute form; the second byte of a double-byte character is no letter ("ア"
// is 0x83 'A', "ヂ" 0x83 'a').
TEST(PathsTest, SamePathAsWindowsReadsIt) {
  char current[kPathBuffer];
  ASSERT_TRUE(PlatformCurrentFolder(current, sizeof current));
  const std::string here = current;
  const struct {
    std::string a, b;
    bool same;
  } cases[] = {
      {Join("data", "T.stgx_690"), Join("DATA", "t.STGX_690"), true},
      {Join("data", "T.stgx_690"), Join(Join(here, "data"), "T.stgx_690"), true},
      {Join("data", "T.stgx_690"), Join("data", "T.stgx_650"), false},
      {Join("data", "\x83\x41.stgx_690"), Join("data", "\x83\x61.stgx_690"), false},
      {Join("data", "\x83\x41.stgx_690"), Join("data", "\x83\x41.STGX_690"), true},
      {Join("data", kSo + "a"), Join("data", kSo + "A"), true},
      {Join("data", "ab"), Join("data", "abc"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSamePath(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(IsSamePath(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
#ifdef _WIN32
  EXPECT_TRUE(IsSamePath(".\\data\\T.stgx_690", "data\\T.stgx_690"));
  // Full-width letters in either case ("Ａ", "ａ") are one letter to the file system.
  EXPECT_TRUE(IsSamePath("\x82\x60.stgx_690", "\x82\x81.stgx_690"));
#endif
}

TEST(PathsTest, MultiSelectBufferSplit) {
  struct Case {
    std::string buffer;
    std::vector<std::string> paths;
  };
  const Case cases[] = {
      {std::string("C:\\dir\\a.txt\0\0", 14), {"C:\\dir\\a.txt"}},
      {std::string("C:\\dir\0a.txt\0b.txt\0c.txt\0\0", 27),
       {"C:\\dir\\a.txt", "C:\\dir\\b.txt", "C:\\dir\\c.txt"}},
      {std::string("\0\0", 2), {}},
      // A buffer filled to its end without a closing zero stays inside its length.
      {std::string("C:\\d\0abc", 8), {"C:\\d\\abc"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> list = {"kept"};
    SplitMultiSelect(c.buffer.data(), c.buffer.size(), list);
    std::vector<std::string> expected = {"kept"};
    expected.insert(expected.end(), c.paths.begin(), c.paths.end());
    EXPECT_EQ(list, expected);
  }
}

TEST(UtilTest, SmallHelpers) {
  std::string text = std::string("name\0hidden", 11);
  EXPECT_EQ(StrLenFixed(text), 4);
  EXPECT_EQ(text, "name");
  text = std::string(6000, 'x');
  EXPECT_EQ(StrLenFixed(text), 5119);
  text = std::string(5118, 'x') + kSo + "yy";  // ソ would straddle the 5119-byte limit
  EXPECT_EQ(StrLenFixed(text), 5118);

  std::vector<int> items(5, 0);
  EXPECT_EQ(FillVector(items, 1), 5);
  EXPECT_EQ(items, std::vector<int>(5, 1));
}

}  // namespace
