// The play scene's effects and pictures drawn with the play globals' canvas, the scene's
// surfaces and the view.

#include "game/flow/effects.h"
#include "game/flow/pictures.h"
#include "game/play/game_scene.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"

int DrawEffect(cEffectObject& effect, DDSURFACEDATA* target, int paused) {
  cEffectDrawContext context;
  const cPlayGlobals& g = PlayGlobals();
  context.canvas = g.pCanvas;
  context.direct3D = g.bDirect3D;
  context.videoStretch = g.bVideoStretch;
  context.viewX = PlayField().X().m_dPos;
  context.viewY = PlayField().Y().m_dPos;
  cGameScene* scene = CurrentGameScene();
  if (effect.m_nEntry > 0 && scene) {
    // Entry e owns the pair e - 1; a number past the list is a broken index.
    const size_t pair = static_cast<size_t>(effect.m_nEntry - 1);
    if (pair < scene->m_vEffectSurfaces.size()) {
      context.surfaces[0] = scene->m_vEffectSurfaces[pair][0];
      context.surfaces[1] = scene->m_vEffectSurfaces[pair][1];
    } else if (context.canvas) {
      ReportBadIndex(CheckedKind::Vector, effect.m_nEntry - 1,
                     scene->m_vEffectSurfaces.size(), sizeof(scene->m_vEffectSurfaces[0]));
      return 1;
    }
  }
  return DrawEffectWith(effect, target, paused, context);
}

int DrawPicture(cPictureEntry& picture, DDSURFACEDATA* target, DDSURFACEDATA* surface,
                int hold) {
  return DrawPictureWith(picture, target, surface, hold, PlayGlobals().pCanvas,
                         PlayField().X().m_dPos, PlayField().Y().m_dPos);
}
