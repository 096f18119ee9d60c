// Fonts, glyph sheets, text windows, digit surfaces and the debug text.

#include "game/draw/font.h"

#include <windows.h>
#include <d3d9.h>
#include <ddraw.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>

#include "base/report.h"
#include "base/sjis.h"
#include "base/string_format.h"
#include "game/draw/draw_internal.h"
#include "game/draw/glyph_canvas.h"


namespace {

// The initial contents of the full-width sheet.
const char kFullWidthList[] =
    "０１２３４５６７８９ー～、。．！？「」（）・…※→↑↓←＋－＝○●×ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰ"
    "ＱＲＳＴＵＶＷＸＹＺａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚあいうえおかきくけこさしす"
    "せそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをんがぎぐげござじずぜぞだぢづでど"
    "ばびぶべぼぱぴぷぺぽぁぃぅぇぉっゃゅょアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘ"
    "ホマミムメモヤユヨラリルレロワヲンガギグゲゴザジズゼゾダヂヅデトバビブベボヴパピプペポァィゥェォ"
    "ッャュョ□■☆★％＆＜＞：";
// A two-byte character equal to this one is skipped by Layout and takes a cell without drawing
// anything.
const char kFullWidthSpace[] = "　";
constexpr size_t kDrawBuffer = 256;
constexpr size_t kBoxBuffer = 512;

// Every font that Create has completed, in creation order. Release removes a font from it, and
// when the list becomes empty the shared glyph canvases are released.
std::vector<Font*> g_fonts;

// The digit sheets made by CreateDigitSurfaces and the fonts they were drawn with.
struct DigitSheet {
  DDSURFACEDATA* surface;
  Font* font;
};
std::vector<DigitSheet> g_digitSheets;

// Uses the caller's table when g_DDParam.lpSurfaces is set, bounded by its nSurfaces, and the
// built-in table otherwise. Any index outside the table gives null, and the window and symbol
// lookups then draw nothing.
DDSURFACEDATA* TableEntry(int index) {
  if (index < 0 || index >= kSurfaceTableSize) return nullptr;
  DDSURFACEDATA* table = g_DDParam.lpSurfaces ? g_DDParam.lpSurfaces : g_SurfaceData;
  return index < (g_DDParam.lpSurfaces ? g_DDParam.nSurfaces : kSurfaceTableSize) ? &table[index]
                                                                                  : nullptr;
}

// A sprite batch of the layer around one text, unless the caller has one open already.
struct BatchScope {
  bool opened = false;
  // Only the Direct3D layer opens batches here; under DirectDraw each blit is issued on its own.
  explicit BatchScope(int sort) {
    if (lpDTCon && !DDIsSpriteBatchOpen()) {
      DDBeginSpriteBatch(sort);
      opened = true;
    }
  }
  ~BatchScope() {
    if (opened) DDEndSpriteBatch();
  }
};

int CharLength(const char* p) { return IsSjisPair(p) ? 2 : 1; }

// Walks a text in fixed cells: every character but the line feed takes one cell (column,
// line); a line feed starts the next line at column 0.
template <typename Visit>
void ForEachCell(const char* text, Visit visit) {
  int col = 0, line = 0;
  for (const char* p = text; *p;) {
    const int len = CharLength(p);
    if (*p == '\n') {
      col = 0;
      ++line;
    } else {
      // A Shift-JIS pair takes one cell, like a single byte, so a full-width character is only as
      // wide as spaceX in the layout.
      visit(col++, line, p, len);
    }
    p += len;
  }
}

}  // namespace

// ---- FastFont ----

FastFont::~FastFont() { Release(); }

// Clears the entries, then makes a keyed, render-target sheet of cols × rows cells. Example: 16 ×
// 16 cells of 16 × 16 pixels give a 256 × 256 sheet. Returns whether that surface could be made.
bool FastFont::Create(int kind, int cellW, int cellH, int cols, int rows) {
  Release();
  m_nKind = kind;
  m_nCellW = cellW;
  m_nCellH = cellH;
  m_nCols = cols;
  m_nRows = rows;
  m_nCapacity = cols * rows;
  m_nCount = 0;
  m_Entries.clear();
  return DDCreateSurface(&m_Sheet, cols * cellW, rows * cellH, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
}

void FastFont::Release() {
  DDReleaseSurface(&m_Sheet);
  m_Sheet = DDSURFACEDATA();
  m_Entries.clear();
  m_nCount = 0;
}

// A single-byte character is stored with a second byte of 0, so lookups compare both bytes. The
// search is linear over the entries in the order they were added.
int FastFont::Find(const char* ch) const {
  uint8_t a = static_cast<uint8_t>(ch[0]);
  uint8_t b = IsSjisPair(ch) ? static_cast<uint8_t>(ch[1]) : 0;
  for (const Entry& e : m_Entries)
    if (e.c[0] == a && e.c[1] == b) return e.index;
  return -1;
}

// Assigns the next free cell in row-major order. Example: 32 columns, count 33 gives column 1, row
// 1, at (cellW, cellH). It does not check for duplicates; callers call Find first.
bool FastFont::AddChar(const char* ch) {
  if (m_nCount >= m_nCapacity || m_nCols <= 0) return false;
  Entry e;
  e.c[0] = static_cast<uint8_t>(ch[0]);
  e.c[1] = IsSjisPair(ch) ? static_cast<uint8_t>(ch[1]) : 0;
  e.index = m_nCount;
  e.x = (m_nCount % m_nCols) * m_nCellW;
  e.y = (m_nCount / m_nCols) * m_nCellH;
  m_Entries.push_back(e);
  ++m_nCount;
  return true;
}

// The cell position is computed from the index and the column count, not from the entry's stored x
// and y.
void FastFont::DrawCell(DDSURFACEDATA* dst, int x, int y, int index, int flags) {
  if (index < 0 || m_nCols <= 0) return;
  DDBltFast(dst, x, y, m_nCellW, m_nCellH, &m_Sheet, (index % m_nCols) * m_nCellW,
            (index / m_nCols) * m_nCellH, flags);
}

bool FastFont::DrawChar(DDSURFACEDATA* dst, int x, int y, const char* ch, int flags) {
  int index = Find(ch);
  if (index < 0) return false;
  DrawCell(dst, x, y, index, flags);
  return true;
}

// ---- Font ----

Font::~Font() { Release(); }

DDSURFACEDATA* Font::WindowPicture() const { return TableEntry(m_nWindow); }
DDSURFACEDATA* Font::SymbolSheet() const { return TableEntry(m_nSymbol); }

// Set-up order matters. The colour is chosen before the GDI font is made, the work surface is kept
// across calls, and the font is numbered and registered before the glyph sheets are built, because
// building them draws with this font.
bool Font::Create(const FONTDATA& d) {
  Release();
  std::memcpy(m_szFace, d.szFace, sizeof(m_szFace));
  m_szFace[sizeof(m_szFace) - 1] = '\0';
  m_nWidth = d.nWidth;
  m_nHeight = d.nHeight;
  m_nSpaceX = d.nSpaceX;
  m_nSpaceY = d.nSpaceY;
  // Out-of-range colour indices are pulled into 0…255 so the palette lookup stays inside
  // g_DDPalette.
  m_nColor = std::clamp(d.nColor, 0, 255);
  const PalEntry& c = g_DDPalette[m_nColor];
  if (lpDTCon) {
    m_dwTextColor = PalToArgb(c);
  } else if (g_DDParam.nBpp == 16) {
    const PIXELCHANNELS& ch = SurfaceChannels;
    m_dwTextColor = RGB(ExpandChannel(c.red, ch.dwMaskR), ExpandChannel(c.green, ch.dwMaskG),
                        ExpandChannel(c.blue, ch.dwMaskB));
  } else {
    m_dwTextColor = RGB(c.red, c.green, c.blue);
  }
  m_nWindow = d.nWindow;
  m_nThick = d.nThick;
  m_nFrameColor = d.nFrameColor;
  m_nSymbol = d.nSymbol;
  m_bSymbol = d.nSymbol >= 0 ? 1 : 0;
  m_nFastMode = d.nFastMode;
  // Glyphs without smoothing: they are drawn onto keyed surfaces (the work surface and the
  // glyph sheets), where a smoothed edge would be mixed with the transparent colour.
  m_hFont = ::CreateFontA(m_nHeight, m_nWidth, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                          SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          NONANTIALIASED_QUALITY, DEFAULT_PITCH, m_szFace);
  if (!m_hFont) {
    WriteErrorLog("CreateFont Err");
    return false;
  }
  // The work surface is made only when it has no pixels yet. Its size is the display's size under
  // Direct3D, and the back buffer's (or the display's, when the back buffer is still 0) under
  // DirectDraw.
  if (!HasPixels(&m_Work)) {
    const bool made =
        lpDTCon ? DDCreateSurface(&m_Work, g_DDParam.nWidth, g_DDParam.nHeight, 1, 0,
                                  DTMEMORYTYPE_VIDEO_RT, 0, 0)
                : DDCreateSurface(&m_Work, BackBuffer.nWidth ? BackBuffer.nWidth : g_DDParam.nWidth,
                                  BackBuffer.nHeight ? BackBuffer.nHeight : g_DDParam.nHeight, 1,
                                  0, 0, 0, 0);
    if (!made) {
      WriteErrorLogClose(hMainWnd, "DDCreateSurface Font::Work");
      return false;
    }
  }
  // The number comes from the live context's counter, and is 0 when there is no context.
  m_nNumber = lpDTCon ? lpDTCon->nFontCounter++ : lpDDCon ? lpDDCon->nFontCounter++ : 0;
  g_fonts.push_back(this);

  // With fast mode 0, any sheets from an earlier Create are deleted, and every glyph is drawn
  // through GDI.
  if (m_nFastMode == 0) {
    delete m_lpFastFont_Half;
    delete m_lpFastFont_FullAdd;
    m_lpFastFont_Half = m_lpFastFont_FullAdd = nullptr;
    return true;
  }
  // The font remains usable without sheets; Layout falls back to GDI because the sheet pointers
  // are null.
  if (m_nSpaceX == 0 || m_nSpaceY == 0) {
    WriteErrorLog("※フォントクラスで文字間が未設定！");
    return true;
  }
  delete m_lpFastFont_Half;
  delete m_lpFastFont_FullAdd;
  m_lpFastFont_Half = new FastFont();
  m_lpFastFont_FullAdd = new FastFont();
  int cols, rows;
  // The full-width sheet fits in a 1024 × 1024 texture under Direct3D, or the display under
  // DirectDraw, with at most 32 columns and 32 or 30 rows. Example: spaceX 16, spaceY 16 on 640 ×
  // 480 gives 32 × 30 cells.
  if (lpDTCon) {
    cols = std::min(1024 / m_nSpaceX, 32);
    rows = std::min(1024 / m_nSpaceY, 32);
  } else {
    cols = std::min(g_DDParam.nWidth / m_nSpaceX, 32);
    rows = std::min(g_DDParam.nHeight / m_nSpaceY, 30);
  }
  // 16 × 16 cells give one cell per byte value, so a byte can be used directly as its cell index.
  if (!m_lpFastFont_Half->Create(0, m_nSpaceX, m_nSpaceY, 16, 16)) {
    WriteErrorLogClose(hMainWnd, "m_lpFastFont_Half Err");
    return false;
  }
  if (!m_lpFastFont_FullAdd->Create(1, m_nSpaceX, m_nSpaceY, cols, rows)) {
    WriteErrorLogClose(hMainWnd, "m_lpFastFont_FullAdd Err");
    return false;
  }
  BuildHalfSheet();
  BuildFullSheet(true);
  return true;
}

// Removes the font from the registries before freeing its objects, so no later restore or digit
// redraw can reach a released font. Release runs again at the start of Create, so fonts can be
// re-created.
void Font::Release() {
  g_fonts.erase(std::remove(g_fonts.begin(), g_fonts.end(), this), g_fonts.end());
  for (auto it = g_digitSheets.begin(); it != g_digitSheets.end();)
    it = it->font == this ? g_digitSheets.erase(it) : it + 1;
  if (m_hFont) {
    // The canvases drop any selection of this font before the GDI object is deleted.
    TextCanvas().DropFont(m_hFont);
    CellCanvas().DropFont(m_hFont);
    ::DeleteObject(m_hFont);
  }
  m_hFont = nullptr;
  delete m_lpFastFont_Half;
  delete m_lpFastFont_FullAdd;
  m_lpFastFont_Half = m_lpFastFont_FullAdd = nullptr;
  ForgetKeptTexts();
  DDReleaseSurface(&m_Work);
  m_Work = DDSURFACEDATA();
  if (g_fonts.empty()) {
    TextCanvas().Release();
    CellCanvas().Release();
  }
}

// ---- Glyphs ----

void Font::DrawGlyphGdi(HDC dc, int x, int y, const char* ch, int len) {
  // Centred glyphs are placed at the middle of the cell from their measured extent. Single bytes
  // are nudged by spaceX / 8 and spaceY / 16 − 1. Pairs start at the cell's corner.
  if (m_bCenter) {
    SIZE s = {};
    ::GetTextExtentPoint32A(dc, ch, len, &s);
    ::TextOutA(dc, x + m_nSpaceX / 2 - s.cx / 2, y + m_nSpaceY / 2 - s.cy / 2, ch, len);
  } else if (len == 1) {
    ::TextOutA(dc, x + m_nSpaceX / 8, y + m_nSpaceY / 16 - 1, ch, len);
  } else {
    ::TextOutA(dc, x, y, ch, len);
  }
}

// Renders a character newly added to a sheet into its cell.
void Font::RenderIntoCell(FastFont* sheet, int index, const char* ch) {
  // The cell position is computed from the index, as FastFont::DrawCell does, so what is rendered
  // lines up with what is later blitted.
  const int cx = (index % sheet->m_nCols) * sheet->m_nCellW;
  const int cy = (index / sheet->m_nCols) * sheet->m_nCellH;
  const int len = CharLength(ch);
  // Under Direct3D the glyph is drawn on the shared cell canvas at (0, 0) and written into the
  // sheet's cell in the text colour.
  if (lpDTCon) {
    GlyphCanvas& canvas = CellCanvas();
    HDC dc = canvas.Begin(m_hFont, sheet->m_nCellW, sheet->m_nCellH);
    if (!dc) return;
    DrawGlyphGdi(dc, 0, 0, ch, len);
    canvas.Write(&sheet->m_Sheet, cx, cy, sheet->m_nCellW, sheet->m_nCellH, m_dwTextColor, false);
    return;
  }
  IDirectDrawSurface7* surface = sheet->m_Sheet.lpDD ? sheet->m_Sheet.lpDD->lpSurface : nullptr;
  HDC dc = nullptr;
  if (!surface || FAILED(surface->GetDC(&dc))) return;
  // At 8 bits, the text colour's palette entry is set from g_DDPalette while GDI draws, then put
  // back from g_DDPaletteWork, so the screen keeps its current palette.
  const bool paletted = g_DDParam.nBpp == 8 && lpDDPalette;
  if (paletted) {
    PALETTEENTRY e = {g_DDPalette[m_nColor].red, g_DDPalette[m_nColor].green,
                      g_DDPalette[m_nColor].blue, g_DDPalette[m_nColor].flags};
    lpDDPalette->SetEntries(0, m_nColor, 1, &e);
  }
  HGDIOBJ old = ::SelectObject(dc, m_hFont);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, m_dwTextColor);
  DrawGlyphGdi(dc, cx, cy, ch, len);
  ::SelectObject(dc, old);
  surface->ReleaseDC(dc);
  if (paletted) {
    PALETTEENTRY e = {g_DDPaletteWork[m_nColor].red, g_DDPaletteWork[m_nColor].green,
                      g_DDPaletteWork[m_nColor].blue, g_DDPaletteWork[m_nColor].flags};
    lpDDPalette->SetEntries(0, m_nColor, 1, &e);
  }
}

// ---- Layout ----

bool Font::Layout(const std::function<HDC()>& deviceContext, int gx, int gy,
                  DDSURFACEDATA* sheetTarget, int sx, int sy, const char* text, bool symbols) {
  // Sheets are used only when both exist. Otherwise each glyph is drawn through GDI into the
  // device context that the caller supplies.
  const bool fast = m_nFastMode && m_lpFastFont_Half && m_lpFastFont_FullAdd;
  bool drawn = false;
  // The device context is asked for only when a glyph really needs GDI, so a text drawn entirely
  // from the sheets never takes one.
  auto glyph = [&](int px, int py, const char* p, int len) {
    HDC dc = deviceContext();
    if (!dc) return;
    DrawGlyphGdi(dc, gx + px, gy + py, p, len);
    drawn = true;
  };
  ForEachCell(text, [&](int col, int line, const char* p, int len) {
    const int px = col * m_nSpaceX, py = line * m_nSpaceY;
    if (len == 2) {
      if (std::memcmp(p, kFullWidthSpace, 2) == 0) return;
      if (!fast) return glyph(px, py, p, 2);
      FastFont* full = m_lpFastFont_FullAdd;
      int index = full->Find(p);
      // A full-width character not found on the sheet is added and rendered into its new cell on
      // first use. When the sheet is full, AddChar fails and the glyph falls back to GDI.
      if (index < 0 && full->AddChar(p)) {
        index = full->m_nCount - 1;
        RenderIntoCell(full, index, p);
      }
      // Sheet cells are blitted with flag 1, straight to the destination, while GDI glyphs go to
      // the device context.
      if (index >= 0) full->DrawCell(sheetTarget, sx + px, sy + py, index, 1);
      else glyph(px, py, p, 2);
      return;
    }
    const uint8_t b = static_cast<uint8_t>(*p);
    // In symbol mode the lowercase letters leave their cells empty; DrawSymbols fills those cells
    // afterwards.
    if (b == ' ' || (symbols && b >= 'a' && b <= 'z')) return;
    // The byte is the half-width cell index, as BuildHalfSheet numbers the cells.
    if (fast) m_lpFastFont_Half->DrawCell(sheetTarget, sx + px, sy + py, b, 1);
    else glyph(px, py, p, 1);
  });
  // True only when a GDI glyph was drawn, so callers copy the work area only in that case.
  return drawn;
}

// Each line is drawn whole, at its natural proportional width. Empty lines still move down by
// spaceY.
bool Font::DrawProportional(HDC dc, int x, int y, const char* text) {
  bool drawn = false;
  int py = y;
  for (const char* p = text; *p;) {
    const char* end = std::strchr(p, '\n');
    int len = end ? static_cast<int>(end - p) : static_cast<int>(std::strlen(p));
    if (len > 0) {
      ::TextOutA(dc, x, py, p, len);
      drawn = true;
    }
    py += m_nSpaceY;
    p += len;
    if (*p == '\n') ++p;
  }
  return drawn;
}

// Fixed-cell fonts are measured in cells; a spacing of 0 means proportional, and the text is
// measured with GDI on a temporary memory device context.
SIZE Font::MeasureText(const char* text) {
  SIZE s = {0, 0};
  if (m_nSpaceX != 0) {
    GetTextExtentMultiline(this, &s, text);
    return s;
  }
  // Proportional: the extents of each line with the font.
  HDC dc = ::CreateCompatibleDC(nullptr);
  if (!dc) return s;
  HGDIOBJ old = ::SelectObject(dc, m_hFont);
  s = Measure(dc, text);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return s;
}

// The width is that of the widest line, and the height is the line count × spaceY. Example:
// "ab\n\nc" gives 3 lines. A final line feed adds no line, and an empty text measures 0 × 0.
SIZE Font::Measure(HDC dc, const char* text) {
  SIZE result = {0, 0};
  int lines = 0;
  for (const char* p = text; p && *p;) {
    const char* end = std::strchr(p, '\n');
    int len = end ? static_cast<int>(end - p) : static_cast<int>(std::strlen(p));
    if (len > 0) {
      SIZE s = {};
      ::GetTextExtentPoint32A(dc, p, len, &s);
      result.cx = std::max(result.cx, s.cx);
    }
    ++lines;
    p += len;
    if (*p == '\n') ++p;
  }
  result.cy = lines * m_nSpaceY;
  return result;
}

// Letter 'a' + n takes column n of the symbol sheet's first row. Example: 'c' with spaceX 16 reads
// from x = 32. Nothing is drawn without a sheet with pixels or with proportional spacing.
void Font::DrawSymbols(DDSURFACEDATA* dst, int x, int y, const char* text) {
  DDSURFACEDATA* sheet = SymbolSheet();
  if (!sheet || !HasPixels(sheet) || m_nSpaceX == 0) return;
  BatchScope batch(0);
  ForEachCell(text, [&](int col, int line, const char* p, int len) {
    const uint8_t b = static_cast<uint8_t>(*p);
    if (len == 1 && b >= 'a' && b <= 'z')
      DDBltFast(dst, x + col * m_nSpaceX, y + line * m_nSpaceY, m_nSpaceX, m_nSpaceY, sheet,
                m_nSpaceX * (b - 'a'), 0, 1);
  });
}

void Font::Draw(DDSURFACEDATA* dst, int x, int y, const char* text, int noSymbols) {
  if (!dst || !text) return;
  const bool symbols = m_bSymbol && !noSymbols;
  if (lpDTCon) {
    DrawDirect3D(dst, x, y, text, symbols);
    return;
  }
  // DirectDraw: the glyphs go through the work surface's device context.
  if (!HasPixels(&m_Work)) return;
  // Under DirectDraw, a text already kept as its own surface is copied whole. Only entries with a
  // width have pixels; an entry seen once has none yet.
  const bool keeps = KeepsTexts();
  if (KeptText* kept = keeps ? FindKeptText(text, symbols) : nullptr) {
    if (kept->width > 0) {
      DDBltFast(dst, x, y, kept->width, kept->height, &kept->surface, 0, 0, 1);
      if (symbols) DrawSymbols(dst, x, y, text);
      return;
    }
  }
  // The work surface is cleared and its device context taken at the first glyph drawn
  // with the font: a text whose characters are all on the glyph sheets goes straight to
  // the destination. (A video surface's device context costs a copy of the surface each
  // way under some drivers, about a millisecond a text.)
  const SIZE s = MeasureText(text);
  HDC dc = nullptr;
  HGDIOBJ old = nullptr;
  bool noContext = false;
  auto workContext = [&]() -> HDC {
    if (dc || noContext) return dc;
    // Colour 0 is used for the clear; the later copy with flag 1 leaves those pixels out.
    DDFillRectPal(&m_Work, 0, 0, s.cx, s.cy, 0);
    if (FAILED(m_Work.lpDD->lpSurface->GetDC(&dc))) {
      dc = nullptr;
      noContext = true;
      return nullptr;
    }
    old = ::SelectObject(dc, m_hFont);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, m_dwTextColor);
    return dc;
  };
  if (m_nSpaceX) Layout(workContext, 0, 0, dst, x, y, text, symbols);
  else if (workContext()) DrawProportional(dc, 0, 0, text);
  // A device context exists only when some glyph went through GDI. Otherwise everything was
  // blitted from the sheets and the work surface is not copied.
  if (dc) {
    ::SelectObject(dc, old);
    m_Work.lpDD->lpSurface->ReleaseDC(dc);
    DDBltFast(dst, x, y, s.cx, s.cy, &m_Work, 0, 0, 1);
    // Runs on each draw made through the work surface; the second draw of the same text makes its
    // surface.
    if (keeps) KeepDrawnText(text, symbols, s.cx, s.cy);
  }
  if (symbols) DrawSymbols(dst, x, y, text);
}

// ---- Kept texts (DirectDraw) ----

bool Font::KeepsTexts() const {
  const bool sheets = m_nFastMode && m_lpFastFont_Half && m_lpFastFont_FullAdd;
  return !lpDTCon && !sheets && g_DDParam.nBpp != 8;
}

// A hit moves the shared clock forward and stamps the entry, so the least recently used entry has
// the smallest stamp.
Font::KeptText* Font::FindKeptText(const char* text, bool symbols) {
  for (const std::unique_ptr<KeptText>& kept : m_vKeptText) {
    if (kept->symbols == symbols && kept->text == text) {
      kept->lastUse = ++m_nKeptClock;
      return kept.get();
    }
  }
  return nullptr;
}

// After a text was drawn through the work surface: remembered the first time, kept from
// the work surface the second.
void Font::KeepDrawnText(const char* text, bool symbols, int width, int height) {
  constexpr size_t kKeptTexts = 64;
  constexpr size_t kLongestKeptText = 512;
  // The size is cut to the work surface, which is the most that can be copied from it.
  width = std::min(width, static_cast<int>(m_Work.nWidth));
  height = std::min(height, static_cast<int>(m_Work.nHeight));
  if (width <= 0 || height <= 0 || std::strlen(text) > kLongestKeptText) return;
  KeptText* kept = FindKeptText(text, symbols);
  if (!kept) {
    // With 64 entries, the one with the oldest stamp is freed before a new one is added.
    if (m_vKeptText.size() >= kKeptTexts) {
      auto oldest = std::min_element(
          m_vKeptText.begin(), m_vKeptText.end(),
          [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
      DDReleaseSurface(&(*oldest)->surface);
      m_vKeptText.erase(oldest);
    }
    m_vKeptText.push_back(std::make_unique<KeptText>());
    kept = m_vKeptText.back().get();
    kept->text = text;
    kept->symbols = symbols;
    kept->lastUse = ++m_nKeptClock;
    // The first sighting stores only the text, so texts drawn once do not take a surface.
    return;
  }
  if (kept->width > 0) return;
  if (!DDCreateSurface(&kept->surface, width, height, 1, 0, 0, 0, 0)) return;
  // The copy uses flag 0, so the cleared pixels are copied as well; the later draws skip them with
  // flag 1.
  DDBltFast(&kept->surface, 0, 0, width, height, &m_Work, 0, 0, 0);
  kept->width = width;
  kept->height = height;
}

void Font::ForgetKeptTexts() {
  for (const std::unique_ptr<KeptText>& kept : m_vKeptText) DDReleaseSurface(&kept->surface);
  m_vKeptText.clear();
}

// Direct3D: the glyphs drawn with the font go through the canvas; written straight into a
// destination that is not a render target, or into the work area, which is copied onto the
// render target with the colour key as the DirectDraw path copies its work surface.
void Font::DrawDirect3D(DDSURFACEDATA* dst, int x, int y, const char* text, bool symbols) {
  DDSURFACEDATA* resolved = dst;
  // The resolved descriptor decides where the pixels go; Layout and the final blit still receive
  // the caller's dst.
  ResolveSharedSurface(&resolved);
  DDRedirectBackBuffer(&resolved);
  if (!m_hFont || !HasPixels(resolved) || !HasPixels(&m_Work)) return;
  const SIZE s = MeasureText(text);
  GlyphCanvas& canvas = TextCanvas();
  // The canvas is sized to the measured text and holds GDI glyphs only; sheet cells go straight to
  // the destination.
  HDC dc = canvas.Begin(m_hFont, s.cx, s.cy);
  if (!dc) return;
  {
    // Sort mode 1 applies only when no batch was already open; the batch closes before the symbols
    // are drawn.
    BatchScope batch(1);
    const bool drawn = m_nSpaceX ? Layout([dc] { return dc; }, 0, 0, dst, x, y, text, symbols)
                                 : DrawProportional(dc, 0, 0, text);
    // A destination that is not a render target takes the glyphs directly from the canvas.
    if (drawn && !resolved->lpDT->bRenderTarget) {
      canvas.Write(resolved, x, y, s.cx, s.cy, m_dwTextColor, true);
    } else if (drawn) {
      // A copy of the work area that the caller's open batch still holds must be drawn
      // before the area is written again.
      if (!batch.opened) FlushSpriteBatch();
      // The work surface is written from the canvas and then copied to the destination with flag
      // 1.
      if (canvas.Write(&m_Work, 0, 0, s.cx, s.cy, m_dwTextColor, false))
        DDBltFast(dst, x, y, s.cx, s.cy, &m_Work, 0, 0, 1);
    }
  }
  if (symbols) DrawSymbols(dst, x, y, text);
}

void Font::DrawF(DDSURFACEDATA* dst, int x, int y, const char* format, ...) {
  // The formatted text is cut to 256 bytes by FormatBounded.
  char text[kDrawBuffer];
  va_list args;
  va_start(args, format);
  FormatBounded(text, sizeof(text), format, args);
  va_end(args);
  Draw(dst, x, y, text, 0);
}

void Font::DrawWindow(DDSURFACEDATA* dst, int x, int y, int w, int h) {
  DDSURFACEDATA* picture = WindowPicture();
  if (!picture) return;
  // A coordinate of 10000 centres the window on the window picture's own size. Example: a 640-wide
  // picture with w = 200 gives x = 220.
  if (x == 10000) x = picture->nWidth / 2 - w / 2;
  if (y == 10000) y = picture->nHeight / 2 - h / 2;
  DDBltFramed(dst, x, y, w, h, picture, m_nThick, m_nFrameColor);
}

void Font::DrawInBox(DDSURFACEDATA* dst, int x, int y, int w, int h, const char* text,
                     int margin) {
  if (!text) return;
  // A zero width or height is taken from the measured text; the width adds the margin to the
  // text's width.
  if (w == 0 || h == 0) {
    SIZE s = MeasureText(text);
    if (w == 0) w = margin + s.cx;
    if (h == 0) h = s.cy;
  }
  DrawWindow(dst, x, y, w, h);
  DDSURFACEDATA* picture = WindowPicture();
  // The same centring is repeated here, so the text starts where DrawWindow placed the window,
  // moved right by the margin.
  if (picture) {
    if (x == 10000) x = picture->nWidth / 2 - w / 2;
    if (y == 10000) y = picture->nHeight / 2 - h / 2;
  }
  Draw(dst, x + margin, y, text, 0);
}

void Font::DrawInBoxF(DDSURFACEDATA* dst, int x, int y, int w, int h, const char* format, ...) {
  // Box texts may be up to 512 bytes; the margin is 0.
  char text[kBoxBuffer];
  va_list args;
  va_start(args, format);
  FormatBounded(text, sizeof(text), format, args);
  va_end(args);
  DrawInBox(dst, x, y, w, h, text, 0);
}

// ---- Glyph sheets ----

void Font::DrawFastOff(DDSURFACEDATA* dst, int x, int y, const char* text) {
  // Turning off the sheets and symbols makes every glyph go through GDI. This lets the sheets be
  // drawn from the font itself, and the saved values are restored afterwards.
  const int fastMode = m_nFastMode, symbol = m_bSymbol;
  m_nFastMode = 0;
  m_bSymbol = 0;
  Draw(dst, x, y, text, 1);
  m_nFastMode = fastMode;
  m_bSymbol = symbol;
}

void Font::BuildHalfSheet() {
  FastFont* half = m_lpFastFont_Half;
  if (!half) return;
  half->m_Entries.clear();
  half->m_nCount = 0;
  std::string text;
  // Each row r from 1 to 15 is preceded by a line feed, so its 16 bytes land on line r, in the
  // cells the entries record. Example: byte 65 is in row 4, column 1, at (spaceX, 4 × spaceY). Row
  // 0 is not drawn.
  for (int r = 0; r < 16; ++r) {
    if (r > 0) {
      text += '\n';
      for (int c = 0; c < 16; ++c) text += static_cast<char>(r * 16 + c);
    }
  }
  for (int b = 0; b < 256; ++b) {
    char ch[2] = {static_cast<char>(b), 0};
    half->m_Entries.push_back({{static_cast<uint8_t>(ch[0]), 0}, b, (b % 16) * m_nSpaceX,
                               (b / 16) * m_nSpaceY});
  }
  half->m_nCount = 256;
  // The sheet is cleared to colour 0 before drawing and marked not lost afterwards.
  DDFillPal(&half->m_Sheet, 0);
  DrawFastOff(&half->m_Sheet, 0, 0, text.c_str());
  half->m_Sheet.bLost = 0;
}

void Font::BuildFullSheet(bool fromList) {
  FastFont* full = m_lpFastFont_FullAdd;
  if (!full) return;
  // Only fromList starts again from the built-in list, two bytes per character, until the sheet is
  // full. Otherwise the current entries are redrawn, including those added on demand.
  if (fromList) {
    full->m_Entries.clear();
    full->m_nCount = 0;
    for (const char* p = kFullWidthList; *p && full->m_nCount < full->m_nCapacity; p += 2)
      full->AddChar(p);
  }
  std::string text;
  for (size_t i = 0; i < full->m_Entries.size(); ++i) {
    // A line feed every m_nCols entries puts entry i in cell (i % cols, i / cols), which matches
    // AddChar's placement.
    if (i > 0 && i % full->m_nCols == 0) text += '\n';
    text += static_cast<char>(full->m_Entries[i].c[0]);
    if (full->m_Entries[i].c[1]) text += static_cast<char>(full->m_Entries[i].c[1]);
  }
  DDFillPal(&full->m_Sheet, 0);
  DrawFastOff(&full->m_Sheet, 0, 0, text.c_str());
  full->m_Sheet.bLost = 0;
}

void Font::Restore() {
  // Under Direct3D only sheets that hold entries are drawn again, and the full-width sheet keeps
  // the characters it has gained.
  if (lpDTCon) {
    if (m_lpFastFont_Half && m_lpFastFont_Half->m_nCount) BuildHalfSheet();
    if (m_lpFastFont_FullAdd && m_lpFastFont_FullAdd->m_nCount) BuildFullSheet(false);
    return;
  }
  // The kept texts' surfaces lost their pixels with the others: they are drawn again.
  ForgetKeptTexts();
  // The surfaces are restored before the sheets are redrawn, because the redraw writes into them.
  DDRestoreSurfaceObject(&m_Work);
  if (m_lpFastFont_Half) DDRestoreSurfaceObject(&m_lpFastFont_Half->m_Sheet);
  if (m_lpFastFont_FullAdd) DDRestoreSurfaceObject(&m_lpFastFont_FullAdd->m_Sheet);
  BuildHalfSheet();
  BuildFullSheet(false);
}

// Only writes one log line per registered font; nothing is released here.
void LostAllFonts() {
  // The fonts' device objects are their surfaces, which the restore makes again.
  for (size_t i = 0; i < g_fonts.size(); ++i) WriteErrorLogF("Font i = %d", static_cast<int>(i));
}

void RestoreAllFonts() {
  // The restores run over a copy, so the loop does not depend on g_fonts staying unchanged while
  // they run.
  for (Font* f : std::vector<Font*>(g_fonts)) f->Restore();
}

void RedrawLostDigitSheets() {
  for (const DigitSheet& d : std::vector<DigitSheet>(g_digitSheets)) {
    // Only sheets marked lost are redrawn, and the flag is cleared after each one.
    if (!d.surface->bLost) continue;
    DrawDigitSheet(d.surface, d.font);
    d.surface->bLost = 0;
  }
}

// ---- Fonts, digit sheets, debug text ----

bool CreateFonts(Font* fonts, const FONTDATA* descs, int count) {
  // Stops at the first font that fails; the fonts already created stay as they are.
  for (int i = 0; i < count; ++i)
    if (!fonts[i].Create(descs[i])) return false;
  return true;
}

bool CreateDigitSurfaces(DDSURFACEDATA* surfaces, const SURFACEFILEDATA* list, int count,
                         Font* fonts, const FONTDATA* descs) {
  for (int i = 0; i < count; ++i) {
    const SURFACEFILEDATA& f = list[i];
    // Each sheet is ten cells wide and one cell high. Example: spaceX 16, spaceY 16 gives 160 ×
    // 16.
    if (!DDCreateSurface(&surfaces[i], 10 * descs[i].nSpaceX, descs[i].nSpaceY, f.bKeyed,
                         f.nMemoryType, f.nTexKind, f.bShares, 0))
      return false;
    DrawDigitSheet(&surfaces[i], &fonts[i]);
    // The sheet is registered only after its surface was made and drawn.
    g_digitSheets.push_back({&surfaces[i], &fonts[i]});
  }
  return true;
}

void DrawDigitSheet(DDSURFACEDATA* surface, Font* font) {
  DDFillPal(surface, 0);
  // With fixed cells, digit d lands at x = d × spaceX.
  font->Draw(surface, 0, 0, "0123456789", 0);
}

void DDDrawDebugText(DDSURFACEDATA* dst, int x, int y, int cellW, int cellH,
                     DDSURFACEDATA* sheet, const char* text) {
  if (!dst || !sheet || !text) return;
  BatchScope batch(0);
  // Each byte takes one cell at the position DebugTextCell gives it. A line feed starts a new line
  // at x.
  int pen = x;
  for (const char* p = text; *p; ++p) {
    const uint8_t b = static_cast<uint8_t>(*p);
    if (b == '\n') {
      y += cellH;
      pen = x;
      continue;
    }
    int column, row;
    DebugTextCell(b, &column, &row);
    DDBltFast(dst, pen, y, cellW, cellH, sheet, cellW * column, cellH * row, 1);
    pen += cellW;
    // Lines wrap after 640 pixels; with 8-pixel cells that is 80 characters.
    if (pen - x >= 640) {
      y += cellH;
      pen = x;
    }
  }
}

void DDDrawDebugTextF(DDSURFACEDATA* dst, int x, int y, int cellW, int cellH,
                      DDSURFACEDATA* sheet, const char* format, ...) {
  // The text is formatted into 256 bytes and then drawn as DDDrawDebugText draws it.
  char text[kDrawBuffer];
  va_list args;
  va_start(args, format);
  FormatBounded(text, sizeof(text), format, args);
  va_end(args);
  DDDrawDebugText(dst, x, y, cellW, cellH, sheet, text);
}

