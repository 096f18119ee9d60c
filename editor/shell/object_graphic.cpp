/*
 * Turns a record's graphic kind, cell number and frame into a GraphicBlit (a picture slot or
 * character-exclusive surface, a source rectangle and a destination square), then trims and draws
 * it. GraphicSource and MarkSource only fill blits; DrawClippedGraphic resolves the blit's surface
 * through GraphicSurface, trims the source to that surface's size with ClipGraphicSource and
 * copies it, stretched when the sizes differ. DrawObjectGraphic draws the picture first and the
 * mark over it. The three record wrappers only pass a record's fields. Plain picture slots come
 * from PictureSlots().m_aSurface and exclusive pictures from its m_vCharaExc.
 */
#include "editor/shell/object_graphic.h"

#include "editor/shell/picture_slots.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/database.h"
#include "project/item.h"

namespace {

constexpr int kCell = 32;
constexpr int kSheetColumn = 15;  // cells to a column of a sheet
constexpr int kShotColumn = 30;
// Half a cell: the small form is a 16 × 16 square whose left edge is at x + 16, in the cell's
// upper-right quarter.
constexpr int kSmall = 16;
// Frames from this one on come from the mirrored character sheet, 640 pixels to the left.
constexpr int kMirroredFrames = 20;

// A null character counts as facing left, so block and item pictures always take the unmirrored
// sheet.
bool FacesRight(const cEdChara* chara) { return chara && chara->m_bFaceRight != 0; }

// The frame raised by the character's animation-set shifts for the states it has set. A
// set outside the database adds nothing.
int CharaFrame(int frame, const cEdChara* chara) {
  if (!chara) return frame;
  const cVector<cEdAnimeSet>& sets = Database().m_vAnimeSet;
  // An animation-set index outside the database's list leaves the frame unshifted rather than
  // reading past the vector.
  if (chara->m_nAnimSet < 0 || chara->m_nAnimSet >= static_cast<int>(sets.size())) return frame;
  const cEdAnimeSet& set = sets[chara->m_nAnimSet];
  if (chara->m_nInvincible != 0) frame += set.m_nInvincibleShift;
  if (chara->m_bBlock != 0) frame += set.m_nBlockShift;
  if (chara->m_nFly != 0) frame += set.m_nFlyShift;
  return frame;
}

void SetSource(GraphicBlit* blit, int surface, int srcX, int srcY, int size) {
  blit->surface = surface;
  blit->srcX = srcX;
  blit->srcY = srcY;
  blit->srcWidth = size;
  blit->srcHeight = size;
}

void SetTarget(GraphicBlit* blit, int x, int y, int size) {
  blit->dstX = x;
  blit->dstY = y;
  blit->dstWidth = size;
  blit->dstHeight = size;
}

// A 32-pixel cell drawn whole, or scaled into the small form.
void SetCellTarget(GraphicBlit* blit, int x, int y, bool small) {
  if (small) {
    // A 32-pixel source into a 16-pixel destination, which Draw turns into a StretchBlt at half
    // size.
    SetTarget(blit, x + kSmall, y, kSmall);
  } else {
    SetTarget(blit, x, y, kCell);
  }
}

void Draw(cDibDC& target, const GraphicBlit& blit) {
  const cDibDC* source = GraphicSurface(blit);
  // A surface that does not resolve, or either side without a DC, draws nothing.
  if (!source || !source->m_hDC || !target.m_hDC) return;
  // Equal sizes copy pixel for pixel; otherwise COLORONCOLOR stretches by dropping or repeating
  // pixels without blending colours.
  if (blit.srcWidth == blit.dstWidth && blit.srcHeight == blit.dstHeight) {
    target.Blt(blit.dstX, blit.dstY, blit.dstWidth, blit.dstHeight, *source, blit.srcX,
               blit.srcY, false);
  } else {
    ::SetStretchBltMode(target.m_hDC, COLORONCOLOR);
    target.StretchBlt(blit.dstX, blit.dstY, blit.dstWidth, blit.dstHeight, *source, blit.srcX,
                      blit.srcY, blit.srcWidth, blit.srcHeight, false);
  }
}

}  // namespace

const cDibDC* GraphicSurface(const GraphicBlit& blit) {
  const cPictureSlots& slots = PictureSlots();
  if (blit.exclusive) {
    // Exclusive surfaces are checked against the loaded list's length, and plain ones against the
    // fixed slot count, so a bad index yields null.
    if (blit.surface < 0 || blit.surface >= static_cast<int>(slots.m_vCharaExc.size())) {
      return nullptr;
    }
    return slots.m_vCharaExc[blit.surface].get();
  }
  if (blit.surface < 0 || blit.surface >= kPictureSlots) return nullptr;
  return &slots.m_aSurface[blit.surface];
}

bool ClipGraphicSource(GraphicBlit* blit, int width, int height) {
  // An empty source rectangle cannot be scaled (it is the divisor below), so it is refused at
  // once.
  if (blit->srcWidth <= 0 || blit->srcHeight <= 0) return false;
  // The destination moves by the cut scaled to its own size.
  auto cut = [](int* src, int* srcSize, int* dst, int* dstSize, int limit) {
    const int scaleNum = *dstSize;
    const int scaleDen = *srcSize;
    // low is the part of the source before 0 and high the part past limit. Example: src −8, size
    // 32, dst 0, dstSize 16, limit 640 gives low 8 and high 0, so the source becomes 0..24 and the
    // destination moves by 8 × 16 / 32 = 4 to 4, with size 12.
    int low = *src < 0 ? -*src : 0;
    int high = *src + *srcSize > limit ? *src + *srcSize - limit : 0;
    // When the two cuts cover the whole span, nothing of the source lies inside the picture.
    if (low + high >= *srcSize) return false;
    *src += low;
    *srcSize -= low + high;
    // Integer division rounds each cut toward zero, so a scaled destination can keep a pixel more
    // than the exact ratio.
    const int dstLow = low * scaleNum / scaleDen;
    const int dstHigh = high * scaleNum / scaleDen;
    *dst += dstLow;
    *dstSize -= dstLow + dstHigh;
    // Scaling down can leave a non-empty source with an empty destination; that also draws
    // nothing.
    return *dstSize > 0;
  };
  // The x axis is cut first; when it fails the y values stay untouched and the blit is dropped
  // anyway.
  return cut(&blit->srcX, &blit->srcWidth, &blit->dstX, &blit->dstWidth, width) &&
         cut(&blit->srcY, &blit->srcHeight, &blit->dstY, &blit->dstHeight, height);
}

void DrawClippedGraphic(cDibDC& surface, GraphicBlit blit) {
  const cDibDC* source = GraphicSurface(blit);
  // The blit is taken by value, so clipping changes only this copy.
  if (!source || !ClipGraphicSource(&blit, source->m_nWidth, source->m_nHeight)) return;
  Draw(surface, blit);
}

bool GraphicSource(GraphicBlit* blit, int x, int y, int graphicKind, int n, int frame,
                   const cEdChara* chara, bool small) {
  *blit = GraphicBlit{};
  if (n == 0) return false;
  // Cells run down columns of 15. Example: n = 17 is column 1, row 2, so the block source is (32,
  // 64).
  const int column = n / kSheetColumn;
  const int row = n % kSheetColumn;
  switch (graphicKind) {
    case 0:
      SetSource(blit, kSlotBlock, kCell * column, kCell * row, kCell);
      SetCellTarget(blit, x, y, small);
      return true;
    case 1: {
      // Eight sheets: a cell number beyond them names no sheet.
      if (column < 0 || column >= kCharaSheets) return false;
      const int f = CharaFrame(frame, chara);
      // Each character sheet has two slots side by side, the plain one and the mirrored one after
      // it.
      int slot = kSlotChara + 2 * column;
      int srcX = kCell * f;
      // With a record, facing alone picks the mirror and the frame is kept whole. Without one,
      // frames from 20 on move to the mirrored slot, 640 pixels back. Example: frame 23 gives slot
      // + 1 and srcX 96.
      if (chara) {
        slot += FacesRight(chara) ? 1 : 0;
      } else if (f >= kMirroredFrames) {
        ++slot;
        srcX -= kCell * kMirroredFrames;
      }
      SetSource(blit, slot, srcX, kCell * row, kCell);
      SetCellTarget(blit, x, y, small);
      return true;
    }
    case 2:
      if (small) {
        // The small item sheet has 16-pixel cells in 32-pixel columns. The full sheet's columns
        // are 64 pixels wide, and only their left 32 pixels are used.
        SetSource(blit, kSlotItemMini, kCell * column, kSmall * row, kSmall);
        SetTarget(blit, x + kSmall, y, kSmall);
      } else {
        SetSource(blit, kSlotItem, 2 * kCell * column, kCell * row, kCell);
        SetTarget(blit, x, y, kCell);
      }
      return true;
    case 3:
      // Shot cells are 16 × 16 in columns of 30, each column 32 pixels wide. Example: n = 31 gives
      // source (32, 16).
      SetSource(blit, FacesRight(chara) ? kSlotShotMirror : kSlotShot, kCell * (n / kShotColumn),
                kSmall * (n % kShotColumn), kSmall);
      if (small) {
        // Both forms centre the shot: an 8 × 8 square in the middle of the upper-right quarter, or
        // 16 × 16 in the middle of the full cell.
        SetTarget(blit, x + 20, y + 4, 8);
      } else {
        SetTarget(blit, x + 8, y + 8, kSmall);
      }
      return true;
    case 4: {
      const cVector<cEdBmpCharaExc>& entries = Database().m_vBmpCharaExc;
      if (n < 0 || n >= static_cast<int>(entries.size())) return false;
      const cEdBmpCharaExc& entry = entries[n];
      int multiplier = entry.m_bHuge ? entry.m_nHugeSize : 1;
      // A multiplier read from the file outside 1..16 counts as 1 (16 / m cells to a row).
      if (multiplier < 1 || multiplier > 16) multiplier = 1;
      // Example: multiplier 2 gives 8 cells of 64 pixels to a row; frame 10 is at (128, 64).
      const int perRow = 16 / multiplier;
      const int size = multiplier * kCell;
      const int f = CharaFrame(frame, chara);
      // Exclusive picture n has two surfaces, 2n plain and 2n + 1 for facing right.
      SetSource(blit, 2 * n + (FacesRight(chara) ? 1 : 0), (f % perRow) * size,
                (f / perRow) * size, size);
      blit->exclusive = true;
      // The large cell is squeezed into the normal 32- or 16-pixel square by Draw's stretch.
      SetCellTarget(blit, x, y, small);
      return true;
    }
    default:
      return false;
  }
}

GraphicBlit MarkSource(int x, int y, int mark, bool small) {
  GraphicBlit blit;
  // Mark cells use the same columns of 15 as the block sheet.
  SetSource(&blit, kSlotMark, kCell * (mark / kSheetColumn), kCell * (mark % kSheetColumn), kCell);
  SetCellTarget(&blit, x, y, small);
  return blit;
}

void DrawObjectGraphic(cDibDC& surface, int x, int y, int objectKind, int graphicKind, int n,
                       int frame, const cEdChara* chara, int markFlag, int markNo, int small) {
  (void)objectKind;
  // Cell 0 means no picture, so neither the picture nor the mark is drawn.
  if (n == 0) return;
  // Every blit is cut to its picture: a cell or frame past the picture's edge (a
  // negative offset, a number beyond a small sheet) draws nothing of what lies outside.
  GraphicBlit blit;
  if (GraphicSource(&blit, x, y, graphicKind, n, frame, chara, small != 0)) {
    DrawClippedGraphic(surface, blit);
  }
  // The mark does not depend on GraphicSource succeeding, and drawing it after the picture puts it
  // on top.
  if (markFlag) DrawClippedGraphic(surface, MarkSource(x, y, markNo, small != 0));
}

void DrawBlockGraphic(cDibDC& surface, int x, int y, const cEdBlock& block, int small) {
  // No character is passed, so block frames get no animation shifts and never use a mirrored
  // surface by facing.
  DrawObjectGraphic(surface, x, y, 0, block.m_nGraphicKind, block.m_nGraphicNo, block.m_nFrame,
                    nullptr, block.m_nMarkMode, block.m_nMarkCell, small);
}

void DrawCharaGraphic(cDibDC& surface, int x, int y, const cEdChara& chara, int small) {
  // A character's frame is its graphic offset, raised in CharaFrame by its own state shifts.
  DrawObjectGraphic(surface, x, y, 1, chara.m_nGraphicKind, chara.m_nGraphicNo,
                    chara.m_nGraphicOffset, &chara, chara.m_nMarkMode, chara.m_nMarkCell, small);
}

void DrawItemGraphic(cDibDC& surface, int x, int y, const cEdItem& item, int small) {
  DrawObjectGraphic(surface, x, y, 2, item.m_nGraphicKind, item.m_nGraphicNo, item.m_nFrame,
                    nullptr, item.m_nMarkMode, item.m_nMarkCell, small);
}
