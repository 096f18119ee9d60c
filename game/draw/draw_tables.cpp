// What the drawing layer is over any device: its global state (the contexts, the display
// parameters, the back buffer descriptors, the palettes, the surface table and the blend
// table), the fixed tables (the surface table's files and creation options, the digit
// surfaces' options, the built-in font descriptions), the loading of the surface table
// and the measuring of multi-line text in a font's cells. The drawing library and the null drawing library of the test
// programs share this file; each brings its own surface creation.

#include <cstring>

#include "base/error_box.h"
#include "game/draw/draw.h"
#include "game/draw/font.h"

DTCONDATA* lpDTCon = nullptr;
DDCONDATA* lpDDCon = nullptr;
DDPARAM g_DDParam;
DDSURFACEDATA BackBuffer;
DDSURFACEDATA VirBackBuffer;
DDSURFACEDATA WorkSD;
DDSURFACEDATA DDWorkSD;
PIXELCHANNELS SurfaceChannels = kChannels32;
PIXELCHANNELS BackBufferChannels = kChannels32;
PalEntry g_DDPalette[256];
PalEntry g_DDPaletteWork[256];
uint32_t g_dwTransparent = 0;
DDSURFACEDATA g_SurfaceData[kSurfaceTableSize];
DDSURFACEDATA g_DigitSurfaces[3];
uint8_t g_DDBlendTable[kBlendTableSize];

FONTDATA g_FontDesc[kFontCount] = {
    {"ＭＳ ゴシック", 0, 9, 10, 10, 241, 45, 1, 240, 50, 2},
    {"ＭＳ ゴシック", 0, 16, 16, 16, 241, 45, 1, 240, 50, 2},
    {"ＭＳ ゴシック", 0, 30, 32, 32, 241, 45, 1, 240, 50, 0},
};

namespace {

// Table rows: path, keyed, memory type, kind, shares, index map, optional, mirror x, y,
// width, height.
#define FILE_ROW(path, keyed, mem, shares, optional, mirror) \
  {path, keyed, mem, 0, shares, 0, optional, mirror, 0, 0, 0}
#define BLANK_ROW(keyed, mem, kind, shares, w, h) {"E", keyed, mem, kind, shares, 0, 0, 0, 0, w, h}
#define CHARA_PAIR(n, mem, plainShares, optional) \
  FILE_ROW("bmp\\Character" #n ".bmp", 1, mem, plainShares, optional, 0), \
  FILE_ROW("bmp\\Character" #n ".bmp", 1, mem, 1, optional, 32)

}  // namespace

const SURFACEFILEDATA g_SurfaceFileData[kSurfaceTableSize] = {
    FILE_ROW("bmp\\plt\\Palette.bmp", 0, 1, 0, 0, 0),
    FILE_ROW("bmp\\Debug.bmp", 1, 0, 0, 0, 0),
    FILE_ROW("bmp\\Block.bmp", 1, 0, 0, 0, 0),
    FILE_ROW("bmp\\Block.bmp", 1, 1, 1, 0, 0),
    CHARA_PAIR(1, 0, 0, 0), CHARA_PAIR(2, 0, 0, 1), CHARA_PAIR(3, 0, 0, 1),
    CHARA_PAIR(4, 0, 0, 1), CHARA_PAIR(5, 0, 0, 1), CHARA_PAIR(6, 0, 0, 1),
    CHARA_PAIR(7, 0, 0, 1), CHARA_PAIR(8, 0, 0, 1),
    FILE_ROW("bmp\\Shot.bmp", 1, 0, 0, 0, 0),
    FILE_ROW("bmp\\Shot.bmp", 1, 0, 1, 0, 16),
    CHARA_PAIR(1, 1, 1, 0), CHARA_PAIR(2, 1, 1, 1), CHARA_PAIR(3, 1, 1, 1),
    CHARA_PAIR(4, 1, 1, 1), CHARA_PAIR(5, 1, 1, 1), CHARA_PAIR(6, 1, 1, 1),
    CHARA_PAIR(7, 1, 1, 1), CHARA_PAIR(8, 1, 1, 1),
    FILE_ROW("bmp\\Shot.bmp", 1, 1, 1, 0, 0),
    FILE_ROW("bmp\\Shot.bmp", 1, 1, 1, 0, 16),
    FILE_ROW("bmp\\Item.bmp", 1, 0, 0, 0, 0),
    FILE_ROW("bmp\\Item.bmp", 1, 1, 1, 0, 0),
    FILE_ROW("bmp\\Item_Mini.bmp", 1, 0, 0, 0, 0),
    FILE_ROW("bmp\\Mark.bmp", 1, 0, 0, 0, 0),
    FILE_ROW("bmp\\Mark.bmp", 1, 1, 1, 0, 0),
    FILE_ROW("bmp\\Window.bmp", 0, 0, 0, 0, 0),
    FILE_ROW("bmp\\StatusWindow.bmp", 0, 0, 0, 0, 0),
    FILE_ROW("bmp\\Title.bmp", 0, 0, 0, 0, 0),
    FILE_ROW("bmp\\GameMode.bmp", 1, 0, 0, 1, 0),
    FILE_ROW("bmp\\Accessory.bmp", 1, 0, 0, 0, 0),
    FILE_ROW("bmp\\Symbol.bmp", 1, 0, 0, 0, 0),
    FILE_ROW("bmp\\Word.bmp", 1, 0, 0, 0, 0),
    FILE_ROW("bmp\\WorldMapChip.bmp", 1, 0, 0, 0, 0),
    FILE_ROW("bmp\\WorldEvent.bmp", 1, 1, 0, 0, 0),
    FILE_ROW("bmp\\WorldBack.bmp", 0, 1, 0, 1, 0),
    FILE_ROW("背景その1.bmp", 1, 0, 0, 1, 0),
    FILE_ROW("背景その2.bmp", 1, 0, 0, 1, 0),
    FILE_ROW("背景その3.bmp", 1, 0, 0, 1, 0),
    FILE_ROW("背景その4.bmp", 1, 0, 0, 1, 0),
    FILE_ROW("背景その5.bmp", 1, 0, 0, 1, 0),
    FILE_ROW("背景その6.bmp", 1, 0, 0, 1, 0),
    FILE_ROW("背景その7.bmp", 1, 0, 0, 1, 0),
    FILE_ROW("背景その8.bmp", 1, 0, 0, 1, 0),
    BLANK_ROW(1, 1, 0, 0, 256, 960),
    BLANK_ROW(1, 1, 0, 0, 256, 960),
    BLANK_ROW(1, 1, 0, 0, 640, 480),
    BLANK_ROW(0, 1, 0, 0, 640, 480),
    BLANK_ROW(1, 0, 0, 0, 640, 480),
    BLANK_ROW(1, 1, 0, 1, 640, 480),
    BLANK_ROW(1, 0, 2, 0, 1024, 1024),
    BLANK_ROW(1, 1, 1, 0, 1024, 1024),
};

const SURFACEFILEDATA g_DigitSurfaceFileData[3] = {
    {"", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

#undef FILE_ROW
#undef BLANK_ROW
#undef CHARA_PAIR

bool DDLoadSurfaces(DDSURFACEDATA* surfaces, const int* indices, int count) {
  const SURFACEFILEDATA* files = g_DDParam.lpFiles ? g_DDParam.lpFiles : g_SurfaceFileData;
  for (int n = 0; n < count; ++n) {
    int i = indices[n];
    const SURFACEFILEDATA& f = files[i];
    DDSURFACEDATA* sd = &surfaces[i];
    DDSURFACEDATA* shared = sd->lpShared;
    DDReleaseSurface(sd);
    sd->lpShared = shared;
    if (std::strcmp(f.szFileName, "E") != 0) {
      int code = DDCreateSurfaceFromFile(sd, f.szFileName, f.bKeyed, g_DDParam.nBpp,
                                         f.nMemoryType, f.nTexKind, f.bShares, f.bPalMap,
                                         f.nMirrorX, f.nMirrorY, 0);
      if (!DDCheckSurfaceResult(code) && !f.bOptional) {
        ShowErrorF("%s の読み込みに失敗！", f.szFileName);
        return false;
      }
    } else if (!DDCreateSurface(sd, f.nWidth, f.nHeight, f.bKeyed, f.nMemoryType, f.nTexKind,
                                f.bShares, 0) &&
               !f.bOptional) {
      OutOfMemory();
      return false;
    }
  }
  return true;
}

SIZE* GetTextExtentMultiline(const Font* font, SIZE* out, const char* text) {
  int w = 0, h = 0;
  TextExtentMultiline(text, font->m_nSpaceX, font->m_nSpaceY, &w, &h);
  out->cx = w;
  out->cy = h;
  return out;
}
