#pragma once
// The pictures of blocks, characters and items as the editor draws them: the map view,
// the palette windows and the data sheets all go through DrawObjectGraphic, which draws
// one picture cell of the editor's picture slots (picture_slots.h) at full size (32 × 32)
// or in the small form (16 × 16 in the upper-right quarter of the cell), with the mark
// drawn over it when the record shows one.
//
// Sheets hold cells in columns of 15 from the top (cell n: column n div 15, row n mod 15).
// By graphic kind: 0 the block sheet; 1 the character sheets (sheet n div 15, the column
// the frame, the mirrored sheet for a character facing right or for frames from 20 on);
// 2 the item sheets; 3 the shot sheet (16 × 16 cells in columns of 30); 4 the
// character-exclusive picture n (cells of 32, or of m × 32 for a large-cell entry of
// multiplier m, 16 / m to a row). A character's frame is raised by its animation set's
// shifts for the states it has set (invincible, block, flying).

#include "editor/controls/dib_dc.h"

class cEdBlock;
class cEdChara;
class cEdItem;

// Where a picture cell comes from and where it goes.
struct GraphicBlit {
  int surface = -1;        // picture slot, or character-exclusive surface index
  bool exclusive = false;  // the surface is a character-exclusive one
  int srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
  int dstX = 0, dstY = 0, dstWidth = 0, dstHeight = 0;  // scaled when the sizes differ
};

// The blit of picture cell n of a graphic kind drawn at (x, y): false when nothing is
// drawn (cell 0, an unknown kind, a character sheet beyond the eighth, an exclusive
// picture outside the database). chara: the character record drawn, or null.
bool GraphicSource(GraphicBlit* blit, int x, int y, int graphicKind, int n, int frame,
                   const cEdChara* chara, bool small);
// The blit of mark cell mark over a cell drawn at (x, y).
GraphicBlit MarkSource(int x, int y, int mark, bool small);
// Cuts the blit's source rectangle to a picture of width × height, and its destination
// by as much: a frame or cell beyond the picture's edge shows only what the picture
// holds. False when nothing of the source is left.
bool ClipGraphicSource(GraphicBlit* blit, int width, int height);
// The surface a blit takes its picture from; null when it has none.
const cDibDC* GraphicSurface(const GraphicBlit& blit);
// Draws a blit whose source lies inside its picture (a preview of any frame number).
void DrawClippedGraphic(cDibDC& surface, GraphicBlit blit);

// Draws the picture (and with markFlag the mark) into the surface, each cut to its
// picture. objectKind: 0 block, 1 character, 2 item.
void DrawObjectGraphic(cDibDC& surface, int x, int y, int objectKind, int graphicKind, int n,
                       int frame, const cEdChara* chara, int markFlag, int markNo, int small);
// A record's picture: its graphic kind, cell, frame and mark.
void DrawBlockGraphic(cDibDC& surface, int x, int y, const cEdBlock& block, int small);
void DrawCharaGraphic(cDibDC& surface, int x, int y, const cEdChara& chara, int small);
void DrawItemGraphic(cDibDC& surface, int x, int y, const cEdItem& item, int small);
