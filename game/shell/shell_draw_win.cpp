/*
 * Draws the shell's record screens with the game's fonts and the System record's words: the
 * save-slot list, a ranking table, a cleared stage's result box, the title menu box and the
 * options page. Most of them draw a font's window frame first and then lay rows out on a fixed
 * pitch over it. The selection mark is copied from the accessory picture. Numbers are aligned by
 * the length of their formatted text. Only the passed records, the System record and the shared
 * surfaces and fonts are read, and nothing is kept between calls.
 */
#include "game/shell/shell_draw.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/paths.h"
#include "game/play/game_fonts.h"
#include "game/play/system_helpers.h"
#include "game/records/text_format.h"
#include "game/shell/options_logic.h"
#include "project/system_data.h"

namespace {

constexpr int kRow = 16;
constexpr uint32_t kFrameColour = 240;
constexpr int kAccessorySurface = 49;  // bmp\Accessory.bmp: the 16 × 16 mark at (16, 48)
constexpr int kWindowPicture = 45;     // bmp\Window.bmp
constexpr int kModePicture = 48;       // bmp\GameMode.bmp: a 32-pixel row per title item kind
constexpr int kWordFirstKind = 5;      // System words 5..9 name the five result kinds
constexpr int kWordSwitchHint = 24;

Font& TextFont() { return g_Fonts[kTextFont]; }

void DrawMark(DDSURFACEDATA* surface, int x, int y) {
  DDBltFast(surface, x, y, 16, 16, &g_SurfaceData[kAccessorySurface], 16, 48, 1);
}

const std::string& KindWord(int kind) {
  return SystemData().m_vstrWord[kWordFirstKind + kind];
}

// Digits is the length of FormatNumber's text for the value; the table and the result box use it
// as a column width to align numbers.
int Digits(int value) { return static_cast<int>(FormatNumber(value, 0, false, false).size()); }

// Draws text with the symbol images of "a"-"z" switched off.
void DrawPlain(DDSURFACEDATA* surface, int x, int y, const std::string& text) {
  TextFont().Draw(surface, x, y, text.c_str(), 1);
}

}  // namespace

void DrawSlotList(DDSURFACEDATA* surface, int x, int y, const cVector<cSlotHeader>& headers,
                  int first, int count) {
  Font& font = TextFont();
  font.DrawWindow(surface, x, y, 320, count * kRow);
  for (int i = 0; i < count; ++i) {
    const int rowY = y + kRow * i;
    // The separator sits on the last pixel of every row but the last, and it is drawn before the
    // bounds check; so an empty header list still gets the first row's line inside a bare frame.
    if (i != count - 1) DDFillRectPal(surface, x, rowY + 15, 320, 1, kFrameColour);
    const int index = first + i;
    // The loop stops at the first slot outside the list, so the remaining rows keep the frame and
    // show no number.
    if (headers.empty() || index < 0 || index >= static_cast<int>(headers.size())) break;
    font.Draw(surface, x + 16, rowY, std::to_string(index + 1).c_str());
    const cSlotHeader& header = headers[index];
    if (header.m_bUsed) {
      const cSaveTime& t = header.m_Time;
      char text[32];
      std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d\n", t.wYear, t.wMonth, t.wDay,
                    t.wHour, t.wMinute);
      font.Draw(surface, x + 64, rowY, text);
    }
  }
}

void DrawTable(DDSURFACEDATA* surface, int x, int y, const cRanking& ranking, int kind,
               int cursor, int genre, bool english) {
  Font& font = TextFont();
  const cRankingList& list = ranking.m_vList[kind];
  // The frame is inset one pixel from the title's origin.
  font.DrawWindow(surface, x + 1, y + 1, 270, 350);
  const std::string title =
      (english ? "Ranking     " : "ランキング    ") + KindWord(kind);
  DrawPlain(surface, x, y, title);

  int width = 8;  // mm:ss.hh
  if (kind != kRankClearTime) {
    // The width comes from place 1's value, capped at 10 digits. With a top value of 12345 the
    // width is 5: 42 is drawn at x + 16 × (5 − 2 + 9) = x + 192 and 12345 at x + 144, so both end
    // at x + 224.
    width = list.m_vEntry.empty() ? 1 : std::min(Digits(list.m_vEntry[0].m_nValue), 10);
  }
  const int entries = static_cast<int>(list.m_vEntry.size());
  for (int i = 0; i < entries; ++i) {
    const cRankingEntry& entry = list.m_vEntry[i];
    // An unused place leaves its row empty; rows stay tied to the place index.
    if (!entry.m_bUsed) continue;
    // Row 0 holds the title, so place i goes on row i + 1.
    const int rowY = y + kRow * (i + 1);
    font.Draw(surface, x + 16, rowY, std::to_string(i + 1).c_str());
    DrawPlain(surface, x + 64, rowY, entry.m_strName);
    if (kind == kRankClearTime) {
      font.Draw(surface, x + 144, rowY, FormatTime(entry.m_nValue).c_str());
    } else {
      font.Draw(surface, x + 16 * (width - Digits(entry.m_nValue) + 9), rowY,
                std::to_string(entry.m_nValue).c_str());
    }
  }
  if (CountMenuItems(genre) > 1) {
    const std::string& hint = SystemData().m_vstrWord[kWordSwitchHint];
    // The hint goes under the last place's row, its left edge 8 pixels per character left of x +
    // 136.
    font.Draw(surface, x + 136 - 8 * CountChars(hint.c_str()), y + kRow * (entries + 1),
              hint.c_str());
  }
  // The cursor is offset by one row for the title.
  if (cursor != -1) DrawMark(surface, x, y + kRow * (cursor + 1));
}

void DrawStageResults(DDSURFACEDATA* surface, int x, int y, const int newRanks[5],
                      const cVector<int32_t>& stageRanking, const cSaveData& state, int genre,
                      bool singleStage) {
  // The genre picks the System ranking menu whose item flags enable each kind outside single-stage
  // play.
  const cEdMenu& menu = SystemData().m_vRanking[genre];
  // These values are in kind order, so values[kind] pairs with stageRanking[kind], newRanks[kind]
  // and the kind's word.
  const int values[kRankItemCount] = {state.m_nStageScore, state.m_nTimeLeft,
                                      state.m_nClearTime, state.m_nHpLeft, state.m_nSpLeft};
  bool shown[kRankItemCount] = {};
  int rows = 0, labelWidth = 1, valueWidth = 1;
  for (int kind = 0; kind < kRankItemCount; ++kind) {
    shown[kind] = stageRanking[kind] != 0 && (singleStage || menu.m_vbItem[kind] != 0);
    if (!shown[kind]) continue;
    ++rows;
    labelWidth = std::max(labelWidth, CountChars(KindWord(kind).c_str()));
    // The clear time always takes 8 characters for its mm:ss.hh text.
    valueWidth = std::max(valueWidth, kind == kRankClearTime ? 8 : Digits(values[kind]));
  }
  if (rows == 0) return;
  Font& font = TextFont();
  // The width is measured in 16-pixel columns: with the widest label at 4 and the widest value at
  // 5, the box is (5 + 4 + 3) × 16 = 192 pixels wide.
  font.DrawWindow(surface, x, y, (valueWidth + labelWidth + 3) * kRow, rows * kRow);
  int rowY = y;
  for (int kind = 0; kind < kRankItemCount; ++kind) {
    if (!shown[kind]) continue;
    font.Draw(surface, x + 16, rowY, KindWord(kind).c_str());
    // The labels start at x + 16, so the values start 16 pixels after the end of the widest label.
    const int valueX = x + kRow * labelWidth + 32;
    if (kind == kRankClearTime) {
      font.Draw(surface, valueX, rowY, FormatTime(values[kind]).c_str());
    } else {
      font.Draw(surface, valueX, rowY, std::to_string(values[kind]).c_str());
    }
    if (newRanks[kind] != -1) DrawMark(surface, x, rowY);
    rowY += kRow;
  }
}

void DrawTitleMenuBox(DDSURFACEDATA* box, const std::vector<int>& kinds, int width, int height) {
  // With no surface, nothing is drawn.
  if (!box) return;
  const cEdSystem& system = SystemData();
  const int count = static_cast<int>(kinds.size());
  if (system.m_bTitleImage) {
    DDSURFACEDATA& picture = g_SurfaceData[kModePicture];
    // The picture menu clears the box to palette colour 0, then copies each item's 32-pixel strip,
    // taken from row 32 × kind of the picture, to row i.
    DDFillPal(box, 0);
    for (int i = 0; i < count; ++i) {
      DDBltFast(box, 32, 32 * i, picture.nWidth, 32, &picture, 0, 32 * kinds[i], 0);
    }
    return;
  }
  // Without the picture menu, the window picture frames the box one pixel inside its edges.
  DDBltFramed(box, 1, 1, width - 2, height - 2, &g_SurfaceData[kWindowPicture], 1, kFrameColour);
  for (int i = 0; i < count; ++i) {
    g_Fonts[2].Draw(box, 32, 32 * i, system.m_vTitleMenu[kinds[i]].m_strText.c_str());
  }
}

void DrawOptionPage(DDSURFACEDATA* page, const std::vector<int>& kinds,
                    const cOptionData& options) {
  constexpr int kPageWidth = 640, kPageHeight = 480;
  constexpr int kItemY = 96, kLabelX = 64, kValueX = 208, kHeadingY = 32;
  constexpr int kOptionsTitleItem = 5;  // the title item that names the options screen
  if (!page) return;
  cEdSystem& system = SystemData();
  g_Fonts[2].DrawWindow(page, 1, 1, kPageWidth - 2, kPageHeight - 2);
  // A title list without this screen's item is a broken invariant: the checked list
  // reports it, asks the game to close, and its entry 0 stands in.
  const std::string& heading = system.m_vTitleMenu[kOptionsTitleItem].m_strText;
  // The heading's left edge is 16 pixels per character left of 320; a 5-character heading starts
  // at x 240.
  g_Fonts[2].Draw(page, 320 - 16 * CountChars(heading.c_str()), kHeadingY, heading.c_str());
  for (size_t i = 0; i < kinds.size(); ++i) {
    const int y = kItemY + kRow * static_cast<int>(i);
    const int kind = kinds[i];
    g_Fonts[1].Draw(page, kLabelX, y, system.m_vOptionMenu[kind].m_strText.c_str());
    // The name is the player's text: its letters are letters, not the symbol pictures
    // that project texts may show.
    const std::string value = OptionValueText(options, system, kind);
    // An empty value text draws nothing.
    if (!value.empty()) g_Fonts[1].Draw(page, kValueX, y, value.c_str(), kind == kOptionName);
  }
}
