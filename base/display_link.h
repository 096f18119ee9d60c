#pragma once
// What the base library needs of the drawing layer, registered by the drawing layer once
// its display exists. Every entry may be null (no display yet, or a test program without
// one): the base library then takes the display as windowed, not initialised, on the
// DirectDraw path, and draws no debug text.
//
//  - state: initialised, windowed or full screen, bit depth, and whether the Direct3D
//    path is active (its drawing context exists); read by the error boxes' caller, the
//    frame limiter, the file dialogs and the display lines of the report;
//  - objects: the DirectDraw and Direct3D objects that the report's display lines query
//    (video memory, monitor frequency, adapter identifier, device capabilities, formats);
//  - drawDebugText: draws text on the back buffer in fixed cells from a debug-text sheet
//    (the frame limiter's readout);
//  - setDialogPalette: in 8-bit colour on the DirectDraw path, 1 sets entry 0 of the
//    display palette to black while a file dialog is open, 0 sets it back from entry 0
//    of the program's palette.
// The full-screen message box has its own link: SetDisplayMessageBox (base/error_box.h).

#include <cstdint>

struct IDirectDraw7;
struct IDirect3D9;
struct IDirect3DDevice9;

struct DisplayState {
  int initialised = 0;
  int windowed = 1;
  int bpp = 0;
  int direct3d = 0;  // the Direct3D path is active
};

struct DisplayObjects {
  IDirectDraw7* directDraw = nullptr;      // null on the Direct3D path
  IDirect3D9* direct3D = nullptr;          // null on the DirectDraw path
  IDirect3DDevice9* device = nullptr;
  uint32_t adapter = 0;
  uint32_t deviceType = 1;                 // D3DDEVTYPE of the device in use
  uint32_t displayFormat = 0;              // D3DFORMAT of the display mode
};

struct DisplayLink {
  void (*state)(DisplayState* out) = nullptr;
  void (*objects)(DisplayObjects* out) = nullptr;
  void (*drawDebugText)(const void* sheet, int x, int y, int cellWidth, int cellHeight,
                        const char* text) = nullptr;
  void (*setDialogPalette)(int dialogOpen) = nullptr;
};

// Registers the drawing layer's entries (a copy is kept); null forgets them.
void SetDisplayLink(const DisplayLink* link);

DisplayState GetDisplayState();
DisplayObjects GetDisplayObjects();
// True in 8-bit colour on the DirectDraw path of an initialised display.
bool IsPalettedDirectDraw();
void DrawDebugText(const void* sheet, int x, int y, int cellWidth, int cellHeight,
                   const char* text);
void SetDialogPalette(int dialogOpen);
