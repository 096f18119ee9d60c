// The modal wait request recorded in the stand-ins' log, for the test programs that link
// the play screen without the play scene (the scene keeps the real wait record).

#include "tests/game/play/fakes/contract_fakes.h"

void SetModalWait(int kind, int waitForKey, int frames, int flag) {
  FakeLog().calls.emplace_back("SetModalWait");
  FakeLog().modalWaits.push_back({kind, waitForKey, frames, flag});
}
