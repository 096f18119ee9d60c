/*
 * Edits the common and stage palette lists on behalf of the palette windows: picking an entry into
 * the placement pattern, opening it for editing, copying or cutting to a clipboard, pasting,
 * inserting, deleting and resizing. A PaletteContext carries the common palette, the open stage,
 * the edit state and the project options, and WithLayer turns a kind into a tag whose type is the
 * record class, so one lambda serves blocks, characters and items. Each operation keeps the edit
 * state's pick and clip indices in step with the lists it changes. RunEntryCommand runs the popup
 * commands, then refreshes inheritance and picks again.
 */
#include "editor/shell/palette_ops.h"

#include <memory>
#include <type_traits>

#include "editor/shell/edit_state.h"
#include "editor/shell/layer_access.h"
#include "project/data_context.h"
#include "project/inherit_source.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/record_ops.h"
#include "project/stage.h"

namespace {

// A stage argument of 0 selects the common list; any other value selects the open stage's list.
template <class Tag>
auto& List(const PaletteContext& ctx, int stage, Tag tag) {
  return PaletteList(*ctx.common, *ctx.stage, stage, tag);
}

const cEdBlock& DefaultRecord(const cEdPrjOption& options, BlockLayer) { return options.m_DefBlock; }
const cEdChara& DefaultRecord(const cEdPrjOption& options, CharaLayer) { return options.m_DefChara; }
const cEdItem& DefaultRecord(const cEdPrjOption& options, ItemLayer) { return options.m_DefItem; }

std::shared_ptr<cEdBlock>& Clip(cStageEditState& state, BlockLayer) { return state.m_spClipBlock; }
std::shared_ptr<cEdChara>& Clip(cStageEditState& state, CharaLayer) { return state.m_spClipChara; }
std::shared_ptr<cEdItem>& Clip(cStageEditState& state, ItemLayer) { return state.m_spClipItem; }

cEdBlock*& EditedRecord(cStageEditState& state, BlockLayer) { return state.m_lpEditBlock; }
cEdChara*& EditedRecord(cStageEditState& state, CharaLayer) { return state.m_lpEditChara; }
cEdItem*& EditedRecord(cStageEditState& state, ItemLayer) { return state.m_lpEditItem; }

void SetSource(cEdBlock& record, int source, int index, const cVector<uint8_t>& flags) {
  SetBlockInheritSource(record, static_cast<int8_t>(source), static_cast<int16_t>(index), flags);
}
void SetSource(cEdChara& record, int source, int index, const cVector<uint8_t>& flags) {
  SetCharaInheritSource(record, static_cast<int8_t>(source), static_cast<int16_t>(index), flags);
}
void SetSource(cEdItem& record, int source, int index, const cVector<uint8_t>& flags) {
  SetItemInheritSource(record, static_cast<int8_t>(source), static_cast<int16_t>(index), flags);
}

template <class Tag>
int KindOf(Tag) {
  using Record = typename Tag::type;
  // Any record type other than block or character counts as an item.
  return std::is_same_v<Record, cEdBlock> ? kKindBlock
         : std::is_same_v<Record, cEdChara> ? kKindChara
                                            : kKindItem;
}

int Count(const PaletteContext& ctx, PaletteRef ref) {
  int count = 0;
  WithLayer(ref.kind, [&](auto tag) { count = static_cast<int>(List(ctx, ref.stage, tag).size()); });
  return count;
}

// A new stage palette entry linked to the common entry of its index, by the project's
// defaults for stage palette entries.
template <class Record>
void LinkStageEntry(const PaletteContext& ctx, int kind, Record& record, int index) {
  // The entry at index i inherits from common entry i, using the project's stage-palette source
  // and flags for this kind.
  SetSource(record, ctx.options->m_anStageSource[kind], index,
            ctx.options->m_abbStageInherit[kind]);
}

// After a stage palette list changed: the placed objects.
void RefreshPlacedOfKind(cEdStage& stage, int kind) {
  if (kind == kKindBlock) stage.RefreshPlacedBlocks();
  if (kind == kKindChara) stage.RefreshPlacedCharas();
  if (kind == kKindItem) stage.RefreshPlacedItems();
}

}  // namespace

// A context over the editor's single common palette, open stage, edit state and project options.
PaletteContext EditorPalettes() {
  PaletteContext ctx;
  ctx.common = &CommonPalette();
  ctx.stage = &CurrentStage();
  ctx.state = &StageEditState();
  ctx.options = &PrjOption();
  return ctx;
}

int PaletteCount(const PaletteContext& ctx, PaletteRef ref) { return Count(ctx, ref); }

std::string PaletteEntryName(const PaletteContext& ctx, PaletteRef ref, int index) {
  std::string name;
  WithLayer(ref.kind, [&](auto tag) {
    const auto& list = List(ctx, ref.stage, tag);
    if (index >= 0 && index < static_cast<int>(list.size())) name = list[index].m_strName;
  });
  return name;
}

void PickEntry(const PaletteContext& ctx, int kind) {
  cStageEditState& state = *ctx.state;
  // −1 means nothing is picked, and the pattern is left as it was.
  if (state.m_nPickIndex == -1) return;
  WithLayer(kind, [&](auto tag) {
    const int source = state.m_nPickSource == kPickStage ? 1 : 0;
    const auto& list = List(ctx, source, tag);
    auto& pattern = PatternLayer(state, tag);
    // The pattern needs at least one cell before cell 0 is written.
    if (pattern.empty()) pattern.resize(1);
    const int index = state.m_nPickIndex;
    // An index outside the list moves the pick to 0 and copies entry 0, or a default record when
    // the list is empty, with no inheritance source set.
    if (index < 0 || index >= static_cast<int>(list.size())) {
      state.m_nPickIndex = 0;
      pattern[0] = list.empty() ? typename decltype(tag)::type() : list[0];
    } else {
      const cEdPrjOption& options = *ctx.options;
      pattern[0] = list[index];
      // The placed copy inherits from the entry it came from, by the project's defaults for
      // objects placed from the stage or the common palette.
      if (source) {
        SetSource(pattern[0], options.m_anStagePlacedSource[kind], index,
                  options.m_abbStagePlacedInherit[kind]);
      } else {
        SetSource(pattern[0], options.m_anCommonPlacedSource[kind], index,
                  options.m_abbCommonPlacedInherit[kind]);
      }
    }
  });
  // A pick always leaves a single-cell pattern, whatever size it had before.
  state.m_nPatternWidth = 1;
  state.m_nPatternHeight = 1;
}

bool PickCell(const PaletteContext& ctx, PaletteRef ref, int index) {
  if (index < 0 || index >= Count(ctx, ref)) return false;
  ctx.state->m_nPickSource = ref.stage ? kPickStage : kPickCommon;
  ctx.state->m_nPickIndex = index;
  PickEntry(ctx, ref.kind);
  return true;
}

bool BeginEditEntry(const PaletteContext& ctx, PaletteRef ref, int index) {
  if (index < 0 || index >= Count(ctx, ref)) return false;
  cStageEditState& state = *ctx.state;
  state.m_nPickSource = ref.stage ? kPickStage : kPickCommon;
  state.m_nPickIndex = index;
  state.m_nPatternWidth = 1;
  state.m_nPatternHeight = 1;
  // The edit kind and index tell the data sheet which list entry it is editing.
  state.m_nDataEditKind = ref.stage ? kEditStagePalette : kEditCommonPalette;
  state.m_nEditPaletteIndex = index;
  WithLayer(ref.kind, [&](auto tag) {
    auto& entry = List(ctx, ref.stage, tag)[index];
    auto& pattern = PatternLayer(state, tag);
    if (pattern.empty()) pattern.resize(1);
    pattern[0] = entry;
    // The edited-record pointer is aimed at the list entry itself, while the pattern only gets a
    // copy.
    EditedRecord(state, tag) = &entry;
  });
  return true;
}

void CopyEntry(const PaletteContext& ctx, PaletteRef ref, int index) {
  WithLayer(ref.kind, [&](auto tag) {
    using Record = typename decltype(tag)::type;
    const auto& list = List(ctx, ref.stage, tag);
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    // The clipboard holds its own copy, so later edits to the list do not change it.
    Clip(*ctx.state, tag) = std::make_shared<Record>(list[index]);
  });
}

void ClipPick(const PaletteContext& ctx, PaletteRef ref, int cut) {
  cStageEditState& state = *ctx.state;
  // The pick index is used, not a passed one, and the clip remembers the pick's source list.
  const int index = state.m_nPickIndex;
  if (index < 0 || index >= Count(ctx, ref)) return;
  CopyEntry(ctx, ref, index);
  state.m_bClip = 1;
  state.m_bCut = cut ? 1 : 0;
  state.m_nClipIndex = index;
  state.m_nClipSource = state.m_nPickSource;
}

void PasteEntry(const PaletteContext& ctx, PaletteRef ref, int index) {
  WithLayer(ref.kind, [&](auto tag) {
    auto& list = List(ctx, ref.stage, tag);
    const auto& clip = Clip(*ctx.state, tag);
    const int count = static_cast<int>(list.size());
    // With no clip, an empty list or a negative index nothing is pasted; an index past the end
    // pastes into the last entry.
    if (!clip || count == 0 || index < 0) return;
    if (index >= count) index = count - 1;
    auto& entry = list[index];
    entry = *clip;
    // A common entry cannot inherit at all, and a stage entry cannot inherit from the stage
    // palette it sits in, so either link is dropped; a stage entry keeps a link to the common
    // palette.
    if (ref.stage == 0 || entry.m_nInheritPalette == kPaletteStage) {
      entry.m_nInheritPalette = kPaletteNone;
    }
  });
}

void InsertNew(const PaletteContext& ctx, PaletteRef ref, int index) {
  cStageEditState& state = *ctx.state;
  WithLayer(ref.kind, [&](auto tag) {
    auto& list = List(ctx, ref.stage, tag);
    // An index outside 0..size appends at the end.
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    InsertAt(list, index, DefaultRecord(*ctx.options, tag));
    if (ref.stage) {
      const int count = static_cast<int>(list.size());
      if (index >= count) index = count - 1;
      // Only a new stage entry is linked to the common entry of the same index; a new common entry
      // stays the plain default record.
      LinkStageEntry(ctx, KindOf(tag), list[index], index);
    }
  });
  // A clipped entry at or after the insertion point in the same list moves down one, so the clip
  // index still names the same entry.
  if (state.m_bClip && state.m_nClipSource == ref.stage && state.m_nClipIndex >= index) {
    ++state.m_nClipIndex;
  }
}

void InsertCopy(const PaletteContext& ctx, PaletteRef ref, int index) {
  cStageEditState& state = *ctx.state;
  bool held = false;
  // Without a clip of this kind nothing is inserted.
  WithLayer(ref.kind, [&](auto tag) { held = Clip(state, tag) != nullptr; });
  if (!held) return;
  // An index past the end makes InsertNew append, and PasteEntry clamps it to the last entry, so
  // both touch the same new entry.
  InsertNew(ctx, ref, index);
  PasteEntry(ctx, ref, index);
  if (state.m_bCut) {
    // InsertNew has already moved the clip index past the new entry, so the cut removes the
    // original; deleting it clears the clipboard, and the flags end the cut.
    DeleteEntry(ctx, PaletteRef{state.m_nClipSource == kPickStage ? 1 : 0, ref.kind},
                state.m_nClipIndex);
    state.m_bClip = 0;
    state.m_bCut = 0;
  }
}

void DeleteEntry(const PaletteContext& ctx, PaletteRef ref, int index) {
  cStageEditState& state = *ctx.state;
  if (index < 0 || index >= Count(ctx, ref)) return;
  WithLayer(ref.kind, [&](auto tag) { EraseAt(List(ctx, ref.stage, tag), index, 1); });
  // A deleted clip entry clears the clipboard; a later one moves up one.
  if (state.m_bClip && state.m_nClipSource == ref.stage) {
    if (state.m_nClipIndex == index) {
      state.ClearClipboard();
    } else if (state.m_nClipIndex > index) {
      --state.m_nClipIndex;
    }
  }
  // A pick at 0 stays. A pick on the deleted entry falls back to 0, and a later one moves up one;
  // the pattern is then picked again from the changed list.
  if (state.m_nPickIndex >= 1 && state.m_nPickSource == ref.stage &&
      state.m_nPickIndex >= index) {
    if (state.m_nPickIndex == index) {
      state.m_nPickIndex = 0;
    } else {
      --state.m_nPickIndex;
    }
    PickEntry(ctx, ref.kind);
  }
}

void SetDataCount(const PaletteContext& ctx, PaletteRef ref, int n) {
  // Counts outside kMinPaletteData..kMaxPaletteData are ignored.
  if (n < kMinPaletteData || n > kMaxPaletteData) return;
  cStageEditState& state = *ctx.state;
  WithLayer(ref.kind, [&](auto tag) {
    auto& list = List(ctx, ref.stage, tag);
    const int before = static_cast<int>(list.size());
    // n is the highest index, so the list holds n + 1 entries. Example: 4 entries and n = 5 gives
    // 6, with entries 4 and 5 new default records.
    list.resize(static_cast<size_t>(n) + 1, DefaultRecord(*ctx.options, tag));
    if (ref.stage) {
      // Only the entries added here get links; when the list shrinks, the loop does not run.
      for (int i = before; i <= n; ++i) LinkStageEntry(ctx, KindOf(tag), list[i], i);
    }
  });
  // A stage list refreshes the objects placed on the map; a common list refreshes the stage's
  // records that inherit from it.
  if (ref.stage) {
    RefreshPlacedOfKind(*ctx.stage, ref.kind);
    state.m_bStageModified = 1;
  } else {
    RefreshStageOfKind(ctx, ref.kind);
    state.m_bCommonPaletteModified = 1;
  }
  // Indices in the clipboard may no longer exist after a resize, so it is emptied.
  state.ClearClipboard();
  ValidatePalettes(ctx);
}

void ValidatePalettes(const PaletteContext& ctx) {
  ctx.stage->ValidatePaletteLists(1);
  ctx.common->RefreshInherit(1);
}

void RefreshStageOfKind(const PaletteContext& ctx, int kind) {
  if (kind == kKindBlock) ctx.stage->RefreshBlocks();
  if (kind == kKindChara) ctx.stage->RefreshCharas();
  if (kind == kKindItem) ctx.stage->RefreshItems();
}

void RefreshPaletteInherit(const PaletteContext& ctx, int kind) {
  RefreshStageOfKind(ctx, kind);
  ValidatePalettes(ctx);
}

bool RunEntryCommand(const PaletteContext& ctx, PaletteRef ref, int id) {
  cStageEditState& state = *ctx.state;
  // The editing commands act at the picked index.
  const int pick = state.m_nPickIndex;
  bool atPick = true;
  switch (id) {
    case ID_ENTRY_CUT:
    case ID_ENTRY_COPY:
      ClipPick(ctx, ref, id == ID_ENTRY_CUT);
      // Cut and copy change no list, so they return false and skip the refresh.
      return false;
    case ID_ENTRY_PASTE:
      // A pending cut cannot be pasted over an entry; it completes only through inserting the
      // copy.
      if (!state.m_bClip || state.m_bCut) return false;
      PasteEntry(ctx, ref, pick);
      break;
    case ID_ENTRY_INSERT_COPY:
      if (!state.m_bClip) return false;
      InsertCopy(ctx, ref, pick);
      break;
    case ID_ENTRY_COPY_TO_END:
      if (!state.m_bClip) return false;
      InsertCopy(ctx, ref, kPaletteEnd);
      atPick = false;
      break;
    case ID_ENTRY_INSERT_NEW:
      InsertNew(ctx, ref, pick);
      break;
    case ID_ENTRY_NEW_AT_END:
      InsertNew(ctx, ref, kPaletteEnd);
      atPick = false;
      break;
    case ID_ENTRY_DELETE:
      DeleteEntry(ctx, ref, pick);
      break;
    default:
      return false;
  }
  // Every list change refreshes inheritance; the commands that add at the end do not pick again.
  RefreshPaletteInherit(ctx, ref.kind);
  if (atPick) PickEntry(ctx, ref.kind);
  return true;
}

std::vector<PopupItemState> PalettePopupStates(int cell, bool clip, bool cut) {
  // Cell 0 is not an entry, so the only item it enables is appending the clip.
  const bool entry = cell != 0;
  return {
      {ID_ENTRY_EDIT, entry},
      {ID_ENTRY_CUT, entry},
      {ID_ENTRY_COPY, entry},
      {ID_ENTRY_PASTE, entry && clip && !cut},
      {ID_ENTRY_INSERT_COPY, entry && clip},
      {ID_ENTRY_COPY_TO_END, clip},
      {ID_ENTRY_INSERT_NEW, entry},
      {ID_ENTRY_DELETE, entry},
  };
}
