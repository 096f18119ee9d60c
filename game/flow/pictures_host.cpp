// Picture surfaces where there is no display (the host test build): nothing loads.

#include "game/flow/pictures.h"

bool LoadPictureSurface(const std::string&, int, cLoadedPicture*) { return false; }
int PictureNeedsSystemMemory() { return 1; }
void StopVirtualBackBuffer() {}
