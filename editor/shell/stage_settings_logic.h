#pragma once
// The decisions and texts of the stage settings window and the stage options dialog, apart
// from their windows: the memory report and the undo-depth note of the basic page, the
// hidden widths of the scroll limits, the rows of the background list, whether a size
// change may go ahead, whether an undo depth change may, the labels of the hit boxes and
// the enable rules of the pages and of the background dialog. Memory figures are 64-bit.

#include <cstdint>
#include <string>

#include "editor/shell/settings_page.h"

class cEdBackground;

// ---- the basic page's memory report ----

// needed: two levels of the undo store at the typed size; limit: one level at the stage's
// size plus the free memory; the depth that fits in the difference (0 when needed passes
// the limit).
struct MemoryReport {
  uint64_t needed = 0;
  uint64_t limit = 0;
  int possibleDepth = 0;
};
MemoryReport ComputeMemoryReport(int typedWidth, int typedHeight, int stageWidth,
                                 int stageHeight, uint64_t freeBytes);
// "%9u KB\r\n%9u KB\r\n" with needed and limit in KB (a figure past 32 bits shows the
// largest 32-bit number).
std::string MemoryReportText(const MemoryReport& report);
// "※元に戻せる回数 %d → %d" with the depth and the possible depth when the possible
// depth is below the depth; else empty.
std::string DepthNoteText(int depth, int possibleDepth);

// ---- hidden widths ----

// What each scroll limit hides, in blocks: the left value at most width - 20, width -
// right - 1 with the right value at most width - 1, the top value at most height - 15,
// height - bottom - 1 with the bottom value at most height - 1.
struct HiddenWidths {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};
HiddenWidths ComputeHiddenWidths(int width, int height, int left, int right, int top,
                                 int bottom);
// "隠れる幅 %d(bl)".
std::string HiddenWidthText(int blocks);

// ---- the background list ----

// "○" shown from the start, else "‐"; then " 色番号%d" for a colour fill, else " %s" with
// the picture.
void BackgroundRowText(std::string& text, int index, const cEdBackground& record);

// ---- the size change of the basic page's apply ----

enum class SizeChange {
  kUnchanged,  // the stage keeps its size; nothing more happens
  kNoMemory,   // growing needs more free memory than there is: the size stays
  kResize,     // the stage takes the new size
};
struct SizePlan {
  SizeChange change = SizeChange::kUnchanged;
  int width = 0;  // the typed size, at least 20 × 15
  int height = 0;
  uint64_t needed = 0;  // two undo levels at the new size
};
SizePlan PlanSizeChange(int stageWidth, int stageHeight, int width, int height,
                        uint64_t freeBytes);

// ---- the stage options' undo depth ----

enum class DepthChange {
  kKeep,     // the same depth: the history stays
  kRemake,   // the store is made anew at the new depth
  kRefused,  // raising needs more free memory than there is: the old depth stays
};
// Raising d0 to d1 needs 2 × level × (d1 - d0) free bytes; lowering always goes ahead.
DepthChange DecideDepthChange(int d0, int d1, uint64_t levelBytes, uint64_t freeBytes);

// ---- "高度な設定2": the labels of the hit boxes ----

// The label's text followed by its default size, and position when it has one:
// " (%d,%d,%s)" with "下" or "中", or " (%d,%d)". A label that already ends with its
// default is left as it is.
std::string HitBoxLabel(const std::string& label, int width, int height, int anchor);

// ---- enable rules ----

// The basic page: each limit's value edit and hidden width follow its check box; the time
// limit's two edits follow its check box; the ranking items are off while the stage skips
// the decide key after a clear.
ControlStates StageBasicRules(const ShownValue& shown);
// "高度な設定": each removal margin follows its side's check box.
ControlStates StageAdvancedRules(const ShownValue& shown);
// "高度な設定2": each colour combo is on unless its display combo says "表示しない".
ControlStates StageAdvanced2Rules(const ShownValue& shown);
// The background dialog: "色で指定" turns on the colour number and turns off the picture,
// its "参照", both speeds and both auto-scroll switches; unchecked the reverse.
ControlStates BackgroundRules(const ShownValue& shown);
