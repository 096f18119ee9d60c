#pragma once
// The player's play state: the world-map position, lives, scores and the results of the
// last stage, the best score per stage, the challenge progress, the common variables, the
// stock of values carried from one stage to the next and the ranking name. One record is
// the live play state; two more hold the start states of the replay recorders. The same
// record fills a story save slot (user_data\story\StoryNN.dat), the challenge file and
// the last block of a replay file.
//
// Block: the fields (gated by release where noted below), the stage key and the ranking
// name; the save time (16 bytes); the carry-over marks (read from release 501 on); the
// carried characters; the best scores; the challenge entries; the world clear flags;
// the common variables.
#include <cstdint>
#include <string>

#include "base/checked.h"
#include "game/play/shell_services.h"  // the play genres
#include "project/chara.h"
#include "project/ed_data.h"

class cEdEventPage;
class cEdStageBase;

// The releases at which the block changed, oldest first.
constexpr int kVersionSaveBgmLoop = 166;
constexpr int kVersionSaveAutoSave = 169;
constexpr int kVersionSaveHpSp = 182;
constexpr int kVersionSaveReturnFlag = 190;
constexpr int kVersionSaveReturnCell = 191;
constexpr int kVersionSaveFacing = 194;
constexpr int kVersionSaveMarks = 501;  // the carry-over marks are read from here on
constexpr int kVersionSaveForcedStart = 678;
constexpr int kVersionSaveForcedDir = 679;

// Fixed lengths of the play state's vectors.
constexpr int kCarryKinds = 25;
constexpr int kWorldFlags = 1000;
constexpr int kCommonVars = 256;
constexpr int kSaveSlots = 99;
constexpr int32_t kInfiniteLives = 999999;

// The carried value kinds, as the System record's stock flags list them.
enum CarryKind {
  kCarryGraphic, kCarryAnimSet, kCarryZ, kCarryTransparent, kCarryEffect, kCarryFixDir,
  kCarryFly, kCarryInvincible, kCarryGiant, kCarryScrollSync, kCarrySight, kCarryHp,
  kCarrySp, kCarryMaxHp, kCarryMaxSp, kCarryBodyRange, kCarryBodyPower, kCarryBodyImpact,
  kCarryDefense, kCarryImpactResist, kCarryStopEase, kCarryFlows, kCarryTime, kCarryLives,
  kCarryBgm
};

// A local date and time with the layout of the Windows SYSTEMTIME (eight 16-bit fields).
struct cSaveTime {
  uint16_t wYear = 0;
  uint16_t wMonth = 0;
  uint16_t wDayOfWeek = 0;
  uint16_t wDay = 0;
  uint16_t wHour = 0;
  uint16_t wMinute = 0;
  uint16_t wSecond = 0;
  uint16_t wMilliseconds = 0;
};
static_assert(sizeof(cSaveTime) == 16, "the save time is stored as 16 bytes");
cSaveTime LocalSaveTime();

// The values carried for one player: a character record and five ints.
class cSaveChara : public cEdData {
 public:
  void RegisterFields(int version) override;
  // The five ints, then the character's block.
  void Read(std::FILE* file) override;
  void Write(std::FILE* file) override;

  cEdChara m_Chara;
  int32_t m_nHp = 0;
  int32_t m_nSp = 0;
  int32_t m_nTime = 0;
  int32_t m_nLives = 0;
  int32_t m_nBgm = 0;
};

// The best stage score of one stage key.
class cSaveEntry : public cEdData {
 public:
  void RegisterFields(int version) override;

  std::string m_strName;
  int32_t m_nValue = 0;
};

class cChallengeEntry : public cEdData {
 public:
  void RegisterFields(int version) override;

  int32_t m_bCleared = 0;
  int32_t m_nBest = 0;
};

// What the slot list shows of one save slot.
class cSlotHeader : public cEdData {
 public:
  void RegisterFields(int version) override;

  int32_t m_bUsed = 0;  // the slot file exists
  cSaveTime m_Time;     // its save time (not stored)
};

class cSaveData : public cEdData {
 public:
  cSaveData();
  void RegisterFields(int version) override;
  // The block, the upgrades of older releases, the fixed lengths, then Validate.
  void Read(std::FILE* file) override;
  // Validate, then the block.
  void Write(std::FILE* file) override;

  // Every registered value 0 and string empty; 25 marks 0, one default carried
  // character, 1000 world flags 0 with the first 1, 256 common variables 0, no best
  // scores or challenge entries, one unlocked challenge stage, no last slot, the name
  // "aaa".
  void Reset();
  // A position outside the world map becomes its start; the challenge entries take the
  // System record's number of challenge stages and the unlocked count at most that (and
  // at least 1); the last slot -1..98 (auto-save off without one); the ranking selection
  // 0..4.
  void Validate();

  // Reads a whole file into a copy of this record and takes the copy only when the file
  // read whole; the current page is dropped. 1 on success, 0 when the file cannot be
  // opened or is broken (the record is then unchanged).
  int LoadFile(const char* path);
  int SaveFile(const char* path);

  // Story slots n = 0..98. SaveSlot stores the local time and writes the slot; only a
  // slot written whole is marked used in the slot headers. 1 on success.
  int SaveSlot(int n);
  // Reads slot n and applies the lives rule of the story; 1 on success. 0 when the slot
  // file cannot be read whole (missing or damaged): the record is then unchanged.
  int LoadSlot(int n);
  // Reads user_data\challenge\Challenge.dat; 0 when it cannot be read, else the lives
  // rule of the challenge and 1.
  int LoadChallenge();
  int SaveChallenge();
  // Marks each header used when its slot file opens, with the slot's save time.
  static void LoadAllSlots(cVector<cSlotHeader>& headers);
  // The lives of a genre: infinite when the System record says so, else 999999 becomes
  // the genre's initial lives.
  void ApplyLivesRule(int genre);

  // Stores the stage key of a path and the areas flag.
  void SetStagePath(const char* path);

  // The carried values (the System record's stock flags choose the kinds).
  void StoreCarryOver(int player, const cEdChara& chara, int hp, int sp, int effectKind,
                      int effectParam1, int effectParam2, int timeLeft, int lives, int bgm);
  void RestoreCarryOver(int player, cEdChara& chara, cEdStageBase& stage);
  void RestoreCarryOverExtra(int player, int32_t* hp, int32_t* sp);
  void ClearCarryOverMarks();

  // The stage-start snapshot of the common variables, lives and stage score, and its
  // restore: full (a retry; replay playback) restores all three; otherwise the common
  // variables follow the genre's System setting and the stage score is always restored.
  // testPlay selects the setting of single-stage test play. Returns the stage score.
  void SaveStageStart();
  int RestoreOnMiss(int full, int genre, bool testPlay = false);
  // The total score and the results of the last area become 0 (replays, test play).
  void ClearResults();

  // Best stage scores by stage key and their total over the world map.
  void RecordBest(const std::string& stageKey, int score);
  int BestOf(const std::string& stageKey) const;
  void RecomputeTotal();
  // One more playthrough: the world flags cleared and the position at the map's start.
  void BeginNextPlaythrough();
  // A cleared challenge stage (counted from 1): its entry, the total score and the
  // unlocked count.
  void ClearChallenge(int stageNumber);

  // Moves the ranking selection among the result kinds the genre's ranking menu enables.
  void SelectEnabledItem(int genre, int steps);

  int32_t m_bCarryOver = 0;
  cVector<int32_t> m_vnCarryMark;
  cVector<cSaveChara> m_vCarryChara;
  int32_t m_nMapX = 0;
  int32_t m_nMapY = 0;
  // The world-map page of the stage being played: set when a stage is entered from the
  // map, null after any load. Its field in the file always holds 0.
  const cEdEventPage* m_pCurrentPage = nullptr;
  cVector<int32_t> m_vnWorldClear;
  int32_t m_nPlaythroughs = 0;
  cVector<int32_t> m_vnCommonVar;
  std::string m_strStageKey;
  int32_t m_nWorld = 0;  // story: the world; challenge: the stage number from 1
  int32_t m_nArea = 0;   // from 1
  int32_t m_nLivesOnEntry = 0;
  int32_t m_nLives = 0;
  int32_t m_nAreaScore = 0;
  int32_t m_nStageScore = 0;
  int32_t m_nTotalScore = 0;
  int32_t m_nTimeLeft = 0;
  int32_t m_nClearTime = 0;  // hundredths of a second
  int32_t m_nHpLeft = 0;
  int32_t m_nSpLeft = 0;
  int32_t m_bAreas = 0;  // the key was made from a name with "-1"
  int32_t m_nBgm = 0;
  int32_t m_bBgmLoop = 0;
  int32_t m_nMapFacing = 0;
  int32_t m_bReturnAfterMiss = 0;
  int32_t m_nReturnX = 0;
  int32_t m_nReturnY = 0;
  cVector<cSaveEntry> m_vBest;
  int32_t m_nUnlocked = 1;
  cVector<cChallengeEntry> m_vChallenge;
  // The stage-start snapshot (not stored).
  cVector<int32_t> m_vnSavedCommonVar;
  int32_t m_nSavedLives = 0;
  int32_t m_nSavedStageScore = 0;
  int32_t m_nLastSlot = -1;
  int32_t m_bAutoSave = 0;
  cSaveTime m_SaveTime;
  std::string m_strRankingName;
  int32_t m_bRankingShown = 0;
  int32_t m_nRankingSel = 0;
  int32_t m_bForcedStart = 0;
  int32_t m_nForcedX = 0;
  int32_t m_nForcedY = 0;
  int32_t m_nForcedDir = 0;

 private:
  int32_t m_nPageField = 0;  // the stored place of the current page
};

constexpr const char* kChallengePath = "user_data\\challenge\\Challenge.dat";

// "user_data\story\StoryNN.dat" with NN = n + 1 as two digits.
std::string MakeSlotPath(int n);

// The stage key of a path (see SetStagePath): up to the last "-1" followed by "." (the
// areas flag 1), else up to and including the last "."; "" without a ".".
std::string StageKeyOf(const std::string& path, int32_t* areas = nullptr);
// The key of a world-map page's start stage file: its extension removed, then the last
// "-1" replaced by "." or, without one, "." appended.
std::string StageKeyOfStart(const std::string& startStage);

// The live play state, the start states of the current and the previous replay
// recorder, and the slot headers.
cSaveData& PlayState();
cSaveData& ReplayStartState(int which);
cVector<cSlotHeader>& SlotHeaders();

class cMenuCursor;
// The menu cursor every screen shares (one zeroed level until a menu opens;
// ResetMenuCursor, game/play/shell_services.h, brings it back there).
cMenuCursor& MenuCursor();
