#pragma once
// The player object of the ogg player library "Vox.dll", as the music manager calls it.
//
// The library exports "CreateVox", which takes no arguments and returns a new player, or
// null when it cannot make one. A player is a table of ten operations, each called with
// the object as its first argument; the music manager calls operations 1 to 5 and 10 of
// the table, in this order of declaration. The table must keep exactly this layout, so
// the struct has no virtual destructor (that would add table entries): a player ends
// through Destroy.

#include <cstdint>

struct VoxPlayer {
  // 1: opens an ogg file and makes it ready to play; true when it is.
  virtual bool Open(const char* path) = 0;
  // 2: plays the open file from its current position.
  virtual void Play() = 0;
  // 3: stops playing.
  virtual void Stop() = 0;
  // 4: back to a fresh player; called before every Open.
  virtual void Reset() = 0;
  // 5: how many times the file repeats after it has played once: 0 plays it once,
  // kVoxLoopForever repeats it until it is stopped.
  virtual void SetLoop(int32_t count) = 0;
  // 6 to 9: kept free in the table; the music manager never calls them.
  virtual void Reserved6() = 0;
  virtual void Reserved7() = 0;
  virtual void Reserved8() = 0;
  virtual void Reserved9() = 0;
  // 10: ends the player; the object is not used afterwards.
  virtual void Destroy() = 0;

 protected:
  ~VoxPlayer() = default;
};

constexpr int32_t kVoxLoopForever = 0x7FFFFFFF;

// The library's export "CreateVox".
using CreateVoxProc = VoxPlayer* (*)();
#define VOX_CREATE_ENTRY "CreateVox"
#define VOX_LIBRARY_NAME "Vox.dll"
