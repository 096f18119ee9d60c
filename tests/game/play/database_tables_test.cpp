// The game's databases: loading the ten files, the frame tables of the animations and
// effects, the reversed effect copies and the effect instance tables, and the start-up
// that runs them in order.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/report.h"
#include "game/play/database_tables.h"
#include "project/data_paths.h"
#include "tests/project/record_test.h"

namespace {

// Stand-ins for the effect code's instances: each notes what filled it.
struct CharaInstance {
  int index = -1;
  int reversed = -1;
  int kind = -1;  // kind of the list entry it plays
};
struct ScrInstance {
  int index = -1;
  int reversed = -1;
  int kind = -1;
};

// Fills an instance with its index, its reversed flag and the kind of the entry it plays. The kind
// comes from the reversed copy when the flag is nonzero and from the forward list otherwise, so a
// test can tell from the kind which list an instance reads.
void InitCharaEffectInstance(CharaInstance& instance, int index, int reversed) {
  const cEdDatabase& db = Database();
  instance = {index, reversed,
              (reversed ? db.m_vCharaEffectReverse : db.m_vCharaEffect)[index].m_nKind};
}
// Same as the character version, over the screen effect list and its reversed copy.
void InitScrEffectInstance(ScrInstance& instance, int index, int reversed) {
  const cEdDatabase& db = Database();
  instance = {index, reversed,
              (reversed ? db.m_vScrEffectReverse : db.m_vScrEffect)[index].m_nKind};
}

using Entries = std::vector<std::array<int32_t, 3>>;
// Flattens frames into image, time and lock triples, so a whole table compares with one EXPECT_EQ
// and a mismatch prints every field.
Entries EntriesOf(const cVector<ANIMEFRAME>& frames) {
  Entries out;
  for (const ANIMEFRAME& f : frames) out.push_back({f.nImage, f.nTime, f.nLock});
  return out;
}

cEdAnimeFrame AnimeFrame(int32_t cell, int32_t time, int32_t command) {
  cEdAnimeFrame frame;
  frame.m_nCell = cell;
  frame.m_nTime = time;
  frame.m_bCommand = command;
  return frame;
}
cEdEffectFrame EffectFrame(int32_t cell, int32_t time) {
  cEdEffectFrame frame;
  frame.m_nCell = cell;
  frame.m_nTime = time;
  return frame;
}

// A set of the test's own in a fresh folder that holds data\database\.
class DatabaseTablesTest : public RecordTest {
 protected:
  DatabaseTablesTest() : RecordTest("play_database") {}
  // The base SetUp runs first. The data\database folder is made inside the test's folder, which
  // inFolder_ made current when the fixture was built.
  void SetUp() override {
    RecordTest::SetUp();
    std::filesystem::create_directories("data\\database");
    // From here on, Database() answers db_. The previous database is kept so TearDown can put it
    // back.
    previous_ = SetDatabase(&db_);
  }
  void TearDown() override {
    SetDatabase(previous_);
    ResetReportState();
    RecordTest::TearDown();
  }

  cEdDatabase db_;
  // Declared after db_, so it is destroyed first; it keeps the test's folder current for the
  // fixture's whole life.
  CurrentFolder inFolder_{dir_.Path()};

 private:
  cEdDatabase* previous_ = nullptr;
};

TEST_F(DatabaseTablesTest, FrameTables) {
  // Entry 0 is special, as the expectations show: it gets time 0, lock 1 and a loop code whatever
  // its frames are. Other entries scale each time by six and end with the end code, e.g. time 2
  // becomes 12.
  db_.m_vAnime.resize(4);
  db_.m_vAnime[0].m_vFrame = {AnimeFrame(0, 1, 0)};
  // The lock holds from the first frame that runs a command.
  db_.m_vAnime[1].m_vFrame = {AnimeFrame(3, 2, 0), AnimeFrame(4, 1, 1), AnimeFrame(5, 1, 0)};
  db_.m_vAnime[2].m_vFrame.clear();
  // Six times INT32_MAX and six times INT32_MIN overflow 32 bits, and the table keeps each limit.
  db_.m_vAnime[3].m_vFrame = {AnimeFrame(9, INT32_MAX, 0), AnimeFrame(9, INT32_MIN, 0)};
  db_.m_vEffect.resize(3);
  db_.m_vEffect[0].m_vFrame = {EffectFrame(6, 4), EffectFrame(7, 2)};
  db_.m_vEffect[1].m_vFrame.clear();
  // Effect times scale by six as well: 3 becomes 18, and 0 stays 0.
  db_.m_vEffect[2].m_vFrame = {EffectFrame(2, 3), EffectFrame(1, 0)};

  cFrameTable anims(9), effects(9);  // whatever a table held goes
  // Stale frames in entry 0 must not survive the build.
  anims[0].resize(5);
  BuildAnimFrameTable(anims);
  BuildEffectFrameTable(effects);

  const Entries kLoop = {{ANIME_LOOP, 0, 1}};
  const Entries kEnd = {{ANIME_END, 0, 0}};
  ASSERT_EQ(anims.size(), 4u);
  EXPECT_EQ(EntriesOf(anims[0]), (Entries{{0, 0, 1}, {ANIME_LOOP, 0, 1}}));
  EXPECT_EQ(EntriesOf(anims[1]), (Entries{{3, 12, 0}, {4, 6, 1}, {5, 6, 1}, {ANIME_END, 0, 0}}));
  EXPECT_EQ(EntriesOf(anims[2]), kEnd);
  // A time past the 32-bit range stays at its limit.
  EXPECT_EQ(EntriesOf(anims[3]),
            (Entries{{9, INT32_MAX, 0}, {9, INT32_MIN, 0}, {ANIME_END, 0, 0}}));

  ASSERT_EQ(effects.size(), 3u);
  EXPECT_EQ(EntriesOf(effects[0]), (Entries{{6, 0, 1}, {7, 0, 1}, {ANIME_LOOP, 0, 1}}));
  EXPECT_EQ(EntriesOf(effects[1]), kEnd);
  EXPECT_EQ(EntriesOf(effects[2]), (Entries{{2, 18, 0}, {1, 0, 0}, {ANIME_END, 0, 0}}));

  // With one entry left, the rebuilt table follows the current count, and an empty entry 0 still
  // loops, unlike the empty entry 1 above, which ends.
  db_.m_vEffect.resize(1);
  db_.m_vEffect[0].m_vFrame.clear();
  BuildEffectFrameTable(effects);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(EntriesOf(effects[0]), kLoop);
}

TEST_F(DatabaseTablesTest, TablesFeedTheAnimator) {
  // Entries 0 and 1 come from the default database; entry 1 becomes {3,6,0}, {4,6,1}, END.
  db_.m_vAnime[1].m_vFrame = {AnimeFrame(3, 1, 0), AnimeFrame(4, 1, 1)};
  cFrameTable anims;
  BuildAnimFrameTable(anims);
  // The animator takes a null-ended array of frame lists.
  const ANIMEFRAME* table[] = {anims[0].data(), anims[1].data(), nullptr};
  cAnimator animator;
  animator.Build(table);
  ASSERT_TRUE(animator.SetAnime(1, true));  // entry 0's frames are locked
  std::vector<int32_t> images;
  // Frame 3 shows for ticks 0 to 4 and frame 4 for ticks 5 to 10, so tick 6 falls on the locked
  // frame 4.
  for (int tick = 0; tick < 13; ++tick) {
    images.push_back(animator.Update());
    // The frame that runs a command refuses an unforced switch.
    if (tick == 6) {
      EXPECT_FALSE(animator.SetAnime(0, false));
    }
  }
  // Six ticks a frame; after the last frame the end code.
  EXPECT_EQ(images, (std::vector<int32_t>{3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, ANIME_END,
                                          ANIME_END}));
}

TEST_F(DatabaseTablesTest, InstanceTablesPlayTheListAndItsReversedCopy) {
  db_.m_vCharaEffect.resize(5);
  for (int i = 0; i < 5; ++i) db_.m_vCharaEffect[i].m_nKind = static_cast<int8_t>(i + 1);
  db_.m_vScrEffect.resize(3);
  // Copies both effect lists into their reversed vectors, one copy per entry.
  CopyReversedEffects(db_);
  ASSERT_EQ(db_.m_vCharaEffectReverse.size(), 5u);
  ASSERT_EQ(db_.m_vScrEffectReverse.size(), 3u);
  // The reversed instances read the copies: a change to the copy shows in them alone.
  db_.m_vCharaEffectReverse[2].m_nKind = 9;

  // Sizes 7 and 1 differ from the list's 5, to show that both tables are resized to it.
  cVector<CharaInstance> forward(7), reversed(1);
  BuildCharaEffectTable(forward, reversed);
  ASSERT_EQ(forward.size(), 5u);
  ASSERT_EQ(reversed.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(forward[i].index, i);
    EXPECT_EQ(forward[i].reversed, 0);
    EXPECT_EQ(reversed[i].index, i);
    EXPECT_EQ(reversed[i].reversed, 1);
    EXPECT_EQ(forward[i].kind, i + 1);
    EXPECT_EQ(reversed[i].kind, i == 2 ? 9 : i + 1);
  }
  cVector<ScrInstance> scrForward, scrReversed;
  BuildScrEffectTable(scrForward, scrReversed);
  ASSERT_EQ(scrForward.size(), 3u);
  ASSERT_EQ(scrReversed.size(), 3u);
  EXPECT_EQ(scrReversed[2].reversed, 1);
  EXPECT_EQ(scrReversed[2].index, 2);
}

TEST_F(DatabaseTablesTest, StartUpLoadsStripsAndBuilds) {
  cEdDatabase written;
  // The \r in this path must be gone after start-up, leaving the \n.
  written.m_vSound[1].m_strPath = "wave\\jump\r\n.wav";
  written.m_vAnime[1].m_vFrame = {AnimeFrame(3, 2, 0)};
  written.m_vCharaEffect.resize(4);
  // SaveAll answers 1 when every file was written.
  ASSERT_EQ(written.SaveAll(), 1);

  cFrameTable anims, effects;
  cVector<CharaInstance> charaForward, charaReversed;
  cVector<ScrInstance> scrForward, scrReversed;
  ASSERT_EQ(StartGameDatabase(anims, effects, charaForward, charaReversed, scrForward,
                              scrReversed),
            1);
  EXPECT_TRUE(RecordedBoxes().empty());
  EXPECT_EQ(db_.m_vSound[1].m_strPath, "wave\\jump\n.wav");
  EXPECT_EQ(db_.m_vCharaEffectReverse.size(), 4u);
  // Two screen effects and two animations are what a default database holds, as these counts show.
  EXPECT_EQ(db_.m_vScrEffectReverse.size(), 2u);
  ASSERT_EQ(anims.size(), 2u);
  EXPECT_EQ(EntriesOf(anims[1]), (Entries{{3, 12, 0}, {ANIME_END, 0, 0}}));
  EXPECT_EQ(effects.size(), 2u);
  EXPECT_EQ(charaReversed.size(), 4u);
  EXPECT_EQ(scrForward.size(), 2u);
}

TEST_F(DatabaseTablesTest, MissingFileStopsTheStartUp) {
  cEdDatabase written;
  ASSERT_EQ(written.SaveAll(), 1);
  // Only the effect file goes missing; the other nine remain.
  std::filesystem::remove(g_aszDatabasePaths[kDbEffect]);
  const std::string report = dir_.File("Report.txt");
  ASSERT_TRUE(SetReportFile(report.c_str()));

  EXPECT_EQ(LoadGameDatabase(), 0);
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text,
            std::string(g_aszDatabasePaths[kDbEffect]) + " のロードに失敗！");
  // Emptying the boxes lets the start-up's own boxes be counted: its load fails again with the
  // path's box, then it adds the general failure.
  ClearRecordedBoxes();

  cFrameTable anims(3), effects;
  cVector<CharaInstance> charaForward, charaReversed;
  cVector<ScrInstance> scrForward, scrReversed;
  EXPECT_EQ(StartGameDatabase(anims, effects, charaForward, charaReversed, scrForward,
                              scrReversed),
            0);
  ASSERT_EQ(RecordedBoxes().size(), 2u);
  EXPECT_EQ(RecordedBoxes()[1].text, "データベースの読み込みに失敗…");
  // The general failure is also written to the report file, with a CRLF ending.
  EXPECT_EQ(ReadFileBytes(report), "データベースの読み込みに失敗…\r\n");
  // Nothing is built from a set that did not load.
  EXPECT_EQ(anims.size(), 3u);
  EXPECT_TRUE(charaForward.empty());
  // No reversed copies are made either.
  EXPECT_TRUE(db_.m_vCharaEffectReverse.empty());
}

}  // namespace
