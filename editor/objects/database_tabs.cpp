/*
 * Holds the per-tab settings table and the helpers that apply its list sizes and take names from
 * paths.
 */
#include "editor/objects/database_tabs.h"

#include "base/paths.h"
#include "project/database.h"

const DatabaseTab kDatabaseTabs[kDatabaseFiles] = {
    {0, 212, 1159, 0, 999, 1},  // AnimeSet.dat
    {1, 226, 1160, 1, 999, 2},  // Anime.dat
    {2, 141, 1054, 1, 999, 2},  // Bmp_CharaExc.dat
    {3, 222, 1207, 0, 99, 1},   // SwordType.dat
    {4, 211, 1158, 1, 999, 2},  // Effect.dat
    {5, 210, 1157, 1, 999, 2},  // CharaEffect.dat
    {6, 235, 1224, 1, 999, 2},  // ScrEffect.dat
    {7, 237, 1232, 1, 999, 2},  // Picture.dat
    {8, 199, 1057, 1, 999, 2},  // Sound.dat
    {9, 220, 1198, 1, 999, 2},  // Bgm.dat
};

void EnsureDatabaseEntries(cEdDatabase& database) {
  database.ForEachList(
      [](auto& list, int file) { EnsureEntries(list, kDatabaseTabs[file].ensured); });
}

bool NameFromFile(const std::string& path, std::string& name) {
  std::string file = path;
  StripPath(file);
  if (!RemoveExtensionStr(file)) return false;
  name = file;
  return true;
}
