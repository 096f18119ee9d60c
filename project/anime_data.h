#pragma once
// Records of the four animation databases: anime sets (AnimeSet.dat), animations
// (Anime.dat), character-exclusive bitmaps (Bmp_CharaExc.dat) and sword types
// (SwordType.dat). Each file is a list of one of these classes (see database.h).
// Every constructor gives the record its defaults through SetDefault.

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/checked.h"
#include "project/ed_data.h"

// One frame of an animation.
class cEdAnimeFrame : public cEdData {
 public:
  cEdAnimeFrame() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;

  int32_t m_nCell = 0;     // cell index in the character's bitmap
  int32_t m_nTime = 0;     // display time in tenths of a second
  int32_t m_bCommand = 0;  // run the frame's command (the game locks the frame)
};

// An animation: a named list of frames, with the sample the editor previews it with.
class cEdAnime : public cEdData {
 public:
  cEdAnime() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;
  void Read(std::FILE* file) override;
  void Write(std::FILE* file) override;

  std::string m_strName;
  int16_t m_nSampleNo = 0;     // from 55: the preview's graphic number
  uint8_t m_nSampleKind = 0;   // from 55: 0 block, 1 character, 2 item, 3 shot, 4 own bitmap
  int16_t m_nSampleStart = 0;  // from 55: the preview's first cell
  cVector<cEdAnimeFrame> m_vFrame;
};

// A named set of the animations of a character's basic states.
class cEdAnimeSet : public cEdData {
 public:
  cEdAnimeSet() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;
  void Read(std::FILE* file) override;
  void Write(std::FILE* file) override;

  // The basic animations, in this order.
  enum { kStand, kStandMove, kFly, kFlyMove, kAnimeCount };

  std::string m_strName;
  int32_t m_nInvincibleShift = 0;  // cell offset while invincible
  int32_t m_nBlockShift = 0;       // cell offset of the block state
  int32_t m_nFlyShift = 0;         // from 119: cell offset while flying
  cVector<cEdAnime> m_vAnime;
};

// A bitmap that belongs to one character only.
class cEdBmpCharaExc : public cEdData {
 public:
  cEdBmpCharaExc() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;
  void Read(std::FILE* file) override;

  std::string m_strName;
  int32_t m_bNameFromFile = 0;  // from 152: the editor keeps the name equal to the file's
  std::string m_strPath;
  int32_t m_bHuge = 0;      // from 172: a huge character
  int32_t m_nHugeSize = 0;  // from 172: cells per side of a huge character (2-10)
};

// One position of a sword.
class cEdSwordFrame : public cEdData {
 public:
  cEdSwordFrame() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;

  int32_t m_nOffsetX = 0;
  int32_t m_nOffsetY = 0;
  int32_t m_bMirrorX = 0;    // from 138: negate the x offset when facing right
  int32_t m_bMirrorY = 0;    // from 138: the same for y
  int32_t m_nDirection = 0;  // attack direction (SwordDirectionNames)
  int32_t m_nSrcX = 0;       // the cell's rectangle in the bitmap
  int32_t m_nSrcY = 0;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_nTime = 0;  // display time in tenths of a second
};

// A sword: its bitmaps for either facing and its positions in play order.
class cEdSwordType : public cEdData {
 public:
  cEdSwordType() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;
  void Read(std::FILE* file) override;
  void Write(std::FILE* file) override;

  std::string m_strName;
  int32_t m_bNameFromFile = 0;  // from 151
  std::string m_strLeftBmp;     // bitmap for a character facing left
  std::string m_strRightBmp;    // bitmap for a character facing right
  cVector<cEdSwordFrame> m_vFrame;
};

// The attack directions of a sword frame ("前", "後", "上", "下"), ended by "".
extern const char* const SwordDirectionNames[5];
