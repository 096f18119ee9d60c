#pragma once
// Recording stand-ins of the services play calls, for test programs: the host requests
// (sounds, music, name entry), the input devices (a set of keys down and a joystick
// reading or a failure) and the nested-loop runner (the loop body on the calling thread).
// Each installs itself while it lives and puts back what was there before.
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "game/play/seams.h"

class FakeHostRequests : public cHostRequests {
 public:
  FakeHostRequests();
  ~FakeHostRequests() override;
  FakeHostRequests(const FakeHostRequests&) = delete;
  FakeHostRequests& operator=(const FakeHostRequests&) = delete;

  void RequestSound(int n) override { sounds.push_back(n); }
  void RequestMusic(int kind, int index) override { music.emplace_back(kind, index); }
  bool RequestNameEntry() override {
    ++nameEntries;
    return nameEntryDelivered;
  }

  std::vector<int> sounds;
  std::vector<std::pair<int, int>> music;  // (kind, index)
  int nameEntries = 0;
  bool nameEntryDelivered = true;

 private:
  cHostRequests* previous_;
};

class FakeInputDevices : public cInputDevices {
 public:
  FakeInputDevices();
  ~FakeInputDevices() override;
  FakeInputDevices(const FakeInputDevices&) = delete;
  FakeInputDevices& operator=(const FakeInputDevices&) = delete;

  bool KeyDown(int virtualKey) override { return keys.count(virtualKey) != 0; }
  bool ReadJoystick(int id, JoystickReading* reading) override;

  std::set<int> keys;             // virtual keys held
  bool joystickPresent = false;   // false: every read fails
  JoystickReading joystick;       // what every joystick reads
  std::vector<int> joystickReads;  // the ids read, in order

 private:
  cInputDevices* previous_;
};

class FakeLoopRunner : public cNestedLoopRunner {
 public:
  FakeLoopRunner();
  ~FakeLoopRunner() override;
  FakeLoopRunner(const FakeLoopRunner&) = delete;
  FakeLoopRunner& operator=(const FakeLoopRunner&) = delete;

  // Runs the body on the calling thread; beforeRun (when set) prepares the scripted
  // input first.
  void Run(NestedLoop loop, const std::function<void()>& body) override;

  std::vector<NestedLoop> runs;
  std::function<void(NestedLoop)> beforeRun;
  // Records each run without running its body: for tests of what a loop starts with,
  // where the loop itself would wait for a key no script presses.
  bool skipBody = false;

 private:
  cNestedLoopRunner* previous_;
};
