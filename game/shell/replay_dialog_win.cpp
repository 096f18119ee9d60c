/*
 * Shows the replay save and open dialogs and carries out the main window's replay load and save
 * requests with them. Each dialog is shown with the drawing layer switched into dialog mode and
 * back again. A chosen path then goes to a recorder, and a failed read or write asks the game to
 * close.
 */
#include "game/shell/replay_dialog.h"

#include <cstring>

#include "base/file_dialog.h"
#include "base/paths.h"
#include "base/report.h"
#include "game/draw/draw.h"
#include "game/play/play_stage.h"
#include "game/play/seams.h"
#include "game/records/replay.h"
#include "game/records/save_data.h"

namespace {

// A dialog filter: the text, its pattern and the end, each ended by a zero byte.
std::string Filter(const std::string& text, const std::string& pattern) {
  // The appended chars keep the zero bytes: text "A" and pattern "*.x" give A, 0, *.x, 0, 0.
  return text + '\0' + pattern + '\0' + '\0';
}

}  // namespace

bool SaveReplayDialog(std::string& path, const std::string& stageKey, bool english) {
  // Zeroed so that, when no name is proposed, the dialog opens with an empty name.
  char buffer[kPathBuffer] = {};
  std::string proposal;
  if (ProposeReplayName(proposal, stageKey)) {
    std::memcpy(buffer, proposal.c_str(), proposal.size() + 1);
  }
  const std::string ext = kReplayExtension;
  const std::string filter = Filter("ReplayFile ( *." + ext + " )", "*." + ext);
  DDSetDialogMode(1);
  bool chosen = SaveFileDialog(hMainWnd, buffer, kReplayFolder,
                               english ? "Save replay file" : "リプレイファイルの保存",
                               filter.c_str(), ext.c_str(), 1);
  DDSetDialogMode(0);
  if (chosen) path = buffer;
  return chosen;
}

bool OpenReplayDialog(std::string& path, bool english) {
  char buffer[kPathBuffer] = {};
  const std::string filter = Filter("ReplayFile ( *.rplx_* )", "*.rplx_*");
  DDSetDialogMode(1);
  bool chosen = OpenFileDialog(hMainWnd, buffer, sizeof buffer, "user_data\\rplx",
                               english ? "Load replay file" : "リプレイファイルの読み込み",
                               filter.c_str(), "rplx_*", 0, nullptr);
  DDSetDialogMode(0);
  if (chosen) path = buffer;
  return chosen;
}

int RunReplayLoadRequest(bool english, std::string* loadedPath) {
  std::string path;
  if (!OpenReplayDialog(path, english)) return 0;
  // A load always goes into recorder 0 and fills the stage, its start copy and the live play
  // state.
  if (!Recorder(0).Load(path.c_str(), PlayStage(), StartStateStage(), PlayState())) {
    RequestGameClose();
    return 0;
  }
  if (loadedPath) *loadedPath = path;
  return 1;
}

int RunReplaySaveRequest(int which, bool english) {
  std::string path;
  if (!SaveReplayDialog(path, PlayState().m_strStageKey, english)) return 0;
  // which picks both the recorder and the start state that is written with it.
  if (!Recorder(which).Save(path.c_str(), PlayStage(), StartStateStage(),
                            ReplayStartState(which))) {
    RequestGameClose();
    return 0;
  }
  return 1;
}
