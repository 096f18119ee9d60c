/*
 * Converts the key configuration between its record and the 108-byte little-endian image, loads it
 * from a file or from memory, and fills the built-in mapping. A load first encodes the current
 * record into an image, copies the input bytes over it, decodes the image back and clamps the two
 * counts. A short input therefore changes only the fields it covers.
 */
#include "game/play/key_config.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

KeyConfig g_KeyConfig;

namespace {

// Writes the low `bytes` bytes of value, least significant first: 0x1234 in 2 bytes becomes 34 12.
void PutLE(uint8_t* p, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetLE(const uint8_t* p, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(p[i]) << (8 * i);
  return value;
}

// Binding i takes the 8 bytes at 8 × i, so the 12 bindings end at 96, where the three int32 fields
// begin.
void ToBytes(const KeyConfig& config, uint8_t* image) {
  for (int i = 0; i < KeyConfig::kBindings; ++i) {
    uint8_t* p = image + 8 * i;
    PutLE(p, static_cast<uint32_t>(config.bindings[i].device), 4);
    PutLE(p + 4, config.bindings[i].code, 2);
    PutLE(p + 6, config.bindings[i].unused, 2);
  }
  PutLE(image + 96, static_cast<uint32_t>(config.bindingCount), 4);
  PutLE(image + 100, static_cast<uint32_t>(config.joystickCount), 4);
  PutLE(image + 104, static_cast<uint32_t>(config.useFlag), 4);
}

void FromBytes(const uint8_t* image, KeyConfig* config) {
  for (int i = 0; i < KeyConfig::kBindings; ++i) {
    const uint8_t* p = image + 8 * i;
    config->bindings[i].device = static_cast<int32_t>(GetLE(p, 4));
    config->bindings[i].code = static_cast<uint16_t>(GetLE(p + 4, 2));
    config->bindings[i].unused = static_cast<uint16_t>(GetLE(p + 6, 2));
  }
  config->bindingCount = static_cast<int32_t>(GetLE(image + 96, 4));
  config->joystickCount = static_cast<int32_t>(GetLE(image + 100, 4));
  config->useFlag = static_cast<int32_t>(GetLE(image + 104, 4));
}

}  // namespace

bool KeyConfig::DeviceUsable(int i) const {
  if (i < 0 || i >= kBindings) return false;
  const int32_t device = bindings[i].device;
  // A joystick number passes only below joystickCount, so with a count of 0 only keyboard bindings
  // are usable; the keyboard's 8 passes whatever the count.
  return device == kKeyboardDevice || (device >= 0 && device < joystickCount);
}

void ReadKeyConfigBytes(const uint8_t* data, size_t size, KeyConfig* config) {
  uint8_t image[KeyConfig::kFileSize];
  ToBytes(*config, image);
  // Bytes past size keep the encoded current record: a 100-byte input leaves the joystick count
  // and the use flag, at 100 and 104, as they were. Bytes beyond 108 are ignored.
  std::memcpy(image, data, std::min(size, sizeof image));
  FromBytes(image, config);
  config->bindingCount =
      std::clamp<int32_t>(config->bindingCount, KeyConfig::kMinBindingCount, KeyConfig::kBindings);
  config->joystickCount = std::clamp<int32_t>(config->joystickCount, 0, KeyConfig::kMaxJoysticks);
}

int ReadKeyConfig(const char* path, KeyConfig* config) {
  // A null path is treated like a file that cannot be opened.
  std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
  if (!file) return 0;
  uint8_t image[KeyConfig::kFileSize];
  // Whatever was read, even 0 bytes, is overlaid, so an empty file still returns 1 and only clamps
  // the counts.
  size_t got = std::fread(image, 1, sizeof image, file);
  std::fclose(file);
  ReadKeyConfigBytes(image, got, config);
  return 1;
}

void SetDefaultKeyConfig(KeyConfig* config) {
  static const uint16_t kKeys[KeyConfig::kBindings] = {0x25, 0x27, 0x26, 0x28, 'Z', 'X',
                                                       'C',  'V',  'A',  'S',  'D', 'F'};
  for (int i = 0; i < KeyConfig::kBindings; ++i) {
    config->bindings[i] = KeyBinding{kKeyboardDevice, kKeys[i], 0};
  }
  config->bindingCount = KeyConfig::kBindings;
  config->joystickCount = 1;
  config->useFlag = 0;
}
