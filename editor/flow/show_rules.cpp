/*
 * Turns what each show page's controls display into a PageView: a list of control ids with their
 * enable states, pushed in order by Set. The message and picture pages also add the display time
 * rule. The functions are stateless, and cShowPage::ApplyView applies the list in order.
 */
#include "editor/flow/show_rules.h"

#include "editor/flow/show_pages_rc.h"

namespace {

void Set(PageView& view, std::initializer_list<uint16_t> ids, bool on) {
  for (uint16_t id : ids) view.enables.push_back({id, on});
}

// The follow check, the time edit and the pause check are the controls that the shared display
// time rule decides on both pages.
constexpr DisplayTimeIds kTimeIds = {IDC_SHOW_FOLLOW, IDC_SHOW_TIME, IDC_SHOW_PAUSE};

}  // namespace

PageView MessageView(const MessageShown& shown) {
  PageView view;
  if (shown.erase) {
    Set(view,
        {IDC_MSG_TEXT, IDC_MSG_SHOW_VARS, IDC_MSG_AUTO_UPDATE, IDC_MSG_INTERVAL, IDC_MSG_FRAME,
         IDC_SHOW_POS, IDC_SHOW_X, IDC_SHOW_Y, IDC_SHOW_OFFSET_X, IDC_SHOW_OFFSET_Y,
         IDC_MSG_KEEP_INSIDE, IDC_SHOW_FOLLOW, IDC_SHOW_DURATION, IDC_SHOW_TIME, IDC_SHOW_PAUSE},
        false);
  } else {
    Set(view,
        {IDC_MSG_TEXT, IDC_MSG_SHOW_VARS, IDC_MSG_FRAME, IDC_SHOW_POS, IDC_SHOW_OFFSET_X,
         IDC_SHOW_OFFSET_Y, IDC_MSG_KEEP_INSIDE, IDC_SHOW_DURATION},
        true);
    // With the variable display ticked but automatic update not ticked, the update check is
    // enabled and the interval is disabled.
    Set(view, {IDC_MSG_AUTO_UPDATE}, shown.showVars);
    Set(view, {IDC_MSG_INTERVAL}, shown.showVars && shown.autoUpdate);
    Set(view, {IDC_SHOW_X, IDC_SHOW_Y},
        PlacementTakesCoordinates(Placement::kMessage, shown.position));
    AddDisplayTimeRule(view, kTimeIds, shown.timeMode);
  }
  Set(view, {IDC_MSG_ID}, shown.idOn);
  return view;
}

PageView EffectRunView(int effect, int position) {
  PageView view;
  if (effect != 0) {
    Set(view, {IDC_SHOW_POS, IDC_SHOW_OFFSET_X, IDC_SHOW_OFFSET_Y, IDC_SHOW_SCALE, IDC_SHOW_PAUSE},
        true);
    Set(view, {IDC_SHOW_X, IDC_SHOW_Y}, PlacementTakesCoordinates(Placement::kEffect, position));
  } else {
    Set(view,
        {IDC_SHOW_POS, IDC_SHOW_X, IDC_SHOW_Y, IDC_SHOW_OFFSET_X, IDC_SHOW_OFFSET_Y,
         IDC_SHOW_SCALE, IDC_SHOW_PAUSE},
        false);
  }
  return view;
}

PageView PictureShowView(const PictureShown& shown) {
  PageView view;
  if (shown.picture != 0) {
    Set(view,
        {IDC_SHOW_POS, IDC_SHOW_OFFSET_X, IDC_SHOW_OFFSET_Y, IDC_PICTURE_FRONT, IDC_SHOW_SCALE,
         IDC_SHOW_DURATION},
        true);
    Set(view, {IDC_SHOW_X, IDC_SHOW_Y},
        PlacementTakesCoordinates(Placement::kEffect, shown.position));
    AddDisplayTimeRule(view, kTimeIds, shown.timeMode);
  } else {
    // The follow, time and pause controls, which the time rule sets when a picture is chosen, are
    // disabled here along with the rest.
    Set(view,
        {IDC_SHOW_POS, IDC_SHOW_X, IDC_SHOW_Y, IDC_SHOW_OFFSET_X, IDC_SHOW_OFFSET_Y,
         IDC_PICTURE_FRONT, IDC_SHOW_FOLLOW, IDC_SHOW_SCALE, IDC_SHOW_DURATION, IDC_SHOW_TIME,
         IDC_SHOW_PAUSE},
        false);
  }
  Set(view, {IDC_PICTURE_ID}, shown.idOn);
  return view;
}
