#pragma once
// The game's drawing layer over Direct3D 9 (with D3DX) or DirectDraw 7: the display
// device and its present and recovery, the surface descriptors and the surface table,
// blits, sprite and fill batches, fills, locks, message boxes over a full-screen display,
// fades and palette operations, picture effects, blending blits and framed boxes and
// numbers. Text is in game/draw/font.h.
//
// Every operation tests lpDTCon first: set on the Direct3D path, null on the DirectDraw
// path. An operation that exists on one path only writes "...は未対応" to the error log
// on the other path (where its description says so) and returns as if done.

#include <windows.h>
#include <d3d9.h>
#include <ddraw.h>

#include <cstdint>
#include <deque>
#include <list>
#include <string>
#include <vector>

#include "game/draw/pixel.h"

// Texture kinds of surface creation.
enum : int32_t {
  DTMEMORYTYPE_VIDEO_RT = 0,    // blank: render target in video memory; file: managed
  DTMEMORYTYPE_SYSTEM = 1,      // a dynamic texture in system memory
  DTMEMORYTYPE_VIDEO_NORT = 2,  // handled as DTMEMORYTYPE_VIDEO_RT
};

// The Direct3D texture record of a descriptor.
struct DTDATA {
  uint32_t dwTexNum = 0;                          // creation number (0 = none)
  IDirect3DSurface9* lpSurface = nullptr;         // level 0 (BackBuffer: the back buffer)
  IDirect3DSurface9* lpSystemSurface = nullptr;   // system copy of a render target
  IDirect3DVertexBuffer9* lpVB = nullptr;         // four vertices
  IDirect3DTexture9* lpTexture = nullptr;
  D3DSURFACE_DESC desc = {};
  int32_t nMemKind = 0;       // 0 video, 1 system
  int32_t bKeyed = 0;
  int32_t bRenderTarget = 0;
  std::vector<uint8_t> palMap;  // palette-index map (optional)
};

// The DirectDraw holder of a descriptor.
struct DDHOLDER {
  IDirectDrawSurface7* lpSurface = nullptr;
  std::vector<uint8_t> palMap;
};

// A surface descriptor: the pixels live in a Direct3D texture or a DirectDraw surface.
// The descriptor keeps its file and creation options so that it can be rebuilt after a
// lost device. Descriptors are referred to by address (the created-surface list, shared
// descriptors), so they must stay where they are while they hold a surface: use the
// fixed table, DDSurfaceVector or DDSurfaceList.
struct DDSURFACEDATA {
  DTDATA* lpDT = nullptr;
  DDHOLDER* lpDD = nullptr;
  char szSurfaceType[32] = {};
  int32_t nWidth = 0, nHeight = 0;
  int32_t nTexWidth = 0, nTexHeight = 0;
  char szFileName[MAX_PATH] = {};
  int32_t nMemoryType = 0;  // 0 video, 1 system; non-zero: restored without refilling
  int32_t nMirrorX = 0, nMirrorY = 0;
  DDSURFACEDATA* lpShared = nullptr;
  int32_t bLost = 0;
  // Creation options kept for a Direct3D restore.
  int32_t nTexKind = 0;
  int32_t bKeyedRequest = 0;
  int32_t bPalMapWanted = 0;
};

// One entry of a surface table.
struct SURFACEFILEDATA {
  char szFileName[MAX_PATH];  // "E" = blank
  int32_t bKeyed;
  int32_t nMemoryType;
  int32_t nTexKind;
  int32_t bShares;
  int32_t bPalMap;
  int32_t bOptional;
  int32_t nMirrorX, nMirrorY;
  int32_t nWidth, nHeight;
};

// Containers of descriptors whose elements keep their addresses.
using DDSurfaceVector = std::deque<DDSURFACEDATA>;
using DDSurfaceList = std::list<DDSURFACEDATA>;
using SurfaceFileVector = std::vector<SURFACEFILEDATA>;

constexpr int kSurfaceTableSize = 71;
extern DDSURFACEDATA g_SurfaceData[kSurfaceTableSize];
extern const SURFACEFILEDATA g_SurfaceFileData[kSurfaceTableSize];
// The three digit surfaces of the fonts and their creation options.
extern DDSURFACEDATA g_DigitSurfaces[3];
extern const SURFACEFILEDATA g_DigitSurfaceFileData[3];

// One entry of the tint table of the Direct3D context (colour and colour operation).
struct TINTDATA {
  D3DCOLOR dwColor = 0xFFFFFFFF;
  int32_t nColorOp = D3DTOP_MODULATE;
};

// The Direct3D drawing context.
struct DTCONDATA {
  D3DFORMAT fmtBackBuffer = D3DFMT_UNKNOWN;
  D3DFORMAT fmtTexture = D3DFMT_UNKNOWN;
  D3DPRESENT_PARAMETERS d3dpp = {};
  UINT nAdapter = 0;
  D3DDEVTYPE devType = D3DDEVTYPE_HAL;
  D3DCAPS9 caps = {};
  int32_t bPow2 = 0, bSquare = 0, bDynamic = 0;
  int32_t bVirtual = 0;
  DDSURFACEDATA* lpRestTarget = nullptr;
  int32_t bCopying = 0;
  RGBTRIPLE rgbTransmit = {};   // blue, green, red
  RGBTRIPLE rgbFileKey = {};    // key colour of 16-bit file textures
  uint32_t dwTransTexel32 = 0;
  D3DCOLOR dwKeyArgb = 0xFF000000;
  uint16_t wTransTexel16 = 0;
  uint16_t wTransmit_16 = 0;
  D3DCOLOR dwDiffuse = 0xFFFFFFFF;
  int32_t nColorOp = D3DTOP_MODULATE;
  int32_t nAlphaOp = D3DTOP_SELECTARG1;
  uint32_t dwTexCounter = 1;
  int32_t nFontCounter = 0;
  int32_t bSceneOpen = 0;
  std::string szTextureErr;     // shown when a texture cannot be created
  PalEntry palCurrent[256] = {};  // the game's current palette
  TINTDATA tint[10];            // the invincibility colour table (entries 1-9)
};

// The DirectDraw drawing context.
struct DDCONDATA {
  RGBTRIPLE rgbTransmit = {};
  RGBTRIPLE rgbFileKey = {};
  int32_t nFontCounter = 0;
};

// The display parameters of the last DDInit.
struct DDPARAM {
  int32_t bUseD3D = 0;
  HWND hWnd = nullptr;
  int32_t nWidth = 640, nHeight = 480;
  int32_t nBpp = 32, nBytes = 4;
  int32_t bVSync = 0;
  int32_t bWindowMode = 1;
  int32_t nBackBuffers = 1;
  int32_t nRefresh = 60;
  int32_t bUseRefresh = 0;
  DDSURFACEDATA* lpSurfaces = nullptr;
  const SURFACEFILEDATA* lpFiles = nullptr;
  int32_t nSurfaces = 0;
  int32_t bInitialised = 0;
  int32_t bReady = 0;
  RECT rcWindow = {};  // DirectDraw window: the client rectangle on the screen
};

extern DTCONDATA* lpDTCon;
extern DDCONDATA* lpDDCon;
extern DDPARAM g_DDParam;
extern DDSURFACEDATA BackBuffer;
extern DDSURFACEDATA VirBackBuffer;
extern DDSURFACEDATA WorkSD;
extern DDSURFACEDATA DDWorkSD;  // DirectDraw: system-memory work surface of the fades
extern PIXELCHANNELS SurfaceChannels;
extern PIXELCHANNELS BackBufferChannels;
// The program palette and the palette work buffer of the fades (starts as its copy).
extern PalEntry g_DDPalette[256];
extern PalEntry g_DDPaletteWork[256];
// The transparent pixel value of DirectDraw surfaces and pixel routines.
extern uint32_t g_dwTransparent;

// ---- Display device ----
bool DDInit(int bUseD3D, HWND hWnd, int width, int height, int bpp, int bVSync,
            int bWindowMode, int backBuffers, int refresh, int bUseRefresh,
            DDSURFACEDATA* surfaces, const SURFACEFILEDATA* files, int count,
            int reserved = 0);
void DDUnInit();
// The same release, used for a display in window mode.
void DDUnInitForReset();
bool DDCheckInitResult(int code);
int DDFlip(unsigned fps, int readout, const void* sheet);
void DDSetVirBackBuffer(int on);
int DDRedirectBackBuffer(DDSURFACEDATA** sd);
void DDCopyVirBackBuffer(DDSURFACEDATA* dst, DDSURFACEDATA* src);
bool DDBeginScene();
void DDEndScene();
bool DDSetRenderTarget(DDSURFACEDATA* sd);
void DDSetDefaultStates();
void DDGetPixelFormat(PIXELCHANNELS* out);
int DDRestoreSurface();
bool DDRestore();

// The DirectDraw present of the frame driver: in a window, an optional wait for the
// vertical blank and a blit of BackBuffer into the window's rectangle of the primary; in
// full screen a blit of BackBuffer onto the primary (blt set) or a flip.
bool DDPresent(int waitVBlank, int blt);
// Hands the drawing over to another thread: what the calling thread drew since its last
// present is finished on the device (the open sprite batch drawn and the scene ended on
// Direct3D; on DirectDraw every surface drawn into read back once), so that the thread
// that draws next reads all of it. A display may keep a device context per thread and
// show another thread only what one has finished; each present finishes what it shows.
// Called where a nested frame loop starts on its own thread and where it ends.
void DDCommitDrawing();
// Takes the window's client rectangle on the screen again (after the window moved).
void DDUpdateWindowRect();
// The monitor frequency reported by DirectDraw (0 when unknown).
int DDGetMonitorFrequency();
// DirectDraw: whether the primary surface, or a descriptor's surface, is lost; and
// Restore of one descriptor's surface (true when it has none or is not lost).
bool DDIsPrimaryLost();
bool DDIsSurfaceLost(const DDSURFACEDATA* sd);
bool DDRestoreSurfaceObject(DDSURFACEDATA* sd);

// ---- Surfaces ----
bool DDCreateSurface(DDSURFACEDATA* sd, int width, int height, int keyed, int memType,
                     int kind, int shares, int restore);
int DDCreateSurfaceFromFile(DDSURFACEDATA* sd, const char* file, int keyed, int bpp,
                            int memType, int kind, int shares, int palMap, int mirrorX,
                            int mirrorY, int restore);
bool DDLoadSurfaces(DDSURFACEDATA* surfaces, const int* indices, int count);
bool DDCheckSurfaceResult(int code);
bool DDReloadBitmap(DDSURFACEDATA* sd, int bpp);
void DDReleaseSurface(DDSURFACEDATA* sd);
void DDReleaseSurfaceVector(DDSurfaceVector& v);
void DDReleaseSurfaceList(DDSurfaceList& list);
bool DDCreateSurfaceInVector(DDSurfaceVector& v, SurfaceFileVector& files, int width,
                             int height, int keyed, int memType, int kind, int shares);
int DDCreateSurfaceInList(DDSurfaceList& list, SurfaceFileVector& files, int width,
                          int height, int keyed, int memType, int kind, int shares);
int DDReleaseSurfaceInList(DDSurfaceList& list, SurfaceFileVector& files,
                           DDSURFACEDATA* sd);
int DDIsBitmapLarger(int* flag, const char* file, int width, int height);
bool DDLoadPaletteFromFile(PalEntry* palette, const char* file);
int DDSetTransmit(const char* file);
void DDSetTransmitRGB(uint8_t r, uint8_t g, uint8_t b);
uint32_t DDPalToRGB16(const PalEntry& entry);
void ResolveSharedSurface(DDSURFACEDATA** sd);
void DDAdjustTextureSize(int* width, int* height);
bool DDCheckTextureSize(int width, int height);
bool CopyBitmap(DDSURFACEDATA* sd, const char* file, int bpp, int palMap, int mirrorX,
                int mirrorY);
bool CreateMirror(DDSURFACEDATA* dst, DDSURFACEDATA* src, int mirrorX, int mirrorY);
bool DDBuildPalIndexMap(DDSURFACEDATA* sd);
// The program palette from the pixels of a palette surface (16 × 24 at least).
int DDSetPalette_UnPal(PalEntry* palette, DDSURFACEDATA* sd);
// Wires the shared descriptors of the table (Direct3D only).
void LinkSurfaceTables(DDSURFACEDATA* surfaces);
// The text shown when a texture cannot be created (Direct3D).
void DDSetTextureErrorText(const char* text);
// The key colour used when files are loaded (16-bit textures, DirectDraw CopyBitmap).
void DDSetFileKeyColor(uint8_t r, uint8_t g, uint8_t b);

// ---- Blits, batches, fills, locks ----
void DDBltFast(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
               int sy, int flags);
void DDStretchBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src,
                  int sx, int sy, int sw, int sh, int flags);
// `count` copies of the w x h cell at (sx, sy) of src side by side from (x, y), each with
// the source's colour key: the pixels of `count` keyed DDBltFast calls. On DirectDraw a
// run of cells copied whole is one copy from a strip of the cell repeated, kept while the
// source's pixels stay as they were.
void DDBltCellRun(DDSURFACEDATA* dst, int x, int y, int w, int h, int count,
                  DDSURFACEDATA* src, int sx, int sy);
bool DDClipBlt(DDSURFACEDATA* dst, int* x, int* y, int* w, int* h, DDSURFACEDATA* src,
               int* sx, int* sy, int* sw, int* sh);
void DDMirrorSharedSource(DDSURFACEDATA* src, int* sx, int* sy, int* sw, int* sh);
void DDBltEx(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
             int sy, int flags, D3DCOLOR diffuse, int colorOp);
void DDStretchBltEx(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src,
                    int sx, int sy, int sw, int sh, int flags, D3DCOLOR diffuse,
                    int colorOp);
void DDSetDiffuse(D3DCOLOR color);
void DDResetDiffuse();
void DDSetColorOp(int op);
void DDResetColorOp();
void DDSetAlphaOp(int op);
void DDResetAlphaOp();
// The sprite batch (Direct3D): copies onto render targets are recorded and drawn at its
// end, consecutive copies of one source and state in one draw call (sorted by registered
// texture when sort is set). A draw outside the batch, or a lock, draws what it recorded
// first; beginning a batch while one is open drops what that one recorded.
void DDBeginSpriteBatch(int sort);
void DDAddSpriteTexture(DDSURFACEDATA* src);
void DDEndSpriteBatch();
bool DDIsSpriteBatchOpen();
// The copies drawn from a source, recorded as they are drawn (after clipping), for the
// drawing timings that draw the same copies again without the layer: on Direct3D the quads
// drawn from textures onto render targets (the source is the surface whose texture is
// drawn, after sharing), on DirectDraw every BltFast and Blt (keyed: with the source's
// colour key). Null stops the recording.
struct DDQuadRecord {
  DDSURFACEDATA* src;
  int x, y, w, h, sx, sy, sw, sh;
  int keyed;
};
void DDRecordQuads(std::vector<DDQuadRecord>* sink);
void DDBeginFillBatch();
void DDEndFillBatch();
void DDFillRect(DDSURFACEDATA* dst, int x, int y, int w, int h, uint32_t color);
void DDFill(DDSURFACEDATA* dst, uint32_t color);
void DDFillRectPal(DDSURFACEDATA* dst, int x, int y, int w, int h, uint32_t palNum);
void DDFillPal(DDSURFACEDATA* dst, uint32_t palNum);
bool DDLock(DDSURFACEDATA* sd, DDSURFACEDESC2* desc, void** bits, int bpp);

// ---- The surface lock record ----
struct DDSurfaceLock {
  DDSURFACEDATA* m_lpSD = nullptr;
  uint8_t* bits = nullptr;
  int pitch = 0;      // pixels per row
  int nBpp = 32;
  int nBytes = 4;

  DDSurfaceLock() = default;
  DDSurfaceLock(const DDSurfaceLock&) = delete;
  DDSurfaceLock& operator=(const DDSurfaceLock&) = delete;
  ~DDSurfaceLock();
  // Locks the surface (after the shared and virtual redirections); true when bits and
  // pitch are valid.
  bool Lock(DDSURFACEDATA* sd);
  // The locked pixels as a view (width and height of the picture).
  PixelView View() const;
};
void DDUnlock(DDSurfaceLock& lock);
bool IsFullScreenBackBuffer(const DDSURFACEDATA* sd);

// ---- Message boxes over a full-screen display ----
int DDSetDialogMode(int on);
int DDMesBox(const char* text, const char* caption, UINT type);

// ---- Fades, palette blending and palette rotation ----
// One step of a fade of the whole screen to a colour (out) or from it (in), called once a
// frame until it returns true. The callers pass the palette work buffer, entries 0 to 255,
// the colour, the step in degrees, the program palette and a finish flag (1 ends the fade
// at once). Direct3D draws a black quad over the back buffer; DirectDraw blends the palette
// at 8 bits and the back buffer from a snapshot taken at the first step at 16 and 32 bits.
bool DDFadeOut(PalEntry* dst, int first, int last, int red, int green, int blue, double step,
               const PalEntry* src, uint8_t finish);
bool DDFadeIn(PalEntry* dst, int first, int last, int red, int green, int blue, double step,
              const PalEntry* src, uint8_t finish);
// Entries first..last of the source blended toward the colour by level (256 the source,
// 0 the colour) into the destination.
void DDBlendPalette(PalEntry* dst, int first, int last, int level, int red, int green,
                    int blue, const PalEntry* src);
// The destination's pixels as the source's blended toward the colour by level (DirectDraw
// 16 and 32 bits); 0 when a lock failed.
int DDFade_UnPal(DDSURFACEDATA* dst, int level, int red, int green, int blue,
                 DDSURFACEDATA* src);
// The source palette copied to the destination with entries first..last turned by count
// places (direction 0 toward higher entries, 1 toward lower ones); at 8, 16 and 32 bits.
void DDRotatePalette(PalEntry* dst, int first, int last, int count, int direction,
                     const PalEntry* src);
// Hands entries first .. first + count - 1 of a 256-entry palette to the display palette
// (DirectDraw at 8 bits; nothing elsewhere); the others keep what the display shows. A
// range outside 0 to 255 is cut to it.
void DDApplyPalette(const PalEntry* entries, int first = 0, int count = 256);

// ---- Blit-composed picture effects ----
void DDWaveBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, int cycles, double amplitude,
               int phase, int band, DDSURFACEDATA* src, int sx, int sy, int flags, int columns);
int DDInterlaceBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, int band, int offset,
                   DDSURFACEDATA* src, int sx, int sy, int flags, int columns);
int DDDrawCardFlip(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* first,
                   int firstX, int firstY, DDSURFACEDATA* second, int secondX, int secondY,
                   int sw, int sh, int flags, int step, int direction);
void DDSplitBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
                int sy, int offset, int flags);
int DDCircleBlt(DDSURFACEDATA* dst, int cx, int cy, int halfWidth, int halfHeight, int radius,
                int band, DDSURFACEDATA* src, int scx, int scy, int flags);

// ---- Blending blits and the 8-bit blend table ----
// The blend table of the 8-bit display: entry [a × 256 + b] is the palette index showing
// the mix of colours a and b ("bmp\hbt\hbt%s.dat", 65536 bytes, no header).
constexpr int kBlendTableSize = 65536;
extern uint8_t g_DDBlendTable[kBlendTableSize];
// Reads a blend table (DirectDraw only; true at once on Direct3D); false when the file
// cannot be opened. A short file is reported in the report file.
bool DDLoadBlendTable(uint8_t* table, const char* path);
// The picture tinted toward palette colour `colourIndex` by level 1 to 4; true when done
// or nothing to do, false when a lock failed. The 8-bit lookups use g_DDBlendTable.
bool DDTintBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
               int sy, int key, const PalEntry* palette, const uint8_t* table, int colourIndex,
               int level);
// The picture half transparent over the destination (a free alpha 0 to 255 on a Direct3D
// quad only; the locked paths mix half and half).
bool DDAlphaBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
                int sy, int key, const uint8_t* table, int alpha);
bool DDAlphaBltHalf(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
                    int sy, int key, const uint8_t* table);
// A colour wash over the whole destination with alpha 255 − nAlpha (Direct3D only).
int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha,
                  BYTE bRed, BYTE bGreen, BYTE bBlue);
int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight,
                  DDSURFACEDATA* texture, int nAlpha, BYTE bRed, BYTE bGreen, BYTE bBlue);

// ---- Locked pixel effects ----
// Each returns true when done or nothing was to do, false when a lock failed.
bool DDBlurBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, int radiusX, int radiusY,
               DDSURFACEDATA* src, int sx, int sy, int key);
bool DDMosaicBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, int cellSize,
                 DDSURFACEDATA* src, int sx, int sy, int key);
bool DDLensBlt(DDSURFACEDATA* dst, int cx, int cy, int radius, int depth, DDSURFACEDATA* src,
               int scx, int scy, int key, int clear);
bool DDRotateBlt(DDSURFACEDATA* dst, int cx, int cy, int w, int h, int pivotX, int pivotY,
                 int angle, DDSURFACEDATA* src, int sx, int sy, int key);

// ---- Framed boxes and numbers ----
void DDDrawFrame(DDSURFACEDATA* dst, int x, int y, int w, int h, int thickness,
                 uint32_t palNum);
void DDBltFramed(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src,
                 int thickness, uint32_t palNum);
void DDDrawNumber(DDSURFACEDATA* dst, int x, int y, int cellWidth, int cellHeight,
                  DDSURFACEDATA* sheet, int sheetX, int sheetY, int flags, uint32_t number,
                  int count, int centre);
