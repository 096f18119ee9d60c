/*
 * Gives animation database records their defaults, field lists and file layout. RegisterFields
 * lists each record's scalar fields for a file version, which the base cEdData Read and Write
 * handle. Read and Write overrides then read or write nested frame or animation lists after those
 * fields, so both must keep the same order. Read also upgrades records from older files by
 * checking g_nReadVersion.
 */
#include "project/anime_data.h"

#include "project/database_versions.h"
#include "project/record_list.h"

// Five entries: four direction names and the "" that ends the list.
const char* const SwordDirectionNames[5] = {"前", "後", "上", "下", ""};

// ---------------------------------------------------------------------------------------
// cEdAnimeFrame

void cEdAnimeFrame::SetDefault() {
  Clear();
  // Display time starts at 1, not 0.
  m_nTime = 1;
}

// The version is ignored: a frame has the same fields in every version.
void cEdAnimeFrame::RegisterFields(int) {
  ClearFields();
  AddField(m_nCell);
  AddField(m_nTime);
  AddField(m_bCommand);
}

// ---------------------------------------------------------------------------------------
// cEdAnime

void cEdAnime::SetDefault() {
  Clear();
  m_nSampleKind = 1;
  // A new animation starts with exactly one default frame.
  m_vFrame.assign(1, cEdAnimeFrame());
}

void cEdAnime::RegisterFields(int version) {
  ClearFields();
  AddString(m_strName);
  // Records from older files keep the sample values they held before reading, which are
  // SetDefault's values for a new record.
  if (version >= kVersionAnimeSample) {
    AddField(m_nSampleNo);
    AddField(m_nSampleKind);
    AddField(m_nSampleStart);
  }
}

void cEdAnime::Read(std::FILE* file) {
  cEdData::Read(file);
  // The frame list follows the registered fields in the file.
  ReadRecordList(m_vFrame, file);
}

void cEdAnime::Write(std::FILE* file) {
  cEdData::Write(file);
  WriteRecordVec(m_vFrame, file);
}

// ---------------------------------------------------------------------------------------
// cEdAnimeSet

void cEdAnimeSet::SetDefault() {
  Clear();
  m_nInvincibleShift = 4;
  m_nBlockShift = 8;
  static const char* const names[kAnimeCount] = {"立ち", "立ち移動", "飛行", "飛行移動"};
  // Exactly kAnimeCount animations, each named from the table by its enum index.
  m_vAnime.assign(kAnimeCount, cEdAnime());
  for (int i = 0; i < kAnimeCount; ++i) m_vAnime[i].m_strName = names[i];
}

void cEdAnimeSet::RegisterFields(int version) {
  ClearFields();
  AddString(m_strName);
  AddField(m_nInvincibleShift);
  AddField(m_nBlockShift);
  // The fly shift is read and written only from kVersionAnimeSetFlying on.
  if (version >= kVersionAnimeSetFlying) AddField(m_nFlyShift);
}

void cEdAnimeSet::Read(std::FILE* file) {
  cEdData::Read(file);
  ReadRecordList(m_vAnime, file);
  // Files older than 119 held another number of basic animations: the set gets four.
  if (g_nReadVersion < kVersionAnimeSetFlying) m_vAnime.resize(kAnimeCount);
  // In files older than 128 animations 2 and 3 were not the flying ones: they are named so.
  if (g_nReadVersion < kVersionAnimeSetFlyingNames) {
    // This resize also covers files at or above kVersionAnimeSetFlying, so kFly and kFlyMove are
    // valid indices before naming.
    m_vAnime.resize(kAnimeCount);
    m_vAnime[kFly].m_strName = "飛行";
    m_vAnime[kFlyMove].m_strName = "飛行移動";
  }
}

void cEdAnimeSet::Write(std::FILE* file) {
  cEdData::Write(file);
  WriteRecordVec(m_vAnime, file);
}

// ---------------------------------------------------------------------------------------
// cEdBmpCharaExc

void cEdBmpCharaExc::SetDefault() {
  Clear();
  // A huge character defaults to 2 cells per side, the lowest size.
  m_nHugeSize = 2;
}

void cEdBmpCharaExc::RegisterFields(int version) {
  ClearFields();
  AddString(m_strName);
  if (version >= kVersionBmpNameFromFile) AddField(m_bNameFromFile);
  AddString(m_strPath);
  if (version >= kVersionHugeChara) {
    AddField(m_bHuge);
    AddField(m_nHugeSize);
  }
}

void cEdBmpCharaExc::Read(std::FILE* file) {
  cEdData::Read(file);
  // The flag is not kept from files older than 153.
  if (g_nReadVersion < kVersionNameFromFileKept) m_bNameFromFile = 0;
}

// ---------------------------------------------------------------------------------------
// cEdSwordFrame

void cEdSwordFrame::SetDefault() {
  Clear();
  // New sword frames mirror x by default.
  m_bMirrorX = 1;
}

void cEdSwordFrame::RegisterFields(int version) {
  ClearFields();
  AddField(m_nOffsetX);
  AddField(m_nOffsetY);
  if (version >= kVersionSwordMirror) {
    AddField(m_bMirrorX);
    AddField(m_bMirrorY);
  }
  AddField(m_nDirection);
  AddField(m_nSrcX);
  AddField(m_nSrcY);
  AddField(m_nWidth);
  AddField(m_nHeight);
  AddField(m_nTime);
}

// ---------------------------------------------------------------------------------------
// cEdSwordType

void cEdSwordType::SetDefault() {
  Clear();
  m_vFrame.assign(1, cEdSwordFrame());
  // The single default frame gets time 1, like an animation frame.
  m_vFrame[0].m_nTime = 1;
}

void cEdSwordType::RegisterFields(int version) {
  ClearFields();
  AddString(m_strName);
  // Gated by kVersionNameFromFile, while the character bitmap uses kVersionBmpNameFromFile.
  if (version >= kVersionNameFromFile) AddField(m_bNameFromFile);
  AddString(m_strLeftBmp);
  AddString(m_strRightBmp);
}

void cEdSwordType::Read(std::FILE* file) {
  cEdData::Read(file);
  ReadRecordList(m_vFrame, file);
  // The flag is not kept from files older than 153.
  if (g_nReadVersion < kVersionNameFromFileKept) m_bNameFromFile = 0;
}

void cEdSwordType::Write(std::FILE* file) {
  cEdData::Write(file);
  WriteRecordVec(m_vFrame, file);
}
