#pragma once
// One player's controls, reduced once per frame to two 16-bit words: word 0 the direction
// bits (1 left, 2 right, 4 up, 8 down; several may be set), word 1 the button bits (bit i
// is button i + 1). Replays record and play back exactly these two words. Around them
// the record keeps what the rest of the game reads: the direction code 1..9 derived from
// the bits, a history of each word's values, per-key run lists for key sequences, menu
// auto-repeat and one-shot button latching.
//
// The devices are read through the input-device seam (seams.h): the built-in poll maps
// the arrows and Z X C V A S D F and joystick 0; the configured poll follows the key
// configuration (key_config.h).

#include <cstdint>

#include "base/checked.h"
#include "game/play/key_config.h"

struct JoystickReading;

// One run of a value history: the value and for how many frames it has held.
struct cValueRun {
  uint16_t value = 0;
  int32_t count = 0;
};

// One run of a key's run list: pressed or released, for how many frames.
struct cKeyRun {
  int32_t pressed = 0;
  int32_t count = 0;
};

class cInputState {
 public:
  static constexpr int kRuns = 32;
  static constexpr int kDirLists = 10;
  static constexpr int kButtonLists = 9;
  static constexpr int kButtons = 8;
  static constexpr int32_t kMaxCount = 2147483647;

  // Both histories and heads zeroed, every run list 32 zero runs, retry countdown 0.
  cInputState();

  // Menu auto-repeat: frames before the first repeat and between repeats.
  void SetRepeat(uint32_t delay, uint32_t interval);
  // Button mask i = 1 << i.
  void InitButtonMasks();

  // The built-in poll: devices bit 0 the joystick, bit 1 the keyboard; a failed joystick
  // is read again after 2 × retry frames. 0, with the record untouched, when the key
  // configuration's use flag is set; else 1.
  int Poll(int joystick, int devices, int retry);
  // The poll by the key configuration (g_KeyConfig). 0, with the record untouched, when
  // its use flag is clear; else 1.
  int PollConfigured(int configs, int retry);
  // Whether an axis code (kAxisLeft .. kAxisDown) holds in a joystick reading.
  static int TestAxis(const JoystickReading& reading, uint16_t code);

  // The direction code 1..9 of direction bits: 5, bit 1 gives 4 else bit 2 gives 6, then
  // bit 4 subtracts 3 else bit 8 adds 3.
  static int GetDir(uint16_t bits);
  void ClearDir();
  void ClearButtons();

  // Adds both words to their value histories.
  void UpdateHistory();
  // The value of word k (0 directions, 1 buttons) n frames ago (n = 0 this frame); 0
  // before the start of the history.
  uint16_t ValueAt(int k, int n) const;
  void ClearHistory();

  // Updates the 10 direction and 9 button run lists from the two words.
  void UpdateRuns();
  void ResetRuns();

  // Menu auto-repeat of the direction bits.
  void UpdateKeyRepeat();
  // One-shot reporting of the buttons in mask (0: all eight).
  void LatchButtons(uint16_t mask);

  // The run lists, newest run first.
  const cKeyRun* DirRuns(int list) const { return m_aDirRuns[ListIndex(list, kDirLists)]; }
  const cKeyRun* ButtonRuns(int list) const {
    return m_aButtonRuns[ListIndex(list, kButtonLists)];
  }

  uint16_t m_nDir = 0;      // word 0
  uint16_t m_nButton = 0;   // word 1
  uint16_t m_nRecentDir = 0;  // raw direction bits of the last four frames, newest low
  cValueRun m_aHistory[2][kRuns];
  int32_t m_anHead[2] = {0, 0};
  cKeyRun m_aDirRuns[kDirLists][kRuns];
  cKeyRun m_aButtonRuns[kButtonLists][kRuns];
  int32_t m_nDirCode = 5;
  uint32_t m_nRepeatX = 0;
  uint32_t m_nRepeatY = 0;
  uint32_t m_nRepeatDelay = 0;
  uint32_t m_nRepeatInterval = 0;
  int32_t m_bLatched = 0;
  uint16_t m_anButtonMask[kButtons] = {};
  int32_t m_bJoystickReady = 0;
  int32_t m_nRetry = 0;

 private:
  // A run list index outside the lists is a broken invariant (error line and close);
  // list 0 is used.
  static int ListIndex(int list, int count);
  // Whether the joystick is read this frame; counts the retry down when it is not.
  bool JoystickDue();
  // Reads a joystick, keeping the ready flag and the retry countdown.
  bool ReadJoystick(int id, int retry, JoystickReading* reading);
};

// The input records of the game; element 0 is player 1.
cVector<cInputState>& InputStates();
