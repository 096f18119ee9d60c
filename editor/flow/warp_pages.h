#pragma once
// The pages of the warp and target commands:
// - "ワープ" (template 264): the running character moves at once to a place given by a
//   direction and a distance (from itself or from its target) or by target coordinates,
//   in the command's movement record (a stored warp without one gets the default record
//   when its page opens);
// - "ターゲットの設定" (template 265): how the character chooses its target (the player,
//   itself, the nearest character under filters, or a character by ID), in the command's
//   ten parameters.
// Neither has a time group: a new command gets time 0 and runs in parallel.

#include <cstdint>
#include <vector>

#include "editor/controls/dialog_bindings.h"
#include "editor/flow/command_page.h"

class cWarpPage : public cCommandPage {
 public:
  explicit cWarpPage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds() { return TableIds(Table()); }

 protected:
  CommandTable Table() override;
  void UpdateView() override;
};

class cTargetPage : public cCommandPage {
 public:
  explicit cTargetPage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds() { return TableIds(Table()); }

 protected:
  CommandTable Table() override;
  void UpdateView() override;
};

// The bound controls of the two templates, for the check of every template.
std::vector<BindingTableInfo> WarpBindingTables();
