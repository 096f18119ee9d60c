#pragma once
// What the null drawing library (korvane_draw_null) keeps for the tests: every text that
// reached a font, as the font got it.
#include <string>
#include <vector>

const std::vector<std::string>& NullDrawTexts();
void ClearNullDrawTexts();
