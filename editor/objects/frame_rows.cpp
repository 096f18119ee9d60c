/*
 * Formats the rows of the frame lists into the caller's string with StringFormat; none of the
 * three uses the row index.
 */
#include "editor/objects/frame_rows.h"

#include "base/string_format.h"

void AnimeFrameRow(std::string& text, int, const cEdAnimeFrame& frame) {
  if (frame.m_bCommand) {
    StringFormat(text, "実行 %d-%d", frame.m_nCell, frame.m_nTime);
  } else {
    StringFormat(text, "%d-%d", frame.m_nCell, frame.m_nTime);
  }
}

void SwordFrameRow(std::string& text, int, const cEdSwordFrame& frame) {
  // The direction is checked against 0 to 3 before it indexes SwordDirectionNames, so a stored 4
  // or -1 prints as "(x,y) ..." with no name in front.
  const char* direction =
      frame.m_nDirection >= 0 && frame.m_nDirection < 4 ? SwordDirectionNames[frame.m_nDirection]
                                                        : "";
  StringFormat(text, "%s(%d,%d) 横%d 縦%d 時間%d", direction, frame.m_nOffsetX, frame.m_nOffsetY,
               frame.m_nWidth, frame.m_nHeight, frame.m_nTime);
}

void EffectFrameRow(std::string& text, int, const cEdEffectFrame& frame) {
  StringFormat(text, "%d-%d", frame.m_nCell, frame.m_nTime);
}
