/*
 * Reads the edit source of the open data window from the shared editing state, for the palette
 * combos to choose their items by.
 */
#include "editor/flow/palette_source_combos.h"

#include "editor/shell/edit_state.h"

int CurrentDataEditKind() { return StageEditState().m_nDataEditKind; }
