// The play scene's per-stage surfaces: the character-exclusive sheets, swords, effects,
// the two shot sheets and the sight mask.

#include "game/play/game_scene.h"

void cGameScene::LoadCharaExcBitmaps() {}
void cGameScene::LoadSwordBitmaps() {}
void cGameScene::LoadEffectBitmaps() {}
void cGameScene::BuildShotSheets() {}
void cGameScene::MakeSightMask() {}
void cGameScene::ReleaseStageSurfaces() {}
