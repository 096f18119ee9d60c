#pragma once
// The stage settings window "ステージの設定": a sheet of the pages "基本設定" (this file),
// "高度な設定" and "高度な設定2" (stage_settings_advanced.h) over the open stage. The basic
// page edits the stage's name, scrolling, time, gravity, immunity times, music, banners,
// ranking items and background layers, and changes its size: its memory report tells what
// the undo store will need, its apply resizes the stage when the memory allows.

#include <cstdint>
#include <string>
#include <vector>

#include "base/checked.h"
#include "editor/controls/list.h"
#include "editor/shell/settings_page.h"
#include "editor/shell/stage_settings_advanced.h"
#include "editor/shell/stage_settings_background.h"
#include "project/stage.h"

class cEdEditConfig;

// The size the basic page shows; it reaches the stage only through the size change.
struct StageSizeFields {
  int32_t width = 0;
  int32_t height = 0;
};

class cStageBasicPage : public cSettingsPage {
 public:
  explicit cStageBasicPage(const cSettingsContext& context);
  ~cStageBasicPage() override;

  // The rows over the stage (the ranking items it holds), the editor configuration and
  // the page's size.
  static std::vector<BindingRow<cEdStageBase>> StageTable(
      const cEdStageBase& stage, const std::vector<std::string>* bgmNames);
  static std::vector<BindingRow<cEdEditConfig>> ConfigTable();
  static std::vector<BindingRow<StageSizeFields>> SizeTable();

  // The page's part of the sheet's apply: the controls into the stage and the editor
  // configuration (saved), then the size change.
  void Apply();

  StageSizeFields m_Size;
  cVector<cEdBackground> m_vWorkBackgrounds;
  cgList<cEdBackground> m_Backgrounds;
  std::vector<std::string> m_vBgmNames;
  cBackgroundDlg* m_lpBackgroundDlg = nullptr;

 protected:
  void BindControls() override;
  void AfterFirstDisplay() override;
  ControlStates Rules(const ShownValue& shown, int changedId) const override;
  void OnPageCommand(int id, int code) override;
  void OnApply() override;
  void OnPageDestroy() override;
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The undo store emptied, then what two levels at the typed size need against what the
  // memory holds, and the depth note.
  void ShowMemoryReport();
  void ShowHiddenWidths();
  void PlayMusic();
  void ResizeStage(int width, int height);

  cSettingsContext m_Context;
};

class cStageSettingSheet : public cSettingsSheet {
 public:
  cStageSettingSheet(cDialog* parent, cWndManager* manager, const cSettingsContext& context)
      : cSettingsSheet(parent, manager, context) {}
  // The pages 144, 241 and 242 and the sheet; 0 when it cannot be made.
  int Create();
  // The basic page's apply, then the controls of the two other pages into the stage.
  void Apply() override;

  cStageBasicPage* m_lpBasic = nullptr;
  cStageAdvancedPage* m_lpAdvanced = nullptr;
  cStageAdvancedPage2* m_lpAdvanced2 = nullptr;
};
