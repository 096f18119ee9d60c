#pragma once
// The stage settings window's pages "高度な設定" (frame rate, hit test, the two speed
// switches and the removal of objects off the screen) and "高度な設定2" (the hit boxes, where
// they sit and how test play shows the player's). Both only store what they show.

#include <cstdint>
#include <vector>

#include "editor/shell/settings_page.h"

class cEdStageBase;

class cStageAdvancedPage : public cSettingsPage {
 public:
  explicit cStageAdvancedPage(const cSettingsContext& context) : m_Context(context) {}

  // The rows over the stage: the settings, then the sides and margins of each removal
  // area the stage holds.
  static std::vector<BindingRow<cEdStageBase>> Table(const cEdStageBase& stage);

 protected:
  void BindControls() override;
  ControlStates Rules(const ShownValue& shown, int changedId) const override;

 private:
  cSettingsContext m_Context;
};

// One hit box of "高度な設定2": its label, its width and height edits with their spins,
// its position combo (0 for a box centred always), where its fields lie in the stage, its
// limit and the defaults its label shows.
struct HitBoxRow {
  uint16_t label;
  uint16_t widthId;
  uint16_t widthSpin;
  uint16_t heightId;
  uint16_t heightSpin;
  uint16_t anchorId;
  int32_t* (*box)(cEdStageBase& stage);  // the width, then the height at index + 1
  int index;
  int32_t* (*anchors)(cEdStageBase& stage);
  int anchorIndex;
  int32_t max;
  int defaultWidth;
  int defaultHeight;
  int defaultAnchor;  // -1 without a position
};
extern const HitBoxRow kHitBoxRows[16];

class cStageAdvancedPage2 : public cSettingsPage {
 public:
  explicit cStageAdvancedPage2(const cSettingsContext& context) : m_Context(context) {}

  static std::vector<BindingRow<cEdStageBase>> Table();

 protected:
  void BindControls() override;
  // Each label shows its default once.
  void AfterFirstDisplay() override;
  ControlStates Rules(const ShownValue& shown, int changedId) const override;

 private:
  cSettingsContext m_Context;
};
