#pragma once
// Text of the game: three fonts laid out in fixed cells (or proportionally), with glyph
// sheets that hold pre-rendered characters, symbol cells for the letters a-z, text
// windows, digit surfaces and the fixed-cell debug text. The glyphs are drawn with GDI
// without smoothing on both paths: through the surfaces' device contexts on DirectDraw,
// through a memory canvas written into textures on Direct3D (glyph_canvas.h), so that
// the keyed work surface and glyph sheets hold only glyph and transparent pixels and both
// paths show the same text.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/format_attr.h"
#include "game/draw/draw.h"

// One font description.
struct FONTDATA {
  char szFace[256];
  int32_t nWidth, nHeight;
  int32_t nSpaceX, nSpaceY;
  int32_t nColor;       // program-palette entry of the text
  int32_t nWindow;      // surface-table index of the window picture
  int32_t nThick;       // frame thickness
  int32_t nFrameColor;  // program-palette entry of the frame
  int32_t nSymbol;      // surface-table index of the symbol sheet (-1 = none)
  int32_t nFastMode;    // non-zero: glyph sheets
};

constexpr int kFontCount = 3;
// The built-in descriptions (before the game shell adjusts them).
extern FONTDATA g_FontDesc[kFontCount];

// A glyph sheet: cells of the font's spacing holding pre-rendered characters.
class FastFont {
 public:
  struct Entry {
    uint8_t c[2];
    int index, x, y;
  };
  int m_nKind = 0;  // 0 half-width, 1 full-width
  int m_nCellW = 0, m_nCellH = 0;
  int m_nCols = 0, m_nRows = 0;
  int m_nCapacity = 0, m_nCount = 0;
  DDSURFACEDATA m_Sheet;
  std::vector<Entry> m_Entries;

  FastFont() = default;
  FastFont(const FastFont&) = delete;
  FastFont& operator=(const FastFont&) = delete;
  ~FastFont();
  bool Create(int kind, int cellW, int cellH, int cols, int rows);
  void Release();
  // The cell of a character (two bytes; a single byte has c[1] 0), or -1.
  int Find(const char* ch) const;
  // Takes the next free cell for the character; false when the sheet is full.
  bool AddChar(const char* ch);
  void DrawCell(DDSURFACEDATA* dst, int x, int y, int index, int flags);
  bool DrawChar(DDSURFACEDATA* dst, int x, int y, const char* ch, int flags);
};

class Font {
 public:
  int m_nNumber = -1;
  HFONT m_hFont = nullptr;
  char m_szFace[256] = {};
  int m_nWidth = 0, m_nHeight = 0;
  int m_nSpaceX = 0, m_nSpaceY = 0;
  int m_nColor = 0;
  uint32_t m_dwTextColor = 0;  // ARGB (Direct3D) or COLORREF (DirectDraw)
  int m_bCenter = 0;
  DDSURFACEDATA m_Work;
  int m_nWindow = -1;
  int m_nThick = 0, m_nFrameColor = 0;
  int m_nSymbol = -1;
  int m_bSymbol = 0;
  int m_nFastMode = 0;
  FastFont* m_lpFastFont_Half = nullptr;
  FastFont* m_lpFastFont_FullAdd = nullptr;

  Font() = default;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();
  bool Create(const FONTDATA& desc);
  void Draw(DDSURFACEDATA* dst, int x, int y, const char* text, int noSymbols = 0);
  void DrawF(DDSURFACEDATA* dst, int x, int y, const char* format, ...) KV_PRINTF(5, 6);
  void DrawWindow(DDSURFACEDATA* dst, int x, int y, int w, int h);
  void DrawInBox(DDSURFACEDATA* dst, int x, int y, int w, int h, const char* text,
                 int margin);
  void DrawInBoxF(DDSURFACEDATA* dst, int x, int y, int w, int h, const char* format, ...)
      KV_PRINTF(7, 8);
  SIZE Measure(HDC dc, const char* text);
  void Restore();
  void Release();

  // Internal steps, public for the glyph sheets.
  void DrawGlyphGdi(HDC dc, int x, int y, const char* ch, int len);
  void DrawSymbols(DDSURFACEDATA* dst, int x, int y, const char* text);
  SIZE MeasureText(const char* text);
  DDSURFACEDATA* WindowPicture() const;
  DDSURFACEDATA* SymbolSheet() const;

 private:
  // Lays a text out in cells: glyphs drawn with the font go to the device context that
  // deviceContext gives at (gx, gy), asked for at the first such glyph (null: the glyph is
  // left out), cells of the glyph sheets to sheetTarget at (sx, sy). True when a glyph was
  // drawn with the font.
  bool Layout(const std::function<HDC()>& deviceContext, int gx, int gy,
              DDSURFACEDATA* sheetTarget, int sx, int sy, const char* text, bool symbols);
  bool DrawProportional(HDC dc, int x, int y, const char* text);
  void DrawDirect3D(DDSURFACEDATA* dst, int x, int y, const char* text, bool symbols);
  void RenderIntoCell(FastFont* sheet, int index, const char* ch);
  void BuildHalfSheet();
  void BuildFullSheet(bool fromList);
  void DrawFastOff(DDSURFACEDATA* dst, int x, int y, const char* text);

  // DirectDraw without glyph sheets: the texts drawn more than once are kept as the work
  // surface held them, each on a surface of its own, so that the texts a screen shows
  // every frame (the status window, the results box, hints) are one copy a frame after
  // their second drawing. A text seen once is only remembered; the least recently drawn
  // are let go. Not at 8 bits, where the glyphs' palette entry is chosen as they are drawn.
  struct KeptText {
    std::string text;
    bool symbols = false;
    uint64_t lastUse = 0;
    int width = 0, height = 0;  // 0: seen once, nothing kept yet
    DDSURFACEDATA surface;
  };
  bool KeepsTexts() const;
  KeptText* FindKeptText(const char* text, bool symbols);
  void KeepDrawnText(const char* text, bool symbols, int width, int height);
  void ForgetKeptTexts();
  std::vector<std::unique_ptr<KeptText>> m_vKeptText;
  uint64_t m_nKeptClock = 0;
};

bool CreateFonts(Font* fonts, const FONTDATA* descs, int count);
bool CreateDigitSurfaces(DDSURFACEDATA* surfaces, const SURFACEFILEDATA* list, int count,
                         Font* fonts, const FONTDATA* descs);
void DrawDigitSheet(DDSURFACEDATA* surface, Font* font);
void DDDrawDebugText(DDSURFACEDATA* dst, int x, int y, int cellW, int cellH,
                     DDSURFACEDATA* sheet, const char* text);
void DDDrawDebugTextF(DDSURFACEDATA* dst, int x, int y, int cellW, int cellH,
                      DDSURFACEDATA* sheet, const char* format, ...) KV_PRINTF(7, 8);
// The size of a text in the font's fixed cells (lines split at line feeds).
SIZE* GetTextExtentMultiline(const Font* font, SIZE* out, const char* text);
