/*
 * Starts from a default MciDeviceChoice and overwrites it only for the four listed extensions, so
 * any other path keeps a null device.
 */
#include "editor/controls/mci_device.h"

#include "editor/controls/file_helpers.h"

const char* const kMciWaveDevice = "waveaudio";
const char* const kMciSequencerDevice = "sequencer";

MciDeviceChoice ChooseMciDevice(const char* path) {
  MciDeviceChoice choice;
  if (ExtensionIs(path, "mid") || ExtensionIs(path, "MID")) {
    choice.deviceType = kMciSequencerDevice;
    choice.notify = true;
    choice.lowerExtension = true;
  } else if (ExtensionIs(path, "wav") || ExtensionIs(path, "WAV")) {
    choice.deviceType = kMciWaveDevice;
  }
  return choice;
}
