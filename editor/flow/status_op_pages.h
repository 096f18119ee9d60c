#pragma once
// The pages of the status commands:
// - "ステータスの操作" (template 215): a left operand (a status item of an actor or a
//   variable) changed by one of seven operations with a right operand (a constant, a
//   random range, a status item or a variable), in percent where the item allows it; HP
//   and SP take a calculation mode and a bar over the character. The operands are those
//   of the status condition page (status_operand_controls.h) over the command's
//   parameters. A renamed variable stays renamed whatever the page's result; the common
//   names are saved with the others when the editor shuts down.
// - "ステータスの操作2" (template 266): a state of a character (from "消滅") or a scroll
//   mode of the system set to one of its named values.
// Neither page has a time: a new command gets time 0 and runs in parallel.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/controls/binding.h"
#include "editor/controls/dialog_bindings.h"
#include "editor/flow/command_page.h"
#include "editor/flow/status_op_pages_rc.h"
#include "editor/flow/status_operand_controls.h"

class cStatusOpPage : public cCommandPage {
 public:
  explicit cStatusOpPage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds();

  // The left status item chosen last on any status operation page after its window was
  // initialised (-1 before the first); it outlives the pages and is not the status
  // condition page's.
  static int& RememberedLeftItem();

 protected:
  CommandTable Table() override;
  void AttachOwn() override;
  void InitView() override;
  void UpdateView() override;
  bool OwnCommand(WORD id, WORD code) override;

 private:
  // The left (1401) or right (1176) status item changed.
  void OnItemChange(unsigned id);
  void ApplyEnables(const std::vector<std::pair<uint16_t, bool>>& enables);

  StatusOperandRows m_Rows;
  cStatusOperandControls m_Operands;
  cgButton m_LeftRename;
  cgButton m_RightRename;
  bool m_bViewReady = false;  // set at the end of the page's first updates
};

class cStatusOp2Page : public cCommandPage {
 public:
  explicit cStatusOp2Page(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds();

 protected:
  CommandTable Table() override;
  void InitView() override;
  void UpdateView() override;
  bool OwnCommand(WORD id, WORD code) override;

 private:
  // The value combo offers the values of the item shown, from the item's lowest value.
  void UpdateStateValues();

  std::vector<std::string> m_vItems;
  std::vector<std::string> m_vValues;
  int m_nItemOffset = 0;
  int m_nValueOffset = 0;
};

// The bound controls of the two templates, for the check of every template.
std::vector<BindingTableInfo> StatusOpBindingTables();
