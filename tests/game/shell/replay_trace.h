#pragma once
// What the headless replay player reads and writes besides the game's own files: the
// input words of a key script frame by frame, and the trace of a run (the stage harness's
// digest of every frame of play, one line of text each), which a committed replay is
// compared with.
#include <string>
#include <vector>

#include "tests/game/play/harness/stage_harness.h"
#include "tests/game/shell/default_stage_script.h"

// Per-frame input words of a script: frame i holds the keys pressed at or before i and
// not released since; `frames` words.
std::vector<FrameInput> ScriptInput(const std::vector<ScriptEvent>& events, int frames);

// The digest of one frame as a line of text, and back.
std::string FormatDigest(const FrameDigest& digest);
bool ParseDigest(const std::string& line, FrameDigest* digest);
// A trace file: one line per frame. False when it cannot be written or read (or a line
// does not read as a digest).
bool WriteTrace(const char* path, const std::vector<FrameDigest>& trace);
bool ReadTrace(const char* path, std::vector<FrameDigest>* trace);
