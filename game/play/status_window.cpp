/*
 * Works out the status bar's layout from the settings' items and the current values, as a list of
 * icon, text and gauge parts with their positions; nothing is drawn here. The widths of the shown
 * items are found first so that the even gap can be computed. Then LayOutItem places each item at
 * a running x, which advances by the item's width and the gap after each one.
 */
#include "game/play/status_window.h"


#include "base/paths.h"
#include "game/play/system_helpers.h"
#include "project/system_data.h"

namespace {

constexpr int kRowY = 3;
constexpr int kIconRow = 32;
constexpr int kGaugeFrameRow = 128;
constexpr int kGaugeFillRow = 144;
constexpr int kGaugeLowRow = 160;
constexpr int kGaugeWidth = 50;

bool IsGauge(int index) { return index == kStatusHp || index == kStatusSp; }

cStatusPart Icon(int index, int32_t x) {
  cStatusPart part;
  part.nKind = cStatusPart::kIcon;
  part.x = x;
  part.y = kRowY;
  part.sx = 16 * index;
  part.sy = kIconRow;
  part.w = 16;
  return part;
}

cStatusPart Text(int32_t x, int32_t y, int font, std::string text) {
  cStatusPart part;
  part.nKind = cStatusPart::kText;
  part.x = x;
  part.y = y;
  part.nFont = font;
  part.text = std::move(text);
  return part;
}

cStatusPart Gauge(int32_t x, int32_t sx, int32_t sy, int32_t w) {
  cStatusPart part;
  part.nKind = cStatusPart::kGauge;
  part.x = x;
  part.y = kRowY;
  part.sx = sx;
  part.sy = sy;
  part.w = w;
  return part;
}

// The parts of one item placed at x.
void LayOutItem(int index, const cEdStatusItem& item, const cStatusValues& values, int32_t x,
                std::vector<cStatusPart>& parts) {
  const std::string& label = item.m_strLabel;
  if (IsGauge(index)) {
    const int32_t value = index == kStatusHp ? values.nHp : values.nSp;
    const int32_t maximum = index == kStatusHp ? values.nMaxHp : values.nMaxSp;
    int32_t gaugeX = x;
    if (item.m_bSymbol) {
      parts.push_back(Icon(index, x));
      gaugeX += 16;
    } else {
      parts.push_back(Text(x, kRowY, 1, label));
      // A text label moves the gauge right by 16 per character: a 3-character label at x 10 puts
      // the gauge at 58.
      gaugeX += CountChars(label.c_str()) * 16;
    }
    // HP takes its frame and fill from column 0 of the sheet, SP from column 64. The frame part is
    // pushed before the fill, so it is drawn first.
    const int32_t column = index == kStatusHp ? 0 : 64;
    parts.push_back(Gauge(gaugeX, column, kGaugeFrameRow, kGaugeWidth));
    const int32_t row = IsStatusLow(index, value, maximum) ? kGaugeLowRow : kGaugeFillRow;
    parts.push_back(Gauge(gaugeX, column, row, GaugeFillWidth(value, maximum)));
    if (item.m_bShowNumber) parts.push_back(Text(gaugeX, 6, 0, std::to_string(value)));
    return;
  }
  // Unlimited lives show "-" instead of the number, either after the icon or appended to the
  // label.
  if (index == kStatusLives && values.nLives == kUnlimitedLives) {
    if (item.m_bSymbol) {
      parts.push_back(Icon(index, x));
      parts.push_back(Text(x + 16, kRowY, 1, "-"));
    } else {
      parts.push_back(Text(x, kRowY, 1, label + "-"));
    }
    return;
  }
  // Any index other than the two scores means lives here, because the gauges and unlimited lives
  // have already returned.
  const int32_t value = index == kStatusWorldScore   ? values.nTotalScore
                        : index == kStatusScore ? values.nStageScore
                                                     : values.nLives;
  if (item.m_bSymbol) {
    parts.push_back(Icon(index, x));
    parts.push_back(Text(x + 16, kRowY, 1, std::to_string(value)));
  } else {
    parts.push_back(Text(x, kRowY, 1, label + std::to_string(value)));
  }
}

}  // namespace

int32_t StatusItemWidth(int index, const cEdStatusItem& item) {
  // For example, a 2-character label with 6 digits gives 32 + 96 = 128, and an icon with a gauge
  // gives 16 + 50 = 66.
  int32_t width = item.m_bSymbol ? 16 : CountChars(item.m_strLabel.c_str()) * 16;
  width += IsGauge(index) ? kGaugeWidth : item.m_nDigits * 16;
  return width;
}

int32_t GaugeFillWidth(int32_t value, int32_t maximum) {
  if (maximum == 0) return 0;
  // The product is taken in 64 bits, so value x 50 cannot overflow. A value of 30 out of 120 gives
  // 12; a value above the maximum gives more than 50.
  return static_cast<int32_t>(static_cast<int64_t>(value) * kGaugeWidth / maximum);
}

cStatusLayout LayoutStatusWindow(const cEdStatusItem* const items[kStatusItems],
                                 const cStatusValues& values, int stageShowsWindow) {
  cStatusLayout layout;
  int32_t sum = 0;
  for (int i = 0; i < kStatusItems; ++i) {
    if (!items[i]->m_bShow) continue;
    layout.widths.push_back(StatusItemWidth(i, *items[i]));
    sum += layout.widths.back();
  }
  if (layout.widths.empty()) return layout;
  // With two shown items of widths 128 and 66, the gap is (638 - 194) / 3 = 148, so the items sit
  // at x 148 and x 424.
  layout.nGap = (638 - sum) / static_cast<int32_t>(layout.widths.size() + 1);
  // The widths and the gap are still returned when the stage's window is off; only bDrawn and the
  // parts are left unset.
  if (!stageShowsWindow) return layout;
  layout.bDrawn = 1;
  int32_t x = layout.nGap;
  size_t shown = 0;
  for (int i = 0; i < kStatusItems; ++i) {
    if (!items[i]->m_bShow) continue;
    LayOutItem(i, *items[i], values, x, layout.parts);
    // `shown` indexes widths, which holds only the shown items, while i runs over every item.
    x += layout.widths[shown++] + layout.nGap;
  }
  return layout;
}

bool TimeWarningDue(int tick, int32_t timeLeft, int32_t warningTime, int firstFrameOfSecond) {
  return tick == 1 && timeLeft > 0 && timeLeft <= warningTime && firstFrameOfSecond;
}
