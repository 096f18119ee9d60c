// A stand-in "Vox.dll" for the music manager's tests: its players record every call
// (readable through the extra exports below) and open any file that exists.
#include <windows.h>

#include <mutex>
#include <string>

#include "base/vox_player.h"

namespace {

std::mutex g_lock;
std::string g_calls;
std::string g_copy;
int g_live = 0;
bool g_createFails = false;

void Record(const std::string& call) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_calls += call + ";";
}

class FakePlayer final : public VoxPlayer {
 public:
  bool Open(const char* path) override {
    bool ok = ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
    Record(std::string("Open(") + path + (ok ? ")" : ")=0"));
    return ok;
  }
  void Play() override { Record("Play"); }
  void Stop() override { Record("Stop"); }
  void Reset() override { Record("Reset"); }
  void SetLoop(int32_t count) override { Record("SetLoop(" + std::to_string(count) + ")"); }
  void Reserved6() override { Record("6"); }
  void Reserved7() override { Record("7"); }
  void Reserved8() override { Record("8"); }
  void Reserved9() override { Record("9"); }
  void Destroy() override {
    Record("Destroy");
    {
      std::lock_guard<std::mutex> hold(g_lock);
      --g_live;
    }
    delete this;
  }
};

}  // namespace

extern "C" {

__declspec(dllexport) VoxPlayer* CreateVox() {
  std::lock_guard<std::mutex> hold(g_lock);
  if (g_createFails) return nullptr;
  ++g_live;
  g_calls += "Create;";
  return new FakePlayer();
}

// The calls since the last clear, each followed by ';'.
__declspec(dllexport) const char* FakeVoxCalls() {
  std::lock_guard<std::mutex> hold(g_lock);
  g_copy = g_calls;
  return g_copy.c_str();
}

__declspec(dllexport) void FakeVoxClear() {
  std::lock_guard<std::mutex> hold(g_lock);
  g_calls.clear();
}

__declspec(dllexport) int FakeVoxLivePlayers() {
  std::lock_guard<std::mutex> hold(g_lock);
  return g_live;
}

__declspec(dllexport) void FakeVoxFailCreate(int fail) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_createFails = fail != 0;
}

}  // extern "C"
