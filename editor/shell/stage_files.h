#pragma once
// The editor's side of stage files: opening a stage, saving it in place (with its backup
// in data\work\) or under a new name (with the project option that moves, keeps or
// deletes the file of an older release), loading and saving a stage palette file, the
// save questions before a stage is replaced or the editor closes, and the warnings about
// a renamed stage file and a file on another drive. The formats and the loading belong to
// project/ (stage_file.h, palette.h); the paths are relative to the project folder.
//
// The functions act on the editor's stage (CurrentStage()), its common palette and its
// editing state (StageEditState()); boxes go through MesBox with the owner window, the
// progress notices through the state's listener. A failed write shows an error box,
// keeps the modified flag and returns 0. A stage or stage palette that fails to load ends
// the editor: a modified common palette is offered for saving first, then the main window
// (hMainWnd) is destroyed.

#include <windows.h>

#include <string>

// The common palette's file.
extern const char* const kCommonPaletteFile;  // "data\CommonPalette.cpltx"

// Writes the common palette and clears its modified flag; a failed write shows the error
// box and keeps the flag (0).
int SaveCommonPalette(HWND owner);

// The open dialog on data\stgx (Cancel warns about a renamed stage and returns 0), then
// OpenStageFrom.
int OpenStage(HWND owner);
// Opens the stage at a path: the undo store emptied, the path made relative to the
// project folder (a file on another drive keeps its absolute path after the drive box),
// the stage loaded (its loader shows what failed). 1 with the stage open under that path;
// 0 after a failed load, which ends the editor.
int OpenStageFrom(HWND owner, const char* path);

// Saves the stage: first the warning when no player is placed, and one player kept. With
// overwrite 1 and a stage path of this release's extension the stage is saved in place
// (nothing is written while it is unmodified); otherwise the save dialog proposes the path
// under this release's extension (overwrite 1) or nothing, and SaveStageTo saves there.
// 1 when saved or nothing needed saving; 0 after Cancel or a failed write.
int SaveStage(HWND owner, int overwrite);
// The save with the place chosen: in place when the path is the stage's own file of this
// release's extension and overwrite is 1, else under the path, which then becomes the
// stage path (names compare as Windows compares them, in either case). Saving the stage
// under its name with this release's extension (overwrite 1) handles its file of an older
// generation by the project option; the file just written is never touched. The player
// warning comes first as in SaveStage.
int SaveStageTo(HWND owner, const char* path, int overwrite);

// The open dialog on data\pltx, then LoadStagePaletteFrom (0 after Cancel).
int LoadStagePaletteFile(HWND owner);
// Reads a stage palette file into the stage's palette (placed objects re-apply their
// inheritance): 1 with the stage-modified flag cleared (the caller marks it modified);
// a file that cannot be read is named in the load error box and ends the editor (0).
int LoadStagePaletteFrom(HWND owner, const char* path);
// The save dialog on data\pltx, then SaveStagePaletteTo (0 after Cancel).
int SaveStagePaletteFile(HWND owner);
// Writes the stage's palette lists to a stage palette file; a failed write shows the
// error box (0).
int SaveStagePaletteTo(HWND owner, const char* path);

// The question before a modified open stage is closed or replaced: "保存確認" with Yes,
// No and Cancel. Yes saves (SaveStage with overwrite 1) and the title follows. 0 after
// Cancel or a save that did not happen (the stage stays as it is); 1 otherwise, also
// without a modified stage.
int AskSaveStage(HWND owner);
// Before the editor closes: AskSaveStage, then the same question for a modified common
// palette (Yes saves it). 0 keeps the editor open.
int AskSaveChanges(HWND owner);

// The warning "警告" when the stage file is no longer where the stage path says (renamed
// or moved), so that saving in place or test play would fail.
void WarnIfStageRenamed(HWND owner);
