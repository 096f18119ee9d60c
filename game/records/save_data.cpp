/*
 * Implements the play-state record. This covers its versioned field block and the vectors after
 * it, slot and challenge files, and values carried over between stages. It also covers the
 * snapshot restored on a miss, best scores and challenge progress, and the ranking item cursor.
 * Read fills in what older releases lack, resizes the indexed vectors and runs Validate; Write
 * validates before writing. Saving a slot stamps the local time and updates the shared slot
 * headers. The program-wide instances (live play state, two replay start states, slot headers,
 * menu cursor) are function-local statics.
 */
#include "game/records/save_data.h"

#include <algorithm>
#include <ctime>

#include "base/menu_cursor.h"
#include "base/platform.h"
#include "base/report.h"
#include "game/records/record_file.h"
#include "game/records/text_format.h"
#include "project/record_list.h"
#include "project/stage.h"
#include "project/system_data.h"
#include "project/world_map.h"

// On Windows every field comes from GetLocalTime. Elsewhere the fields come from localtime_r and
// wMilliseconds keeps cSaveTime's default.
cSaveTime LocalSaveTime() {
  cSaveTime time;
#ifdef _WIN32
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  time.wYear = now.wYear;
  time.wMonth = now.wMonth;
  time.wDayOfWeek = now.wDayOfWeek;
  time.wDay = now.wDay;
  time.wHour = now.wHour;
  time.wMinute = now.wMinute;
  time.wSecond = now.wSecond;
  time.wMilliseconds = now.wMilliseconds;
#else
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0, so both are shifted to the calendar values.
  time.wYear = static_cast<uint16_t>(local.tm_year + 1900);
  time.wMonth = static_cast<uint16_t>(local.tm_mon + 1);
  time.wDayOfWeek = static_cast<uint16_t>(local.tm_wday);
  time.wDay = static_cast<uint16_t>(local.tm_mday);
  time.wHour = static_cast<uint16_t>(local.tm_hour);
  time.wMinute = static_cast<uint16_t>(local.tm_min);
  time.wSecond = static_cast<uint16_t>(local.tm_sec);
#endif
  return time;
}

// ---------------------------------------------------------------------------------------
// The small records

void cSaveChara::RegisterFields(int version) {
  (void)version;
  ClearFields();
  AddField(m_nHp);
  AddField(m_nSp);
  AddField(m_nTime);
  AddField(m_nLives);
  AddField(m_nBgm);
}

void cSaveChara::Read(std::FILE* file) {
  cEdData::Read(file);
  // The embedded character is read only after this record's own block has succeeded.
  if (!ReadFailed(file)) m_Chara.Read(file);
}

void cSaveChara::Write(std::FILE* file) {
  cEdData::Write(file);
  m_Chara.Write(file);
}

void cSaveEntry::RegisterFields(int version) {
  (void)version;
  ClearFields();
  AddField(m_nValue);
  AddString(m_strName);
}

void cChallengeEntry::RegisterFields(int version) {
  (void)version;
  ClearFields();
  AddField(m_bCleared);
  AddField(m_nBest);
}

void cSlotHeader::RegisterFields(int version) {
  (void)version;
  ClearFields();
  AddField(m_bUsed);
}

// ---------------------------------------------------------------------------------------
// The record and its block

cSaveData::cSaveData() { Reset(); }

// The order of these calls is the file layout. Each version test adds its fields only for files of
// that release or later, so moving a field or a threshold breaks reading files already written.
void cSaveData::RegisterFields(int version) {
  ClearFields();
  AddField(m_bCarryOver);
  AddField(m_nMapX);
  AddField(m_nMapY);
  AddField(m_nPageField);
  AddField(m_nPlaythroughs);
  AddField(m_nWorld);
  AddField(m_nArea);
  AddField(m_nLivesOnEntry);
  AddField(m_nLives);
  AddField(m_nAreaScore);
  AddField(m_nStageScore);
  AddField(m_nTotalScore);
  AddField(m_nTimeLeft);
  AddField(m_nClearTime);
  if (version >= kVersionSaveHpSp) {
    AddField(m_nHpLeft);
    AddField(m_nSpLeft);
  }
  AddField(m_bAreas);
  AddField(m_nBgm);
  if (version >= kVersionSaveBgmLoop) AddField(m_bBgmLoop);
  if (version >= kVersionSaveFacing) AddField(m_nMapFacing);
  if (version >= kVersionSaveReturnFlag) AddField(m_bReturnAfterMiss);
  if (version >= kVersionSaveReturnCell) {
    AddField(m_nReturnX);
    AddField(m_nReturnY);
  }
  AddField(m_nUnlocked);
  AddField(m_nLastSlot);
  if (version >= kVersionSaveAutoSave) AddField(m_bAutoSave);
  AddField(m_bRankingShown);
  AddField(m_nRankingSel);
  if (version >= kVersionSaveForcedStart) {
    AddField(m_bForcedStart);
    AddField(m_nForcedX);
    AddField(m_nForcedY);
  }
  if (version >= kVersionSaveForcedDir) AddField(m_nForcedDir);
  AddString(m_strStageKey);
  AddString(m_strRankingName);
}

void cSaveData::Read(std::FILE* file) {
  // The version is taken from the file's version word before any block is read; it decides the
  // optional parts below.
  int version = g_nReadVersion;
  cEdData::Read(file);
  // The save time is stored as the raw bytes of cSaveTime, so that struct's layout is part of the
  // file format.
  ReadBytes(file, &m_SaveTime, sizeof m_SaveTime);
  if (version >= kVersionSaveMarks) ReadValueVec(m_vnCarryMark, file);
  ReadRecordList(m_vCarryChara, file);
  ReadRecordList(m_vBest, file);
  ReadRecordList(m_vChallenge, file);
  ReadValueVec(m_vnWorldClear, file);
  ReadValueVec(m_vnCommonVar, file);
  // The page pointer and page field never come from a file; both are cleared after every read.
  m_pCurrentPage = nullptr;
  m_nPageField = 0;

  // What older releases did not store.
  if (version < kVersionSaveBgmLoop) m_bBgmLoop = 1;
  if (version < kVersionSaveAutoSave) m_bAutoSave = 0;
  if (version < kVersionSaveHpSp) {
    m_nHpLeft = 0;
    m_nSpLeft = 0;
  }
  if (version < kVersionSaveReturnFlag) m_bReturnAfterMiss = 0;
  // This uses <=, so files of the return-flag release itself also get a return cell of 0, 0.
  if (version <= kVersionSaveReturnFlag) {
    m_nReturnX = 0;
    m_nReturnY = 0;
  }
  if (version < kVersionSaveFacing) m_nMapFacing = 0;
  // Files older than the marks get every mark set, so each stocked kind counts as stored.
  if (version < kVersionSaveMarks) m_vnCarryMark.assign(kCarryKinds, 1);

  // The screens index these by kind, world and variable number.
  m_vnCarryMark.resize(kCarryKinds);
  m_vnWorldClear.resize(kWorldFlags);
  m_vnCommonVar.resize(kCommonVars);
  Validate();
}

void cSaveData::Write(std::FILE* file) {
  // Validating first means the file always holds in-range values; the page field is written as 0.
  Validate();
  m_nPageField = 0;
  cEdData::Write(file);
  WriteBytes(file, &m_SaveTime, sizeof m_SaveTime);
  // The marks are written only when the version being written holds them, matching the test on the
  // read side.
  if (g_nDataVersion >= kVersionSaveMarks) WriteValueVec(m_vnCarryMark, file);
  WriteRecordVec(m_vCarryChara, file);
  WriteRecordVec(m_vBest, file);
  WriteRecordVec(m_vChallenge, file);
  WriteValueVec(m_vnWorldClear, file);
  WriteValueVec(m_vnCommonVar, file);
}

void cSaveData::Reset() {
  Clear();
  m_vnCarryMark.assign(kCarryKinds, 0);
  // One carried character is kept, for player 0; StoreCarryOver indexes it by player.
  m_vCarryChara.assign(1, cSaveChara());
  m_vnWorldClear.assign(kWorldFlags, 0);
  // World 0 starts with its flag set; every other world flag starts at 0.
  m_vnWorldClear[0] = 1;
  m_vnCommonVar.assign(kCommonVars, 0);
  m_vBest.clear();
  m_vChallenge.clear();
  m_nUnlocked = 1;
  // -1 means no slot has been used; Validate also turns auto-save off in that case.
  m_nLastSlot = -1;
  m_strRankingName = "aaa";
  m_pCurrentPage = nullptr;
}

void cSaveData::Validate() {
  const cEdWorldMap& map = WorldMap();
  // A map position outside the world map falls back to the map's start cell.
  if (m_nMapX < 0 || m_nMapX >= map.m_nWidth) m_nMapX = map.m_nStartX;
  if (m_nMapY < 0 || m_nMapY >= map.m_nHeight) m_nMapY = map.m_nStartY;
  int stages = std::max(SystemData().m_nChallengeWorlds, 0);
  // Challenge progress is sized to the system's number of challenge worlds, with a negative count
  // treated as 0.
  m_vChallenge.resize(static_cast<size_t>(stages));
  // Example: 5 worlds with unlocked 9 gives 5, and 0 worlds still gives 1.
  m_nUnlocked = std::max(std::min(m_nUnlocked, stages), 1);
  if (m_nLastSlot < -1 || m_nLastSlot >= kSaveSlots) m_nLastSlot = -1;
  if (m_nLastSlot == -1) m_bAutoSave = 0;
  m_nRankingSel = std::clamp(m_nRankingSel, 0, kRankItemCount - 1);
}

int cSaveData::LoadFile(const char* path) { return LoadWhole(*this, path); }

int cSaveData::SaveFile(const char* path) { return SaveReported(*this, path); }

// ---------------------------------------------------------------------------------------
// Slots and the challenge file

std::string MakeSlotPath(int n) {
  // Slot n is named with n + 1, so slot numbers in file names count from 1.
  return std::string("user_data\\story\\Story") + FormatNumber(n + 1, 2, true, false) + ".dat";
}

int cSaveData::SaveSlot(int n) {
  // The time is stamped before saving so the file and the header agree; the header changes only
  // when the save succeeds.
  m_SaveTime = LocalSaveTime();
  if (!SaveFile(MakeSlotPath(n).c_str())) return 0;
  cSlotHeader& header = SlotHeaders()[n];
  header.m_bUsed = 1;
  header.m_Time = m_SaveTime;
  return 1;
}

int cSaveData::LoadSlot(int n) {
  if (!LoadFile(MakeSlotPath(n).c_str())) return 0;
  // After a load, the system's lives settings override what the file held.
  ApplyLivesRule(kGenreStory);
  return 1;
}

int cSaveData::LoadChallenge() {
  if (!LoadFile(kChallengePath)) return 0;
  ApplyLivesRule(kGenreChallenge);
  return 1;
}

int cSaveData::SaveChallenge() { return SaveFile(kChallengePath); }

void cSaveData::LoadAllSlots(cVector<cSlotHeader>& headers) {
  // One scratch record is reused for every slot; only its save time is taken into the header.
  cSaveData scratch;
  for (size_t i = 0; i < headers.size(); ++i) {
    cSlotHeader& header = headers[static_cast<int>(i)];
    std::FILE* file = FileOpenRead(MakeSlotPath(static_cast<int>(i)).c_str());
    // A slot whose file cannot be opened is marked unused.
    if (!file) {
      header.m_bUsed = 0;
      continue;
    }
    header.m_bUsed = 1;
    scratch.Read(file);
    header.m_Time = scratch.m_SaveTime;
    FileClose(file);
  }
}

void cSaveData::ApplyLivesRule(int genre) {
  const cEdSystem& system = SystemData();
  // When the genre is set to infinite, both counts become kInfiniteLives. Otherwise a stored
  // infinite count is replaced by the genre's configured lives, and a finite count is kept.
  if (system.m_vnInfinite[genre]) {
    m_nLivesOnEntry = kInfiniteLives;
    m_nLives = kInfiniteLives;
  } else if (m_nLives == kInfiniteLives) {
    m_nLives = system.m_vnLives[genre];
  }
}

// ---------------------------------------------------------------------------------------
// Stage keys

namespace {

// The position of the last "-1" in text, or npos.
size_t FindLastAreaSuffix(const std::string& text) {
  return text.size() < 2 ? std::string::npos : text.rfind("-1");
}

}  // namespace

std::string StageKeyOf(const std::string& path, int32_t* areas) {
  if (areas) *areas = 0;
  // Examples: "dir\stage-1.stg" gives "dir\stage." with areas 1; "dir\x.stg" gives "dir\x." with
  // areas 0; a path with neither "-1" nor a dot gives an empty key.
  size_t suffix = FindLastAreaSuffix(path);
  if (suffix != std::string::npos) {
    if (areas) *areas = 1;
    return path.substr(0, suffix) + ".";
  }
  size_t dot = path.rfind('.');
  return dot == std::string::npos ? std::string() : path.substr(0, dot + 1);
}

// The extension is cut before the "-1" is looked for: "w-1.stg" gives "w.", "x.stg" gives "x." and
// "x" gives "x.". These match the keys StageKeyOf makes.
std::string StageKeyOfStart(const std::string& startStage) {
  std::string key = startStage;
  size_t dot = key.rfind('.');
  if (dot != std::string::npos) key.resize(dot);
  size_t suffix = FindLastAreaSuffix(key);
  if (suffix != std::string::npos) return key.substr(0, suffix) + ".";
  return key + ".";
}

void cSaveData::SetStagePath(const char* path) {
  // A null path is treated as empty and gives an empty key.
  m_strStageKey = StageKeyOf(path ? path : "", &m_bAreas);
}

// ---------------------------------------------------------------------------------------
// The stock of carried values

namespace {

// Copies the character fields of each kind; kinds held in cSaveChara's own ints copy
// nothing here.
using FieldCopy = void (*)(cEdChara& to, const cEdChara& from);
// Indexed by carry kind, so the entries must stay in kind order. A null entry is for a kind held
// in cSaveChara's own ints; both callers' switches must handle every such kind before falling to
// the default, which calls the table.
const FieldCopy kCarryFields[kCarryKinds] = {
    [](cEdChara& to, const cEdChara& from) {
      to.m_nGraphicNo = from.m_nGraphicNo;
      to.m_nGraphicKind = from.m_nGraphicKind;
      to.m_nGraphicOffset = from.m_nGraphicOffset;
    },
    [](cEdChara& to, const cEdChara& from) { to.m_nAnimSet = from.m_nAnimSet; },
    [](cEdChara& to, const cEdChara& from) { to.m_nZ = from.m_nZ; },
    [](cEdChara& to, const cEdChara& from) { to.m_bTransparent = from.m_bTransparent; },
    [](cEdChara& to, const cEdChara& from) {
      to.m_nStartCharaEffect = from.m_nStartCharaEffect;
      to.m_nStartEffectMode = from.m_nStartEffectMode;
      to.m_bStartEffectLoop = from.m_bStartEffectLoop;
    },
    [](cEdChara& to, const cEdChara& from) { to.m_bFixDirection = from.m_bFixDirection; },
    [](cEdChara& to, const cEdChara& from) { to.m_nFly = from.m_nFly; },
    [](cEdChara& to, const cEdChara& from) { to.m_nInvincible = from.m_nInvincible; },
    [](cEdChara& to, const cEdChara& from) { to.m_nGiant = from.m_nGiant; },
    [](cEdChara& to, const cEdChara& from) { to.m_bScrollSync = from.m_bScrollSync; },
    [](cEdChara& to, const cEdChara& from) {
      to.m_nSight = from.m_nSight;
      to.m_nSightRange = from.m_nSightRange;
    },
    nullptr,  // remaining HP
    nullptr,  // remaining SP
    [](cEdChara& to, const cEdChara& from) { to.m_nHp = from.m_nHp; },
    [](cEdChara& to, const cEdChara& from) { to.m_nSp = from.m_nSp; },
    [](cEdChara& to, const cEdChara& from) { to.m_nBodyHitRange = from.m_nBodyHitRange; },
    [](cEdChara& to, const cEdChara& from) { to.m_nBodyPower = from.m_nBodyPower; },
    [](cEdChara& to, const cEdChara& from) { to.m_nBodyImpact = from.m_nBodyImpact; },
    [](cEdChara& to, const cEdChara& from) { to.m_nDefense = from.m_nDefense; },
    [](cEdChara& to, const cEdChara& from) { to.m_nImpactResist = from.m_nImpactResist; },
    [](cEdChara& to, const cEdChara& from) { to.m_nStopEase = from.m_nStopEase; },
    [](cEdChara& to, const cEdChara& from) { to.m_vFlow = from.m_vFlow; },
    nullptr,  // remaining time
    nullptr,  // lives
    nullptr,  // BGM
};

bool StockFlag(int kind) { return SystemData().m_vbStock[kind] != 0; }

}  // namespace

void cSaveData::StoreCarryOver(int player, const cEdChara& chara, int hp, int sp,
                               int effectKind, int effectParam1, int effectParam2,
                               int timeLeft, int lives, int bgm) {
  // The carry-over flag is set even when the system stocks no kind at all.
  m_bCarryOver = 1;
  cSaveChara& stored = m_vCarryChara[player];
  for (int kind = 0; kind < kCarryKinds; ++kind) {
    if (!StockFlag(kind)) continue;
    switch (kind) {
      // The effect comes from the passed-in live values, not from the character's start-effect
      // fields. Restoring copies it back through the table.
      case kCarryEffect:  // the effect running on the live player
        stored.m_Chara.m_nStartCharaEffect = static_cast<int16_t>(effectKind);
        stored.m_Chara.m_nStartEffectMode = static_cast<int8_t>(effectParam1);
        stored.m_Chara.m_bStartEffectLoop = static_cast<uint8_t>(effectParam2);
        break;
      case kCarryHp: stored.m_nHp = hp; break;
      case kCarrySp: stored.m_nSp = sp; break;
      case kCarryTime: stored.m_nTime = timeLeft; break;
      case kCarryLives: stored.m_nLives = lives; break;
      case kCarryBgm: stored.m_nBgm = bgm; break;
      default: kCarryFields[kind](stored.m_Chara, chara); break;
    }
    // A kind is marked only when it was stocked and stored here; RestoreCarryOver skips unmarked
    // kinds.
    m_vnCarryMark[kind] = 1;
  }
}

void cSaveData::RestoreCarryOver(int player, cEdChara& chara, cEdStageBase& stage) {
  if (!m_bCarryOver) return;
  const cSaveChara& stored = m_vCarryChara[player];
  for (int kind = 0; kind < kCarryKinds; ++kind) {
    // A kind is restored only when the system stocks it now and it was marked when stored or
    // loaded.
    if (!StockFlag(kind) || !m_vnCarryMark[kind]) continue;
    switch (kind) {
      case kCarryHp:
      // HP and SP are handed back by RestoreCarryOverExtra through its pointers, not copied into
      // the character.
      case kCarrySp: break;  // RestoreCarryOverExtra
      case kCarryTime: stage.m_nTimeLimit = stored.m_nTime; break;
      case kCarryLives: m_nLives = stored.m_nLives; break;
      case kCarryBgm: stage.m_nBgm = stored.m_nBgm; break;
      case kCarryGraphic:
        kCarryFields[kind](chara, stored.m_Chara);
        // A stored graphic number of 0 is raised to 1.
        if (chara.m_nGraphicNo == 0) chara.m_nGraphicNo = 1;
        break;
      default: kCarryFields[kind](chara, stored.m_Chara); break;
    }
  }
}

void cSaveData::RestoreCarryOverExtra(int player, int32_t* hp, int32_t* sp) {
  if (!m_bCarryOver) return;
  const cSaveChara& stored = m_vCarryChara[player];
  if (StockFlag(kCarryHp) && m_vnCarryMark[kCarryHp]) *hp = stored.m_nHp;
  if (StockFlag(kCarrySp) && m_vnCarryMark[kCarrySp]) *sp = stored.m_nSp;
}

void cSaveData::ClearCarryOverMarks() {
  const cEdSystem& system = SystemData();
  for (int kind = 0; kind < kCarryKinds; ++kind) {
    // Kinds set to reset after death lose their marks, so later restores skip them; the stored
    // values themselves stay.
    if (system.m_vbResetAfterDeath[kind]) m_vnCarryMark[kind] = 0;
  }
}

// ---------------------------------------------------------------------------------------
// Stage start, misses and results

void cSaveData::SaveStageStart() {
  // The stage-start snapshot that RestoreOnMiss goes back to.
  m_vnSavedCommonVar = m_vnCommonVar;
  m_nSavedLives = m_nLives;
  m_nSavedStageScore = m_nStageScore;
}

int cSaveData::RestoreOnMiss(int full, int genre, bool testPlay) {
  bool restoreVars = true;
  // A full restore always brings back the lives and the variables. Otherwise the per-genre setting
  // decides the variables, and an unknown genre restores them. The stage score is restored in
  // every case.
  if (full) {
    m_nLives = m_nSavedLives;
  } else {
    const cEdSystem& system = SystemData();
    if (testPlay) {
      restoreVars = system.m_bTestRestoreVars != 0;
    } else if (genre == kGenreStory) {
      restoreVars = system.m_bStoryRestoreVars != 0;
    } else if (genre == kGenreChallenge) {
      restoreVars = system.m_bChallengeRestoreVars != 0;
    } else if (genre == kGenreFree) {
      restoreVars = system.m_bFreeRestoreVars != 0;
    }
  }
  if (restoreVars) m_vnCommonVar = m_vnSavedCommonVar;
  m_nStageScore = m_nSavedStageScore;
  return m_nStageScore;
}

void cSaveData::ClearResults() {
  m_nTotalScore = 0;
  m_nTimeLeft = 0;
  m_nClearTime = 0;
  m_nHpLeft = 0;
  m_nSpLeft = 0;
}

// ---------------------------------------------------------------------------------------
// Best scores, playthroughs and challenge progress

void cSaveData::RecordBest(const std::string& stageKey, int score) {
  for (cSaveEntry& entry : m_vBest) {
    if (entry.m_strName != stageKey) continue;
    // The total grows only by the improvement. Example: best 300 and score 500 add 200 and store
    // 500; a score of 200 changes nothing. An unknown key adds a new entry and its whole score.
    if (entry.m_nValue < score) {
      m_nTotalScore += score - entry.m_nValue;
      entry.m_nValue = score;
    }
    return;
  }
  cSaveEntry entry;
  entry.m_strName = stageKey;
  entry.m_nValue = score;
  m_vBest.push_back(entry);
  m_nTotalScore += score;
}

int cSaveData::BestOf(const std::string& stageKey) const {
  for (const cSaveEntry& entry : m_vBest) {
    if (entry.m_strName == stageKey) return entry.m_nValue;
  }
  // A stage with no entry reads as 0.
  return 0;
}

void cSaveData::RecomputeTotal() {
  std::vector<std::string> keys;
  for (const cEdEvent& event : WorldMap().m_vEvent) {
    for (const cEdEventPage& page : event.m_vPage) {
      // Only pages of type 0 give stage keys, made with StageKeyOfStart so they match keys from
      // StageKeyOf. Best entries under any other key are left out of the total.
      if (page.m_nType == 0) keys.push_back(StageKeyOfStart(page.m_strStartStage));
    }
  }
  int total = 0;
  for (const cSaveEntry& entry : m_vBest) {
    if (std::find(keys.begin(), keys.end(), entry.m_strName) != keys.end()) {
      total += entry.m_nValue;
    }
  }
  m_nTotalScore = total;
}

void cSaveData::BeginNextPlaythrough() {
  ++m_nPlaythroughs;
  // Every world flag is cleared, including world 0's, which Reset had set.
  std::fill(m_vnWorldClear.begin(), m_vnWorldClear.end(), 0);
  m_nMapX = WorldMap().m_nStartX;
  m_nMapY = WorldMap().m_nStartY;
}

void cSaveData::ClearChallenge(int stageNumber) {
  // stageNumber counts from 1 and must lie within m_vChallenge, which Validate sized to the
  // challenge worlds.
  cChallengeEntry& entry = m_vChallenge[stageNumber - 1];
  entry.m_bCleared = 1;
  if (entry.m_nBest < m_nStageScore) {
    m_nTotalScore += m_nStageScore - entry.m_nBest;
    entry.m_nBest = m_nStageScore;
  }
  if (stageNumber >= m_nUnlocked) {
    // Example: with 5 worlds, clearing stage 3 while 3 is unlocked unlocks 4; clearing 5 stays at
    // min(6, 5) = 5.
    m_nUnlocked = std::min(stageNumber + 1, SystemData().m_nChallengeWorlds);
  }
}

void cSaveData::SelectEnabledItem(int genre, int steps) {
  const cVector<uint8_t>& items = SystemData().m_vRanking[genre].m_vbItem;
  auto enabled = [&items](int kind) { return items[kind] != 0; };
  bool any = false;
  for (int kind = 0; kind < kRankItemCount; ++kind) any = any || enabled(kind);
  // With no item enabled, the selection is left unchanged.
  if (!any) return;
  auto next = [](int kind, int step) {
    // Adding kRankItemCount keeps the modulo non-negative when stepping back from 0.
    return (kind + step + kRankItemCount) % kRankItemCount;
  };
  int sel = std::clamp(m_nRankingSel, 0, kRankItemCount - 1);
  // A step count of 0 only moves a disabled selection forward to the next enabled item. Example:
  // with items {1, 0, 1, 0, 0} and selection 1, it moves to 2.
  if (steps == 0) {
    while (!enabled(sel)) sel = next(sel, 1);
  }
  int step = steps > 0 ? 1 : -1;
  // Each step skips disabled items. Example: with items {1, 0, 1, 0, 0}, from 0 one step forward
  // lands on 2, and one step back passes 4 and 3 to land on 2.
  for (int n = 0; n < std::abs(steps); ++n) {
    do {
      sel = next(sel, step);
    } while (!enabled(sel));
  }
  m_nRankingSel = sel;
}

// ---------------------------------------------------------------------------------------
// The program's records

cSaveData& PlayState() {
  static cSaveData state;
  return state;
}

cSaveData& ReplayStartState(int which) {
  static cSaveData states[2];
  // Any nonzero `which` selects the previous attempt's start state.
  return states[which == 0 ? 0 : 1];
}

cVector<cSlotHeader>& SlotHeaders() {
  // Sized to kSaveSlots once; SaveSlot indexes it by slot number.
  static cVector<cSlotHeader> headers(kSaveSlots);
  return headers;
}

cMenuCursor& MenuCursor() {
  // The cursor starts with one level pushed, holding 0.
  static cMenuCursor cursor = [] {
    cMenuCursor made;
    made.Push(0);
    return made;
  }();
  return cursor;
}
