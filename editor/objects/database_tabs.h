#pragma once
// The ten tabs of the database window, one per database list in file order: the page's
// dialog template, its entry list, the first entry it shows (entry 0 of most lists stands
// for none and is never shown), the most entries it shows and the entries a list gets
// when the window opens (default records appended to a shorter list). Also the rule of
// the pages' "ファイル名と同じ" box: the name follows the file name.

#include <cstdint>
#include <string>

#include "base/checked.h"
#include "project/data_paths.h"

class cEdDatabase;

struct DatabaseTab {
  int tab;
  uint16_t templateId;
  uint16_t listId;
  int firstShown;
  int maxCount;  // shown entries at most (the count dialog's range is 1 to this)
  int ensured;   // entries of the list once the window has opened
};

// By DatabaseFile.
extern const DatabaseTab kDatabaseTabs[kDatabaseFiles];

// Appends default records until the list holds n.
template <class Rec>
void EnsureEntries(cVector<Rec>& list, int n) {
  while (static_cast<int>(list.size()) < n) list.push_back(Rec());
}

// Every list of the set gets its tab's entries.
void EnsureDatabaseEntries(cEdDatabase& database);

// The name a path gives: the file name without its folder (a backslash that is the
// second byte of a double-byte character does not count) and without its extension.
// False, with the name unchanged, when the file name has no extension.
bool NameFromFile(const std::string& path, std::string& name);
