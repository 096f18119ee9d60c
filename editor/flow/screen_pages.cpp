/*
 * Builds the two screen command pages from binding tables. On the colour page, UpdateView grays
 * out the colour track bars and the flash controls while the return to the normal colour is
 * ticked, and clicking that box unticks the flash. Redraw paints a swatch from the red, green and
 * blue bars.
 */
#include "editor/flow/screen_pages.h"

#include <commctrl.h>

#include "editor/controls/number_edit.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/screen_pages_rc.h"
#include "project/vocab.h"

namespace {

// The parameters of a screen-colour command.
enum : int { kRed, kGreen, kBlue, kStrength, kRestore, kTime, kFlash, kFlashCount };

// These are the four track bars that UpdateView disables together while restoring.
constexpr unsigned kColorBars[] = {IDC_COLOR_RED, IDC_COLOR_GREEN, IDC_COLOR_BLUE,
                                   IDC_COLOR_STRENGTH};

}  // namespace

// ---- "画面の色を変更" ---------------------------------------------------------------------

cScreenColorPage::cScreenColorPage(const CommandPageArgs& args)
    : cCommandPage(IDD_SCREEN_COLOR, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, NoTimeNewRow(1, {})) {
  // The swatch is a 32 by 32 canvas.
  m_Swatch.InitBinding(IDC_COLOR_SWATCH, 32, 32);
}

// Each track bar is paired with the number edit named in its last argument. The colour bars run
// from 0 to 255 and the strength from 0 to 100.
CommandTable cScreenColorPage::Table() {
  using R = cEdCommand;
  return {
      SliderRowAt<R>(IDC_COLOR_RED, ParamAt(kRed), 0, 255, 30, 1, IDC_COLOR_RED_EDIT),
      SliderRowAt<R>(IDC_COLOR_GREEN, ParamAt(kGreen), 0, 255, 30, 1, IDC_COLOR_GREEN_EDIT),
      SliderRowAt<R>(IDC_COLOR_BLUE, ParamAt(kBlue), 0, 255, 30, 1, IDC_COLOR_BLUE_EDIT),
      SliderRowAt<R>(IDC_COLOR_STRENGTH, ParamAt(kStrength), 0, 100, 10, 1,
                     IDC_COLOR_STRENGTH_EDIT),
      CheckRowAt<R>(IDC_COLOR_RESTORE, ParamAt(kRestore)),
      EditRowAt<R>(IDC_CMD_TIME, ParamAt(kTime), 0, 999, IDC_CMD_TIME_SPIN),
      CheckRowAt<R>(IDC_COLOR_FLASH, ParamAt(kFlash)),
      // A new command's count 0 shows, and is stored, as 1.
      EditRowAt<R>(IDC_COLOR_FLASH_COUNT, ParamAt(kFlashCount), 1, 99,
                   IDC_COLOR_FLASH_COUNT_SPIN),
  };
}

std::vector<uint16_t> cScreenColorPage::BoundIds() {
  // The swatch is not a table row, so its id is added by hand.
  std::vector<uint16_t> ids = TableIds(Table());
  ids.push_back(IDC_COLOR_SWATCH);
  return ids;
}

void cScreenColorPage::AttachOwn() { AttachControl(this, m_Swatch); }

void cScreenColorPage::UpdateView() {
  auto* restore = BoundAt<cCheck<int32_t>>(IDC_COLOR_RESTORE);
  auto* flash = BoundAt<cCheck<int32_t>>(IDC_COLOR_FLASH);
  auto* count = BoundAt<cEditVal<int32_t>>(IDC_COLOR_FLASH_COUNT);
  // If any of the three controls is missing, nothing is enabled or disabled.
  if (!restore || !flash || !count) return;
  const bool restoring = restore->GetCheck() == BST_CHECKED;
  for (unsigned id : kColorBars) {
    // A track bar that is not bound is skipped.
    if (cControl* bar = m_Bound.Find(id)) bar->Enable(restoring ? 0 : 1);
  }
  flash->Enable(restoring ? 0 : 1);
  // The count is enabled only when the page is not restoring and the flash is ticked.
  count->Enable(!restoring && flash->GetCheck() == BST_CHECKED ? 1 : 0);
}

// Ticking the return clears the flash; a stored command that holds both keeps them until
// the author ticks it.
bool cScreenColorPage::OwnCommand(WORD id, WORD code) {
  // Only a click on the return box is acted on here.
  if (id != IDC_COLOR_RESTORE || code != BN_CLICKED) return false;
  auto* restore = BoundAt<cCheck<int32_t>>(IDC_COLOR_RESTORE);
  auto* flash = BoundAt<cCheck<int32_t>>(IDC_COLOR_FLASH);
  // Only ticking clears the flash; unticking the return leaves the flash as it is.
  if (restore && flash && restore->GetCheck() == BST_CHECKED) flash->SetCheck(BST_UNCHECKED);
  // False is returned even after acting, so the click is reported as not handled here.
  return false;
}

// Redraw always paints the swatch.
void cScreenColorPage::Redraw() { DrawSwatch(IDC_COLOR_SWATCH); }

void cScreenColorPage::DrawSwatch(unsigned canvasId) {
  cCanvas& canvas = m_Swatch.m_Ctrl;
  // The method does nothing for another canvas id, or before the swatch has a device context.
  if (canvas.m_nId != canvasId || !canvas.m_Window.m_hDC) return;
  auto position = [this](unsigned id) {
    auto* bar = BoundAt<cSlider>(id);
    // A missing bar counts as position 0, so its channel is black.
    return bar ? bar->GetPos() : 0;
  };
  const int red = position(IDC_COLOR_RED);
  const int green = position(IDC_COLOR_GREEN);
  const int blue = position(IDC_COLOR_BLUE);
  // The strength bar does not change the swatch.
  canvas.m_Back.Clear(RGB(red, green, blue));
  canvas.Blt();
}

// ---- "背景の変更" ----------------------------------------------------------------------

cBackgroundChangePage::cBackgroundChangePage(const CommandPageArgs& args)
    : cCommandPage(IDD_BACKGROUND, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, NoTimeNewRow(1, {NewValue(ParamAt(0), 1)})) {}

CommandTable cBackgroundChangePage::Table() {
  using R = cEdCommand;
  // The layer runs from 1 to 8, as the new command's default of 1 does. The mode's value is its
  // position in ShowHideNames.
  return {
      EditRowAt<R>(IDC_BACK_LAYER, ParamAt(0), 1, 8, IDC_BACK_LAYER_SPIN),
      ComboRowAt<R>(IDC_BACK_MODE, ParamAt(1), ShowHideNames, 0),
  };
}

std::vector<BindingTableInfo> ScreenPageBindingTables() {
  // Each page is built with empty arguments only to collect its ids.
  const CommandPageArgs none;
  return {
      CommandPageTemplate(IDD_SCREEN_COLOR, "画面の色を変更", cScreenColorPage(none).BoundIds()),
      CommandPageTemplate(IDD_BACKGROUND, "背景の変更", cBackgroundChangePage(none).BoundIds()),
  };
}
