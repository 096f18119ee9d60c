#pragma once
// Where each record class of the data windows lives in the editor, so that one page base
// serves blocks, characters and items: the palette lists of the stage and of the common
// palette, the refresh each list change needs, the edited-record pointer of the editing
// state, the undo layer, the inheritance-source setter, the window's last page in the
// editor configuration and the number of inheritance flags.

#include <cstdint>

#include "base/checked.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/undo_store.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/edit_config.h"
#include "project/inherit_source.h"
#include "project/item.h"
#include "project/palette.h"
#include "project/stage.h"

template <class Record>
struct DataRecordTraits;

template <>
struct DataRecordTraits<cEdBlock> {
  static constexpr int kInheritFlags = cEdBlock::kInheritFlags;
  static constexpr int32_t kUndoLayer = kUndoBlocks;
  static cVector<cEdBlock>& StageList(cEdStage& stage) { return stage.m_vPaletteBlock; }
  static cVector<cEdBlock>& CommonList(cEdCommonPalette& common) { return common.m_vBlock; }
  // After the stage palette's list changed, and after the common palette's.
  static void RefreshAfterStageList(cEdStage& stage) { stage.RefreshPlacedBlocks(); }
  static void RefreshAfterCommonList(cEdStage& stage) { stage.RefreshBlocks(); }
  static cEdBlock*& Edited(cStageEditState& state) { return state.m_lpEditBlock; }
  static void SetInheritSource(cEdBlock& record, int8_t kind, int16_t index,
                               const cVector<uint8_t>& flags) {
    SetBlockInheritSource(record, kind, index, flags);
  }
  static int32_t& LastPage(cEdEditConfig& config) { return config.m_nBlockSheetPage; }
};

template <>
struct DataRecordTraits<cEdChara> {
  static constexpr int kInheritFlags = cEdChara::kInheritFlags;
  static constexpr int32_t kUndoLayer = kUndoCharas;
  static cVector<cEdChara>& StageList(cEdStage& stage) { return stage.m_vPaletteChara; }
  static cVector<cEdChara>& CommonList(cEdCommonPalette& common) { return common.m_vChara; }
  static void RefreshAfterStageList(cEdStage& stage) { stage.RefreshPlacedCharas(); }
  static void RefreshAfterCommonList(cEdStage& stage) { stage.RefreshCharas(); }
  static cEdChara*& Edited(cStageEditState& state) { return state.m_lpEditChara; }
  static void SetInheritSource(cEdChara& record, int8_t kind, int16_t index,
                               const cVector<uint8_t>& flags) {
    SetCharaInheritSource(record, kind, index, flags);
  }
  static int32_t& LastPage(cEdEditConfig& config) { return config.m_nCharaSheetPage; }
};

template <>
struct DataRecordTraits<cEdItem> {
  static constexpr int kInheritFlags = cEdItem::kInheritFlags;
  static constexpr int32_t kUndoLayer = kUndoItems;
  static cVector<cEdItem>& StageList(cEdStage& stage) { return stage.m_vPaletteItem; }
  static cVector<cEdItem>& CommonList(cEdCommonPalette& common) { return common.m_vItem; }
  static void RefreshAfterStageList(cEdStage& stage) { stage.RefreshPlacedItems(); }
  static void RefreshAfterCommonList(cEdStage& stage) { stage.RefreshItems(); }
  static cEdItem*& Edited(cStageEditState& state) { return state.m_lpEditItem; }
  static void SetInheritSource(cEdItem& record, int8_t kind, int16_t index,
                               const cVector<uint8_t>& flags) {
    SetItemInheritSource(record, kind, index, flags);
  }
  static int32_t& LastPage(cEdEditConfig& config) { return config.m_nItemSheetPage; }
};
