#pragma once
// The new stage dialog (template 247, "ステージの新規作成"): the open stage is replaced by
// a new one, a copy of a template stage file (its newest generation) or the default
// stage, whose stage palette is kept, emptied, copied from the common palette or read
// from a stage palette file. Its three settings are the editor configuration's and are
// saved each time a stage is made, so the dialog opens with the last choice.
//
// The new stage is made on a record of its own and replaces the open stage only when
// everything it needs was read: a template or a stage palette file that cannot be read
// leaves the open stage, its path and its undo store as they were.

#include <windows.h>

#include <string>

#include "editor/controls/binding.h"
#include "editor/controls/input_dialogs.h"

// Control ids of template 247.
enum : int {
  kIdTemplatePath = 1247,
  kIdTemplateBrowse = 1248,
  kIdPaletteMode = 1310,
  kIdPaletteFile = 1311,
  kIdPaletteBrowse = 1312,
};
constexpr WORD kNewStageTemplate = 247;

// The palette modes (combo 1310).
enum NewStagePalette {
  kKeepTemplatePalette = 0,  // "上記ステージのパレットをそのまま使用"
  kEmptyPalette = 1,         // "データなし"
  kCommonPaletteCopy = 2,    // "コモンパレットをコピー"
  kPaletteFromFile = 3,      // "ステージパレットファイルからコピー"
};

// With a stage open, the question "新規作成の確認"; true to go on (also without a stage).
bool ConfirmNewStage(HWND owner);
// The stage made from the editor configuration's choice (the notice shown meanwhile
// through the editing state's listener), with the stage open and no path, and the
// configuration saved: 1. 0 after the box of a stage palette file that does not exist or
// cannot be read, or of a template that cannot be read; the open stage is unchanged then.
int MakeNewStage(HWND owner);

class cNewStageDlg : public cPromptDialog {
 public:
  cNewStageDlg(cDialog* owner, cWndManager* manager);

  int OnCommand(WPARAM wParam, LPARAM lParam) override;
  void AttachPrompt() override;

  // The palette file and its button only for the mode that reads one.
  void ApplyEnableRule();

  cgTextEdit m_Template;
  cgCombo<int32_t> m_Mode;
  cgTextEdit m_PaletteFile;

 private:
  // A file dialog whose choice, made relative, becomes the text of the edit.
  void Browse(int editId, const char* folder, const char* title, const char* filter,
              const char* extension);
};
