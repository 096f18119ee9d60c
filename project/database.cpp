/*
 * Holds the database set in use, resets a set to its minimum entries, and loads and saves the ten
 * database files in DatabaseFile order through ForEachList. Database returns the program's own
 * static set unless SetDatabase has installed another. Loading stops at the first file that fails;
 * lists read before it keep their new contents. Saving tries every file and collects the paths of
 * those that failed. Both loading and saving set entry 0 of the character and screen effects to
 * kind 0.
 */
#include "project/database.h"

#include <atomic>
#include <string>
#include <type_traits>
#include <utility>

#include "base/error_box.h"
#include "project/helpers.h"
#include "project/record_list.h"

namespace {

std::atomic<cEdDatabase*> g_pDatabaseInUse{nullptr};

// Entries of a new set, by DatabaseFile.
constexpr size_t kNewSetEntries[kDatabaseFiles] = {1, 2, 2, 1, 2, 2, 2, 2, 2, 2};

}  // namespace

cEdDatabase& Database() {
  static cEdDatabase programSet;
  cEdDatabase* inUse = g_pDatabaseInUse.load();
  return inUse ? *inUse : programSet;
}

cEdDatabase* SetDatabase(cEdDatabase* set) { return g_pDatabaseInUse.exchange(set); }

void cEdDatabase::SetDefault() {
  Clear();
  // Each list is filled with default-constructed entries of its own element type.
  ForEachList([](auto& list, int file) {
    using T = typename std::decay_t<decltype(list)>::value_type;
    list.assign(kNewSetEntries[file], T());
  });
  m_vAnime[0].m_strName = "なし";
  m_vAnime[1].m_strName = "アクションA";
}

int cEdDatabase::LoadAll() { return LoadAll(&ShowLoadError); }

int cEdDatabase::LoadAll(LoadFailure onFailure) {
  const char* failed = nullptr;
  ForEachList([&failed](auto& list, int file) {
    // After one failure the later files are skipped.
    if (failed) return;
    // Read into a copy, which keeps what older files lack, and take it only when whole.
    auto loaded = list;
    if (!LoadList(loaded, g_aszDatabasePaths[file])) {
      failed = g_aszDatabasePaths[file];
      return;
    }
    // An empty file still leaves one entry, so index 0 exists.
    if (loaded.empty()) loaded.resize(1);
    list.swap(loaded);
  });
  if (failed) {
    if (onFailure) onFailure(failed);
    return 0;
  }
  FixFirstEffects();
  return 1;
}

int cEdDatabase::SaveAll() {
  std::string failed;
  // The error text lists each failed path on a line of its own.
  if (SaveAll(g_aszDatabasePaths, &failed)) return 1;
  ShowErrorF("データベースの保存に失敗しました！%s", failed.c_str());
  return 0;
}

int cEdDatabase::SaveAll(const char* const (&paths)[kDatabaseFiles], std::string* failed) {
  FixFirstEffects();
  bool ok = true;
  // A failed file does not stop the loop; its path is appended to failed after a line break.
  ForEachList([&](auto& list, int file) {
    if (SaveList(list, paths[file])) return;
    ok = false;
    *failed += "\n";
    *failed += paths[file];
  });
  return ok ? 1 : 0;
}

void cEdDatabase::FixFirstEffects() {
  if (!m_vCharaEffect.empty()) m_vCharaEffect[0].m_nKind = 0;
  if (!m_vScrEffect.empty()) m_vScrEffect[0].m_nKind = 0;
}
