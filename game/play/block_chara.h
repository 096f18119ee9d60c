#pragma once
// Block characters as solid bodies: moving platforms, walls and crushers made of
// characters. After a character has moved and met the block map, the block characters it
// overlaps push it out, let it land and ride, fire their triggers and decide when it is
// squeezed or crushed (result 2: it must die).
//
// A live block character is one whose type is a block, present, not dying, and not the
// character under test. Every overlap is inclusive.

#include <cstdint>
#include <list>

class cChara;
class cComChara;
class cGameObject;

// Pushes, landing and riding, triggers, the squeeze and crush rules, the nudges out of
// the block map and the upkeep of the ride. 0, or 2 when the character must die.
int ResolveHits(cChara& chara, std::list<cComChara>& list);
// Carries a riding character with the block character it rides, before its own moves.
int RideOnChara(cChara& rider, std::list<cComChara>& list);
// 1 when the object's hit rectangle overlaps a live block character other than the one
// with the given key (0 for a flying object that passes through blocks).
int OverlapsBlockChara(const cGameObject& object, std::list<cComChara>& list,
                       int32_t skipKey);
// Pushes the character out of the block characters it overlaps, vertically or
// horizontally.
void PushOutOfBlockCharas(cChara& chara, std::list<cComChara>& list, int vertical);
// 1 when the character named by the riding link overlaps the strip under the feet.
int IsOverRiddenChara(cChara& chara, std::list<cComChara>& list);
// The first live block character overlapping the strip under the feet, or null.
cComChara* FindBlockCharaBelow(cChara& chara, std::list<cComChara>& list);
// 1 when each corner lies inside a live block character, at the current position or at
// the given rectangle (left, top, right, bottom).
int IsCrushed(const cChara& chara, std::list<cComChara>& list, const double entry[4]);
