#pragma once
// Loading a stage for play (every play mode: the world map, the challenge list, the next
// stage after a clear, single-stage play): the stage file is read into the play stage
// on the loader thread while the calling thread keeps taking its messages.

class cGameStage;

// Loads the play stage (PlayStage()) from a stage file. With numbered, the newest
// generation of the path's name (data\stgx\A.x finds A.stgx_690 over A.stgx_600); 0 when
// there is none. The path is kept in the play stage, relative to the current folder.
//   - a broken file (IsBrokenPlayFile): "ステージファイル %s が破損しています！", the game
//     is asked to close, 0;
//   - WM_QUIT while the load runs: the load still ends, the quit is posted again for the
//     caller's loop, 0 without a message;
//   - a read failure: "ステージファイル %s の読み込みに失敗しました！", 0;
//   - no player character placed: "主人公が配置されていないのでプレイできません！", the
//     game is asked to close, 0.
// On success copyTo (the start-state stage) gets the stage as loaded (CopyStartState),
// and 1 is returned.
int LoadPlayStage(const char* path, int numbered, cGameStage* copyTo);
