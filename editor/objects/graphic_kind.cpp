/*
 * Builds a graphic kind's rule from the defaults (numbers 1 to 119, no frame edit, picker on).
 * Only the character and exclusive kinds change these, taking their frame ranges from the use.
 */
#include "editor/objects/graphic_kind.h"

namespace {

// The frame range of the character sheets and of the exclusive bitmaps, by use.
struct FrameRanges {
  int charaMin, charaMax;
  int exclusiveMin, exclusiveMax;
};

FrameRanges RangesOf(GraphicFrameUse use) {
  switch (use) {
    case GraphicFrameUse::kSampleStart:
      return {0, 19, 0, 239};
    case GraphicFrameUse::kFrame:
      return {0, 39, 0, 239};
    case GraphicFrameUse::kOffset:
    default:
      // An offset runs from minus to plus the frame range, and any unknown use gets these ranges
      // too.
      return {-19, 19, -239, 239};
  }
}

}  // namespace

GraphicKindRule GraphicKindRules(int kind, GraphicFrameUse use, int exclusiveCount) {
  GraphicKindRule rule;
  const FrameRanges ranges = RangesOf(use);
  if (kind == kGraphicChara) {
    rule.frameEnabled = true;
    rule.frameRangeSet = true;
    rule.frameMin = ranges.charaMin;
    rule.frameMax = ranges.charaMax;
  } else if (kind == kGraphicExclusive) {
    // With 5 exclusive entries the numbers end at 4, while the minimum stays 1.
    rule.numberMax = exclusiveCount - 1;
    rule.frameEnabled = true;
    rule.frameRangeSet = true;
    rule.frameMin = ranges.exclusiveMin;
    rule.frameMax = ranges.exclusiveMax;
    rule.pickerEnabled = false;
  }
  return rule;
}
