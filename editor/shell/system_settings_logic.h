#pragma once
// The control rows of the system settings pages as tables of ids, and the pages' enable
// rules as plain functions of the values shown. No window code beyond the rule types.

#include <cstdint>

#include "editor/shell/settings_page.h"
#include "project/system_data.h"

// The play modes that page "2" shows (story, challenge, free); the record's fourth mode
// is not shown and stays as read.
constexpr int kShownPlayModes = 3;

// Page "2": per play mode the lives edit with its spin and "∞", and the ranking's "ランキン
// グON" with its five item check boxes (score, time left, clear time, HP left, SP left).
struct LivesRow {
  uint16_t lives;
  uint16_t spin;
  uint16_t infinite;
};
extern const LivesRow kLivesRows[kShownPlayModes];
struct RankingRow {
  uint16_t on;
  uint16_t items[5];
};
extern const RankingRow kRankingRows[kShownPlayModes];

// Page "3": the stock target check box of row k (the reset check box is 1457 + k).
extern const uint16_t kStockTargetIds[kStockTargets];
// The edit, "参照" and "再生" of sound row k.
struct SoundRow {
  uint16_t path;
  uint16_t browse;
  uint16_t play;
};
SoundRow SoundRowOf(int k);
// The music combo, "再生" and "ループ再生" of the four screens.
struct MusicRow {
  uint16_t combo;
  uint16_t play;
  uint16_t loop;
};
extern const MusicRow kMusicRows[kScreenMusic];

// Page "4": the status window's items (the digits edit and the number switch where the
// item has them, else 0) and the three menus.
struct StatusRow {
  uint16_t show;
  uint16_t symbol;
  uint16_t label;
  uint16_t digits;
  uint16_t digitsSpin;
  int32_t digitsMax;
  uint16_t number;
};
extern const StatusRow kStatusRows[kStatusItems];
struct MenuRow {
  uint16_t show;
  uint16_t text;
};
extern const MenuRow kTitleMenuRows[kTitleMenuItems];
extern const MenuRow kWorldMenuRows[kWorldMenuItems];
extern const MenuRow kOptionMenuRows[kOptionMenuItems];
// The threshold unit combos' items: two blanks (a value) and "％" (percent).
extern const char* const kThresholdUnitNames[3];

// Page "5": the vocabulary edits 1375 to 1402 with their limits.
struct WordRow {
  uint16_t id;
  int limit;
};
extern const WordRow kWordRows[kSystemWords];

// Page "6": the key edit, the default edit and its spin (0 for none) of System.ini row k.
struct IniRow {
  uint16_t key;
  uint16_t value;
  uint16_t spin;
};
extern const IniRow kIniRows[kIniItems];
// Whether a row of that kind shows its default as a text (kind 1) or as a number 0 to 99
// (any other kind).
inline bool IniRowShowsText(int32_t kind) { return kind == cEdIniItem::kText; }

// Page "1": the score per 1UP follows "ステージクリア時に1UP処理をする", the effect speed
// follows "無敵エフェクトを実行する".
ControlStates SystemPage1Rules(const ShownValue& shown);
// Page "2": a lives edit is off while its "∞" is checked; the story's map switches follow
// "ストーリーモード全体で人数を共有" and are cleared when a change turns it off; each
// ranking's items follow its "ランキングON".
ControlStates SystemPage2Rules(const ShownValue& shown, int changedId);
// Page "3": each reset check box follows its target; the transparent colour follows the
// 24-bit colour mode.
ControlStates SystemPage3Rules(const ShownValue& shown);
// Page "4": an item's symbol switch, label and digits follow "表示" (the label only while
// the symbol is off); each menu text follows its check box; the ranking kind names follow
// the option menu's "ランキング登録".
ControlStates SystemPage4Rules(const ShownValue& shown);
