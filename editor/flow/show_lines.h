#pragma once
// The lines of the message, effect-run and picture-show commands in the command lists.
// Every name is a bounded look-up: a database entry or run type that a stored command
// names outside its list shows as an empty name, and a parameter list shorter than its
// type's reads 0 for the missing values.

#include <cstdint>
#include <string>

#include "project/command.h"
#include "project/database.h"

// The parameters of the message, effect-run and picture-show commands.
enum : int {
  kMsgPosition = 0,
  kMsgX = 1,
  kMsgY = 2,
  kMsgOffsetX = 3,
  kMsgOffsetY = 4,
  kMsgKeepInside = 5,
  kMsgDurationMode = 6,
  kMsgTime = 7,
  kMsgPause = 8,
  kMsgShowVars = 9,
  kMsgFollow = 10,
  kMsgAutoUpdate = 11,
  kMsgIdOn = 12,
  kMsgId = 13,
  kMsgFrame = 14,
  kMsgErase = 15,
  kMsgInterval = 16,
};
enum : int {
  kEffectNumber = 0,
  kEffectPosition = 1,
  kEffectX = 2,
  kEffectY = 3,
  kEffectOffsetX = 4,
  kEffectOffsetY = 5,
  kEffectScale = 6,
  kEffectPause = 7,
};
enum : int {
  kPictureNumber = 0,
  kPicturePosition = 1,
  kPictureX = 2,
  kPictureY = 3,
  kPictureOffsetX = 4,
  kPictureOffsetY = 5,
  kPictureFront = 6,
  kPictureScale = 7,
  kPictureDurationMode = 8,
  kPictureTime = 9,
  kPicturePause = 10,
  kPictureFollow = 11,
  kPictureIdOn = 12,
  kPictureId = 13,
};
// The character and screen effect runs.
enum : int { kKindEffectEntry = 0, kKindEffectRunType = 1, kKindEffectLoop = 2 };

// The display time of an effect: its frames' times added up, the sum capped at 9999
// after each addition (0 for an entry outside the list).
int16_t EffectTotal(const cEdDatabase& database, int effect);

// "メッセージ": "?", "P-∞" or the time by the display time mode, "P-0" for an erase;
// then the text as stored, or " メッセージの消去".
std::string MessageLineText(const cEdCommand& command);
// "エフェクトの実行": the effect's total time and name, or "P-0" and " エフェクトの消去".
std::string EffectRunLineText(const cEdCommand& command);
// "キャラエフェクトの実行" and "画面エフェクトの実行": the entry's execution time (doubled
// for "往復実行"), its name, the run type unless "通常実行" and " ループ実行"; " なし" for
// entry 0.
std::string CharaEffectRunLineText(const cEdCommand& command);
std::string ScrEffectRunLineText(const cEdCommand& command);
// "ピクチャーの表示": "?", "P-∞" or the time by the display time mode and the picture's
// name, or "P-0" and " ピクチャーの消去".
std::string PictureShowLineText(const cEdCommand& command);
