#pragma once
// Pixel arithmetic of the drawing layer, free of any platform call: colour channel
// layouts and conversions, the pixel loops of the locked copy and fill, the clipping of
// copies, mirrored cells, texture sizes, the 8-bit palette helpers and the fixed-cell
// text and number layouts. The display code runs these on locked surfaces; the tests run
// them on memory buffers.

#include <cstddef>
#include <cstdint>

// A channel layout: the shift of red, green, blue and alpha, then each channel's
// unshifted mask (its maximum). A field value is (pixel >> shift) & mask.
struct PIXELCHANNELS {
  int32_t nShiftR, nShiftG, nShiftB, nShiftA;
  uint32_t dwMaskR, dwMaskG, dwMaskB, dwMaskA;
};

// The fixed layouts of the display.
extern const PIXELCHANNELS kChannels16Texture;     // A1R5G5B5: 10 5 0 15 / 31 31 31 1
extern const PIXELCHANNELS kChannels16FullScreen;  // R5G6B5:   11 5 0 16 / 31 63 31 0
extern const PIXELCHANNELS kChannels32;            // A8R8G8B8: 16 8 0 24 / 255 x4

// field × 255 / mask (31 → 255, 15 → 123); a zero mask gives 0.
inline uint32_t ExpandChannel(uint32_t field, uint32_t mask) {
  return mask ? field * 255 / mask : 0;
}
// value × mask / 255 (255 → 31, 128 → 15 for mask 31).
inline uint32_t CompressChannel(uint32_t value, uint32_t mask) { return value * mask / 255; }

// Field values (already within the masks) shifted into place.
uint32_t PackFields(const PIXELCHANNELS& ch, uint32_t r, uint32_t g, uint32_t b);
// Bytes 0..255 compressed into the layout (no alpha bits).
uint32_t PackRgb(const PIXELCHANNELS& ch, uint8_t r, uint8_t g, uint8_t b);
// The field value of one channel of a pixel (0 red, 1 green, 2 blue, 3 alpha).
uint32_t FieldOf(const PIXELCHANNELS& ch, uint32_t pixel, int channel);

// The shift and mask of each colour channel from the masks of a pixel format: the shift
// is the number of zero bits below the mask (counted up to the bit count), the mask the
// channel mask shifted down by it. Alpha is left 0.
PIXELCHANNELS ChannelsFromMasks(uint32_t maskR, uint32_t maskG, uint32_t maskB,
                                int bitCount);

// A 16-bit pixel of the texture layout (A1R5G5B5) repacked for the full-screen back
// buffer (R5G6B5): the 5-bit green field doubled into the 6-bit one.
uint16_t TextureToFullScreen16(uint16_t pixel);
// A 16-bit pixel is transparent when bits 15 and 13 are both clear; a 32-bit pixel when
// its alpha byte is 0.
inline bool IsTransparent16(uint16_t p) { return (p & 0xA000) == 0; }
inline bool IsTransparent32(uint32_t p) { return (p >> 24) == 0; }

// A locked surface seen as memory: the pixel at (x, y) is element x + y × pitch, counted
// in pixels of the depth.
struct PixelView {
  uint8_t* bits = nullptr;
  int pitch = 0;  // pixels per row
  int width = 0;
  int height = 0;
  int depth = 32;                   // 8, 16, 24 or 32
  bool fullScreenBackBuffer = false;  // 16-bit writes use the R5G6B5 layout
};

uint32_t GetPixel(const PixelView& v, int x, int y);
void PutPixel(const PixelView& v, int x, int y, uint32_t value);

// The locked copy of the Direct3D path: destination rectangle (x, y, w, h) from the
// source rectangle (sx, sy, sw, sh); a negative sw or sh mirrors. Pixels outside either
// surface are skipped; with keyed set transparent source pixels are skipped (16 and 32
// bits); 16-bit pixels written into the full-screen back buffer are repacked.
void SoftwareCopy(const PixelView& dst, int x, int y, int w, int h, const PixelView& src,
                  int sx, int sy, int sw, int sh, bool keyed);
// Writes one pixel value into every pixel of the rectangle that lies inside the view.
void SoftwareFill(const PixelView& dst, int x, int y, int w, int h, uint32_t value);
// The pixel value of an ARGB colour for a locked 16- or 32-bit Direct3D surface: 32 bits
// as it stands; 16 bits compressed into the texture layout with its alpha bit, or into the
// back-buffer layout when the view is the full-screen back buffer.
uint32_t ArgbToPixel(const PixelView& v, uint32_t argb);

// The 16-bit pixel of a 24/32-bit bitmap colour: the key colour becomes the transparent
// value; any other colour is compressed into the layout and, when it happens to equal the
// transparent value, moved one step of its blue field (down at the maximum, else up).
uint32_t ConvertTo16WithKey(const PIXELCHANNELS& ch, uint8_t r, uint8_t g, uint8_t b,
                            uint8_t keyR, uint8_t keyG, uint8_t keyB, uint32_t transparent);

// The column a pixel of column i goes to when every whole cell of the step is flipped;
// a partial cell at the right edge (width not a multiple of the step) is flipped within
// itself, so the result always stays inside 0..width-1.
int MirrorColumn(int i, int step, int width);

// Flips every cell of a picture in place: left to right with a step x, top to bottom with
// a step y (0 = none), partial cells at the edges within themselves.
void MirrorCells(const PixelView& v, int stepX, int stepY);

// A copy request with its rectangles; DDClipBlt works on it.
struct BltRect {
  int x, y, w, h;      // destination
  int sx, sy, sw, sh;  // source (sw, sh negative for a mirrored copy)
};
// Clips both rectangles against the destination and source surface sizes; false when
// nothing is left. direct3d selects the Direct3D rule for scaled copies (the device clips
// the destination) over the DirectDraw rule (both cut).
bool ClipBlt(BltRect& r, int dstWidth, int dstHeight, int srcWidth, int srcHeight,
             bool direct3d);

// Turns a copy from a mirrored view of a sheet (mirror steps mx, my; 0 = none) into a
// mirrored copy from the plain sheet: a copy one cell wide starts a cell further and
// runs backwards; a narrower one starts at x + s − 2 × (x mod s); wider ones are kept.
void MirrorSharedSource(int mirrorX, int mirrorY, int& sx, int& sy, int& sw, int& sh);

// Texture sides: rounded up to powers of two when pow2, the smaller raised to the larger
// when square.
void AdjustTextureSize(int& width, int& height, bool pow2, bool square);

// The name of a set-up failure code (1-7, 10-12), or null for success codes.
const char* InitResultName(int code);
// The name of a surface creation failure code (4, 8, 9), or null for success codes.
const char* SurfaceResultName(int code);

// A palette entry in the platform's order (red, green, blue, flags).
struct PalEntry {
  uint8_t red, green, blue, flags;
};

// The placeholder palette of full-screen DirectDraw: entry i = (i, i, 0), flags 1, except
// entry 0 = (0, 0, 255).
void MakeFullScreenPlaceholderPalette(PalEntry* pal);
// The placeholder palette of a DirectDraw window: entries 0-9 and 246-255 = (i, 0, 0) with
// flags 2 (the system colours), the others (i, i, 0) with flags 1.
void MakeWindowPlaceholderPalette(PalEntry* pal);
// A bitmap colour table taken as the 8-bit DirectDraw palette: flags 2 for entries 0-9
// and 246-255, flags 1 for the others.
void ColourTableToDirectDrawPalette(const uint8_t* bgrxTable, PalEntry* pal);
// A bitmap colour table taken as the Direct3D palette (flags 255).
void ColourTableToPalette(const uint8_t* bgrxTable, PalEntry* pal);
// A 16-bit DirectDraw pixel of an entry that holds field values.
uint32_t PalToRgb16(const PIXELCHANNELS& ch, const PalEntry& entry);
// The opaque ARGB of a palette entry.
inline uint32_t PalToArgb(const PalEntry& e) {
  return 0xFF000000u | (uint32_t(e.red) << 16) | (uint32_t(e.green) << 8) | e.blue;
}
// The index of the first entry of the palette with this colour; 0 when none has it.
int FindPaletteIndex(const PalEntry* pal, uint8_t r, uint8_t g, uint8_t b);
// The program palette read from the pixels of a palette bitmap: pixel (c, 8 + r) gives
// entry r × 16 + c. DirectDraw 16 bits: the raw fields of the layout, flags kept;
// DirectDraw 32 bits: bytes 2, 1, 0 and the alpha byte as flags; Direct3D 16 bits: the
// expanded fields of pixels with the alpha bit, flags kept; Direct3D 32 bits: bytes 2, 1,
// 0 and alpha as flags for pixels with alpha; pixels without alpha keep their entries on
// Direct3D. 8 and 24 bits write nothing. False with the palette unchanged when the
// picture is smaller than 16 × 24.
bool PaletteFromPixels(PalEntry* pal, const PixelView& v, const PIXELCHANNELS& ch,
                       bool direct3d);

// The sheet cell of a byte of the debug text (16 columns): row = byte / 16, except bytes
// 0xA6-0xBF (row − 10) and 0xC0-0xDD (row − 4).
void DebugTextCell(uint8_t byte, int* column, int* row);

// The x of the first digit of a number drawn right-aligned (or centred) in a field of
// count cells, and the number of digits (at least 1).
int CountDigits(uint32_t number);
int NumberStartX(int x, int cellWidth, uint32_t number, int count, bool centre);

// The size of a text in fixed cells: width = the largest character count of a line ×
// spacing x, height = the number of lines × spacing y (a text not ended by a line feed
// counts its last line). Measured in place.
void TextExtentMultiline(const char* text, int spacingX, int spacingY, int* width,
                         int* height);
