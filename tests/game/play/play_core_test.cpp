// The play-state layer: the random generator, the key configuration file and the game's
// stage record (reading the editor's files, the game's checks, the replay's stage block,
// the broken-file check of replays read as stages, the common palette's padding).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "base/report.h"
#include "game/play/key_config.h"
#include "game/play/play_services.h"
#include "game/play/play_stage.h"
#include "game/play/random.h"
#include "project/stage.h"
#include "tests/game/play/fakes/service_fakes.h"
#include "tests/project/record_test.h"

namespace {

// ---------------------------------------------------------------------------------------
// Random generator

TEST(PlayRandomTest, SequenceOfTheSeed) {
  cRandom random;
  random.Seed(1);
  std::vector<int> values;
  for (int i = 0; i < 5; ++i) values.push_back(random.Next());
  EXPECT_EQ(values, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
  // The same seed gives the same values again; the range is 0 to 32767.
  random.Seed(0x7FFFFFFF);
  int first = random.Next();
  random.Seed(0x7FFFFFFF);
  EXPECT_EQ(random.Next(), first);
  for (int i = 0; i < 1000; ++i) {
    int v = random.Next();
    ASSERT_TRUE(v >= 0 && v <= cRandom::kMax);
  }
}

TEST(PlayRandomTest, DrawFromAnotherThreadIsLogged) {
  TempDir dir("random");
  const std::string log = dir.File("errors.txt");
  SetErrorLogFile(1, log.c_str());
  cRandom random;
  random.Seed(7);
  random.Next();
  EXPECT_EQ(ReadFileBytes(log).find("outside the game thread"), std::string::npos);
  cRandom same;
  same.Seed(7);
  same.Next();
  int fromOther = -1;
  std::thread([&] { fromOther = random.Next(); }).join();
  // The value is still the sequence's next one.
  EXPECT_EQ(fromOther, same.Next());
  SetErrorLogFile(0, "");
  EXPECT_NE(ReadFileBytes(log).find("outside the game thread"), std::string::npos);
}

// ---------------------------------------------------------------------------------------
// Requests to the main window

TEST(PlayRequestsTest, SoundsAndMusic) {
  {
    FakeHostRequests requests;
    PlaySystemSound(4);
    PlayDbSound(0);  // no sound
    PlayDbSound(3);
    RequestStageBgm(2, 1);
    RequestStageBgm(0, 0);
    EXPECT_EQ(requests.sounds, (std::vector<int>{4, 19}));
    EXPECT_EQ(requests.music, (std::vector<std::pair<int, int>>{{4, 2}, {4, 0}}));
    EXPECT_EQ(g_bStageBgmLoop, 0);
    RequestStageBgm(5, 1);
    EXPECT_EQ(g_bStageBgmLoop, 1);
  }
  // With nothing installed the requests go nowhere, and no name entry can be asked for.
  PlaySystemSound(1);
  EXPECT_FALSE(HostRequests().RequestNameEntry());
  JoystickReading reading;
  EXPECT_FALSE(InputDevices().ReadJoystick(0, &reading));
  int ran = 0;
  NestedLoopRunner().Run(NestedLoop::Pause, [&] { ++ran; });
  EXPECT_EQ(ran, 1);
}

// ---------------------------------------------------------------------------------------
// Key configuration

std::string ConfigBytes(const KeyConfig& config) {
  std::string bytes;
  for (const KeyBinding& b : config.bindings) {
    bytes += Le32(static_cast<uint32_t>(b.device)) + Le16(b.code) + Le16(b.unused);
  }
  return bytes + Le32(static_cast<uint32_t>(config.bindingCount)) +
         Le32(static_cast<uint32_t>(config.joystickCount)) +
         Le32(static_cast<uint32_t>(config.useFlag));
}

TEST(KeyConfigTest, DefaultsAndFile) {
  KeyConfig defaults;
  SetDefaultKeyConfig(&defaults);
  const uint16_t keys[] = {0x25, 0x27, 0x26, 0x28, 'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
  for (int i = 0; i < KeyConfig::kBindings; ++i) {
    EXPECT_EQ(defaults.bindings[i].device, kKeyboardDevice);
    EXPECT_EQ(defaults.bindings[i].code, keys[i]);
  }
  EXPECT_EQ(defaults.bindingCount, 12);
  EXPECT_EQ(defaults.joystickCount, 1);
  EXPECT_EQ(defaults.useFlag, 0);

  TempDir dir("key_config");
  const std::string path = dir.File("KeyConfig.dat");
  // Missing: 0, the configuration untouched.
  KeyConfig config = defaults;
  EXPECT_EQ(ReadKeyConfig(path.c_str(), &config), 0);
  EXPECT_EQ(ConfigBytes(config), ConfigBytes(defaults));

  // A whole file is the record's image.
  KeyConfig custom = defaults;
  custom.bindings[4] = {0, 4, 0};
  custom.bindings[0] = {0, kAxisLeft, 0};
  custom.bindingCount = 6;
  custom.joystickCount = 2;
  custom.useFlag = 1;
  ASSERT_EQ(ConfigBytes(custom).size(), KeyConfig::kFileSize);
  WriteFileBytes(path, ConfigBytes(custom));
  config = defaults;
  EXPECT_EQ(ReadKeyConfig(path.c_str(), &config), 1);
  EXPECT_EQ(ConfigBytes(config), ConfigBytes(custom));

  // A short file fills only its own bytes: binding 0 and half of binding 1's device.
  WriteFileBytes(path, Le32(0) + Le16(kAxisRight) + Le16(0) + std::string("\x05", 1));
  config = defaults;
  EXPECT_EQ(ReadKeyConfig(path.c_str(), &config), 1);
  EXPECT_EQ(config.bindings[0].device, 0);
  EXPECT_EQ(config.bindings[0].code, kAxisRight);
  EXPECT_EQ(config.bindings[1].device, 5);  // low byte 5 over the keyboard's 8
  EXPECT_EQ(config.bindings[1].code, 0x27);
  EXPECT_EQ(config.bindingCount, 12);
}

TEST(KeyConfigTest, CountsBroughtIntoRange) {
  const struct {
    int32_t bindings, joysticks;
    int32_t wantBindings, wantJoysticks;
  } cases[] = {{200, 1, 12, 1}, {0, 1, 4, 1},   {-7, 1, 4, 1},   {4, 0, 4, 0},
               {12, 16, 12, 16}, {5, 17, 5, 16}, {5, -1, 5, 0}, {0x7FFFFFFF, 0x7FFFFFFF, 12, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.bindings) + " " + std::to_string(c.joysticks));
    KeyConfig written;
    SetDefaultKeyConfig(&written);
    written.bindingCount = c.bindings;
    written.joystickCount = c.joysticks;
    const std::string bytes = ConfigBytes(written);
    KeyConfig config;
    ReadKeyConfigBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &config);
    EXPECT_EQ(config.bindingCount, c.wantBindings);
    EXPECT_EQ(config.joystickCount, c.wantJoysticks);
  }
  // A binding's device is usable when it is the keyboard or a joystick below the count.
  KeyConfig config;
  SetDefaultKeyConfig(&config);
  config.joystickCount = 2;
  const struct {
    int32_t device;
    bool usable;
  } devices[] = {{8, true}, {0, true}, {1, true}, {2, false}, {7, false}, {9, false}, {-1, false}};
  for (const auto& d : devices) {
    config.bindings[3].device = d.device;
    EXPECT_EQ(config.DeviceUsable(3), d.usable) << d.device;
  }
}

// ---------------------------------------------------------------------------------------
// The game's stage record

cEdBlock SolidBlock(int cell) {
  cEdBlock block;
  block.m_nGraphicNo = static_cast<int16_t>(cell);
  return block;
}

cEdChara Chara(int control, int cell) {
  cEdChara chara;
  chara.m_nGraphicNo = static_cast<int16_t>(cell);
  chara.m_nControl = static_cast<int8_t>(control);
  return chara;
}

cEdItem PlacedItem(int cell) {
  cEdItem item;
  item.m_nGraphicNo = static_cast<int16_t>(cell);
  return item;
}

std::string LeDouble(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return Le32(static_cast<uint32_t>(bits)) + Le32(static_cast<uint32_t>(bits >> 32));
}

// Byte offsets in a stage file of this release.
constexpr size_t kWidthOffset = 8;
constexpr size_t kHeightOffset = 20;
constexpr size_t kFpsOffset = 8 + 12 * 4;
constexpr size_t kGravityOffset = 8 + 20 * 4;
constexpr size_t kHitLevelOffset = 8 + 20 * 4 + 8;

class GameStageTest : public ObjectFixture {
 protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    commonBlocks_.resize(2);
    stageBlocks_.resize(1);
  }
  void TearDown() override {
    SetErrorLogFile(0, "");
    ObjectFixture::TearDown();
  }

  // An editor's stage of 20 × 15 with objects placed out of row order.
  static cEdStage EditorStage() {
    cEdStage stage;
    stage.m_vBlock[stage.CellIndex(3, 1)] = SolidBlock(3);
    stage.m_vBlock[stage.CellIndex(1, 2)] = SolidBlock(4);
    stage.m_vChara[stage.CellIndex(2, 2)] = Chara(cEdChara::kControlPlayer, 5);
    stage.m_vChara[stage.CellIndex(5, 0)] = Chara(cEdChara::kControlComputer, 6);
    stage.m_vItem[stage.CellIndex(4, 4)] = PlacedItem(7);
    return stage;
  }

  int LoadGame(cGameStage& stage, const std::string& bytes) {
    WriteFileBytes(path_, bytes);
    return stage.Load(path_.c_str());
  }
};

TEST_F(GameStageTest, ReadsTheEditorsFileInFileOrder) {
  cEdStage edited = EditorStage();
  const std::string bytes = SaveAt(edited);
  cGameStage stage;
  ASSERT_EQ(LoadGame(stage, bytes), 1);
  EXPECT_EQ(stage.m_nWidth, 20);
  EXPECT_EQ(stage.m_nHeight, 15);
  ASSERT_EQ(stage.m_vBlock.size(), 2u);
  EXPECT_EQ(stage.m_vBlock[0].m_nGraphicNo, 3);  // row 1 before row 2
  EXPECT_EQ(stage.m_vBlock[0].m_nCellX, 3);
  EXPECT_EQ(stage.m_vBlock[0].m_nCellY, 1);
  EXPECT_EQ(stage.m_vBlock[1].m_nGraphicNo, 4);
  ASSERT_EQ(stage.m_vChara.size(), 2u);
  EXPECT_EQ(stage.m_vChara[0].m_nGraphicNo, 6);
  EXPECT_EQ(stage.FindPlayerIndex(), 1);
  ASSERT_EQ(stage.m_vItem.size(), 1u);
  EXPECT_EQ(stage.m_vItem[0].m_nCellX, 4);
  EXPECT_EQ(stage.m_nEndMarker, kStageEndMarker);

  // The game writes every cell index as 0; what it wrote reads back the same, and writes
  // the same bytes again.
  const std::string gameBytes = SaveAt(stage);
  cGameStage again;
  ASSERT_EQ(LoadGame(again, gameBytes), 1);
  ASSERT_EQ(again.m_vBlock.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(again.m_vBlock[i].m_nCellX, stage.m_vBlock[i].m_nCellX);
    EXPECT_EQ(again.m_vBlock[i].m_nCellY, stage.m_vBlock[i].m_nCellY);
    EXPECT_TRUE(again.m_vChara[i] == stage.m_vChara[i]);
  }
  EXPECT_EQ(again.FindPlayerIndex(), 1);
  EXPECT_EQ(SaveAt(again), gameBytes);
  // Only the cell indexes differ from the editor's file.
  EXPECT_EQ(gameBytes.size(), bytes.size());
}

TEST_F(GameStageTest, PlayerSearch) {
  cEdStage edited;
  edited.m_vChara[edited.CellIndex(1, 1)] = Chara(cEdChara::kControlComputer, 2);
  edited.m_vChara[edited.CellIndex(2, 1)] = Chara(cEdChara::kControlComputer, 3);
  cGameStage stage;
  ASSERT_EQ(LoadGame(stage, SaveAt(edited)), 1);
  EXPECT_EQ(stage.FindPlayerIndex(), -1);
  EXPECT_FALSE(stage.HasPlayer());
  // A player record whose graphic cell is 0 is no placed player.
  stage.m_vChara.push_back(Chara(cEdChara::kControlPlayer, 0));
  EXPECT_FALSE(stage.HasPlayer());
  stage.m_vChara.push_back(Chara(cEdChara::kControlPlayer, 4));
  EXPECT_EQ(stage.FindPlayerIndex(), 3);
}

TEST_F(GameStageTest, HostileSettings) {
  cEdStage edited = EditorStage();
  const std::string good = SaveAt(edited);
  auto patched = [&](size_t offset, const std::string& value) {
    std::string bytes = good;
    bytes.replace(offset, value.size(), value);
    return bytes;
  };
  // Sizes no stage can have are broken files.
  for (auto [offset, value] : std::vector<std::pair<size_t, uint32_t>>{
           {kWidthOffset, 0}, {kWidthOffset, 100000}, {kWidthOffset, 0x80000000u},
           {kHeightOffset, 0}, {kHeightOffset, 513}}) {
    SCOPED_TRACE(std::to_string(offset) + " " + std::to_string(value));
    cGameStage stage;
    EXPECT_EQ(LoadGame(stage, patched(offset, Le32(value))), 0);
  }
  // Settings play divides by are brought into range.
  const struct {
    size_t offset;
    std::string value;
    int fps, level, subSteps;
    double gravity;
  } clamped[] = {
      {kHitLevelOffset, Le32(0), 60, 10, 10, 0.4},
      {kHitLevelOffset, Le32(15), 60, 15, 5, 0.4},
      {kFpsOffset, Le32(0), 60, 10, 10, 0.4},
      {kFpsOffset, Le32(121), 60, 10, 10, 0.4},
      {kGravityOffset, LeDouble(0.0), 60, 10, 10, 0.1},
      {kGravityOffset, LeDouble(-3.0), 60, 10, 10, 0.1},
      {kGravityOffset, LeDouble(5.0), 60, 10, 10, 1.0},
      {kGravityOffset, LeDouble(std::nan("")), 60, 10, 10, 0.1},
      {kGravityOffset, LeDouble(0.25), 60, 10, 10, 0.25},
  };
  for (const auto& c : clamped) {
    SCOPED_TRACE(std::to_string(c.offset));
    cGameStage stage;
    ASSERT_EQ(LoadGame(stage, patched(c.offset, c.value)), 1);
    EXPECT_EQ(stage.m_nFps, c.fps);
    EXPECT_EQ(stage.m_nHitLevel, c.level);
    EXPECT_EQ(stage.m_nSubSteps, c.subSteps);
    EXPECT_EQ(stage.m_dGravity, c.gravity);
    for (double speed : stage.m_adSpeed) EXPECT_TRUE(std::isfinite(speed));
  }
  // A huge count of placed objects is refused before anything is made for it.
  std::string bytes = good;
  const std::string firstBlock = Le32(2) + Le32(static_cast<uint32_t>(edited.CellIndex(3, 1)));
  size_t at = bytes.find(firstBlock);
  ASSERT_NE(at, std::string::npos);
  for (uint32_t count : {0x40000000u, 0xFFFFFFFFu, 3u}) {
    bytes.replace(at, 4, Le32(count));
    cGameStage stage;
    EXPECT_EQ(LoadGame(stage, bytes), 0) << count;
  }
}

TEST_F(GameStageTest, SmallStageHoldsTheCameraAtLeftAndTop) {
  cEdStage edited;
  ASSERT_EQ(edited.SetSize(10, 8, 0, 0), 1);
  edited.m_bLimitLeft = edited.m_bLimitTop = 1;
  edited.m_bLimitRight = edited.m_bLimitBottom = 1;
  edited.m_nLimitLeft = 5;
  edited.m_nLimitTop = 5;
  edited.m_nLimitRight = 30;
  edited.m_nLimitBottom = 30;
  cGameStage stage;
  ASSERT_EQ(LoadGame(stage, SaveAt(edited)), 1);
  EXPECT_EQ(stage.m_nLimitLeft, 0);
  EXPECT_EQ(stage.m_nLimitTop, 0);
  EXPECT_EQ(stage.m_nLimitRight, 9);
  EXPECT_EQ(stage.m_nLimitBottom, 7);
}

TEST_F(GameStageTest, PaletteAndFlowsAsTheGameChecksThem) {
  cEdStage edited = EditorStage();
  cEdFlow named;
  named.m_strMemo = "name only";
  edited.m_vChara[edited.CellIndex(2, 2)].m_vFlow.push_back(named);
  cGameStage stage;
  ASSERT_EQ(LoadGame(stage, SaveAt(edited)), 1);
  // The editor keeps the named empty flow; the game drops it.
  cEdStage back;
  ASSERT_EQ(back.Load(path_.c_str()), 1);
  EXPECT_EQ(back.m_vChara[back.CellIndex(2, 2)].m_vFlow.size(), 1u);
  EXPECT_TRUE(stage.m_vChara[1].m_vFlow.empty());
  // A stage palette list of one entry gets a plain entry 1 (the editor would take the
  // project's default record).
  {
    cGameStage written;
    written.m_nWidth = 20;
    written.m_nHeight = 15;
    std::FILE* file = FileOpenWrite(path_.c_str());
    ASSERT_NE(file, nullptr);
    written.WriteBody(file);
    FileClose(file);
  }
  cGameStage padded;
  ASSERT_EQ(padded.Load(path_.c_str()), 1);
  EXPECT_EQ(padded.m_vPaletteBlock.size(), 2u);
  EXPECT_EQ(padded.m_vPaletteChara.size(), 2u);
  EXPECT_EQ(padded.m_vPaletteItem.size(), 2u);
  EXPECT_EQ(padded.m_vPaletteChara[1].m_nGraphicNo, 0);
  EXPECT_EQ(padded.m_vPaletteItem[1].m_nGraphicNo, 0);

  // The common palette: lists padded with plain entries, nothing taken from the options.
  cGameCommonPalette common;
  common.m_vBlock.assign(1, cEdBlock());
  common.m_vChara.assign(1, cEdChara());
  common.m_vItem.resize(3);
  common.m_vItem[2].m_nGraphicNo = 9;
  std::string paletteBytes;
  {
    // Written as the editor writes it (the lists as they stand, after its own padding).
    cEdCommonPalette written;
    written.m_vBlock = common.m_vBlock;
    written.m_vChara = common.m_vChara;
    written.m_vItem = common.m_vItem;
    paletteBytes = SaveAt(written);
  }
  cGameCommonPalette read;
  WriteFileBytes(path_, paletteBytes);
  ASSERT_EQ(read.Load(path_.c_str()), 1);
  EXPECT_EQ(read.m_vBlock.size(), 2u);
  EXPECT_EQ(read.m_vItem.size(), 3u);
  EXPECT_EQ(read.m_vItem[2].m_nGraphicNo, 9);
}

TEST_F(GameStageTest, ReplayStageBlock) {
  cEdStage edited = EditorStage();
  cGameStage play;
  ASSERT_EQ(LoadGame(play, SaveAt(edited)), 1);
  cGameStage start;
  start.CopyStartState(play);
  EXPECT_TRUE(start.m_vPaletteBlock.empty());
  EXPECT_EQ(start.m_vChara.size(), 2u);
  EXPECT_EQ(start.FindPlayerIndex(), 1);
  // Play changes its stage: the music, a background, and a placed object.
  play.m_nBgm = 1;
  play.m_vBackground[0].m_nColor = 40;
  play.m_vItem.clear();

  const std::string replay = dir_.File("s.rplx_690");
  std::FILE* file = FileOpenWrite(replay.c_str());
  ASSERT_NE(file, nullptr);
  WriteStageToReplay(play, file, start);
  WriteCount(file, 1);  // what a recorder writes after the block
  WriteCount(file, 12345);
  FileClose(file);

  cGameStage back;
  ASSERT_EQ(back.Load(replay.c_str()), 1);
  EXPECT_EQ(back.m_nBgm, 0);
  EXPECT_EQ(back.m_vBackground[0].m_nColor, start.m_vBackground[0].m_nColor);
  EXPECT_TRUE(back.m_vItem.empty());
  EXPECT_EQ(back.m_vChara.size(), 2u);
  EXPECT_EQ(back.m_nEndMarker, kStageEndMarker);

  // A replay read as a stage: its marker is where the stage block ends, not at the end.
  EXPECT_FALSE(IsBrokenPlayFile(replay.c_str()));
  std::string bytes = ReadFileBytes(replay);
  const size_t marker = bytes.size() - 12;
  ASSERT_EQ(bytes.substr(marker, 4), Le32(kStageEndMarker));
  bytes.replace(marker, 4, Le32(0));
  WriteFileBytes(replay, bytes);
  EXPECT_TRUE(IsBrokenPlayFile(replay.c_str()));
  // The stage file's own rule still holds for stage files.
  const std::string stagePath = dir_.File("s.stgx_690");
  WriteFileBytes(stagePath, ReadFileBytes(path_));
  EXPECT_FALSE(IsBrokenPlayFile(stagePath.c_str()));
}

TEST_F(GameStageTest, CutFilesAndTheMarker) {
  cEdStage edited = EditorStage();
  for (int version : {174, 690}) {
    std::string bytes = SaveAt(edited, version);
    WriteFileBytes(path_, bytes.substr(0, bytes.size() - 1));
    EXPECT_TRUE(IsBrokenPlayFile(path_.c_str())) << version;
    cGameStage stage;
    EXPECT_EQ(stage.Load(path_.c_str()), 0) << version;
  }
  // Before 174 the marker is not checked.
  std::string bytes = SaveAt(edited, 173);
  WriteFileBytes(path_, bytes.substr(0, bytes.size() - 1));
  EXPECT_FALSE(IsBrokenPlayFile(path_.c_str()));
}

}  // namespace
