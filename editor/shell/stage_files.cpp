/*
 * Carries out the editor's commands for stage files and stage palette files. Each dialog entry
 * point runs an open or save dialog and passes the chosen path to its ...From or ...To
 * counterpart, which can also be called with a path directly. Every stage save first runs
 * PrepareForSave. It then goes either to SaveInPlace, which writes the stage's own file only when
 * the stage is modified, or to SaveUnderPath, where the new path becomes the stage path. All of
 * these share StageEditState: the stage path, the open flag and the stage and common palette
 * modified flags, which AskSaveStage and AskSaveChanges read before anything is replaced or
 * closed.
 */
#include "editor/shell/stage_files.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/error_box.h"
#include "base/file_dialog.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/report.h"
#include "editor/controls/file_helpers.h"
#include "editor/shell/edit_state.h"
#include "project/helpers.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/stage.h"
#include "project/stage_file.h"

// A relative path, so it resolves against the process's current folder, like the relative stage
// paths kept in StageEditState.
const char* const kCommonPaletteFile = "data\\CommonPalette.cpltx";

namespace {

// Shown when a chosen path cannot be made relative; the open or save still carries on after the
// box.
const char kOtherDrive[] =
    "Korvane本体が存在するドライブとステージファイルが存在するドライブとが異なります！\n"
    "Korvaneにおける全てのデータファイルは同一ドライブに保存することを推奨します。";
const char kSaveQuestion[] = "保存確認";
const char kCommonPaletteQuestion[] = "コモンパレットが変更された可能性があります。\n保存しますか？";
const char kLoadStageText[] = "ステージを読み込んでいます...";
const char kLoadStageTitle[] = "ステージの読み込み";
const char kSaveStageText[] = "ステージを保存しています...";
const char kSaveStageTitle[] = "ステージの保存";
const char kChooseToRead[] = "読み込むファイルの選択";
const char kChooseToSave[] = "保存先のファイルの選択";
// The dialogs' filters: the text shown, then the pattern, each ended by a zero byte.
const char kStageFilter[] = "StageFile ( *.stgx_* )\0*.stgx_*\0";
// Same layout as kStageFilter. The stage save dialog builds its own filter instead, so that it
// names only this release's extension.
const char kPaletteFilter[] = "StagePaletteFile ( *.pltx )\0*.pltx\0";

void ShowOtherDrive(HWND owner) { MesBox(owner, kOtherDrive, kErrorCaption, MB_OK); }

void ShowWriteError(HWND owner, const char* what, const char* path) {
  ShowErrorOnF(owner, "%s %s の保存に失敗しました！", what, path);
}

// Before a failed stage or stage palette load ends the editor: a modified common palette
// is offered for saving, then the main window goes.
int EndAfterFailedLoad(HWND owner) {
  // Only Yes and No are offered here: the main window is destroyed whatever the answer, so Cancel
  // would have nothing to keep.
  if (StageEditState().m_bCommonPaletteModified &&
      MesBox(owner, kCommonPaletteQuestion, kSaveQuestion, MB_YESNO) == IDYES) {
    SaveCommonPalette(owner);
  }
  // The main window is ended, not the owner, which may be a dialog. The 0 returned passes the
  // failure on to the caller.
  PlatformDestroyWindow(hMainWnd);
  return 0;
}

// The stage is saved in place when overwrite is 1 and the path is the stage's own file
// under this release's extension. Names compare as Windows compares them: "T.STGX_690"
// is the file "T.stgx_690", and ".\data\..." the file "data\...".
bool SavesInPlace(const std::string& path, int overwrite) {
  const std::string& stagePath = StageEditState().m_strStagePath;
  // An empty stage path, meaning nothing has been opened or saved yet, never saves in place,
  // whatever overwrite is.
  if (overwrite != 1 || stagePath.empty() || !IsSamePath(path, stagePath)) return false;
  // A stage file under an older release's extension is not overwritten; SaveStage then goes
  // through the save dialog with the current extension.
  char extension[kPathBuffer];
  return GetExtension(extension, stagePath.c_str()) &&
         PlatformSameFileName(extension, CurrentStageExtension().c_str());
}

// The warning about a stage without a player, and one player kept.
void PrepareForSave(HWND owner) {
  cEdStage& stage = CurrentStage();
  if (!stage.HasPlayer()) {
    MesBox(owner, "まだプレイヤーが配置されていないので遊ぶことはできません！", "警告", MB_OK);
  }
  // Runs on every save, whether or not the warning appeared, and before the choice between in
  // place and a new path.
  stage.KeepOnePlayer();
}

int SaveInPlace(HWND owner) {
  cStageEditState& state = StageEditState();
  // An unmodified stage writes nothing and still counts as saved (1).
  if (!state.m_bStageModified) return 1;
  state.Listener().ShowProgress(kSaveStageText, kSaveStageTitle);
  const int saved = SaveStageInPlace(CurrentStage(), state.m_strStagePath.c_str());
  // The progress notice is hidden before the result is checked, so the error box never appears
  // while it is up.
  state.Listener().HideProgress();
  if (!saved) {
    ShowWriteError(owner, "ステージファイル", state.m_strStagePath.c_str());
    return 0;
  }
  // Only a successful write clears the flag; after a failure it stays set, so the save questions
  // ask again.
  state.m_bStageModified = 0;
  return 1;
}

// Both paths name the same stage: equal without their extensions, as Windows compares
// names.
bool SameStage(std::string a, std::string b) {
  // For example "data\stgx\stage.stgx_1" and "DATA\STGX\STAGE.stgx_2" both reduce to the same
  // name, so they are one stage in two generations.
  RemoveExtensionStr(a);
  RemoveExtensionStr(b);
  return IsSamePath(a, b);
}

int SaveUnderPath(HWND owner, const std::string& path, int overwrite) {
  cStageEditState& state = StageEditState();
  cEdStage& stage = CurrentStage();
  state.Listener().ShowProgress(kSaveStageText, kSaveStageTitle);
  // Copied before the save, because a successful write replaces the stage path with the new one.
  const std::string previous = state.m_strStagePath;
  const int saved = stage.Save(path.c_str());
  if (saved) {
    std::string relative = path;
    if (!MakeRelativePathStr(relative)) ShowOtherDrive(owner);
    // The new path goes into both the edit state and the stage itself, so later in-place saves and
    // the stage's own path agree.
    state.m_strStagePath = relative;
    stage.m_strPath = relative;
    // The older file of the same stage is moved, kept or deleted by the project option;
    // never the file just written (the stage saved again under its own name, spelt
    // another way or of another generation).
    if (!previous.empty() && overwrite == 1 && SameStage(previous, relative) &&
        !IsSamePath(previous, relative)) {
      HandleOlderStageFile(previous.c_str(), PrjOption().m_nOlderStages);
    }
  }
  // Hidden on both outcomes, before any error box is shown.
  state.Listener().HideProgress();
  if (!saved) {
    ShowWriteError(owner, "ステージファイル", path.c_str());
    return 0;
  }
  state.m_bStageModified = 0;
  return 1;
}

}  // namespace

int SaveCommonPalette(HWND owner) {
  // Always the fixed file, whatever path the stage has.
  if (!CommonPalette().Save(kCommonPaletteFile)) {
    ShowWriteError(owner, "コモンパレット", kCommonPaletteFile);
    return 0;
  }
  StageEditState().m_bCommonPaletteModified = 0;
  return 1;
}

int OpenStage(HWND owner) {
  char path[kPathBuffer];
  if (!OpenFileDialog(owner, path, sizeof path, "data\\stgx", kChooseToRead, kStageFilter,
                      "stgx_*", 0, nullptr)) {
    // On Cancel the stage stays open under its old path, so its file is checked for a rename.
    WarnIfStageRenamed(owner);
    return 0;
  }
  return OpenStageFrom(owner, path);
}

int OpenStageFrom(HWND owner, const char* path) {
  cStageEditState& state = StageEditState();
  // Emptied before the load is tried, so undo entries of the previous stage can never be applied
  // to the new one.
  state.DropUndo();
  state.Listener().ShowProgress(kLoadStageText, kLoadStageTitle);
  char file[kPathBuffer];
  // A null path becomes an empty string, and snprintf cuts a path longer than the buffer instead
  // of overrunning it.
  std::snprintf(file, sizeof file, "%s", path ? path : "");
  if (!MakeRelativePath(file)) ShowOtherDrive(owner);
  const int loaded = LoadStage(file, 0, nullptr);
  state.Listener().HideProgress();
  // The open flag and stage path are set only on success; the failure branch returns before
  // touching them.
  if (!loaded) return EndAfterFailedLoad(owner);
  state.m_bStageOpen = 1;
  state.m_strStagePath = file;
  return 1;
}

int SaveStage(HWND owner, int overwrite) {
  PrepareForSave(owner);
  cStageEditState& state = StageEditState();
  if (SavesInPlace(state.m_strStagePath, overwrite)) return SaveInPlace(owner);
  // Starts empty, so with overwrite other than 1, or with no stage path, the dialog proposes no
  // name.
  char path[kPathBuffer] = "";
  const std::string extension = CurrentStageExtension();
  if (!state.m_strStagePath.empty() && overwrite == 1) {
    // For example, a stage path "data\stgx\a.stgx_1" with this release's extension "stgx_2"
    // proposes "data\stgx\a.stgx_2", which SaveUnderPath then treats as the same stage.
    ChangeExtension(path, state.m_strStagePath.c_str(), extension.c_str());
  }
  std::string filter = "StageFile ( *." + extension + " )";
  // Appending '\0' as a character keeps each separator inside the std::string, where a zero inside
  // a string literal would end the text. The result is "StageFile ( *.stgx_2 )\0*.stgx_2\0".
  filter += '\0';
  filter += "*." + extension;
  filter += '\0';
  if (!SaveFileDialog(owner, path, "data\\stgx\\", kChooseToSave, filter.c_str(),
                      extension.c_str(), 1)) {
    WarnIfStageRenamed(owner);
    return 0;
  }
  // SaveUnderPath is called directly, because PrepareForSave has already run and SaveStageTo would
  // warn a second time.
  return SaveUnderPath(owner, path, overwrite);
}

int SaveStageTo(HWND owner, const char* path, int overwrite) {
  PrepareForSave(owner);
  // A null path is taken as an empty one.
  const std::string chosen = path ? path : "";
  if (SavesInPlace(chosen, overwrite)) return SaveInPlace(owner);
  return SaveUnderPath(owner, chosen, overwrite);
}

int LoadStagePaletteFile(HWND owner) {
  char path[kPathBuffer];
  if (!OpenFileDialog(owner, path, sizeof path, "data\\pltx", kChooseToRead, kPaletteFilter,
                      "pltx", 0, nullptr)) {
    return 0;
  }
  return LoadStagePaletteFrom(owner, path);
}

int LoadStagePaletteFrom(HWND owner, const char* path) {
  // On failure the load error box names the path, then EndAfterFailedLoad ends the editor and its
  // 0 is returned.
  if (!LoadStagePalette(CurrentStage(), path, 0)) {
    ShowLoadError(path);
    return EndAfterFailedLoad(owner);
  }
  StageEditState().m_bStageModified = 0;
  return 1;
}

int SaveStagePaletteFile(HWND owner) {
  char path[kPathBuffer] = "";
  if (!SaveFileDialog(owner, path, "data\\pltx\\", kChooseToSave, kPaletteFilter, "pltx", 0)) {
    return 0;
  }
  return SaveStagePaletteTo(owner, path);
}

int SaveStagePaletteTo(HWND owner, const char* path) {
  // No modified flag is touched by a stage palette save, whether it succeeds or fails.
  if (!SaveStagePalette(CurrentStage(), path)) {
    ShowWriteError(owner, "ステージパレット", path);
    return 0;
  }
  return 1;
}

int AskSaveStage(HWND owner) {
  cStageEditState& state = StageEditState();
  // Nothing is asked when no stage is open or the open stage is unmodified; the caller may go on
  // (1).
  if (!state.m_bStageOpen || !state.m_bStageModified) return 1;
  switch (MesBox(owner, "ステージが変更された可能性があります。\n保存しますか？", kSaveQuestion,
                 MB_YESNOCANCEL)) {
    case IDCANCEL:
      return 0;
    case IDYES: {
      const int saved = SaveStage(owner, 1);
      // The title is refreshed whether or not the save worked, so it matches the modified flag as
      // it now stands.
      if (saved) state.m_bStageModified = 0;
      state.Listener().UpdateTitle();
      return saved;
    }
    // No, or any other answer, lets the caller go on with the changes unsaved.
    default:
      return 1;
  }
}

int AskSaveChanges(HWND owner) {
  // A Cancel or a failed stage save stops here, before the common palette is asked about.
  if (!AskSaveStage(owner)) return 0;
  if (StageEditState().m_bCommonPaletteModified) {
    switch (MesBox(owner, kCommonPaletteQuestion, kSaveQuestion, MB_YESNOCANCEL)) {
      case IDCANCEL:
        return 0;
      case IDYES:
        // The palette save's result is returned, so a failed write keeps the editor open.
        return SaveCommonPalette(owner);
      default:
        break;
    }
  }
  return 1;
}

void WarnIfStageRenamed(HWND owner) {
  const std::string& path = StageEditState().m_strStagePath;
  // With no stage path there is no file to look for and no warning.
  if (path.empty()) return;
  std::string folder = path;
  // The path is split into folder, name and ".ext" so that SearchPathA looks in that folder only;
  // a path without a folder searches the current folder ".".
  CutToFolder(folder);
  std::string name = path;
  StripPath(name);
  char extension[kPathBuffer] = "";
  std::string dotted;
  // A path without an extension passes null to SearchPathA rather than a lone ".".
  if (GetExtension(extension, path.c_str())) dotted = std::string(".") + extension;
  char found[kPathBuffer];
  // SearchPathA returns 0 when the file is not found, or when the search fails in any other way,
  // and either case brings up the warning.
  if (::SearchPathA(folder.empty() ? "." : folder.c_str(), name.c_str(),
                    dotted.empty() ? nullptr : dotted.c_str(), sizeof found, found,
                    nullptr) == 0) {
    MesBox(owner,
           "現在編集中のステージのファイル名が変更された可能性があります。\nステージファイル"
           "を開き直さないとデータの上書き保存やテストプレイに失敗する可能性があります。",
           "警告", MB_OK);
  }
}
