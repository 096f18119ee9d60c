/*
 * Gives the effect and media records their defaults and field layouts, repairs values that older
 * files lack, and holds the effect-kind tables with bounds-checked lookups. Each RegisterFields
 * lists, in file order, the fields that cEdData reads and writes as the record's block; some
 * fields are present only from a given file version. Each Read runs the base block read first,
 * then any sub-list, then the repairs, which test g_nReadVersion. The character and screen effect
 * readers fill parameters added by a later release with defaults taken from the same descriptor
 * tables that CharaEffectParam and ScrEffectParam serve.
 */
#include "project/effect_data.h"

#include "project/database_versions.h"
#include "project/record_list.h"

// ---------------------------------------------------------------------------------------
// cEdEffectFrame, cEdEffect

void cEdEffectFrame::SetDefault() {
  // Clear runs first, so the display time of 1 set after it is not overwritten.
  Clear();
  m_nTime = 1;
}

void cEdEffectFrame::RegisterFields(int) {
  // ClearFields drops any earlier registration, so the block holds only these two fields in this
  // order, whatever the version.
  ClearFields();
  AddField(m_nCell);
  AddField(m_nTime);
}

void cEdEffect::SetDefault() {
  Clear();
  m_nCellWidth = 32;
  m_nCellHeight = 32;
  // The frame list is emptied here as well, since it is read and written apart from the registered
  // block.
  m_vFrame.clear();
}

// The name-from-file flag sits between name and path only in files of kVersionNameFromFile or
// later, so in an older block the path follows the name directly.
void cEdEffect::RegisterFields(int version) {
  ClearFields();
  AddString(m_strName);
  if (version >= kVersionNameFromFile) AddField(m_bNameFromFile);
  AddString(m_strPath);
  AddField(m_nCellWidth);
  AddField(m_nCellHeight);
  AddField(m_bAllowHuge);
}

void cEdEffect::Read(std::FILE* file) {
  cEdData::Read(file);
  // The frame list follows the record block in the file; Write keeps the same order.
  ReadRecordList(m_vFrame, file);
  // The flag is not kept from files older than 153.
  if (g_nReadVersion < kVersionNameFromFileKept) m_bNameFromFile = 0;
}

void cEdEffect::Write(std::FILE* file) {
  cEdData::Write(file);
  // Writes the block for the current version, then the frames, the order that Read expects.
  WriteRecordVec(m_vFrame, file);
}

// ---------------------------------------------------------------------------------------
// Character and screen effects

void cEdKindEffect::SetDefault() {
  Clear();
  m_nKind = 1;
}

void cEdKindEffect::RegisterFields(int) {
  ClearFields();
  AddString(m_strName);
  AddField(m_nKind);
  // The five parameters are added as one field, with no test of the version.
  AddField(m_anParam);
}

namespace {

// A parameter that a release added to a kind: older records get its default.
struct AddedParam {
  // kind is the effect kind code; param counts from 1, as the descriptor lookups do, so the value
  // lands in element param - 1.
  int kind;
  int param;
};

// N is deduced from the table passed in, so adding an entry needs no count. For each entry whose
// kind matches the record's, that one parameter takes the descriptor default; the other
// parameters, and records of any other kind, keep what was read. Example: a character effect of
// kind 10 from an older file gets m_anParam[3] = CharaEffectParam(10, 4).value, which is 2.
template <size_t N>
void FillAddedParams(cEdKindEffect& effect, const AddedParam (&added)[N],
                     const EffectParamInfo& (*descriptor)(int, int)) {
  for (const AddedParam& a : added) {
    if (effect.m_nKind == a.kind) {
      effect.m_anParam[a.param - 1] = descriptor(a.kind, a.param).value;
    }
  }
}

// The wave roughness (parameter 5) and the circle roughness (parameter 4) of 511.
const AddedParam kCharaRoughness[] = {{4, 5}, {5, 5}, {10, 4}};
// Screen kinds are numbered apart from character kinds, so the same parameters sit under kinds 6,
// 7 and 10 here; an older screen record of kind 6 gets m_anParam[4] = 8.
const AddedParam kScrRoughness[] = {{6, 5}, {7, 5}, {10, 4}};

}  // namespace

void cEdCharaEffect::Read(std::FILE* file) {
  // The block is read first so that m_nKind holds the stored kind before FillAddedParams compares
  // it.
  cEdData::Read(file);
  // Files of 510 and older lack the roughness parameters.
  if (g_nReadVersion < kVersionEffectRoughness) {
    FillAddedParams(*this, kCharaRoughness, &CharaEffectParam);
  }
}

void cEdScrEffect::Read(std::FILE* file) {
  // Same order as the character reader: the block first, so that the kind is known before the
  // fill.
  cEdData::Read(file);
  // Files of 510 and older lack the roughness parameters.
  if (g_nReadVersion < kVersionEffectRoughness) {
    FillAddedParams(*this, kScrRoughness, &ScrEffectParam);
  }
}

// ---------------------------------------------------------------------------------------
// Pictures, sounds, BGM

void cEdMediaFile::SetDefault() { Clear(); }

void cEdMediaFile::RegisterFields(int version) {
  ClearFields();
  AddString(m_strName);
  if (version >= kVersionNameFromFile) AddField(m_bNameFromFile);
  AddString(m_strPath);
}

void cEdMediaFile::Read(std::FILE* file) {
  cEdData::Read(file);
  // The flag is not kept from files older than 153.
  if (g_nReadVersion < kVersionNameFromFileKept) m_bNameFromFile = 0;
}

// ---------------------------------------------------------------------------------------
// Vocabulary

const char* const CharaEffectNames[kCharaEffectKinds + 1] = {
    "破裂", "分割（横）", "分割（縦）", "波（横）", "波（縦）", "点滅",
    "回転A", "回転B", "回転（奥）", "円", "拡大", "レンズ",
    "色変化", "半透明", "モザイク", "ぼかし", ""};

const char* const ScrEffectNames[kScrEffectKinds + 1] = {
    "移動", "振動（横）", "振動（縦）", "分割（横）", "分割（縦）", "波（横）", "波（縦）",
    "点滅", "回転", "円", "拡大", "レンズ", "モザイク", ""};

// Joins string literals at compile time into one note: the prefix for drawing with Direct3D and
// its text, a newline, then the prefix for drawing without it and its text. Both arguments must be
// literals.
#define KV_NOTE(withD3D, withoutD3D) "Direct3D有効時：" withD3D "\nDirect3D無効時：" withoutD3D

// An empty pair still yields both prefixes and the newline, so only the last entry is an empty
// string.
const char* const CharaEffectNotes[kCharaEffectKinds + 1] = {
    KV_NOTE("", ""),
    KV_NOTE("", ""),
    KV_NOTE("", ""),
    KV_NOTE("やや遅い", "やや遅い"),
    KV_NOTE("やや遅い", "やや遅い"),
    KV_NOTE("速い", "速い"),
    KV_NOTE("回転Aと回転Bは同じ", "巨大キャラには実行速度重視"),
    KV_NOTE("回転Aと回転Bは同じ", "やや遅い。巨大キャラには描画精度重視"),
    KV_NOTE("", ""),
    KV_NOTE("やや遅い", "やや遅い"),
    KV_NOTE("", ""),
    KV_NOTE("遅過ぎ", "遅い"),
    KV_NOTE("", "画面が8bit色→精度悪い、16bit色以上→やや遅い"),
    KV_NOTE("", "画面が8bit色→精度悪い、16bit色以上→遅過ぎ"),
    KV_NOTE("遅い", "画面が16bit色以上だと遅い"),
    KV_NOTE("遅い", "画面が16bit色以上でのみ有効。遅い"),
    ""};

const char* const ScrEffectNotes[kScrEffectKinds + 1] = {
    KV_NOTE("", ""),
    KV_NOTE("", ""),
    KV_NOTE("", ""),
    KV_NOTE("", ""),
    KV_NOTE("", ""),
    KV_NOTE("やや遅い", "やや遅い"),
    KV_NOTE("やや遅い", "やや遅い"),
    KV_NOTE("速い", "速い"),
    KV_NOTE("", "遅い"),
    KV_NOTE("やや遅い", "やや遅い"),
    KV_NOTE("", "やや遅い"),
    KV_NOTE("遅過ぎ", "遅過ぎ"),
    KV_NOTE("遅過ぎ", "画面が16bit色以上だと遅過ぎ"),
    ""};

#undef KV_NOTE

namespace {

// The empty descriptor: the whole of kind 0's row, every unused slot, and what LookUp returns for
// a kind or parameter outside a table.
constexpr EffectParamInfo kUnused = {"", 0, 0, 0};
// The shared run-time descriptors allow 1 to 9999 tenths of a second and differ only in the
// default, 5 or 10.
constexpr EffectParamInfo kRunTime5 = {"実行時間(1/10s)", 1, 9999, 5};
constexpr EffectParamInfo kRunTime10 = {"実行時間(1/10s)", 1, 9999, 10};

}  // namespace

// Row k is kind k, and row 0 is the kind none. Each row gives five descriptors in parameter order,
// and every row after row 0 starts with a run-time descriptor.
const EffectParamInfo CharaEffectParams[kCharaEffectKinds + 1][cEdKindEffect::kParams] = {
    {kUnused, kUnused, kUnused, kUnused, kUnused},
    // 1 破裂
    {kRunTime5, {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, kUnused, kUnused},
    // 2 分割（横）, 3 分割（縦）
    {kRunTime5, {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32},
     {"分割数", 2, 16, 4}, kUnused},
    {kRunTime5, {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32},
     {"分割数", 2, 16, 4}, kUnused},
    // 4 波（横）, 5 波（縦）
    {kRunTime5, {"開始幅(dot)", 0, 999, 0}, {"終了幅(dot)", 0, 999, 32}, {"波の数", 2, 16, 2},
     {"波の粗さ(dot)", 1, 4, 2}},
    {kRunTime5, {"開始幅(dot)", 0, 999, 0}, {"終了幅(dot)", 0, 999, 32}, {"波の数", 2, 16, 2},
     {"波の粗さ(dot)", 1, 4, 2}},
    // 6 点滅
    {kRunTime10, {"点滅間隔(1/60s)", 1, 9999, 2}, kUnused, kUnused, kUnused},
    // 7 回転A, 8 回転B
    {kRunTime10, {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, kUnused, kUnused},
    {kRunTime10, {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, kUnused, kUnused},
    // 9 回転（奥）
    {kRunTime10, {"開始位置(dot)", 0, 9999, 0}, {"終了位置(dot)", 0, 9999, 256}, kUnused,
     kUnused},
    // 10 円
    {kRunTime5, {"開始半径(dot)", 0, 32, 32}, {"終了半径(dot)", 0, 32, 0},
     {"円の粗さ(dot)", 1, 4, 2}, kUnused},
    // 11 拡大
    {kRunTime10, {"開始幅(dot)", 0, 320, 32}, {"終了幅(dot)", 0, 320, 64}, kUnused, kUnused},
    // 12 レンズ
    {kRunTime10, {"開始距離", 0, 100, 100}, {"終了距離", 0, 100, 5}, {"ズレX(dot)", -16, 16, 0},
     {"ズレY(dot)", -16, 16, 0}},
    // 13 色変化
    {kRunTime10, {"開始合成度", 1, 4, 1}, {"終了合成度", 1, 4, 1}, {"色", 16, 207, 16}, kUnused},
    // 14 半透明
    {kRunTime10, {"点滅間隔(1/60s)", 1, 9999, 9999}, kUnused, kUnused, kUnused},
    // 15 モザイク
    {kRunTime10, {"開始強度", 1, 16, 1}, {"終了強度", 1, 16, 8}, kUnused, kUnused},
    // 16 ぼかし
    {kRunTime10, {"開始強度", 1, 1, 1}, {"終了強度", 1, 4, 4}, kUnused, kUnused},
};

// Laid out like the character table, with kScrEffectKinds + 1 rows; rows 6, 7 and 10 supply the
// roughness defaults that kScrRoughness restores.
const EffectParamInfo ScrEffectParams[kScrEffectKinds + 1][cEdKindEffect::kParams] = {
    {kUnused, kUnused, kUnused, kUnused, kUnused},
    // 1 移動
    {kRunTime10, {"開始座標X(dot)", -640, 640, 0}, {"開始座標Y(dot)", -480, 480, 0},
     {"終了座標X(dot)", -640, 640, 640}, {"終了座標Y(dot)", -480, 480, 0}},
    // 2 振動（横）, 3 振動（縦）
    {kRunTime10, {"振動幅(dot)", 1, 640, 4}, {"振動回数", 1, 9999, 4}, kUnused, kUnused},
    {kRunTime10, {"振動幅(dot)", 1, 480, 4}, {"振動回数", 1, 9999, 4}, kUnused, kUnused},
    // 4 分割（横）, 5 分割（縦）
    {kRunTime10, {"開始位置(dot)", 0, 640, 0}, {"終了位置(dot)", 0, 640, 640},
     {"分割数", 2, 240, 15}, kUnused},
    {kRunTime10, {"開始位置(dot)", 0, 480, 0}, {"終了位置(dot)", 0, 480, 480},
     {"分割数", 2, 320, 20}, kUnused},
    // 6 波（横）, 7 波（縦）
    {kRunTime10, {"開始幅(dot)", 0, 640, 0}, {"終了幅(dot)", 0, 640, 640}, {"波の数", 2, 240, 4},
     {"波の粗さ(dot)", 1, 48, 8}},
    {kRunTime10, {"開始幅(dot)", 0, 480, 0}, {"終了幅(dot)", 0, 480, 480}, {"波の数", 2, 320, 4},
     {"波の粗さ(dot)", 1, 64, 10}},
    // 8 点滅
    {kRunTime10, {"点滅間隔(1/60s)", 1, 9999, 10}, kUnused, kUnused, kUnused},
    // 9 回転
    {kRunTime10, {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, kUnused, kUnused},
    // 10 円
    {kRunTime10, {"開始半径(dot)", 0, 640, 640}, {"終了半径(dot)", 0, 640, 0},
     {"円の粗さ(dot)", 1, 48, 8}, kUnused},
    // 11 拡大
    {kRunTime10, {"開始幅(dot)", 0, 6400, 640}, {"終了幅(dot)", 0, 6400, 1280}, kUnused,
     kUnused},
    // 12 レンズ
    {kRunTime10, {"開始距離", 0, 1500, 1500}, {"終了距離", 0, 1500, 5},
     {"ズレX(dot)", -320, 320, 0}, {"ズレY(dot)", -240, 240, 0}},
    // 13 モザイク
    {kRunTime10, {"開始強度", 1, 240, 1}, {"終了強度", 1, 240, 60}, kUnused, kUnused},
};

namespace {

// Kinds is deduced from the table's first dimension, so each table is checked against its own row
// count. A kind outside 0 .. Kinds - 1, or a parameter outside 1 .. kParams, returns table[0][0]
// instead of indexing past the array; for example, ScrEffectParam(14, 1) gives the empty
// descriptor, since the screen table has rows 0 .. 13.
template <size_t Kinds>
const EffectParamInfo& LookUp(const EffectParamInfo (&table)[Kinds][cEdKindEffect::kParams],
                              int kind, int param) {
  if (kind < 0 || static_cast<size_t>(kind) >= Kinds || param < 1 ||
      param > cEdKindEffect::kParams) {
    return table[0][0];
  }
  // The parameter counts from 1, so parameter 1 is column 0.
  return table[kind][param - 1];
}

}  // namespace

const EffectParamInfo& CharaEffectParam(int kind, int param) {
  return LookUp(CharaEffectParams, kind, param);
}

const EffectParamInfo& ScrEffectParam(int kind, int param) {
  return LookUp(ScrEffectParams, kind, param);
}
