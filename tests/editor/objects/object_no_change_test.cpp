// Opening the object editors on every record and pressing OK without a change changes
// no file. Two projects (tests/editor/fixture/fixture_session.h): the fixture project
// (every field away from its default, both ends of every range, inheritance from both
// palettes, the odd values an author can make), and the default project as the build
// ships it, opened once with each of its stages. Each is put into a project folder of the
// test's own and loaded as the editor loads a project at its start and opens the stage of
// its last exit; saved again at once, every file comes back byte for byte. Then, under
// Xvfb: the block, character and item data windows on every placed object, every stage
// and common palette entry and the project's default record, each page shown (the flows
// of page 4 and the effect list of item page 2 among them) and OK pressed; the database
// window with every entry of every tab shown, the frame dialogs of every animation, sword
// type and effect opened and OK'd, and its OK (which writes the databases); the editor's
// idle pass between the steps as its loop runs it. Saved as the editor saves, every file
// is byte for byte what it was. The records the default project's stages share (the
// common palette, the defaults, the databases) are gone through with its first stage.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/report.h"
#include "editor/objects/data_page_opener.h"
#include "editor/objects/data_page_rc.h"
#include "editor/objects/database_rc.h"
#include "editor/objects/database_sheet.h"
#include "editor/objects/database_tabs.h"
#include "editor/objects/db_page.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/picture_slots.h"
#include "editor/shell/project_load.h"
#include "editor/shell/stage_files.h"
#include "project/data_paths.h"
#include "project/database.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/stage.h"
#include "project/system_data.h"
#include "project/world_map.h"
#include "tests/editor/fixture/fixture_project.h"
#include "tests/editor/fixture/fixture_session.h"
#include "tests/editor/fixture/record_bytes.h"
#include "tests/editor/objects/objects_window_support.h"
#include "tests/support/test_support.h"

namespace {

enum { kBlocks = 0, kCharas = 1, kItems = 2 };

class ObjectNoChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestMusic();
    ResetReportState();
  }

  void TearDown() override { EndSession(); }

  void StartSession(const fixture_project::SessionSource& source) {
    EndSession();
    ClearRecordedBoxes();
    session_ = std::make_unique<fixture_project::FixtureSession>("nochange", KORVANE_PROGRAM_DIR,
                                                                  source);
  }
  void EndSession() {
    ForgetPendingActions();
    if (slot_) ::SendMessageA(slot_->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump();
    delete slot_;
    slot_ = nullptr;
    session_.reset();
  }

  void SaveProject() { session_->Save(); }
  void ExpectFilesAsWritten(const char* when) { session_->ExpectFilesAsWritten(when); }

  void Pump() { ::Pump(manager_); }
  // The editor's idle pass over its windows, as its loop runs it between messages.
  void Idle() { IdlePass(manager_, slot_); }

  // The data window of a kind on a record, as the editor's openers open it, every page
  // shown in turn, then OK.
  void ShowAndOk(int kind, int source, int index, const std::string& which) {
    SCOPED_TRACE(which);
    cStageEditState& state = StageEditState();
    state.m_nDataEditKind = source;
    state.m_nEditPaletteIndex = index;
    ASSERT_NE(OpenDataSheetWith(kind, nullptr, &manager_, &slot_, [] {}), nullptr);
    // Hidden: nothing here depends on the window being on screen, and drawing its pages'
    // pictures on the display after every message would take most of the run's time.
    ::ShowWindow(slot_->m_hWnd, SW_HIDE);
    Pump();
    for (int page = 0; page < static_cast<int>(slot_->m_Pages.size()); ++page) {
      ::SendMessageA(slot_->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
      Idle();
    }
    ::SendMessageA(slot_->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    Pump();
    EXPECT_EQ(slot_, nullptr);
  }

  // Every record of one kind: the placed objects (one of each: a placed object like one
  // gone through but for its cell shows nothing new), the stage and common palette
  // entries (from 1 on), the project's default (the last two with the shared records
  // only).
  template <class Record>
  void EveryRecord(int kind, cVector<Record>& grid, cVector<Record>& stage,
                   cVector<Record>& common, Record& defaults, Record*& edited, bool shared) {
    std::set<std::string> placed;
    for (int cell = 0; cell < static_cast<int>(grid.size()); ++cell) {
      if (grid[cell].m_nGraphicNo == 0) continue;
      if (!placed.insert(fixture_project::PlacedRecordBytes(grid[cell])).second) continue;
      edited = &grid[cell];
      ShowAndOk(kind, kEditMapCell, 0, "cell " + std::to_string(cell));
    }
    for (int i = 1; i < static_cast<int>(stage.size()); ++i) {
      edited = &stage[i];
      ShowAndOk(kind, kEditStagePalette, i, "stage entry " + std::to_string(i));
    }
    if (!shared) return;
    for (int i = 1; i < static_cast<int>(common.size()); ++i) {
      edited = &common[i];
      ShowAndOk(kind, kEditCommonPalette, i, "common entry " + std::to_string(i));
    }
    edited = &defaults;
    ShowAndOk(kind, kEditProjectDefault, 0, "default");
  }

  // A modal frame dialog opened by a command of the page, OK'd at once.
  void OkFrameDialog(HWND page, const char* caption, int command) {
    bool shown = false;
    WhenShown(caption, [&shown](HWND dialog) {
      shown = true;
      Command(dialog, kIdcOk);
    });
    Command(page, command);
    ForgetPendingActions();
    EXPECT_TRUE(shown) << caption;
  }

  // Every entry of a tab selected in turn, its frame dialogs OK'd.
  void ShowEveryEntry(cDatabaseSheet& sheet, int tab, size_t entries) {
    SCOPED_TRACE(tab);
    sheet.SetPage(tab);
    Idle();
    HWND page = sheet.Page(tab)->m_hWnd;
    ASSERT_NE(page, nullptr);
    const DatabaseTab& info = kDatabaseTabs[tab];
    for (int row = 0; row + info.firstShown < static_cast<int>(entries); ++row) {
      SelectRow(page, info.listId, row);
      Idle();
      const cEdDatabase& db = Database();
      const size_t entry = static_cast<size_t>(row + info.firstShown);
      switch (tab) {
        case kDbAnimeSet:
          for (int anime = 0; anime < cEdAnimeSet::kAnimeCount; ++anime) {
            SelectRow(page, kIdcSetAnimes, anime);
            OkFrameDialog(page, "アニメパターン", kIdcEditPattern);
            Idle();
          }
          break;
        case kDbAnime:
          OkFrameDialog(page, "アニメパターン", kIdcAnimePattern);
          Idle();
          break;
        case kDbSwordType:
          for (int frame = 0; frame < static_cast<int>(db.m_vSwordType[entry].m_vFrame.size());
               ++frame) {
            SelectRow(page, kIdcSwordFrames, frame);
            OkFrameDialog(page, "ソードの位置", kIdcSwordEdit);
            Idle();
          }
          break;
        case kDbEffect:
          for (int frame = 0; frame < static_cast<int>(db.m_vEffect[entry].m_vFrame.size());
               ++frame) {
            SelectRow(page, kIdcEffectFrames, frame);
            OkFrameDialog(page, "アニメ", kIdcEffectEdit);
            Idle();
          }
          break;
        default:
          break;
      }
    }
  }

  // One project: every window OK'd on it without a change, every file as it was.
  void OkEveryWindow(const fixture_project::SessionSource& source);
  // The database window with every entry of every tab shown, then OK.
  void OkDatabaseWindow();

  std::unique_ptr<fixture_project::FixtureSession> session_;
  cWndManager manager_;
  cPropSheet* slot_ = nullptr;
};

void ObjectNoChangeTest::OkEveryWindow(const fixture_project::SessionSource& source) {
  SCOPED_TRACE(source.name);
  StartSession(source);
  ASSERT_TRUE(session_->Ready());
  // Loaded and saved without a window.
  SaveProject();
  ExpectFilesAsWritten("after a load and a save");
  ASSERT_FALSE(HasFailure());

  cStageEditState& state = StageEditState();
  cEdStage& stage = CurrentStage();
  cEdCommonPalette& common = CommonPalette();
  cEdPrjOption& options = PrjOption();
  EveryRecord<cEdBlock>(kBlocks, stage.m_vBlock, stage.m_vPaletteBlock, common.m_vBlock,
                        options.m_DefBlock, state.m_lpEditBlock, source.shared);
  EveryRecord<cEdChara>(kCharas, stage.m_vChara, stage.m_vPaletteChara, common.m_vChara,
                        options.m_DefChara, state.m_lpEditChara, source.shared);
  EveryRecord<cEdItem>(kItems, stage.m_vItem, stage.m_vPaletteItem, common.m_vItem,
                       options.m_DefItem, state.m_lpEditItem, source.shared);
  if (source.shared) OkDatabaseWindow();

  SaveProject();
  ExpectFilesAsWritten("after every page's OK");
  EXPECT_TRUE(RecordedBoxes().empty()) << RecordedBoxes()[0].text;
  EndSession();
}

void ObjectNoChangeTest::OkDatabaseWindow() {
  // The database window, as the editor opens it, with the main editor's step after it:
  // the common palette's entries ensured and the stage checked against the lists.
  DatabaseSheetServices services;
  services.music = &TestMusic();
  services.afterEdit = [] {
    CommonPalette().EnsureEntries();
    CurrentStage().Validate();
  };
  services.loadCharaExc = &LoadCharaExcBitmaps;
  services.charaExcSurfaces = &PictureSlots().m_vCharaExc;
  auto* sheet = new cDatabaseSheet(nullptr, &manager_, services);
  slot_ = sheet;
  manager_.RegisterSheet<cPropSheet>(sheet, &slot_);
  ASSERT_EQ(sheet->Create(), 1);
  ::ShowWindow(sheet->m_hWnd, SW_HIDE);  // as the data windows
  Pump();
  size_t sizes[kDatabaseFiles] = {};
  Database().ForEachList([&sizes](auto& list, int file) { sizes[file] = list.size(); });
  for (int tab = 0; tab < kDatabaseFiles; ++tab) ShowEveryEntry(*sheet, tab, sizes[tab]);
  ::SendMessageA(sheet->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
  Pump();
  EXPECT_EQ(slot_, nullptr);
}

TEST_F(ObjectNoChangeTest, EveryPageOnEveryRecordOkWithoutAChangeKeepsEveryFile) {
  for (const fixture_project::SessionSource& source :
       fixture_project::NoChangeSources(KORVANE_PROGRAM_DIR)) {
    OkEveryWindow(source);
  }
}

}  // namespace
