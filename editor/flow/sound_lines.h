#pragma once
// The lines of the sound-effect and BGM commands in the command lists: the entry's name
// by a bounded look-up (an entry outside the database shows an empty name).

#include <string>

#include "project/command.h"

// "0" (or "P-0"), the name, the separator and " sound name".
std::string SoundPlayCommandText(const cEdCommand& command);
// "0" (or "P-0"), the name, the separator and " BGM name"; a command that stops the music
// (BGM 0) shows the name of entry 0. The loop is not shown.
std::string BgmPlayCommandText(const cEdCommand& command);
