#pragma once
// The graphics and sound commands (kinds 25 to 35): graphic, animation set and animation
// changes, animated, character and screen effects, pictures, the screen colour,
// backgrounds, sounds and music. Each handler unpacks its command state and calls its
// body; the bodies also serve the item command table. A database number in parameter 0
// outside its list does nothing.

#include <cstdint>

#include "game/flow/dispatch.h"

class cChara;
class cGameScene;

void CmdChangeGraphic(cChara& chara, cCommandState& state);
void CmdChangeAnimSet(cChara& chara, cCommandState& state);
void CmdRunAnim(cChara& chara, cCommandState& state);
void CmdRunEffect(cChara& chara, cCommandState& state);
void CmdRunCharaEffect(cChara& chara, cCommandState& state);
void CmdRunScreenEffect(cChara& chara, cCommandState& state);
void CmdShowPicture(cChara& chara, cCommandState& state);
void CmdScreenColor(cChara& chara, cCommandState& state);
void CmdChangeBackground(cChara& chara, cCommandState& state);
void CmdPlaySound(cChara& chara, cCommandState& state);
void CmdPlayBgm(cChara& chara, cCommandState& state);

int CmdChangeGraphicBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args);
int CmdChangeAnimSetBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args);
int CmdRunAnimBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args);
int CmdRunEffectBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args);
int CmdRunCharaEffectBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args);
int CmdRunScreenEffectBody(cChara& chara, const cEdCommand& command,
                           const cCommandBodyArgs& args);
int CmdShowPictureBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args);
int CmdScreenColorBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args);
int CmdChangeBackgroundBody(cChara& chara, const cEdCommand& command,
                            const cCommandBodyArgs& args);
int CmdPlaySoundBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args);
int CmdPlayBgmBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args);

// The stage position of the top-left corner of a width x height object placed by an
// effect or picture command: 0 the screen centre, 1 the character's centre, 2 P1's
// centre, 3 screen blocks (x, y), 4 blocks from the first visible cell; then the shift
// in dots. Field pixels, as the view position.
struct cPlacedAt {
  double x = 0, y = 0;
};
cPlacedAt EffectPosition(int width, int height, const cChara& chara, int position, int x, int y,
                         int shiftX, int shiftY);

// Removes the scene's picture at a position of its list, with its surface and file.
void RemovePictureAt(cGameScene& scene, int index);
