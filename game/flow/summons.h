#pragma once
// The summon commands "ブロック召喚", "キャラ召喚" and "アイテム召喚": one volley of the shot
// record's formation, each position of which creates a block, a character or an item
// through the play scene's spawning operations. Speed, trajectory, range and lifetime of
// the record play no part.

#include "game/flow/formations.h"
#include "game/play/chara.h"

class cEdShot;

// One summon command's work. Nothing when the record's entry lies outside its palette's
// list, and for a character whose control byte is not 1 (a computer character).
void SummonBlock(cChara& summoner, cCommandState& state, const cEdShot& record);
void SummonChara(cChara& summoner, cCommandState& state, const cEdShot& record);
void SummonItem(cChara& summoner, cCommandState& state, const cEdShot& record);

// Creates the object of one volley position for command kind 13 (block), 14 (character)
// or 15 (item); other kinds nothing.
void SpawnSummon(const cVolleyDesc& desc, cChara& summoner, int kind, const cEdShot& record);

// The handlers of kinds 13 to 15: on the first call of each action cycle, the command's
// sound (unless heard only on screen and the summoner is off screen), then the summon.
void CmdSummonBlock(cChara& chara, cCommandState& state);
void CmdSummonChara(cChara& chara, cCommandState& state);
void CmdSummonItem(cChara& chara, cCommandState& state);
