#pragma once
// The editor's own configuration (e_data\EditConfig.dat, which has no twin under
// default\): the placements of its windows, the stage open at the last exit, the last
// choices of some dialogs and the settings of the bitmap conversion tool.

#include <cstdint>
#include <cstdio>
#include <string>

#include "project/ed_data.h"

// The releases at which the configuration changed, oldest first.
// cEdWndPos: the flag saying that a placement was saved.
constexpr int kVersionWndPosStored = 72;
// cEdEditConfig: the last stage.
constexpr int kVersionConfigLastStage = 73;
// cEdEditConfig: the line colour settings of the bitmap conversion.
constexpr int kVersionConfigLineColor = 87;
// cEdEditConfig: the last pages of the three data sheets.
constexpr int kVersionConfigSheetPages = 95;
// cEdWndPos: the shown flag.
constexpr int kVersionWndPosShown = 122;
// cEdEditConfig: the last release whose files begin with a text no longer used.
constexpr int kVersionConfigOldText = 128;
// cEdEditConfig: the new-stage dialog's choices and the window placements; files of
// exactly this release hold a second text no longer used.
constexpr int kVersionConfigNewStage = 130;
// cEdEditConfig: the directions in which a stage grows or shrinks.
constexpr int kVersionConfigSizeDirection = 198;
// cEdEditConfig: the heights of the main window's status bar and toolbar.
constexpr int kVersionConfigBarHeights = 288;

// The size of the screen area a full-screen window's client area can cover
// (SM_CXFULLSCREEN, SM_CYFULLSCREEN): window placements are clamped into it on reading.
void FullScreenSize(int32_t* width, int32_t* height);

// One saved window placement.
class cEdWndPos : public cEdData {
 public:
  cEdWndPos() { SetDefault(); }
  // Not stored, all zeros, shown.
  void SetDefault();
  void RegisterFields(int version) override;
  // The block, then x and y are clamped into 0 .. the full-screen size (width and height
  // are not clamped).
  void Read(std::FILE* file) override;

  int32_t m_bStored = 0;  // from 72: while 0 the window uses its built-in placement
  int32_t m_nX = 0;
  int32_t m_nY = 0;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_bShown = 0;  // from 122
};

// Stores a window's placement in its record and marks the record as holding one.
void SetPlacement(cEdWndPos& record, int32_t x, int32_t y, int32_t width, int32_t height);

class cEdEditConfig : public cEdData {
 public:
  // The windows whose placements are kept, in file order.
  enum {
    kMainEditor,
    kCommonBlockPalette,
    kStageBlockPalette,
    kCommonCharaPalette,
    kStageCharaPalette,
    kCommonItemPalette,
    kStageItemPalette,
    kCharaGroup,
    kWorldMapEditor,
    kMapChipPalette,
    kEventPalette,
    kWndPosCount
  };

  cEdEditConfig() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;
  // The block, the placements (files of 130 or later), the upgrades of older files, then
  // the character and item palettes take the shown flags of the block palettes.
  void Read(std::FILE* file) override;
  // Links the shown flags, then writes the block and the eleven placements.
  void Write(std::FILE* file) override;

  // The character and item palettes are shown together with the block palette of the
  // same kind (common or stage).
  void LinkShownFlags();

  std::string m_strLastStage;     // from 73: opened at start-up
  int32_t m_nStatusBarHeight = 0;  // from 288: measured when the main window is built
  int32_t m_nToolBarHeight = 0;    // from 288
  std::string m_strTemplateStage;  // from 130: the new-stage dialog's template
  int32_t m_nPaletteChoice = 0;    // from 130: the new-stage dialog's "ステージパレット"
  std::string m_strPaletteFile;    // from 130: the new-stage dialog's stage palette file
  int32_t m_nBlockSheetPage = 0;   // from 95: the page last shown in each data sheet
  int32_t m_nCharaSheetPage = 0;
  int32_t m_nItemSheetPage = 0;
  int32_t m_nWidthDirection = 0;   // from 198: 0 grow or shrink on the right, 1 on the left
  int32_t m_nHeightDirection = 0;  // from 198: 0 at the bottom, 1 at the top
  // The event palette's options.
  int32_t m_bEditPlacedEvents = 0;
  int32_t m_bEditBeforePlacing = 0;
  int32_t m_bNumberWorlds = 0;
  // The bitmap conversion tool.
  int32_t m_bUseTransparent = 0;
  int32_t m_nTransparentColor = 0;
  int32_t m_bReplaceLineColor = 0;  // from 87
  int32_t m_nLineColorIn = 0;       // from 87
  int32_t m_nLineColorOut = 0;      // from 87
  int32_t m_bOutputOverInput = 0;
  std::string m_strOutputFolder;

  cEdWndPos m_aWndPos[kWndPosCount];

  // The text older files hold (versions up to 128 and exactly 130). It is read here and
  // dropped at the end of the read; it is never written by this release.
  std::string m_strOldText;
};
