#pragma once
// The row texts of the database window's three frame lists: the frames of an animation
// ("実行 %d-%d" when the frame runs its command, else "%d-%d": frame number, display
// time), of a sword ("%s(%d,%d) 横%d 縦%d 時間%d": direction, offsets, size, display time)
// and of an effect ("%d-%d": frame number, display time).

#include <string>

#include "project/anime_data.h"
#include "project/effect_data.h"

void AnimeFrameRow(std::string& text, int index, const cEdAnimeFrame& frame);
// A direction outside the direction names shows an empty name.
void SwordFrameRow(std::string& text, int index, const cEdSwordFrame& frame);
void EffectFrameRow(std::string& text, int index, const cEdEffectFrame& frame);
