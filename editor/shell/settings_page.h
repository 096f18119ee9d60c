#pragma once
// What the editor's settings windows share: the project options, the stage settings and
// the system settings are property sheets of pages, beside three modal dialogs (the stage
// options, the edit options, a stage background). Each page or dialog declares its
// controls once in binding tables over the records it edits; its enable rules are plain
// functions of the values the controls show, run after the first display, on activation
// and after every change; every command marks the sheet changed; apply copies the
// controls of the pages that were made into their records.
//
// The windows edit the records and call the main editor's steps named in the context, so
// that a test can open any of them over records of its own.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "editor/controls/dialog_bindings.h"
#include "editor/controls/prop_sheet.h"

class cBgm;
class cEdData;
class cEdEditConfig;
class cEdPrjOption;
class cEdStage;
class cEdSystem;
class cMciSound;
class cStageEditState;

// What an enable rule decides for one control: enabled or not; a check box that a change
// turns off is also cleared.
struct ControlState {
  uint16_t id = 0;
  bool enabled = true;
  bool clear = false;
  bool operator==(const ControlState& other) const {
    return id == other.id && enabled == other.enabled && clear == other.clear;
  }
};
using ControlStates = std::vector<ControlState>;

// The value a control shows: a check box its state, a combo box its position (-1 for
// none), a number edit its number.
using ShownValue = std::function<int(int id)>;

// What the settings windows edit and whom they tell when they close. The main editor
// fills it with the program's records and its steps; an empty step does nothing.
struct cSettingsContext {
  cEdStage* stage = nullptr;
  cStageEditState* editState = nullptr;  // the undo store and the stage-modified flag
  cEdEditConfig* editConfig = nullptr;
  cEdPrjOption* options = nullptr;
  cEdSystem* system = nullptr;
  cBgm* bgm = nullptr;          // the music previews (null: no music plays)
  cMciSound* sound = nullptr;   // the sound previews (null: no sound plays)
  // cMainEditor::RefreshAfterStageChange, AfterDatabaseEdit and AfterOptionsEdit.
  std::function<void()> afterStageChange;
  std::function<void()> afterDatabaseEdit;
  std::function<void()> afterOptionsEdit;
  // The data sheet of the record of a kind (0 blocks, 1 characters, 2 items) that the edit
  // state names, made for the owner, kept in *slot and registered with the manager through
  // it; null: the buttons that open one do nothing.
  cPropSheet* (*openDataSheet)(int kind, cDialog* owner, cWndManager* manager,
                               cPropSheet** slot) = nullptr;
};

// The value a dialog's control shows (ShownValue): a check box's state, a combo box's
// position, an edit's number (0 when it holds none); 0 for a missing control.
int ShownValueOf(HWND dialog, int id);
// Applies the states: a bound control is enabled through its own control (a number edit
// takes its spin along), any other item through its window; a cleared check box is
// unchecked.
void ApplyControlStates(HWND dialog, const cBoundControls& bound, const ControlStates& states);
// The enabled flag of every id, as one state each.
void AddStates(ControlStates& states, std::initializer_list<int> ids, bool enabled);
// Saves the record to the path; on failure the box "<what> <path> の保存に失敗しました！"
// and 0.
int SaveOrReport(HWND owner, cEdData& record, const char* path, const char* what);
// How the full path of a chosen file becomes the text a record stores; false when it has
// no such form (the choice is then not taken).
using ChosenPathForm = bool (*)(const char* chosen, std::string* text);
// The path relative to the project folder (the current folder): ".\wave\a.wav".
bool ProjectRelativePath(const char* chosen, std::string* text);
// The open dialog on the folder with the title, filter and default extension; the chosen
// file in the form given becomes the text of the dialog's edit (its field is written on
// apply). Nothing after Cancel or for a path with no such form.
void ChooseFileInto(HWND dialog, int editId, const char* folder, const char* title,
                    const char* filter, const char* extension,
                    ChosenPathForm form = &ProjectRelativePath);
// Sets a dialog item's text only when it differs, so that an unchanged text sends no
// change notice.
void SetItemTextIfChanged(HWND dialog, int id, const char* text);

class cSettingsSheet;

// One page of a settings sheet.
class cSettingsPage : public cPropPage {
 public:
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The page's enable rules over the values shown; changedId is the control whose value
  // just changed (0 after the first display and on activation).
  void RunRules(int changedId);
  int Shown(int id) const { return ShownValueOf(m_hWnd, id); }
  // Tells the sheet that something changed (PSM_CHANGED).
  void MarkChanged();

  cBoundControls m_Bound;
  // The sheet the page belongs to; a page that answers apply runs the sheet's Apply.
  cSettingsSheet* m_lpOwnerSheet = nullptr;
  int m_bAnswersApply = 0;

 protected:
  // Attaches the page's controls (m_Bound.Bind over its tables, or its own groups).
  virtual void BindControls() = 0;
  // After the first display's refresh, before the rules.
  virtual void AfterFirstDisplay() {}
  virtual ControlStates Rules(const ShownValue& shown, int changedId) const {
    (void)shown;
    (void)changedId;
    return {};
  }
  // A command of the page's own (buttons), after the controls took theirs.
  virtual void OnPageCommand(int id, int code) {
    (void)id;
    (void)code;
  }
  // PSN_APPLY reached the page: the sheet's Apply when the page answers it.
  virtual void OnApply();
  // The page's window is being destroyed.
  virtual void OnPageDestroy() {}
  // Draws the page's previews (after painting and after every command).
  virtual void DrawPreviews() {}

  int m_bInitialising = 0;
};

// A settings sheet that owns its pages: Create makes them in tab order (a page that cannot
// be made ends the editor through the out-of-memory box), then the sheet with its title.
// The sheet's window goes before its pages, so that each page sees its own end.
class cSettingsSheet : public cPropSheet {
 public:
  cSettingsSheet(cDialog* parent, cWndManager* manager, const cSettingsContext& context);
  ~cSettingsSheet() override;

  // Copies the controls of the pages into their records and saves what the sheet edits.
  virtual void Apply() = 0;
  const cSettingsContext& Context() const { return m_Context; }

 protected:
  // Takes the page (null: the out-of-memory end and false) for the template.
  bool AddOwnedPage(cSettingsPage* page, WORD templateId, int answersApply);
  // The sheet window with the title; 0 when a page or the window could not be made.
  int CreateSheet(const char* title);
  // ControlsToData of every page (a page never shown has no controls and copies nothing).
  void PagesToData();

  cSettingsContext m_Context;
  std::vector<std::unique_ptr<cSettingsPage>> m_vPages;
  int m_bPagesFailed = 0;
};
