// Flows, commands and their movement and shot records: upgrades of older files, the
// database and palette checks, deep copies, and files holding what the program never
// writes (a missing record, a type outside the tables, nested sub-flows).
#include "project/command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/flow.h"
#include "project/move_shot.h"
#include "project/object_versions.h"
#include "project/record_list.h"
#include "tests/project/record_test.h"

namespace {

using CommandTest = ObjectFixture;

// Builds a command with no move, shot or sub-flow record; callers attach those with NewMove or
// NewShot. The item flag and the type are narrowed to int8_t, so only values from -128 to 127
// survive, and item commands are passed with their item-table type.
cEdCommand Command(int type, std::vector<int32_t> params, int item = 0) {
  cEdCommand command;
  command.m_bItemCommand = static_cast<int8_t>(item);
  command.m_nType = static_cast<int8_t>(type);
  command.m_vParam.assign(params.begin(), params.end());
  return command;
}

// The bytes of a command as an older release wrote it: no text, no records, no
// sub-flows, the parameters as given.
std::string RawCommand(int version, int item, int type, const std::vector<int32_t>& params) {
  // The leading word is the release the reader upgrades from. The block holds the item flag and
  // type bytes plus the given fixed fields and one empty string. After the three zero words and
  // the parameter count, the reader has to produce m_vParam from the listed words alone.
  std::string out =
      Le32(static_cast<uint32_t>(version)) +
      Block(8, Byte(item) + Byte(type) + Le16(0) + Le16(0) + Byte(0) + Le16(0) + Byte(1) + Le16(0),
            {""}) +
      Le32(0) + Le32(0) + Le32(0) + Le32(static_cast<uint32_t>(params.size()));
  // Each parameter is cast to uint32_t, so a negative value such as INT32_MIN is written as its
  // two's-complement bits and read back unchanged.
  for (int32_t p : params) out += Le32(static_cast<uint32_t>(p));
  return out;
}

// Each default record is saved at this release and must read back to the same bytes, so a field
// that is saved but not loaded (or the reverse) shows up here.
TEST_F(CommandTest, DefaultRecordsRoundTripByteForByte) {
  ExpectRoundTrip(cEdMove(), "move");
  ExpectRoundTrip(cEdShot(), "shot");
  ExpectRoundTrip(cEdCommand(), "command");
  ExpectRoundTrip(cEdFlow(), "flow");
  ExpectRoundTrip(cEdCondition(), "condition");
  ExpectRoundTrip(cEdKeyCond(), "key condition");

  // A flow holding a command of every kind of content.
  cEdFlow flow;
  // The flow holds one command of each content kind: a line move with a move record, a shot with a
  // shot record, and a message with 17 parameters and text. Together with the two conditions and
  // the key condition, one round trip covers every optional part of a flow.
  flow.m_strMemo = "memo";
  flow.m_vCondition.resize(2);
  flow.m_vKeyCond.resize(1);
  flow.m_vCommand.push_back(Command(kCmdLineMove, {}));
  NewMove(flow.m_vCommand.back());
  flow.m_vCommand.push_back(Command(kCmdShot, {}));
  NewShot(flow.m_vCommand.back());
  flow.m_vCommand.push_back(Command(kCmdMessage, std::vector<int32_t>(17, 1)));
  flow.m_vCommand.back().m_strText = "text";
  ExpectRoundTrip(flow, "full flow");

  // Defaults other than zero are checked on their own, because a round trip passes whatever the
  // default is.
  EXPECT_EQ(cEdFlow().m_nKeyEase, 3);
  EXPECT_EQ(cEdCommand().m_bSoundOffscreenMute, 1);
  EXPECT_EQ(cEdMove().m_dTurnSpeedFactor, 1.0);
  EXPECT_EQ(cEdMove().m_nSpeed, 10);
  EXPECT_EQ(cEdShot().m_nGiant, 1);
  EXPECT_EQ(cEdShot().m_bFlipOriginY, 0);
}

// Trigger renumbering depends on the release the flow was written at. Trigger 11 becomes 14 at 130
// and 131 but 13 at 132. Trigger 5 becomes 7 at 130 and 163 but stays 5 at 164. At 160 group 3 is
// dropped when the trigger is 4 and kept when it is 0.
TEST_F(CommandTest, FlowTriggersAndNamesOfOlderFiles) {
  struct Case {
    int version;
    int8_t trigger, group;
    int8_t wantTrigger, wantGroup;
  };
  const Case cases[] = {
      {130, 11, 0, 14, 0},
      {130, 3, 0, 3, 0},
      {130, 5, 0, 7, 0},
      {130, 10, 0, 12, 0},
      {131, 11, 0, 14, 0},
      {132, 11, 0, 13, 0},
      {160, 4, 3, 4, 0},
      {160, 0, 3, 0, 3},
      {163, 5, 3, 7, 3},
      {164, 5, 3, 5, 3},
      {kDataVersion, 19, 2, 19, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("v" + std::to_string(c.version) + " trigger " + std::to_string(c.trigger));
    cEdFlow flow;
    flow.m_nTrigger = c.trigger;
    flow.m_nFlowGroup = c.group;
    flow.m_strMemo = "name";
    // The flow is written at c.version and read back through that release's upgrade steps.
    cEdFlow read = Upgraded(flow, c.version);
    EXPECT_EQ(read.m_nTrigger, c.wantTrigger);
    EXPECT_EQ(read.m_nFlowGroup, c.wantGroup);
    // The name survives only from kVersionFlowName on; an older file reads back an empty name.
    EXPECT_EQ(read.m_strMemo, c.version >= kVersionFlowName ? "name" : "");
  }
}

TEST_F(CommandTest, CommandUpgradesOfOlderFiles) {
  struct Case {
    const char* name;
    int version;
    int item;
    int type;
    std::vector<int32_t> written;
    std::vector<int32_t> want;
  };
  // message7 sets parameter 0 to 7. At 540 parameters 10, 14 and 16 become 1. At 545 the same
  // three are set starting from an all-zero list. At 555 only parameter 16 is set.
  std::vector<int32_t> message(17, 0), message7(17, 0);
  message7[0] = 7;
  std::vector<int32_t> message540 = message7;
  message540[10] = 1;
  message540[14] = 1;
  message540[16] = 1;
  std::vector<int32_t> message545 = message;  // parameter 0 is 0: the advance flag is set
  message545[10] = 1;
  message545[14] = 1;
  message545[16] = 1;
  // At 193 a picture whose parameter 0 is 1 gets parameter 6 set to 1 and parameters 11 to 13
  // cleared; the other 5s are kept.
  std::vector<int32_t> picture(14, 5), picture193(14, 5);
  picture[0] = picture193[0] = 1;  // a picture of the database
  picture193[6] = 1;
  picture193[11] = 0;
  picture193[12] = 0;
  picture193[13] = 0;
  // At 165 the status items at indexes 4 and 13 are raised by two (12 to 14, 10 to 12), while
  // index 6 keeps its 2.
  std::vector<int32_t> status(18, 0), status165(18, 0);
  status[4] = 12;
  status[6] = 2;
  status[13] = 10;
  status165[4] = 14;
  status165[6] = 2;
  status165[13] = 12;
  // This case pins what the 165 step yields when index 4 holds INT32_MAX: INT32_MIN.
  std::vector<int32_t> statusTop(18, 0), statusTop165(18, 0);  // raised past the top
  statusTop[4] = INT32_MAX;
  statusTop165[4] = INT32_MIN;
  // Stage clear at 144 is padded with zeros to 9 parameters. Bgm at 150 gains a loop value of 1,
  // while a 166 file keeps its 0. Target at 188 gets a 0 inserted at index 2 and keeps 10 entries,
  // so the last is dropped. The effects at 194 get a 0 inserted at index 1. Flow operation at 202
  // drops its fourth value. Status 2 at 209 raises 6 to 7 only when parameter 0 is 0. Graphic at
  // 218 raises cell 5 to 6 only for kind 3, and leaves 119 alone.
  const Case cases[] = {
      {"stage clear", 144, 0, kCmdStageClear, {1, 2, 3}, {1, 2, 3, 0, 0, 0, 0, 0, 0}},
      {"bgm", 150, 0, kCmdBgm, {1}, {1, 1}},
      {"item bgm", 150, 1, kCmdBgm - kItemToFlowType, {1}, {1, 1}},
      {"bgm keeps its loop", 166, 0, kCmdBgm, {1, 0}, {1, 0}},
      {"status items", 165, 0, kCmdStatus, status, status165},
      {"status item at the top", 165, 0, kCmdStatus, statusTop, statusTop165},
      {"target",
       188,
       0,
       kCmdTarget,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       {1, 2, 0, 3, 4, 5, 6, 7, 8, 9}},
      {"picture", 193, 0, kCmdPicture, picture, picture193},
      {"chara effect", 194, 0, kCmdCharaEffect, {1, 2, 3}, {1, 0, 2}},
      {"item screen effect", 194, 1, kCmdScrEffect - kItemToFlowType, {1, 2, 3}, {1, 0, 2}},
      {"flow operation", 202, 0, kCmdFlowOp, {1, 2, 3, 4}, {1, 2, 3}},
      {"status 2", 209, 0, kCmdStatus2, {0, 6, 3}, {0, 7, 3}},
      {"status 2 system", 209, 0, kCmdStatus2, {2, 6, 3}, {2, 6, 3}},
      {"graphic shot cell", 218, 0, kCmdGraphic, {3, 119, 0}, {3, 119, 0}},
      {"graphic shot cell 5", 218, 0, kCmdGraphic, {3, 5, 0}, {3, 6, 0}},
      {"graphic block cell", 218, 0, kCmdGraphic, {0, 5, 0}, {0, 5, 0}},
      {"message", 540, 0, kCmdMessage, message7, message540},
      {"message 545", 545, 0, kCmdMessage, message, message545},
      {"message 555", 555, 0, kCmdMessage, message7,
       [&] {
         // The expected list is built in place: message7 with only parameter 16 set.
         std::vector<int32_t> m = message7;
         m[16] = 1;
         return m;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // FromBytes reads the raw bytes through the command's loader, so the upgrade steps run as they
    // would on a file.
    cEdCommand read = FromBytes<cEdCommand>(RawCommand(c.version, c.item, c.type, c.written));
    // m_vParam is a cVector, so it is copied into a std::vector to compare with the expected list.
    EXPECT_EQ(std::vector<int32_t>(read.m_vParam.begin(), read.m_vParam.end()), c.want);
  }

  // Steps that change parameters in place leave a list too short for them alone; the
  // list is then brought to its length.
  cEdCommand shortStatus = FromBytes<cEdCommand>(RawCommand(165, 0, kCmdStatus, {0, 0, 0, 0}));
  // Four stored values are padded to 18. The 0 at index 4 is not raised, unlike the 12 at the same
  // index above.
  EXPECT_EQ(shortStatus.m_vParam.size(), 18u);
  EXPECT_EQ(shortStatus.m_vParam[4], 0);
  // A graphic with only its kind stored is padded to 3 entries. The missing cell reads 0 and is
  // not raised to 1.
  cEdCommand shortGraphic = FromBytes<cEdCommand>(RawCommand(218, 0, kCmdGraphic, {3}));
  EXPECT_EQ(std::vector<int32_t>(shortGraphic.m_vParam.begin(), shortGraphic.m_vParam.end()),
            (std::vector<int32_t>{3, 0, 0}));
}

TEST_F(CommandTest, RecordUpgradesOfCommandsMovesAndShots) {
  // The shot record of a "ショット" command counts its cells from 1 from release 220.
  cEdCommand shot = Command(kCmdShot, {});
  NewShot(shot);
  shot.GetShot()->m_nGraphicNo = 5;
  // Before 220 a shot cell of 5 reads back as 6, while 119 is kept both before and from 220.
  EXPECT_EQ(Upgraded(shot, 219).GetShot()->m_nGraphicNo, 6);
  shot.GetShot()->m_nGraphicNo = 119;
  EXPECT_EQ(Upgraded(shot, 219).GetShot()->m_nGraphicNo, 119);
  EXPECT_EQ(Upgraded(shot, 220).GetShot()->m_nGraphicNo, 119);

  // "突撃移動" before 514: no angle, mirrored rotation.
  cEdCommand charge = Command(kCmdChargeMove, {});
  NewMove(charge);
  charge.GetMove()->m_nAngle = 45;
  charge.GetMove()->m_nAnglePerClone = 3;
  charge.GetMove()->m_bMirrorRotation = 0;
  cEdMove* move = nullptr;
  cEdCommand read = Upgraded(charge, 513);
  move = read.GetMove();
  EXPECT_EQ(move->m_nAngle, 0);
  EXPECT_EQ(move->m_nAnglePerClone, 0);
  EXPECT_EQ(move->m_bMirrorRotation, 1);
  read = Upgraded(charge, 514);
  EXPECT_EQ(read.GetMove()->m_nAngle, 45);
  EXPECT_EQ(read.GetMove()->m_bMirrorRotation, 0);

  // Movement records: the fields that came later take the old behaviour.
  cEdMove written;
  written.m_bMirrorRotation = 1;
  written.m_nDistanceUnit = 1;
  written.m_dTurnSpeedFactor = 2.5;
  written.m_bKeepFacing = 1;
  written.m_bNoMoveAnime = 1;
  struct MoveCase {
    int version;
    uint8_t mirror;
    int8_t unit;
    uint8_t facing;
  };
  // Mirroring is kept from 158, the distance unit from 160, and keep-facing and no-move-anime from
  // 162. The turn speed factor survives at every release listed.
  for (const MoveCase& c : {MoveCase{157, 0, 0, 0}, MoveCase{158, 1, 0, 0}, MoveCase{160, 1, 1, 0},
                            MoveCase{162, 1, 1, 1}}) {
    SCOPED_TRACE(c.version);
    SaveAt(written, c.version);
    // The target is preset to all 1s, so a 0 read back proves Load resets fields an older file
    // lacks instead of leaving what the object held.
    cEdMove back;  // a record holding the later fields already keeps none of them
    back.m_bKeepFacing = 1;
    back.m_bNoMoveAnime = 1;
    back.m_nDistanceUnit = 1;
    back.m_bMirrorRotation = 1;
    // Load returns 1 on success; ASSERT stops the case so the field checks never run on a failed
    // read.
    ASSERT_EQ(back.Load(path_.c_str()), 1);
    EXPECT_EQ(back.m_bMirrorRotation, c.mirror);
    EXPECT_EQ(back.m_nDistanceUnit, c.unit);
    EXPECT_EQ(back.m_bKeepFacing, c.facing);
    EXPECT_EQ(back.m_bNoMoveAnime, c.facing);
    EXPECT_EQ(back.m_dTurnSpeedFactor, 2.5);
  }

  struct ShotCase {
    int version;
    int8_t moveType;
    uint8_t failIfPlayer, scrollSync, pierceCharas;
    uint8_t wantFailIfEnemy, wantScrollSync, wantPierceBlockCharas, wantAim, wantAccel;
  };
  // At 200 move type 6 turns scroll sync on and move type 8 clears it. Fail-if-player becomes
  // fail-if-enemy at 196 but not at 197. At 211 move type 1 clears scroll sync, which 212 keeps.
  // At 600 pierce-block takes the pierce-characters value 1, while 670 keeps the written 3. The
  // aim target is kept only at 671. Acceleration 7 with its flag on survives at every listed
  // release.
  const ShotCase shots[] = {
      {200, 6, 0, 0, 0, /**/ 0, 1, 0, 0, 0}, {200, 8, 0, 1, 0, /**/ 0, 0, 0, 0, 0},
      {196, 0, 1, 0, 0, /**/ 1, 0, 0, 0, 0}, {197, 0, 1, 0, 0, /**/ 0, 0, 0, 0, 0},
      {211, 1, 0, 1, 0, /**/ 0, 0, 0, 0, 0}, {212, 1, 0, 1, 0, /**/ 0, 1, 0, 0, 0},
      {600, 0, 0, 0, 1, /**/ 0, 0, 1, 0, 7}, {670, 0, 0, 0, 0, /**/ 0, 0, 3, 0, 7},
      {671, 0, 0, 0, 1, /**/ 0, 0, 3, 2, 7},
  };
  for (const ShotCase& c : shots) {
    SCOPED_TRACE("shot v" + std::to_string(c.version));
    cEdShot s;
    s.m_nMoveType = c.moveType;
    s.m_bFailIfPlayer = c.failIfPlayer;
    s.m_bScrollSync = c.scrollSync;
    s.m_nPierceCharas = c.pierceCharas;
    s.m_nPierceBlockCharas = 3;
    s.m_nAimTarget = 2;
    s.m_bAccelOn = 1;
    s.m_nAccel = 7;
    s.m_nAccelPerClone = 7;
    cEdShot back = Upgraded(s, c.version);
    EXPECT_EQ(back.m_bFailIfEnemy, c.wantFailIfEnemy);
    EXPECT_EQ(back.m_bScrollSync, c.wantScrollSync);
    EXPECT_EQ(back.m_nPierceBlockCharas, c.wantPierceBlockCharas);
    EXPECT_EQ(back.m_nAimTarget, c.wantAim);
    EXPECT_EQ(back.m_nAccel, c.wantAccel);
    EXPECT_EQ(back.m_bAccelOn, c.wantAccel ? 1 : 0);
  }
  // Before 158 shots turned the same way whatever the facing.
  EXPECT_EQ(Upgraded(cEdShot(), 157).m_bMirrorRotation, 0);
}

TEST_F(CommandTest, DatabaseReferencesAreClamped) {
  // SwordTypeTotal sums the frame times of one type. Type 1 gives 3 × 4000 = 12000, capped at
  // 9999. Type 2 gives 7 + 5 = 12. Type 0, the default with one frame of time 1, gives 1. The
  // indexes 3 and -1 lie outside the three types and give 0.
  db_.m_vSwordType.resize(3);
  db_.m_vSwordType[1].m_vFrame.resize(3);
  for (cEdSwordFrame& frame : db_.m_vSwordType[1].m_vFrame) frame.m_nTime = 4000;
  db_.m_vSwordType[2].m_vFrame.resize(2);
  db_.m_vSwordType[2].m_vFrame[0].m_nTime = 7;
  db_.m_vSwordType[2].m_vFrame[1].m_nTime = 5;
  EXPECT_EQ(SwordTypeTotal(db_, 1), 9999);
  EXPECT_EQ(SwordTypeTotal(db_, 2), 12);
  EXPECT_EQ(SwordTypeTotal(db_, 0), 1);
  EXPECT_EQ(SwordTypeTotal(db_, 3), 0);
  EXPECT_EQ(SwordTypeTotal(db_, -1), 0);

  struct Case {
    const char* name;
    int item, type;
    std::vector<int32_t> params;
    std::vector<int32_t> want;
  };
  // The fixture's database sizes decide the targets. Wait and code lose all their parameters.
  // Out-of-range anime, effect, chara effect, picture, sound and bgm references become 1. An
  // in-range 0 is kept. Anime set references become 0. The effect and flow change lists are padded
  // to their lengths (8 and 2).
  const Case cases[] = {
      {"wait", 0, kCmdWait, {1, 2, 3}, {}},
      {"item anime past the end", 1, kCmdAnime - kItemToFlowType, {2}, {1}},
      {"anime in range", 0, kCmdAnime, {0}, {0}},
      {"effect negative", 0, kCmdEffect, {-1, 9}, {1, 9, 0, 0, 0, 0, 0, 0}},
      {"chara effect", 0, kCmdCharaEffect, {2, 0, 0}, {1, 0, 0}},
      {"screen effect", 0, kCmdScrEffect, {1, 0, 0}, {1, 0, 0}},
      {"picture", 0, kCmdPicture, std::vector<int32_t>(14, 2),
       [] {
         std::vector<int32_t> p(14, 2);
         p[0] = 1;
         return p;
       }()},
      {"sound", 0, kCmdSound, {5}, {1}},
      {"bgm", 0, kCmdBgm, {2, 1}, {1, 1}},
      {"anime set", 0, kCmdAnimeSet, {1}, {0}},
      {"item anime set", 1, kCmdAnimeSet - kItemToFlowType, {-3}, {0}},
      {"flow change", 1, kItemCmdFlowChange, {}, {0, 0}},
      {"code", 0, kCmdCode, {4}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cEdCommand command = Command(c.type, c.params, c.item);
    // An anime of 2 and a sound of -1 are both out of range and are expected to become 0 in every
    // case.
    command.m_nAnime = 2;
    command.m_nSound = -1;
    // SaveAt clamps the object before writing, which is why the local command changes and can be
    // checked afterwards.
    SaveAt(command, kDataVersion);  // clamped before it is written
    EXPECT_EQ(std::vector<int32_t>(command.m_vParam.begin(), command.m_vParam.end()), c.want);
    EXPECT_EQ(command.m_nAnime, 0);
    EXPECT_EQ(command.m_nSound, 0);
  }

  // The sword's type is brought into the database and gives the sword its time.
  cEdCommand sword = Command(kCmdSword, {});
  sword.m_nTime = 55;
  NewShot(sword);
  // The shot's move type selects the sword type. Type 2 totals 12, so the time 55 is replaced by
  // 12. Type 3 lies outside the database, so it falls back to type 0 and takes that type's total
  // of 1.
  sword.GetShot()->m_nMoveType = 2;
  sword.ClampRefs();
  EXPECT_EQ(sword.m_nTime, 12);
  sword.GetShot()->m_nMoveType = 3;
  sword.ClampRefs();
  EXPECT_EQ(sword.GetShot()->m_nMoveType, 0);
  EXPECT_EQ(sword.m_nTime, 1);

  // Shots: scale at least 1, effect inside the database.
  cEdShot shot;
  // Saving raises a scale of 0 to 1 and clears the out-of-range effect 2. Validate does the same
  // without a file: -4 becomes 1 and the in-range effect 1 is kept.
  shot.m_nGiant = 0;
  shot.m_nEffect = 2;
  SaveAt(shot, kDataVersion);
  EXPECT_EQ(shot.m_nGiant, 1);
  EXPECT_EQ(shot.m_nEffect, 0);
  shot.m_nGiant = -4;
  shot.m_nEffect = 1;
  shot.Validate();
  EXPECT_EQ(shot.m_nGiant, 1);
  EXPECT_EQ(shot.m_nEffect, 1);

  // Sub-flows are clamped with their command.
  cEdCommand change = Command(kItemCmdFlowChange, {0, 0}, 1);
  change.m_vFlow.resize(1);
  change.m_vFlow[0].m_vCommand.push_back(Command(kCmdWait, {1}));
  change.ClampRefs();
  EXPECT_TRUE(change.m_vFlow[0].m_vCommand[0].m_vParam.empty());
}

TEST_F(CommandTest, PaletteReferencesAreChecked) {
  // The sizes here set the palette bounds: 3 common blocks, 2 stage characters, 4 common items and
  // 2 stage items.
  commonBlocks_.resize(3);
  stageCharas_.resize(2);
  commonItems_.resize(4);
  stageItems_.resize(2);

  cEdCommand shot = Command(kCmdShot, {});
  NewShot(shot);
  shot.GetShot()->m_nItemPalette = kPaletteStage;
  shot.GetShot()->m_nItemIndex = 2;
  // Stage item index 2 is past the two stage items, so the palette is cleared to kPaletteNone and
  // the index to 0. Common index 3 of 4 is kept.
  shot.CheckRefs();
  EXPECT_EQ(shot.GetShot()->m_nItemPalette, kPaletteNone);
  EXPECT_EQ(shot.GetShot()->m_nItemIndex, 0);
  shot.GetShot()->m_nItemPalette = kPaletteCommon;
  shot.GetShot()->m_nItemIndex = 3;
  shot.CheckRefs();
  EXPECT_EQ(shot.GetShot()->m_nItemIndex, 3);

  struct SummonCase {
    int type;
    int8_t palette;
    int16_t index, want;
  };
  // Out-of-range and negative summon indexes reset to 1 rather than 0: block 3 of 3 common,
  // character 2 of 2 stage, item 4 of 4 common, and -2. For palettes 2 and -1 the index 9 is left
  // as written.
  const SummonCase summons[] = {
      {kCmdSummonBlock, 0, 3, 1}, {kCmdSummonBlock, 0, 2, 2}, {kCmdSummonBlock, 1, 1, 1},
      {kCmdSummonChara, 1, 2, 1}, {kCmdSummonChara, 1, 1, 1}, {kCmdSummonItem, 0, 4, 1},
      {kCmdSummonItem, 2, 9, 9},  {kCmdSummonItem, -1, 9, 9}, {kCmdSummonChara, 0, -2, 1},
  };
  for (const SummonCase& c : summons) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.index));
    cEdCommand summon = Command(c.type, {});
    NewShot(summon);
    summon.GetShot()->m_nSummonPalette = c.palette;
    summon.GetShot()->m_nSummonIndex = c.index;
    summon.CheckRefs();
    EXPECT_EQ(summon.GetShot()->m_nSummonIndex, c.want);
  }

  // "アイテムの取得" (item type 9): palette 0 common, 1 stage.
  const int grants[][4] = {{0, 0, 4, 1}, {0, 0, 3, 3}, {1, 1, 2, 1}, {1, 2, 7, 7}};
  for (const auto& g : grants) {
    // The item form uses the item-table type with the item flag set, and is checked the same way
    // as the flow form.
    cEdCommand grant = g[0] ? Command(kCmdGetItem - kItemToFlowType, {g[1], g[2]}, 1)
                            : Command(kCmdGetItem, {g[1], g[2]});
    grant.CheckRefs();
    EXPECT_EQ(grant.m_vParam[1], g[3]);
  }

  // Sub-flows of an item's flow change are checked too.
  cEdItem item;
  item.m_vCommand.push_back(Command(kItemCmdFlowChange, {0, 0}, 1));
  item.m_vCommand[0].m_vFlow.resize(1);
  item.m_vCommand[0].m_vFlow[0].m_vCommand.push_back(Command(kCmdGetItem, {1, 5}));
  // An item's CheckRefs reaches into the sub-flow of its flow change, where stage index 5 of 2
  // becomes 1.
  item.CheckRefs();
  EXPECT_EQ(item.m_vCommand[0].m_vFlow[0].m_vCommand[0].m_vParam[1], 1);
}

TEST_F(CommandTest, CopiesAreDeepAndEqualityCoversEveryPart) {
  cEdCommand source = Command(kItemCmdFlowChange, {1, 2}, 1);
  NewMove(source);
  NewShot(source);
  source.GetShot()->m_anMoveParam[2] = 7;
  source.m_vFlow.resize(1);
  source.m_vFlow[0].m_vCommand.push_back(Command(kCmdWait, {}));

  cVector<cEdCommand> list;
  // Twenty push_backs force the vector to grow, so copies made while it moves elements must stay
  // deep and equal.
  for (int i = 0; i < 20; ++i) list.push_back(source);  // copies inside a growing vector
  cEdCommand copy = list[7];
  EXPECT_TRUE(copy == source);
  // Distinct record addresses show the copy owns its own move and shot instead of sharing them.
  EXPECT_NE(copy.GetShot(), source.GetShot());
  EXPECT_NE(copy.GetMove(), source.GetMove());

  // The last array element is changed so that an equality that compared only part of the array
  // would miss the difference.
  copy.GetShot()->m_anMoveParam[2] = 8;  // the last element of an array field
  EXPECT_EQ(source.GetShot()->m_anMoveParam[2], 7);
  EXPECT_TRUE(copy != source);
  copy = source;
  EXPECT_TRUE(copy == source);

  copy.m_vFlow[0].m_vCommand[0].m_nTime = 3;
  EXPECT_EQ(source.m_vFlow[0].m_vCommand[0].m_nTime, 0);
  EXPECT_TRUE(copy != source);
  copy = source;
  // Dropping only the move record must still make the two commands unequal.
  copy.m_pMove.reset();
  EXPECT_TRUE(copy != source);
  copy = source;
  copy.m_vParam[1] = 3;
  EXPECT_TRUE(copy != source);
  copy = source;
  copy.m_strText = "x";
  EXPECT_TRUE(copy != source);
  const cEdCommand& same = copy;
  // Going through a reference keeps the compiler from rejecting a direct self-assignment. The text
  // and the move record must survive it.
  copy = same;  // assigning a command to itself keeps everything
  EXPECT_EQ(copy.m_strText, "x");
  EXPECT_NE(copy.GetMove(), nullptr);

  // NewMove replaces the record held before.
  cEdCommand fresh = source;
  cEdMove* before = fresh.GetMove();
  fresh.GetMove()->m_nSpeed = 99;
  // NewMove installs a default record (speed 10) at a new address and discards the edited one.
  NewMove(fresh);
  EXPECT_NE(fresh.GetMove(), before);
  EXPECT_EQ(fresh.GetMove()->m_nSpeed, 10);

  // Reading a command whose flag says "no record" drops the one it held.
  cEdCommand bare = Command(kCmdWait, {});
  // The wait is saved with no records and no sub-flows. Loading it into a command that holds all
  // three must leave none.
  SaveAt(bare, kDataVersion);
  cEdCommand holder = source;
  ASSERT_EQ(holder.Load(path_.c_str()), 1);
  EXPECT_EQ(holder.GetMove(), nullptr);
  EXPECT_EQ(holder.GetShot(), nullptr);
  EXPECT_TRUE(holder.m_vFlow.empty());

  // Flows compare their fields, name and three lists.
  cEdFlow a, b;
  a.m_vCommand.push_back(source);
  b = a;
  EXPECT_TRUE(a == b);
  // Flows that differ only in a key-condition list length, or only in their name, must compare
  // unequal.
  b.m_vKeyCond.resize(1);
  EXPECT_TRUE(a != b);
  b = a;
  b.m_strMemo = "m";
  EXPECT_TRUE(a != b);
}

TEST_F(CommandTest, FilesWithWhatTheProgramNeverWrites) {
  // A command saved without the record its type needs: no step uses the missing record.
  for (int type :
       {kCmdShot, kCmdSword, kCmdSummonBlock, kCmdSummonChara, kCmdSummonItem, kCmdChargeMove}) {
    SCOPED_TRACE(type);
    cEdCommand command = FromBytes<cEdCommand>(RawCommand(150, 0, type, {}));
    EXPECT_EQ(command.GetShot(), nullptr);
    EXPECT_EQ(command.GetMove(), nullptr);
    command.CheckRefs();
    command.ClampRefs();
  }

  // A type outside its table is no command: no parameters.
  struct TypeCase {
    int item, type;
    size_t params;
  };
  // Types 37, -1 and 127 lie outside the flow table, and 22 and -128 outside the item table; each
  // reads back with no parameters. Flow type 36 and item type 21 also give none. Item type 4 keeps
  // its 17, and an item flag of 5 reads like 1.
  for (const TypeCase& c : {TypeCase{0, 37, 0}, TypeCase{0, -1, 0}, TypeCase{0, 127, 0},
                            TypeCase{1, 22, 0}, TypeCase{1, -128, 0}, TypeCase{1, 21, 0},
                            TypeCase{1, 4, 17}, TypeCase{5, 4, 17}, TypeCase{0, 36, 0}}) {
    SCOPED_TRACE(std::to_string(c.item) + " " + std::to_string(c.type));
    cEdCommand command = FromBytes<cEdCommand>(RawCommand(kDataVersion, c.item, c.type, {1, 2, 3}));
    EXPECT_EQ(command.m_vParam.size(), c.params);
  }
  // A type outside the table gives a descriptor with an empty name, not an error.
  EXPECT_STREQ(CommandTypeOf(0, 37).name, "");
  EXPECT_STREQ(CommandTypeOf(1, 9).name, "アイテムの取得");
  EXPECT_EQ(CommandTypeOf(1, 2).nParams, 9);
  // A blank command has its type's parameter list, and none for a type outside the table.
  const cEdCommand item = BlankCommand(1, 2, 15);
  EXPECT_EQ(item.m_bItemCommand, 1);
  EXPECT_EQ(item.m_nTime, 15);
  EXPECT_EQ(item.m_vParam, cVector<int32_t>(9, 0));
  EXPECT_TRUE(BlankCommand(0, 37).m_vParam.empty());

  // A record flag other than 0 or 1 breaks the file.
  std::string raw = RawCommand(kDataVersion, 0, kCmdWait, {});
  std::string badFlag = raw;
  // The raw command ends with four 32-bit words (the three zeros and the zero count). So
  // raw.size() - 16 is the first byte of the first of them, set here to 2. FromBytes with 0
  // expects the load to fail.
  badFlag[raw.size() - 16] = 2;
  FromBytes<cEdCommand>(badFlag, 0);

  // Sub-flows nested far deeper than the program writes them break the file.
  cEdCommand deep = Command(kItemCmdFlowChange, {0, 0}, 1);
  cEdCommand* level = &deep;
  // Forty levels of flow change are nested, each with one sub-flow holding the next. Saving
  // succeeds, but Load returns 0.
  for (int i = 0; i < 40; ++i) {
    level->m_vFlow.resize(1);
    level->m_vFlow[0].m_vCommand.push_back(Command(kItemCmdFlowChange, {0, 0}, 1));
    level = &level->m_vFlow[0].m_vCommand[0];
  }
  SaveAt(deep, kDataVersion);
  cEdCommand back;
  EXPECT_EQ(back.Load(path_.c_str()), 0);
}

TEST_F(CommandTest, MapSourceIdTurnsInputDirectionsIntoDirections) {
  // With facing 0, input codes 0 to 8 map to the listed directions. With facing 1, code 0 gives 3
  // and code 1 gives 2.
  const int want[] = {2, 2, 3, 6, 7, 8, 9, 10, 11};
  for (int i = 0; i <= 8; ++i) EXPECT_EQ(MapSourceId(i, 0), want[i]) << i;
  EXPECT_EQ(MapSourceId(0, 1), 3);
  EXPECT_EQ(MapSourceId(1, 1), 2);
  // Codes without a direction take the facing, like no input.
  for (int i : {9, 10, 12, 13, -1}) {
    EXPECT_EQ(MapSourceId(i, 1), 3) << i;
    EXPECT_EQ(MapSourceId(i, 0), 2) << i;
  }
}

}  // namespace
