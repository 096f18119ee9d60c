// Files of older releases, made byte by byte as those releases laid their records out (not
// by our own writer at an older version, which would share any wrong version gate with the
// reader): each table lists a record's numeric fields in file order with their width, the
// release that added (or dropped) them, the value the file holds and the value a record
// read from a file without them ends with. Every table is read at the releases on either
// side of each of its gates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "project/anime_data.h"
#include "project/chara.h"
#include "project/effect_data.h"
#include "project/flow.h"
#include "project/move_shot.h"
#include "project/stage.h"
#include "project/object_versions.h"
#include "project/system_data.h"
#include "project/world_map.h"
#include "tests/project/record_test.h"

namespace {

// No value to check: the field's upgrade depends on other fields, or there is no member.
constexpr double kUnchecked = NAN;

// One numeric field as the releases wrote it.
template <class R>
struct Pin {
  int width;     // bytes; 8 is a float64
  int from;      // the first release holding it (0: every release)
  int until;     // the first release without it again (0: none)
  double value;  // what the file holds
  double old;    // what a record read from a file without it holds
  double (*get)(const R&);
  bool laterElement = false;  // element 1 or 2 of an array: the block counts the array once

  // The range is half-open, from inclusive and until exclusive: PIN_DROPPED(4, 221, 260) is in at
  // 221 through 259 and out at 220 and at 260, and a from of 0 passes every non-negative version.
  bool In(int version) const { return version >= from && (until == 0 || version < until); }
};

// A row of the table of record type Rec (declared where the table is).
#define PIN(member, width, from, value, old) \
  Pin<Rec> { width, from, 0, value, old, [](const Rec& r) { return static_cast<double>(r.member); } }
// A dropped field has no getter and an old value of kUnchecked, so ExpectPinned never checks it;
// only its bytes matter, and the reader must consume them at the versions in its range or every
// later field shifts.
#define PIN_DROPPED(width, from, until) \
  Pin<Rec> { width, from, until, 0x5A5A5A5A, kUnchecked, nullptr }
// Elements 1 and 2 of a three-element array field.
#define PIN_NEXT(member, width, from, value, old) \
  Pin<Rec> { width, from, 0, value, old, [](const Rec& r) { return static_cast<double>(r.member); }, true }

// Returns the bytes of one field. Width 8 copies the double's own eight bytes; any other width
// keeps the integer's low bytes, least significant first, so -12 at width 2 becomes F4 FF.
std::string FieldBytes(int width, double value) {
  if (width == 8) {
    std::string bytes(8, '\0');
    std::memcpy(&bytes[0], &value, 8);
    return bytes;
  }
  // The value goes through int64_t first, so a negative value keeps its two's-complement bits;
  // converting a negative double straight to an unsigned type is undefined.
  uint64_t bits = static_cast<uint64_t>(static_cast<int64_t>(value));
  std::string bytes;
  for (int i = 0; i < width; ++i) bytes += Byte(static_cast<uint8_t>(bits >> (8 * i)));
  return bytes;
}

// The record block a release wrote: the fields it holds, then the strings.
template <class R>
std::string PinnedBlock(const std::vector<Pin<R>>& pins, int version,
                        std::initializer_list<std::string> strings = {}) {
  // The count skips elements 1 and 2 of an array, so the three formation parameters of a shot add
  // six bytes but only one to the count.
  int count = 0;
  std::string fields;
  for (const Pin<R>& pin : pins) {
    if (!pin.In(version)) continue;
    if (!pin.laterElement) ++count;
    fields += FieldBytes(pin.width, pin.value);
  }
  // The fields are concatenated in table order, so a table row must sit where the release wrote
  // it; moving a row moves its bytes too.
  return Block(count, fields, strings);
}

// The releases on either side of every gate of the table, the extra ones given, and this
// release.
template <class R>
std::vector<int> GateVersions(const std::vector<Pin<R>>& pins, std::initializer_list<int> gates = {}) {
  // The current version is always read, so even a table whose rows all start at 0 is checked once.
  std::vector<int> versions = {kDataVersion};
  auto add = [&versions](int gate) {
    // gate - 1 is the last release before the change and gate is the first with it. A row from 196
    // adds 195 and 196; a from or until of 0 adds nothing.
    versions.push_back(gate - 1);
    versions.push_back(gate);
  };
  for (const Pin<R>& pin : pins) {
    if (pin.from) add(pin.from);
    if (pin.until) add(pin.until);
  }
  for (int gate : gates) add(gate);
  // Several rows share a gate (four system rows start at 167), so sorting and removing duplicates
  // reads each version only once.
  std::sort(versions.begin(), versions.end());
  versions.erase(std::unique(versions.begin(), versions.end()), versions.end());
  return versions;
}

// Every field the release held has the file's value; every field it lacked has the value
// of older files.
template <class R>
void ExpectPinned(const R& read, const std::vector<Pin<R>>& pins, int version) {
  // The message gives the row's 1-based place in its table, counting the later array elements and
  // the dropped rows, so a failure points to its row.
  for (size_t i = 0; i < pins.size(); ++i) {
    const Pin<R>& pin = pins[i];
    double expected = pin.In(version) ? pin.value : pin.old;
    // Dropped rows have no getter, and a NaN expectation would never compare equal, so both are
    // skipped rather than checked.
    if (!pin.get || std::isnan(expected)) continue;
    EXPECT_EQ(pin.get(read), expected) << "field " << i + 1;
  }
}

// Writes a 32-bit count followed by each value as 32 bits, the layout of the integer lists in the
// system file.
std::string Values32(std::initializer_list<int32_t> values) {
  std::string out = Le32(static_cast<uint32_t>(values.size()));
  for (int32_t v : values) out += Le32(static_cast<uint32_t>(v));
  return out;
}

// Writes a 32-bit count followed by one byte per value, the layout of the flag lists in the system
// file.
std::string Bytes(std::initializer_list<uint8_t> values) {
  std::string out = Le32(static_cast<uint32_t>(values.size()));
  for (uint8_t v : values) out += Byte(v);
  return out;
}

class OldLayoutTest : public ObjectFixture {
 protected:
  // The database lists are grown to nine entries after the base set-up, so indexes such as the
  // animation set 4 and the character effects 5 to 7 stored in the tables fall inside them.
  void SetUp() override {
    ObjectFixture::SetUp();
    // Room for the database indexes the tables store.
    db_.m_vAnimeSet.resize(9);
    db_.m_vCharaEffect.resize(9);
    db_.m_vEffect.resize(9);
    db_.m_vBgm.resize(9);
  }

  // Reads the file of a release: its version, then the record's bytes.
  template <class T>
  T ReadAt(int version, const std::string& record) {
    // The file opens with its version as a 32-bit field; the record's bytes follow directly after
    // it.
    T read = FromBytes<T>(Le32(static_cast<uint32_t>(version)) + record);
    // The reader has to take its version from the file; if it ignored the header, every gate would
    // be checked against the current layout.
    EXPECT_EQ(g_nReadVersion, version);
    return read;
  }
};

// The character table has gates at 168, 196, 201, 210 and 285. A file before 285 lacks the
// invincibility effect byte and reads 1 for it, while every other absent field reads 0.
TEST_F(OldLayoutTest, Characters) {
  using Rec = cEdChara;
  const std::vector<Pin<Rec>> pins = {
      PIN(m_nInheritPalette, 1, 0, 0, 0),
      PIN(m_nInheritIndex, 2, 0, 0, 0),
      PIN(m_nJudgeType, 1, 0, 1, 0),
      PIN(m_bLatch, 1, 0, 1, 0),
      PIN(m_bFaceRight, 1, 0, 1, 0),
      PIN(m_nCloneCount, 1, 0, 3, 0),
      PIN(m_nOffsetX, 2, 0, -12, 0),
      PIN(m_nOffsetXPerClone, 2, 0, 4, 0),
      PIN(m_nOffsetY, 2, 0, -5, 0),
      PIN(m_nOffsetYPerClone, 2, 0, 6, 0),
      PIN(m_bFlipOffsetX, 1, 0, 1, 0),
      PIN(m_bFlipOffsetY, 1, 0, 1, 0),
      PIN(m_nGraphicNo, 2, 0, 321, 0),
      PIN(m_nGraphicKind, 1, 0, 2, 0),
      PIN(m_nGraphicOffset, 2, 0, -7, 0),
      PIN(m_nAnimSet, 2, 0, 4, 0),
      PIN(m_nZ, 1, 0, 5, 0),
      PIN(m_bTransparent, 1, 0, 1, 0),
      PIN(m_nStartCharaEffect, 2, 0, 5, 0),
      PIN(m_nStartEffectMode, 1, 196, 2, 0),
      PIN(m_bStartEffectLoop, 1, 0, 0, 0),
      PIN(m_nDeathCharaEffect, 2, 0, 6, 0),
      PIN(m_nDeathEffectMode, 1, 196, 1, 0),
      PIN(m_nMarkMode, 1, 0, 2, 0),
      PIN(m_nMarkCell, 2, 0, 119, 0),
      PIN(m_nControl, 1, 0, 0, 0),
      PIN(m_nPlayerNo, 1, 0, 0, 0),
      PIN(m_nFaction, 1, 0, 7, 0),
      PIN(m_nCharaId, 1, 0, 99, 0),
      PIN(m_nFly, 1, 0, 3, 0),
      PIN(m_bFixDirection, 1, 0, 0, 0),
      PIN(m_nInvincible, 1, 0, 2, 0),
      PIN(m_nInvincibleEffect, 1, 285, 9, 1),
      PIN(m_bBlock, 1, 0, 1, 0),
      PIN(m_nGiant, 1, 0, 10, 0),
      PIN(m_bScrollSync, 1, 210, 1, 0),
      PIN(m_nSight, 1, 0, 4, 0),
      PIN(m_nSightRange, 1, 0, 40, 0),
      PIN(m_nHp, 4, 0, 42, 0),
      PIN(m_nSp, 4, 0, 999999, 0),
      PIN(m_nStopEase, 2, 0, 200, 0),
      PIN(m_nBodyHitRange, 1, 201, 1, 0),
      PIN(m_nBodyPower, 4, 0, -999999, 0),
      PIN(m_nBodyImpact, 1, 0, -20, 0),
      PIN(m_nBodyEffect, 2, 0, 7, 0),
      PIN(m_nDefense, 4, 168, 123456, 0),
      PIN(m_nImpactResist, 1, 0, 20, 0),
      PIN(m_nScore, 4, 0, -5000, 0),
      PIN(m_bTakeItem, 1, 0, 0, 0),
      PIN(m_bGroup, 1, 0, 1, 0),
      PIN(m_nGroupNo, 2, 0, 59, 0),
      PIN(m_nActRange, 1, 0, 3, 0),
      PIN(m_nActJudge, 1, 0, 2, 0),
  };
  // Reads the versions 167, 168, 195, 196, 200, 201, 209, 210, 284, 285 and the current one.
  for (int version : GateVersions(pins)) {
    SCOPED_TRACE(version);
    // The block, then the cell, the carried item, 37 inheritance flags, no conditions
    // and no flows.
    std::string tail = Le16(6) + Le16(9) + Le32(2) + Le32(37) + std::string(37, '\0') +
                       Le32(0) + Le32(0);
    // The name is the block's only string; the cell, item, inheritance flags and empty lists
    // follow the block.
    cEdChara read = ReadAt<cEdChara>(version, PinnedBlock(pins, version, {"chara"}) + tail);
    ExpectPinned(read, pins, version);
    EXPECT_EQ(read.m_strName, "chara");
    EXPECT_EQ(read.m_nCellX, 6);
    EXPECT_EQ(read.m_nCellY, 9);
    EXPECT_EQ(read.m_nCarriedItem, 2);
    // The inheritance flag count of 37 sets the list's size; its 37 zero bytes are the flags.
    EXPECT_EQ(read.m_bbInherit.size(), 37u);
  }
}

TEST_F(OldLayoutTest, Shots) {
  using Rec = cEdShot;
  // The formation and move parameters are three-element arrays: one PIN row and two PIN_NEXT rows
  // each, counted once in the block.
  const std::vector<Pin<Rec>> pins = {
      PIN(m_nCount, 1, 0, 12, 0),
      PIN(m_nFormation, 1, 0, 3, 0),
      PIN(m_anFormationParam[0], 2, 0, 100, 0),
      PIN_NEXT(m_anFormationParam[1], 2, 0, 200, 0),
      PIN_NEXT(m_anFormationParam[2], 2, 0, 999, 0),
      PIN(m_nAimTarget, 1, 671, 2, 0),
      PIN(m_nDirection, 1, 0, 5, 0),
      PIN(m_bAimAtTarget, 1, 0, 1, 0),
      PIN(m_nAngleOffset, 2, 0, -7200, 0),
      PIN(m_nAngleOffsetPerClone, 2, 0, 30, 0),
      PIN(m_bMirrorRotation, 1, 158, 1, 0),
      PIN(m_nSpread, 2, 0, 180, 0),
      PIN(m_bAngleMovesOrigin, 1, 0, 1, 0),
      PIN(m_nClones, 1, 0, 20, 0),
      PIN(m_nOriginX, 2, 0, -640, 0),
      PIN(m_nOriginXPerClone, 2, 0, 8, 0),
      PIN(m_nOriginY, 2, 0, 640, 0),
      PIN(m_nOriginYPerClone, 2, 0, -8, 0),
      PIN(m_bFlipOriginX, 1, 0, 0, 0),
      PIN(m_bFlipOriginY, 1, 0, 1, 0),
      PIN(m_nGraphicNo, 2, 0, 120, 0),
      PIN(m_nZ, 1, 0, 7, 0),
      PIN(m_bTransparent, 1, 0, 1, 0),
      PIN(m_bSameFaction, 1, 0, 0, 0),
      PIN(m_nFaction, 1, 0, 8, 0),
      PIN(m_nReserved1, 1, 0, 17, 0),
      PIN(m_nGiant, 1, 0, 9, 0),
      PIN(m_nReserved2, 1, 0, 18, 0),
      // A homing move type: files before 212 follow the auto-scroll with it.
      PIN(m_nMoveType, 1, 0, 5, 0),
      PIN(m_anMoveParam[0], 2, 0, 11, 0),
      PIN_NEXT(m_anMoveParam[1], 2, 0, 22, 0),
      PIN_NEXT(m_anMoveParam[2], 2, 0, 33, 0),
      PIN(m_bScrollSync, 1, 211, 1, 1),
      PIN(m_nSpeed, 2, 0, -200, 0),
      PIN(m_nSpeedPerClone, 2, 0, 3, 0),
      PIN(m_bAccelOn, 1, 213, 1, 0),
      PIN(m_nAccel, 2, 213, -150, 0),
      PIN(m_nAccelPerClone, 2, 213, 4, 0),
      PIN(m_nRange, 2, 0, 9999, 0),
      PIN(m_bRangeOn, 1, 0, 1, 0),
      PIN(m_nRangePerClone, 2, 0, -40, 0),
      PIN(m_bNoVanishAtEnd, 1, 0, 1, 0),
      PIN(m_bLifeOn, 1, 0, 1, 0),
      PIN(m_nLife, 2, 0, 999, 0),
      PIN(m_nLifePerClone, 2, 0, -99, 0),
      PIN(m_nPierceBlocks, 1, 0, 1, 0),
      PIN(m_nPierceCharas, 1, 0, 2, 0),
      PIN(m_nPierceBlockCharas, 1, 636, 3, 2),  // older files: as the characters
      PIN(m_nVanishOnShot, 1, 0, 1, 0),
      PIN(m_nVanishValue, 1, 0, 9, 0),
      PIN(m_nPower, 4, 0, 42, 0),
      PIN(m_nReserved3, 2, 0, 1234, 0),
      PIN(m_nImpact, 1, 0, -20, 0),
      PIN(m_nEffect, 2, 0, 7, 0),
      PIN(m_nItemPalette, 1, 0, 2, 0),
      PIN(m_nItemIndex, 2, 0, 300, 0),
      PIN(m_nBlockSummonMode, 1, 0, 2, 0),
      PIN(m_bFailIfPlayer, 1, 0, 1, 0),
      PIN(m_bFailIfEnemy, 1, 197, 0, 1),  // older files: as for the player
      PIN(m_nSummonPalette, 1, 0, 1, 0),
      PIN(m_nSummonIndex, 2, 0, 77, 0),
      PIN(m_nSummonFactionMode, 1, 0, 2, 0),
      PIN(m_bNoScore, 1, 0, 1, 0),
      PIN(m_bReverseFacing, 1, 0, 1, 0),
  };
  // The homing move type's upgrade at 212 has no row of its own, so 212 is given as an extra gate
  // to read 211 and 212 as well.
  for (int version : GateVersions(pins, {212})) {
    SCOPED_TRACE(version);
    // A shot is a block of numbers only, with no strings and nothing after it.
    ExpectPinned(ReadAt<cEdShot>(version, PinnedBlock(pins, version)), pins, version);
  }
}

TEST_F(OldLayoutTest, Moves) {
  using Rec = cEdMove;
  // The move table's gates are 158, 159 and 162; the turn speed factor is the one float64 and is
  // written as 2.5.
  const std::vector<Pin<Rec>> pins = {
      PIN(m_nDirMode, 1, 0, 1, 0),
      PIN(m_nDirection, 1, 0, 12, 0),
      PIN(m_nAngle, 2, 0, -7200, 0),
      PIN(m_nAnglePerClone, 2, 0, 15, 0),
      PIN(m_bMirrorRotation, 1, 158, 1, 0),
      PIN(m_bTargetXOn, 1, 0, 0, 0),
      PIN(m_bTargetYOn, 1, 0, 0, 0),
      PIN(m_nTargetX, 2, 0, -30, 0),
      PIN(m_nTargetY, 2, 0, 40, 0),
      PIN(m_nTargetXDots, 2, 0, -640, 0),
      PIN(m_nTargetYDots, 2, 0, 640, 0),
      PIN(m_nTargetMode, 1, 0, 3, 0),
      PIN(m_bUntilTarget, 1, 0, 0, 0),
      PIN(m_bNoHorizontal, 1, 0, 1, 0),
      PIN(m_bNoVertical, 1, 0, 1, 0),
      PIN(m_bFlipX, 1, 0, 0, 0),
      PIN(m_bFlipY, 1, 0, 1, 0),
      PIN(m_bReverseOnTurn, 1, 0, 0, 0),
      PIN(m_bAntiJitter, 1, 0, 1, 0),
      PIN(m_bKeepFacing, 1, 162, 1, 0),
      PIN(m_nTimingMode, 1, 0, 2, 0),
      PIN(m_nSpeed, 2, 0, -200, 0),
      PIN(m_nSpeedPerClone, 2, 0, 7, 0),
      PIN(m_nDistance, 2, 0, 64, 0),
      PIN(m_nDistancePerClone, 2, 0, -3, 0),
      PIN(m_nDistanceUnit, 1, 159, 1, 0),
      PIN(m_nRadius, 2, 0, 20, 0),
      PIN(m_nRadiusPerClone, 2, 0, 2, 0),
      PIN(m_bInertia, 1, 0, 1, 0),
      PIN(m_nMaxSpeed, 2, 0, 200, 0),
      PIN(m_dTurnSpeedFactor, 8, 0, 2.5, 0),
      PIN(m_bNoMoveAnime, 1, 162, 1, 0),
  };
  // Reads 157, 158, 159, 161, 162 and the current version.
  for (int version : GateVersions(pins)) {
    SCOPED_TRACE(version);
    ExpectPinned(ReadAt<cEdMove>(version, PinnedBlock(pins, version)), pins, version);
  }
}

// Flows: the numbers of every release, and the name from 676.
TEST_F(OldLayoutTest, Flows) {
  using Rec = cEdFlow;
  // Every row here is in every release, so GateVersions would only return the current version; the
  // loop names the two releases on either side of the name gate instead.
  const std::vector<Pin<Rec>> pins = {
      PIN(m_nFlowId, 1, 0, 26, 0),   PIN(m_nFlowGroup, 1, 0, 0, 0),
      PIN(m_bTestPlayOnly, 1, 0, 1, 0), PIN(m_nJudgeType, 1, 0, 1, 0),
      PIN(m_bLatch, 1, 0, 1, 0),     PIN(m_nTrigger, 1, 0, 2, 0),
      PIN(m_nKeyEase, 1, 0, 15, 0),  PIN(m_bHoldRepeat, 1, 0, 1, 0),
  };
  for (int version : {kVersionFlowName - 1, kVersionFlowName}) {
    SCOPED_TRACE(version);
    // Only from kVersionFlowName does the block carry a string; an older block has none.
    std::string block = version >= kVersionFlowName ? PinnedBlock(pins, version, {"memo"})
                                                     : PinnedBlock(pins, version);
    // No conditions, key conditions or commands.
    cEdFlow read = ReadAt<cEdFlow>(version, block + Le32(0) + Le32(0) + Le32(0));
    ExpectPinned(read, pins, version);
    // A flow read from a file without the name ends with an empty memo.
    EXPECT_EQ(read.m_strMemo, version >= kVersionFlowName ? "memo" : "");
  }
}

// The records of the database files, each with its list tail.
TEST_F(OldLayoutTest, DatabaseRecords) {
  {
    using Rec = cEdAnimeSet;
    // The fly shift starts at 119, so the set is read at 118, 119 and the current version.
    const std::vector<Pin<Rec>> pins = {PIN(m_nInvincibleShift, 4, 0, 14, 0),
                                        PIN(m_nBlockShift, 4, 0, 18, 0),
                                        PIN(m_nFlyShift, 4, 119, 21, 0)};
    for (int version : GateVersions(pins)) {
      SCOPED_TRACE("anime set " + std::to_string(version));
      // Four animations, each a name, the sample from 55 and one frame.
      std::string animes = Le32(4);
      for (int i = 0; i < 4; ++i) {
        // Each animation is a block of three fields (2, 1 and 2 bytes, the sample fields) with its
        // name, then a frame count of 1 and a frame block of three 32-bit values. Every version
        // read here is past 55, so this inner layout stays the same.
        animes += Block(3, Le16(7) + Byte(3) + Le16(2), {"a" + std::to_string(i)}) + Le32(1) +
                  Block(3, Le32(5) + Le32(6) + Le32(1));
      }
      cEdAnimeSet read = ReadAt<cEdAnimeSet>(version, PinnedBlock(pins, version, {"set"}) + animes);
      ExpectPinned(read, pins, version);
      EXPECT_EQ(read.m_strName, "set");
      ASSERT_EQ(read.m_vAnime.size(), 4u);
      EXPECT_EQ(read.m_vAnime[1].m_strName, "a1");
      // The frame's time is the second field of its block, 6 here.
      EXPECT_EQ(read.m_vAnime[3].m_vFrame[0].m_nTime, 6);
    }
  }
  {
    using Rec = cEdAnime;
    // A file before 55 lacks all three sample fields and reads a sample kind of 1, the others 0;
    // the set is read at 54, 55 and the current version.
    const std::vector<Pin<Rec>> pins = {PIN(m_nSampleNo, 2, 55, 119, 0),
                                        PIN(m_nSampleKind, 1, 55, 4, 1),
                                        PIN(m_nSampleStart, 2, 55, 19, 0)};
    for (int version : GateVersions(pins)) {
      SCOPED_TRACE("anime " + std::to_string(version));
      // Two frames follow the name, each a block of cell, time and command; the second field is
      // the time and the third the command flag.
      cEdAnime read = ReadAt<cEdAnime>(version, PinnedBlock(pins, version, {"anime"}) + Le32(2) +
                                                    Block(3, Le32(3) + Le32(4) + Le32(1)) +
                                                    Block(3, Le32(8) + Le32(9) + Le32(0)));
      ExpectPinned(read, pins, version);
      EXPECT_EQ(read.m_strName, "anime");
      ASSERT_EQ(read.m_vFrame.size(), 2u);
      EXPECT_EQ(read.m_vFrame[0].m_bCommand, 1);
      EXPECT_EQ(read.m_vFrame[1].m_nCell, 8);
      EXPECT_EQ(read.m_vFrame[1].m_nTime, 9);
    }
  }
  {
    using Rec = cEdBmpCharaExc;
    const std::vector<Pin<Rec>> pins = {PIN(m_bNameFromFile, 4, 152, 1, 0),
                                        PIN(m_bHuge, 4, 172, 1, 0),
                                        PIN(m_nHugeSize, 4, 172, 7, 2)};
    // The extra gate at 153 adds 152 and 153, around the release from which the name flag is kept.
    for (int version : GateVersions(pins, {153})) {
      SCOPED_TRACE("character bitmap " + std::to_string(version));
      cEdBmpCharaExc read =
          ReadAt<cEdBmpCharaExc>(version, PinnedBlock(pins, version, {"bmp", "b\\c.bmp"}));
      // The name-follows-file flag is kept from 153 only.
      std::vector<Pin<Rec>> expected = pins;
      // At 152 the file holds 1 for the name flag but the record is expected to read 0; at 151 the
      // field is absent and reads 0 anyway, and from 153 it reads 1.
      if (version < 153) expected[0].value = 0;
      ExpectPinned(read, expected, version);
      EXPECT_EQ(read.m_strName, "bmp");
      EXPECT_EQ(read.m_strPath, "b\\c.bmp");
    }
  }
  {
    using Rec = cEdSwordFrame;
    // The mirror flags start at 138; a frame without them reads a horizontal mirror of 1 and a
    // vertical mirror of 0.
    const std::vector<Pin<Rec>> frame = {
        PIN(m_nOffsetX, 4, 0, -320, 0), PIN(m_nOffsetY, 4, 0, 240, 0),
        PIN(m_bMirrorX, 4, 138, 0, 1),  PIN(m_bMirrorY, 4, 138, 1, 0),
        PIN(m_nDirection, 4, 0, 3, 0),  PIN(m_nSrcX, 4, 0, 639, 0),
        PIN(m_nSrcY, 4, 0, 479, 0),     PIN(m_nWidth, 4, 0, 640, 0),
        PIN(m_nHeight, 4, 0, 480, 0),   PIN(m_nTime, 4, 0, 999, 0),
    };
    // Besides the frame gates 137 and 138, the type is read at 150, 151, 152 and 153.
    for (int version : GateVersions(frame, {151, 153})) {
      SCOPED_TRACE("sword type " + std::to_string(version));
      // From 151 the sword type's block has one numeric field, written as 1, before its three
      // strings; older blocks have none.
      std::string block = version >= 151 ? Block(1, Le32(1), {"sword", "l.bmp", "r.bmp"})
                                         : Block(0, "", {"sword", "l.bmp", "r.bmp"});
      cEdSwordType read =
          ReadAt<cEdSwordType>(version, block + Le32(1) + PinnedBlock(frame, version));
      // The flag written as 1 is read as 1 only from 153; 151 and 152 read 0 although the file
      // holds 1.
      EXPECT_EQ(read.m_bNameFromFile, version >= 153 ? 1 : 0);
      EXPECT_EQ(read.m_strRightBmp, "r.bmp");
      ASSERT_EQ(read.m_vFrame.size(), 1u);
      ExpectPinned(read.m_vFrame[0], frame, version);
    }
  }
  for (int version : {150, 151, 152, 153}) {
    SCOPED_TRACE("media " + std::to_string(version));
    // As for sword types, the media flag is in the file from 151 but read as 1 only from 153.
    const int kept = version >= 153 ? 1 : 0;
    std::string flag = version >= 151 ? Le32(1) : "";
    const int fields = version >= 151 ? 1 : 0;
    // Effects: the flag, the cell size and the enlarging switch, then the frames.
    cEdEffect effect = ReadAt<cEdEffect>(
        version, Block(fields + 3, flag + Le32(48) + Le32(24) + Le32(1), {"fx", "e.bmp"}) + Le32(1) +
                     Block(2, Le32(3) + Le32(4)));
    EXPECT_EQ(effect.m_bNameFromFile, kept);
    EXPECT_EQ(effect.m_nCellWidth, 48);
    EXPECT_EQ(effect.m_nCellHeight, 24);
    EXPECT_EQ(effect.m_bAllowHuge, 1);
    EXPECT_EQ(effect.m_strPath, "e.bmp");
    ASSERT_EQ(effect.m_vFrame.size(), 1u);
    EXPECT_EQ(effect.m_vFrame[0].m_nTime, 4);
    // A sound before 151 is a block with no numeric fields and only its name and path.
    cEdSound sound = ReadAt<cEdSound>(version, Block(fields, flag, {"se", "s.wav"}));
    EXPECT_EQ(sound.m_bNameFromFile, kept);
    EXPECT_EQ(sound.m_strName, "se");
    EXPECT_EQ(sound.m_strPath, "s.wav");
  }
  // Character and screen effects: the kind, then the five parameters, in every release.
  cEdScrEffect scr = ReadAt<cEdScrEffect>(
      kDataVersion, Block(2, Le32(3) + Le32(1) + Le32(2) + Le32(3) + Le32(4) + Le32(5), {"scr"}));
  EXPECT_EQ(scr.m_nKind, 3);
  EXPECT_EQ(scr.m_anParam[4], 5);
  EXPECT_EQ(scr.m_strName, "scr");
}

TEST_F(OldLayoutTest, WorldMapEventPages) {
  using Rec = cEdEventPage;
  // Only the needed score is gated, at 209, so pages are read at 208, 209 and the current version.
  const std::vector<Pin<Rec>> pins = {
      PIN(m_nType, 4, 0, 2, 0),        PIN(m_nGraphic, 4, 0, 5, 0),
      PIN(m_nWorld, 4, 0, 999, 0),     PIN(m_bPassUncleared, 4, 0, 1, 0),
      PIN(m_bPlayCleared, 4, 0, 1, 0), PIN(m_nGameClear, 4, 0, 2, 0),
      PIN(m_nNeedWorld, 4, 0, 12, 0),  PIN(m_nVar, 4, 0, 13, 0),
      PIN(m_nVarValue, 4, 0, -999999, 0), PIN(m_nCompare, 4, 0, 4, 0),
      PIN(m_nNeedScore, 4, 209, 5000, 0),
  };
  for (int version : GateVersions(pins)) {
    SCOPED_TRACE(version);
    // The world name and the start stage are the block's two strings, in that order.
    cEdEventPage read = ReadAt<cEdEventPage>(version, PinnedBlock(pins, version, {"w1", "s.stgx"}));
    ExpectPinned(read, pins, version);
    EXPECT_EQ(read.m_strWorldName, "w1");
    EXPECT_EQ(read.m_strStartStage, "s.stgx");
  }
}

// System.dat: the settings block with its many gates and the dropped field of 221-259,
// the status items' own gates, and the lists that later releases added.
TEST_F(OldLayoutTest, SystemSettings) {
  using Rec = cEdSystem;
  // Rows whose upgrade depends on other fields carry kUnchecked as their old value and are checked
  // only where the file holds them; the depth rows at 670 swap which depth reads nonzero.
  const std::vector<Pin<Rec>> pins = {
      PIN(m_b1UpAtClear, 4, 185, 0, 1),
      PIN(m_nScorePer1Up, 4, 0, 777, 0),
      PIN(m_bHideInPause, 4, 0, 0, 0),
      PIN(m_bSymbolImage, 4, 0, 1, 0),
      PIN(m_nFont, 4, 205, 12, 60),
      PIN(m_bEvenSpacing, 4, 170, 1, 0),
      PIN(m_bTestFlowsAlways, 4, 113, 1, 0),
      PIN(m_bReplayKeys, 4, 184, 0, 1),
      PIN(m_bTitleImage, 4, 157, 1, 0),
      PIN(m_bStoryShareLives, 4, 0, 0, 0),
      PIN(m_bStoryMapAfterDeath, 4, 191, 2, 0),
      PIN(m_bStoryLivesOnMap, 4, 191, 3, 0),
      PIN(m_nChallengeWorlds, 4, 0, 55, 0),
      PIN(m_bChallengeAllOpen, 4, 0, 4, 0),
      PIN(m_bStoryHighScore, 4, 167, 5, 1),
      PIN(m_bStoryTotalScore, 4, 167, 6, 1),
      PIN(m_bStoryRestoreVars, 4, 188, 7, 1),
      PIN(m_bStoryRetryCleared, 4, 224, 8, 0),
      PIN(m_bChallengeHighScore, 4, 167, 9, 1),
      PIN(m_bChallengeTotalScore, 4, 167, 10, 1),
      PIN(m_bChallengeRestoreVars, 4, 188, 11, 1),
      PIN(m_bChallengeRetryCleared, 4, 224, 12, 0),
      PIN(m_bFreeRestoreVars, 4, 188, 13, 1),
      PIN(m_bTestRestoreVars, 4, 192, 14, 1),
      PIN(m_nBitmapFormat, 4, 187, 1, 0),
      PIN(m_abTransparent[0], 1, 187, 10, 0),
      PIN_NEXT(m_abTransparent[1], 1, 187, 20, 177),
      PIN_NEXT(m_abTransparent[2], 1, 187, 30, 0),
      PIN(m_bCompatAutoScroll, 4, 214, 15, 1),
      PIN_DROPPED(4, 221, 260),
      PIN(m_bCompatGiantFlying, 4, 261, 16, 1),
      PIN(m_bCommandKillEffect, 4, 272, 17, 0),
      PIN(m_bInvincibleEffect, 4, 287, 18, 0),
      PIN(m_nInvincibleSpeed, 4, 515, 19, 16),
      // Older files: on with 256-colour bitmaps only.
      PIN(m_bColorAnimation, 4, 289, 20, kUnchecked),
      PIN(m_bCompatFlowConditions, 4, 525, 21, 1),
      PIN(m_bCompatThunderbolt, 4, 555, 22, 1),
      // Older files: on up to 616 only.
      PIN(m_bCompatBlockSummons, 4, 637, 23, kUnchecked),
      PIN(m_bCompatKeyConditions, 4, 669, 24, 1),
      PIN(m_bCompatBlockRiding, 4, 677, 25, 1),
      PIN(m_nD3DDepth, 4, 670, 1, 0),
      PIN(m_nDDDepth, 4, 670, 0, 2),
  };
  // The releases that added a list or changed the status items.
  const int kStatusNumber = 204, kStatusThreshold = 587;
  // These releases change the lists after the settings block rather than its fields, so they have
  // no rows and are passed as extra gates.
  const std::initializer_list<int> listGates = {kVersionSystemRanking, kVersionSystemInfinite,
                                                kVersionSystemScreenLoop, kStatusNumber,
                                                kVersionSystemResetAfterDeath, kStatusThreshold,
                                                kVersionSystemRankingKinds};
  // Each string is written as a 32-bit length that counts a terminating NUL, then its characters
  // and the NUL: "w0" is length 3 and three bytes.
  auto strings = [](const char* prefix, int n) {
    std::string out = Le32(static_cast<uint32_t>(n));
    for (int i = 0; i < n; ++i) {
      std::string s = prefix + std::to_string(i);
      out += Le32(static_cast<uint32_t>(s.size() + 1)) + s + '\0';
    }
    return out;
  };
  // Each menu entry is a one-field block with its shown flag, alternating 0 and 1, and its text,
  // so entry 5 reads shown as 1.
  auto menu = [](const char* prefix, int n) {
    std::string out = Le32(static_cast<uint32_t>(n));
    for (int i = 0; i < n; ++i) out += Block(1, Le32(i % 2), {prefix + std::to_string(i)});
    return out;
  };
  for (int version : GateVersions(pins, listGates)) {
    SCOPED_TRACE(version);
    const int v = version;
    std::string file = PinnedBlock(pins, v, {"title"});
    // The 25 stock flags alternate 1 and 0 for the first eight and are 1 after that, so the check
    // of the first nine expects 1 - i % 2.
    file += Bytes({1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // The reset-after-death flags are only in files from their release; an older file still reads
    // a list of 25 with element 1 at 0.
    if (v >= kVersionSystemResetAfterDeath) {
      file += Bytes({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    }
    file += Le32(5);
    for (int i = 0; i < 5; ++i) {
      // Each status item starts with three fields, the third its digits (i + 3, so item 4 reads
      // 7); the show-number field adds one from 204 and the threshold pair adds two from 587.
      std::string fields = Le32(1) + Le32(0) + Le32(static_cast<uint32_t>(i + 3));
      int count = 3;
      if (v >= kStatusNumber) {
        fields += Le32(0);
        ++count;
      }
      if (v >= kStatusThreshold) {
        fields += Le32(50) + Le32(0);
        count += 2;
      }
      // The block's count follows the fields written: 3, 4 or 6.
      file += Block(count, fields, {"s" + std::to_string(i)});
    }
    file += Values32({3, 4, 6, 98});
    // Without this list in the file, the record reads {0, 0, 0, 1}.
    if (v >= kVersionSystemInfinite) file += Values32({1, 0, 1, 0});
    if (v >= kVersionSystemRanking) {
      file += Le32(4);
      // Four ranking entries, each a one-field block whose on flag is set only for entry 2,
      // followed by five item flags.
      for (int i = 0; i < 4; ++i) file += Block(1, Le32(i == 2)) + Bytes({0, 1, 0, 1, 1});
    }
    // 28 words, 17 sound names and the four screen music values are in every release.
    file += strings("w", 28) + strings("se", 17) + Values32({1, 0, 1, 0});
    // Without the screen loop flags in the file, all four read as 1.
    if (v >= kVersionSystemScreenLoop) file += Bytes({0, 1, 0, 0});
    file += menu("t", 7) + menu("m", 4) + menu("o", 6);
    // Without the ranking kind names, the record still holds four of them, whose text is then not
    // checked.
    if (v >= kVersionSystemRankingKinds) file += strings("r", 4);
    file += Le32(10);
    for (int i = 0; i < 10; ++i) {
      // Each ini item is a block of two fields, kind (1 only for item 8) and default (its index),
      // with a key and an empty second string.
      file += Block(2, Le32(i == 8) + Le32(static_cast<uint32_t>(i)), {"k" + std::to_string(i), ""});
    }

    cEdSystem read = ReadAt<cEdSystem>(v, file);
    ExpectPinned(read, pins, v);
    EXPECT_EQ(read.m_strTitle, "title");
    // Values no upgrade of an older file changes, and what the later lists hold when the
    // file lacks them.
    ASSERT_EQ(read.m_vbStock.size(), 25u);
    // Checks only the first nine stock flags, which cover the alternating part and its first
    // constant element.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(read.m_vbStock[i], 1 - i % 2) << "stock " << i;
    ASSERT_EQ(read.m_vbResetAfterDeath.size(), 25u);
    EXPECT_EQ(read.m_vbResetAfterDeath[1], v >= kVersionSystemResetAfterDeath ? 1 : 0);
    ASSERT_EQ(read.m_vStatusItem.size(), 5u);
    EXPECT_EQ(read.m_vStatusItem[4].m_nDigits, 7);
    EXPECT_EQ(read.m_vStatusItem[4].m_strLabel, "s4");
    // A status item read from a file before 204 shows its number, though every file from 204 holds
    // 0.
    EXPECT_EQ(read.m_vStatusItem[0].m_bShowNumber, v >= kStatusNumber ? 0 : 1);
    EXPECT_EQ(read.m_vStatusItem[0].m_nThreshold, v >= kStatusThreshold ? 50 : 0);
    EXPECT_EQ(read.m_vnLives, (cVector<int32_t>{3, 4, 6, 98}));
    EXPECT_EQ(read.m_vnInfinite,
              (v >= kVersionSystemInfinite ? cVector<int32_t>{1, 0, 1, 0} : cVector<int32_t>{0, 0, 0, 1}));
    ASSERT_EQ(read.m_vRanking.size(), 4u);
    if (v >= kVersionSystemRanking) {
      EXPECT_EQ(read.m_vRanking[2].m_bOn, 1);
      EXPECT_EQ(read.m_vRanking[0].m_vbItem[1], 1);
    }
    ASSERT_EQ(read.m_vstrWord.size(), 28u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(read.m_vstrWord[i], "w" + std::to_string(i));
    ASSERT_EQ(read.m_vstrSound.size(), 17u);
    EXPECT_EQ(read.m_vstrSound[16], "se16");
    EXPECT_EQ(read.m_vnScreenBgm, (cVector<int32_t>{1, 0, 1, 0}));
    EXPECT_EQ(read.m_vbScreenLoop,
              (v >= kVersionSystemScreenLoop ? cVector<uint8_t>{0, 1, 0, 0} : cVector<uint8_t>{1, 1, 1, 1}));
    ASSERT_EQ(read.m_vTitleMenu.size(), 7u);
    EXPECT_EQ(read.m_vTitleMenu[6].m_strText, "t6");
    EXPECT_EQ(read.m_vTitleMenu[5].m_bShow, 1);
    EXPECT_EQ(read.m_vWorldMenu[0].m_strText, "m0");
    ASSERT_EQ(read.m_vOptionMenu.size(), 6u);
    EXPECT_EQ(read.m_vOptionMenu[5].m_strText, "o5");
    ASSERT_EQ(read.m_vstrRankingKind.size(), 4u);
    if (v >= kVersionSystemRankingKinds) {
      EXPECT_EQ(read.m_vstrRankingKind[3], "r3");
    }
    ASSERT_EQ(read.m_vIniItem.size(), 10u);
    // The ini items are checked for their values only from 672; their count is checked at every
    // version.
    if (v >= 672) {
      EXPECT_EQ(read.m_vIniItem[8].m_nKind, 1);
      EXPECT_EQ(read.m_vIniItem[9].m_strKey, "k9");
      EXPECT_EQ(read.m_vIniItem[9].m_nDefault, 9);
    }
  }
}

// The stage's removal areas and background layers (records of their own in the stage
// file). Older backgrounds held two 4-byte values, read and dropped, in place of the
// scroll speeds (up to 60) or of the auto-scroll offsets (61).
TEST_F(OldLayoutTest, StageRemovalAreasAndBackgrounds) {
  {
    using Rec = cEdStageParam;
    // Only the left removal flag is in every release; the other three flags start at 125, and all
    // four limits are in every release.
    const std::vector<Pin<Rec>> pins = {
        PIN(m_bLeft, 4, 0, 1, 0),   PIN(m_bRight, 4, 125, 1, 0), PIN(m_bTop, 4, 125, 1, 0),
        PIN(m_bBottom, 4, 125, 1, 0), PIN(m_nLeft, 4, 0, 7, 0),  PIN(m_nRight, 4, 0, 8, 0),
        PIN(m_nTop, 4, 0, 9, 0),    PIN(m_nBottom, 4, 0, 99, 0),
    };
    for (int version : GateVersions(pins)) {
      SCOPED_TRACE("removal area " + std::to_string(version));
      ExpectPinned(ReadAt<cEdStageParam>(version, PinnedBlock(pins, version)), pins, version);
    }
  }
  using Rec = cEdBackground;
  // Before 61 a background held eight bytes, read and dropped, where the scroll speeds now are; at
  // 61 another eight follow the auto-scroll flags in place of the offsets. Files without the
  // speeds read 0.1, and files before 62 read show as 1 and colour 16.
  const std::vector<Pin<Rec>> pins = {
      PIN(m_bShow, 4, 62, 0, 1),
      PIN(m_bFillColor, 4, 0, 1, 0),
      PIN(m_nColor, 4, 0, 207, 16),
      PIN(m_bFront, 4, 0, 1, 0),
      PIN_DROPPED(8, 0, 61),
      PIN(m_dScrollX, 8, 61, 0.5, 0.1),
      PIN(m_dScrollY, 8, 61, -2.25, 0.1),
      PIN(m_bAutoScrollX, 4, 61, 1, 0),
      PIN(m_bAutoScrollY, 4, 61, 1, 0),
      PIN_DROPPED(8, 61, 62),
      PIN(m_dOffsetX, 8, 62, 3.0, 0),
      PIN(m_dOffsetY, 8, 62, -4.5, 0),
  };
  // Reads 60, 61, 62 and the current version, so each dropped range is seen from both sides.
  for (int version : GateVersions(pins)) {
    SCOPED_TRACE("background " + std::to_string(version));
    // The image name is the background block's only string.
    cEdBackground read = ReadAt<cEdBackground>(version, PinnedBlock(pins, version, {"back.bmp"}));
    ExpectPinned(read, pins, version);
    EXPECT_EQ(read.m_strImage, "back.bmp");
  }
}

}  // namespace
