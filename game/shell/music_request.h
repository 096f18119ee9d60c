#pragma once
// What the main window does for a music request of the game thread (WM_USER+6): the
// music slot, its file and loop flag, or the stop of the stage music.
#include <string>

#include "base/checked.h"

class cEdBgm;
class cEdSystem;
class cSaveData;

constexpr int kMusicStage = 4;

struct MusicChoice {
  bool play = false;  // play `slot` with `file`, forcing a restart
  bool stop = false;  // the stage asked for music 0: set the file, then stop
  int slot = 0;
  std::string file;
  int loop = 0;
};

// kind 0 to 3: the screen music (title, world map, challenge, options): entry `kind` of
// the System record's screen music numbers and loop flags, the BGM record of that number.
// kind 4: the stage's music `index` with the stage's loop flag; index 0 stops. Any other
// kind: nothing. A list entry or BGM number outside its list is a broken invariant: the
// checked lists report it, ask the game to close, and entry 0 stands in.
MusicChoice ChooseMusic(int kind, int index, cEdSystem& system, cVector<cEdBgm>& bgm,
                        int stageLoop);

// The main window's answer to a music request: for the stage (kind 4) the music index and
// the loop flag that RequestStageBgm handed over become the play state's (saved with it,
// so a slot keeps the stage music beside its loop flag), and the stage music plays with
// the play state's loop flag; then ChooseMusic.
MusicChoice AnswerMusicRequest(int kind, int index, int stageLoop, cSaveData& state,
                               cEdSystem& system, cVector<cEdBgm>& bgm);
