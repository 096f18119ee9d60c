// The display device: DDInit with its Direct3D, full-screen DirectDraw and window
// DirectDraw set-ups, scenes and render targets, the virtual back buffer, the Direct3D
// present, recovery after a lost device on both paths, DDUnInit, the message boxes over a
// full-screen display and the base library's link to the display.

#include <windows.h>
#include <d3d9.h>
#include <ddraw.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "base/display_link.h"
#include "base/error_box.h"
#include "base/report.h"
#include "base/system_report.h"
#include "base/timing.h"
#include "game/draw/draw_internal.h"
#include "game/draw/font.h"

// Device objects shared by every file of the drawing code. The Direct3D path sets only lpD3D and
// lpDevice; the DirectDraw path sets lpDD, lpDDSPrimary, lpDDClipper and lpDDPalette. DDUnInit
// releases each of them and leaves it null.
IDirect3D9* lpD3D = nullptr;
IDirect3DDevice9* lpDevice = nullptr;
IDirectDraw7* lpDD = nullptr;
IDirectDrawSurface7* lpDDSPrimary = nullptr;
IDirectDrawClipper* lpDDClipper = nullptr;
IDirectDrawPalette* lpDDPalette = nullptr;

namespace {

// Set when the desktop refresh rate was changed for a window with vsync, so that the
// release puts it back.
bool g_desktopChanged = false;

// Releases at most once and nulls the pointer, so a second release pass over the same object does
// nothing.
template <typename T>
void ReleaseCom(T*& p) {
  if (p) {
    p->Release();
    p = nullptr;
  }
}

// ShowCursor keeps a display count, and the cursor shows while that count is 0 or more. The loop
// lowers the count until it is negative, however many shows came before. A count of 2, for
// example, needs three calls to reach -1.
void HideCursor() {
  while (::ShowCursor(FALSE) >= 0) {
  }
}

// Raises the display count until it is 0 or more, so the cursor shows whatever hides came before.
void ShowCursorAlways() {
  while (::ShowCursor(TRUE) < 0) {
  }
}

// The driver level is queried once, and -1 marks that it has not been asked yet; later calls
// return the stored value.
int CachedDdiVersion() {
  static int version = -1;
  if (version < 0) version = GetDDIVersion();
  return version;
}

// Used only to name the back-buffer format in the report; any format other than these three gives
// an empty name.
const char* BackBufferFormatName(D3DFORMAT f) {
  switch (f) {
    case D3DFMT_X8R8G8B8: return "X8R8G8B8";
    case D3DFMT_R5G6B5: return "R5G6B5";
    case D3DFMT_A1R5G5B5: return "A1R5G5B5";
    default: return "";
  }
}

// Copies at most size-1 characters and never writes the last byte, so the name ends with a zero
// only if that byte already held one.
void SetType(DDSURFACEDATA* sd, const char* type) {
  std::strncpy(sd->szSurfaceType, type, sizeof(sd->szSurfaceType) - 1);
}

// ---- Direct3D set-up ----

bool SetUpDirect3D() {
  DDPARAM& p = g_DDParam;
  int ddi = CachedDdiVersion();
  // A driver level of 8 or lower is rejected before any Direct3D object is created.
  if (ddi <= 8) {
    WriteReport("ビデオカードのドライバがDirectX9をサポートしていません！ %d", ddi);
    return false;
  }
  lpD3D = ::Direct3DCreate9(D3D_SDK_VERSION);
  if (!lpD3D) {
    WriteReport("ビデオカードがDirectX9をサポートしていません！");
    return false;
  }
  // lpDTCon exists from here on, even if a later step fails; DDUnInit releases it because it tests
  // lpDTCon.
  lpDTCon = new DTCONDATA();
  DTCONDATA& c = *lpDTCon;
  D3DPRESENT_PARAMETERS& pp = c.d3dpp;
  pp = {};
  // In a window, a back-buffer size of 0 makes the device use the window's client size, and the
  // refresh rate must be 0.
  if (p.bWindowMode) {
    pp.Windowed = TRUE;
    pp.BackBufferWidth = 0;
    pp.BackBufferHeight = 0;
    pp.FullScreen_RefreshRateInHz = 0;
    // With vsync in a window, the desktop is switched to 60 Hz only when the test call accepts
    // that rate. CDS_FULLSCREEN makes the change temporary, and g_desktopChanged tells DDUnInit to
    // undo it.
    if (p.bVSync) {
      DEVMODEA dm = {};
      dm.dmSize = sizeof(dm);
      dm.dmFields = DM_DISPLAYFREQUENCY;
      dm.dmDisplayFrequency = 60;
      if (::ChangeDisplaySettingsA(&dm, CDS_TEST) == DISP_CHANGE_SUCCESSFUL) {
        LONG r = ::ChangeDisplaySettingsA(&dm, CDS_FULLSCREEN);
        if (r != DISP_CHANGE_SUCCESSFUL) WriteReport("ChangeDisplaySettings Err = %lx", r);
        else g_desktopChanged = true;
      }
    }
  } else {
    pp.Windowed = FALSE;
    pp.BackBufferWidth = p.nWidth;
    pp.BackBufferHeight = p.nHeight;
    pp.FullScreen_RefreshRateInHz = 60;
  }
  // The default interval waits for the vertical retrace. The immediate interval does not wait, so
  // DDFlip paces frames through FpsWait instead.
  pp.PresentationInterval = p.bVSync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
  pp.BackBufferCount = 1;
  pp.MultiSampleType = D3DMULTISAMPLE_NONE;
  pp.EnableAutoDepthStencil = FALSE;
  pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  pp.hDeviceWindow = nullptr;

  c.nAdapter = D3DADAPTER_DEFAULT;
  c.devType = D3DDEVTYPE_HAL;
  if (FAILED(lpD3D->GetDeviceCaps(c.nAdapter, c.devType, &c.caps)))
    WriteErrorLog("GetDeviceCaps Err");
  // The discard swap effect is used only when the caps allow it; otherwise the back buffer is
  // copied on present.
  pp.SwapEffect = (c.caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD)
                      ? D3DSWAPEFFECT_DISCARD
                      : D3DSWAPEFFECT_COPY;
  // Texture limits are stored as 0/1 flags for the texture code to read.
  c.bPow2 = (c.caps.TextureCaps & D3DPTEXTURECAPS_POW2) ? 1 : 0;
  c.bSquare = (c.caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) ? 1 : 0;
  c.bDynamic = (c.caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES) ? 1 : 0;

  // At 16 bits a window's back buffer is A1R5G5B5 and a full screen's is R5G6B5, while textures
  // are always A1R5G5B5. At 32 bits BackBufferChannels is left untouched, and any other depth
  // fails here.
  if (p.nBpp == 16) {
    c.fmtBackBuffer = p.bWindowMode ? D3DFMT_A1R5G5B5 : D3DFMT_R5G6B5;
    c.fmtTexture = D3DFMT_A1R5G5B5;
    SurfaceChannels = kChannels16Texture;
    BackBufferChannels = p.bWindowMode ? kChannels16Texture : kChannels16FullScreen;
  } else if (p.nBpp == 32) {
    c.fmtBackBuffer = D3DFMT_X8R8G8B8;
    c.fmtTexture = D3DFMT_A8R8G8B8;
    SurfaceChannels = kChannels32;
  } else {
    return false;
  }
  pp.BackBufferFormat = c.fmtBackBuffer;
  pp.AutoDepthStencilFormat = c.fmtBackBuffer;

  // Hardware vertex processing is tried first and software is the fallback; the report records
  // which of the two was created.
  HRESULT hr = lpD3D->CreateDevice(c.nAdapter, c.devType, p.hWnd,
                                   D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &lpDevice);
  if (SUCCEEDED(hr)) {
    WriteReport("Device HAL-HARD");
  } else {
    hr = lpD3D->CreateDevice(c.nAdapter, c.devType, p.hWnd,
                             D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &lpDevice);
    if (FAILED(hr)) {
      WriteErrorLog("CreateDevice Err");
      return false;
    }
    WriteReport("Device HAL-SOFT");
  }
  WriteReport("%s", BackBufferFormatName(c.fmtBackBuffer));

  // A diffuse of all ones with modulate leaves texture colours as they are, and SELECTARG1 takes
  // alpha from the first argument.
  DDSetDefaultStates();
  c.dwDiffuse = 0xFFFFFFFF;
  c.nColorOp = D3DTOP_MODULATE;
  c.nAlphaOp = D3DTOP_SELECTARG1;

  // BackBuffer: the device's back buffer with its own vertex buffer.
  BackBuffer = DDSURFACEDATA();
  // The back buffer is marked as a render target so that DDSetRenderTarget accepts it; its vertex
  // buffer is separate from the surfaces made through DDCreateSurface.
  BackBuffer.lpDT = new DTDATA();
  SetType(&BackBuffer, "BackBuffer");
  BackBuffer.nWidth = BackBuffer.nTexWidth = p.nWidth;
  BackBuffer.nHeight = BackBuffer.nTexHeight = p.nHeight;
  BackBuffer.lpDT->nMemKind = 0;
  BackBuffer.lpDT->bRenderTarget = 1;
  HRESULT vbResult = D3D_OK;
  BackBuffer.lpDT->lpVB = CreateQuadBuffer(kQuadBytes, &vbResult);
  if (!BackBuffer.lpDT->lpVB) {
    WriteReport("Back CreateVertexBuffer Err %x", static_cast<unsigned>(vbResult));
    return false;
  }
  // GetBackBuffer hands over a reference; DDRestoreSurface releases it before a Reset and fetches
  // it again afterwards.
  if (FAILED(lpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &BackBuffer.lpDT->lpSurface)))
    return false;
  BackBuffer.lpDT->lpSurface->GetDesc(&BackBuffer.lpDT->desc);

  c.dwTexCounter = 1;
  c.nFontCounter = 0;

  // DDSetVirBackBuffer(0) points lpRestTarget at VirBackBuffer before that surface exists. The
  // render-target call is skipped because lpSurface is still null.
  VirBackBuffer = DDSURFACEDATA();
  VirBackBuffer.lpDT = new DTDATA();
  DDSetVirBackBuffer(0);
  c.bCopying = 0;
  if (!DDCreateSurface(&VirBackBuffer, BackBuffer.nWidth, BackBuffer.nHeight, 0, 0,
                       DTMEMORYTYPE_VIDEO_RT, 0, 0))
    return false;
  SetType(&VirBackBuffer, "VirBackBuffer");
  // WorkSD is a second render target of the same size as the back buffer.
  WorkSD = DDSURFACEDATA();
  WorkSD.lpDT = new DTDATA();
  if (!DDCreateSurface(&WorkSD, BackBuffer.nWidth, BackBuffer.nHeight, 0, 0,
                       DTMEMORYTYPE_VIDEO_RT, 0, 0))
    return false;
  SetType(&WorkSD, "WorkSD");

  // The cursor is hidden only in full screen; a window keeps it.
  if (!p.bWindowMode) HideCursor();
  return true;
}

// ---- DirectDraw set-ups ----

bool CreateDirectDraw() {
  // Creates IDirectDraw7 on the default display driver (null GUID).
  return SUCCEEDED(::DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&lpDD),
                                        IID_IDirectDraw7, nullptr));
}

// The display palette with its placeholder entries; above 8 bits the channel layout is
// read from the primary surface instead of attaching the palette. Returns a set-up code.
int SetUpPalette(const PalEntry* entries, int depth) {
  // The memcpy below copies the entries byte for byte, so the two entry types must have the same
  // layout. The source must hold all 256 entries.
  static_assert(sizeof(PalEntry) == sizeof(PALETTEENTRY), "palette entry layout");
  PALETTEENTRY pe[256];
  std::memcpy(pe, entries, sizeof(pe));
  if (FAILED(lpDD->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, pe, &lpDDPalette, nullptr))) {
    WriteReport("CreatePalette Err");
    return 6;
  }
  // Above 8 bits the palette is created but not attached, and SurfaceChannels is read from the
  // primary's pixel format instead. Codes 6 and 7 report palette failures.
  if (depth > 8) {
    DDGetPixelFormat(&SurfaceChannels);
  } else if (FAILED(lpDDSPrimary->SetPalette(lpDDPalette))) {
    WriteReport("SetPalette Err");
    return 7;
  }
  return 0;
}

// Returns 0 on success or a set-up code from 1 to 5, which DDInit passes to DDCheckInitResult.
int SetUpFullScreenDirectDraw() {
  DDPARAM& p = g_DDParam;
  BackBuffer.nWidth = DDWorkSD.nWidth = p.nWidth;
  BackBuffer.nHeight = DDWorkSD.nHeight = p.nHeight;
  DDWorkSD.nMemoryType = 1;
  BackBuffer.nMemoryType = 0;
  if (!CreateDirectDraw()) {
    WriteReport("DirectDrawCreateEx Err");
    return 1;
  }
  // Exclusive full-screen access is required before the display mode can be set.
  if (FAILED(lpDD->SetCooperativeLevel(p.hWnd, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN |
                                                   DDSCL_ALLOWREBOOT))) {
    WriteReport("SetCooperativeLevel Err");
    return 2;
  }
  // hr starts as a failure, so without bUseRefresh only the second call runs. With bUseRefresh, a
  // refused rate falls back to the driver's default rate (0).
  HRESULT hr = E_FAIL;
  if (p.bUseRefresh) hr = lpDD->SetDisplayMode(p.nWidth, p.nHeight, p.nBpp, p.nRefresh, 0);
  if (FAILED(hr)) hr = lpDD->SetDisplayMode(p.nWidth, p.nHeight, p.nBpp, 0, 0);
  if (FAILED(hr)) {
    WriteReport("SetDisplayMode Err");
    return 3;
  }
  DDSURFACEDESC2 desc = {};
  desc.dwSize = sizeof(desc);
  desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  // Only a request for exactly 1 back buffer gives 1; any other value, 0 included, gives 2.
  desc.dwBackBufferCount = p.nBackBuffers == 1 ? 1 : 2;
  if (FAILED(lpDD->CreateSurface(&desc, &lpDDSPrimary, nullptr))) {
    WriteReport("Primary CreateSurface Err");
    return 4;
  }
  DDSCAPS2 caps = {};
  caps.dwCaps = DDSCAPS_BACKBUFFER;
  BackBuffer.lpDD = new DDHOLDER();
  if (FAILED(lpDDSPrimary->GetAttachedSurface(&caps, &BackBuffer.lpDD->lpSurface))) {
    WriteReport("GetAttachedSurface Err");
    return 5;
  }
  SetType(&BackBuffer, "BackBuffer");
  // The name "E" marks a surface that has no file; both recovery paths treat "E" like an empty
  // name and do not reload it.
  std::strcpy(BackBuffer.szFileName, "E");
  BackBuffer.nTexWidth = p.nWidth;
  BackBuffer.nTexHeight = p.nHeight;
  // A work-surface failure reuses code 4, the same code as a failed primary.
  if (!DDCreateSurface(&DDWorkSD, p.nWidth, p.nHeight, 0, 1, 0, 0, 0)) return 4;
  PalEntry pal[256];
  MakeFullScreenPlaceholderPalette(pal);
  // A nonzero palette code is returned unchanged.
  if (int code = SetUpPalette(pal, p.nBpp)) return code;
  HideCursor();
  return 0;
}

int SetUpWindowDirectDraw() {
  DDPARAM& p = g_DDParam;
  // The window's client rectangle, in screen coordinates, sets the back-buffer size and is the
  // target that DDPresent copies to.
  DDUpdateWindowRect();
  int w = p.rcWindow.right - p.rcWindow.left, h = p.rcWindow.bottom - p.rcWindow.top;
  BackBuffer.nWidth = DDWorkSD.nWidth = w;
  BackBuffer.nHeight = DDWorkSD.nHeight = h;
  // A window cannot change the display mode, so the palette decision below uses the desktop's own
  // depth.
  HDC dc = ::GetDC(nullptr);
  int desktopBpp = ::GetDeviceCaps(dc, BITSPIXEL);
  ::ReleaseDC(nullptr, dc);
  if (!CreateDirectDraw()) {
    WriteReport("DirectDrawCreateEx Err");
    return 1;
  }
  if (FAILED(lpDD->SetCooperativeLevel(p.hWnd, DDSCL_NORMAL))) {
    WriteReport("SetCooperativeLevel Err");
    return 2;
  }
  DDSURFACEDESC2 desc = {};
  desc.dwSize = sizeof(desc);
  desc.dwFlags = DDSD_CAPS;
  // A windowed primary has no flip chain; BackBuffer is an off-screen surface made by
  // DDCreateSurface.
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  if (FAILED(lpDD->CreateSurface(&desc, &lpDDSPrimary, nullptr))) {
    WriteReport("Primary CreateSurface Err");
    return 4;
  }
  if (!DDCreateSurface(&BackBuffer, w, h, 0, 0, 0, 0, 0)) return 4;
  SetType(&BackBuffer, "BackBuffer");
  if (!DDCreateSurface(&DDWorkSD, w, h, 0, 1, 0, 0, 0)) return 4;
  PalEntry pal[256];
  MakeWindowPlaceholderPalette(pal);
  if (int code = SetUpPalette(pal, desktopBpp)) return code;
  // The clipper is tied to the window, so copies to the primary are clipped to the window's
  // visible parts. Codes 10 to 12 report failures here.
  if (FAILED(lpDD->CreateClipper(0, &lpDDClipper, nullptr))) {
    WriteReport("CreateClipper Err");
    return 10;
  }
  if (FAILED(lpDDClipper->SetHWnd(0, p.hWnd))) {
    WriteReport("SetHWnd Err");
    return 11;
  }
  if (FAILED(lpDDSPrimary->SetClipper(lpDDClipper))) {
    WriteReport("SetClipper Err");
    return 12;
  }
  ShowCursorAlways();
  return 0;
}

// Releases every surface in the caller's table; a null table is skipped.
void ReleaseTable() {
  DDPARAM& p = g_DDParam;
  if (p.lpSurfaces)
    for (int i = 0; i < p.nSurfaces; ++i) DDReleaseSurface(&p.lpSurfaces[i]);
}

// ---- The base library's link ----

void LinkState(DisplayState* out) {
  // direct3d is 1 exactly when the Direct3D context exists.
  out->initialised = g_DDParam.bReady;
  out->windowed = g_DDParam.bWindowMode;
  out->bpp = g_DDParam.nBpp;
  out->direct3d = lpDTCon ? 1 : 0;
}

void LinkObjects(DisplayObjects* out) {
  out->directDraw = lpDD;
  out->direct3D = lpD3D;
  out->device = lpDevice;
  // The adapter, device type and format are written only on the Direct3D path; otherwise those
  // fields keep what the caller put in them.
  if (lpDTCon) {
    out->adapter = lpDTCon->nAdapter;
    out->deviceType = lpDTCon->devType;
    out->displayFormat = lpDTCon->fmtBackBuffer;
  }
}

void LinkDebugText(const void* sheet, int x, int y, int cellWidth, int cellHeight,
                   const char* text) {
  // The sheet arrives as an untyped pointer and is cast back to the surface data it came from.
  DDDrawDebugText(&BackBuffer, x, y, cellWidth, cellHeight,
                  static_cast<DDSURFACEDATA*>(const_cast<void*>(sheet)), text);
}

void LinkDialogPalette(int dialogOpen) {
  // Acts only on DirectDraw with a palette. Entry 0 turns black while a dialog is open and is
  // reset from g_DDPalette[0] when it closes.
  if (!lpDDPalette || lpDTCon) return;
  PALETTEENTRY e;
  if (dialogOpen) {
    e = {0, 0, 0, 0};
  } else {
    e = {g_DDPalette[0].red, g_DDPalette[0].green, g_DDPalette[0].blue, g_DDPalette[0].flags};
  }
  lpDDPalette->SetEntries(0, 0, 1, &e);
}

// Declared here because DisplayBox uses it before its definition further down.
int ShowBoxInDialogMode(const char* text, const char* caption, UINT type);

// The error boxes of the base library go through the dialog mode while the display is
// ready and full screen; the pressed button is passed back (0 when nothing was shown).
bool DisplayBox(const char* text, const char* caption, unsigned type, int* result) {
  // Returns false when the display is not ready or is windowed, so the caller knows no box was
  // shown here.
  if (!g_DDParam.bReady || g_DDParam.bWindowMode) return false;
  *result = ShowBoxInDialogMode(text, caption, type);
  return true;
}

// Runs at the start of DDInit, so the links are set even when set-up fails; DDUnInit clears both
// of them.
void RegisterLinks() {
  DisplayLink link;
  link.state = LinkState;
  link.objects = LinkObjects;
  link.drawDebugText = LinkDebugText;
  link.setDialogPalette = LinkDialogPalette;
  SetDisplayLink(&link);
  SetDisplayMessageBox(DisplayBox);
}

}  // namespace

// Any code that InitResultName names is logged and counts as failure; a code without a name counts
// as success.
bool DDCheckInitResult(int code) {
  if (const char* name = InitResultName(code)) {
    WriteErrorLog(name);
    return false;
  }
  return true;
}

// Every argument is stored in g_DDParam before set-up starts; the last int is ignored.
bool DDInit(int bUseD3D, HWND hWnd, int width, int height, int bpp, int bVSync,
            int bWindowMode, int backBuffers, int refresh, int bUseRefresh,
            DDSURFACEDATA* surfaces, const SURFACEFILEDATA* files, int count, int) {
  DDPARAM& p = g_DDParam;
  p.bUseD3D = bUseD3D;
  p.hWnd = hWnd;
  p.nWidth = width;
  p.nHeight = height;
  p.nBpp = bpp;
  // Bytes per pixel are derived from the depth: 16 gives 2 and 32 gives 4.
  p.nBytes = bpp / 8;
  p.bVSync = bVSync;
  p.bWindowMode = bWindowMode;
  p.nBackBuffers = backBuffers;
  p.nRefresh = refresh;
  p.bUseRefresh = bUseRefresh;
  p.lpSurfaces = surfaces;
  p.lpFiles = files;
  p.nSurfaces = count;
  RegisterLinks();
  // There are three paths: DirectDraw full screen, DirectDraw window and Direct3D. Only the two
  // DirectDraw paths tear down an earlier set-up first.
  if (!bUseD3D) {
    if (!bWindowMode) {
      if (p.bInitialised) DDUnInit();
      lpDDCon = new DDCONDATA();
      ::SetWindowLongPtrA(hWnd, GWL_EXSTYLE, WS_EX_TOPMOST);
      ::SetWindowLongPtrA(hWnd, GWL_STYLE, WS_POPUP);
      if (!DDCheckInitResult(SetUpFullScreenDirectDraw())) return false;
    } else {
      // When switching to a window, any mode an earlier full-screen set-up left in place is
      // restored first.
      if (lpDD) lpDD->RestoreDisplayMode();
      if (p.bInitialised) DDUnInit();
      lpDDCon = new DDCONDATA();
      if (!DDCheckInitResult(SetUpWindowDirectDraw())) return false;
    }
  } else if (!SetUpDirect3D()) {
    return false;
  }
  // bReady and bInitialised are set only after a set-up that succeeded.
  p.bReady = 1;
  p.bInitialised = 1;
  return true;
}

// ---- Handing the drawing to another thread ----

namespace {

// DirectDraw: the surfaces each thread drew into since its last present or commit, each
// held once with a reference of its own. (The main window's thread presents too, on a
// repaint, while the game thread draws.)
struct DrawnSurface {
  // One drawn surface, and the thread that drew into it.
  IDirectDrawSurface7* surface;
  DWORD thread;
};
// Guards g_drawnSurfaces, which the game thread and the window's thread both change.
std::mutex g_drawnLock;
std::vector<DrawnSurface> g_drawnSurfaces;

// Takes the calling thread's surfaces out of the list (every thread's with everyone).
std::vector<IDirectDrawSurface7*> TakeDrawnSurfaces(bool everyone = false) {
  // remove_if moves the matching entries out in list order. The surfaces keep their references,
  // and the caller must release each one.
  const DWORD thread = ::GetCurrentThreadId();
  std::vector<IDirectDrawSurface7*> taken;
  std::lock_guard<std::mutex> hold(g_drawnLock);
  auto kept = std::remove_if(g_drawnSurfaces.begin(), g_drawnSurfaces.end(),
                             [&](const DrawnSurface& drawn) {
                               if (!everyone && drawn.thread != thread) return false;
                               taken.push_back(drawn.surface);
                               return true;
                             });
  g_drawnSurfaces.erase(kept, g_drawnSurfaces.end());
  return taken;
}

void ForgetDrawnSurfaces(bool everyone = false) {
  // Drops the references without reading the surfaces back, so nothing waits for their drawing to
  // finish.
  for (IDirectDrawSurface7* surface : TakeDrawnSurfaces(everyone)) surface->Release();
}

// Direct3D: waits until the device has finished the commands given so far, through an
// event issued after them (the flush asks the device to start them). A device that does
// not answer within five seconds is not waited for any longer.
void WaitForDevice() {
  constexpr DWORD kLongestWaitMs = 5000;
  IDirect3DQuery9* query = nullptr;
  // If the query cannot be created, the function returns without waiting.
  if (!lpDevice || FAILED(lpDevice->CreateQuery(D3DQUERYTYPE_EVENT, &query))) return;
  if (SUCCEEDED(query->Issue(D3DISSUE_END))) {
    // The unsigned subtraction still gives the elapsed time when GetTickCount wraps past zero.
    const DWORD start = ::GetTickCount();
    while (query->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE &&
           ::GetTickCount() - start < kLongestWaitMs) {
      ::Sleep(0);
    }
  }
  query->Release();
}

}  // namespace

void NoteDrawnSurface(IDirectDrawSurface7* surface) {
  // Each surface is listed at most once per thread. The AddRef keeps it alive until
  // TakeDrawnSurfaces hands it out and it is released.
  if (!surface) return;
  const DWORD thread = ::GetCurrentThreadId();
  std::lock_guard<std::mutex> hold(g_drawnLock);
  for (const DrawnSurface& drawn : g_drawnSurfaces) {
    if (drawn.surface == surface && drawn.thread == thread) return;
  }
  surface->AddRef();
  g_drawnSurfaces.push_back({surface, thread});
}

// The Direct3D path ends the scene and waits for the device; the DirectDraw path reads back what
// this thread drew.
void DDCommitDrawing() {
  if (lpDTCon) {
    // The copies recorded in the open sprite batch are drawn first and the scene ended.
    FlushSpriteBatch();
    DDEndScene();
    WaitForDevice();
    return;
  }
  // Reading a surface back finishes every copy and fill made into it.
  for (IDirectDrawSurface7* surface : TakeDrawnSurfaces()) {
    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof desc;
    // A failed lock still releases the reference below, so a failure never leaves an entry behind.
    if (SUCCEEDED(surface->Lock(nullptr, &desc, DDLOCK_READONLY | DDLOCK_WAIT, nullptr)))
      surface->Unlock(nullptr);
    surface->Release();
  }
}

// The order matters. First go the extra references held by the drawn list and the cell strips,
// then the game's table, then the clipper (detached before release), the palette, the back buffer
// and primary, and last the work surface.
void DDUnInit() {
  DDPARAM& p = g_DDParam;
  if (lpDD) {
    ForgetDrawnSurfaces(true);
    DropAllCellStrips();
    ReleaseTable();
    if (lpDDSPrimary) lpDDSPrimary->SetClipper(nullptr);
    ReleaseCom(lpDDClipper);
    ReleaseCom(lpDDPalette);
    if (BackBuffer.lpDD) {
      // The attached back buffer of a flipping primary is released with its own
      // reference; a window's back buffer is an off-screen surface of its own.
      DDReleaseSurface(&BackBuffer);
    }
    ReleaseCom(lpDDSPrimary);
    DDReleaseSurface(&DDWorkSD);
    lpDD->RestoreDisplayMode();
    // A nonzero count after this last release means other references to DirectDraw remain, and a
    // message box reports it.
    ULONG left = lpDD->Release();
    lpDD = nullptr;
    if (left != 0) ShowMessage("解放漏れがあります", "DirectDraw", MB_ICONERROR);
    delete lpDDCon;
    lpDDCon = nullptr;
  }
  // The Direct3D teardown releases quad buffers and surfaces before the device, and the device
  // before the Direct3D object.
  if (lpDTCon || lpD3D) {
    ReleaseQuadBuffers();
    ReleaseTable();
    DDReleaseSurface(&WorkSD);
    DDReleaseSurface(&VirBackBuffer);
    DDReleaseSurface(&BackBuffer);
    ReleaseCom(lpDevice);
    ReleaseCom(lpD3D);
    delete lpDTCon;
    lpDTCon = nullptr;
    g_CreatedSurfaces.clear();
  }
  // Both paths end with empty surface records, so a later DDInit starts from zeroed data.
  BackBuffer = DDSURFACEDATA();
  VirBackBuffer = DDSURFACEDATA();
  WorkSD = DDSURFACEDATA();
  DDWorkSD = DDSURFACEDATA();
  // A null mode returns the desktop to its registry settings, undoing the 60 Hz switch.
  if (g_desktopChanged) {
    ::ChangeDisplaySettingsA(nullptr, 0);
    g_desktopChanged = false;
  }
  p.bReady = 0;
  p.bInitialised = 0;
  SetDisplayLink(nullptr);
  SetDisplayMessageBox(nullptr);
}

void DDUnInitForReset() { DDUnInit(); }

void DDGetPixelFormat(PIXELCHANNELS* out) {
  // Works only with a DirectDraw primary; on any failure *out keeps its old value.
  if (lpDTCon || !lpDDSPrimary) return;
  DDPIXELFORMAT pf = {};
  pf.dwSize = sizeof(pf);
  if (FAILED(lpDDSPrimary->GetPixelFormat(&pf))) return;
  *out = ChannelsFromMasks(pf.dwRBitMask, pf.dwGBitMask, pf.dwBBitMask,
                           static_cast<int>(pf.dwRGBBitCount));
}

// States set after every device creation and reset: no culling, no Z test, blending by source
// alpha over inverse source alpha, and point filtering with wrapping on stages 0 and 1.
void DDSetDefaultStates() {
  if (!lpDevice) return;
  lpDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  lpDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  lpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  lpDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  lpDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  lpDevice->SetRenderState(D3DRS_COLORVERTEX, TRUE);
  lpDevice->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
  lpDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
  for (DWORD stage = 0; stage < 2; ++stage) {
    lpDevice->SetSamplerState(stage, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    lpDevice->SetSamplerState(stage, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
    lpDevice->SetSamplerState(stage, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    lpDevice->SetSamplerState(stage, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  }
}

// ---- Virtual back buffer ----

void DDSetVirBackBuffer(int on) {
  if (!lpDTCon) return;
  // Turning the virtual buffer off while it was on copies its contents into the real back buffer,
  // so what was drawn is kept.
  if (lpDTCon->bVirtual && !on && HasPixels(&VirBackBuffer))
    DDCopyVirBackBuffer(&BackBuffer, &VirBackBuffer);
  lpDTCon->bVirtual = on;
  // Turning it on makes BackBuffer the rest target, and turning it off makes VirBackBuffer the
  // rest target. The render target is set only when that surface already exists.
  lpDTCon->lpRestTarget = on ? &BackBuffer : &VirBackBuffer;
  if (lpDTCon->lpRestTarget->lpDT && lpDTCon->lpRestTarget->lpDT->lpSurface)
    DDSetRenderTarget(lpDTCon->lpRestTarget);
}

int DDRedirectBackBuffer(DDSURFACEDATA** sd) {
  // Only a pointer to BackBuffer, with the virtual buffer on, is redirected; the return value says
  // whether it was.
  if (!lpDTCon || !lpDTCon->bVirtual || *sd != &BackBuffer) return 0;
  *sd = &VirBackBuffer;
  return 1;
}

void DDCopyVirBackBuffer(DDSURFACEDATA* dst, DDSURFACEDATA* src) {
  if (!lpDTCon) return;
  // bCopying marks the copy while it runs. The alpha stage is switched off only for this full-size
  // copy and reset afterwards.
  lpDTCon->bCopying = 1;
  DDSetAlphaOp(D3DTOP_DISABLE);
  DDBltFast(dst, 0, 0, src->nWidth, src->nHeight, src, 0, 0, 0);
  DDResetAlphaOp();
  lpDTCon->bCopying = 0;
}

// ---- Scenes and render targets ----

bool DDBeginScene() {
  if (!lpDevice || !lpDTCon) return false;
  // Every draw that does not go into the open sprite batch opens the scene first: the
  // quads recorded before it are drawn before it.
  FlushSpriteBatch();
  if (lpDTCon->bSceneOpen) return true;
  HRESULT hr = lpDevice->BeginScene();
  if (FAILED(hr)) {
    WriteReport("BeginScene Err %lx", hr);
    return false;
  }
  lpDTCon->bSceneOpen = 1;
  return true;
}

void DDEndScene() {
  // EndScene is called only for a scene this code opened, so a repeated call does nothing.
  if (!lpDevice || !lpDTCon || !lpDTCon->bSceneOpen) return;
  lpDevice->EndScene();
  lpDTCon->bSceneOpen = 0;
}

bool DDSetRenderTarget(DDSURFACEDATA* sd) {
  // Only surfaces with a render-target flag and a surface object are accepted; a failure is logged
  // with the file name.
  if (!lpDevice || !sd || !sd->lpDT || !sd->lpDT->bRenderTarget || !sd->lpDT->lpSurface)
    return false;
  HRESULT hr = lpDevice->SetRenderTarget(0, sd->lpDT->lpSurface);
  if (FAILED(hr)) {
    WriteReport("SetRenderTarget Err %lx (%s)", hr, sd->szFileName);
    return false;
  }
  return true;
}

bool RestoreRestTarget() {
  return lpDTCon && lpDTCon->lpRestTarget && DDSetRenderTarget(lpDTCon->lpRestTarget);
}

// ---- Present ----

int DDFlip(unsigned fps, int readout, const void* sheet) {
  // On DirectDraw this returns 1 without doing anything; DDPresent does that path's work.
  if (!lpDTCon) return 1;
  if (DDIsSpriteBatchOpen()) DDEndSpriteBatch();
  if (lpDTCon->bVirtual) DDCopyVirBackBuffer(&BackBuffer, &VirBackBuffer);
  // Without vsync, frames are paced by polling FpsWait, with a 1 ms sleep between polls.
  if (!g_DDParam.bVSync) {
    while (!FpsWait(fps, readout, sheet)) ::Sleep(1);
  }
  DDEndScene();
  HRESULT hr = lpDevice->Present(nullptr, nullptr, nullptr, nullptr);
  // A lost device returns 0. A full-screen window is minimised without being activated, and
  // DDRestoreSurface shows it again.
  if (hr == D3DERR_DEVICELOST) {
    if (!g_DDParam.bWindowMode) ::ShowWindow(g_DDParam.hWnd, SW_SHOWMINNOACTIVE);
    return 0;
  }
  // Other present failures are logged but still return 1.
  if (FAILED(hr)) WriteErrorLogF("Present Err %lx", hr);
  return 1;
}

bool DDPresent(int waitVBlank, int blt) {
  // Works only on DirectDraw, and only when a back buffer surface exists.
  if (lpDTCon || !lpDDSPrimary || !BackBuffer.lpDD || !BackBuffer.lpDD->lpSurface) return false;
  IDirectDrawSurface7* back = BackBuffer.lpDD->lpSurface;
  // A present finishes what the presenting thread drew.
  ForgetDrawnSurfaces();
  if (g_DDParam.bWindowMode) {
    if (waitVBlank) lpDD->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
    RECT src = {0, 0, BackBuffer.nWidth, BackBuffer.nHeight};
    // Blt scales the whole back buffer onto the window's screen rectangle if their sizes differ.
    return SUCCEEDED(lpDDSPrimary->Blt(&g_DDParam.rcWindow, back, &src, DDBLT_WAIT, nullptr));
  }
  // Full screen either copies the back buffer to the primary or flips the chain.
  if (blt) {
    RECT src = {0, 0, BackBuffer.nWidth, BackBuffer.nHeight};
    return SUCCEEDED(lpDDSPrimary->BltFast(0, 0, back, &src, DDBLTFAST_WAIT));
  }
  return SUCCEEDED(lpDDSPrimary->Flip(nullptr, DDFLIP_WAIT));
}

void DDUpdateWindowRect() {
  RECT rc = {};
  ::GetClientRect(g_DDParam.hWnd, &rc);
  POINT tl = {rc.left, rc.top}, br = {rc.right, rc.bottom};
  ::ClientToScreen(g_DDParam.hWnd, &tl);
  ::ClientToScreen(g_DDParam.hWnd, &br);
  // For example, a 640x480 client area whose corner sits at screen point (100,50) gives
  // {100,50,740,530}.
  g_DDParam.rcWindow = {tl.x, tl.y, br.x, br.y};
}

int DDGetMonitorFrequency() {
  DWORD hz = 0;
  // Returns 0 when DirectDraw is missing or cannot report the rate.
  if (lpDD && SUCCEEDED(lpDD->GetMonitorFrequency(&hz))) return static_cast<int>(hz);
  return 0;
}

bool DDIsPrimaryLost() {
  return !lpDTCon && lpDDSPrimary && lpDDSPrimary->IsLost() == DDERR_SURFACELOST;
}

bool DDIsSurfaceLost(const DDSURFACEDATA* sd) {
  return sd && sd->lpDD && sd->lpDD->lpSurface &&
         sd->lpDD->lpSurface->IsLost() == DDERR_SURFACELOST;
}

bool DDRestoreSurfaceObject(DDSURFACEDATA* sd) {
  // A surface that is not lost, including a null one, counts as restored.
  if (!DDIsSurfaceLost(sd)) return true;
  return SUCCEEDED(sd->lpDD->lpSurface->Restore());
}

// ---- Recovery ----

int DDRestoreSurface() {
  WriteErrorLog("Restore In");
  // Acts only on Direct3D; the DirectDraw path returns 1 without doing anything.
  if (!lpDTCon) {
    WriteErrorLog("DDではDDRestoreSurfaceは未対応");
    return 1;
  }
  // Reopening the batch throws away the quads recorded before the loss.
  if (DDIsSpriteBatchOpen()) DDBeginSpriteBatch(0);  // drop what was recorded
  lpDTCon->bSceneOpen = 0;
  ReleaseQuadBuffers();  // a reset keeps no buffer of the device's own memory
  // Walk a copy: re-creating a mirrored file surface registers and releases a temporary.
  std::vector<DDSURFACEDATA*> created = g_CreatedSurfaces;
  for (DDSURFACEDATA* sd : created) {
    DTDATA* dt = sd->lpDT;
    // Surfaces of memory kind 1 keep their objects across the reset. All others drop their surface
    // and texture, which Reset requires.
    if (!dt || dt->nMemKind == 1) continue;
    if (dt->lpSurface) dt->lpSurface->Release();
    dt->lpSurface = nullptr;
    if (dt->lpTexture) dt->lpTexture->Release();
    dt->lpTexture = nullptr;
  }
  LostAllFonts();
  if (BackBuffer.lpDT && BackBuffer.lpDT->lpSurface) {
    BackBuffer.lpDT->lpSurface->Release();
    BackBuffer.lpDT->lpSurface = nullptr;
  }
  WriteErrorLog("a-");
  // Reset is tried only when the device reports that it can be reset; otherwise 0 is returned and
  // every surface stays released.
  if (lpDevice->TestCooperativeLevel() != D3DERR_DEVICENOTRESET) {
    WriteErrorLog("復旧失敗…リセット可能な状態ではありません…");
    return 0;
  }
  WriteErrorLog("a");
  if (FAILED(lpDevice->Reset(&lpDTCon->d3dpp))) return 0;
  DDSetDefaultStates();
  lpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &BackBuffer.lpDT->lpSurface);
  int i = 0;
  for (DDSURFACEDATA* sd : created) {
    WriteErrorLogF("i = %d lpSD->szSurfaceType = %s lpSD->szFileName = %s Size = (%d,%d)",
                   i++, sd->szSurfaceType, sd->szFileName, sd->nWidth, sd->nHeight);
    bool ok;
    // Surfaces with a file are loaded again. The others are recreated empty and marked bLost, so
    // their owners know the contents are gone.
    if (sd->szFileName[0] && std::strcmp(sd->szFileName, "E") != 0) {
      ok = DDCreateSurfaceFromFile(sd, sd->szFileName, sd->bKeyedRequest, g_DDParam.nBpp,
                                   sd->nMemoryType, sd->nTexKind, 0, sd->bPalMapWanted,
                                   sd->nMirrorX, sd->nMirrorY, 1) == 0;
    } else {
      ok = DDCreateSurface(sd, sd->nWidth, sd->nHeight, sd->bKeyedRequest, sd->nMemoryType,
                           sd->nTexKind, 0, 1);
      sd->bLost = 1;
    }
    if (!ok) WriteErrorLog("Err");
  }
  RestoreAllFonts();
  RedrawLostDigitSheets();
  // Shows the full-screen window again after the minimise in DDFlip.
  if (!g_DDParam.bWindowMode) ::ShowWindow(g_DDParam.hWnd, SW_SHOWNORMAL);
  WriteErrorLog("Restore Out");
  return 1;
}

bool DDRestore() {
  if (lpDTCon) {
    WriteErrorLog("D3DではDDRestoreは未対応");
    return true;
  }
  // Nothing is done unless the primary was lost.
  if (!lpDDSPrimary || lpDDSPrimary->IsLost() != DDERR_SURFACELOST) return true;
  // Cell strips are dropped before any restore, because a restored surface's pixels can no longer
  // be trusted.
  DropAllCellStrips();
  lpDDSPrimary->Restore();
  if (DDIsSurfaceLost(&BackBuffer)) BackBuffer.lpDD->lpSurface->Restore();
  DDRestoreSurfaceObject(&DDWorkSD);
  DDPARAM& p = g_DDParam;
  for (int i = 0; p.lpSurfaces && i < p.nSurfaces; ++i) {
    DDSURFACEDATA* sd = &p.lpSurfaces[i];
    if (!DDIsSurfaceLost(sd)) continue;
    sd->lpDD->lpSurface->Restore();
    // Only memory type 0 surfaces reload from their file or are marked bLost; other types are
    // restored with their contents left as they are.
    if (sd->nMemoryType == 0) {
      if (sd->szFileName[0] && std::strcmp(sd->szFileName, "E") != 0)
        DDReloadBitmap(sd, p.nBpp);
      else
        sd->bLost = 1;
    }
  }
  // At 8 bits the working palette is applied again in full.
  if (p.nBpp == 8 && lpDDPalette) {
    PALETTEENTRY pe[256];
    std::memcpy(pe, g_DDPaletteWork, sizeof(pe));
    lpDDPalette->SetEntries(0, 0, 256, pe);
  }
  RestoreAllFonts();
  return true;
}

// ---- Message boxes over a full-screen display ----

int DDSetDialogMode(int on) {
  // A window needs no dialog mode, so the call reports success at once.
  if (g_DDParam.bWindowMode) return 1;
  if (lpDTCon) {
    if (!lpDevice) return 1;
    if (on) {
      // The scene is ended before dialog-box mode, and one ShowCursor raises the count. Leaving
      // hides the cursor fully again.
      DDEndScene();
      if (FAILED(lpDevice->SetDialogBoxMode(TRUE))) {
        WriteErrorLog("D3D_OK != lpDevice->SetDialogBoxMode(TRUE)");
        return 0;
      }
      ::ShowCursor(TRUE);
    } else {
      HideCursor();
      if (FAILED(lpDevice->SetDialogBoxMode(FALSE))) return 0;
    }
  } else if (lpDD) {
    if (on) {
      // Flipping to the GDI surface lets the GDI message box appear over the full-screen display.
      if (FAILED(lpDD->FlipToGDISurface())) return 0;
      ::ShowCursor(TRUE);
    } else {
      HideCursor();
    }
  }
  return 1;
}

namespace {

int ShowBoxInDialogMode(const char* text, const char* caption, UINT type) {
  if (!DDSetDialogMode(1)) {
    WriteErrorLogF("DDMesBox 失敗! %s, %s", text, caption);
    return 0;
  }
  int button = ::MessageBoxA(g_DDParam.hWnd, text, caption, type);
  DDSetDialogMode(0);
  // A failed MessageBox (0) is returned as IDOK, so the result is nonzero whenever dialog mode
  // opened.
  return button ? button : IDOK;
}

}  // namespace

int DDMesBox(const char* text, const char* caption, UINT type) {
  // Returns 1 when the box was shown and 0 when dialog mode could not be entered.
  return ShowBoxInDialogMode(text, caption, type) ? 1 : 0;
}

void DDApplyPalette(const PalEntry* entries, int first, int count) {
  if (!lpDDPalette || lpDTCon || !entries) return;
  // The range is clipped to 0..256 and the source is read from the same index. For example,
  // first=250 with count=10 copies 6 entries, and first=-2 with count=5 copies entries 0 to 2.
  const int begin = std::max(first, 0);
  const int end = std::min(first + std::max(count, 0), 256);
  if (begin >= end) return;
  static_assert(sizeof(PalEntry) == sizeof(PALETTEENTRY), "palette entry layout");
  PALETTEENTRY pe[256];
  std::memcpy(pe, entries + begin, sizeof(PALETTEENTRY) * static_cast<size_t>(end - begin));
  lpDDPalette->SetEntries(0, static_cast<DWORD>(begin), static_cast<DWORD>(end - begin), pe);
}
