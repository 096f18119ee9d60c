#pragma once
// The editor's project: its global records that only the editor holds (the editor
// configuration, the common variable names, the conversion palette), the load of the
// whole project at start-up with the pictures it draws with, the character-exclusive
// pictures (the database editors load them again after a change), and the stage open at
// the last exit.

#include <memory>
#include <vector>

#include "base/checked.h"
#include "editor/controls/bmp_palette.h"
#include "editor/controls/dib_dc.h"
#include "project/anime_data.h"
#include "project/edit_config.h"
#include "project/val_info.h"

// The editor's configuration (e_data\EditConfig.dat).
cEdEditConfig& EditConfig();
// The common variable names (data\GValInfo.dat).
cVector<cEdValInfo>& CommonVariableNames();
// The second palette of the project (bmp\plt\Palette2.bmp), the bitmap conversion's.
PaletteColor* SecondPalette();

// Loads the project, every failure ending the load at once with 0: the common variable
// names, the ten databases, System.dat, the common palette, the project options and the
// world map (a file that cannot be read is named in the load error box); the default
// stage copied from default\stgx\ when data\stgx\ holds none; the main palette with its
// key colour and the black the masks use, the second palette, the project's transparent
// colour; the 33 picture slots ("%s が読み込めません！" for a slot that cannot be
// loaded, but for the stage background and the world map background, which may be
// missing) with the pickers' sheets built from them; the character-exclusive pictures.
// No stage is open afterwards. 1 on success.
int LoadProject();

// Two surfaces per entry of the character-exclusive bitmap database: entry n's file in
// 2n (8-bit), mirrored by its cells (32 pixels, or the large-cell multiplier × 32; a
// multiplier outside 1..16 counts as 1) in 2n + 1; entry 0 and entries without a file
// keep empty surfaces. The surfaces held before are released. 0 after
// "%s の読み込みに失敗！" for a file that cannot be loaded.
int LoadCharaExcBitmaps(std::vector<std::unique_ptr<cDibDC>>& surfaces,
                        const cVector<cEdBmpCharaExc>& entries);

// Opens the stage of the last exit: an empty path opens none; otherwise a broken file is
// repaired from its backup first, then the stage loads (open, under its path) or, when it
// cannot, a default stage of 32 × 32 cells stays, not open and without a path. The undo
// store is made anew for the stage either way. 1 when a stage was opened.
int ReopenLastStage(const char* path);
