#pragma once
// The project-wide options of the editor: the project options window "プロジェクトオプション"
// (a sheet of the pages "全般" and "継承のデフォルト" over cEdPrjOption, saved to
// PrjOption.dat), the stage options dialog "ステージオプション" (the open stage's undo depth,
// with the undo store made anew, and its wheel direction) and the edit options dialog
// "エディットオプション" (OK and Cancel only).

#include <windows.h>

#include <cstdint>
#include <vector>

#include "editor/controls/input_dialogs.h"
#include "editor/shell/settings_page.h"

class cEdPrjOption;
class cEdStageBase;

// Page "全般": the buttons that open the data sheets of the project's default records, how
// test play finds the game program, and what saving a stage does with its file of an older
// release. Its end runs the main editor's step after the options.
class cPrjGeneralPage : public cSettingsPage {
 public:
  explicit cPrjGeneralPage(const cSettingsContext& context) : m_Context(context) {}
  ~cPrjGeneralPage() override;

  static std::vector<BindingRow<cEdPrjOption>> Table();

  // The data sheets this page opened (0 blocks, 1 characters, 2 items).
  cPropSheet* m_apDataSheet[3] = {};

 protected:
  void BindControls() override;
  ControlStates Rules(const ShownValue& shown, int changedId) const override;
  void OnPageCommand(int id, int code) override;
  void OnPageDestroy() override;

 private:
  void ChooseGameProgram();
  void OpenDataSheet(int kind);

  cSettingsContext m_Context;
};

// Page "継承のデフォルト": the nine default inheritance sources and the 183 default
// inheritance flags (one check box per flag of the nine vectors that the record holds).
class cInheritDefaultPage : public cSettingsPage {
 public:
  explicit cInheritDefaultPage(const cSettingsContext& context) : m_Context(context) {}

  // The rows over the record: the source combos, then the flags it holds.
  static std::vector<BindingRow<cEdPrjOption>> Table(const cEdPrjOption& options);

 protected:
  void BindControls() override;

 private:
  cSettingsContext m_Context;
};

// The check boxes of the nine flag vectors in binding order (blocks "ステージ", "コモン→配置",
// "ステージ→配置", then characters, then items; flag i of a vector binds its column's i-th
// id), ended by -1.
extern const int kInheritCheckIds[184];

class cPrjOptionSheet : public cSettingsSheet {
 public:
  cPrjOptionSheet(cDialog* parent, cWndManager* manager, const cSettingsContext& context)
      : cSettingsSheet(parent, manager, context) {}
  // The pages "全般" and "継承のデフォルト" and the sheet; 0 when it cannot be made.
  int Create();
  // Every page's controls into the record, which is saved to PrjOption.dat.
  void Apply() override;
};

// The stage options dialog, run modally on the open stage (OK 1000, Cancel 1001 and
// Escape as the editor's prompts take them).
class cStageOptionDlg : public cPromptDialog {
 public:
  cStageOptionDlg(cDialog* owner, cWndManager* manager, const cSettingsContext& context);

  static std::vector<BindingRow<cEdStageBase>> Table();

  int OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  void AttachPrompt() override;

 private:
  // OK: the fields stored, the stage marked modified, the undo store made anew for a new
  // depth when the memory allows (else the old depth and a box).
  void Confirm();

  cSettingsContext m_Context;
  cBoundControls m_Bound;
};

// The edit options dialog: OK closes with IDOK and applies nothing (it binds no control),
// Cancel closes with 0.
class cEditOptionDlg : public cPromptDialog {
 public:
  cEditOptionDlg(cDialog* owner, cWndManager* manager);
};

// The general page's rule: the game path is edited only while the search is off.
ControlStates PrjGeneralRules(const ShownValue& shown);
