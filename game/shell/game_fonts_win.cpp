/*
 * Builds the descriptions of the game's fonts from the drawing layer's defaults, then makes the
 * fonts. Each description takes the project's face and, where it is left open, the glyph-cache
 * setting of the active drawing path. CreateGameFonts sets the centring flag before CreateFonts,
 * so the glyph sheets are drawn with it.
 */
#include "game/shell/game_fonts_win.h"

#include <cstring>
#include <iterator>

#include "game/play/game_fonts.h"
#include "game/shell/system_ini.h"
#include "project/system_data.h"

void PrepareGameFonts(FONTDATA* descs, const cEdSystem& system, const cSystemIni& settings) {
  // A font number outside the FontNames table falls back to kDefaultFont.
  const int face = system.m_nFont >= 0 && system.m_nFont < static_cast<int>(std::size(FontNames))
                       ? system.m_nFont
                       : kDefaultFont;
  for (int i = 0; i < kFontCount; ++i) {
    descs[i] = g_FontDesc[i];
    // strncpy does not terminate a face that fills the buffer, so the last byte is set to '\0'.
    std::strncpy(descs[i].szFace, FontNames[face], sizeof descs[i].szFace - 1);
    descs[i].szFace[sizeof descs[i].szFace - 1] = '\0';
    // Mode 2 leaves the cache open. A non-null lpDTCon (the Direct3D path) takes the Direct3D
    // setting; otherwise the DirectDraw one is used.
    if (descs[i].nFastMode == 2) {
      descs[i].nFastMode = lpDTCon ? settings.m_nD3DFontCache : settings.m_nDDFontCache;
    }
    if (!system.m_bSymbolImage) descs[i].nSymbol = -1;
  }
}

bool CreateGameFonts(Font* fonts, FONTDATA* descs, const cEdSystem& system,
                     const cSystemIni& settings) {
  PrepareGameFonts(descs, system, settings);
  for (int i = 0; i < kFontCount; ++i) {
    // Only kTextFont is ever centred, and only with even spacing on.
    fonts[i].m_bCenter = i == kTextFont && system.m_bEvenSpacing ? 1 : 0;
  }
  return CreateFonts(fonts, descs, kFontCount);
}
