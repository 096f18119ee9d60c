// The lives of the play state. Kept apart from chara_host.cpp: the expression language's
// header names the infinite value as the save data's header does.
#include <cstdint>

#include "game/records/save_data.h"

int32_t& PlayLives();
int32_t& PlayLives() { return PlayState().m_nLives; }
