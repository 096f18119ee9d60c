// Surfaces: blank surfaces and surfaces from bitmap files on both paths, the surface
// table and its loading, the program palette, the transparent colour and the release of
// surfaces.

#include <windows.h>
#include <d3d9.h>
#include <d3dx9.h>
#include <ddraw.h>

#include <algorithm>
#include <cstring>

#include "base/error_box.h"
#include "base/platform.h"
#include "base/report.h"
#include "game/draw/draw_internal.h"

// Surfaces that own a Direct3D texture. Each is listed once when first created, not on restore,
// and is removed on release by pointer and by texture number.
std::vector<DDSURFACEDATA*> g_CreatedSurfaces;

// Direct3D only: makes fixed entries borrow the pixels of another entry. For k from 0 to 7,
// entries 5+2k, 22+2k and 23+2k point at 4+2k, so k = 0 maps 5, 22 and 23 to 4, and k = 7 maps 19,
// 36 and 37 to 18. The single pairs follow. s needs at least 69 entries. The DirectDraw path keeps
// every entry separate.
void LinkSurfaceTables(DDSURFACEDATA* s) {
  if (!lpDTCon) return;
  s[3].lpShared = &s[2];
  for (int k = 0; k < 8; ++k) {
    DDSURFACEDATA* plain = &s[4 + 2 * k];
    s[5 + 2 * k].lpShared = plain;
    s[22 + 2 * k].lpShared = plain;
    s[23 + 2 * k].lpShared = plain;
  }
  s[21].lpShared = &s[20];
  s[38].lpShared = &s[20];
  s[39].lpShared = &s[20];
  s[41].lpShared = &s[40];
  s[44].lpShared = &s[43];
  s[68].lpShared = &s[67];
}

// Copies the whole string or nothing. When the string plus its terminator do not fit in size
// bytes, target is emptied and false returns. Example: with size 260, a 260-character source
// fails.
bool CopyPath(char* target, size_t size, const char* source) {
  size_t n = std::strlen(source);
  if (n >= size) {
    target[0] = '\0';
    return false;
  }
  std::memcpy(target, source, n + 1);
  return true;
}

bool HasPixels(const DDSURFACEDATA* sd) {
  if (!sd) return false;
  // On Direct3D either the texture or its surface counts as pixels. A shared entry is checked as
  // it stands and lpShared is not followed.
  if (lpDTCon) return sd->lpDT && (sd->lpDT->lpTexture || sd->lpDT->lpSurface);
  return sd->lpDD && sd->lpDD->lpSurface;
}

void ResolveSharedSurface(DDSURFACEDATA** sd) {
  // Follows lpShared one step, and only on Direct3D.
  if (lpDTCon && *sd && (*sd)->lpShared) *sd = (*sd)->lpShared;
}

void DDSetTextureErrorText(const char* text) {
  // A null text empties the message, which makes ShowTextureFailure skip its error box.
  if (lpDTCon) lpDTCon->szTextureErr = text ? text : "";
}

void DDSetFileKeyColor(uint8_t r, uint8_t g, uint8_t b) {
  // RGBTRIPLE stores blue first, hence the reversed order. With neither context present, nothing
  // is stored.
  RGBTRIPLE key = {b, g, r};
  if (lpDTCon) lpDTCon->rgbFileKey = key;
  else if (lpDDCon) lpDDCon->rgbFileKey = key;
}

// ---- Texture sizes ----

void DDAdjustTextureSize(int* width, int* height) {
  if (!lpDTCon) return;
  // Only Direct3D textures are padded, by the context's power-of-two and square flags. DirectDraw
  // sizes stay as given.
  AdjustTextureSize(*width, *height, lpDTCon->bPow2 != 0, lpDTCon->bSquare != 0);
}

// Checks the padded size against the device's maximum texture size. A limit of 0 counts as no
// limit. Both sides are checked, so both reports can appear. Always true on DirectDraw.
bool DDCheckTextureSize(int width, int height) {
  if (!lpDTCon) return true;
  int w = width, h = height;
  DDAdjustTextureSize(&w, &h);
  bool ok = true;
  if (lpDTCon->caps.MaxTextureWidth && static_cast<DWORD>(w) > lpDTCon->caps.MaxTextureWidth) {
    WriteReport("このビデオカードでは横幅%luを超える画像はサポートされていません！",
                lpDTCon->caps.MaxTextureWidth);
    ok = false;
  }
  if (lpDTCon->caps.MaxTextureHeight &&
      static_cast<DWORD>(h) > lpDTCon->caps.MaxTextureHeight) {
    WriteReport("このビデオカードでは縦幅%luを超える画像はサポートされていません！",
                lpDTCon->caps.MaxTextureHeight);
    ok = false;
  }
  return ok;
}

namespace {

void ShowTextureFailure() {
  // Shows the texture error text if one is set, then posts a close to the main window. The caller
  // still returns its own failure.
  if (lpDTCon && !lpDTCon->szTextureErr.empty()) ShowError(lpDTCon->szTextureErr.c_str());
  PlatformPostClose(hMainWnd);
}

void ReleaseTexture(DTDATA* dt) {
  // The surface level is released before the texture it came from. Both pointers are nulled, so a
  // second call does nothing.
  if (dt->lpSurface) dt->lpSurface->Release();
  if (dt->lpTexture) dt->lpTexture->Release();
  dt->lpSurface = nullptr;
  dt->lpTexture = nullptr;
}

void RemoveFromCreated(uint32_t texNum) {
  // Removes every listed surface with this texture number, including entries that share it. A
  // number of 0 removes nothing.
  if (!texNum) return;
  g_CreatedSurfaces.erase(std::remove_if(g_CreatedSurfaces.begin(), g_CreatedSurfaces.end(),
                                         [texNum](DDSURFACEDATA* sd) {
                                           return sd->lpDT && sd->lpDT->dwTexNum == texNum;
                                         }),
                          g_CreatedSurfaces.end());
}

void AddToCreated(DDSURFACEDATA* sd) {
  // Keeps the list free of duplicates, so a surface created more than once is released from it
  // once.
  if (std::find(g_CreatedSurfaces.begin(), g_CreatedSurfaces.end(), sd) ==
      g_CreatedSurfaces.end())
    g_CreatedSurfaces.push_back(sd);
}

// Whether the device can make render-target textures of the texture format.
bool CanRenderToTextures() {
  D3DDISPLAYMODE mode = {};
  lpDevice->GetDisplayMode(0, &mode);
  // The check uses the current display mode's format on the context's adapter and device type.
  return SUCCEEDED(lpD3D->CheckDeviceFormat(lpDTCon->nAdapter, lpDTCon->devType, mode.Format,
                                            D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE,
                                            lpDTCon->fmtTexture));
}

// Makes or remakes a blank Direct3D surface. With restore set, the names, texture number and
// vertex buffer are kept and only the device objects are made again. With shares set, only sizes
// are recorded and no texture is made, because the pixels come from another entry. Kind 0 asks for
// a render-target texture plus a system-memory surface of the same size; kind 1 asks for a dynamic
// system-memory texture.
bool CreateBlankD3D(DDSURFACEDATA* sd, int width, int height, int keyed, int memType,
                    int kind, int shares, int restore) {
  if (!sd->lpDT) sd->lpDT = new DTDATA();
  DTDATA& dt = *sd->lpDT;
  if (!restore) {
    std::strcpy(sd->szSurfaceType, "OffScreen");
    std::strcpy(sd->szFileName, "E");
    dt.nMemKind = kind;
    dt.lpSurface = nullptr;
    dt.lpTexture = nullptr;
    dt.bKeyed = keyed == 1;
    if (!shares) {
      // Each owned texture takes the next number from the context's counter.
      dt.dwTexNum = lpDTCon->dwTexCounter++;
      // The quad vertex buffer is made only when missing and is kept across calls.
      if (!dt.lpVB) dt.lpVB = CreateQuadBuffer(kQuadBytes);
      if (!dt.lpVB) {
        WriteReport("CreateVertexBuffer Err");
        return false;
      }
    }
  }
  sd->nTexKind = kind;
  sd->bKeyedRequest = keyed;
  if (shares) {
    sd->nWidth = sd->nTexWidth = width;
    sd->nHeight = sd->nTexHeight = height;
    sd->nMemoryType = memType;
    return true;
  }
  int tw = width, th = height;
  DDAdjustTextureSize(&tw, &th);
  if (!DDCheckTextureSize(width, height))
    WriteReport("上記の理由でテクスチャの描画が失敗する可能性があります。(空)");
  // Example: DTMEMORYTYPE_VIDEO_NORT is created the same way as kind 0, as a render target.
  int memKind = kind == DTMEMORYTYPE_VIDEO_NORT ? 0 : kind;
  if (memKind == 0) {
    dt.bRenderTarget = 1;
    if (dt.lpTexture) ReleaseTexture(&dt);
    HRESULT hr = lpDevice->CreateTexture(tw, th, 1, D3DUSAGE_RENDERTARGET, lpDTCon->fmtTexture,
                                         D3DPOOL_DEFAULT, &dt.lpTexture, nullptr);
    // Running out of video memory falls back to a system-memory texture instead of failing.
    if (hr == D3DERR_OUTOFVIDEOMEMORY) {
      WriteReport("VRAM不足のためシステムメモリにテクスチャを作成します。(空)");
      memKind = 1;
    } else if (FAILED(hr)) {
      // Other failures are final when the device does support render-target textures of this
      // format.
      if (CanRenderToTextures()) return false;
      // A device that cannot render into textures of this format keeps the surface in
      // system memory, where the pixel routines draw it.
      WriteReport("レンダーターゲットを作成できないためシステムメモリにテクスチャを作成します。(空)");
      memKind = 1;
    }
  }
  dt.nMemKind = memKind;
  if (memKind == 1) {
    dt.bRenderTarget = 0;
    // On restore, an existing system-memory texture is kept with its contents, because that pool
    // survives the loss of the device.
    if (!(restore && dt.lpTexture)) {
      if (dt.lpTexture) ReleaseTexture(&dt);
      HRESULT hr = ::D3DXCreateTexture(lpDevice, tw, th, 1, D3DUSAGE_DYNAMIC, lpDTCon->fmtTexture,
                                       D3DPOOL_SYSTEMMEM, &dt.lpTexture);
      if (FAILED(hr)) {
        WriteReport("D3DXCreateTexture Err hr = %lx", hr);
        ShowTextureFailure();
        return false;
      }
    }
  }
  // The level-0 surface is fetched again from the current texture, so it always belongs to that
  // texture.
  if (dt.lpSurface) dt.lpSurface->Release();
  dt.lpSurface = nullptr;
  HRESULT hr = dt.lpTexture->GetSurfaceLevel(0, &dt.lpSurface);
  if (FAILED(hr)) {
    WriteReport("GetSurfaceLevel Err hr = %lx", hr);
    return false;
  }
  dt.lpTexture->GetLevelDesc(0, &dt.desc);
  // Made once from the texture's real size and format, then kept across restores.
  if (memKind == 0 && !dt.lpSystemSurface) {
    hr = lpDevice->CreateOffscreenPlainSurface(dt.desc.Width, dt.desc.Height, dt.desc.Format,
                                               D3DPOOL_SYSTEMMEM, &dt.lpSystemSurface, nullptr);
    if (FAILED(hr)) {
      WriteReport("CreateOffscreenPlainSurface Err hr = %lx", hr);
      ShowTextureFailure();
      return false;
    }
  }
  sd->nWidth = width;
  sd->nHeight = height;
  // After padding the texture can be larger than the picture. Example: 100×60 with the
  // power-of-two flag gives a 128×64 texture while nWidth stays 100.
  sd->nTexWidth = static_cast<int>(dt.desc.Width);
  sd->nTexHeight = static_cast<int>(dt.desc.Height);
  sd->nMemoryType = memType;
  // Render targets start with the requested area filled with the context's key colour.
  if (dt.bRenderTarget) ClearTargetRect(sd, 0, 0, width, height, lpDTCon->dwKeyArgb);
  if (!restore) AddToCreated(sd);
  return true;
}

// DirectDraw blank surface. Any old surface is released, and video memory is asked for unless
// memType is 1. A failed video attempt retries in system memory and records memType 1. The key
// range uses g_dwTransparent at both ends, and the surface starts filled with palette index 0.
bool CreateBlankDD(DDSURFACEDATA* sd, int width, int height, int keyed, int memType) {
  DropCellStrips(sd);
  if (!sd->lpDD) sd->lpDD = new DDHOLDER();
  if (sd->lpDD->lpSurface) {
    sd->lpDD->lpSurface->Release();
    sd->lpDD->lpSurface = nullptr;
  }
  DDSURFACEDESC2 desc = {};
  desc.dwSize = sizeof(desc);
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  desc.dwWidth = width;
  desc.dwHeight = height;
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | (memType == 1 ? DDSCAPS_SYSTEMMEMORY : 0);
  HRESULT hr = lpDD->CreateSurface(&desc, &sd->lpDD->lpSurface, nullptr);
  if (FAILED(hr)) {
    if (memType == 1) {
      WriteErrorLog("CreateSurface System Err");
      return false;
    }
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    if (FAILED(lpDD->CreateSurface(&desc, &sd->lpDD->lpSurface, nullptr))) {
      WriteErrorLog("CreateSurface Video -> System Err");
      return false;
    }
    memType = 1;
  }
  if (keyed) {
    DDCOLORKEY key = {g_dwTransparent, g_dwTransparent};
    if (FAILED(sd->lpDD->lpSurface->SetColorKey(DDCKEY_SRCBLT, &key)))
      WriteErrorLog("SetColorKey Err");
  }
  std::strcpy(sd->szSurfaceType, "OffScreen");
  std::strcpy(sd->szFileName, "E");
  sd->nWidth = sd->nTexWidth = width;
  sd->nHeight = sd->nTexHeight = height;
  sd->nMemoryType = memType;
  sd->bKeyedRequest = keyed;
  DDFillRectPal(sd, 0, 0, width, height, 0);
  return true;
}

// A bitmap file loaded as a DIB section; the holder deletes it.
struct DibFile {
  HBITMAP bitmap = nullptr;
  DIBSECTION dib = {};
  explicit DibFile(const char* file) {
    // A DIB section gives direct access to the bits and to the header read below.
    bitmap = static_cast<HBITMAP>(::LoadImageA(nullptr, file, IMAGE_BITMAP, 0, 0,
                                               LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    // Only a result that fills the whole DIBSECTION is kept; anything else is deleted and treated
    // as no bitmap.
    if (bitmap && ::GetObjectA(bitmap, sizeof(dib), &dib) != sizeof(dib)) {
      ::DeleteObject(bitmap);
      bitmap = nullptr;
    }
  }
  ~DibFile() {
    if (bitmap) ::DeleteObject(bitmap);
  }
  DibFile(const DibFile&) = delete;
  DibFile& operator=(const DibFile&) = delete;
  int Width() const { return dib.dsBm.bmWidth; }
  int Height() const { return dib.dsBm.bmHeight; }
  int Bits() const { return dib.dsBm.bmBitsPixel; }
  // Row y from the top of the picture (DIBs are usually stored bottom-up).
  const uint8_t* Row(int y) const {
    const uint8_t* base = static_cast<const uint8_t*>(dib.dsBm.bmBits);
    // A positive biHeight means rows are stored bottom-up. Example: with height 4, row 0 comes
    // from stored row 3.
    int stored = dib.dsBmih.biHeight > 0 ? Height() - 1 - y : y;
    return base + static_cast<size_t>(stored) * dib.dsBm.bmWidthBytes;
  }
  // The colour table of an 8-bit bitmap (blue, green, red, reserved) into 1024 bytes.
  bool ColourTable(uint8_t* table) const {
    // Cleared first, so entries past the table's end read as zero. Pictures that are not 8-bit
    // return false.
    std::memset(table, 0, 1024);
    if (Bits() != 8) return false;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    // GetDIBColorTable reads the table of the bitmap selected into the DC.
    UINT n = ::GetDIBColorTable(dc, 0, 256, reinterpret_cast<RGBQUAD*>(table));
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return n > 0;
  }
};

// Colour-keyed texels are transparent black: a loader that keeps the colour of the texels
// it made transparent (alpha 0) has them cleared, so that every keyed texel is 0 as the
// pixel routines expect.
void ClearKeyedTexels(IDirect3DTexture9* texture, const D3DSURFACE_DESC& desc) {
  D3DLOCKED_RECT locked;
  // When the lock fails the texture is left as it was.
  if (FAILED(texture->LockRect(0, &locked, nullptr, 0))) return;
  for (UINT y = 0; y < desc.Height; ++y) {
    uint8_t* row = static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch;
    for (UINT x = 0; x < desc.Width; ++x) {
      if (desc.Format == D3DFMT_A8R8G8B8) {
        uint32_t* p = reinterpret_cast<uint32_t*>(row) + x;
        // An alpha byte of 0 makes the whole texel 0. Formats other than these two are left as
        // they are.
        if ((*p >> 24) == 0) *p = 0;
      } else if (desc.Format == D3DFMT_A1R5G5B5) {
        uint16_t* p = reinterpret_cast<uint16_t*>(row) + x;
        if (!(*p & 0x8000)) *p = 0;
      }
    }
  }
  texture->UnlockRect(0);
}

// Returns 0 on success; 8 for a path that doesn't fit or a bitmap that can't be read; 4 when the
// vertex buffer can't be made; 1 when mirroring fails; otherwise the HRESULT of the failed texture
// load. GDI opens the file only for its size, and D3DX reads the file again for the pixels.
int LoadFileD3D(DDSURFACEDATA* sd, const char* file, int keyed, int bpp, int memType,
                int kind, int shares, int palMap, int mirrorX, int mirrorY, int restore) {
  if (!sd->lpDT) sd->lpDT = new DTDATA();
  DTDATA& dt = *sd->lpDT;
  if (!restore) {
    std::strcpy(sd->szSurfaceType, "OffScreenFromFile");
    // On reload file can be sd's own name, and then it is not copied.
    if (sd->szFileName != file && !CopyPath(sd->szFileName, sizeof(sd->szFileName), file))
      return 8;
    dt.nMemKind = kind;
    dt.bKeyed = keyed == 1;
    if (!shares) {
      dt.dwTexNum = lpDTCon->dwTexCounter++;
      HRESULT hr = D3D_OK;
      if (!dt.lpVB) dt.lpVB = CreateQuadBuffer(kQuadBytes, &hr);
      if (!dt.lpVB) {
        WriteReport("CreateVertexBuffer Err %x", static_cast<unsigned>(hr));
        return 4;
      }
    }
  }
  sd->nTexKind = kind;
  sd->bKeyedRequest = keyed;
  sd->bPalMapWanted = palMap;
  int width, height;
  {
    DibFile dib(file);
    if (!dib.bitmap) {
      if (file[0]) WriteReport("LoadImage Err %s", file);
      return 8;
    }
    width = dib.Width();
    // Top-down bitmaps report a negative height.
    height = std::abs(dib.Height());
  }
  if (!shares) {
    int tw = width, th = height;
    DDAdjustTextureSize(&tw, &th);
    if (!DDCheckTextureSize(width, height))
      WriteReport("上記の理由でテクスチャの描画が失敗する可能性があります。(%s)", file);
    // 16-bit surfaces use the file key colour and other depths use the transmit colour. D3DX gives
    // texels of exactly this opaque colour alpha 0.
    const RGBTRIPLE& key = bpp == 16 ? lpDTCon->rgbFileKey : lpDTCon->rgbTransmit;
    D3DCOLOR colorKey = D3DCOLOR_ARGB(255, key.rgbtRed, key.rgbtGreen, key.rgbtBlue);
    int memKind = kind;
    if (kind == DTMEMORYTYPE_VIDEO_NORT) {
      WriteErrorLog("DDCreateSurfaceFromFile Err DTMEMORYTYPE_VIDEO_NORTの指定は未対応です。"
                    "DTMEMORYTYPE_VIDEO_RTでテクスチャを作成します。");
      memKind = 0;
    }
    dt.bRenderTarget = 0;
    // Kind 0 from a file is a managed texture, not a render target, so bRenderTarget stays 0.
    if (memKind == 0) {
      if (dt.lpTexture) ReleaseTexture(&dt);
      HRESULT hr = ::D3DXCreateTextureFromFileExA(lpDevice, file, tw, th, 1, 0, lpDTCon->fmtTexture,
                                                  D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT,
                                                  colorKey, nullptr, nullptr, &dt.lpTexture);
      // Only running out of video memory retries in system memory; any other failure returns its
      // HRESULT.
      if (hr == D3DERR_OUTOFVIDEOMEMORY) {
        WriteReport("VRAM不足のためシステムメモリにテクスチャを作成します。(%s)", file);
        memKind = 1;
      } else if (FAILED(hr)) {
        WriteReport("テクスチャの作成に失敗。(%s)", file);
        dt.lpTexture = nullptr;
        return static_cast<int>(hr);
      }
    }
    dt.nMemKind = memKind;
    if (memKind == 1 && !(restore && dt.lpTexture)) {
      if (dt.lpTexture) ReleaseTexture(&dt);
      HRESULT hr = ::D3DXCreateTextureFromFileExA(
          lpDevice, file, tw, th, 1, D3DUSAGE_DYNAMIC, lpDTCon->fmtTexture, D3DPOOL_SYSTEMMEM,
          D3DX_FILTER_NONE, D3DX_DEFAULT, colorKey, nullptr, nullptr, &dt.lpTexture);
      if (FAILED(hr)) {
        WriteReport("D3DXCreateTextureFromFileEx Err %lx %s", hr, file);
        dt.lpTexture = nullptr;
        ShowTextureFailure();
        return static_cast<int>(hr);
      }
    }
    if (dt.lpSurface) dt.lpSurface->Release();
    dt.lpSurface = nullptr;
    dt.lpTexture->GetSurfaceLevel(0, &dt.lpSurface);
    dt.lpTexture->GetLevelDesc(0, &dt.desc);
    ClearKeyedTexels(dt.lpTexture, dt.desc);
    sd->nWidth = width;
    sd->nHeight = height;
    sd->nTexWidth = static_cast<int>(dt.desc.Width);
    sd->nTexHeight = static_cast<int>(dt.desc.Height);
    // Loads the file again into a temporary unmirrored, unshared surface and draws it into sd
    // through CreateMirror. The temporary surface is released either way.
    if (mirrorX || mirrorY) {
      DDSURFACEDATA plain;
      int code = DDCreateSurfaceFromFile(&plain, file, keyed, bpp, memType, kind, 0, 0, 0, 0, 0);
      bool ok = code == 0 && CreateMirror(sd, &plain, mirrorX, mirrorY);
      DDReleaseSurface(&plain);
      if (!ok) {
        WriteErrorLog("CreateMirror Err");
        return 1;
      }
    }
    if (!restore) AddToCreated(sd);
  } else {
    sd->nWidth = sd->nTexWidth = width;
    sd->nHeight = sd->nTexHeight = height;
  }
  // The mirror settings are recorded for shared entries as well.
  sd->nMirrorX = mirrorX;
  sd->nMirrorY = mirrorY;
  sd->nMemoryType = memType;
  // The old palette map is dropped. It is rebuilt only for owned surfaces deeper than 8 bits when
  // it is asked for.
  dt.palMap.clear();
  if (palMap && bpp != 8 && !shares) DDBuildPalIndexMap(sd);
  return 0;
}

int LoadFileDD(DDSURFACEDATA* sd, const char* file, int keyed, int bpp, int memType,
               int palMap, int mirrorX, int mirrorY) {
  int width, height;
  {
    DibFile dib(file);
    if (!dib.bitmap) {
      WriteErrorLog(file);
      return 8;
    }
    width = dib.Width();
    height = std::abs(dib.Height());
  }
  char name[MAX_PATH];
  // The name is copied out first because CreateBlankDD writes "E" into szFileName, which file may
  // be.
  if (!CopyPath(name, sizeof(name), file)) return 8;
  // 4 when no surface can be made, 8 when the bitmap can't be copied in.
  if (!CreateBlankDD(sd, width, height, keyed, memType)) return 4;
  if (!CopyBitmap(sd, name, bpp, palMap, mirrorX, mirrorY)) return 8;
  std::strcpy(sd->szSurfaceType, "OffScreenFromFile");
  sd->bPalMapWanted = palMap;
  return 0;
}

}  // namespace

// ---- Creation ----

bool DDCreateSurface(DDSURFACEDATA* sd, int width, int height, int keyed, int memType,
                     int kind, int shares, int restore) {
  if (!sd) return false;
  // The path is chosen by which context exists; with neither, the call fails.
  if (lpDTCon) return CreateBlankD3D(sd, width, height, keyed, memType, kind, shares, restore);
  if (!lpDD) return false;
  return CreateBlankDD(sd, width, height, keyed, memType);
}

int DDCreateSurfaceFromFile(DDSURFACEDATA* sd, const char* file, int keyed, int bpp,
                            int memType, int kind, int shares, int palMap, int mirrorX,
                            int mirrorY, int restore) {
  // The result codes are the same as those of LoadFileD3D.
  if (!sd || !file) return 8;
  if (lpDTCon)
    return LoadFileD3D(sd, file, keyed, bpp, memType, kind, shares, palMap, mirrorX, mirrorY,
                       restore);
  if (!lpDD) return 4;
  return LoadFileDD(sd, file, keyed, bpp, memType, palMap, mirrorX, mirrorY);
}

bool DDCheckSurfaceResult(int code) {
  if (code == 0) return true;
  // Codes that SurfaceResultName knows are logged by name. Anything else is taken to be a loader
  // HRESULT.
  if (const char* name = SurfaceResultName(code)) {
    WriteErrorLog(name);
    return false;
  }
  // A texture the loader could not create (its result code): the surface stays empty.
  WriteErrorLogF("LOADTEXTURE_ERR %x", static_cast<unsigned>(code));
  return false;
}

bool DDReloadBitmap(DDSURFACEDATA* sd, int bpp) {
  // Direct3D has nothing to reload here and reports success.
  if (lpDTCon) return true;
  if (!sd || !sd->lpDD || !sd->lpDD->lpSurface) return false;
  char name[MAX_PATH];
  // A local copy is taken because CopyBitmap may write sd->szFileName.
  std::memcpy(name, sd->szFileName, sizeof(name));
  return CopyBitmap(sd, name, bpp, sd->bPalMapWanted, sd->nMirrorX, sd->nMirrorY);
}

// ---- CopyBitmap and mirrors ----

bool CopyBitmap(DDSURFACEDATA* sd, const char* file, int bpp, int palMap, int mirrorX,
                int mirrorY) {
  // Copies the picture in one of three ways. 8-bit into 8-bit goes row by row, and only when the
  // sizes match exactly. 24- or 32-bit into 16-bit is converted pixel by pixel against the file
  // key. Any other pair goes through GDI BitBlt.
  DibFile dib(file);
  if (!dib.bitmap || !sd || !sd->lpDD || !sd->lpDD->lpSurface) return false;
  DropCellStrips(sd);
  const int bw = dib.Width(), bh = std::abs(dib.Height());
  bool copied = false;
  if (bpp == 8 && dib.Bits() == 8) {
    DDSurfaceLock lock;
    if (lock.Lock(sd)) {
      if (sd->nWidth != bw || sd->nHeight != bh) {
        WriteErrorLogF("CopyBitmap Err %s Surface(%d,%d) Bmp(%d,%d)", file, sd->nWidth,
                       sd->nHeight, bw, bh);
      } else {
        for (int y = 0; y < bh; ++y)
          std::memcpy(lock.bits + static_cast<size_t>(y) * lock.pitch, dib.Row(y), bw);
        MirrorCells(lock.View(), mirrorX, mirrorY);
      }
    }
    // Marked as copied even when the lock or the size check failed, so the GDI path is not tried
    // then.
    copied = true;
  } else if (bpp == 16 && (dib.Bits() == 24 || dib.Bits() == 32)) {
    DDSurfaceLock lock;
    if (lock.Lock(sd)) {
      PixelView v = lock.View();
      const RGBTRIPLE& key = lpDDCon->rgbFileKey;
      // step is 3 or 4 bytes. DIB pixels are stored blue, green, red, so q[2] is red.
      const int step = dib.Bits() / 8;
      // Clipped to the smaller of the bitmap and the surface on each side.
      const int w = std::min(bw, v.width), h = std::min(bh, v.height);
      for (int y = 0; y < h; ++y) {
        const uint8_t* row = dib.Row(y);
        for (int x = 0; x < w; ++x) {
          const uint8_t* q = row + x * step;
          PutPixel(v, x, y,
                   ConvertTo16WithKey(SurfaceChannels, q[2], q[1], q[0], key.rgbtRed,
                                      key.rgbtGreen, key.rgbtBlue, g_dwTransparent));
        }
      }
      MirrorCells(v, mirrorX, mirrorY);
    }
    copied = true;
  }
  if (!copied) {
    HDC dc = nullptr;
    // If no DC can be had, the call fails before any state is changed.
    if (FAILED(sd->lpDD->lpSurface->GetDC(&dc))) return false;
    HDC mem = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(mem, dib.bitmap);
    ::BitBlt(dc, 0, 0, bw, bh, mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    sd->lpDD->lpSurface->ReleaseDC(dc);
    if (mirrorX || mirrorY) {
      DDSurfaceLock lock;
      if (lock.Lock(sd)) MirrorCells(lock.View(), mirrorX, mirrorY);
    }
  }
  // The recorded sizes are the bitmap's, even when they differ from the surface's.
  sd->nWidth = sd->nTexWidth = bw;
  sd->nHeight = sd->nTexHeight = bh;
  sd->nMirrorX = mirrorX;
  sd->nMirrorY = mirrorY;
  if (sd->szFileName != file) CopyPath(sd->szFileName, sizeof(sd->szFileName), file);
  sd->lpDD->palMap.clear();
  // The palette map is rebuilt only for surfaces deeper than 8 bits when it is asked for.
  if (palMap && bpp != 8) DDBuildPalIndexMap(sd);
  return true;
}

bool CreateMirror(DDSURFACEDATA* dst, DDSURFACEDATA* src, int mirrorX, int mirrorY) {
  // Acts only on Direct3D with mirrorX set and mirrorY 0; every other case returns true without
  // drawing.
  if (!lpDTCon || mirrorX == 0 || mirrorY != 0) return true;
  // A render target is first cleared to the transparent texel.
  if (dst->lpDT && dst->lpDT->bRenderTarget)
    ClearTargetRect(dst, 0, 0, dst->nWidth, dst->nHeight, lpDTCon->dwTransTexel32);
  // Flips each mirrorX-wide cell by stretching with a negative width. Example: width 96 and
  // mirrorX 32 read from 32, 64 and 96 into 0, 32 and 64. A remainder narrower than one cell is
  // not drawn.
  for (int x = 0; x + mirrorX <= src->nWidth; x += mirrorX)
    DDStretchBlt(dst, x, 0, mirrorX, src->nHeight, src, x + mirrorX, 0, -mirrorX, src->nHeight,
                 0);
  return true;
}

// ---- Palette-index map ----

bool DDBuildPalIndexMap(DDSURFACEDATA* sd) {
  DDSurfaceLock lock;
  if (!lock.Lock(sd)) {
    // A failed lock is reported as out of memory.
    OutOfMemory();
    return false;
  }
  PixelView v = lock.View();
  // One byte for each byte of pitch, so each row keeps the surface's row stride.
  std::vector<uint8_t> map(static_cast<size_t>(v.height) * v.pitch, 0);
  const bool keyed = lock.m_lpSD->lpDT && lock.m_lpSD->lpDT->bKeyed;
  for (int y = 0; y < v.height; ++y) {
    for (int x = 0; x < v.width; ++x) {
      uint32_t p = GetPixel(v, x, y);
      int index = 0;
      if (v.depth == 16 && lpDTCon) {
        // A keyed texel of 0, which ClearKeyedTexels produces, maps to index 0.
        if (keyed && p == 0) {
          index = 0;
        } else {
          const PIXELCHANNELS& ch = SurfaceChannels;
          // Each field is widened to 8 bits before FindPaletteIndex looks it up.
          index = FindPaletteIndex(g_DDPalette,
                                   static_cast<uint8_t>(ExpandChannel(FieldOf(ch, p, 0), ch.dwMaskR)),
                                   static_cast<uint8_t>(ExpandChannel(FieldOf(ch, p, 1), ch.dwMaskG)),
                                   static_cast<uint8_t>(ExpandChannel(FieldOf(ch, p, 2), ch.dwMaskB)));
        }
      } else if (v.depth == 16) {
        // DirectDraw 16-bit needs an exact match with an entry converted to 16 bits. The first
        // match wins, and no match leaves index 0.
        for (int i = 0; i < 256; ++i) {
          if (PalToRgb16(SurfaceChannels, g_DDPalette[i]) == p) {
            index = i;
            break;
          }
        }
      } else {
        // Other depths take red, green and blue from bits 16, 8 and 0.
        index = FindPaletteIndex(g_DDPalette, static_cast<uint8_t>(p >> 16),
                                 static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
      }
      map[static_cast<size_t>(y) * v.pitch + x] = static_cast<uint8_t>(index);
    }
  }
  // Stored in whichever holder exists, Direct3D first.
  if (lock.m_lpSD->lpDT) lock.m_lpSD->lpDT->palMap.swap(map);
  else if (lock.m_lpSD->lpDD) lock.m_lpSD->lpDD->palMap.swap(map);
  return true;
}

// ---- Release ----

void DDReleaseSurface(DDSURFACEDATA* sd) {
  if (!sd) return;
  DropCellStrips(sd);
  if (DTDATA* dt = sd->lpDT) {
    // A shared entry frees only its own holder. The owner's texture, buffers and list entries stay
    // for the owner.
    if (!sd->lpShared) {
      ReleaseTexture(dt);
      if (dt->lpVB) dt->lpVB->Release();
      if (dt->lpSystemSurface) dt->lpSystemSurface->Release();
      RemoveFromCreated(dt->dwTexNum);
      // Also removes sd by pointer, which catches a listed surface whose texture number is 0.
      g_CreatedSurfaces.erase(
          std::remove(g_CreatedSurfaces.begin(), g_CreatedSurfaces.end(), sd),
          g_CreatedSurfaces.end());
    }
    delete dt;
    sd->lpDT = nullptr;
  }
  // After release both holders are null, so a repeat call only reaches DropCellStrips.
  if (DDHOLDER* h = sd->lpDD) {
    if (h->lpSurface) h->lpSurface->Release();
    delete h;
    sd->lpDD = nullptr;
  }
}

void DDReleaseSurfaceVector(DDSurfaceVector& v) {
  // The entries stay in the container with empty holders.
  for (DDSURFACEDATA& sd : v) DDReleaseSurface(&sd);
}

void DDReleaseSurfaceList(DDSurfaceList& list) {
  for (DDSURFACEDATA& sd : list) DDReleaseSurface(&sd);
}

namespace {

// Records the creation parameters with the file name left empty.
SURFACEFILEDATA BlankParameters(int width, int height, int keyed, int memType, int kind,
                                int shares) {
  SURFACEFILEDATA f = {};
  f.bKeyed = keyed;
  f.nMemoryType = memType;
  f.nTexKind = kind;
  f.bShares = shares;
  f.nWidth = width;
  f.nHeight = height;
  return f;
}

}  // namespace

bool DDCreateSurfaceInVector(DDSurfaceVector& v, SurfaceFileVector& files, int width,
                             int height, int keyed, int memType, int kind, int shares) {
  // The entry and its record are added even when creation fails, so both containers stay aligned
  // by index.
  v.emplace_back();
  files.push_back(BlankParameters(width, height, keyed, memType, kind, shares));
  return DDCreateSurface(&v.back(), width, height, keyed, memType, kind, shares, 0);
}

int DDCreateSurfaceInList(DDSurfaceList& list, SurfaceFileVector& files, int width,
                          int height, int keyed, int memType, int kind, int shares) {
  list.emplace_back();
  files.push_back(BlankParameters(width, height, keyed, memType, kind, shares));
  return DDCreateSurface(&list.back(), width, height, keyed, memType, kind, shares, 0) ? 1 : 0;
}

int DDReleaseSurfaceInList(DDSurfaceList& list, SurfaceFileVector& files,
                           DDSURFACEDATA* sd) {
  size_t position = 0;
  // position counts list entries so that the record at the same index is erased. Only the first
  // match is removed, and 0 means sd is not in the list.
  for (auto it = list.begin(); it != list.end(); ++it, ++position) {
    if (&*it != sd) continue;
    DDReleaseSurface(sd);
    list.erase(it);
    if (position < files.size()) files.erase(files.begin() + position);
    return 1;
  }
  return 0;
}

int DDIsBitmapLarger(int* flag, const char* file, int width, int height) {
  // On Direct3D, returns 1 without touching flag.
  if (lpDTCon) return 1;
  DibFile dib(file);
  if (!dib.bitmap) {
    *flag = 0;
    return 0;
  }
  *flag = (dib.Width() > width || std::abs(dib.Height()) > height) ? 1 : 0;
  return 1;
}

// ---- Palette and transparent colour ----

int DDSetPalette_UnPal(PalEntry* palette, DDSURFACEDATA* sd) {
  DDSurfaceLock lock;
  if (!lock.Lock(sd)) {
    if (lpDTCon) WriteErrorLog("DDSetPalette_UnPal Lock Err");
    // A failed lock also returns 1, logged only on Direct3D. Only a failed PaletteFromPixels
    // returns 0.
    return 1;
  }
  if (!PaletteFromPixels(palette, lock.View(), SurfaceChannels, lpDTCon != nullptr)) {
    WriteErrorLogF("DDSetPalette_UnPal Err Size(%d,%d)", sd->nWidth, sd->nHeight);
    return 0;
  }
  return 1;
}

bool DDLoadPaletteFromFile(PalEntry* palette, const char* file) {
  uint8_t table[1024];
  bool eightBit;
  {
    DibFile dib(file);
    if (!dib.bitmap) return false;
    // eightBit is true only for an 8-bit picture that has a colour table.
    eightBit = dib.ColourTable(table);
  }
  const int bpp = g_DDParam.nBpp;
  bool ok = true;
  // On Direct3D the table is taken when there is one. At 16, 24 or 32 bits the pixel pass below
  // runs as well.
  if (lpDTCon && eightBit) ColourTableToPalette(table, palette);
  if (!lpDTCon && bpp == 8) {
    if (!eightBit) {
      WriteErrorLogF("DDLoadPaletteFromFile Err %s", file);
      return false;
    }
    // DirectDraw at 8 bits needs the colour table, and the result is also pushed into the
    // DirectDraw palette.
    ColourTableToDirectDrawPalette(table, palette);
    if (lpDDPalette) {
      PALETTEENTRY pe[256];
      std::memcpy(pe, palette, sizeof(pe));
      lpDDPalette->SetEntries(0, 0, 256, pe);
    }
  } else if (bpp == 16 || bpp == 24 || bpp == 32) {
    DDSURFACEDATA temp;
    // Deeper modes build the palette from the picture's pixels through a temporary system-memory
    // surface.
    if (DDCreateSurfaceFromFile(&temp, file, 0, bpp, 1, DTMEMORYTYPE_SYSTEM, 0, 0, 0, 0, 0) == 0)
      ok = DDSetPalette_UnPal(palette, &temp) != 0;
    DDReleaseSurface(&temp);
  }
  // The working copy, and the Direct3D current palette, follow only when the program palette
  // itself was loaded.
  if (palette == g_DDPalette) std::memcpy(g_DDPaletteWork, g_DDPalette, sizeof(g_DDPalette));
  if (lpDTCon && palette == g_DDPalette)
    std::memcpy(lpDTCon->palCurrent, g_DDPalette, sizeof(g_DDPalette));
  return ok;
}

// Makes the top-left pixel of the picture the transparent colour. Returns 0 when the load, the
// lock or the re-read of the file fails.
int DDSetTransmit(const char* file) {
  const int bpp = g_DDParam.nBpp;
  DDSURFACEDATA temp;
  if (DDCreateSurfaceFromFile(&temp, file, 0, bpp, 1, DTMEMORYTYPE_SYSTEM, 0, 0, 0, 0, 0) != 0) {
    WriteErrorLogF("%s 作成失敗！", file);
    DDReleaseSurface(&temp);
    return 0;
  }
  int result = 1;
  {
    DDSurfaceLock lock;
    if (!lock.Lock(&temp)) {
      WriteErrorLog("Lock 失敗！");
      result = 0;
    } else {
      PixelView v = lock.View();
      uint32_t p = GetPixel(v, 0, 0);
      if (lpDTCon && bpp == 16) {
        g_dwTransparent = p;
        if (file && file[0]) {
          DibFile dib(file);
          uint8_t table[1024];
          if (!dib.bitmap) {
            result = 0;
          } else if (dib.ColourTable(table)) {
            // The colour table's first entry is stored blue, green, red, the same order as
            // RGBTRIPLE.
            lpDTCon->rgbFileKey = {table[0], table[1], table[2]};
          }
        }
        if (result) {
          const PIXELCHANNELS& ch = SurfaceChannels;
          DDSetTransmitRGB(static_cast<uint8_t>(FieldOf(ch, p, 0)),
                           static_cast<uint8_t>(FieldOf(ch, p, 1)),
                           static_cast<uint8_t>(FieldOf(ch, p, 2)));
          WriteErrorLogF("SetTrans(%s) lpDTCon->wTransmit_16 = (%x)", file,
                         lpDTCon->wTransmit_16);
        }
      } else if (lpDTCon) {
        // Non-16-bit Direct3D pixels give red, green and blue from bits 16, 8 and 0.
        DDSetTransmitRGB(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                         static_cast<uint8_t>(p));
      } else {
        g_dwTransparent = p;
        // DirectDraw keeps the raw pixel, and at 32 bits also its colour in blue, green, red
        // order.
        if (bpp == 32)
          lpDDCon->rgbTransmit = {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8),
                                  static_cast<uint8_t>(p >> 16)};
      }
    }
  }
  // The temporary surface is released on every path after a successful load.
  DDReleaseSurface(&temp);
  return result;
}

void DDSetTransmitRGB(uint8_t r, uint8_t g, uint8_t b) {
  const int bpp = g_DDParam.nBpp;
  if (lpDTCon) {
    lpDTCon->rgbTransmit = {b, g, r};
    WriteErrorLogF("SetTrans lpDTCon->rgbTransmit.rgbtRed = %d,lpDTCon->rgbTransmit.rgbtGreen = "
                   "%d,lpDTCon->rgbTransmit.rgbtBlue = %d",
                   r, g, b);
    // The texel keys are reset to 0 and the key colour is stored opaque.
    lpDTCon->dwTransTexel32 = 0;
    lpDTCon->wTransTexel16 = 0;
    lpDTCon->dwKeyArgb = D3DCOLOR_ARGB(255, r, g, b);
    if (bpp == 16) {
      // At 16 bits the top bit is set. This is the bit ClearKeyedTexels reads as the opaque bit in
      // A1R5G5B5.
      lpDTCon->wTransmit_16 = static_cast<uint16_t>(PackFields(SurfaceChannels, r, g, b) | 0x8000);
    } else {
      lpDTCon->wTransmit_16 = 0;
      g_dwTransparent = 0;
    }
    return;
  }
  if (bpp == 16) {
    g_dwTransparent = PackRgb(SurfaceChannels, r, g, b);
    WriteErrorLog("※16bit色で　DDSetTransmit(BYTE cbRed,BYTE cbGreen,BYTE cbBlue)　は未対応！");
    const PIXELCHANNELS& ch = SurfaceChannels;
    // Shows the packed value beside its fields widened back to 8 bits.
    ShowDebugErrorF("Tr %u RGB32(%d,%d,%d) -> RGB16(%u,%u,%u)", g_dwTransparent, r, g, b,
                    ExpandChannel(FieldOf(ch, g_dwTransparent, 0), ch.dwMaskR),
                    ExpandChannel(FieldOf(ch, g_dwTransparent, 1), ch.dwMaskG),
                    ExpandChannel(FieldOf(ch, g_dwTransparent, 2), ch.dwMaskB));
  } else if (bpp == 32) {
    // Example: r=255, g=0, b=255 gives 0xFF00FF. Other depths change nothing.
    g_dwTransparent = (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    if (lpDDCon) lpDDCon->rgbTransmit = {b, g, r};
  }
}

uint32_t DDPalToRGB16(const PalEntry& entry) {
  // Direct3D only logs and returns 0.
  if (lpDTCon) {
    WriteErrorLog("DDPalToRGB16はDirect3Dでは未対応");
    return 0;
  }
  return PalToRgb16(SurfaceChannels, entry);
}
