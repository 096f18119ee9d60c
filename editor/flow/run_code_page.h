#pragma once
// The page of the command "コードの実行" (template 252): the code line, checked by the
// expression checker before OK stores it, a short reference of the language, and the
// common and stage variables to look up and rename. A rename takes effect at once,
// whatever the page's result; the common names are saved to their file at once.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/flow/move_pages.h"
#include "editor/flow/run_code_page_rc.h"
#include "project/val_info.h"


// The length of a code line in the editor, in characters.
constexpr int kCodeLength = 100;

class cRunCodePage : public cCommandPage {
 public:
  explicit cRunCodePage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds();

 protected:
  CommandTable Table() override;
  bool OwnCommand(WORD id, WORD code) override;
  bool CanConfirm() override;
  void AttachOwn() override;

 private:
  // The "_" buttons beside the two combos (the name prompt opens over them).
  cgButton m_CommonRename;
  cgButton m_StageRename;

  // The variables chosen in the two combos (not stored in the command).
  int16_t m_nCommonChoice = 1;
  int16_t m_nStageChoice = 1;
  std::vector<std::string> m_vCommonRows;
  std::vector<std::string> m_vStageRows;
};
