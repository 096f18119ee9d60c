// The default project's Sound.dat and Bgm.dat entries and System.dat's sounds and music.

#include "tools/generator/media.h"

namespace {

// Paths use backslashes, as the data files store them.
struct MediaEntry {
  const char* name;
  const char* path;
};

// By DefaultSound, from 1.
constexpr MediaEntry kSoundEntries[kDefaultSoundCount - 1] = {
    {"ジャンプ", "wave\\Jump.wav"},      {"ショット", "wave\\Shot.wav"},
    {"敵撃破", "wave\\EnemyDown.wav"},   {"アイテム", "wave\\Item.wav"},
    {"回復", "wave\\Heal.wav"},          {"ダメージ", "wave\\Damage.wav"},
    {"ゴール", "wave\\Goal.wav"},        {"敵ショット", "wave\\EnemyShot.wav"},
};

// By DefaultBgm, from 1.
constexpr MediaEntry kBgmEntries[kDefaultBgmCount - 1] = {
    {"タイトル", "bgm\\Title.ogg"},
    {"ワールドマップ", "bgm\\WorldMap.ogg"},
    {"ステージ", "bgm\\Stage.ogg"},
    {"クリア", "bgm\\Clear.ogg"},
};

// By the System record's sound list (SystemSoundNames).
constexpr const char* kSystemSoundPaths[kSystemSounds] = {
    "wave\\Cursor.wav",   "wave\\Decide.wav",     "wave\\Cancel.wav",    "wave\\Error.wav",
    "wave\\Menu.wav",     "wave\\Save.wav",       "wave\\Page.wav",      "wave\\Damage.wav",
    "wave\\Miss.wav",     "wave\\EnemyDown.wav",  "wave\\BlockJump.wav", "wave\\Notice.wav",
    "wave\\Message.wav",  "wave\\Warning.wav",    "wave\\Clear.wav",     "wave\\OneUp.wav",
    "wave\\Ranking.wav"};

// Table index i lands at list index i + 1, so kSoundShot (2) gets the second table row,
// "wave\\Shot.wav"; the table sizes tie each table to its enum's count.
template <class T, size_t N>
void FillEntries(cVector<T>& list, const MediaEntry (&entries)[N]) {
  // resize(1) keeps an existing first element, so it is reset explicitly to make entry 0 the empty
  // "none" entry and drop anything filled earlier.
  list.resize(1);
  list[0] = T();
  for (const MediaEntry& entry : entries) {
    T item;
    item.m_strName = entry.name;
    item.m_strPath = entry.path;
    list.push_back(item);
  }
}

}  // namespace

void AddDefaultMedia(cEdDatabase& database) {
  FillEntries(database.m_vSound, kSoundEntries);
  FillEntries(database.m_vBgm, kBgmEntries);
}

void SetDefaultSystemMedia(cEdSystem& system) {
  // assign replaces any earlier list, so the result always has exactly kSystemSounds paths in
  // SystemSoundNames order.
  system.m_vstrSound.assign(kSystemSounds, std::string());
  for (int i = 0; i < kSystemSounds; ++i) system.m_vstrSound[i] = kSystemSoundPaths[i];
  // Title, story (world map), challenge (the world map's music too), options (none).
  system.m_vnScreenBgm.assign(kScreenMusic, 0);
  // Values are Bgm.dat indexes; any screen left at 0 points at the empty entry, so it has no
  // music.
  system.m_vnScreenBgm[0] = kBgmTitle;
  system.m_vnScreenBgm[1] = kBgmWorldMap;
  system.m_vnScreenBgm[2] = kBgmWorldMap;
  // Every screen's music is set to loop.
  system.m_vbScreenLoop.assign(kScreenMusic, 1);
}
