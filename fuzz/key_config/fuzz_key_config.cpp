// Reads arbitrary bytes as the key configuration file. Whatever the input, the counts
// the polls index by are in range, and the bytes the file held are the configuration's.
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "game/play/key_config.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KeyConfig config;
  SetDefaultKeyConfig(&config);
  ReadKeyConfigBytes(data, size, &config);
  Check(config.bindingCount >= KeyConfig::kMinBindingCount &&
        config.bindingCount <= KeyConfig::kBindings);
  Check(config.joystickCount >= 0 && config.joystickCount <= KeyConfig::kMaxJoysticks);
  for (int i = 0; i < KeyConfig::kBindings; ++i) {
    if (size >= 8u * i + 4) {
      int32_t device;
      std::memcpy(&device, data + 8 * i, sizeof device);
      Check(config.bindings[i].device == device);
    }
    if (config.DeviceUsable(i) && config.bindings[i].device != kKeyboardDevice) {
      Check(config.bindings[i].device < config.joystickCount);
    }
  }
  Check(!config.DeviceUsable(-1) && !config.DeviceUsable(KeyConfig::kBindings));
  return 0;
}
