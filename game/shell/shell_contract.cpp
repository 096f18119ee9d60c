// The shell operations the play engine calls (game/play/shell_services.h) that belong to
// the play-state records.
#include "base/menu_cursor.h"
#include "game/play/shell_services.h"
#include "game/records/replay.h"
#include "game/records/save_data.h"
#include "game/shell/play_start.h"

int CheckReplaySaveKeys() {
  static cReplaySaveKeys keys;
  return keys.Check(g_nPlayMode);
}

void ResetMenuCursor() {
  MenuCursor() = cMenuCursor();
  MenuCursor().Push(0);
}

int LoadStageForPlay(const char* path, int numbered) {
  return LoadStageForPlayWith(path, numbered, g_bDirectStage != 0, LoadIntoPlayStage);
}
