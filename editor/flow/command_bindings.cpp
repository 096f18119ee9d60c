/*
 * Collects, for the template check, every command-related template with the control ids its code
 * binds or touches: the two chooser templates, the key-condition dialog, then the tables each
 * group of command pages supplies, in the order listed.
 */
#include "editor/flow/command_bindings.h"

#include "editor/flow/chara_change_pages.h"
#include "editor/flow/command_dialog_table.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/flow_change_dialog.h"
#include "editor/flow/flow_op_pages.h"
#include "editor/flow/item_effect_dialog_rc.h"
#include "editor/flow/key_condition_dialog.h"
#include "editor/flow/move_pages.h"
#include "editor/flow/screen_pages.h"
#include "editor/flow/shot_page.h"
#include "editor/flow/show_pages.h"
#include "editor/flow/sound_pages.h"
#include "editor/flow/status_op_pages.h"
#include "editor/flow/summon_pages.h"
#include "editor/flow/sword_page.h"
#include "editor/flow/warp_pages.h"

std::vector<BindingTableInfo> CommandBindingTables() {
  std::vector<uint16_t> buttons;
  // Starting at 1 skips the empty record 0; records past the last command type are still listed
  // because their buttons exist in the template even though they stay hidden.
  for (int index = 1; index < kCommandPageRecords; ++index) {
    buttons.push_back(CommandPageRecords()[index].button);
  }
  buttons.push_back(IDC_CMD_CANVAS);
  std::vector<uint16_t> keys = TableIds(KeyConditionTable());
  keys.insert(keys.end(), {IDC_CMD_CANVAS, IDC_CMD_OK, IDC_CMD_CANCEL});
  // Both chooser templates are checked against the same list of ids.
  std::vector<BindingTableInfo> tables = {
      {IDD_COMMAND, "コマンド", buttons},
      {IDD_ITEM_EFFECT, "コマンド (アイテムの効果)", buttons},
      {IDD_KEY_CONDITION, "キー条件", keys},
  };
  // Each group's tables are moved over whole; a new group of pages needs its own line here to be
  // checked.
  for (BindingTableInfo& table : MovePageBindingTables()) tables.push_back(std::move(table));
  for (BindingTableInfo& table : ShotPageBindingTables()) tables.push_back(std::move(table));
  for (BindingTableInfo& table : SwordBindingTables()) tables.push_back(std::move(table));
  for (BindingTableInfo& table : SummonBindingTables()) tables.push_back(std::move(table));
  for (BindingTableInfo& table : FlowOpBindingTables()) tables.push_back(std::move(table));
  for (BindingTableInfo& table : WarpBindingTables()) tables.push_back(std::move(table));
  for (BindingTableInfo& table : StatusOpBindingTables()) tables.push_back(std::move(table));
  for (BindingTableInfo& table : ShowPageBindingTables()) tables.push_back(std::move(table));
  for (BindingTableInfo& table : FlowChangeBindingTables()) tables.push_back(std::move(table));
  for (BindingTableInfo& table : SoundBindingTables()) tables.push_back(std::move(table));
  for (BindingTableInfo& table : CharaChangeBindingTables()) tables.push_back(std::move(table));
  for (BindingTableInfo& table : ScreenPageBindingTables()) tables.push_back(std::move(table));
  return tables;
}
