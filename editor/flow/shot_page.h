#pragma once
// Type 11 "ショット" (template 209): the command's time group, animation, sound and
// off-screen flag, and its shot record: the picture with a live 16 × 16 preview and the
// shot picker, the formation and the move type that each relabel three parameter edits
// (formation_group.h), the launch, flight and hit settings, and the item the shot yields
// from a palette (palette_source_combos.h). A new command gets a shot record with the
// page's defaults; an existing command without one shows the default record.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/controls/binding.h"
#include "editor/flow/command_page.h"
#include "editor/flow/formation_group.h"

class cShotPage : public cCommandPage {
 public:
  explicit cShotPage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds();

  // The preview after every message the dialog handles.
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  int FormationShown() const { return m_Formation.LastShown(); }
  int MoveTypeShown() const { return m_MoveType.LastShown(); }

 protected:
  CommandTable Table() override;
  void AttachOwn() override;
  void InitView() override;
  void UpdateView() override;
  bool OwnCommand(WORD id, WORD code) override;

 private:
  void ApplyFormation();
  void ApplyShotMoveType();
  // Draws the picture typed in the graphic edit into the preview, cut to the shot sheet.
  void DrawShotPreview();
  void PickGraphic();

  cRelabelGroup m_Formation;
  cRelabelGroup m_MoveType;
  std::vector<std::string> m_vEffectNames;
  std::vector<std::string> m_vItemNames;
  cgCanvas m_Preview;
  cgButton m_Pick;
};

// The shot page's template with the ids its code binds or touches.
std::vector<BindingTableInfo> ShotPageBindingTables();
