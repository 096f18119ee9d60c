#pragma once
// The pages of the screen commands:
// - "画面の色を変更" (template 238): the colour in three track bars, its strength in a
//   fourth, each with a number edit showing its position, and a swatch of the colour that
//   follows the track bars while they move (the strength is not shown); or the return to
//   the normal colour, which takes the colour and the flashes away; the time of the
//   change; the flashes and their count.
// - "背景の変更" (template 240): a background layer 1 to 8 shown, hidden or toggled.
// Neither page has a time of its own: a new command gets time 0 and runs in parallel.

#include <cstdint>
#include <vector>

#include "editor/controls/binding.h"
#include "editor/controls/dialog_bindings.h"
#include "editor/flow/command_page.h"

class cScreenColorPage : public cCommandPage {
 public:
  explicit cScreenColorPage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds();

  // Fills the canvas with the colour of the red, green and blue track bars' positions.
  void DrawSwatch(unsigned canvasId);

 protected:
  CommandTable Table() override;
  void AttachOwn() override;
  void UpdateView() override;
  bool OwnCommand(WORD id, WORD code) override;
  void Redraw() override;

 private:
  cgCanvas m_Swatch;
};

class cBackgroundChangePage : public cCommandPage {
 public:
  explicit cBackgroundChangePage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds() { return TableIds(Table()); }

 protected:
  CommandTable Table() override;
};

// The templates of these pages with the ids their code binds or touches.
std::vector<BindingTableInfo> ScreenPageBindingTables();
