#pragma once
// The three placement layers (0 blocks, 1 characters, 2 items) reached by record type, so
// that one piece of code serves all three: a tag names the layer's record type, and the
// overloads below give the stage's layer, the editing state's pattern and a palette's
// list of that type.
// Layer numbers are those of cStageEditState::m_nEditLayer.

#include "base/checked.h"
#include "editor/shell/edit_state.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/item.h"
#include "project/palette.h"
#include "project/stage.h"

template <class T>
struct LayerTag {
  using type = T;
};
using BlockLayer = LayerTag<cEdBlock>;
using CharaLayer = LayerTag<cEdChara>;
using ItemLayer = LayerTag<cEdItem>;

// The bit of a layer in undo flags (1, 2, 4).
inline int LayerBit(int layer) { return 1 << layer; }

// f(tag) with the tag of the layer's record type; nothing for another layer number.
template <class F>
void WithLayer(int layer, F&& f) {
  switch (layer) {
    case kLayerBlock:
      f(BlockLayer{});
      break;
    case kLayerChara:
      f(CharaLayer{});
      break;
    case kLayerItem:
      f(ItemLayer{});
      break;
    default:
      break;
  }
}

// f(tag) for each layer whose bit is set in the flags, in layer order.
template <class F>
void ForEachFlaggedLayer(int flags, F&& f) {
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (flags & LayerBit(layer)) WithLayer(layer, f);
  }
}

inline cVector<cEdBlock>& StageLayer(cEdStage& stage, BlockLayer) { return stage.m_vBlock; }
inline cVector<cEdChara>& StageLayer(cEdStage& stage, CharaLayer) { return stage.m_vChara; }
inline cVector<cEdItem>& StageLayer(cEdStage& stage, ItemLayer) { return stage.m_vItem; }
inline const cVector<cEdBlock>& StageLayer(const cEdStage& stage, BlockLayer) {
  return stage.m_vBlock;
}
inline const cVector<cEdChara>& StageLayer(const cEdStage& stage, CharaLayer) {
  return stage.m_vChara;
}
inline const cVector<cEdItem>& StageLayer(const cEdStage& stage, ItemLayer) {
  return stage.m_vItem;
}

inline cVector<cEdBlock>& PatternLayer(cStageEditState& state, BlockLayer) {
  return state.m_vPatternBlock;
}
inline cVector<cEdChara>& PatternLayer(cStageEditState& state, CharaLayer) {
  return state.m_vPatternChara;
}
inline cVector<cEdItem>& PatternLayer(cStageEditState& state, ItemLayer) {
  return state.m_vPatternItem;
}
inline const cVector<cEdBlock>& PatternLayer(const cStageEditState& state, BlockLayer) {
  return state.m_vPatternBlock;
}
inline const cVector<cEdChara>& PatternLayer(const cStageEditState& state, CharaLayer) {
  return state.m_vPatternChara;
}
inline const cVector<cEdItem>& PatternLayer(const cStageEditState& state, ItemLayer) {
  return state.m_vPatternItem;
}

// The list of a palette (fromStage 0 the common palette, 1 the stage's palette, as the
// editing state's pick and clip sources count them).
inline cVector<cEdBlock>& PaletteList(cEdCommonPalette& common, cEdStage& stage, int fromStage,
                                      BlockLayer) {
  return fromStage ? stage.m_vPaletteBlock : common.m_vBlock;
}
inline cVector<cEdChara>& PaletteList(cEdCommonPalette& common, cEdStage& stage, int fromStage,
                                      CharaLayer) {
  return fromStage ? stage.m_vPaletteChara : common.m_vChara;
}
inline cVector<cEdItem>& PaletteList(cEdCommonPalette& common, cEdStage& stage, int fromStage,
                                     ItemLayer) {
  return fromStage ? stage.m_vPaletteItem : common.m_vItem;
}

// The empty record of a layer: every cell a layer reset holds.
inline void ResetLayer(cVector<cEdBlock>& layer, int cells) { ResetBlockGrid(layer, cells); }
inline void ResetLayer(cVector<cEdChara>& layer, int cells) { ResetCharaGrid(layer, cells); }
inline void ResetLayer(cVector<cEdItem>& layer, int cells) { ResetItemGrid(layer, cells); }

// Whether a cell inside a stage lies in the grid (x below the width, y below the height).
inline bool InsideStage(const cEdStage& stage, int x, int y) {
  return x >= 0 && y >= 0 && x < stage.m_nWidth && y < stage.m_nHeight;
}
