/*
 * Holds the window placements and editor settings as versioned records. Each RegisterFields lists
 * members only for the versions that hold them. Read runs the generic read, then repairs what
 * older files lacked or what a smaller screen makes wrong, and Write mirrors it. From
 * kVersionConfigNewStage on, the config block is followed by one block per window placement, so
 * Read and Write must test the same version. LinkShownFlags ties the shown flag of each item and
 * character palette to the block palette of its group, after reading and before writing.
 */
#include "project/edit_config.h"

#include "base/platform.h"
#include "project/data_paths.h"
#include "project/helpers.h"

void FullScreenSize(int32_t* width, int32_t* height) {
  PlatformFullScreenSize(width, height);
}

// ---------------------------------------------------------------------------------------
// cEdWndPos

void cEdWndPos::SetDefault() {
  // Every member registered for the current version becomes 0 or empty; only the shown flag then
  // becomes 1.
  Clear();
  m_bShown = 1;
}

void cEdWndPos::RegisterFields(int version) {
  ClearFields();
  // In an older file these two members are absent, so they keep their values from before the read,
  // such as SetDefault's shown flag of 1.
  if (version >= kVersionWndPosStored) AddField(m_bStored);
  AddField(m_nX);
  AddField(m_nY);
  AddField(m_nWidth);
  AddField(m_nHeight);
  if (version >= kVersionWndPosShown) AddField(m_bShown);
}

void cEdWndPos::Read(std::FILE* file) {
  cEdData::Read(file);
  // A window saved on a larger screen is pulled back to this one.
  int32_t width = 0;
  int32_t height = 0;
  FullScreenSize(&width, &height);
  // Only the position is pulled in; width and height stay as read.
  ClampInt(&m_nX, 0, width);
  ClampInt(&m_nY, 0, height);
}

void SetPlacement(cEdWndPos& record, int32_t x, int32_t y, int32_t width, int32_t height) {
  record.m_bStored = 1;
  record.m_nX = x;
  record.m_nY = y;
  record.m_nWidth = width;
  record.m_nHeight = height;
}

// ---------------------------------------------------------------------------------------
// cEdEditConfig

void cEdEditConfig::SetDefault() {
  Clear();
  m_nStatusBarHeight = 20;
  m_nToolBarHeight = 28;
  m_strTemplateStage = g_szDefaultStagePath;
  m_nPaletteChoice = 1;
  m_bEditBeforePlacing = 1;
  m_bNumberWorlds = 1;
  m_bUseTransparent = 1;
  m_nLineColorIn = 1;
  m_nLineColorOut = 15;
  m_strOutputFolder = "bmp\\convert";
  m_strOldText.clear();
  for (cEdWndPos& placement : m_aWndPos) placement.SetDefault();
}

void cEdEditConfig::RegisterFields(int version) {
  ClearFields();
  // Read clears this string afterwards, so registering it only keeps the later members at their
  // on-disk positions.
  if (version <= kVersionConfigOldText) AddString(m_strOldText);
  if (version >= kVersionConfigLastStage) AddString(m_strLastStage);
  if (version >= kVersionConfigBarHeights) {
    AddField(m_nStatusBarHeight);
    AddField(m_nToolBarHeight);
  }
  if (version >= kVersionConfigNewStage) {
    AddString(m_strTemplateStage);
    AddField(m_nPaletteChoice);
    AddString(m_strPaletteFile);
  }
  if (version >= kVersionConfigSheetPages) {
    AddField(m_nBlockSheetPage);
    AddField(m_nCharaSheetPage);
    AddField(m_nItemSheetPage);
  }
  if (version >= kVersionConfigSizeDirection) {
    AddField(m_nWidthDirection);
    AddField(m_nHeightDirection);
  }
  // The same string at a second position: only files of exactly this version hold it here.
  if (version == kVersionConfigNewStage) AddString(m_strOldText);
  AddField(m_bEditPlacedEvents);
  AddField(m_bEditBeforePlacing);
  AddField(m_bNumberWorlds);
  AddField(m_bUseTransparent);
  AddField(m_nTransparentColor);
  if (version >= kVersionConfigLineColor) {
    AddField(m_bReplaceLineColor);
    AddField(m_nLineColorIn);
    AddField(m_nLineColorOut);
  }
  AddField(m_bOutputOverInput);
  AddString(m_strOutputFolder);
}

void cEdEditConfig::Read(std::FILE* file) {
  cEdData::Read(file);
  m_strOldText.clear();
  if (g_nReadVersion >= kVersionConfigNewStage) {
    // The placement blocks are read only when the config block was written with them, matching
    // Write's condition.
    for (cEdWndPos& placement : m_aWndPos) placement.Read(file);
  }
  // Files older than 198 kept no directions: a stage grows to the right and downwards.
  if (g_nReadVersion < kVersionConfigSizeDirection) {
    m_nWidthDirection = 0;
    m_nHeightDirection = 0;
  }
  // Files older than 288 kept no bar heights: those of the usual window style.
  if (g_nReadVersion < kVersionConfigBarHeights) {
    m_nStatusBarHeight = 20;
    m_nToolBarHeight = 28;
  }
  LinkShownFlags();
}

void cEdEditConfig::Write(std::FILE* file) {
  // Linked first, so the file holds the group's flags rather than stale ones.
  LinkShownFlags();
  cEdData::Write(file);
  if (g_nDataVersion >= kVersionConfigNewStage) {
    for (cEdWndPos& placement : m_aWndPos) placement.Write(file);
  }
}

void cEdEditConfig::LinkShownFlags() {
  // For example, a common block palette with a shown flag of 0 hides the common character and item
  // palettes too.
  m_aWndPos[kCommonCharaPalette].m_bShown = m_aWndPos[kCommonBlockPalette].m_bShown;
  m_aWndPos[kCommonItemPalette].m_bShown = m_aWndPos[kCommonBlockPalette].m_bShown;
  m_aWndPos[kStageCharaPalette].m_bShown = m_aWndPos[kStageBlockPalette].m_bShown;
  m_aWndPos[kStageItemPalette].m_bShown = m_aWndPos[kStageBlockPalette].m_bShown;
}
