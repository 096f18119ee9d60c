/*
 * Pure functions behind the stage settings pages. They turn typed sizes, stage sizes and free
 * memory into the memory report and the depth note, and clamp scroll limits into hidden widths.
 * They also build the background rows and hit-box labels, decide size and undo-depth changes, and
 * map shown control values to enable states. None of them touches a window: the pages read their
 * controls, pass the values in and write back the text or states they get.
 */
#include "editor/shell/stage_settings_logic.h"

#include <algorithm>
#include <climits>

#include "base/string_format.h"
#include "editor/shell/stage_settings_rc.h"
#include "editor/shell/undo_store.h"
#include "project/stage.h"

namespace {

// Shifting by 10 gives whole kilobytes, rounded down. Anything above UINT_MAX kilobytes shows as
// UINT_MAX, so the %u fields never wrap.
unsigned SaturatedKb(uint64_t bytes) {
  return static_cast<unsigned>(std::min<uint64_t>(bytes >> 10, UINT_MAX));
}

}  // namespace

MemoryReport ComputeMemoryReport(int typedWidth, int typedHeight, int stageWidth,
                                 int stageHeight, uint64_t freeBytes) {
  MemoryReport report;
  // Example: one level at the typed size is 1000 bytes, the stage's level is 800 and 5000 bytes
  // are free. Needed is then 2000, the limit is 5800 and the possible depth is (5800 - 2000) /
  // 1000 = 3, rounded down.
  const uint64_t level = cUndoStore::EstimateSize(typedWidth, typedHeight);
  report.needed = 2 * level;
  report.limit = cUndoStore::EstimateSize(stageWidth, stageHeight) + freeBytes;
  if (report.needed > report.limit) {
    report.possibleDepth = 0;
  } else if (level == 0) {
    report.possibleDepth = INT_MAX;
  } else {
    // The quotient is capped at INT_MAX before the narrowing cast.
    report.possibleDepth =
        static_cast<int>(std::min<uint64_t>((report.limit - report.needed) / level, INT_MAX));
  }
  return report;
}

std::string MemoryReportText(const MemoryReport& report) {
  std::string text;
  StringFormat(text, "%9u KB\r\n%9u KB\r\n", SaturatedKb(report.needed),
               SaturatedKb(report.limit));
  return text;
}

std::string DepthNoteText(int depth, int possibleDepth) {
  std::string text;
  if (possibleDepth < depth) StringFormat(text, "※元に戻せる回数 %d → %d", depth, possibleDepth);
  return text;
}

HiddenWidths ComputeHiddenWidths(int width, int height, int left, int right, int top,
                                 int bottom) {
  HiddenWidths hidden;
  // Example: width 100 and left 90 give 80 hidden on the left. Right 120 is first capped at 99,
  // giving 100 - 99 - 1 = 0 hidden on the right.
  hidden.left = std::min(left, width - 20);
  hidden.right = width - std::min(right, width - 1) - 1;
  hidden.top = std::min(top, height - 15);
  hidden.bottom = height - std::min(bottom, height - 1) - 1;
  return hidden;
}

std::string HiddenWidthText(int blocks) {
  std::string text;
  StringFormat(text, "隠れる幅 %d(bl)", blocks);
  return text;
}

void BackgroundRowText(std::string& text, int, const cEdBackground& record) {
  text = record.m_bShow ? "○" : "‐";
  std::string detail;
  if (record.m_bFillColor) {
    StringFormat(detail, " 色番号%d", record.m_nColor);
  } else {
    StringFormat(detail, " %s", record.m_strImage.c_str());
  }
  text += detail;
}

SizePlan PlanSizeChange(int stageWidth, int stageHeight, int width, int height,
                        uint64_t freeBytes) {
  SizePlan plan;
  plan.width = std::max(width, 20);
  plan.height = std::max(height, 15);
  // An unchanged size returns kUnchanged, with needed left at 0.
  if (plan.width == stageWidth && plan.height == stageHeight) return plan;
  plan.needed = 2 * cUndoStore::EstimateSize(plan.width, plan.height);
  // Only growth in either direction is checked against free memory; a shrink always resizes.
  const bool grows = plan.width > stageWidth || plan.height > stageHeight;
  plan.change = grows && freeBytes < plan.needed ? SizeChange::kNoMemory : SizeChange::kResize;
  return plan;
}

DepthChange DecideDepthChange(int d0, int d1, uint64_t levelBytes, uint64_t freeBytes) {
  if (d1 == d0) return DepthChange::kKeep;
  if (d1 < d0) return DepthChange::kRemake;
  // This is reached only with d1 > d0, so the difference is positive. Example: a level of 1000
  // bytes raised from depth 3 to 5 needs 2 × 1000 × 2 = 4000 free bytes.
  const uint64_t needed = 2 * levelBytes * static_cast<uint64_t>(d1 - d0);
  return freeBytes < needed ? DepthChange::kRefused : DepthChange::kRemake;
}

std::string HitBoxLabel(const std::string& label, int width, int height, int anchor) {
  std::string suffix;
  if (anchor < 0) {
    StringFormat(suffix, " (%d,%d)", width, height);
  } else {
    StringFormat(suffix, " (%d,%d,%s)", width, height, anchor == 1 ? "下" : "中");
  }
  // A label that already ends with exactly this suffix comes back unchanged, so repeated calls
  // never stack suffixes.
  if (label.size() >= suffix.size() &&
      label.compare(label.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return label;
  }
  return label + suffix;
}

ControlStates StageBasicRules(const ShownValue& shown) {
  ControlStates states;
  for (int i = 0; i < 4; ++i) {
    // Limit i's check box drives its value edit, at a step of 2 because the spin sits between, and
    // its hidden-width text.
    const bool on = shown(IDC_LIMIT_FLAG + i) != 0;
    AddStates(states, {IDC_LIMIT_VALUE + 2 * i, IDC_HIDDEN_WIDTH + i}, on);
  }
  AddStates(states, {IDC_TIME_LIMIT, IDC_WARNING_TIME}, shown(IDC_TIME_LIMIT_FLAG) != 0);
  // The ranking items are on only while the skip box reads zero.
  const bool ranking = shown(IDC_SKIP_DECIDE) == 0;
  for (int i = 0; i < kRankItemCount; ++i) AddStates(states, {IDC_RANKING_ITEM + i}, ranking);
  return states;
}

ControlStates StageAdvancedRules(const ShownValue& shown) {
  ControlStates states;
  for (int i = 0; i < kStageParamCount * 4; ++i) {
    AddStates(states, {IDC_REMOVAL_MARGIN + i}, shown(IDC_REMOVAL_SIDE + i) != 0);
  }
  return states;
}

ControlStates StageAdvanced2Rules(const ShownValue& shown) {
  ControlStates states;
  const int pairs[][2] = {{IDC_BLOCK_BOX_SHOW, IDC_BLOCK_BOX_COLOR},
                          {IDC_CHARA_BOX_SHOW, IDC_CHARA_BOX_COLOR},
                          {IDC_ITEM_BOX_SHOW, IDC_ITEM_BOX_COLOR},
                          {IDC_SHOT_BOX_SHOW, IDC_SHOT_BOX_COLOR}};
  // Each colour combo follows whether its display combo's shown value is nonzero.
  for (const auto& pair : pairs) AddStates(states, {pair[1]}, shown(pair[0]) != 0);
  return states;
}

ControlStates BackgroundRules(const ShownValue& shown) {
  ControlStates states;
  // Colour mode and picture mode are exclusive: the colour number takes the box's state and the
  // six picture and scroll controls take the opposite.
  const bool colour = shown(IDC_BG_USE_COLOR) != 0;
  AddStates(states, {IDC_BG_COLOR}, colour);
  AddStates(states,
            {IDC_BG_IMAGE, IDC_BG_BROWSE, IDC_BG_SPEED_X, IDC_BG_SPEED_Y, IDC_BG_AUTO_X,
             IDC_BG_AUTO_Y},
            !colour);
  return states;
}
