// The music request's choice of slot, file and loop, the play state's stage music, and the
// broken indexes it reports.
#include <gtest/gtest.h>

#include <string>

#include "base/report.h"
#include "game/records/save_data.h"
#include "game/shell/music_request.h"
#include "project/effect_data.h"
#include "project/system_data.h"
#include "tests/support/test_support.h"

namespace {

// Each test gets a fresh report file and a four-entry BGM database in which index n picks the nth
// path, so entry 0 is the path that comes back when stage music stops or an index is broken.
class MusicRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetReportState();
    // Reports go to the temporary file from here on; the test stops at once if the file cannot be
    // set.
    ASSERT_TRUE(SetReportFile(report_.c_str()));
    for (const char* path : {"bgm\\none.ogg", "bgm\\a.ogg", "bgm\\b.mid", "bgm\\c.ogg"}) {
      cEdBgm record;
      record.m_strPath = path;
      bgm_.push_back(record);
    }
    // Screen kind k reads element k of both lists, so the options screen (kind 3) gets BGM 1,
    // "bgm\a.ogg", with loop 0.
    system_.m_vnScreenBgm = {1, 2, 3, 1};
    system_.m_vbScreenLoop = {1, 0, 1, 0};
  }
  void TearDown() override { ResetReportState(); }
  // Setting the same file again after reading it makes each call return only what was reported
  // since the previous call, which the tests' exact expectations rely on.
  std::string TakeReport() {
    std::string report = ReadFileBytes(report_);
    SetReportFile(report_.c_str());
    return report;
  }

  TempDir dir_{"music_request"};
  std::string report_ = dir_.File("Report.txt");
  // Counts the close requests; each report of a broken index comes with one.
  CloseProbe probe_;
  cEdSystem system_;
  cVector<cEdBgm> bgm_;
};

// The last argument, 7, is the stage's loop flag: both stage cases (kind 4) return 7 rather than a
// flag from the System record. A kind past the stage returns nothing to do, an empty file and no
// report.
TEST_F(MusicRequestTest, ScreensAndTheStage) {
  const struct {
    const char* name;
    int kind, index;
    bool play, stop;
    int slot;
    const char* file;
    int loop;
  } cases[] = {
      {"title", 0, 0, true, false, 0, "bgm\\a.ogg", 1},
      {"challenge", 2, 0, true, false, 2, "bgm\\c.ogg", 1},
      {"options", 3, 0, true, false, 3, "bgm\\a.ogg", 0},
      {"stage music with the stage's loop flag", 4, 2, true, false, 4, "bgm\\b.mid", 7},
      {"stage music 0 stops", 4, 0, false, true, 4, "bgm\\none.ogg", 7},
      {"a kind beyond the stage", 5, 1, false, false, 0, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MusicChoice choice = ChooseMusic(c.kind, c.index, system_, bgm_, 7);
    EXPECT_EQ(choice.play, c.play);
    EXPECT_EQ(choice.stop, c.stop);
    EXPECT_EQ(choice.slot, c.slot);
    EXPECT_EQ(choice.file, c.file);
    EXPECT_EQ(choice.loop, c.loop);
  }
  EXPECT_EQ(TakeReport(), "");
  EXPECT_EQ(probe_.TakeCloseRequests(), 0);
}

// Kind 2 reads element 2 of two-element lists, so both lists are out of range: each gives one
// report and one close request, and element 0 of each stands in (BGM 1 "bgm\a.ogg", loop 1).
TEST_F(MusicRequestTest, BrokenIndexesAreReportedAndEntryZeroStandsIn) {
  // Screen 2 of a System record that lists two screens.
  system_.m_vnScreenBgm = {1, 2};
  system_.m_vbScreenLoop = {1, 0};
  MusicChoice choice = ChooseMusic(2, 0, system_, bgm_, 0);
  EXPECT_TRUE(choice.play);
  EXPECT_EQ(choice.slot, 2);
  EXPECT_EQ(choice.file, "bgm\\a.ogg");
  EXPECT_EQ(choice.loop, 1);
  EXPECT_EQ(TakeReport(), "err V[2] ( 2 , 4 )\r\nerr V[2] ( 2 , 1 )\r\n");
  EXPECT_EQ(probe_.TakeCloseRequests(), 2);

  // A stage music number beyond the BGM database.
  choice = ChooseMusic(4, 9, system_, bgm_, 0);
  EXPECT_EQ(choice.file, "bgm\\none.ogg");
  EXPECT_EQ(TakeReport(),
            "err V[9] ( 4 , " + std::to_string(sizeof(cEdBgm)) + " )\r\n");
  EXPECT_EQ(probe_.TakeCloseRequests(), 1);
}

// The stage music's index and loop flag are the play state's, and so are saved in a slot;
// a screen's music leaves them alone.
TEST_F(MusicRequestTest, TheStageMusicAndItsLoopFlagStayWithThePlayState) {
  cSaveData state;
  // A stage request writes its index and loop flag into the play state; BGM 3 is "bgm\c.ogg".
  MusicChoice choice = AnswerMusicRequest(kMusicStage, 3, 1, state, system_, bgm_);
  EXPECT_TRUE(choice.play);
  EXPECT_EQ(choice.file, "bgm\\c.ogg");
  EXPECT_EQ(choice.loop, 1);
  EXPECT_EQ(state.m_nBgm, 3);
  EXPECT_EQ(state.m_bBgmLoop, 1);

  // A screen request takes screen 1's BGM 2 and loop 0 from the System record and leaves the stage
  // values in the state as they were.
  choice = AnswerMusicRequest(1, 0, 0, state, system_, bgm_);
  EXPECT_EQ(choice.file, "bgm\\b.mid");
  EXPECT_EQ(choice.loop, 0);
  EXPECT_EQ(state.m_nBgm, 3);
  EXPECT_EQ(state.m_bBgmLoop, 1);

  // Saving and loading the slot keeps both stage values.
  const std::string slot = dir_.File("Story01.dat");
  ASSERT_EQ(state.SaveFile(slot.c_str()), 1);
  cSaveData loaded;
  ASSERT_EQ(loaded.LoadFile(slot.c_str()), 1);
  EXPECT_EQ(loaded.m_nBgm, 3);
  EXPECT_EQ(loaded.m_bBgmLoop, 1);

  // Music 0 stops the stage music and is kept as well.
  choice = AnswerMusicRequest(kMusicStage, 0, 0, state, system_, bgm_);
  EXPECT_TRUE(choice.stop);
  EXPECT_EQ(state.m_nBgm, 0);
  EXPECT_EQ(state.m_bBgmLoop, 0);
  EXPECT_EQ(TakeReport(), "");
}

}  // namespace
