/*
 * Owns a zero-filled pixel buffer and points a PixelView at it, so that the effect kernels can run
 * without a display. Fill, At and Set go through PutPixel and GetPixel, so they follow the view's
 * depth. The pitch is counted in pixels and defaults to the width.
 */
#pragma once
// A surface in memory for the pixel arithmetic tests: pixels of a depth behind a PixelView.

#include <cstdint>
#include <vector>

#include "game/draw/pixel.h"

struct MemorySurface {
  std::vector<uint8_t> bytes;
  PixelView view;
  MemorySurface(int w, int h, int depth, int pitch = 0) {
    view.width = w;
    view.height = h;
    view.depth = depth;
    view.pitch = pitch ? pitch : w;
    bytes.assign(static_cast<size_t>(view.pitch) * h * (depth / 8), 0);
    view.bits = bytes.data();
  }
  // Copies point bits at their own bytes, because a copied view would still aim at the other
  // surface's buffer.
  MemorySurface(const MemorySurface& other) : bytes(other.bytes), view(other.view) {
    view.bits = bytes.data();
  }
  MemorySurface& operator=(const MemorySurface& other) {
    bytes = other.bytes;
    view = other.view;
    view.bits = bytes.data();
    return *this;
  }
  void Fill(uint32_t v) {
    for (int y = 0; y < view.height; ++y)
      for (int x = 0; x < view.width; ++x) PutPixel(view, x, y, v);
  }
  uint32_t At(int x, int y) const { return GetPixel(view, x, y); }
  void Set(int x, int y, uint32_t v) { PutPixel(view, x, y, v); }
};
