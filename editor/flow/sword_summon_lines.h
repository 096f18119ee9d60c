#pragma once
// The lines of the sword and the three summon commands in the command lists. Each reads
// the command's shot record, which carries the sword's and the summon's settings; a
// command stored without one shows its time and name only. Names come from bounded
// look-ups: a sword type outside the database, or a palette entry outside its list,
// shows an empty name.

#include <string>

#include "project/command.h"

// " %s 威%d": the sword type's name (the shot's move-type field) and the attack power.
std::string SwordCommandText(const cEdCommand& command);
// " ブロックを消す" for the erasing kind; " 「NNN name」" for the two summoning kinds;
// nothing for a kind outside them.
std::string BlockSummonCommandText(const cEdCommand& command);
// " 「NNN name」": the palette entry's number as three digits and its name.
std::string CharaSummonCommandText(const cEdCommand& command);
std::string ItemSummonCommandText(const cEdCommand& command);

// The summon kinds of a block summon (BlockSummonNames).
enum : int { kSummonBlock, kSummonErase, kSummonOrErase };
