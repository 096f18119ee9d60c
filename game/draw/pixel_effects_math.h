#pragma once
// Pixel and palette arithmetic of the fades, the blending blits and the locked picture
// effects (blur, mosaic, lens, rotation), free of any platform call. The drawing layer
// runs these on locked surfaces with the rules of the active path; the tests run them on
// memory buffers.

#include <cstdint>

#include "game/draw/pixel.h"

// A double truncated toward zero, kept inside ±2^30 (NaN gives 0): offsets worked out from
// data never leave the int range.
int TruncToInt(double value);

// ---- Fades and palettes ----

// Degrees to radians as the fades and the wave use it.
constexpr double kRadiansPerDegree = 0.017453292519943295;

// The level of a DirectDraw fade at an angle: trunc(sin(angle°) × 256); 256 leaves the
// picture as it is, 0 shows the fade colour.
int FadeLevel(double angle);
// The alpha of the black quad of a Direct3D fade at an angle: 255 − trunc(sin(angle°) × 255).
int FadeQuadAlpha(double angle);
// One step of a fade's angle. Fading out: an angle above 0 drops by the step (not below 0)
// and the fade goes on (false); an angle at 0 or below goes back to 90 for the next fade
// and the fade has finished (true). Fading in is the mirror image between 0 and 90.
bool StepFadeOutAngle(double& angle, double step);
bool StepFadeInAngle(double& angle, double step);

// Entries first..last of the source blended toward a colour into the destination:
// c = (source c × level + colour c × (256 − level)) >> 8, flags 1. The range is cut to
// 0..255; nothing when first is above last.
void BlendPalette(PalEntry* dst, int first, int last, int level, uint8_t red, uint8_t green,
                  uint8_t blue, const PalEntry* src);
// The whole source palette copied to the destination (they may be the same), then entries
// first..last turned by count places: direction 0 toward higher entries (entry i goes to
// first + ((i − first + count) mod n)), direction 1 toward lower ones, n = last − first + 1.
// Any count works (it is taken modulo n, negative counts turn the other way); a range that
// is empty or leaves 0..255 and any other direction only copy.
void RotatePalette(PalEntry* dst, int first, int last, int count, int direction,
                   const PalEntry* src);
// Every pixel of the destination that the source also has becomes the source pixel blended
// toward a colour by the level (c × level + colour × (256 − level)) >> 8: 32 bits on bytes
// 2, 1, 0 (byte 3 kept), 16 bits on the channels of the layout expanded to 0..255 and
// compressed back (bits outside the channels cleared). Other depths are left alone.
void FadePixels(const PixelView& dst, int level, uint8_t red, uint8_t green, uint8_t blue,
                const PixelView& src, const PIXELCHANNELS& channels);

// ---- The rules of the active path ----

// How the pixel routines of the active path read and write pixels.
struct PixelRules {
  bool direct3d = false;
  PIXELCHANNELS channels = kChannels32;      // surfaces and textures
  PIXELCHANNELS backChannels = kChannels32;  // the Direct3D back buffer
  uint32_t transparent = 0;                  // the DirectDraw transparent pixel value
};

// Whether a source pixel counts as transparent: on Direct3D a 16-bit pixel with bits 15
// and 13 clear or a 32-bit pixel with alpha 0; on DirectDraw the transparent pixel value.
bool IsTransparentPixel(const PixelRules& rules, int depth, uint32_t pixel);

// A rectangle of the blending blits and the blur and mosaic: destination (x, y, w, h) read
// from (sx, sy). A mirrored axis reads the source backwards, column j from sx − 1 − j (the
// form a copy from a mirrored view of a sheet takes); keyed skips transparent source pixels.
struct PixelBlit {
  int x = 0, y = 0, w = 0, h = 0;
  int sx = 0, sy = 0;
  bool mirrorX = false, mirrorY = false;
  bool keyed = false;
};

// ---- Blending blits ----

// The tint of a picture toward palette colour `colourIndex` (cut to 0..255) by level 1 to
// 4 (nothing for 0 or less), written over the destination:
// - Direct3D: the colour brought to the field scale, then level 1 the average, levels 2-4
//   trunc(source × f + colour × (1 − f)) with f = 64, 32, 16 / 255 (0 above 4); 32 bits
//   with alpha 255, 16 bits with the alpha bit, or into the full-screen back buffer with
//   its layout and green doubled (the sum for level 1).
// - DirectDraw: `level` times c = (c + colour) >> 1, on expanded channels at 16 bits (the
//   palette holds field values there), on bytes 2, 1, 0 at 32 bits (byte 3 kept); at 8 bits
//   `level` lookups index = table[index × 256 + colour index].
void TintPixels(const PixelView& dst, const PixelView& src, const PixelBlit& blit,
                const PixelRules& rules, const PalEntry* palette, int colourIndex, int level,
                const uint8_t* table);
// The half-and-half mix of the picture with the destination:
// - Direct3D: (source + destination) >> 1 per channel, with alpha 255 or the alpha bit;
//   into the full-screen back buffer the destination read in its layout and green
//   (2 × source + destination) >> 1.
// - DirectDraw: a destination at the transparent value takes the source pixel; otherwise
//   the average of the expanded channels (16 bits) or of bytes 2, 1, 0 (32 bits, byte 3
//   kept). At 8 bits a destination index d other than 0 becomes table[d × 256 + s], index 0
//   the source index, and with keyed a source index 0 is skipped.
void AlphaPixels(const PixelView& dst, const PixelView& src, const PixelBlit& blit,
                 const PixelRules& rules, const uint8_t* table);

// ---- Locked picture effects ----

// The box blur: each pixel the average of the source pixels (c + i, r + j) for i in
// −rx..rx − 1 and j in −ry..ry − 1 that lie inside the rectangle and the source (with keyed
// the opaque ones only; a transparent centre leaves the destination pixel). 16 bits average
// the raw fields (alpha bit on Direct3D, the back buffer's layout with green doubled in the
// full-screen back buffer), 32 bits bytes 2, 1, 0 (byte 3 255 on Direct3D, kept on
// DirectDraw). A radius of 0 draws nothing; 8 and 24 bits write nothing.
void BlurPixels(const PixelView& dst, const PixelView& src, const PixelBlit& blit, int radiusX,
                int radiusY, const PixelRules& rules);
// The mosaic of cells of the given size from the rectangle's top-left corner (cut at its
// edges): Direct3D 16 bits and DirectDraw 8 bits the cell's top-left pixel; Direct3D 32
// bits the average of bytes 2, 1, 0 with alpha 255; DirectDraw 16 and 32 bits the average
// of the expanded channels or the bytes (byte 3 kept). With keyed transparent pixels do not
// count, and a cell whose colour is transparent (or has nothing counted) stays as it is.
void MosaicPixels(const PixelView& dst, const PixelView& src, const PixelBlit& blit, int cellSize,
                  const PixelRules& rules);
// The lens: the disc of the radius round (cx, cy) shows the source round (scx, scy) seen
// through a sphere of the depth: offset (u, v) reads source offset trunc(u × depth / z +
// 0.5), z = sqrt(g² − u² − v²), g = trunc(sqrt(radius² + depth²)) (its own offset where z
// is 0). Copies skip transparent pixels (Direct3D 16 bits only with keyed); on Direct3D 32
// bits with clear set, what is outside the disc or reads nothing becomes 0.
void LensPixels(const PixelView& dst, int cx, int cy, int radius, int depth, const PixelView& src,
                int scx, int scy, bool keyed, bool clear, const PixelRules& rules);
// The locked rotation of the picture (sx, sy, w, h) about its pivot by an angle in degrees
// with 10-bit fixed-point sines, the pivot landing on (cx, cy); nearest source pixel,
// copied raw (with keyed, transparent source pixels are skipped). 16 and 32 bits only.
void RotatePixels(const PixelView& dst, int cx, int cy, int w, int h, int pivotX, int pivotY,
                  int angle, const PixelView& src, int sx, int sy, bool mirrorX, bool mirrorY,
                  bool keyed, const PixelRules& rules);
