// System.ini: the texts the reader takes and refuses, the defaults from the System record,
// and the stage given at launch.
#include <gtest/gtest.h>

#include <string>

#include "game/shell/system_ini.h"
#include "project/system_data.h"
#include "tests/support/test_support.h"

namespace {

class SystemIniTest : public ::testing::Test {
 protected:
  // Reads the text as System.ini over the defaults of a new project's items.
  bool Read(const std::string& text, cSystemIni& settings) {
    EXPECT_TRUE(WriteFileBytes("System.ini", text));
    SetSystemIniDefaults(settings, items_);
    return ReadSystemIni("System.ini", settings, items_);
  }

  cVector<cEdIniItem> items_ = cEdSystem().m_vIniItem;
  TempDir dir_{"system_ini"};
  CurrentFolder inside_{dir_.Path()};
};

// The settings as one line, to compare whole records in a table.
std::string Summary(const cSystemIni& s) {
  return std::to_string(s.m_nDirect3D) + " " + std::to_string(s.m_nWindowMode) + " " +
         std::to_string(s.m_nBpp) + " " + std::to_string(s.m_nVSync) + " " +
         std::to_string(s.m_nD3DFontCache) + " " + std::to_string(s.m_nDDFontCache) + " " +
         std::to_string(s.m_nDDVideoStretch) + " " + std::to_string(s.m_nShowFps) + " " +
         std::to_string(s.m_nEnglish) + " [" + s.m_strFreeStage + "]";
}

// The defaults of a new project: Direct3D 2, window 0, Bpp 0, VSync 2, the caches 0 and
// 1, no stretch, ShowFps 1, English 0, no stage.
const std::string kDefaults = "2 0 0 2 0 1 0 1 0 []";

TEST_F(SystemIniTest, TextsAndWhatTheyStore) {
  const struct {
    const char* name;
    std::string text;
    bool ok;
    std::string settings;
  } cases[] = {
      {"ends with Exit", "Direct3D=0\nWindowMode=1\nExit\n", true, "0 1 0 2 0 1 0 1 0 []"},
      {"ends with a NUL", "Bpp=16\n" + std::string(1, '\0') + "Bpp=32\n", true,
       "2 0 16 2 0 1 0 1 0 []"},
      {"no Exit: what was read stays, the caller drops it", "Direct3D=0\nWindowMode=1\n", false,
       "0 1 0 2 0 1 0 1 0 []"},
      {"Exit without its line feed", "Direct3D=0\nExit", false, "0 0 0 2 0 1 0 1 0 []"},
      {"empty file", "", false, kDefaults},
      {"the file ends inside a value", "VSync=1\nShowFps=0", false, "2 0 0 1 0 1 0 1 0 []"},
      {"spaces, tabs and CR dropped from keys", " Win dow\tMode\r=1\nExi t\r\n", true,
       "2 1 0 2 0 1 0 1 0 []"},
      {"a space after = ends the value at once", "ShowFps = 2\nExit\n", true,
       "2 0 0 2 0 1 0 0 0 []"},
      {"value ends at a space, /, tab or NUL", "Bpp=16 / comment\nVSync=0/x\nDD_FontCache=3\t\n"
       "D3D_FontCache=4" + std::string(1, '\0') + "\nExit\n", true, "2 0 16 0 4 3 0 1 0 []"},
      {"CR stays in the value", "FreeStage=a.stgx\r\nExit\n", true,
       "2 0 0 2 0 1 0 1 0 [a.stgx\r]"},
      {"keys are case-sensitive; unknown keys and lines without = are ignored",
       "bpp=16\nColour=3\njust text\n=5\nBpp=8\nExit\n", true, "2 0 8 2 0 1 0 1 0 []"},
      {"a number past the int range stops at its end", "Bpp=99999999999\nExit\n", true,
       "2 0 2147483647 2 0 1 0 1 0 []"},
      {"English is read from the file", "English=1\nDD_VideoStretch=1\nExit\n", true,
       "2 0 0 2 0 1 1 1 1 []"},
      {"FreeStage of one character is ignored", "FreeStage=a\nExit\n", true, kDefaults},
      {"FreeStage of two characters", "FreeStage=ab\nExit\n", true, "2 0 0 2 0 1 0 1 0 [ab]"},
      {"FreeStage of 259 characters", "FreeStage=" + std::string(259, 'x') + "\nExit\n", true,
       "2 0 0 2 0 1 0 1 0 [" + std::string(259, 'x') + "]"},
      {"FreeStage of 260 characters is ignored",
       "FreeStage=" + std::string(260, 'x') + "\nExit\n", true, kDefaults},
      {"a key longer than the buffer matches nothing",
       std::string(5000, 'B') + "pp=8\nExit\n", true, kDefaults},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cSystemIni settings;
    EXPECT_EQ(Read(c.text, settings), c.ok);
    EXPECT_EQ(Summary(settings), c.settings);
  }
}

TEST_F(SystemIniTest, LinesAfterTheLimitAreNotRead) {
  std::string text;
  for (int i = 0; i < kIniMaxLines; ++i) text += "x\n";
  cSystemIni settings;
  EXPECT_TRUE(Read(text + "Bpp=16\n", settings));  // no Exit needed past the limit
  EXPECT_EQ(settings.m_nBpp, 0);
}

TEST_F(SystemIniTest, KeysFollowTheProjectsItems) {
  // Item 1 renamed: the old key is unknown, the new one sets the window mode.
  items_[kIniWindowMode].m_strKey = "Fenster";
  cSystemIni settings;
  EXPECT_TRUE(Read("WindowMode=1\nExit\n", settings));
  EXPECT_EQ(settings.m_nWindowMode, 0);
  EXPECT_TRUE(Read("Fenster=1\nExit\n", settings));
  EXPECT_EQ(settings.m_nWindowMode, 1);

  // Two items of the same key: the first decides.
  items_[kIniBpp].m_strKey = "Same";
  items_[kIniVSync].m_strKey = "Same";
  EXPECT_TRUE(Read("Same=16\nExit\n", settings));
  EXPECT_EQ(settings.m_nBpp, 16);
  EXPECT_EQ(settings.m_nVSync, 2);

  // Position 8 is the text, position 9 the number, whatever their keys say.
  items_[kIniFreeStage].m_strKey = "English";
  items_[kIniEnglish].m_strKey = "FreeStage";
  EXPECT_TRUE(Read("English=stage.x\nFreeStage=7\nExit\n", settings));
  EXPECT_EQ(settings.m_strFreeStage, "stage.x");
  EXPECT_EQ(settings.m_nEnglish, 7);

  // An eleventh item is matched but stores nothing; a short list stores what it has.
  items_.push_back(cEdIniItem(cEdIniItem::kNumber, "Extra", 5));
  EXPECT_TRUE(Read("Extra=16\nExit\n", settings));
  EXPECT_EQ(Summary(settings), kDefaults);
  items_.resize(2);
  SetSystemIniDefaults(settings, items_);
  EXPECT_EQ(Summary(settings), "2 0 0 0 0 0 0 0 0 []");
}

TEST_F(SystemIniTest, DefaultsComeFromTheItems) {
  items_[kIniBpp].m_nDefault = 16;
  items_[kIniShowFps].m_nDefault = 0;
  items_[kIniEnglish].m_nDefault = 1;  // English stays 0
  items_[kIniFreeStage].m_strDefault = "data\\stgx\\A.stgx";
  cSystemIni settings;
  SetSystemIniDefaults(settings, items_);
  EXPECT_EQ(Summary(settings), "2 0 16 2 0 1 0 0 0 [data\\stgx\\A.stgx]");
}

TEST_F(SystemIniTest, StartUpStepFallsBackToTheDefaults) {
  cEdSystem system;
  cSystemIni settings;
  std::string failure;
  // A missing file and a text without its end both give the message and all defaults.
  EXPECT_FALSE(LoadSystemIni("System.ini", settings, system, &failure));
  EXPECT_EQ(failure, kSystemIniFailedText);
  EXPECT_EQ(Summary(settings), kDefaults);
  ASSERT_TRUE(WriteFileBytes("System.ini", std::string("Direct3D=0\nWindowMode=1\n")));
  failure.clear();
  EXPECT_FALSE(LoadSystemIni("System.ini", settings, system, &failure));
  EXPECT_EQ(failure, kSystemIniFailedText);
  EXPECT_EQ(Summary(settings), kDefaults);

  ASSERT_TRUE(WriteFileBytes("System.ini", std::string("Direct3D=0\nWindowMode=1\nExit\n")));
  failure.clear();
  EXPECT_TRUE(LoadSystemIni("System.ini", settings, system, &failure));
  EXPECT_EQ(failure, "");
  EXPECT_EQ(Summary(settings), "0 1 0 2 0 1 0 1 0 []");
}

TEST_F(SystemIniTest, LaunchStageTakesTheNewestNumberedFile) {
  std::filesystem::create_directories("data/stgx");
  for (const char* name : {"data/stgx/W1-1.stgx_690", "data/stgx/W1-1.stgx_691", "plain"}) {
    ASSERT_TRUE(WriteFileBytes(name, std::string("x")));
  }
  const struct {
    std::string text;
    LaunchStage result;
    std::string path;
  } cases[] = {
      {"", LaunchStage::kNone, ""},
      {"data\\stgx\\W1-1.stgx_690", LaunchStage::kFound, "data\\stgx\\W1-1.stgx_691"},
      {"data\\stgx\\W1-1.x", LaunchStage::kFound, "data\\stgx\\W1-1.stgx_691"},
      {"plain", LaunchStage::kFound, "plain"},  // no extension, no numbered file: itself
      {"data\\stgx\\W2-1.stgx_690", LaunchStage::kMissing, ""},
      // A text too long for a path names no file, even where a shorter name would.
      {std::string(300, '.') + "\\plain", LaunchStage::kMissing, ""},
      {std::string(260, 'a'), LaunchStage::kMissing, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    std::string path = "old";
    EXPECT_EQ(ResolveLaunchStage(c.text, &path), c.result);
    EXPECT_EQ(path, c.path);
  }
  EXPECT_EQ(MissingLaunchStageText("a.stgx"), "「a.stgx」の読み込みに失敗しました！");
}

}  // namespace
