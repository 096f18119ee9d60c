/*
 * Draws the preview pictures. A graphic goes through GraphicSource using a local character record
 * and is then clipped onto the surface; a swatch is a fill with one colour of the main palette.
 */
#include "editor/objects/graphic_preview.h"

#include "editor/controls/bmp_palette.h"
#include "editor/objects/kind_relabel.h"
#include "editor/shell/object_graphic.h"
#include "project/chara.h"

void DrawPreviewGraphic(cDibDC& surface, int x, int y, int kind, int cell, int frame) {
  cEdChara chara;
  chara.m_nGraphicKind = static_cast<uint8_t>(kind);
  chara.m_nGraphicNo = static_cast<int16_t>(cell);
  chara.m_bFaceRight = 0;
  GraphicBlit blit;
  // When GraphicSource finds no picture for the kind, cell and frame, the surface is left as it
  // was.
  if (!GraphicSource(&blit, x, y, kind, cell, frame, &chara, false)) return;
  DrawClippedGraphic(surface, blit);
}

bool DrawSwatch(cDibDC& surface, int kind, int value) {
  int index = 0;
  if (!CharaEffectSwatch(kind, value, &index)) return false;
  const PaletteColor& colour = GetMainPalette().entries[static_cast<size_t>(index)];
  surface.Clear(RGB(colour.red, colour.green, colour.blue));
  return true;
}
