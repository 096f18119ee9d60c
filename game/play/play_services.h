#pragma once
// What the play engine offers the flow interpreter and the game shell, in one place:
// stage loading, input, requests to the main window and the system helpers. The engine's
// own headers hold the declarations; this one gathers them and adds the requests.

#include <cstdint>

#include "game/play/input_state.h"
#include "game/play/key_config.h"
#include "game/play/play_stage.h"
#include "game/play/random.h"
#include "game/play/seams.h"
#include "game/play/stage_loader.h"
#include "game/play/system_helpers.h"

// The loop flag of the stage music, kept in the play state: RequestStageBgm writes it,
// the window's stage-music request reads it.
extern int32_t g_bStageBgmLoop;

// System sound n (WM_USER+5 with n).
void PlaySystemSound(int n);
// Database sound n (WM_USER+5 with 16 + n); nothing for n = 0.
void PlayDbSound(int n);
// Stores the loop flag, then asks for stage music n (WM_USER+6, kind 4; 0 stops it).
void RequestStageBgm(int bgm, int loop);
