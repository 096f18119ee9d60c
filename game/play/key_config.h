#pragma once
// The key configuration of the game, user_data\KeyConfig.dat: which keyboard key or
// joystick input gives each direction and button. The file is the exact 108-byte image
// of the record, little-endian; neither program writes it.
//
//   offset 0   12 bindings of 8 bytes: left, right, up, down, buttons 1 to 8
//               (int32 device: a joystick number or 8 for the keyboard; uint16 code;
//               uint16 unused)
//   offset 96  int32 binding count: the buttons used are bindings 4 .. count - 1
//   offset 100 int32 joystick count: joysticks 0 .. count - 1 are read
//   offset 104 int32 use flag: 0 the built-in keys, else these bindings

#include <cstddef>
#include <cstdint>

// The device number of the keyboard.
constexpr int32_t kKeyboardDevice = 8;
// Joystick codes of a direction binding that test an axis.
enum : uint16_t { kAxisLeft = 256, kAxisRight = 512, kAxisUp = 1024, kAxisDown = 2048 };

struct KeyBinding {
  int32_t device = 0;  // joystick number, or kKeyboardDevice
  uint16_t code = 0;   // virtual-key code, axis code or joystick button mask
  uint16_t unused = 0;
};

struct KeyConfig {
  static constexpr int kBindings = 12;
  static constexpr size_t kFileSize = 108;
  // The counts a configuration may hold: 4 direction bindings and up to 8 buttons; up to
  // 16 joysticks (the multimedia joystick interface numbers them 0 to 15).
  static constexpr int kMinBindingCount = 4;
  static constexpr int kMaxJoysticks = 16;

  KeyBinding bindings[kBindings];
  int32_t bindingCount = 0;
  int32_t joystickCount = 0;
  int32_t useFlag = 0;

  // Whether binding i's device can be read: the keyboard or a joystick below the count.
  bool DeviceUsable(int i) const;
};

// The game's configuration, read once at start-up.
extern KeyConfig g_KeyConfig;

// Reads the file into the configuration: 1, or 0 when it cannot be opened (the
// configuration untouched). A short file fills only its own bytes; the rest keep what
// the configuration held. The counts are then brought into range (binding count 4 to 12,
// joystick count 0 to 16), since the polls index by them.
int ReadKeyConfig(const char* path, KeyConfig* config);
// The same from bytes in memory (what the file holds).
void ReadKeyConfigBytes(const uint8_t* data, size_t size, KeyConfig* config);
// The built-in mapping: arrows, then Z X C V A S D F, all on the keyboard; 12 bindings,
// 1 joystick, use flag 0.
void SetDefaultKeyConfig(KeyConfig* config);
