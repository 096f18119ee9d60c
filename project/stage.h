#pragma once
// A stage: a grid of 32 × 32 cells on which blocks, characters and items are placed, with
// its settings (size, scrolling, time limit, gravity, hit-test precision, music, status
// and ranking options, hit boxes, removal of objects that leave the screen), its own
// stage palette, its background layers and the names of its stage variables. The stage
// file (tag stgx) is its serialised form:
//
//   version; settings block; ranking items (int vector); five removal areas (blocks);
//   stage palette: block, character and item lists; placed blocks, characters and items,
//   each as uint32 n and n × (uint32 cell index, record); backgrounds (list); stage
//   variable names (list); end marker 0x075BCD15 (from release 173 on).
//
// cEdStageBase holds everything both programs read the same way: the settings, ranking
// items, removal areas, stage palette, backgrounds and variable names, their reading and
// writing, the upgrades of older files and the checks of the settings. cEdStage, the
// editor's record, adds the three placement grids (pitch × height cells, cell (x, y) at
// (y << shift) + x); a build that keeps the placed objects as lists in file order reads
// the same file through the same steps and differs only in the placed parts.
//
// Every record of a stage that names "the stage palette" (kPaletteStage) means that
// stage's own palette: while a stage reads, writes, checks or refreshes its records, its
// palette lists are the stage palette of DataContext().

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/checked.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/data_context.h"
#include "project/ed_data.h"
#include "project/item.h"
#include "project/palette.h"
#include "project/val_info.h"

// The releases at which the stage file changed, oldest first (a gate "from N" holds for
// files of release N or later).
// cEdBackground: the scroll speeds and auto-scroll switches (older files hold two 4-byte
// values in place of the speeds).
constexpr int kVersionBackgroundSpeeds = 61;
// cEdBackground: shown from the start, and the auto-scroll offsets (files of release 61
// hold two 4-byte values in place of the offsets).
constexpr int kVersionBackgroundOffsets = 62;
// cEdStageParam: the right, top and bottom switches.
constexpr int kVersionStageParamSwitches = 125;
// The flying boxes against characters and the character-box anchors.
constexpr int kVersionStageFlyingBoxes = 155;
// The BGM loop switch.
constexpr int kVersionStageBgmLoop = 166;
// The end marker closes the file.
constexpr int kVersionStageEndMarker = 173;
// From this release on a missing end marker means a broken file.
constexpr int kVersionStageMarkerChecked = 174;
// Five ranking items (remaining HP and SP added).
constexpr int kVersionStageRankingItems = 181;
// The status window switch.
constexpr int kVersionStageStatusWindow = 183;
// The switch that skips the decide key after a clear.
constexpr int kVersionStageSkipDecide = 184;
// The switch that keeps unchanged music playing.
constexpr int kVersionStageKeepBgm = 199;
// The boxes against blocks, their anchors, display and colours.
constexpr int kVersionStageBlockBoxes = 200;
// The mouse-wheel direction (not stored) starts horizontal for older files.
constexpr int kVersionStageWheel = 208;
// The "READY" image switch.
constexpr int kVersionStageReady = 225;

// The value that closes every stage file of release 173 or later.
constexpr uint32_t kStageEndMarker = 0x075BCD15;

// The sizes a stage may have, in cells. The settings dialog offers 20-512 × 15-512; a
// file holding a size outside these limits is broken.
constexpr int kMaxStageSize = 512;

// The removal area of one class of objects: an object further out than the screen edge
// plus the margin (in blocks, 0-99) on a side whose switch is set is removed.
class cEdStageParam : public cEdData {
 public:
  void RegisterFields(int version) override;

  int32_t m_bLeft = 0;
  int32_t m_bRight = 0;  // from 125, as the top and bottom switches
  int32_t m_bTop = 0;
  int32_t m_bBottom = 0;
  int32_t m_nLeft = 0;
  int32_t m_nRight = 0;
  int32_t m_nTop = 0;
  int32_t m_nBottom = 0;
};

// One background layer.
class cEdBackground : public cEdData {
 public:
  cEdBackground() { SetDefault(); }
  // Shown from the start, an image (not a colour fill), colour 16, scroll speeds 0.1.
  void SetDefault();
  void RegisterFields(int version) override;

  int32_t m_bShow = 0;       // from 62: shown from the start
  int32_t m_bFillColor = 0;  // 0 image, 1 colour
  int32_t m_nColor = 0;      // colour number 16-207
  int32_t m_bFront = 0;      // drawn in front of the characters
  double m_dScrollX = 0;     // from 61: -640 to 640; 1.00 moves with the player
  double m_dScrollY = 0;     // from 61: -480 to 480
  int32_t m_bAutoScrollX = 0;  // from 61
  int32_t m_bAutoScrollY = 0;  // from 61
  double m_dOffsetX = 0;     // from 62: the game's current offset of an auto-scrolling layer
  double m_dOffsetY = 0;
  std::string m_strImage;    // bitmap file name from bmp\back\ (at most 260 characters)

 private:
  // The two 4-byte values that older files hold in place of the speeds (release 60 and
  // older) or of the offsets (release 61); read and dropped.
  int32_t m_anDropped[2] = {};
};

// Which objects' removal area a cEdStageParam of the stage is.
enum StageParamKind {
  kParamEnemy,       // enemies that are not blocks
  kParamBlockEnemy,  // enemies that are blocks
  kParamItem,
  kParamPlayerShot,
  kParamEnemyShot,
  kStageParamCount
};

// The ranking items of a stage, by index.
enum { kRankScore, kRankTimeLeft, kRankClearTime, kRankHpLeft, kRankSpLeft, kRankItemCount };

// Row pitch and shift of a grid of width n: shift is the number of times n - 1 can be
// halved before it reaches 0, pitch is 1 << shift (1 gives 1, 0; 20 gives 32, 5; 512
// gives 512, 9). n below 1 gives 1, 0.
void NextPow2(int32_t* pitch, int32_t* shift, int32_t n);

class cEdStageBase : public cEdData {
 public:
  cEdStageBase();
  // Copies every member; the copy's palette is its own.
  cEdStageBase(const cEdStageBase&) = default;
  cEdStageBase& operator=(const cEdStageBase&) = default;

  void RegisterFields(int version) override;

  // Stores the hit-test level (1-19; any other gives 10) and recomputes the sub-step
  // caches: s = level - 10 for levels 11-19, else level.
  void SetSpeed(int level);
  // The defaults of the five removal areas.
  void ResetParams();
  // The defaults of the hit boxes, their anchors, display and colours, and the immunity
  // times.
  void ResetBoxSizes();
  // Left and top limits at most width - 20 and height - 15, right and bottom at most
  // width - 1 and height - 1.
  void ClampScrollLimits();
  // Frame rate 30-120 (else 60) and hit-test level 1-19 (else 10), then the scroll
  // limits, SetSpeed and the BGM index (outside the BGM database: 0).
  void ValidateSettings();

  // Copies the settings block, the backgrounds, the stage variable names, the removal
  // areas and the ranking items of another stage.
  void CopySettings(const cEdStageBase& other);

  // The stage palette lists as palette lists of the record checks.
  cPaletteLists PaletteLists();

  // The settings (numbers first, in file order, then the name).
  int32_t m_nWidth = 0;   // cells, 1-512
  int32_t m_nPitch = 0;   // NextPow2 of the width
  int32_t m_nShift = 0;
  int32_t m_nHeight = 0;  // cells, 1-512
  // Scroll limits: the switch and the limit in cells of the left minimum, right maximum,
  // top minimum and bottom maximum.
  int32_t m_bLimitLeft = 0;
  int32_t m_bLimitRight = 0;
  int32_t m_bLimitTop = 0;
  int32_t m_bLimitBottom = 0;
  int32_t m_nLimitLeft = 0;
  int32_t m_nLimitRight = 0;
  int32_t m_nLimitTop = 0;
  int32_t m_nLimitBottom = 0;
  int32_t m_nFps = 0;          // 30-120
  int32_t m_bTimeLimit = 0;
  int32_t m_nTimeLimit = 0;    // seconds, 1-999
  int32_t m_nWarningTime = 0;  // seconds left at which the warning sound starts
  int32_t m_nScrollModeX = 0;  // ScrollModeNames
  int32_t m_nScrollModeY = 0;
  int32_t m_nAutoScrollX = 0;  // -480 to 480
  int32_t m_nAutoScrollY = 0;
  double m_dGravity = 0;       // 0.1-1.0
  int32_t m_nHitLevel = 0;     // 1-19 (HitLevelNames, stored as position + 1)
  int32_t m_nShotPrecision = 0;  // 0 as the hit-test level, 1-5
  int32_t m_nBgm = 0;            // BGM database index
  int32_t m_bBgmLoop = 0;        // from 166
  int32_t m_bKeepBgm = 0;        // from 199
  int32_t m_bUseZ = 0;
  int32_t m_bStockIn = 0;        // take the status from the stock before the stage
  int32_t m_bStockOut = 0;       // store it into the stock after a clear
  int32_t m_bShowStatus = 0;     // from 183
  int32_t m_bSkipDecide = 0;     // from 184
  int32_t m_bShowStageImage = 0;  // "STAGE X"
  int32_t m_bShowReady = 0;       // from 225
  int32_t m_bShowClear = 0;
  int32_t m_bShowGameOver = 0;
  // Box sizes are width, height pairs in pixels (even, 1-32); "walking" then "flying".
  int32_t m_anPlayerBlockBox[4] = {};     // from 200
  int32_t m_anPlayerCharaBox[4] = {};     // flying pair from 155
  int32_t m_anPlayerVsShotBox[2] = {};
  int32_t m_anPlayerVsItemBox[2] = {};
  int32_t m_anPlayerBlockAnchor[2] = {};  // from 200: BoxAnchorNames
  int32_t m_anPlayerCharaAnchor[2] = {};  // from 155
  // Box display (BoxShowNames) and colour (BoxColorNames) of the block (from 200),
  // character, shot and item boxes.
  int32_t m_anBoxShow[4] = {};
  int32_t m_anBoxColor[4] = {};
  int32_t m_anEnemyBlockBox[4] = {};      // from 200
  int32_t m_anEnemyCharaBox[4] = {};      // flying pair from 155
  int32_t m_anEnemyVsShotBox[2] = {};
  int32_t m_anEnemyBlockAnchor[2] = {};   // from 200
  int32_t m_anEnemyCharaAnchor[2] = {};   // from 155
  int32_t m_anItemCharaBox[2] = {};
  int32_t m_anPlayerShotBox[4] = {};      // against characters, against shots
  int32_t m_anEnemyShotBox[4] = {};
  int32_t m_nUndoLevels = 0;              // 0-9
  int32_t m_nPixelWidth = 0;              // width × 32
  int32_t m_nPixelHeight = 0;
  // Caches of SetSpeed, stored so that the game uses them as read: sub-steps s; then s,
  // s², the speed limit ÷ 10, gravity ÷ s², (speed limit ÷ 10) ÷ s; then s × 8.
  int32_t m_nSubSteps = 0;
  double m_adSpeed[5] = {};
  int32_t m_nSubSteps8 = 0;
  int32_t m_bNoDamageOffScreen = 0;
  int32_t m_nPlayerSameImmune = 0;  // frames, 1-9999
  int32_t m_nPlayerImmune = 0;      // frames, 0-9999
  int32_t m_nEnemySameImmune = 0;
  int32_t m_nEnemyImmune = 0;
  std::string m_strName;

  cVector<int32_t> m_vnRanking;        // kRankItemCount switches
  cVector<cEdStageParam> m_vParam;     // kStageParamCount removal areas
  cVector<cEdBlock> m_vPaletteBlock;   // the stage palette
  cVector<cEdChara> m_vPaletteChara;
  cVector<cEdItem> m_vPaletteItem;
  cVector<cEdBackground> m_vBackground;  // drawn in list order
  cVector<cEdValInfo> m_vValInfo;        // stage variable names

  // Not stored.
  std::string m_strPath;   // the stage file (relative to the current folder)
  int32_t m_nWheel = 0;    // mouse-wheel direction (WheelDirectionNames)
  int32_t m_bNumbered = 0;  // the last LoadStage asked for the newest generation
  int32_t m_bLoaded = 0;    // set by the loader when the read succeeded

 protected:
  // Steps of a stage file's body, in file order, shared by every build of the record.
  // The settings block (cEdData::Read), the ranking items, the removal areas and the
  // stage palette lists, whose entry 0 is reset to the empty type.
  void ReadHead(std::FILE* file);
  void WriteHead(std::FILE* file);
  // The backgrounds, the stage variable names and, from release 173, the end marker
  // (read, not checked).
  void ReadTail(std::FILE* file);
  void WriteTail(std::FILE* file);
  // The upgrades of a file of an older release, then the ranking items padded to five.
  void UpgradeFrom(int version);
  // The settings defaults: the base reset, a stage palette of one empty entry per list,
  // one background filled with a colour, the ranking items, removal areas, boxes and
  // undo levels. Size and stage variable names are left to the build.
  void SetDefaultSettings();
  // Calls f(list) for each of the stage palette's three lists.
  template <class F>
  void ForEachPaletteList(F&& f) {
    f(m_vPaletteBlock);
    f(m_vPaletteChara);
    f(m_vPaletteItem);
  }
};

// The editor's stage: the placed objects in three grids.
class cEdStage : public cEdStageBase {
 public:
  cEdStage() { SetDefault(); }

  // The body of the stage file after its version word. A stage whose width or height
  // lies outside 1..512, or that places an object outside its grid, is a broken file.
  void Read(std::FILE* file) override;
  void Write(std::FILE* file) override;
  // Settings and stage palette made consistent (a short palette list gets the project's
  // default entry 1), then every palette entry and grid cell checked.
  void Validate();

  // A new empty stage of 20 × 15 cells with 255 empty stage variable names.
  void SetDefault();
  // Resizes the three grids, keeping the placed objects inside both sizes: left mode 1
  // aligns the columns at the right edge (growing adds columns on the left, shrinking
  // drops them there), top mode 1 the rows at the bottom; 0 at the left and top. A
  // player character that would be dropped is put in cell 0. 0, with nothing changed,
  // for a width or height outside 1..512; else 1.
  int SetSize(int width, int height, int leftMode, int topMode);

  // The grid index of cell (x, y), or -1 outside the stage.
  int CellIndex(int x, int y) const;
  // The first placed player character in row order, or (-1, -1).
  void FindPlayer(int* x, int* y) const;
  int HasPlayer() const;
  // Places a character under the one-player rule: the record's control group is not
  // inherited; a player it replaces moves to the first empty cell (else cell 0); a
  // player placed removes the player placed before.
  void PutChara(int cell, cEdChara record);
  // With two or more player characters, clears every one but the last in row order.
  void KeepOnePlayer();

  // After a common palette list changed: inheritance re-applied to the stage palette
  // entries and placed objects that inherit from the common palette, then to the placed
  // objects that inherit from the stage palette.
  void RefreshBlocks();
  void RefreshCharas();
  void RefreshItems();
  // After the stage palette changed: the placed objects that inherit from it.
  void RefreshPlacedBlocks();
  void RefreshPlacedCharas();
  void RefreshPlacedItems();
  // Validate of every stage palette entry and grid cell; with checkRefs, CheckRefs too.
  void ValidatePaletteLists(int checkRefs);

  // Makes this stage a copy of another; with settingsOnly, only the settings, the
  // backgrounds, the stage variable names, the removal areas and the ranking items are
  // copied, and the grids and the stage palette are emptied.
  void Assign(const cEdStage& other, bool settingsOnly);

  cVector<cEdBlock> m_vBlock;  // pitch × height cells
  cVector<cEdChara> m_vChara;
  cVector<cEdItem> m_vItem;
};

// The background and stage variable name lists of a file: their count, the list made
// that many default records, each read.
void ReadBackgroundList(std::FILE* file, cVector<cEdBackground>& list);
void ReadValInfoList(std::FILE* file, cVector<cEdValInfo>& list);

// The editor's current stage, made with the defaults at its first use; its palette is
// the program's stage palette.
cEdStage& CurrentStage();

// Empties a grid and fills it with n empty records.
void ResetBlockGrid(cVector<cEdBlock>& grid, int n);
void ResetCharaGrid(cVector<cEdChara>& grid, int n);
void ResetItemGrid(cVector<cEdItem>& grid, int n);

// Calls f(record) for every stage palette entry and then every placed object of a stage
// (blocks, characters, items), whichever form its placed objects take (grids or lists).
template <class Stage, class F>
void ForEachStageRecord(Stage& stage, F&& f) {
  for (cEdBlock& block : stage.m_vPaletteBlock) f(block);
  for (cEdChara& chara : stage.m_vPaletteChara) f(chara);
  for (cEdItem& item : stage.m_vPaletteItem) f(item);
  for (cEdBlock& block : stage.m_vBlock) f(block);
  for (cEdChara& chara : stage.m_vChara) f(chara);
  for (cEdItem& item : stage.m_vItem) f(item);
}

// Whether a placed character is the player character (placed, control "プレイヤー").
inline bool IsPlayerChara(const cEdChara& chara) {
  return chara.m_nGraphicNo != 0 && chara.m_nControl == cEdChara::kControlPlayer;
}

// Word tables of the stage settings, each ended by "".
extern const char* const ScrollModeNames[3];
extern const char* const ResizeXNames[3];
extern const char* const ResizeYNames[3];
extern const char* const HitLevelNames[20];  // level = position + 1
extern const char* const ShotPrecisionNames[7];
extern const char* const BoxAnchorNames[3];
extern const char* const VerticalPlaceNames[3];
extern const char* const BoxShowNames[4];
extern const char* const BoxColorNames[9];
extern const char* const WheelDirectionNames[3];
