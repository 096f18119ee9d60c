#pragma once
// The ranking of a stage: five lists, one per result kind (score, remaining time, clear
// time, remaining HP, remaining SP), of 20 places each; only clear time ranks lower
// values first. One file per stage and play genre:
// user_data\{story,challenge,free}\<stage key without its folder>rkg.
//
// File: version; u32 0, u32 0, u32 5; each list: u32 1, higher-is-better, u32 0, u32 20;
// each entry: u32 2, used, value, u32 1, the name.
#include <cstdint>
#include <string>

#include "base/checked.h"
#include "project/ed_data.h"
#include "project/stage.h"

// The result kinds are the stage's ranking items, in list order (kRankScore ...
// kRankSpLeft, project/stage.h).
constexpr int kRankingPlaces = 20;
// Files of this release or older hold three lists and rank HP and SP lower first.
constexpr int kVersionRankingThreeLists = 180;

class cRankingEntry : public cEdData {
 public:
  void RegisterFields(int version) override;

  int32_t m_bUsed = 0;
  std::string m_strName;
  int32_t m_nValue = 0;
};

class cRankingList : public cEdData {
 public:
  cRankingList() : m_vEntry(kRankingPlaces) {}
  void RegisterFields(int version) override;
  // The block and the entries as stored, then made exactly 20 places.
  void Read(std::FILE* file) override;
  void Write(std::FILE* file) override;

  // The place a value would take: the first free entry or the first the value beats
  // (an equal value does not beat it), or -1.
  int FindRank(int value) const;
  // Inserts a used entry at FindRank's place and drops the last one; a value that does
  // not rank changes nothing. Returns the place or -1.
  int Insert(const std::string& name, int value);

  cVector<cRankingEntry> m_vEntry;
  int32_t m_bHigherIsBetter = 1;
};

class cRanking : public cEdData {
 public:
  cRanking() { Reset(); }
  // Five lists of free entries; higher is better except for clear time.
  void Reset();
  // The block; then exactly five lists, and lists 3 and 4 higher-is-better for files of
  // release 180 or older.
  void Read(std::FILE* file) override;
  void Write(std::FILE* file) override;

  // Reads the stage's ranking file of a genre into a fresh ranking and takes it when it
  // read whole; otherwise (no path, no file, a broken file) the ranking is reset. 1 on
  // success.
  int Load(int genre, const std::string& stageKey);
  // 0 when the path cannot be made or the file cannot be written.
  int Save(int genre, const std::string& stageKey);

  cVector<cRankingList> m_vList;
};

// The ranking file of a stage key for genre 0 (story), 1 (challenge) or 2 (free); false
// for any other genre or a path of 260 characters or more.
bool MakeRankingPath(std::string& path, int genre, const std::string& stageKey);

// The ranking of the stage at hand.
cRanking& Ranking();
