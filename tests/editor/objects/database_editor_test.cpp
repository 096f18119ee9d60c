// The database window opened from the editor started in process: the main editor's
// command 40063 through the openers the program's start-up installs. While the window is
// open the editor's other windows are hidden and disabled and the first tab makes the
// idle pass animate; however the window ends, the editor's music stops and the main
// editor comes back, shown and enabled.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <filesystem>
#include <string>

#include "editor/objects/database_opener.h"
#include "editor/objects/database_rc.h"
#include "editor/objects/database_sheet.h"
#include "editor/objects/db_page.h"
#include "project/database.h"
#include "tests/editor/objects/objects_window_support.h"
#include "tests/editor/shell/editor_fixture.h"

namespace {

using editor_fixture::EditorFixture;
using editor_fixture::Pump;

class DatabaseEditorTest : public EditorFixture {
 protected:
  void SetUp() override {
    TestMusic();
    EditorFixture::SetUp();
  }
};

TEST_F(DatabaseEditorTest, TheEditorComesBackHoweverTheWindowEnds) {
  // A music entry whose file the stand-in player opens.
  std::filesystem::create_directories("bgm");
  WriteFileBytes("bgm/t.ogg", "", 0);
  Database().m_vBgm[1].m_strPath = "bgm\\t.ogg";
  InstallDatabaseOpeners(EditorOpeners());
  for (const char* end : {"OK", "Cancel", "close box"}) {
    SCOPED_TRACE(end);
    Command(40063);
    auto* sheet = static_cast<cDatabaseSheet*>(Editor()->m_lpDatabaseSheet);
    ASSERT_NE(sheet, nullptr);
    char title[64] = "";
    ::GetWindowTextA(sheet->m_hWnd, title, sizeof title);
    EXPECT_STREQ(title, "データベース");
    EXPECT_FALSE(::IsWindowVisible(Editor()->m_hWnd));
    EXPECT_FALSE(::IsWindowEnabled(Editor()->m_hWnd));
    EXPECT_TRUE(EditorOpeners().showsAnimatedPreview(sheet));

    sheet->SetPage(kDbBgm);
    Pump();
    EXPECT_FALSE(EditorOpeners().showsAnimatedPreview(sheet));
    HWND music = sheet->Page(kDbBgm)->m_hWnd;
    ASSERT_NE(music, nullptr);
    SelectRow(music, 1198, 0);
    ::Command(music, kIdcPlay);
    EXPECT_EQ(EditorBgm().OggPlayers().Playing(), 0);

    const std::string which = end;
    if (which == "OK") {
      ::SendMessageA(sheet->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    } else if (which == "Cancel") {
      ::SendMessageA(sheet->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    } else {
      ::PostMessageA(sheet->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    Pump();
    EXPECT_EQ(Editor()->m_lpDatabaseSheet, nullptr);
    EXPECT_EQ(EditorBgm().OggPlayers().Playing(), -1);
    EXPECT_TRUE(::IsWindowVisible(Editor()->m_hWnd));
    EXPECT_TRUE(::IsWindowEnabled(Editor()->m_hWnd));
  }
  EXPECT_TRUE(RecordedBoxes().empty());
}

}  // namespace
