#pragma once
// Numbers and times as the game's screens show them.
#include <string>

// The decimal digits of |value|, at least `digits` of them (0: as many as needed; at most
// 10), built from the right. Without zero padding the leading zeros, except the last
// digit, become blanks. "-" goes in front of a negative value; with plusSign, "+" in
// front of a value of 0 or more.
std::string FormatNumber(int value, int digits, bool zeroPad, bool plusSign);

// "mm:ss.hh" of a time in hundredths of a second: minutes with at least two digits,
// seconds and hundredths with two; a negative part gets "-" in front.
std::string FormatTime(int hundredths);
