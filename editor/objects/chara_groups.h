#pragma once
// Which of the 60 character groups (0 to 59) the characters placed on a stage use: a
// placed character counts when its "グループあり" flag is set, for its group number; a
// number outside 0 to 59 counts for none.

#include <array>

#include "base/checked.h"
#include "project/chara.h"

constexpr int kCharaGroupCount = 60;

std::array<bool, kCharaGroupCount> UsedCharaGroups(const cVector<cEdChara>& grid);
