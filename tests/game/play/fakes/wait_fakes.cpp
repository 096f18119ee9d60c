// Stand-in of the play scene's modal wait.
#include "tests/game/play/fakes/contract_fakes.h"

void SetModalWait(int kind, int waitForKey, int frames, int flag) {
  NoteFakeCall("SetModalWait");
  FakeLog().modalWaits.push_back({kind, waitForKey, frames, flag});
}
