#pragma once
// Replays: a recording of player 1's two input words (the direction bits and the button
// bits) during one attempt at an area, as two independent run-length streams, with the
// attempt's random seed. Two recorders exist: the current attempt and the previous one,
// each with its start state (a play-state record).
//
// Replay file (user_data\rplx\<name>.rplx_690): version; the stage block as the stage
// was entered (ending with the stage end marker); the recorder block (u32 1, seed, u32 0;
// then u32 n + n 16-bit direction values, u32 n + n 16-bit button values, u32 n + n
// int32 direction counts, u32 n + n int32 button counts); from release 173 on the start
// state's play-state block.
#include <cstdint>
#include <string>

#include "base/checked.h"
#include "game/play/shell_services.h"  // the play modes
#include "project/ed_data.h"

class cGameStage;
class cSaveData;

// Files of this release or older hold no start state.
constexpr int kVersionReplayNoStartState = 172;
// The file extension of this release's replays.
constexpr const char* kReplayExtension = "rplx_690";
constexpr const char* kReplayFolder = "user_data\\rplx\\";

class cReplay : public cEdData {
 public:
  void RegisterFields(int version) override;
  // The block; refused (the file marked broken) unless every run count is above 0, each
  // stream has as many counts as values and both streams cover the same frames.
  void Read(std::FILE* file) override;
  void Write(std::FILE* file) override;

  // Appends one frame: each word extends its stream's last run or starts a new one.
  void Record(uint16_t direction, uint16_t buttons);
  // The next frame's words and 0, or 1 once either stream has run out.
  int Play(uint16_t* direction, uint16_t* buttons);
  // The streams and the seed, not the playback position.
  void CopyFrom(const cReplay& other);
  // Seed 0, the streams empty, the playback position at the start.
  void Reset();
  // Playback from the start.
  void Rewind();

  bool IsEmpty() const { return m_vDirValue.empty(); }

  // The recorder block alone, as a file of its own (the record base's Load and Save).
  using cEdData::Load;
  using cEdData::Save;

  // Writes a replay file: the stage block of the play stage over its start copy, this
  // recorder and the start state. 0 when the file cannot be written (an earlier file of
  // the name is then left whole).
  int Save(const char* path, cGameStage& stage, const cGameStage& startCopy,
           cSaveData& startState);
  // Reads a replay file into fresh records and takes them only when the whole file read:
  // the stage into the play stage and its start copy, the streams and seed into this
  // recorder (the playback position stays), and, for files of release 173 or later, the
  // start state. 0, with everything unchanged, when the file cannot be opened, ends
  // early, has no end marker after its stage block (release 173 or later) or holds
  // damaged streams.
  int Load(const char* path, cGameStage& stage, cGameStage& startCopy, cSaveData& startState);
  // The same from an open file whose version word was read (g_nReadVersion).
  int ReadFile(std::FILE* file, cGameStage& stage, cGameStage& startCopy,
               cSaveData& startState);

  cVector<uint16_t> m_vDirValue;
  cVector<uint16_t> m_vButtonValue;
  cVector<int32_t> m_vDirCount;
  cVector<int32_t> m_vButtonCount;
  int32_t m_nSeed = 0;
  int32_t m_nDirRun = 0;
  int32_t m_nButtonRun = 0;
  int32_t m_nDirPos = 0;
  int32_t m_nButtonPos = 0;
};

// The name proposed for saving a replay of a stage key: the key's file name with
// "_ab.rplx_690" in place of its extension, a and b 0..8 chosen as the first name that
// does not exist in user_data\rplx (the last one when all 81 exist). False, with no
// proposal, for an empty key or a name of 260 characters or more.
bool ProposeReplayName(std::string& proposal, const std::string& stageKey);

// The current (0) and the previous (1) attempt's recorder.
cReplay& Recorder(int which);

// The replay requests of the play scene and the title to the main window: WM_USER+3 (the
// replay load dialog, then cReplay::Load into the current recorder, the play stage, its
// start copy and the live play state) and WM_USER+4 (the save dialog for the current (0)
// or previous (1) attempt, then cReplay::Save). Each returns once the main window has
// answered. Until the game installs its own, a quiet stand-in answers 0.
class cReplayRequests {
 public:
  virtual ~cReplayRequests() = default;
  // 1 when a replay was loaded.
  virtual int LoadReplayFile() = 0;
  virtual void SaveReplay(int which) = 0;
};
cReplayRequests* SetReplayRequests(cReplayRequests* requests);
cReplayRequests& ReplayRequests();

// The title's "リプレイ" item: asks for the replay load dialog; 1 when a replay was loaded.
int RequestReplayFile();

// F1 (the current attempt) and F2 (the previous one) save a replay while playing. Checked
// every play frame (CheckReplaySaveKeys); 1 when a save ran this frame. Nothing happens
// in replay playback (play mode kModeReplay) or when the System record does not allow replay saving. An empty
// recording gives system sound 3, at most once every 60 frames while the key is held.
class cReplaySaveKeys {
 public:
  int Check(int playMode);

 private:
  int m_nGuard = 0;
};
