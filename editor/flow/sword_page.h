#pragma once
// The page of "ソード" (template 224): a sword swing of a sword type from the database.
// The command's shot record carries the sword's settings, the sword type in its
// move-type field. The time is not typed: it is the sword type's total display time
// (SwordTypeTotal, shown and stored as at least 1), set when the page opens and whenever
// another sword type is chosen; like every shown value it reaches the command on OK only.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/flow/command_page.h"

class cSwordPage : public cCommandPage {
 public:
  explicit cSwordPage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds();

 protected:
  CommandTable Table() override;
  void InitView() override;
  void UpdateView() override;
  bool OwnCommand(WORD id, WORD code) override;

 private:
  // Shows the total display time of the sword type chosen now in the time edit.
  void SetTimeFromSwordType();

  std::vector<std::string> m_vSwordTypeNames;
  std::vector<std::string> m_vEffectNames;
  std::vector<std::string> m_vItemRows;
};

// The sword page's template with the ids its code binds or touches.
std::vector<BindingTableInfo> SwordBindingTables();
