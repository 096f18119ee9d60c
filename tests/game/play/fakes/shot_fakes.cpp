// Stand-ins of shots and swords.
#include "tests/game/play/fakes/contract_fakes.h"

int cShotObject::Move() { return 0; }
void cShotObject::FallStep() {}
void cShotObject::Accelerate() {}
int cShotObject::HitsBlock() { return 0; }
void cShotObject::Draw(DDSURFACEDATA*) {}
