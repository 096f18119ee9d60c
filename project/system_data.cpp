/*
 * Keeps the project's system record, the one shared cEdSystem from SystemData, with its defaults
 * and its file form. RegisterFields lists the scalar fields a given version holds. Read lets
 * cEdData read those fields, then reads the lists in a fixed order that Write repeats, then
 * migrates an older file step by step to the current layout and pads short lists from a default
 * record. Validate brings BGM indices and the font back into range after every read that did not
 * fail and before every write. The element records (status items, menus, menu items, ini items)
 * follow the same register-then-read pattern, and string lists use a length-prefixed form.
 */
#include "project/system_data.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "base/util.h"
#include "project/data_context.h"
#include "project/database.h"
#include "project/record_list.h"

// Made on the first call; every caller gets the same record.
cEdSystem& SystemData() {
  static cEdSystem system;
  return system;
}

// ---------------------------------------------------------------------------------------
// Elements of the lists

void cEdStatusItem::SetDefault() {
  // Clear comes first, so every field not named here starts from whatever Clear leaves; the three
  // display switches then default to on.
  Clear();
  m_bShow = 1;
  m_bSymbol = 1;
  m_bShowNumber = 1;
}

void cEdStatusItem::RegisterFields(int version) {
  // Registration order is file order: m_bShowNumber and the threshold pair exist only in files
  // from their versions on, and the label string comes last in every version.
  ClearFields();
  AddField(m_bShow);
  AddField(m_bSymbol);
  AddField(m_nDigits);
  if (version >= kVersionStatusShowNumber) AddField(m_bShowNumber);
  if (version >= kVersionStatusThreshold) {
    AddField(m_nThreshold);
    AddField(m_nThresholdUnit);
  }
  AddString(m_strLabel);
}

void cEdStatusItem::Read(std::FILE* file) {
  cEdData::Read(file);
  // An older file holds no m_bShowNumber, so it is set to 1 rather than keeping whatever the
  // record held before the read.
  if (g_nReadVersion < kVersionStatusShowNumber) m_bShowNumber = 1;
}

void cEdMenu::RegisterFields(int) {
  ClearFields();
  AddField(m_bOn);
}

void cEdMenu::Read(std::FILE* file) {
  cEdData::Read(file);
  // The item switches follow the registered fields; Write keeps the same order, so the two must
  // change together.
  ReadValueVec(m_vbItem, file);
}

void cEdMenu::Write(std::FILE* file) {
  cEdData::Write(file);
  WriteValueVec(m_vbItem, file);
}

void cEdMenuItem::RegisterFields(int) {
  ClearFields();
  AddField(m_bShow);
  AddString(m_strText);
}

void cEdIniItem::RegisterFields(int) {
  ClearFields();
  AddField(m_nKind);
  AddField(m_nDefault);
  AddString(m_strKey);
  AddString(m_strDefault);
}

void ReadStatusItemList(std::FILE* file, cVector<cEdStatusItem>& list) {
  ReadRecordList(list, file);
}
void ReadMenuList(std::FILE* file, cVector<cEdMenu>& list) { ReadRecordList(list, file); }
void ReadMenuItemList(std::FILE* file, cVector<cEdMenuItem>& list) { ReadRecordList(list, file); }
void ReadIniItemList(std::FILE* file, cVector<cEdIniItem>& list) { ReadRecordList(list, file); }

// ---------------------------------------------------------------------------------------
// String lists: a count, then each string as a length counting its terminating zero and
// that many bytes (length 1: an empty string, no bytes).

void WriteStringBuffered(std::string& text, std::FILE* file) {
  // For "abc" the length is 3: the count 4 is written, then four bytes including the terminator.
  // An empty string writes the count 1 and no bytes.
  uint32_t length = static_cast<uint32_t>(StrLenFixed(text));
  WriteCount(file, length + 1);
  if (length) WriteBytes(file, text.c_str(), length + 1);
}

namespace {

void ReadStringList(cVector<std::string>& list, std::FILE* file) {
  uint32_t count = ReadCountOf(file, sizeof(uint32_t));
  // The list takes exactly the count read, every entry empty until its bytes arrive, so a read
  // that fails partway leaves the remaining entries empty.
  list.assign(count, std::string());
  std::vector<char> buffer;
  for (std::string& text : list) {
    uint32_t length = ReadCount(file);
    if (ReadFailed(file)) return;
    // Lengths 0 and 1 both leave the entry empty; no bytes follow either.
    if (length <= 1) continue;
    // A length beyond any string this format writes must fit in the rest of the file
    // before anything is allocated for it.
    if (length > kMaxRecordString + 1 && length > BytesLeft(file)) {
      MarkReadFailed(file);
      return;
    }
    // One buffer serves every string and grows only to the longest one.
    buffer.resize(length);
    if (!ReadBytes(file, buffer.data(), length)) return;
    // strnlen stops at the first zero, so bytes after an embedded terminator are dropped, and a
    // buffer with no zero keeps all length bytes.
    text.assign(buffer.data(), strnlen(buffer.data(), length));
    // With g_bStripCR set every carriage return goes, so "a\r\nb" becomes "a\nb".
    if (g_bStripCR) text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  }
}

void WriteStringList(cVector<std::string>& list, std::FILE* file) {
  // The full list size is written, matching the count ReadStringList assigns on the way back.
  WriteCount(file, static_cast<uint32_t>(list.size()));
  for (std::string& text : list) WriteStringBuffered(text, file);
}

// Opening slot i: the elements from i move up one place (the last one drops out, the
// length stays), then element i takes the value.
template <class Vec, class T>
void OpenSlot(Vec& list, int i, const T& value) {
  // An index outside the list does nothing, which is why callers resize to the fixed length first.
  // Example: {a, b, c} with i = 1 and value x gives {a, x, b}.
  if (!InRange(i, list.size())) return;
  for (int j = static_cast<int>(list.size()) - 1; j > i; --j) list[j] = list[j - 1];
  list[i] = value;
}

// A list shorter than its fixed length gets the default elements of the missing places.
template <class Vec>
void PadToDefault(Vec& list, const Vec& defaults) {
  // Only the missing tail places are filled: elements present keep their values, and a list at
  // least as long as the defaults is left as it is.
  for (size_t i = list.size(); i < defaults.size(); ++i) {
    list.push_back(defaults[static_cast<int>(i)]);
  }
}

// The default words in list order; SetDefault copies every entry into m_vstrWord, and Read's
// migrations insert into the same positions.
const char* const kDefaultWords[kSystemWords] = {
    "ワールド",
    "ステージ",
    "スコア",
    "ハイスコア",
    "トータルスコア",
    "スコア",
    "残り時間",
    "クリア時間",
    "残りHP",
    "残りSP",
    "ステージに挑む",
    "やっぱりやめる",
    "セーブする",
    "やっぱりやめる",
    "オートセーブＯＮ",
    "オートセーブＯＦＦ",
    "保存先が不明です！一度は「セーブ」して下さい！",
    "タイトルへ戻る",
    "やっぱりやめる",
    "しゅうりょう",
    "つづける",
    "リトライ",
    "リトライ",
    "マップへ戻る",
    "Vキーでジャンルの切り替え",
    "スペースキーでタイトルへ戻る",
    "スペースキーで終了",
    "F3キーでランキングへ登録",
};

}  // namespace

// ---------------------------------------------------------------------------------------
// The record

void cEdSystem::SetDefault() {
  // The fields set below are the ones whose starting value differs from what Clear leaves.
  Clear();
  m_nScorePer1Up = 100;
  m_bHideInPause = 1;
  m_nFont = kDefaultFont;
  m_bReplayKeys = 1;
  m_bTitleImage = 1;
  m_bStoryShareLives = 1;
  m_bStoryMapAfterDeath = 1;
  m_bStoryLivesOnMap = 1;
  m_nChallengeWorlds = 40;
  m_bChallengeAllOpen = 1;
  m_bStoryHighScore = m_bStoryTotalScore = m_bStoryRestoreVars = m_bStoryRetryCleared = 1;
  m_bChallengeHighScore = m_bChallengeTotalScore = 1;
  m_bChallengeRestoreVars = m_bChallengeRetryCleared = 1;
  m_bFreeRestoreVars = 1;
  m_nInvincibleSpeed = 16;
  m_nDDDepth = 2;

  // Both switch lists are indexed by stock target and hold kStockTargets entries each.
  m_vbStock.assign(kStockTargets, 0);
  for (int i : {0, 1, 13, 14, 16, 17, 19, 20, 21}) m_vbStock[i] = 1;
  m_vbResetAfterDeath.assign(kStockTargets, 0);
  m_vbResetAfterDeath[11] = m_vbResetAfterDeath[12] = 1;

  // Status items take these digit counts and labels in order; their thresholds are not set here.
  const int32_t digits[kStatusItems] = {4, 3, 0, 0, 2};
  const char* const labels[kStatusItems] = {"スコア", "スコア", "HP", "SP", "人"};
  m_vStatusItem.assign(kStatusItems, cEdStatusItem());
  for (int i = 0; i < kStatusItems; ++i) {
    m_vStatusItem[i].m_nDigits = digits[i];
    m_vStatusItem[i].m_strLabel = labels[i];
  }

  m_vnLives = {5, 5, 5, 99};
  m_vnInfinite.assign(kPlayModes, 1);
  m_vRanking.assign(kPlayModes, cEdMenu());
  // Rankings are turned on, with all five items, for modes 0 to 2 only; every further mode keeps a
  // default cEdMenu.
  for (int mode = 0; mode < 3; ++mode) {
    m_vRanking[mode].m_bOn = 1;
    m_vRanking[mode].m_vbItem.assign(5, 1);
  }

  m_vstrWord.assign(std::begin(kDefaultWords), std::end(kDefaultWords));
  m_vstrSound.assign(kSystemSounds, std::string());
  // Every screen starts with BGM index 0 and looping on.
  m_vnScreenBgm.assign(kScreenMusic, 0);
  m_vbScreenLoop.assign(kScreenMusic, 1);

  // Each menu is cleared before its items are appended, so calling SetDefault again gives the same
  // lists rather than doubled ones.
  m_vTitleMenu.clear();
  for (const char* text : {"はじめから", "つづきから", "チャレンジ", "フリー", "リプレイ",
                           "オプション", "しゅうりょう"}) {
    m_vTitleMenu.emplace_back(text);
  }
  m_vWorldMenu.clear();
  for (const char* text : {"セーブ", "オートセーブ", "もどる", "タイトルへ"}) {
    m_vWorldMenu.emplace_back(text);
  }
  m_vOptionMenu.clear();
  for (const char* text : {"カラー", "BGM", "SE", "ランキング登録", "ランキング登録名", "もどる"}) {
    m_vOptionMenu.emplace_back(text);
  }
  m_vstrRankingKind = {"手動登録（登録名入力）", "手動登録（登録名固定）", "自動登録（登録名入力）",
                       "自動登録（登録名固定）"};
  // Positions matter here: Read's migrations insert at and overwrite fixed indices of this list.
  m_vIniItem = {
      {cEdIniItem::kNumber, "Direct3D", 2},
      {cEdIniItem::kNumber, "WindowMode", 0},
      {cEdIniItem::kNumber, "Bpp", 0},
      {cEdIniItem::kNumber, "VSync", 2},
      {cEdIniItem::kNumber, "D3D_FontCache", 0},
      {cEdIniItem::kNumber, "DD_FontCache", 1},
      {cEdIniItem::kNumber, "DD_VideoStretch", 0},
      {cEdIniItem::kNumber, "ShowFps", 1},
      {cEdIniItem::kText, "FreeStage", 0},
      {cEdIniItem::kNumber, "English", 0},
  };
}

void cEdSystem::RegisterFields(int v) {
  // Field order is file order, not version order: m_nInvincibleSpeed (515) sits before
  // m_bColorAnimation (289), and m_bCompatBlockRiding (677) before the 670 pair. Moving an
  // existing registration would shift every later field in the files that hold it.
  ClearFields();
  if (v >= 185) AddField(m_b1UpAtClear);
  AddField(m_nScorePer1Up);
  AddField(m_bHideInPause);
  AddField(m_bSymbolImage);
  if (v >= 205) AddField(m_nFont);
  if (v >= 170) AddField(m_bEvenSpacing);
  if (v >= 113) AddField(m_bTestFlowsAlways);
  if (v >= 184) AddField(m_bReplayKeys);
  if (v >= 157) AddField(m_bTitleImage);
  AddField(m_bStoryShareLives);
  if (v >= 191) {
    AddField(m_bStoryMapAfterDeath);
    AddField(m_bStoryLivesOnMap);
  }
  AddField(m_nChallengeWorlds);
  AddField(m_bChallengeAllOpen);
  if (v >= 167) {
    AddField(m_bStoryHighScore);
    AddField(m_bStoryTotalScore);
  }
  if (v >= 188) AddField(m_bStoryRestoreVars);
  if (v >= 224) AddField(m_bStoryRetryCleared);
  if (v >= 167) {
    AddField(m_bChallengeHighScore);
    AddField(m_bChallengeTotalScore);
  }
  if (v >= 188) AddField(m_bChallengeRestoreVars);
  if (v >= 224) AddField(m_bChallengeRetryCleared);
  if (v >= 188) AddField(m_bFreeRestoreVars);
  if (v >= 192) AddField(m_bTestRestoreVars);
  if (v >= 187) {
    AddField(m_nBitmapFormat);
    AddField(m_abTransparent);
  }
  if (v >= 214) AddField(m_bCompatAutoScroll);
  // Only files of versions 221 to 259 hold m_nDropped; files from 260 on neither hold it nor have
  // it written.
  if (v >= 221 && v < 260) AddField(m_nDropped);
  if (v >= 261) AddField(m_bCompatGiantFlying);
  if (v >= 272) AddField(m_bCommandKillEffect);
  if (v >= 287) AddField(m_bInvincibleEffect);
  if (v >= 515) AddField(m_nInvincibleSpeed);
  if (v >= 289) AddField(m_bColorAnimation);
  if (v >= 525) AddField(m_bCompatFlowConditions);
  if (v >= 555) AddField(m_bCompatThunderbolt);
  if (v >= 637) AddField(m_bCompatBlockSummons);
  if (v >= 669) AddField(m_bCompatKeyConditions);
  if (v >= 677) AddField(m_bCompatBlockRiding);
  if (v >= 670) {
    AddField(m_nD3DDepth);
    AddField(m_nDDDepth);
  }
  AddString(m_strTitle);
}

void cEdSystem::Read(std::FILE* file) {
  // The registered scalar fields come first; the lists follow in exactly the order Write uses,
  // each optional one only from its own version.
  cEdData::Read(file);
  const int v = g_nReadVersion;
  ReadValueVec(m_vbStock, file);
  if (v >= kVersionSystemResetAfterDeath) ReadValueVec(m_vbResetAfterDeath, file);
  ReadStatusItemList(file, m_vStatusItem);
  ReadValueVec(m_vnLives, file);
  if (v >= kVersionSystemInfinite) ReadValueVec(m_vnInfinite, file);
  if (v >= kVersionSystemRanking) ReadMenuList(file, m_vRanking);
  ReadStringList(m_vstrWord, file);
  ReadStringList(m_vstrSound, file);
  ReadValueVec(m_vnScreenBgm, file);
  if (v >= kVersionSystemScreenLoop) ReadValueVec(m_vbScreenLoop, file);
  ReadMenuItemList(file, m_vTitleMenu);
  ReadMenuItemList(file, m_vWorldMenu);
  ReadMenuItemList(file, m_vOptionMenu);
  if (v >= kVersionSystemRankingKinds) ReadStringList(m_vstrRankingKind, file);
  ReadIniItemList(file, m_vIniItem);
  // A failed read stops here: no migration, padding or Validate runs, and the record holds
  // whatever was read so far.
  if (ReadFailed(file)) return;

  // Current files skip every step. Each step runs for files older than its version, in rising
  // order, so an old file passes through every later step too, and a step that inserts into a list
  // uses the indices of the layout at its own version.
  if (v < kDataVersion) {
    // 1-2: switches that older files lacked.
    if (v < 113) m_bTestFlowsAlways = 0;
    if (v < 157) m_bTitleImage = 0;
    if (v < 167) {
      m_bStoryHighScore = m_bStoryTotalScore = 1;
      m_bChallengeHighScore = m_bChallengeTotalScore = 1;
    }
    // 3: stock target 16 inserted, kept.
    if (v < 168) {
      // Resizing first fills missing places with 0, so that OpenSlot can reach index 16; the last
      // target drops off.
      m_vbStock.resize(kStockTargets, 0);
      OpenSlot(m_vbStock, 16, uint8_t{1});
    }
    // 4: the auto-save item of the world map menu and its three words.
    if (v < 169) {
      m_vWorldMenu.resize(kWorldMenuItems);
      OpenSlot(m_vWorldMenu, 1, cEdMenuItem("オートセーブ"));
      m_vstrWord.resize(kSystemWords);
      // The three inserts at 12 run in reverse, leaving 12 as the ON word, 13 the OFF word and 14
      // the third word. The step for 181 then inserts at 8 and 9, moving them to 14, 15 and 16,
      // their places in kDefaultWords.
      OpenSlot(m_vstrWord, 12, std::string("保存先が不明です！一度は「セーブ」して下さい！"));
      OpenSlot(m_vstrWord, 12, std::string("オートセーブＯＦＦ"));
      OpenSlot(m_vstrWord, 12, std::string("オートセーブＯＮ"));
    }
    // 5.
    if (v < 170) m_bEvenSpacing = 0;
    // 6: remaining HP and SP in the rankings, off, and their column words.
    if (v < 181) {
      for (cEdMenu& ranking : m_vRanking) {
        // Missing items pad to five with 0, and items 3 and 4 are forced off even where the file
        // held them.
        ranking.m_vbItem.resize(5, 0);
        ranking.m_vbItem[3] = ranking.m_vbItem[4] = 0;
      }
      m_vstrWord.resize(kSystemWords);
      // Inserting at 8 and then at 9 leaves HP at 8 and SP at 9, ahead of everything that was at 8
      // or beyond.
      OpenSlot(m_vstrWord, 8, std::string("残りHP"));
      OpenSlot(m_vstrWord, 9, std::string("残りSP"));
    }
    // 7-11.
    if (v < 184) m_bReplayKeys = 1;
    if (v < 185) m_b1UpAtClear = 1;
    if (v < 187) {
      m_nBitmapFormat = 0;
      m_abTransparent[0] = 0;
      m_abTransparent[1] = 177;
      m_abTransparent[2] = 0;
    }
    if (v < 188) m_bStoryRestoreVars = m_bChallengeRestoreVars = m_bFreeRestoreVars = 1;
    if (v < 191) {
      // Before 191 only the fourth play mode is infinite.
      m_vnInfinite = {0, 0, 0, 1};
      m_bStoryMapAfterDeath = 0;
      m_bStoryLivesOnMap = 0;
    }
    if (v < 192) m_bTestRestoreVars = 1;
    // 12: the retry words of the death menu.
    if (v < 193) {
      m_vstrWord.resize(kSystemWords);
      // After both inserts 22 holds "リトライ" and 23 "マップへ戻る", as in kDefaultWords.
      OpenSlot(m_vstrWord, 22, std::string("リトライ"));
      OpenSlot(m_vstrWord, 23, std::string("マップへ戻る"));
    }
    // 13: stock target 14 inserted, not kept.
    if (v < 201) {
      m_vbStock.resize(kStockTargets, 0);
      // Stock steps chain: a file older than 168 gets target 16 on, the insert at 14 here moves it
      // to 17, and the insert at 9 for 210 moves it to 18.
      OpenSlot(m_vbStock, 14, uint8_t{0});
    }
    // 14-15.
    if (v < kVersionSystemScreenLoop) m_vbScreenLoop.assign(kScreenMusic, 1);
    if (v < 205) m_nFont = kDefaultFont;
    // 16: stock target 9 inserted, not kept.
    if (v < 210) {
      m_vbStock.resize(kStockTargets, 0);
      OpenSlot(m_vbStock, 9, uint8_t{0});
    }
    // 17.
    if (v < 214) m_bCompatAutoScroll = 1;
    if (v < 224) m_bStoryRetryCleared = m_bChallengeRetryCleared = 0;
    if (v < 261) m_bCompatGiantFlying = 1;
    if (v < 272) m_bCommandKillEffect = 0;
    // 18: the key "Direct3D" first among the System.ini items.
    if (v < 286) {
      m_vIniItem.resize(kIniItems);
      // Direct3D enters at 0 with default 1, while new projects get 2; the item then at index 3
      // has its default capped at 2.
      OpenSlot(m_vIniItem, 0, cEdIniItem(cEdIniItem::kNumber, "Direct3D", 1));
      m_vIniItem[3].m_nDefault = std::min(m_vIniItem[3].m_nDefault, 2);
    }
    // 19-21.
    if (v < 287) m_bInvincibleEffect = 0;
    // This uses m_nBitmapFormat as already migrated: a file older than 187 was set to format 0
    // above, so it gets color animation on.
    if (v < 289) m_bColorAnimation = m_nBitmapFormat == 0 ? 1 : 0;
    if (v < kVersionSystemResetAfterDeath) m_vbResetAfterDeath.assign(kStockTargets, 0);
    if (v < 515) m_nInvincibleSpeed = 16;
    if (v < 525) m_bCompatFlowConditions = 1;
    if (v < 555) m_bCompatThunderbolt = 1;
    // 22-23: the font cache and stretch keys.
    if (v < 567) {
      m_vIniItem.resize(kIniItems);
      OpenSlot(m_vIniItem, 4, cEdIniItem(cEdIniItem::kNumber, "DD_VideoStretch", 0));
    }
    if (v < 568) {
      m_vIniItem.resize(kIniItems);
      // Together with the step for 567: DD_VideoStretch first goes to 4, then the inserts at 4 and
      // 5 push it to 6, the order new projects have.
      OpenSlot(m_vIniItem, 4, cEdIniItem(cEdIniItem::kNumber, "D3D_FontCache", 0));
      OpenSlot(m_vIniItem, 5, cEdIniItem(cEdIniItem::kNumber, "DD_FontCache", 1));
    }
    // 24: the HP and SP gauges warn at a third.
    if (v < kVersionStatusThreshold) {
      // Resizing first makes kStatusHp and kStatusSp valid indices even when the file held a short
      // list.
      m_vStatusItem.resize(kStatusItems);
      for (int item : {kStatusHp, kStatusSp}) {
        m_vStatusItem[item].m_nThreshold = 33;
        m_vStatusItem[item].m_nThresholdUnit = 1;
      }
    }
    // 25-28.
    if (v < 637) m_bCompatBlockSummons = v <= 616 ? 1 : 0;
    if (v < 669) m_bCompatKeyConditions = 1;
    if (v < 670) {
      m_nD3DDepth = 0;
      m_nDDDepth = 2;
    }
    if (v < 672) {
      m_vIniItem.resize(kIniItems);
      // Index 9 is overwritten, not inserted: whatever the file held there is replaced and the
      // list keeps its length.
      m_vIniItem[9] = cEdIniItem(cEdIniItem::kNumber, "English", 0);
    }
    if (v < 677) m_bCompatBlockRiding = 1;
  }

  // Both programs read these lists at fixed places: a list the file held short takes the
  // defaults of its missing places.
  static const cEdSystem defaults;
  // The default record is built once, on the first Read. Padding runs for every version, current
  // files included, and only adds missing tail places.
  PadToDefault(m_vbStock, defaults.m_vbStock);
  PadToDefault(m_vbResetAfterDeath, defaults.m_vbResetAfterDeath);
  PadToDefault(m_vStatusItem, defaults.m_vStatusItem);
  PadToDefault(m_vnLives, defaults.m_vnLives);
  PadToDefault(m_vnInfinite, defaults.m_vnInfinite);
  PadToDefault(m_vRanking, defaults.m_vRanking);
  PadToDefault(m_vstrWord, defaults.m_vstrWord);
  PadToDefault(m_vstrSound, defaults.m_vstrSound);
  PadToDefault(m_vnScreenBgm, defaults.m_vnScreenBgm);
  PadToDefault(m_vbScreenLoop, defaults.m_vbScreenLoop);
  PadToDefault(m_vTitleMenu, defaults.m_vTitleMenu);
  PadToDefault(m_vWorldMenu, defaults.m_vWorldMenu);
  PadToDefault(m_vOptionMenu, defaults.m_vOptionMenu);
  PadToDefault(m_vstrRankingKind, defaults.m_vstrRankingKind);
  PadToDefault(m_vIniItem, defaults.m_vIniItem);
  // Validate runs after padding, so the BGM indices it checks include the padded ones.
  Validate();
}

void cEdSystem::Write(std::FILE* file) {
  // Validating before writing means the file gets only in-range BGM indices and font, whatever the
  // editor left in the record.
  Validate();
  cEdData::Write(file);
  // The parts of the release written (all of them at this one).
  const int v = g_nDataVersion;
  // Each list written here is read back by Read at the same position and under the same version
  // test, so the two sequences must change together.
  WriteValueVec(m_vbStock, file);
  if (v >= kVersionSystemResetAfterDeath) WriteValueVec(m_vbResetAfterDeath, file);
  WriteRecordVec(m_vStatusItem, file);
  WriteValueVec(m_vnLives, file);
  if (v >= kVersionSystemInfinite) WriteValueVec(m_vnInfinite, file);
  if (v >= kVersionSystemRanking) WriteRecordVec(m_vRanking, file);
  WriteStringList(m_vstrWord, file);
  WriteStringList(m_vstrSound, file);
  WriteValueVec(m_vnScreenBgm, file);
  if (v >= kVersionSystemScreenLoop) WriteValueVec(m_vbScreenLoop, file);
  WriteRecordVec(m_vTitleMenu, file);
  WriteRecordVec(m_vWorldMenu, file);
  WriteRecordVec(m_vOptionMenu, file);
  if (v >= kVersionSystemRankingKinds) WriteStringList(m_vstrRankingKind, file);
  WriteRecordVec(m_vIniItem, file);
}

void cEdSystem::Validate() {
  const size_t bgmCount = Database().m_vBgm.size();
  // Each screen BGM index outside the database's BGM list falls back to 0.
  for (int32_t& bgm : m_vnScreenBgm) {
    if (!InRange(bgm, bgmCount)) bgm = 0;
  }
  // The font list has 122 names.
  if (!InRange(m_nFont, std::size(FontNames) - 1)) m_nFont = kDefaultFont;
}

// ---------------------------------------------------------------------------------------
// Vocabulary

const char* const FontNames[123] = {
    "System",
    "Terminal",
    "FixedSys",
    "Roman",
    "Script",
    "Modern",
    "Small Fonts",
    "MS Serif",
    "WST_Czec",
    "WST_Engl",
    "WST_Fren",
    "WST_Germ",
    "WST_Ital",
    "WST_Span",
    "WST_Swed",
    "Courier",
    "MS Sans Serif",
    "Marlett",
    "Arial",
    "Arial CE",
    "Arial CYR",
    "Arial Greek",
    "Arial TUR",
    "Arial Baltic",
    "Courier New",
    "Courier New CE",
    "Courier New CYR",
    "Courier New Greek",
    "Courier New TUR",
    "Courier New Baltic",
    "Lucida Console",
    "Lucida Sans Unicode",
    "Times New Roman",
    "Times New Roman CE",
    "Times New Roman CYR",
    "Times New Roman Greek",
    "Times New Roman TUR",
    "Times New Roman Baltic",
    "Wingdings",
    "Symbol",
    "Verdana",
    "Arial Black",
    "Comic Sans MS",
    "Impact",
    "Georgia",
    "Franklin Gothic Medium",
    "Palatino Linotype",
    "Tahoma",
    "Trebuchet MS",
    "Webdings",
    "Estrangelo Edessa",
    "Gautami",
    "Latha",
    "Mangal",
    "MV Boli",
    "Raavi",
    "Shruti",
    "Tunga",
    "Sylfaen",
    "ＭＳ ゴシック",
    "ＭＳ Ｐゴシック",
    "MS UI Gothic",
    "ＭＳ 明朝",
    "ＭＳ Ｐ明朝",
    "Microsoft Sans Serif",
    "Gulim",
    "GulimChe",
    "Dotum",
    "DotumChe",
    "Batang",
    "BatangChe",
    "Gungsuh",
    "GungsuhChe",
    "SimSun",
    "NSimSun",
    "SimSun-PUA",
    "SimHei",
    "MingLiU",
    "PMingLiU",
    "Arial Narrow",
    "Book Antiqua",
    "Bookman Old Style",
    "Century",
    "Century Gothic",
    "Garamond",
    "MS Outlook",
    "HGｺﾞｼｯｸE",
    "HGPｺﾞｼｯｸE",
    "HGSｺﾞｼｯｸE",
    "HG丸ｺﾞｼｯｸM-PRO",
    "HG創英角ｺﾞｼｯｸUB",
    "HGP創英角ｺﾞｼｯｸUB",
    "HGS創英角ｺﾞｼｯｸUB",
    "HG創英角ﾎﾟｯﾌﾟ体",
    "HGP創英角ﾎﾟｯﾌﾟ体",
    "HGS創英角ﾎﾟｯﾌﾟ体",
    "HG正楷書体-PRO",
    "InMusicSym",
    "Kartika",
    "Vrinda",
    "メイリオ",
    "MT Extra",
    "HGｺﾞｼｯｸM",
    "HGPｺﾞｼｯｸM",
    "HGSｺﾞｼｯｸM",
    "HG行書体",
    "HGP行書体",
    "HGS行書体",
    "HG教科書体",
    "HGP教科書体",
    "HGS教科書体",
    "HG明朝B",
    "HGP明朝B",
    "HGS明朝B",
    "HG明朝E",
    "HGP明朝E",
    "HGS明朝E",
    "HG創英ﾌﾟﾚｾﾞﾝｽEB",
    "HGP創英ﾌﾟﾚｾﾞﾝｽEB",
    "HGS創英ﾌﾟﾚｾﾞﾝｽEB",
    "OCRB",
    "Sydnie",
    ""};
// Like FontNames, each of these tables closes with an empty entry after its names;
// StockTargetNames holds 25 names.
const char* const StockTargetNames[26] = {
    "グラフィック", "基本アニメセット", "Z座標", "透明", "キャラエフェクト", "向き固定", "飛行",
    "無敵", "巨大化", "オートスクロールとシンクロ", "視界", "残りHP", "残りSP", "最大HP",
    "最大SP", "体当たりの当たり判定範囲", "体当たりの威力", "体当たりの衝撃", "防御力",
    "衝撃耐性", "慣性移動時の止まりやすさ", "行動", "残り時間", "人数", "BGM", ""};
const char* const SystemSoundNames[18] = {
    "カーソル移動", "決定", "キャンセル", "エラー", "メニュー呼出し", "セーブ",
    "ページ切り替え", "ダメージ", "主人公死亡", "敵死亡", "ブロックジャンプ", "メッセージ通知",
    "メッセージ進行", "警告カウント", "ステージクリア", "クリア後の1UP", "ランキング登録", ""};
const char* const BitmapFormatNames[3] = {"256色(8bit) カラーパレットあり",
                                          "1677万色(24bit) カラーパレットなし", ""};
const char* const D3DDepthNames[3] = {"32bit(1677万色)", "16bit(32768色)", ""};
const char* const DDDepthNames[4] = {"32bit(1677万色)", "16bit(32768色)", "8bit(256色)", ""};
// One label per ini item position, in the order SetDefault gives m_vIniItem; positions 4 to 6 have
// empty labels.
const char* const IniItemLabels[kIniItems] = {
    "Direct3Dの使用", "ウインドウモード", "画面の色数", "垂直同期", "", "", "", "FPSの表示",
    "遊ぶステージ", "英語化"};
