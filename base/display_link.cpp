/*
 * Keeps the display callbacks the display code registers and answers the base library's display
 * queries through them. Each query copies the link under the mutex and calls the callback outside
 * it, so a callback may itself call SetDisplayLink without waiting on the lock. A callback that is
 * not set leaves a default-built result or does nothing.
 */
#include "base/display_link.h"

#include <mutex>

namespace {

std::mutex g_linkLock;
DisplayLink g_link;

DisplayLink Current() {
  std::lock_guard<std::mutex> hold(g_linkLock);
  return g_link;
}

}  // namespace

void SetDisplayLink(const DisplayLink* link) {
  std::lock_guard<std::mutex> hold(g_linkLock);
  // A null link clears every callback, after which every query returns its default result.
  g_link = link ? *link : DisplayLink();
}

DisplayState GetDisplayState() {
  DisplayState state;
  DisplayLink link = Current();
  if (link.state) link.state(&state);
  return state;
}

DisplayObjects GetDisplayObjects() {
  DisplayObjects objects;
  DisplayLink link = Current();
  if (link.objects) link.objects(&objects);
  return objects;
}

bool IsPalettedDirectDraw() {
  DisplayState state = GetDisplayState();
  // True only for an initialised display drawn without Direct3D at 8 bits per pixel.
  return state.initialised && !state.direct3d && state.bpp == 8;
}

void DrawDebugText(const void* sheet, int x, int y, int cellWidth, int cellHeight,
                   const char* text) {
  DisplayLink link = Current();
  if (link.drawDebugText) link.drawDebugText(sheet, x, y, cellWidth, cellHeight, text);
}

void SetDialogPalette(int dialogOpen) {
  DisplayLink link = Current();
  if (link.setDialogPalette) link.setDialogPalette(dialogOpen);
}
