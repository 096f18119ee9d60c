/*
 * Stores a stage's ranking as nested field records. cRanking holds the lists and each cRankingList
 * holds its entries; each level reads its own fields before its child vector. Reads force the
 * shapes the screens index (kRankItemCount lists of 20 entries). Insert keeps each list ordered
 * best first at a fixed length. Load and Save map a genre and stage key to a file, and Ranking()
 * is the single instance in use.
 */
#include "game/records/ranking.h"

#include <cstring>
#include <vector>

#include "base/paths.h"
#include "project/record_list.h"

void cRankingEntry::RegisterFields(int version) {
  (void)version;
  ClearFields();
  AddField(m_bUsed);
  AddField(m_nValue);
  AddString(m_strName);
}

void cRankingList::RegisterFields(int version) {
  (void)version;
  ClearFields();
  AddField(m_bHigherIsBetter);
}

void cRankingList::Read(std::FILE* file) {
  cEdData::Read(file);
  // Stops before the entries when the list's own block failed, so a broken file is not read any
  // further.
  if (ReadFailed(file)) return;
  ReadRecordList(m_vEntry, file);
  // Pads a short list with unused entries or drops extra ones, so FindRank and Insert always see
  // exactly 20 places.
  m_vEntry.resize(kRankingPlaces);
}

void cRankingList::Write(std::FILE* file) {
  cEdData::Write(file);
  WriteRecordVec(m_vEntry, file);
}

int cRankingList::FindRank(int value) const {
  for (size_t i = 0; i < m_vEntry.size(); ++i) {
    const cRankingEntry& entry = m_vEntry[static_cast<int>(i)];
    if (!entry.m_bUsed) return static_cast<int>(i);
    // The comparison is strict, so a value equal to a stored one takes the place after it.
    bool beats = m_bHigherIsBetter ? value > entry.m_nValue : value < entry.m_nValue;
    if (beats) return static_cast<int>(i);
  }
  return -1;
}

int cRankingList::Insert(const std::string& name, int value) {
  int place = FindRank(value);
  if (place < 0) return -1;
  cRankingEntry entry;
  entry.m_bUsed = 1;
  entry.m_strName = name;
  entry.m_nValue = value;
  m_vEntry.insert(m_vEntry.begin() + place, entry);
  // The insert lengthened the vector by one; popping the last entry restores 20 places and drops
  // whoever fell off the end.
  m_vEntry.pop_back();
  return place;
}

void cRanking::Reset() {
  m_vList.assign(kRankItemCount, cRankingList());
  // Reset leaves every list higher-is-better except clear time.
  m_vList[kRankClearTime].m_bHigherIsBetter = 0;
}

void cRanking::Read(std::FILE* file) {
  cEdData::Read(file);
  if (ReadFailed(file)) return;
  ReadRecordList(m_vList, file);
  // Every screen indexes the five kinds; a file with fewer or more lists is made five.
  m_vList.resize(kRankItemCount);
  // Old files ranked HP and SP lower first; those two lists are switched to higher-is-better after
  // reading.
  if (g_nReadVersion <= kVersionRankingThreeLists) {
    m_vList[kRankHpLeft].m_bHigherIsBetter = 1;
    m_vList[kRankSpLeft].m_bHigherIsBetter = 1;
  }
}

void cRanking::Write(std::FILE* file) {
  cEdData::Write(file);
  WriteRecordVec(m_vList, file);
}

int cRanking::Load(int genre, const std::string& stageKey) {
  std::string path;
  cRanking fresh;
  // The file is read into a separate object, so a partial read never changes *this.
  if (MakeRankingPath(path, genre, stageKey) && fresh.cEdData::Load(path.c_str())) {
    *this = fresh;
    return 1;
  }
  Reset();
  return 0;
}

int cRanking::Save(int genre, const std::string& stageKey) {
  std::string path;
  if (!MakeRankingPath(path, genre, stageKey)) return 0;
  return cEdData::Save(path.c_str());
}

bool MakeRankingPath(std::string& path, int genre, const std::string& stageKey) {
  static const char* const kFolder[] = {"user_data\\story\\", "user_data\\challenge\\",
                                        "user_data\\free\\"};
  if (genre < 0 || genre > 2) return false;
  std::vector<char> name(stageKey.begin(), stageKey.end());
  name.push_back('\0');
  // StripDirectory works in place on a C string, hence the NUL-terminated copy of the key.
  StripDirectory(name.data());
  // Example: a key "a." in genre 1 gives "user_data\challenge\a.rkg".
  std::string made = std::string(kFolder[genre]) + name.data() + "rkg";
  // A path that would not fit kPathBuffer gives false and leaves path unchanged.
  if (made.size() >= kPathBuffer) return false;
  path = made;
  return true;
}

cRanking& Ranking() {
  static cRanking ranking;
  return ranking;
}
