// Vox.dll: the ogg player library that the music manager loads at run time. Its one
// export makes a player object (base/vox_player.h).
#include "vox/ogg_player.h"

extern "C" __declspec(dllexport) VoxPlayer* CreateVox() { return cOggPlayer::Create(); }
