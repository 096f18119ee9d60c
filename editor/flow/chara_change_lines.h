#pragma once
// The lines of the commands that change how a character looks or what it holds:
// "アイテムの取得" (the palette item taken), "グラフィックの変更" (no details),
// "基本アニメセットの変更" (the anim set's name) and "アニメの実行" (the anim's name, after
// its total display time). Every name is a bounded look-up: a palette or database index
// outside its list shows an empty name (the item's number still shows).

#include <cstdint>
#include <string>

#include "project/command.h"

class cEdDatabase;

// The prefix of an anim run: the anim's frame times added up, capped at 9999
// (CappedFrameTotal); 0 for an anim outside the database.
int16_t AnimeRunTotal(const cEdDatabase& database, int anime);

std::string ItemGetLineText(const cEdCommand& command);
std::string GraphicChangeLineText(const cEdCommand& command);
std::string AnimeSetLineText(const cEdCommand& command);
std::string AnimeRunLineText(const cEdCommand& command);
