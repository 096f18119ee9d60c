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
    // A number past the list is a broken index.
    if (const std::array<DDSURFACEDATA*, 2>* pair = scene->EffectSurfaces(effect.m_nEntry)) {
      context.surfaces[0] = (*pair)[0];
      context.surfaces[1] = (*pair)[1];
    } else if (context.canvas) {
      ReportBadIndex(CheckedKind::Vector, effect.m_nEntry, scene->m_vEffectSurfaces.size(),
                     sizeof(scene->m_vEffectSurfaces[0]));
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
