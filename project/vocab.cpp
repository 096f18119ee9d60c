/*
 * Defines the name tables declared in vocab.h. Each array ends with "", and a stored value is the
 * index of its name, so every array is one longer than its number of choices. VocabName returns
 * that final "" for the last index and also for any index past the end, so a bad value shows as an
 * empty name. Names are matched by position, so inserting or reordering entries changes what
 * values already stored in files mean.
 */
#include "project/vocab.h"

// Twenty triggers take the values 0-19. Index 20 is the terminator.
const char* const TriggerNames[21] = {
    "常時",
    "ダメージを受けた時",
    "衝撃を受けた時",
    "死亡した時",
    "キャラに当たった時",
    "ブロックキャラに当たった時",
    "ブロックキャラに乗っている時",
    "ショットに当たった時",
    "アイテムに当たった時",
    "ブロックに当たった時",
    "自分の左右にブロックが当たった時",
    "自分の左にブロックが当たった時",
    "自分の右にブロックが当たった時",
    "自分の上下にブロックが当たった時",
    "自分の上にブロックが当たった時",
    "自分の下にブロックが当たった時",
    "主人公に乗られている時",
    "キャラに乗られている時",
    "ステージ開始前",
    "なし（フローの操作コマンドで実行）",
    "",
};

// Index 0 is "-" and the letters A-Z sit at 1-26, so a stored value n names the nth letter.
const char* const FlowIdNames[28] = {"-", "A", "B", "C", "D", "E", "F", "G", "H", "I",
                                     "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
                                     "T", "U", "V", "W", "X", "Y", "Z", ""};
// Same layout as FlowIdNames, in lower case: a value names the same letter position in both
// tables.
const char* const FlowGroupNames[28] = {"-", "a", "b", "c", "d", "e", "f", "g", "h", "i",
                                        "j", "k", "l", "m", "n", "o", "p", "q", "r", "s",
                                        "t", "u", "v", "w", "x", "y", "z", ""};
// Only index 0 differs from FlowIdNames. The letters keep indexes 1-26, so a flow id value means
// the same letter in either table.
const char* const FlowChangeTargetNames[28] = {
    "全て削除", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N",        "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", ""};

const char* const FlowOpNames[7] = {"開始", "終了", "一時停止", "再開", "削除", "永久停止", ""};
const char* const FlowOpTargetNames[4] = {"このフロー", "このフロー以外全て", "IDで指定", ""};
const char* const SelfTargetNames[3] = {"自分", "ターゲット", ""};
// Extends SelfTargetNames by a third choice at index 2. Values 0 and 1 mean the same in both
// tables.
const char* const SelfTargetSystemNames[4] = {"自分", "ターゲット", "システム", ""};
const char* const CalcModeNames[4] = {"通常の計算", "最大値に対する％で指定",
                                      "現在値に対する％で指定", ""};
const char* const StageClearNames[4] = {"次のステージへ", "番号で指定", "ワールドクリア", ""};
const char* const ClearFacingNames[4] = {"左向き", "右向き", "ステージクリア時の向きと同じ", ""};
const char* const MessagePosNames[10] = {
    "画面中央に表示",     "自分の上に表示",
    "自分の下に表示",     "自分の中心に表示",
    "主人公の上に表示",   "主人公の下に表示",
    "主人公の中心に表示", "画面座標で指定",
    "ステージ座標で指定", "",
};
const char* const MessageDurationNames[4] = {"進行キーが押されるまで表示", "ステージ終了まで表示",
                                             "時間で指定", ""};
const char* const TargetSelectNames[5] = {"主人公", "自分", "最も近いキャラ",
                                          "キャラ(キャラIDで指定)", ""};
const char* const TargetRangeNames[4] = {"全範囲（画面内のキャラ優先）", "全範囲", "画面内のみ",
                                         ""};
const char* const GrantPaletteNames[3] = {"コモンパレット", "ステージパレット", ""};
// Holds only the first entry of GrantPaletteNames, so value 0 means the same in both tables.
const char* const GrantCommonOnlyNames[2] = {"コモンパレット", ""};
const char* const EffectPosNames[6] = {"画面中央に表示", "キャラの中心に表示", "主人公の中心に表示",
                                       "画面座標で指定", "ステージ座標で指定", ""};
// Same entries at the same indexes as MessageDurationNames.
const char* const PictureDurationNames[4] = {"進行キーが押されるまで表示", "ステージ終了まで表示",
                                             "時間で指定", ""};
const char* const ShowHideNames[4] = {"表示", "非表示", "反転(表示⇔非表示)", ""};
const char* const FlowChangeOpNames[4] = {"追加", "変更", "削除", ""};
