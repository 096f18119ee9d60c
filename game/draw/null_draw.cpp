// The drawing layer over no device, for the play engine's test programs: every call
// succeeds and draws nothing. A surface carries only its width and height, given or read
// from the bitmap file's header (a file that is missing or no bitmap fails to load, as it
// would on a device). Texts drawn are kept (null_draw.h), so tests can see what reached
// the font.

#include "game/draw/null_draw.h"

#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/draw/draw.h"
#include "game/draw/font.h"


namespace {

// Every text given to a font's drawing calls, in call order, until ClearNullDrawTexts.
std::vector<std::string> g_texts;

// The width and height in a bitmap file's header; false when it cannot be read.
bool BitmapSize(const char* file, int* width, int* height) {
  // A null name counts as an unreadable file.
  std::FILE* f = file ? std::fopen(file, "rb") : nullptr;
  if (!f) return false;
  // 26 bytes cover the 14-byte file header and the info header up to its width (offset 18) and
  // height (offset 22).
  unsigned char header[26];
  const bool ok = std::fread(header, 1, sizeof header, f) == sizeof header &&
                  header[0] == 'B' && header[1] == 'M';
  std::fclose(f);
  if (!ok) return false;
  int32_t w, h;
  std::memcpy(&w, header + 18, 4);
  std::memcpy(&h, header + 22, 4);
  *width = w;
  *height = h < 0 ? -h : h;
  // A width of zero or less, or a height of zero, fails.
  return w > 0 && h != 0;
}

// A null text is kept as an empty string, so each call still adds one entry.
void KeepText(const char* text) { g_texts.emplace_back(text ? text : ""); }

// A blank surface and its creation record appended to a container of descriptors.
template <typename Container>
bool AppendBlank(Container& surfaces, SurfaceFileVector& files, int width, int height, int keyed,
                 int memType, int kind, int shares) {
  // A surface and its creation record are appended together, so a surface's place in the container
  // is its record's place in files, which DDReleaseSurfaceInList relies on.
  surfaces.emplace_back();
  DDCreateSurface(&surfaces.back(), width, height, keyed, memType, kind, shares, 0);
  SURFACEFILEDATA file = {};
  std::snprintf(file.szFileName, sizeof file.szFileName, "E");
  file.nWidth = width;
  file.nHeight = height;
  files.push_back(file);
  return true;
}

}  // namespace

const std::vector<std::string>& NullDrawTexts() { return g_texts; }
void ClearNullDrawTexts() { g_texts.clear(); }

// ---- Surfaces ----

bool DDCreateSurface(DDSURFACEDATA* sd, int width, int height, int, int, int, int, int) {
  // Texture size equals the asked size; nothing rounds it.
  if (!sd) return false;
  sd->nWidth = sd->nTexWidth = width;
  sd->nHeight = sd->nTexHeight = height;
  return true;
}

int DDCreateSurfaceFromFile(DDSURFACEDATA* sd, const char* file, int, int, int, int, int, int,
                            int, int, int) {
  // Codes: 8 for a missing surface or name, 1 for a file whose header cannot be read, 0 for
  // success, the only code DDCheckSurfaceResult accepts.
  if (!sd || !file) return 8;
  int width = 0, height = 0;
  if (!BitmapSize(file, &width, &height)) return 1;
  sd->nWidth = sd->nTexWidth = width;
  sd->nHeight = sd->nTexHeight = height;
  std::snprintf(sd->szFileName, sizeof sd->szFileName, "%s", file);
  return 0;
}

bool DDCheckSurfaceResult(int code) { return code == 0; }

// Returns 0 with flag 0 when the file cannot be read; else 1, with flag 1 when either side exceeds
// the limit: an 800x600 file against 640x480 gives 1.
int DDIsBitmapLarger(int* flag, const char* file, int width, int height) {
  int w = 0, h = 0;
  if (!BitmapSize(file, &w, &h)) {
    *flag = 0;
    return 0;
  }
  *flag = (w > width || h > height) ? 1 : 0;
  return 1;
}

void DDReleaseSurface(DDSURFACEDATA* sd) {
  // The descriptor goes back to its default value, size included.
  if (sd) *sd = DDSURFACEDATA();
}

void DDReleaseSurfaceVector(DDSurfaceVector& v) { v.clear(); }
void DDReleaseSurfaceList(DDSurfaceList& list) { list.clear(); }

bool DDCreateSurfaceInVector(DDSurfaceVector& v, SurfaceFileVector& files, int width,
                             int height, int keyed, int memType, int kind, int shares) {
  return AppendBlank(v, files, width, height, keyed, memType, kind, shares);
}

int DDCreateSurfaceInList(DDSurfaceList& list, SurfaceFileVector& files, int width, int height,
                          int keyed, int memType, int kind, int shares) {
  return AppendBlank(list, files, width, height, keyed, memType, kind, shares) ? 1 : 0;
}

// Finds sd by address while counting its place, then erases the surface and the record at that
// same place; 0 when sd is not in the list. A files vector shorter than the list loses no record.
int DDReleaseSurfaceInList(DDSurfaceList& list, SurfaceFileVector& files, DDSURFACEDATA* sd) {
  size_t position = 0;
  for (auto it = list.begin(); it != list.end(); ++it, ++position) {
    if (&*it == sd) {
      list.erase(it);
      if (position < files.size()) files.erase(files.begin() + static_cast<std::ptrdiff_t>(position));
      return 1;
    }
  }
  return 0;
}

// Every lock fails, so code reading or writing pixels takes its failure path here.
bool DDLock(DDSURFACEDATA*, DDSURFACEDESC2*, void**, int) { return false; }

DDSurfaceLock::~DDSurfaceLock() {}
bool DDSurfaceLock::Lock(DDSURFACEDATA*) { return false; }
PixelView DDSurfaceLock::View() const { return PixelView(); }
void DDUnlock(DDSurfaceLock&) {}

// ---- Message boxes, fades and palettes ----

int DDSetDialogMode(int) { return 1; }
// The one call that still shows something: a real message box, which waits for an answer.
int DDMesBox(const char* text, const char* caption, UINT type) {
  return ::MessageBoxA(nullptr, text, caption, type);
}
// Fades finish at once and report success; the palette passed is not changed.
bool DDFadeOut(PalEntry*, int, int, int, int, int, double, const PalEntry*, uint8_t) {
  return true;
}
bool DDFadeIn(PalEntry*, int, int, int, int, int, double, const PalEntry*, uint8_t) {
  return true;
}
void DDBlendPalette(PalEntry*, int, int, int, int, int, int, const PalEntry*) {}
void DDRotatePalette(PalEntry*, int, int, int, int, const PalEntry*) {}
void DDApplyPalette(const PalEntry*, int, int) {}

// ---- Fonts ----

Font::~Font() {}
// Only sizes and spacing are kept, the values a fixed-cell measurement needs; face, colours,
// window and glyph sheets stay at their defaults.
bool Font::Create(const FONTDATA& desc) {
  m_nWidth = desc.nWidth;
  m_nHeight = desc.nHeight;
  m_nSpaceX = desc.nSpaceX;
  m_nSpaceY = desc.nSpaceY;
  return true;
}
void Font::Draw(DDSURFACEDATA*, int, int, const char* text, int) { KeepText(text); }
// The format is kept as given, not formatted: DrawF with "%d" and 5 keeps "%d".
void Font::DrawF(DDSURFACEDATA*, int, int, const char* format, ...) { KeepText(format); }
void Font::DrawWindow(DDSURFACEDATA*, int, int, int, int) {}
void Font::DrawInBox(DDSURFACEDATA*, int, int, int, int, const char* text, int) {
  KeepText(text);
}
void Font::DrawInBoxF(DDSURFACEDATA*, int, int, int, int, const char* format, ...) {
  KeepText(format);
}
// The device context is ignored; the size comes from the font's fixed cells.
SIZE Font::Measure(HDC, const char* text) { return MeasureText(text); }
SIZE Font::MeasureText(const char* text) {
  SIZE size{};
  GetTextExtentMultiline(this, &size, text);
  return size;
}
void Font::Restore() {}
void Font::Release() {}

// The result of each Create is not checked; the call always reports success.
bool CreateFonts(Font* fonts, const FONTDATA* descs, int count) {
  for (int i = 0; i < count; ++i) fonts[i].Create(descs[i]);
  return true;
}
// No digit surfaces are made, yet success is reported.
bool CreateDigitSurfaces(DDSURFACEDATA*, const SURFACEFILEDATA*, int, Font*, const FONTDATA*) {
  return true;
}
void DrawDigitSheet(DDSURFACEDATA*, Font*) {}
void DDDrawDebugText(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, const char*) {}
void DDDrawDebugTextF(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, const char*, ...) {}


// ---- Everything else draws nothing ----

bool DDInit(int, HWND, int, int, int, int, int, int, int, int, DDSURFACEDATA*,
    const SURFACEFILEDATA*, int, int) { return true; }
void DDUnInit() {}
void DDUnInitForReset() {}
bool DDCheckInitResult(int) { return true; }
// Flips report 1 without showing anything.
int DDFlip(unsigned, int, const void*) { return 1; }
void DDSetVirBackBuffer(int) {}
// Reports 0 and leaves the pointer it is given as it is.
int DDRedirectBackBuffer(DDSURFACEDATA**) { return 0; }
void DDCopyVirBackBuffer(DDSURFACEDATA*, DDSURFACEDATA*) {}
bool DDBeginScene() { return true; }
void DDEndScene() {}
void DDCommitDrawing() {}
bool DDSetRenderTarget(DDSURFACEDATA*) { return true; }
void DDSetDefaultStates() {}
void DDGetPixelFormat(PIXELCHANNELS*) {}
int DDRestoreSurface() { return 1; }
bool DDRestore() { return true; }
bool DDPresent(int, int) { return true; }
void DDUpdateWindowRect() {}
int DDGetMonitorFrequency() { return 0; }
bool DDIsPrimaryLost() { return false; }
// No surface is ever lost, so restore paths are not reached.
bool DDIsSurfaceLost(const DDSURFACEDATA*) { return false; }
bool DDRestoreSurfaceObject(DDSURFACEDATA*) { return true; }
bool DDReloadBitmap(DDSURFACEDATA*, int) { return true; }
bool DDLoadPaletteFromFile(PalEntry*, const char*) { return true; }
int DDSetTransmit(const char*) { return 1; }
void DDSetTransmitRGB(uint8_t, uint8_t, uint8_t) {}
uint32_t DDPalToRGB16(const PalEntry&) { return 0; }
void ResolveSharedSurface(DDSURFACEDATA**) {}
void DDAdjustTextureSize(int*, int*) {}
bool DDCheckTextureSize(int, int) { return true; }
bool CopyBitmap(DDSURFACEDATA*, const char*, int, int, int, int) { return true; }
bool CreateMirror(DDSURFACEDATA*, DDSURFACEDATA*, int, int) { return true; }
bool DDBuildPalIndexMap(DDSURFACEDATA*) { return true; }
int DDSetPalette_UnPal(PalEntry*, DDSURFACEDATA*) { return 1; }
void LinkSurfaceTables(DDSURFACEDATA*) {}
void DDSetTextureErrorText(const char*) {}
void DDSetFileKeyColor(uint8_t, uint8_t, uint8_t) {}
void DDBltFast(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, int) {}
void DDStretchBlt(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, int, int, int) {}
void DDBltCellRun(DDSURFACEDATA*, int, int, int, int, int, DDSURFACEDATA*, int, int) {}
bool DDClipBlt(DDSURFACEDATA*, int*, int*, int*, int*, DDSURFACEDATA*, int*, int*, int*,
    int*) { return true; }
void DDMirrorSharedSource(DDSURFACEDATA*, int*, int*, int*, int*) {}
void DDBltEx(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, int, D3DCOLOR, int) {}
void DDStretchBltEx(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, int, int, int,
    D3DCOLOR, int) {}
void DDSetDiffuse(D3DCOLOR) {}
void DDResetDiffuse() {}
void DDSetColorOp(int) {}
void DDResetColorOp() {}
void DDSetAlphaOp(int) {}
void DDResetAlphaOp() {}
void DDBeginSpriteBatch(int) {}
void DDAddSpriteTexture(DDSURFACEDATA*) {}
void DDEndSpriteBatch() {}
void DDRecordQuads(std::vector<DDQuadRecord>*) {}
bool DDIsSpriteBatchOpen() { return false; }
void DDBeginFillBatch() {}
void DDEndFillBatch() {}
// Fills change nothing, so a test cannot read back pixels.
void DDFillRect(DDSURFACEDATA*, int, int, int, int, uint32_t) {}
void DDFill(DDSURFACEDATA*, uint32_t) {}
void DDFillRectPal(DDSURFACEDATA*, int, int, int, int, uint32_t) {}
void DDFillPal(DDSURFACEDATA*, uint32_t) {}
bool IsFullScreenBackBuffer(const DDSURFACEDATA*) { return false; }
int DDFade_UnPal(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*) { return 1; }
void DDWaveBlt(DDSURFACEDATA*, int, int, int, int, int, double, int, int, DDSURFACEDATA*, int, int,
    int, int) {}
int DDInterlaceBlt(DDSURFACEDATA*, int, int, int, int, int, int, DDSURFACEDATA*, int, int, int,
    int) { return 1; }
int DDDrawCardFlip(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, DDSURFACEDATA*,
    int, int, int, int, int, int, int) { return 1; }
void DDSplitBlt(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, int, int) {}
int DDCircleBlt(DDSURFACEDATA*, int, int, int, int, int, int, DDSURFACEDATA*, int, int,
    int) { return 1; }
bool DDLoadBlendTable(uint8_t*, const char*) { return true; }
bool DDTintBlt(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, int, const PalEntry*,
    const uint8_t*, int, int) { return true; }
bool DDAlphaBlt(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, int, const uint8_t*,
    int) { return true; }
bool DDAlphaBltHalf(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, int,
    const uint8_t*) { return true; }
// Both colour changes report 1 with no pixel changed.
int DDChangeColor(DDSURFACEDATA*, int, int, int, int, int, BYTE, BYTE, BYTE) { return 1; }
int DDChangeColor(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, BYTE, BYTE,
    BYTE) { return 1; }
bool DDBlurBlt(DDSURFACEDATA*, int, int, int, int, int, int, DDSURFACEDATA*, int, int,
    int) { return true; }
bool DDMosaicBlt(DDSURFACEDATA*, int, int, int, int, int, DDSURFACEDATA*, int, int,
    int) { return true; }
bool DDLensBlt(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, int,
    int) { return true; }
bool DDRotateBlt(DDSURFACEDATA*, int, int, int, int, int, int, int, DDSURFACEDATA*, int, int,
    int) { return true; }
void DDDrawFrame(DDSURFACEDATA*, int, int, int, int, int, uint32_t) {}
void DDBltFramed(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, uint32_t) {}
// Numbers drawn leave no trace; only the fonts' texts are recorded.
void DDDrawNumber(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, int, uint32_t, int,
    int) {}
