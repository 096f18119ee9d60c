/*
 * Frees the data sheets left in this window's three slots and clears each slot.
 */
#include "editor/shell/palette_window.h"

cPaletteWindow::~cPaletteWindow() {
  for (cPropSheet*& sheet : m_apSheet) {
    delete sheet;
    sheet = nullptr;
  }
}
