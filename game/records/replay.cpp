#include "game/records/replay.h"

#include <cstdio>

#include "base/paths.h"
#include "game/play/play_services.h"
#include "game/play/play_stage.h"
#include "game/records/save_data.h"
#include "project/record_list.h"
#include "project/system_data.h"

void cReplay::RegisterFields(int version) {
  (void)version;
  ClearFields();
  AddField(m_nSeed);
}

namespace {

// The frames a stream covers, or -1 when a run count is 0 or below or the counts and
// values differ in number.
int64_t StreamFrames(const cVector<uint16_t>& values, const cVector<int32_t>& counts) {
  // A stream whose value and count vectors differ in length is rejected outright.
  if (values.size() != counts.size()) return -1;
  int64_t frames = 0;
  for (int32_t count : counts) {
    // A run count of 0 or below is rejected, because PlayWord would then never leave that run in
    // the normal way.
    if (count <= 0) return -1;
    frames += count;
  }
  return frames;
}

}  // namespace

void cReplay::Read(std::FILE* file) {
  cEdData::Read(file);
  ReadValueVec(m_vDirValue, file);
  ReadValueVec(m_vButtonValue, file);
  ReadValueVec(m_vDirCount, file);
  ReadValueVec(m_vButtonCount, file);
  if (ReadFailed(file)) return;
  int64_t dirFrames = StreamFrames(m_vDirValue, m_vDirCount);
  int64_t buttonFrames = StreamFrames(m_vButtonValue, m_vButtonCount);
  // Both streams must cover the same number of frames so Play runs out of both together. Example:
  // direction counts {3, 2} and button counts {5} both cover 5 frames and are accepted.
  if (dirFrames < 0 || dirFrames != buttonFrames) MarkReadFailed(file);
}

void cReplay::Write(std::FILE* file) {
  cEdData::Write(file);
  WriteValueVec(m_vDirValue, file);
  WriteValueVec(m_vButtonValue, file);
  WriteValueVec(m_vDirCount, file);
  WriteValueVec(m_vButtonCount, file);
}

namespace {

// Example: recording 4, 4, 7 gives values {4, 7} and counts {2, 1}.
void RecordWord(cVector<uint16_t>& values, cVector<int32_t>& counts, uint16_t word) {
  if (!values.empty() && values.back() == word) {
    ++counts.back();
  } else {
    values.push_back(word);
    counts.push_back(1);
  }
}

// Returns the current run's value and advances pos; once pos reaches the run's count, pos goes
// back to 0 and run moves on. The caller must check that run is in bounds first.
uint16_t PlayWord(const cVector<uint16_t>& values, const cVector<int32_t>& counts,
                  int32_t& run, int32_t& pos) {
  uint16_t word = values[run];
  if (++pos >= counts[run]) {
    pos = 0;
    ++run;
  }
  return word;
}

}  // namespace

void cReplay::Record(uint16_t direction, uint16_t buttons) {
  RecordWord(m_vDirValue, m_vDirCount, direction);
  RecordWord(m_vButtonValue, m_vButtonCount, buttons);
}

int cReplay::Play(uint16_t* direction, uint16_t* buttons) {
  // Checks both the value and the count vectors of each stream, so PlayWord never indexes past
  // either of them.
  if (static_cast<size_t>(m_nDirRun) >= m_vDirValue.size() ||
      static_cast<size_t>(m_nButtonRun) >= m_vButtonValue.size() ||
      static_cast<size_t>(m_nDirRun) >= m_vDirCount.size() ||
      static_cast<size_t>(m_nButtonRun) >= m_vButtonCount.size()) {
    return 1;
  }
  *direction = PlayWord(m_vDirValue, m_vDirCount, m_nDirRun, m_nDirPos);
  *buttons = PlayWord(m_vButtonValue, m_vButtonCount, m_nButtonRun, m_nButtonPos);
  return 0;
}

// The playback cursors are not copied; call Rewind before playing.
void cReplay::CopyFrom(const cReplay& other) {
  m_vDirValue = other.m_vDirValue;
  m_vButtonValue = other.m_vButtonValue;
  m_vDirCount = other.m_vDirCount;
  m_vButtonCount = other.m_vButtonCount;
  m_nSeed = other.m_nSeed;
}

void cReplay::Reset() {
  Clear();
  m_vDirValue.clear();
  m_vButtonValue.clear();
  m_vDirCount.clear();
  m_vButtonCount.clear();
  Rewind();
}

void cReplay::Rewind() {
  m_nDirRun = 0;
  m_nButtonRun = 0;
  m_nDirPos = 0;
  m_nButtonPos = 0;
}

int cReplay::Save(const char* path, cGameStage& stage, const cGameStage& startCopy,
                  cSaveData& startState) {
  // The block order (stage, recorder, start state) must match what ReadFile reads.
  return SaveFileSafely(path, [&](std::FILE* file) {
    WriteStageToReplay(stage, file, startCopy);
    Write(file);
    startState.Write(file);
  });
}

int cReplay::Load(const char* path, cGameStage& stage, cGameStage& startCopy,
                  cSaveData& startState) {
  std::FILE* file = FileOpenRead(path);
  if (!file) return 0;
  int result = ReadFile(file, stage, startCopy, startState);
  FileClose(file);
  return result;
}

int cReplay::ReadFile(std::FILE* file, cGameStage& stage, cGameStage& startCopy,
                      cSaveData& startState) {
  // The version read for this file decides which parts are checked and read below.
  const int version = g_nReadVersion;
  cGameStage readStage;
  readStage.Read(file);
  if (version >= kVersionStageEndMarker && readStage.m_nEndMarker != kStageEndMarker) {
    MarkReadFailed(file);
  }
  cReplay readReplay;
  // Each later block is read only while nothing has failed so far.
  if (!ReadFailed(file)) readReplay.Read(file);
  // Starts as a copy of the caller's start state and is read over.
  cSaveData readState(startState);
  if (!ReadFailed(file) && version > kVersionReplayNoStartState) readState.Read(file);
  if (ReadFailed(file)) return 0;

  // Only from here on are the caller's objects changed.
  stage = readStage;
  startCopy.CopyStartState(stage);
  CopyFrom(readReplay);
  // Files without a start state leave the caller's startState as it was.
  if (version > kVersionReplayNoStartState) {
    readState.m_pCurrentPage = nullptr;
    startState = readState;
  }
  return 1;
}

namespace {

bool FileExists(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

}  // namespace

bool ProposeReplayName(std::string& proposal, const std::string& stageKey) {
  if (stageKey.empty()) return false;
  // The key's text after its last "." becomes the extension; then the folder goes.
  std::string name = stageKey;
  // Example: "stages\a.stg" becomes "stages\a.rplx_690" and then "a.rplx_690". A key with no dot
  // has the extension appended directly.
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot + 1);
  name += kReplayExtension;
  StripPath(name);
  std::string path = std::string(kReplayFolder) + name;
  // The 3 extra characters leave room for the tag that InsertNumberTag adds.
  if (path.size() + 3 >= kPathBuffer) return false;  // room for "_ab"

  char candidate[kPathBuffer];
  // Tags are tried as a = 0, b = 0..8, then a = 1 and so on; the candidate for 8, 8 is proposed
  // even when it exists.
  for (int a = 0; a <= 8; ++a) {
    for (int b = 0; b <= 8; ++b) {
      if (!InsertNumberTag(candidate, path.c_str(), a, b)) return false;
      if (!FileExists(candidate) || (a == 8 && b == 8)) {
        proposal = candidate;
        StripPath(proposal);
        return true;
      }
    }
  }
  return false;
}

cReplay& Recorder(int which) {
  static cReplay recorders[2];
  // Any nonzero `which` selects the previous attempt's recorder.
  return recorders[which == 0 ? 0 : 1];
}

// ---------------------------------------------------------------------------------------
// Requests and keys

namespace {

class cQuietReplayRequests : public cReplayRequests {
 public:
  int LoadReplayFile() override { return 0; }
  void SaveReplay(int which) override { (void)which; }
};

cQuietReplayRequests g_QuietReplayRequests;
cReplayRequests* g_pReplayRequests = nullptr;

constexpr int kVkF1 = 0x70;
constexpr int kVkF2 = 0x71;
constexpr int kSoundDecide = 1;
constexpr int kSoundRefused = 3;
constexpr int kRefusedGuardFrames = 60;

}  // namespace

cReplayRequests* SetReplayRequests(cReplayRequests* requests) {
  cReplayRequests* previous = g_pReplayRequests;
  g_pReplayRequests = requests;
  return previous;
}

cReplayRequests& ReplayRequests() {
  // With nothing installed, requests go to the quiet object: no replay is loaded and saves are
  // ignored.
  return g_pReplayRequests ? *g_pReplayRequests : g_QuietReplayRequests;
}

int RequestReplayFile() { return ReplayRequests().LoadReplayFile(); }

int cReplaySaveKeys::Check(int playMode) {
  if (playMode == kModeReplay || !SystemData().m_bReplayKeys) return 0;
  // The guard counts down on every checked frame, so a held key on an empty recording sounds the
  // refusal at most once per 60 frames.
  if (m_nGuard > 0) --m_nGuard;
  int which;
  // F1 is tested first, so with both keys down the current attempt is saved.
  if (InputDevices().KeyDown(kVkF1)) {
    which = 0;
  } else if (InputDevices().KeyDown(kVkF2)) {
    which = 1;
  } else {
    return 0;
  }
  if (Recorder(which).IsEmpty()) {
    if (m_nGuard <= 0) {
      PlaySystemSound(kSoundRefused);
      m_nGuard = kRefusedGuardFrames;
    }
    return 0;
  }
  PlaySystemSound(kSoundDecide);
  ReplayRequests().SaveReplay(which);
  return 1;
}
