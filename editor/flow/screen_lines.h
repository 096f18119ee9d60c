#pragma once
// The lines of "画面の色を変更" (the colour and strength, or the return to the normal
// colour, and the flashes, after the time of the change) and "背景の変更" (the background
// layer and what is done with it).

#include <cstdint>
#include <string>

#include "project/command.h"

// The prefix of a screen-colour command: the time of the change (parameter 5), times the
// flash count (parameter 7) while it flashes (parameter 6); computed without overflow and
// capped at 9999 as the other totals of the lines are.
int16_t ScreenColorTotal(const cEdCommand& command);

std::string ScreenColorLineText(const cEdCommand& command);
std::string BackgroundLineText(const cEdCommand& command);
