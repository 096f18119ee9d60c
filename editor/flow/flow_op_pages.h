#pragma once
// The pages of three commands whose values are all in the command's parameters:
// - "フローの操作" (template 225): starts, ends, pauses, resumes, deletes or stops for good
//   a flow of the running character (this flow, all others, or the one with an ID);
// - "ステージクリア" (template 245): where play goes next, with the start position and
//   facing forced in the next stage and the world map position moved when their checks
//   say so;
// - "ゲームウエイト" (template 244): halts the whole game for a time in tenths.
// None has a time group: a new flow operation gets time 0 and runs in parallel, a new
// stage clear or game wait gets time 0 and does not.

#include <cstdint>
#include <vector>

#include "editor/controls/dialog_bindings.h"
#include "editor/flow/command_page.h"

class cFlowOpPage : public cCommandPage {
 public:
  explicit cFlowOpPage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds() { return TableIds(Table()); }

 protected:
  CommandTable Table() override;
  void UpdateView() override;
};

class cStageClearPage : public cCommandPage {
 public:
  explicit cStageClearPage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds() { return TableIds(Table()); }

 protected:
  CommandTable Table() override;
  void UpdateView() override;
};

class cGameWaitPage : public cCommandPage {
 public:
  explicit cGameWaitPage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds() { return TableIds(Table()); }

 protected:
  CommandTable Table() override;
};

// The bound controls of the three templates, for the check of every template.
std::vector<BindingTableInfo> FlowOpBindingTables();
