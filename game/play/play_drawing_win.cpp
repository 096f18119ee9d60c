// The characters' drawing on the drawing layer: its set-up when the play scene is entered,
// and the player's box display.
#include "game/draw/draw.h"
#include "game/play/chara_draw.h"
#include "game/play/play_globals.h"
#include "project/database.h"
#include "project/system_data.h"

void PrepareCharaDrawing(int videoStretch) {
  cPlayGlobals& g = PlayGlobals();
  g.pCanvas = &DrawLayerCanvas();
  g.bDirect3D = lpDTCon != nullptr;
  g.bVideoStretch = videoStretch;
  g.nScreenBits = g_DDParam.nBpp;
  g.surfaceTable.clear();
  for (DDSURFACEDATA& surface : g_SurfaceData) g.surfaceTable.push_back(&surface);
  if (lpDTCon != nullptr) {
    for (int i = 0; i < 10; ++i) g.tint[i] = cTintEntry{lpDTCon->tint[i].dwColor, lpDTCon->tint[i].nColorOp};
  }
  // Character sheet n lies at entry 4 + 2n; its mirrored copy has the same size.
  for (int n = 0; n < 8; ++n) {
    const DDSURFACEDATA& sheet = g_SurfaceData[4 + 2 * n];
    g.sheets.chara[n] = cSheetSize{sheet.nWidth, sheet.nHeight};
  }
  g.sheets.exc.clear();
  const cVector<cEdBmpCharaExc>& exc = Database().m_vBmpCharaExc;
  for (size_t i = 0; i < g.excSurfaces.size(); ++i) {
    const DDSURFACEDATA* plain = g.excSurfaces[i][2];
    cExcSheet sheet;
    if (plain != nullptr) sheet.size = cSheetSize{plain->nWidth, plain->nHeight};
    if (i < exc.size() && exc[static_cast<int>(i)].m_bHuge) {
      sheet.nCellSize = exc[static_cast<int>(i)].m_nHugeSize;
    }
    g.sheets.exc.push_back(sheet);
  }
  CharaDrawSurfaces() = ChooseCharaDrawSurfaces(g_SurfaceData, g.bDirect3D, videoStretch);
}

void cPlayerChara::Draw(DDSURFACEDATA* target, int hold) {
  cChara::Draw(target, hold);
  // At 8 bits the palette animates the colours itself when the option is on.
  const int cycle = !(PlayGlobals().nScreenBits == 8 && SystemData().m_bColorAnimation);
  StepBoxDisplay(cycle);
  for (const cBoxDisplay& entry : m_aBoxDisplay) {
    const uint32_t colour = static_cast<uint32_t>(entry.nColor + (cycle ? entry.nCycle / 8 : 0));
    if (entry.nMode == 1) {
      ::DDFillRectPal(target, entry.x, entry.y, entry.w, entry.h, colour);
    } else if (entry.nMode == 2) {
      ::DDDrawFrame(target, entry.x, entry.y, entry.w, entry.h, 1, colour);
    }
  }
}
