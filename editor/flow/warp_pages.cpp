/*
 * Defines the warp and target pages on the cCommandPage frame. Each page gives its template, a
 * default new row and a binding table (Table) that maps controls to fields of the command. Each
 * also has an UpdateView that reads the shown combo and check values, asks warp_rules for the
 * enables and applies them with EnableBound. The warp page's fields live in the movement record,
 * the target page's in parameters 0 to 9. WarpBindingTables builds each page from empty arguments
 * only to list its bound ids.
 */
#include "editor/flow/warp_pages.h"

#include "editor/controls/combo.h"
#include "editor/flow/combo_ref.h"
#include "editor/flow/move_pages.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/warp_pages_rc.h"
#include "editor/flow/warp_rules.h"
#include "project/move_shot.h"
#include "project/vocab.h"

namespace {

// A new warp starts with distance 2 and the X flip off. needsMove asks for a movement record,
// where every warp field bound in Table lives.
CommandNewRow WarpNewRow() {
  CommandNewRow row = NoTimeNewRow(1, {NewValue(MoveField(&cEdMove::m_nDistance), 2),
                                       NewValue(MoveField(&cEdMove::m_bFlipX), 0)});
  row.needsMove = true;
  return row;
}

}  // namespace

// ---- "ワープ" ------------------------------------------------------------------------

cWarpPage::cWarpPage(const CommandPageArgs& args)
    : cCommandPage(IDD_WARP, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, WarpNewRow()) {}

CommandTable cWarpPage::Table() {
  using R = cEdCommand;
  CommandTable table = {
      ComboRowAt<R>(IDC_MOVE_DIR_MODE, MoveField(&cEdMove::m_nDirMode), WarpDirModeNames, 0),
      ComboRowAt<R>(IDC_MOVE_DIRECTION, MoveField(&cEdMove::m_nDirection), DirectionNames, 0),
      EditRowAt<R>(IDC_MOVE_DISTANCE, MoveField(&cEdMove::m_nDistance), 0, 64,
                   IDC_MOVE_DISTANCE_SPIN),
      EditRowAt<R>(IDC_MOVE_CLONE_DISTANCE, MoveField(&cEdMove::m_nDistancePerClone), -40, 40,
                   IDC_MOVE_CLONE_DISTANCE_SPIN),
      ComboRowAt<R>(IDC_MOVE_TARGET_MODE, MoveField(&cEdMove::m_nTargetMode),
                    WarpTargetModeNames, 0),
  };
  // The target coordinate rows shared with the movement pages follow the warp's own rows.
  AppendRows(table, MoveTargetRows());
  return table;
}

void cWarpPage::UpdateView() {
  const WarpView view =
      WarpEnables(cComboRef(BoundAt<cCombo<int8_t>>(IDC_MOVE_DIR_MODE)).Value(),
                  cComboRef(BoundAt<cCombo<int8_t>>(IDC_MOVE_TARGET_MODE)).Value());
  EnableBound(view.enables);
  // The rule asks for this only for absolute and screen coordinates, where the flips are disabled
  // too, so no tick stays behind in a disabled check.
  if (view.clearFlips) {
    ::CheckDlgButton(m_hWnd, IDC_MOVE_FLIP_X, BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_MOVE_FLIP_Y, BST_UNCHECKED);
  }
}

// ---- "ターゲットの設定" ----------------------------------------------------------------

cTargetPage::cTargetPage(const CommandPageArgs& args)
    : cCommandPage(IDD_TARGET, args.owner, args.context, args.manager, args.list,
                   args.centreOnList,
                   NoTimeNewRow(1, {NewValue(ParamAt(4), 1), NewValue(ParamAt(6), 1)})) {}

// The force ranges over 0 to 7 and the ID over 0 to 99. Parameters 4 and 6, which a new command
// starts with set to 1, are the not-self and not-pass-invincible checks.
CommandTable cTargetPage::Table() {
  using R = cEdCommand;
  return {
      ComboRowAt<R>(IDC_TARGET_CHOICE, ParamAt(0), TargetSelectNames, 0),
      EditRowAt<R>(IDC_TARGET_FORCE, ParamAt(1), 0, 7, IDC_TARGET_FORCE_SPIN),
      CheckRowAt<R>(IDC_TARGET_ALL_FORCES, ParamAt(2)),
      ComboRowAt<R>(IDC_TARGET_RANGE, ParamAt(3), TargetRangeNames, 0),
      CheckRowAt<R>(IDC_TARGET_NOT_SELF, ParamAt(4)),
      CheckRowAt<R>(IDC_TARGET_NOT_HIT_INVINCIBLE, ParamAt(5)),
      CheckRowAt<R>(IDC_TARGET_NOT_PASS_INVINCIBLE, ParamAt(6)),
      CheckRowAt<R>(IDC_TARGET_NOT_BLOCK, ParamAt(7)),
      CheckRowAt<R>(IDC_TARGET_BY_ID, ParamAt(8)),
      EditRowAt<R>(IDC_TARGET_ID, ParamAt(9), 0, 99, IDC_TARGET_ID_SPIN),
  };
}

void cTargetPage::UpdateView() {
  TargetShown shown;
  shown.target = cComboRef(BoundAt<cCombo<int32_t>>(IDC_TARGET_CHOICE)).Value();
  shown.allForces = Ticked(IDC_TARGET_ALL_FORCES);
  shown.byId = Ticked(IDC_TARGET_BY_ID);
  EnableBound(TargetEnables(shown));
}

// ---- the templates -------------------------------------------------------------------

std::vector<BindingTableInfo> WarpBindingTables() {
  // Empty arguments are enough here, because BoundIds only reads the table.
  const CommandPageArgs none;
  return {
      CommandPageTemplate(IDD_WARP, "ワープ", cWarpPage(none).BoundIds()),
      CommandPageTemplate(IDD_TARGET, "ターゲットの設定", cTargetPage(none).BoundIds()),
  };
}
