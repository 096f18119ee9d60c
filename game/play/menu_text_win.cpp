#include "game/play/game_fonts.h"
#include "game/play/system_helpers.h"

Font g_Fonts[kFontCount];

void DrawMenuTexts(DDSURFACEDATA* target, int x, int y, int first, int count, int cursor) {
  if (count <= 0) return;
  int width = 0;
  const std::string text = BuildMenuText(first, count, cursor, &width);
  // The words are drawn as they stand, never read as a format.
  g_Fonts[kTextFont].DrawInBox(target, x, y, width, count * 16, text.c_str(), 0);
}
