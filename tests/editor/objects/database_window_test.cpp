// The database window made over small fixture lists in a project folder of its own,
// under Xvfb, as the author uses it: the pages' commands sent to their windows, the
// modal dialogs answered from inside their loops, the sheet's buttons pressed and the
// sheet ended by the editor loop's filter. Boxes go to the test recorder; the music
// plays on a recording stand-in of the ogg player library.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/bgm.h"
#include "base/error_box.h"
#include "base/report.h"
#include "editor/controls/dib_dc.h"
#include "editor/controls/mci_sound.h"
#include "editor/objects/anime_pages.h"
#include "editor/objects/database_rc.h"
#include "editor/objects/database_sheet.h"
#include "editor/objects/frame_pages.h"
#include "editor/objects/kind_effect_pages.h"
#include "editor/objects/media_pages.h"
#include "editor/shell/project_load.h"
#include "project/database.h"
#include "tests/editor/controls/bmp_bytes.h"
#include "tests/editor/fixture/record_bytes.h"
#include "tests/editor/objects/objects_window_support.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

cBgm& Music() { return TestMusic(); }

cEdAnime Anime(const char* name, int frames) {
  cEdAnime anime;
  anime.m_strName = name;
  anime.m_vFrame.assign(static_cast<size_t>(frames), cEdAnimeFrame());
  return anime;
}

template <class Rec>
Rec Named(const char* name, const char* path = "") {
  Rec record;
  record.m_strName = name;
  record.m_strPath = path;
  return record;
}

// The fixture lists: a few entries each, named so that the rows can be read.
void FillFixture(cEdDatabase& db) {
  db.SetDefault();
  cEdAnimeSet second;
  second.m_strName = "二番";
  db.m_vAnimeSet.push_back(second);
  db.m_vAnime = {Anime("なし", 1), Anime("走る", 2), Anime("跳ぶ", 98)};
  db.m_vAnime[1].m_nSampleKind = 1;
  db.m_vAnime[1].m_nSampleNo = 5;
  db.m_vBmpCharaExc = {cEdBmpCharaExc(), cEdBmpCharaExc()};
  db.m_vBmpCharaExc[1].m_strName = "専用";
  cEdSwordType sword;
  sword.m_strName = "剣";
  sword.m_vFrame[0].m_bMirrorX = 0;
  sword.m_vFrame[0].m_nOffsetX = 7;
  db.m_vSwordType = {sword};
  db.m_vEffect = {cEdEffect(), cEdEffect()};
  db.m_vEffect[1].m_strName = "炎";
  db.m_vCharaEffect.assign(3, cEdCharaEffect());
  db.m_vCharaEffect[1].m_strName = "破裂";
  db.m_vCharaEffect[2].m_strName = "色";
  db.m_vCharaEffect[2].m_nKind = 13;
  db.m_vCharaEffect[2].m_anParam[3] = 30;
  db.m_vScrEffect.assign(2, cEdScrEffect());
  db.m_vPicture = {Named<cEdPicture>(""), Named<cEdPicture>("絵", "bmp\\picture\\a.bmp")};
  db.m_vSound = {Named<cEdSound>(""), Named<cEdSound>("音", "wave\\a.ogg"),
                 Named<cEdSound>("波", "wave\\b.wav")};
  db.m_vBgm = {Named<cEdBgm>(""), Named<cEdBgm>("曲", "bgm\\x.ogg")};
}

class DatabaseWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Music();
    // The editor's sound player as after its start-up (an editor's shutdown leaves it
    // closed, and a closed player plays nothing and fails nothing).
    EditorSound().m_bReady = 1;
    ResetReportState();
    ClearRecordedBoxes();
    dir_ = std::make_unique<TempDir>("dbwin");
    in_ = std::make_unique<CurrentFolder>(dir_->Path());
    fs::create_directories("data/database");
    fs::create_directories("bgm");
    WriteFileBytes("bgm/x.ogg", "", 0);  // the stand-in player opens files that exist
    FillFixture(database_);
    previous_ = SetDatabase(&database_);
  }

  void TearDown() override {
    ForgetPendingActions();
    delete sheet_;
    sheet_ = nullptr;
    Pump(manager_);
    Music().Stop();
    SetDatabase(previous_);
    in_.reset();
    dir_.reset();
  }

  void Open() {
    DatabaseSheetServices services;
    services.music = &Music();
    services.afterEdit = [this] { ++afterEdits_; };
    services.loadCharaExc = loader_;
    services.charaExcSurfaces = &surfaces_;
    sheet_ = new cDatabaseSheet(nullptr, &manager_, services);
    ASSERT_EQ(sheet_->Create(), 1);
    manager_.RegisterSheet(sheet_, &sheet_);
    Pump(manager_);
  }

  // The page window of a tab, made current.
  HWND Tab(int tab) {
    sheet_->SetPage(tab);
    Pump(manager_);
    HWND page = sheet_->Page(tab)->m_hWnd;
    EXPECT_NE(page, nullptr) << tab;
    return page;
  }

  void Press(int button) {
    ::SendMessageA(sheet_->m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    Pump(manager_);
  }

  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<CurrentFolder> in_;
  cEdDatabase database_;
  cEdDatabase* previous_ = nullptr;
  cWndManager manager_;
  cDatabaseSheet* sheet_ = nullptr;
  int afterEdits_ = 0;
  DatabaseSheetServices::CharaExcLoader loader_ = nullptr;
  std::vector<std::unique_ptr<cDibDC>> surfaces_;
};

cEdDatabase ReadBack() {
  cEdDatabase read;
  EXPECT_EQ(read.LoadAll([](const char* path) { ADD_FAILURE() << path; }), 1);
  return read;
}

TEST_F(DatabaseWindowTest, ApplyStoresTheShownPagesAndWritesTheTenFiles) {
  Open();
  HWND effects = Tab(kDbEffect);
  ASSERT_EQ(RowText(effects, 1158, 0), "1 炎");
  SetItemText(effects, kIdcWidth, "48");
  // The picture page is never shown: its copy of the list is not stored over a change
  // that reaches the set meanwhile.
  database_.m_vPicture[1].m_strName = "外から";

  Press(PSBTN_APPLYNOW);
  ASSERT_NE(sheet_, nullptr);  // the window stays open
  for (const char* path : g_aszDatabasePaths) EXPECT_TRUE(FileExists(path)) << path;
  cEdDatabase applied = ReadBack();
  EXPECT_EQ(applied.m_vEffect[1].m_nCellWidth, 48);
  EXPECT_EQ(applied.m_vPicture[1].m_strName, "外から");
  EXPECT_EQ(database_.m_vEffect[1].m_nCellWidth, 48);
  const std::string effectFile = ReadFileBytes(g_aszDatabasePaths[kDbEffect]);

  // Edited further and cancelled: the applied state stays, in memory and on disk.
  SetItemText(effects, kIdcWidth, "64");
  SetItemText(effects, kIdcName, "水");
  EXPECT_EQ(RowText(effects, 1158, 0), "1 水");
  Press(PSBTN_CANCEL);
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_EQ(database_.m_vEffect[1].m_nCellWidth, 48);
  EXPECT_EQ(database_.m_vEffect[1].m_strName, "炎");
  EXPECT_EQ(ReadFileBytes(g_aszDatabasePaths[kDbEffect]), effectFile);
  EXPECT_EQ(afterEdits_, 1);
}

TEST_F(DatabaseWindowTest, OpeningGivesShortListsTheirEntriesEvenWhenCancelled) {
  database_.ForEachList([](auto& list, int) { list.clear(); });
  Open();
  Press(PSBTN_CANCEL);
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_EQ(database_.m_vAnimeSet.size(), 1u);
  EXPECT_EQ(database_.m_vAnime.size(), 2u);
  EXPECT_EQ(database_.m_vSwordType.size(), 1u);
  EXPECT_EQ(database_.m_vScrEffect.size(), 2u);
  EXPECT_EQ(database_.m_vBgm.size(), 2u);
  EXPECT_FALSE(FileExists(g_aszDatabasePaths[kDbAnime]));  // nothing was saved
}

// A record's bytes as its file holds them.
using fixture_project::RecordBytes;

// Stages, palettes and flows name database entries by number, so on every page an entry
// keeps its number through the list's commands: a cut clears the entry it copied, a
// paste writes over the entries from the selected one (none on the row after the last),
// Delete clears, and Ctrl+I alone adds an entry, at the end. A cleared entry is the record
// a new entry is.
TEST_F(DatabaseWindowTest, EveryEntryKeepsItsNumberThroughTheListCommands) {
  database_.ForEachList([](auto& list, int file) {
    const int first = kDatabaseTabs[file].firstShown;
    list.resize(static_cast<size_t>(first + 3));
    for (int i = 0; i < 3; ++i) list[static_cast<size_t>(first + i)].m_strName = {char('A' + i)};
  });
  struct Step {
    const char* what;
    int row;
    WPARAM key;  // with Ctrl, except Delete
    std::vector<std::string> rows;  // the rows after it, the row after the last left out
  };
  const Step steps[] = {
      {"copy", 0, 'C', {"1 A", "2 B", "3 C"}},
      {"paste over an entry", 2, 'V', {"1 A", "2 B", "3 A"}},
      {"cut", 1, 'X', {"1 A", "2 ", "3 A"}},
      {"paste the cut entry back elsewhere", 0, 'V', {"1 B", "2 ", "3 A"}},
      {"clear", 2, VK_DELETE, {"1 B", "2 ", "3 "}},
      {"append", 0, 'I', {"1 B", "2 ", "3 ", "4 "}},
      {"paste on the row after the last", 4, 'V', {"1 B", "2 ", "3 ", "4 "}},
  };
  Open();
  for (int tab = 0; tab < kDatabaseFiles; ++tab) {
    SCOPED_TRACE(kDatabaseTabs[tab].listId);
    HWND page = Tab(tab);
    const int listId = kDatabaseTabs[tab].listId;
    HWND list = ::GetDlgItem(page, listId);
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      SelectRow(page, listId, step.row);
      ::SetActiveWindow(sheet_->m_hWnd);
      ::SetFocus(list);
      EXPECT_EQ(FilterKey(manager_, list, step.key, step.key != VK_DELETE), 1);
      std::vector<std::string> rows;
      for (int row = 0; row + 1 < RowCount(page, listId); ++row) {
        rows.push_back(RowText(page, listId, row));
      }
      EXPECT_EQ(rows, step.rows);
    }
  }
  Press(PSBTN_OK);
  ASSERT_EQ(sheet_, nullptr);
  database_.ForEachList([](auto& list, int file) {
    SCOPED_TRACE(file);
    using Rec = typename std::decay_t<decltype(list)>::value_type;
    const size_t first = static_cast<size_t>(kDatabaseTabs[file].firstShown);
    ASSERT_EQ(list.size(), first + 4);
    EXPECT_EQ(list[first].m_strName, "B");
    const std::string fresh = RecordBytes(Rec());
    for (size_t cleared = first + 1; cleared < first + 4; ++cleared) {
      EXPECT_EQ(RecordBytes(list[cleared]), fresh) << cleared;
    }
  });
  EXPECT_TRUE(RecordedBoxes().empty());
}

// "データ数" on a page: the count the dialog offered; the count typed is confirmed.
std::string CountWith(HWND page, const char* typed) {
  std::string offered;
  WhenShown("データ数", [&](HWND prompt) {
    offered = ItemText(prompt, 1003);
    SetItemText(prompt, 1003, typed);
    Command(prompt, 1000);
  });
  Command(page, kIdcCount);
  return offered;
}

TEST_F(DatabaseWindowTest, TheCountDialogCountsTheShownEntries) {
  Open();
  // The animations show from entry 1: two shown, four asked for, five in the list.
  HWND animes = Tab(kDbAnime);
  EXPECT_EQ(RowCount(animes, 1160), 3);  // two entries and the row after them
  EXPECT_EQ(CountWith(animes, "4"), "2");
  EXPECT_EQ(RowCount(animes, 1160), 5);
  EXPECT_EQ(RowText(animes, 1160, 3), "4 ");

  // The sword types show entry 0 and hold at most 99.
  HWND swords = Tab(kDbSwordType);
  EXPECT_EQ(CountWith(swords, "150"), "1");
  EXPECT_EQ(RowCount(swords, 1207), 100);

  Press(PSBTN_OK);
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_EQ(database_.m_vAnime.size(), 5u);
  EXPECT_EQ(database_.m_vAnime[1].m_strName, "走る");
  EXPECT_EQ(database_.m_vSwordType.size(), 99u);
  EXPECT_EQ(ReadBack().m_vAnime.size(), 5u);
}

TEST_F(DatabaseWindowTest, ThePatternDialogKeepsOneToNinetyNineFrames) {
  // The set's sample (its animation 0's) differs from its other animations' own.
  database_.m_vAnimeSet[0].m_vAnime[0].m_nSampleNo = 9;
  Open();
  HWND animes = Tab(kDbAnime);
  auto* page = static_cast<cAnimePage*>(sheet_->Page(kDbAnime));
  // "走る" has two frames: deleting three times keeps the last one.
  bool runEnabled = false;
  int rowsAfterDelete = 0;
  WhenShown("アニメパターン", [&](HWND dialog) {
    runEnabled = IsItemEnabled(dialog, kIdcPatternRun);
    for (int i = 0; i < 3; ++i) Command(dialog, kIdcPatternDelete);
    rowsAfterDelete = RowCount(dialog, kIdcPatternFrames);
    Command(dialog, kIdcOk);
  });
  Command(animes, kIdcAnimePattern);
  EXPECT_TRUE(runEnabled);  // opened from the animation page
  EXPECT_EQ(rowsAfterDelete, 2);  // the frame and the row after it
  EXPECT_EQ(page->Work()[1].m_vFrame.size(), 1u);

  // "跳ぶ" has 98 frames: one more is taken, a 100th is refused.
  SelectRow(animes, 1160, 1);
  int rowsAtMost = 0;
  WhenShown("アニメパターン", [&](HWND dialog) {
    Command(dialog, kIdcPatternInsert);
    Command(dialog, kIdcPatternInsert);
    rowsAtMost = RowCount(dialog, kIdcPatternFrames);
    SelectRow(dialog, kIdcPatternFrames, 0);
    SetItemText(dialog, kIdcPatternTime, "5");
    Command(dialog, kIdcOk);
  });
  Command(animes, kIdcAnimePattern);
  EXPECT_EQ(rowsAtMost, 100);
  // The click wrote the animation back: the list's copy holds the new frames.
  ASSERT_EQ(page->Work()[2].m_vFrame.size(), 99u);
  EXPECT_EQ(page->Work()[2].m_vFrame[0].m_nTime, 5);
  EXPECT_EQ(RowText(animes, 1160, 1), "2 跳ぶ");

  // From the animation set page the run flag is not the set's to edit.
  HWND sets = Tab(kDbAnimeSet);
  bool setRunEnabled = true;
  WhenShown("アニメパターン", [&](HWND dialog) {
    setRunEnabled = IsItemEnabled(dialog, kIdcPatternRun);
    Command(dialog, kIdcCancel);
  });
  SelectRow(sets, kIdcSetAnimes, 2);
  Command(sets, kIdcSetAnimes, LBN_DBLCLK);
  EXPECT_FALSE(setRunEnabled);
  // "編集" and OK without a change: the animation keeps its own sample, which the preview
  // does not draw with.
  WhenShown("アニメパターン", [](HWND dialog) { Command(dialog, kIdcOk); });
  Command(sets, kIdcEditPattern);
  const auto* setPage = static_cast<cAnimeSetPage*>(sheet_->Page(kDbAnimeSet));
  EXPECT_EQ(setPage->Work()[0].m_vAnime[2].m_nSampleNo, 0);
  EXPECT_EQ(setPage->Work()[0].m_vAnime[0].m_nSampleNo, 9);
  EXPECT_TRUE(RecordedBoxes().empty());
}

TEST_F(DatabaseWindowTest, TheSwordPositionShowsAndKeepsTheStoredMirror) {
  Open();
  HWND swords = Tab(kDbSwordType);
  ASSERT_EQ(RowText(swords, kIdcSwordFrames, 0), "前(7,0) 横0 縦0 時間1");
  bool mirrorShown = true;
  WhenShown("ソードの位置", [&](HWND dialog) {
    mirrorShown = IsItemChecked(dialog, kIdcSwordMirrorX);
    SetItemText(dialog, kIdcSwordX, "99");
    Command(dialog, kIdcCancel);
  });
  Command(swords, kIdcSwordEdit);
  EXPECT_FALSE(mirrorShown);
  auto* page = static_cast<cSwordTypePage*>(sheet_->Page(kDbSwordType));
  EXPECT_EQ(page->Work()[0].m_vFrame[0].m_bMirrorX, 0);
  EXPECT_EQ(page->Work()[0].m_vFrame[0].m_nOffsetX, 7);

  // OK writes the dialog into the frame and the sword type; the edits keep their ranges.
  WhenShown("ソードの位置", [&](HWND dialog) {
    SetItemText(dialog, kIdcSwordX, "500");
    SetItemText(dialog, kIdcSwordSrcY, "900");
    SelectItem(dialog, kIdcSwordDirection, 2);
    Command(dialog, kIdcOk);
  });
  Command(swords, kIdcSwordFrames, LBN_DBLCLK);
  EXPECT_EQ(RowText(swords, kIdcSwordFrames, 0), "上(320,0) 横0 縦0 時間1");
  EXPECT_EQ(page->Work()[0].m_vFrame[0].m_nSrcY, 479);
  EXPECT_EQ(page->Work()[0].m_vFrame[0].m_bMirrorX, 0);

  // Insert, then Cancel: the new frame goes again. A new frame shows mirror-X on.
  bool newMirror = false;
  WhenShown("ソードの位置", [&](HWND dialog) {
    newMirror = IsItemChecked(dialog, kIdcSwordMirrorX);
    Command(dialog, kIdcCancel);
  });
  Command(swords, kIdcSwordInsert);
  EXPECT_TRUE(newMirror);
  EXPECT_EQ(page->Work()[0].m_vFrame.size(), 1u);
  EXPECT_EQ(RowCount(swords, kIdcSwordFrames), 2);
}

// Closes any frame editor that shows (none should), counting them.
int g_openedEditors = 0;
void CALLBACK CloseFrameEditors(HWND, UINT, UINT_PTR, DWORD) {
  for (const char* caption : {"ソードの位置", "アニメ"}) {
    if (HWND dialog = FindCaption(caption)) {
      ++g_openedEditors;
      ::PostMessageA(dialog, WM_CLOSE, 0, 0);
    }
  }
}

TEST_F(DatabaseWindowTest, TheRowAfterTheLastFrameOpensNoEditor) {
  Open();
  g_openedEditors = 0;
  const UINT_PTR watch = ::SetTimer(nullptr, 0, 50, &CloseFrameEditors);
  HWND swords = Tab(kDbSwordType);
  SelectRow(swords, kIdcSwordFrames, 1);
  Command(swords, kIdcSwordFrames, LBN_DBLCLK);
  Command(swords, kIdcSwordEdit);
  HWND effects = Tab(kDbEffect);
  SelectRow(effects, kIdcEffectFrames, 0);  // an effect without frames: only the row after
  Command(effects, kIdcEffectFrames, LBN_DBLCLK);
  Command(effects, kIdcEffectEdit);
  ::KillTimer(nullptr, watch);
  EXPECT_EQ(g_openedEditors, 0);
  EXPECT_EQ(database_.m_vSwordType[0].m_vFrame.size(), 1u);
}

TEST_F(DatabaseWindowTest, SoundAndMusicPreviews) {
  Open();
  HWND sounds = Tab(kDbSound);
  SelectRow(sounds, 1057, 0);  // "wave\a.ogg": no sound effect device plays ogg
  Command(sounds, kIdcPlay);
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, "読み込み失敗！");
  EXPECT_EQ(RecordedBoxes()[0].caption, "エラー");

  ClearRecordedBoxes();
  HWND music = Tab(kDbBgm);
  SelectRow(music, 1198, 0);
  Command(music, kIdcPlay);
  EXPECT_TRUE(RecordedBoxes().empty());
  EXPECT_EQ(Music().ChannelState(0), kBgmOggPlaying);
  EXPECT_EQ(Music().OggPlayers().Playing(), 0);
}

// However the window ends, the music stops and the owner's step runs once; an owner that
// deletes the open window (as it goes away itself) gets no step.
TEST_F(DatabaseWindowTest, EveryEndStopsTheMusicAndRunsTheStepAfter) {
  struct End {
    const char* how;
    int afterEdits;
  };
  const End ends[] = {{"OK", 1}, {"Cancel", 1}, {"close box", 1}, {"owner", 0}};
  for (const End& end : ends) {
    SCOPED_TRACE(end.how);
    afterEdits_ = 0;
    Open();
    HWND music = Tab(kDbBgm);
    SelectRow(music, 1198, 0);
    Command(music, kIdcPlay);
    ASSERT_EQ(Music().OggPlayers().Playing(), 0);
    const std::string which = end.how;
    if (which == "OK") {
      Press(PSBTN_OK);
    } else if (which == "Cancel") {
      Press(PSBTN_CANCEL);
    } else if (which == "close box") {
      ::PostMessageA(sheet_->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      Pump(manager_);
    } else {
      delete sheet_;
      sheet_ = nullptr;
      Pump(manager_);
    }
    EXPECT_EQ(sheet_, nullptr);
    EXPECT_EQ(Music().OggPlayers().Playing(), -1);  // the player was stopped
    EXPECT_EQ(afterEdits_, end.afterEdits);
    EXPECT_TRUE(manager_.Sheets().empty());
    EXPECT_TRUE(manager_.Dialogs().empty());  // the pages left the manager's list
  }
}

TEST_F(DatabaseWindowTest, EffectKindsRelabelResetAndKeepStoredValues) {
  Open();
  HWND charas = Tab(kDbCharaEffect);
  // Entry 1 is 破裂 with five zeros: shown with 破裂's labels, nothing reset.
  EXPECT_EQ(ItemText(charas, kIdcParamLabels[1]), "開始位置(dot)");
  EXPECT_FALSE(IsItemEnabled(charas, kIdcParamEdits[3]));
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(charas, kIdcSwatch)));
  SelectItem(charas, kIdcEffectKind, 11);  // レンズ
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(IsItemEnabled(charas, kIdcParamEdits[i])) << i;
  auto* page = static_cast<cCharaEffectPage*>(sheet_->Page(kDbCharaEffect));
  const cEdCharaEffect& lens = page->Work()[1];
  EXPECT_EQ(lens.m_nKind, 12);
  EXPECT_EQ(std::vector<int>(lens.m_anParam, lens.m_anParam + 5),
            (std::vector<int>{10, 100, 5, 0, 0}));
  EXPECT_EQ(ItemText(charas, kIdcKindNote), "Direct3D有効時：遅過ぎ\nDirect3D無効時：遅い");
  SelectItem(charas, kIdcEffectKind, 11);  // the same kind again changes nothing
  SetItemText(charas, kIdcParamEdits[1], "50");
  SelectItem(charas, kIdcEffectKind, 11);
  EXPECT_EQ(page->Work()[1].m_anParam[1], 50);

  // Entry 2, 色変化 with colour 30: its swatch shows; its values show as stored.
  SelectRow(charas, 1157, 1);
  EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(charas, kIdcSwatch)));
  EXPECT_EQ(ItemText(charas, kIdcParamEdits[3]), "30");
  EXPECT_EQ(page->Work()[2].m_nKind, 13);

  EXPECT_TRUE(RecordedBoxes().empty());
}

// A kind stored outside the kind list shows an empty note and no parameter to edit, and
// its values stay as stored until the author changes something.
TEST_F(DatabaseWindowTest, AStoredKindOutsideTheListShowsNoParameters) {
  database_.m_vScrEffect[1].m_nKind = 0;
  database_.m_vScrEffect[1].m_anParam[0] = 77;
  database_.m_vCharaEffect[1].m_nKind = 17;
  Open();
  for (int tab : {kDbScrEffect, kDbCharaEffect}) {
    SCOPED_TRACE(tab);
    HWND page = Tab(tab);
    EXPECT_EQ(ItemText(page, kIdcKindNote), "");
    for (int i = 0; i < 5; ++i) {
      EXPECT_FALSE(IsItemEnabled(page, kIdcParamEdits[i])) << i;
      EXPECT_EQ(ItemText(page, kIdcParamLabels[i]), "") << i;
    }
  }
  auto* screens = static_cast<cScrEffectPage*>(sheet_->Page(kDbScrEffect));
  EXPECT_EQ(screens->Work()[1].m_anParam[0], 77);
  // Choosing a kind gives its defaults.
  HWND page = Tab(kDbScrEffect);
  SelectItem(page, kIdcEffectKind, 0);  // 移動
  EXPECT_EQ(screens->Work()[1].m_nKind, 1);
  EXPECT_EQ(screens->Work()[1].m_anParam[0], 10);
  EXPECT_EQ(ItemText(page, kIdcParamLabels[0]), "実行時間(1/10s)");
}

// The sample's kind decides the ranges of its cell and start frame: three exclusive
// bitmaps allow cells 1 to 2 and start frames to 239 without the picker; back on the
// character sheets the start frame 100 is shown, and stored, as 19.
TEST_F(DatabaseWindowTest, TheSampleKindNarrowsItsCellAndStartFrame) {
  database_.m_vBmpCharaExc.assign(3, cEdBmpCharaExc());
  Open();
  HWND animes = Tab(kDbAnime);
  auto* page = static_cast<cAnimePage*>(sheet_->Page(kDbAnime));
  SelectItem(animes, kIdcSampleKind, 4);
  SetItemText(animes, kIdcSampleCell, "5");
  SetItemText(animes, kIdcSampleStart, "100");
  EXPECT_EQ(ItemText(animes, kIdcSampleCell), "2");
  EXPECT_EQ(ItemText(animes, kIdcSampleStart), "100");
  EXPECT_FALSE(IsItemEnabled(animes, kIdcPicker));
  EXPECT_EQ(page->Work()[1].m_nSampleNo, 2);
  SelectItem(animes, kIdcSampleKind, 1);
  EXPECT_EQ(ItemText(animes, kIdcSampleStart), "19");
  EXPECT_TRUE(IsItemEnabled(animes, kIdcPicker));
  EXPECT_EQ(page->Work()[1].m_nSampleKind, 1);
  EXPECT_EQ(page->Work()[1].m_nSampleStart, 19);
  SelectItem(animes, kIdcSampleKind, 2);
  EXPECT_FALSE(IsItemEnabled(animes, kIdcSampleStart));
}

// While the animation set or animation tab shows, the idle pass plays the animation being
// edited; on the other tabs the editor waits for messages.
TEST_F(DatabaseWindowTest, TheAnimationTabsAnimateFromTheIdlePass) {
  Open();
  EXPECT_TRUE(sheet_->ShowsAnimatedPreview());  // the first tab
  HWND animes = Tab(kDbAnime);
  EXPECT_TRUE(sheet_->ShowsAnimatedPreview());
  SelectRow(animes, 1160, 0);  // "走る": two frames, the command rebuilds the animation
  cAnimator& animator = PreviewAnimator();
  ASSERT_EQ(animator.m_vAnime.size(), 1u);
  EXPECT_EQ(animator.m_vAnime[0].size(), 3u);  // two frames and the loop
  const int32_t before = animator.m_nCount;
  sheet_->IdleActivePage();
  sheet_->IdleActivePage();
  EXPECT_EQ(animator.m_nCount, before + 2);
  Tab(kDbSound);
  EXPECT_FALSE(sheet_->ShowsAnimatedPreview());
  const int32_t still = animator.m_nCount;
  sheet_->IdleActivePage();
  EXPECT_EQ(animator.m_nCount, still);
}

// The name follows the file while "ファイル名と同じ" is ticked; the name edit is then not
// the author's to type into.
TEST_F(DatabaseWindowTest, TheNameFollowsTheFileName) {
  Open();
  HWND pictures = Tab(kDbPicture);
  ::SendDlgItemMessageA(pictures, kIdcNameFromFile, BM_SETCHECK, BST_CHECKED, 0);
  Command(pictures, kIdcNameFromFile);
  EXPECT_EQ(ItemText(pictures, kIdcName), "a");
  EXPECT_FALSE(IsItemEnabled(pictures, kIdcName));
  SetItemText(pictures, kIdcPath, "bmp\\picture\\夜空.bmp");
  EXPECT_EQ(ItemText(pictures, kIdcName), "夜空");
  auto* page = static_cast<cPicturePage*>(sheet_->Page(kDbPicture));
  EXPECT_EQ(page->Work()[1].m_strName, "夜空");
  EXPECT_EQ(page->Work()[1].m_bNameFromFile, 1);
  ::SendDlgItemMessageA(pictures, kIdcNameFromFile, BM_SETCHECK, BST_UNCHECKED, 0);
  Command(pictures, kIdcNameFromFile);
  EXPECT_TRUE(IsItemEnabled(pictures, kIdcName));
}

// Apply rebuilds the exclusive bitmaps once from the stored list: an entry without a
// file keeps empty surfaces, a giant entry of ×9 is mirrored by cells of 96 pixels, and a
// file that cannot be loaded shows its pair of messages once and leaves the entries after
// it empty.
TEST_F(DatabaseWindowTest, ApplyRebuildsTheExclusiveBitmapsOnce) {
  fs::create_directories("bmp/chara_sp");
  bmp_bytes::BmpSpec spec;
  spec.width = 192;
  spec.height = 96;
  WriteFileBytes("bmp/chara_sp/giant.bmp",
                 bmp_bytes::Build(spec, bmp_bytes::Rows(192, 96, [](int x, int) {
                   return 1 + x % 250;
                 })));
  database_.m_vBmpCharaExc.assign(5, cEdBmpCharaExc());
  database_.m_vBmpCharaExc[2].m_strPath = "bmp\\chara_sp\\giant.bmp";
  database_.m_vBmpCharaExc[2].m_bHuge = 1;
  database_.m_vBmpCharaExc[2].m_nHugeSize = 3;
  database_.m_vBmpCharaExc[3].m_strPath = "bmp\\chara_sp\\none.bmp";
  database_.m_vBmpCharaExc[4].m_strPath = "bmp\\chara_sp\\giant.bmp";
  loader_ = &LoadCharaExcBitmaps;
  Open();
  Press(PSBTN_APPLYNOW);
  ASSERT_EQ(RecordedBoxes().size(), 2u);
  EXPECT_EQ(RecordedBoxes()[0].text, "bmp\\chara_sp\\none.bmp の読み込みに失敗！");
  EXPECT_EQ(RecordedBoxes()[1].text, "キャラの専用bmpの生成に失敗しました！");
  ASSERT_EQ(surfaces_.size(), 10u);
  EXPECT_EQ(surfaces_[2]->m_hDC, nullptr);  // entry 1 has no file
  ASSERT_NE(surfaces_[4]->m_hDC, nullptr);
  ASSERT_NE(surfaces_[5]->m_hDC, nullptr);
  ::GdiFlush();
  // Each 96-pixel cell of the mirrored copy is turned about itself.
  EXPECT_EQ(surfaces_[4]->Row(0)[0], 1);
  EXPECT_EQ(surfaces_[5]->Row(0)[0], 96);
  EXPECT_EQ(surfaces_[5]->Row(0)[95], 1);
  EXPECT_EQ(surfaces_[5]->Row(0)[96], 192);
  EXPECT_EQ(surfaces_[8]->m_hDC, nullptr);  // after the bad file nothing is loaded
  EXPECT_TRUE(FileExists(g_aszDatabasePaths[kDbBmpCharaExc]));  // the list is saved anyway
}

}  // namespace
