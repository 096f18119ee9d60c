// The replay recorder: its run-length streams, playback, the recorder block with its
// checks, and the proposed file name.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/play/play_stage.h"
#include "game/records/replay.h"
#include "game/records/save_data.h"
#include "project/stage.h"
#include "tests/game/play/fakes/service_fakes.h"
#include "tests/game/records/records_test.h"

namespace {

using Frames = std::vector<std::pair<uint16_t, uint16_t>>;

// Play returns 0 while frames remain, so this collects every frame from the current position to
// the end.
Frames PlayAll(cReplay& replay) {
  Frames frames;
  uint16_t dir = 0, buttons = 0;
  while (replay.Play(&dir, &buttons) == 0) frames.push_back({dir, buttons});
  return frames;
}

class ReplayTest : public ShellRecordsTest {};

TEST_F(ReplayTest, RunsAndPlayback) {
  cReplay steady;
  // 600 identical frames give one run of 600 in each stream.
  for (int i = 0; i < 600; ++i) steady.Record(2, 1);
  EXPECT_EQ(steady.m_vDirCount, cVector<int32_t>{600});
  EXPECT_EQ(steady.m_vButtonCount, cVector<int32_t>{600});
  EXPECT_EQ(PlayAll(steady).size(), 600u);

  // Changes on different frames in the two streams.
  Frames recorded = {{0, 0}, {1, 0}, {1, 0}, {1, 2}, {8, 2}, {8, 2}, {8, 0}, {0, 0}};
  cReplay replay;
  for (auto [dir, buttons] : recorded) replay.Record(dir, buttons);
  EXPECT_EQ(replay.m_vDirValue, (cVector<uint16_t>{0, 1, 8, 0}));
  EXPECT_EQ(replay.m_vButtonCount, (cVector<int32_t>{3, 3, 2}));
  EXPECT_EQ(PlayAll(replay), recorded);
  uint16_t dir = 0, buttons = 0;
  // Past the last frame Play returns 1 and keeps doing so.
  EXPECT_EQ(replay.Play(&dir, &buttons), 1);

  cReplay copy;
  // CopyFrom starts the copy from the beginning. Reset empties the streams, and Rewind only moves
  // the position back.
  copy.CopyFrom(replay);  // the streams, not the position
  EXPECT_EQ(PlayAll(copy), recorded);
  copy.Reset();
  EXPECT_TRUE(copy.IsEmpty());
  EXPECT_EQ(copy.Play(&dir, &buttons), 1);
  replay.Rewind();
  EXPECT_EQ(PlayAll(replay), recorded);
}

// A recorder block is a block tagged 1 holding the seed, then four arrays each led by its length:
// direction values and button values as 16-bit words, then direction runs and button runs as
// 32-bit words.
std::string RecorderBlock(std::vector<uint16_t> dirs, std::vector<uint16_t> buttons,
                          std::vector<int32_t> dirCounts, std::vector<int32_t> buttonCounts) {
  std::string out = Block(1, Le32(1234));
  out += Le32(static_cast<uint32_t>(dirs.size()));
  for (uint16_t v : dirs) out += Le16(v);
  out += Le32(static_cast<uint32_t>(buttons.size()));
  for (uint16_t v : buttons) out += Le16(v);
  out += Le32(static_cast<uint32_t>(dirCounts.size()));
  for (int32_t v : dirCounts) out += Le32(static_cast<uint32_t>(v));
  out += Le32(static_cast<uint32_t>(buttonCounts.size()));
  for (int32_t v : buttonCounts) out += Le32(static_cast<uint32_t>(v));
  return out;
}

TEST_F(ReplayTest, RecorderBlockAndDamagedStreams) {
  cReplay replay;
  replay.m_nSeed = 1234;
  for (auto [dir, buttons] : Frames{{1, 0}, {1, 0}, {2, 4}}) replay.Record(dir, buttons);
  // Frames (1,0),(1,0),(2,4) give directions 1,2 with runs 2,1, and buttons 0,4 with runs 2,1.
  ASSERT_EQ(replay.Save("rec.dat"), 1);  // the recorder block alone
  std::string good = FileOf(RecorderBlock({1, 2}, {0, 4}, {2, 1}, {2, 1}));
  EXPECT_EQ(ReadFileBytes("rec.dat"), good);
  cReplay back;
  ASSERT_EQ(back.Load("rec.dat"), 1);
  EXPECT_EQ(back.m_nSeed, 1234);
  EXPECT_EQ(PlayAll(back), (Frames{{1, 0}, {1, 0}, {2, 4}}));

  struct Case {
    const char* what;
    std::string block;
  } damaged[] = {
      {"count 0", RecorderBlock({1, 2}, {0}, {3, 0}, {3})},
      {"count below 0", RecorderBlock({1}, {0}, {-1}, {-1})},
      {"unequal frames", RecorderBlock({1}, {0}, {3}, {4})},
      {"counts and values differ", RecorderBlock({1, 2}, {0}, {3}, {3})},
      {"huge count", Block(1, Le32(1)) + Le32(0x7FFFFFFF)},
  };
  // Each damaged block must fail to load: a zero or negative run, streams whose runs sum to
  // different frame counts (3 against 4), a run array longer or shorter than its values, and an
  // array length too large.
  for (const Case& c : damaged) {
    WriteFileBytes("bad.dat", FileOf(c.block));
    EXPECT_EQ(cReplay().Load("bad.dat"), 0) << c.what;
  }
  ExpectEveryCutRefused("cut.dat", good, [](const char* path) { return cReplay().Load(path); }, 4);
}

TEST_F(ReplayTest, ProposedNames) {
  std::string proposal = "old";
  EXPECT_FALSE(ProposeReplayName(proposal, ""));
  EXPECT_EQ(proposal, "old");
  // A stage key gives its base name, an underscore, two digits and ".rplx_690", using the lowest
  // number not already in user_data\rplx. An empty or overlong key gives false and leaves the
  // proposal as it was.
  ASSERT_TRUE(ProposeReplayName(proposal, "data\\stgx\\W1."));
  EXPECT_EQ(proposal, "W1_00.rplx_690");

  WriteFileBytes("user_data\\rplx\\W1_00.rplx_690", "x");
  WriteFileBytes("user_data\\rplx\\W1_01.rplx_690", "x");
  ASSERT_TRUE(ProposeReplayName(proposal, "data\\stgx\\W1."));
  EXPECT_EQ(proposal, "W1_02.rplx_690");

  for (int a = 0; a <= 8; ++a) {
    for (int b = 0; b <= 8; ++b) {
      WriteFileBytes("user_data\\rplx\\W1_" + std::to_string(a) + std::to_string(b) +
                         ".rplx_690", "x");
    }
  }
  ASSERT_TRUE(ProposeReplayName(proposal, "data\\stgx\\W1."));
  EXPECT_EQ(proposal, "W1_88.rplx_690");

  EXPECT_FALSE(ProposeReplayName(proposal, std::string(300, 'a') + "."));
}

// A stage of 20 × 15 cells with the player and one item placed, as play holds it.
void SmallStage(cGameStage& stage) {
  cEdStage edited;
  cEdChara player;
  player.m_nControl = cEdChara::kControlPlayer;
  player.m_nGraphicNo = 1;
  edited.m_vChara[edited.CellIndex(2, 3)] = player;
  cEdItem item;
  item.m_nGraphicNo = 1;
  edited.m_vItem[edited.CellIndex(5, 3)] = item;
  ASSERT_EQ(edited.Save("small.stgx_690"), 1);
  ASSERT_EQ(stage.Load("small.stgx_690"), 1);
}

class ReplayFileTest : public ReplayTest {
 protected:
  void SetUp() override {
    ReplayTest::SetUp();
    SmallStage(play_);
    // start_ takes its start state from the loaded stage before anything is recorded, and both are
    // written into the replay files below.
    start_.CopyStartState(play_);
    replay_.m_nSeed = 77;
    for (auto [dir, buttons] : Frames{{2, 0}, {2, 1}, {0, 1}}) replay_.Record(dir, buttons);
    state_.m_nLives = 4;
    state_.m_strStageKey = "small.";
  }

  // The bytes of the stage block, the recorder and the start state, each written alone.
  std::string StageBlock(int version = kDataVersion) {
    // The data version is switched so the stage block is written as that release writes it, then
    // put back; substr(4) drops the version word.
    SetDataVersion(version, 0);
    SaveFileSafely("part.tmp", [this](std::FILE* file) { WriteStageToReplay(play_, file, start_); });
    SetDataVersion(kDataVersion, 0);
    return ReadFileBytes("part.tmp").substr(4);
  }
  template <class T>
  static std::string BlockOf(T& record) {
    SaveFileSafely("part.tmp", [&record](std::FILE* file) { record.Write(file); });
    return ReadFileBytes("part.tmp").substr(4);
  }

  cGameStage play_, start_;
  cReplay replay_;
  cSaveData state_;
};

TEST_F(ReplayFileTest, LayoutAndReadingBack) {
  const char* path = "user_data\\rplx\\small_00.rplx_690";
  ASSERT_EQ(replay_.Save(path, play_, start_, state_), 1);
  std::string stage = StageBlock();
  EXPECT_EQ(stage.substr(stage.size() - 4), Le32(kStageEndMarker));
  // A full replay file is the version, the stage block ending in its end marker, the recorder
  // block with seed 77 in place of 1234, then the save-state block.
  EXPECT_EQ(ReadFileBytes(path),
            FileOf(stage + RecorderBlock({2, 0}, {0, 1}, {2, 1}, {1, 2}).replace(4, 4, Le32(77)) +
                   BlockOf(state_)));

  cGameStage stageBack, startBack;
  cReplay back;
  // The run position is set before loading to show that Load leaves it alone; Rewind is needed
  // before playing back.
  back.m_nDirRun = 1;
  cSaveData stateBack;
  ASSERT_EQ(back.Load(path, stageBack, startBack, stateBack), 1);
  EXPECT_EQ(stageBack.m_nWidth, 20);
  EXPECT_EQ(stageBack.FindPlayerIndex(), 0);
  EXPECT_EQ(startBack.m_vItem.size(), 1u);
  EXPECT_EQ(back.m_nSeed, 77);
  EXPECT_EQ(back.m_nDirRun, 1);  // the playback position is not read
  back.Rewind();
  EXPECT_EQ(PlayAll(back), (Frames{{2, 0}, {2, 1}, {0, 1}}));
  EXPECT_EQ(stateBack.m_nLives, 4);
  EXPECT_EQ(stateBack.m_strStageKey, "small.");
}

TEST_F(ReplayFileTest, ReleaseWithoutStartStateLeavesThePlayStateAlone) {
  // A release-172 file ends after the recorder, so the play state's 42 lives must survive the
  // load.
  std::string file = FileOf(StageBlock(172) + BlockOf(replay_), 172);
  WriteFileBytes("old.rplx_172", file);
  cGameStage stage, start;
  cReplay back;
  cSaveData state;
  state.m_nLives = 42;
  ASSERT_EQ(back.Load("old.rplx_172", stage, start, state), 1);
  EXPECT_EQ(state.m_nLives, 42);
  EXPECT_EQ(back.m_nSeed, 77);
}

TEST_F(ReplayFileTest, DamagedFilesAreRefusedAndChangeNothing) {
  ASSERT_EQ(replay_.Save("good.rplx_690", play_, start_, state_), 1);
  const std::string good = ReadFileBytes("good.rplx_690");
  const size_t stageEnd = 4 + StageBlock().size();
  const size_t recorderEnd = stageEnd + BlockOf(replay_).size();

  // A refusal counts only if Load returns 0 and leaves the stage width, the recorded stream and
  // the lives untouched, so nothing is applied from a file that fails partway.
  auto refused = [](const std::string& bytes) {
    WriteFileBytes("bad.rplx_690", bytes);
    cGameStage stage;
    stage.m_nWidth = 7;
    cReplay replay;
    replay.Record(1, 1);
    cSaveData state;
    state.m_nLives = 9;
    int result = replay.Load("bad.rplx_690", stage, stage, state);
    return result == 0 && stage.m_nWidth == 7 && replay.m_vDirCount.size() == 1 &&
           state.m_nLives == 9;
  };
  std::string noMarker = good;
  noMarker.replace(stageEnd - 4, 4, Le32(0));
  EXPECT_TRUE(refused(noMarker));
  std::string zeroRun = good;
  // Zero, or 5, in the last button run gives a zero run or unequal frame totals, and each must be
  // refused.
  zeroRun.replace(recorderEnd - 4, 4, Le32(0));  // the last button run's count
  EXPECT_TRUE(refused(zeroRun));
  std::string unequal = good;
  unequal.replace(recorderEnd - 4, 4, Le32(5));
  EXPECT_TRUE(refused(unequal));
  // Cuts step 97 bytes through the stage block, one byte through the recorder and 83 bytes through
  // the state; the one-byte-short file covers the very end.
  for (size_t cut = 4; cut < good.size(); cut += cut < stageEnd ? 97 : (cut < recorderEnd ? 1 : 83)) {
    EXPECT_TRUE(refused(good.substr(0, cut))) << "cut at " << cut;
  }
  EXPECT_TRUE(refused(good.substr(0, good.size() - 1)));
}

// --------------------------------------------------------------------------------------
// The save keys

class RecordingReplayRequests : public cReplayRequests {
 public:
  // The constructor installs this object as the replay request handler and the destructor puts
  // back the previous one, so the hook lasts only for the test's scope.
  RecordingReplayRequests() : previous_(SetReplayRequests(this)) {}
  ~RecordingReplayRequests() override { SetReplayRequests(previous_); }
  // Each load request is counted, and the answer is whatever loadResult holds at the time.
  int LoadReplayFile() override { return ++loads, loadResult; }
  void SaveReplay(int which) override { saves.push_back(which); }

  int loads = 0;
  int loadResult = 1;
  std::vector<int> saves;

 private:
  cReplayRequests* previous_;
};

TEST_F(ReplayTest, SaveKeysAndTheLoadRequest) {
  FakeHostRequests host;
  FakeInputDevices input;
  RecordingReplayRequests requests;
  SystemData().m_bReplayKeys = 1;
  constexpr int kF1 = 0x70, kF2 = 0x71, kPlaying = 0;
  Recorder(0).Reset();
  Recorder(1).Reset();
  // Recorder 0, which F1 saves, starts empty; recorder 1, which F2 saves, holds one frame.
  Recorder(1).Record(1, 0);

  cReplaySaveKeys keys;
  EXPECT_EQ(keys.Check(kPlaying), 0);  // no key
  // Holding F1 on an empty recorder plays sound 3 once per 60 frames, so 121 frames give three
  // refusals (frames 0, 60 and 120) and no save.
  input.keys = {kF1};  // an empty current attempt: refused once per 60 frames
  int saved = 0;
  for (int frame = 0; frame < 121; ++frame) saved += keys.Check(kPlaying);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(host.sounds, (std::vector<int>{3, 3, 3}));  // frames 0, 60 and 120

  host.sounds.clear();
  input.keys = {kF2};
  EXPECT_EQ(keys.Check(kPlaying), 1);
  EXPECT_EQ(host.sounds, std::vector<int>{1});
  EXPECT_EQ(requests.saves, std::vector<int>{1});
  // With both keys held, F1's recorder is saved once it has a frame.
  input.keys = {kF1, kF2};  // F1 wins
  Recorder(0).Record(0, 0);
  EXPECT_EQ(keys.Check(kPlaying), 1);
  EXPECT_EQ(requests.saves, (std::vector<int>{1, 0}));

  // Neither in replay playback nor when the project does not allow saving.
  EXPECT_EQ(keys.Check(kModeReplay), 0);
  // In replay mode, and with saving turned off, Check returns 0 and requests no save.
  SystemData().m_bReplayKeys = 0;
  EXPECT_EQ(keys.Check(kPlaying), 0);
  EXPECT_EQ(requests.saves.size(), 2u);

  // RequestReplayFile passes on whatever the installed handler's load returns.
  EXPECT_EQ(RequestReplayFile(), 1);
  requests.loadResult = 0;
  EXPECT_EQ(RequestReplayFile(), 0);
  EXPECT_EQ(requests.loads, 2);
  // The recorders are program-wide, so they are emptied before the next test.
  Recorder(0).Reset();
  Recorder(1).Reset();
}

}  // namespace
