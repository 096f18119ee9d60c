/*
 * Reads the top-left w by h pixels of the back buffer into packed 8-bit red, green, blue triples,
 * row by row, decoding each pixel by depth: palette lookup at 8 bits, channel masks at 16, byte
 * shifts otherwise.
 */
#include "tests/game/draw/frame_png.h"

#include <algorithm>

#include "game/draw/draw.h"

std::vector<uint8_t> ReadFrame(int w, int h) {
  std::vector<uint8_t> rgb(size_t(w) * h * 3, 0);
  DDSurfaceLock lock;
  // A failed lock returns an empty vector, not the zero-filled buffer.
  if (!lock.Lock(&BackBuffer)) return {};
  PixelView v = lock.View();
  // A full-screen back buffer uses its own channel layout.
  const PIXELCHANNELS& ch = v.fullScreenBackBuffer ? BackBufferChannels : SurfaceChannels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t p = GetPixel(v, x, y);
      uint8_t* q = &rgb[(size_t(y) * w + x) * 3];
      if (v.depth == 8) {
        q[0] = g_DDPalette[p].red, q[1] = g_DDPalette[p].green, q[2] = g_DDPalette[p].blue;
      } else if (v.depth == 16) {
        q[0] = static_cast<uint8_t>(ExpandChannel(FieldOf(ch, p, 0), ch.dwMaskR));
        q[1] = static_cast<uint8_t>(ExpandChannel(FieldOf(ch, p, 1), ch.dwMaskG));
        q[2] = static_cast<uint8_t>(ExpandChannel(FieldOf(ch, p, 2), ch.dwMaskB));
      } else {
        // Red sits in bits 16 to 23, green 8 to 15, blue 0 to 7; the top byte is dropped.
        q[0] = static_cast<uint8_t>(p >> 16), q[1] = static_cast<uint8_t>(p >> 8);
        q[2] = static_cast<uint8_t>(p);
      }
    }
  return rgb;
}
