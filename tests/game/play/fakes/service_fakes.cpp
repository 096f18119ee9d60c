/*
 * Each fake installs itself through the matching setter in its constructor and keeps the service
 * it replaced, which its destructor puts back, so fakes nest and must be destroyed in reverse
 * order of creation.
 */
#include "tests/game/play/fakes/service_fakes.h"

FakeHostRequests::FakeHostRequests() : previous_(SetHostRequests(this)) {}
FakeHostRequests::~FakeHostRequests() { SetHostRequests(previous_); }

FakeInputDevices::FakeInputDevices() : previous_(SetInputDevices(this)) {}
FakeInputDevices::~FakeInputDevices() { SetInputDevices(previous_); }

// The id is logged even when the read fails, and on failure the reading is left untouched.
bool FakeInputDevices::ReadJoystick(int id, JoystickReading* reading) {
  joystickReads.push_back(id);
  if (!joystickPresent) return false;
  *reading = joystick;
  return true;
}

FakeLoopRunner::FakeLoopRunner() : previous_(SetNestedLoopRunner(this)) {}
FakeLoopRunner::~FakeLoopRunner() { SetNestedLoopRunner(previous_); }

void FakeLoopRunner::Run(NestedLoop loop, const std::function<void()>& body) {
  runs.push_back(loop);
  if (beforeRun) beforeRun(loop);
  if (!skipBody) body();
}
