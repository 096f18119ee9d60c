#pragma once
// The game's stage record: the stage file the editor writes (project/stage.h), read for
// play. Where the editor's cEdStage keeps the placed objects in grids, the game keeps
// them as lists in file order; each record's own cell says where it stands. The
// differences from the editor's reading:
//   - the cell index before each placed record is read and dropped (written as 0);
//   - there are no grids and no resizing;
//   - a stage palette list shorter than 2 gets a plain default entry 1 (the game has no
//     project options, so nothing is copied in and nothing is inherited);
//   - characters drop every flow without conditions, key conditions and commands, even a
//     named one (the editor keeps a flow that has a name);
//   - the settings the play arithmetic divides by or allocates from are brought into
//     range: frame rate 30-120 (else 60), hit-test level 1-19 (else 10), gravity
//     0.1-1.0; a width or height outside 1..512 is a broken file, as in the editor;
//   - scroll limits never go below 0: on a stage narrower than the screen (20 cells) or
//     lower than it (15 cells) the camera holds the stage at the screen's left and top.
// Files the editor writes read to the same values as in the editor.
//
// A replay file (extension rplx_NNN) starts with a stage block in the same layout, so a
// replay also reads as a stage; the rest of the file is the recording.

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/checked.h"
#include "project/palette.h"
#include "project/stage.h"

class cGameStage : public cEdStageBase {
 public:
  cGameStage() { SetDefaultPlay(); }

  // The body of a stage file after its version word: the settings, ranking items,
  // removal areas and stage palette, the placed lists in file order, backgrounds and
  // stage variable names and, from release 173, the end marker (kept in m_nEndMarker,
  // not checked here); then the upgrades of older files and Validate.
  void Read(std::FILE* file) override;
  // Validate, then the body in file layout with every cell index 0.
  void Write(std::FILE* file) override;
  // The game's checks (see above), then Validate and CheckRefs of every palette entry and
  // placed object.
  void Validate();

  // The editor's defaults without a size and without stage variable names: width,
  // height, pitch, shift and the pixel sizes stay 0; the placed lists are empty.
  void SetDefaultPlay();

  // The position in the placed characters of the first player character (graphic cell not
  // 0, control "プレイヤー"), or -1.
  int FindPlayerIndex() const;
  bool HasPlayer() const { return FindPlayerIndex() != -1; }

  // Copies what the start-state stage keeps: the settings, backgrounds, stage variable
  // names, removal areas and ranking items, and the three placed lists; its stage palette
  // is emptied.
  void CopyStartState(const cGameStage& loaded);

  // The body without Validate (the replay block writes a record assembled from two).
  void WriteBody(std::FILE* file);

  cVector<cEdBlock> m_vBlock;  // the placed objects, in file order
  cVector<cEdChara> m_vChara;
  cVector<cEdItem> m_vItem;

  // Not stored: the end marker the last Read found (0 for files without one).
  uint32_t m_nEndMarker = 0;
};

// Writes one stage block into an open replay file: Validate of the play stage; then the
// settings, ranking items and removal areas of the start-state stage, the stage palette
// and placed lists (cell index 0) of the play stage, the backgrounds and stage variable
// names of the start-state stage, and the end marker. The stage's Read reads it back.
void WriteStageToReplay(cGameStage& play, std::FILE* file, const cGameStage& start);

// The game's common palette: read as the editor reads it, except that a list shorter
// than 2 gets a plain default entry 1 and every entry is checked as the game checks the
// stage's records (PadEntries).
class cGameCommonPalette : public cEdCommonPalette {
 public:
  void Read(std::FILE* file) override;
  void PadEntries();
};

// The item checks: an inheritance source outside its palette becomes none, a count of 0
// or less becomes 1, a sound outside the database becomes 0, then the conditions and
// commands; and the commands' database and palette references clamped to the lists.
void ValidateItemRecord(cEdItem& item);
void ClampItemCommandRefs(cEdItem& item);
// The item record of a palette (1 common, 2 stage), or null outside it.
cEdItem* GetPaletteItem(int palette, int index);

// The game's checks of one record, as Validate applies them to stage and palette entries.
void ValidateGameRecord(cEdBlock& record);
void ValidateGameRecord(cEdChara& record);
void ValidateGameRecord(cEdItem& record);

// The two stages of play: the play stage (loaded, then changed by play; its palette is the
// program's stage palette) and the start-state stage (the stage as loaded, to restore and
// for the replay's stage block).
cGameStage& PlayStage();
cGameStage& StartStateStage();
// The game's common palette (the program's common palette).
cGameCommonPalette& GameCommonPalette();

// Whether a file given to the play-stage loader is broken: a stage file as
// IsBrokenStageFile says; a replay file (extension starting with "rplx_") of release 174
// or later when the marker is missing where its stage block ends (its last bytes are the
// recording, not the marker).
bool IsBrokenPlayFile(const char* path);
