#pragma once
// The geometry of the blit-composed picture effects (wave, interlace, card flip, split and
// circle): each effect is a list of ordinary copies, worked out here without any platform
// call; the drawing layer issues them as blits.

#include <vector>

// One copy of an effect: destination (x, y, w, h) from the source rectangle (sx, sy, sw,
// sh); source 1 is the second picture of a card flip; stretch copies with the stretching
// blit.
struct EffectBlit {
  int x, y, w, h;
  int sx, sy, sw, sh;
  int source;
  bool stretch;
};

// The wave: the picture cut into strips of the band size (columns, or rows when columns is
// false), strip n moved across by trunc(amplitude × sin(cycles° × a)) where a starts at the
// phase and grows by 360 / size × band before each strip; the last strip takes what is left.
// Nothing for a band of 0 or less or an empty picture.
std::vector<EffectBlit> WaveBlits(int x, int y, int w, int h, int cycles, double amplitude,
                                  int phase, int band, int sx, int sy, bool columns);
// The interlace: band 0 one plain copy; otherwise size / band bands (the remainder is not
// drawn), the odd bands first shifted back by the offset, then the even ones shifted forward
// (columns move up and down, rows left and right).
std::vector<EffectBlit> InterlaceBlits(int x, int y, int w, int h, int band, int offset, int sx,
                                       int sy, bool columns);
// The card flip: one stretched copy of the first or the second picture, narrowed from both
// sides by v, which runs 0 … u − 1, u − 1 … 0 with the step (u = half the width, or the
// height for direction 1); the second picture shows while ((step + u) / size) is odd. A
// picture narrower than two pixels is drawn as it is from the first source; any other
// direction draws nothing.
std::vector<EffectBlit> CardFlipBlits(int x, int y, int w, int h, int sx0, int sy0, int sx1,
                                      int sy1, int sw, int sh, int step, int direction);
// The split: the four quarters (half width × half height) moved apart by the offset.
std::vector<EffectBlit> SplitBlits(int x, int y, int w, int h, int sx, int sy, int offset);
// The circle: the disc of the radius round the source centre as horizontal spans of the
// band's height, copied to the same place round the destination centre, inside the box of
// the half width and half height and cut to the source's columns (the destination start
// moves right by what is cut on the left). Spans that come out empty are left out; nothing
// for a radius or band of 0 or less.
std::vector<EffectBlit> CircleBlits(int cx, int cy, int halfWidth, int halfHeight, int radius,
                                    int band, int scx, int scy, int sourceWidth, bool stretch);
