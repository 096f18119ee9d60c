#pragma once
// The graphic kinds of the editor's pages (the sheet a graphic number is a cell of) and
// what each kind allows: the range of the graphic number, whether the frame (or start
// frame, or offset) beside it applies and its range, and whether the cell picker can be
// opened for it. The character-exclusive kind takes its numbers from the count of the
// Bmp_CharaExc database.

// The kinds are the project's (kGraphicBlock to kGraphicExclusive, project/object_base.h),
// their names its GraphicSourceNames (project/block.h).
#include "project/object_base.h"

// What the edit beside the graphic number means on a page: a preview's start frame
// (database animations), an object's frame (block and item pages) or an offset added to
// the character's frame (character pages and the graphic-change command).
enum class GraphicFrameUse { kSampleStart, kFrame, kOffset };

struct GraphicKindRule {
  int numberMin = 1;
  int numberMax = 119;
  bool frameEnabled = false;
  // The frame edit's range; only set when the kind changes it (the character and the
  // exclusive kinds), else the edit keeps its range.
  bool frameRangeSet = false;
  int frameMin = 0;
  int frameMax = 0;
  bool pickerEnabled = true;
};

// The rule of a graphic kind for a page's use; exclusiveCount is the number of entries of
// the Bmp_CharaExc database (entry 0 included).
GraphicKindRule GraphicKindRules(int kind, GraphicFrameUse use, int exclusiveCount);
