#pragma once
// The play scene's modal entries: message windows, plain waits and the small pop-ups
// (an item's graphic, a mark) that rise above a character. The entry itself is
// cModalItem (flow_services.h); this file holds the text escapes, the placement rules and
// the drawing side the entries draw through. The arithmetic is portable; the drawing
// layer's canvas (fonts, surfaces, blits) is the Windows part.

#include <cstdint>
#include <string>

#include "base/checked.h"
#include "game/play/flow_services.h"

struct DDSURFACEDATA;

// Replaces the escapes "#" [C|S|digits]... ["_" width digits] [P] [Z] ["."] of a text by the
// value of common variable n (C) or stage variable n (S), n from 1 to 255 naming element
// n; other escapes stay as written. Double-byte characters are stepped over whole.
std::string ExpandTextVariables(const std::string& text, const cVector<int32_t>* common,
                                const cVector<int32_t>* stage);

// A value written as an escape writes it: |value| with at least `width` digits (0: as many
// as it has), leading zeros turned into spaces unless zero-filled, "-" before a negative
// value and, with plus, "+" before the others.
std::string FormatEscapeValue(int64_t value, int width, int plus, int zeroFill);

// The screen rectangle (top-left and size) of a character's image.
struct cImageRect {
  int32_t x = 0, y = 0, w = 0, h = 0;
};
// The top-left corner of an entry of size w x h by position code: 0 the screen centre,
// 1 to 3 above, below and at the centre of the image (4 to 6 the same for the player),
// 7 screen coordinates, 8 stage coordinates (blocks of the stage, the view at scroll).
// False for a code outside 0..8.
bool ModalPosition(int code, int w, int h, int blockX, int blockY, int offsetX, int offsetY,
                   const cImageRect& image, double scrollX, double scrollY, int32_t& x,
                   int32_t& y);
// The keep-on-screen rule: the left and top edges first, the right and bottom edges only
// when those did not move the entry.
void KeepModalOnScreen(int32_t& x, int32_t& y, int w, int h);

// What a modal entry draws with: the game's text font and message surfaces, the drawing
// layer's blits. The game draws through the drawing layer; tests hand in their own.
class cMessageCanvas {
 public:
  virtual ~cMessageCanvas() = default;
  // The extent of a text in the text font (lines split at line feeds), without margins.
  virtual void MeasureText(const std::string& text, int32_t& w, int32_t& h) = 0;
  // A surface for a message of w x h (system memory when little video memory is free);
  // null when it cannot be made.
  virtual DDSURFACEDATA* CreateSurface(int w, int h) = 0;
  virtual void ReleaseSurface(DDSURFACEDATA* surface) = 0;
  virtual bool IsLost(DDSURFACEDATA* surface) = 0;
  // The text at (1, 1) of the surface: inside a window frame of w x h, or on a
  // transparent fill.
  virtual void RenderText(DDSURFACEDATA* surface, const std::string& text, int window, int w,
                          int h) = 0;
  // An empty window frame (the opening of a message).
  virtual void DrawWindow(DDSURFACEDATA* target, int x, int y, int w, int h) = 0;
  // A surface's (0, 0, w, h) copied to (x, y) of the target with its colour key.
  virtual void Blt(DDSURFACEDATA* target, int x, int y, int w, int h, DDSURFACEDATA* src) = 0;
  // The 16 x 16 mark cell of the accessory sheet at (0, 48).
  virtual void DrawMark(DDSURFACEDATA* target, int x, int y) = 0;
  // A graphic shrunk to 16 x 16.
  virtual void DrawGraphic(DDSURFACEDATA* target, int x, int y, int kind, int index,
                           int frame) = 0;
};
// Measures nothing and draws nothing: the host build's canvas, and the base of the
// canvases tests record with.
class cQuietMessageCanvas : public cMessageCanvas {
 public:
  void MeasureText(const std::string&, int32_t& w, int32_t& h) override { w = h = 0; }
  // A token: nothing is ever drawn on it.
  DDSURFACEDATA* CreateSurface(int w, int h) override;
  void ReleaseSurface(DDSURFACEDATA*) override {}
  bool IsLost(DDSURFACEDATA*) override { return false; }
  void RenderText(DDSURFACEDATA*, const std::string&, int, int, int) override {}
  void DrawWindow(DDSURFACEDATA*, int, int, int, int) override {}
  void Blt(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*) override {}
  void DrawMark(DDSURFACEDATA*, int, int) override {}
  void DrawGraphic(DDSURFACEDATA*, int, int, int, int, int) override {}
};

// The canvas the entries use: the one set, else the drawing layer's on the Windows build
// and a canvas that measures nothing and draws nothing on the host.
cMessageCanvas& MessageCanvas();
// Sets the canvas (null: back to the default); the previous one.
cMessageCanvas* SetMessageCanvas(cMessageCanvas* canvas);
// The drawing layer's canvas (Windows build): the text font of the game, the surfaces in
// the play scene's message list.
cMessageCanvas& DrawLayerMessageCanvas();
