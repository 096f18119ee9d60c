#pragma once
// Records of the six effect and media databases: animated effects (Effect.dat),
// character effects (CharaEffect.dat), screen effects (ScrEffect.dat), pictures
// (Picture.dat), sound effects (Sound.dat) and BGM (Bgm.dat); and the vocabulary of the
// effect kinds: their names, notes and parameter descriptors. Every constructor gives the
// record its defaults through SetDefault.

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/checked.h"
#include "project/ed_data.h"

// One frame of an animated effect.
class cEdEffectFrame : public cEdData {
 public:
  cEdEffectFrame() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;

  int32_t m_nCell = 0;  // cell index in the effect's bitmap
  int32_t m_nTime = 0;  // display time in tenths of a second (default 1)
};

// An animated effect drawn from the cells of a bitmap.
class cEdEffect : public cEdData {
 public:
  cEdEffect() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;
  void Read(std::FILE* file) override;
  void Write(std::FILE* file) override;

  std::string m_strName;
  int32_t m_bNameFromFile = 0;  // from 151: the editor keeps the name equal to the file's
  std::string m_strPath;
  int32_t m_nCellWidth = 0;   // default 32
  int32_t m_nCellHeight = 0;  // default 32
  int32_t m_bAllowHuge = 0;   // allow enlarging
  cVector<cEdEffectFrame> m_vFrame;
};

// The parameters of a character or screen effect: a kind and five integers whose
// meaning the kind's descriptors give. Kind 0 is none.
class cEdKindEffect : public cEdData {
 public:
  enum { kParams = 5 };
  cEdKindEffect() { SetDefault(); }
  // Kind 1 and all parameters 0: the descriptor defaults are the editor's to apply.
  void SetDefault();
  void RegisterFields(int version) override;

  std::string m_strName;
  int32_t m_nKind = 0;
  int32_t m_anParam[kParams] = {};  // parameter n is element n - 1
};

class cEdCharaEffect : public cEdKindEffect {
 public:
  void Read(std::FILE* file) override;
};

class cEdScrEffect : public cEdKindEffect {
 public:
  void Read(std::FILE* file) override;
};

// A named media file: the base of pictures, sound effects and BGM.
class cEdMediaFile : public cEdData {
 public:
  cEdMediaFile() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;
  void Read(std::FILE* file) override;

  std::string m_strName;
  int32_t m_bNameFromFile = 0;  // from 151
  std::string m_strPath;        // the bitmap, WAV, or MIDI or ogg file
};

class cEdPicture : public cEdMediaFile {};
class cEdSound : public cEdMediaFile {};
class cEdBgm : public cEdMediaFile {};

// ---------------------------------------------------------------------------------------
// Effect-kind vocabulary

constexpr int kCharaEffectKinds = 16;
constexpr int kScrEffectKinds = 13;

// Kind k's name at position k - 1, ended by "".
extern const char* const CharaEffectNames[kCharaEffectKinds + 1];
extern const char* const ScrEffectNames[kScrEffectKinds + 1];
// Kind k's note at position k - 1: a line on drawing with Direct3D, a line on drawing
// without it; ended by "".
extern const char* const CharaEffectNotes[kCharaEffectKinds + 1];
extern const char* const ScrEffectNotes[kScrEffectKinds + 1];

// One parameter of a kind: an empty label marks a parameter the kind does not use.
struct EffectParamInfo {
  const char* label;
  int16_t minimum;
  int16_t maximum;
  int16_t value;  // the default
};

// [kind][parameter - 1]; kind 0 has five empty descriptors.
extern const EffectParamInfo CharaEffectParams[kCharaEffectKinds + 1][cEdKindEffect::kParams];
extern const EffectParamInfo ScrEffectParams[kScrEffectKinds + 1][cEdKindEffect::kParams];

// The descriptor of a kind's parameter (1 to 5); a kind or parameter outside the tables
// (a stored code from a file) gives the empty descriptor of kind 0.
const EffectParamInfo& CharaEffectParam(int kind, int param);
const EffectParamInfo& ScrEffectParam(int kind, int param);
