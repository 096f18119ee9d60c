/*
 * Turns joystick and keyboard state into one frame's direction bits (1 left, 2 right, 4 up, 8
 * down), a keypad-style direction code (5 centre, minus or plus 1 across, minus or plus 3 up or
 * down) and an eight-bit button word. Poll reads the built-in mapping and PollConfigured reads
 * g_KeyConfig's bindings; each returns 0 while the other mapping is in use. A failed joystick read
 * starts a countdown of skipped reads that both polls share. UpdateHistory and UpdateRuns fold
 * each frame's words into run counts, which ValueAt and the run lists read back; UpdateKeyRepeat
 * and LatchButtons thin out the polled words.
 */
#include "game/play/input_state.h"

#include <cstring>

#include "game/play/seams.h"

namespace {

// Axis limits of the multimedia joystick interface (0 to 65535, centre 32767).
constexpr uint32_t kAxisLow = 10000;
// A stick counts as pushed only within 10000 of either end of its range.
constexpr uint32_t kAxisHigh = 55535;

// Virtual-key codes of the built-in mapping.
constexpr int kArrowLeft = 0x25, kArrowUp = 0x26, kArrowRight = 0x27, kArrowDown = 0x28;
constexpr char kButtonKeys[cInputState::kButtons] = {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};

// The exact values of direction run lists 0-8; list 9 is any direction.
constexpr uint16_t kDirListValues[9] = {0, 1, 2, 4, 8, 5, 9, 6, 10};

// runs[0] is the current run. A change shifts the older runs back one slot, dropping the oldest,
// and starts a run of 1. For example, three frames pressed and then a release give runs[0] = {0,
// 1} and runs[1] = {1, 3}. An unchanged state only grows the count, up to kMaxCount.
void UpdateRunList(cKeyRun (&runs)[cInputState::kRuns], bool down) {
  const int32_t state = down ? 1 : 0;
  if (state != runs[0].pressed) {
    std::memmove(&runs[1], &runs[0], sizeof(cKeyRun) * (cInputState::kRuns - 1));
    runs[0] = cKeyRun{state, 1};
  } else if (runs[0].count < cInputState::kMaxCount) {
    ++runs[0].count;
  }
}

}  // namespace

cInputState::cInputState() {
  ClearHistory();
  ResetRuns();
  m_nRetry = 0;
}

// An index outside the range is reported, and list 0 is used instead.
int cInputState::ListIndex(int list, int count) {
  if (list >= 0 && list < count) return list;
  ReportBadIndex(CheckedKind::Vector, list, static_cast<size_t>(count), sizeof(cKeyRun));
  return 0;
}

void cInputState::SetRepeat(uint32_t delay, uint32_t interval) {
  m_nRepeatDelay = delay;
  m_nRepeatInterval = interval;
}

void cInputState::InitButtonMasks() {
  for (int i = 0; i < kButtons; ++i) m_anButtonMask[i] = static_cast<uint16_t>(1 << i);
}

// After a failed read, the next 2 * retry polls skip the joystick until the countdown reaches 0.
bool cInputState::JoystickDue() {
  if (!m_bJoystickReady && m_nRetry > 0) {
    --m_nRetry;
    return false;
  }
  return true;
}

bool cInputState::ReadJoystick(int id, int retry, JoystickReading* reading) {
  if (InputDevices().ReadJoystick(id, reading)) {
    m_bJoystickReady = 1;
    return true;
  }
  m_bJoystickReady = 0;
  m_nRetry = 2 * retry;
  return false;
}

int cInputState::TestAxis(const JoystickReading& reading, uint16_t code) {
  switch (code) {
    case kAxisLeft:
      return reading.x <= kAxisLow;
    case kAxisRight:
      return reading.x >= kAxisHigh;
    case kAxisUp:
      return reading.y <= kAxisLow;
    case kAxisDown:
      return reading.y >= kAxisHigh;
    default:
      return 0;
  }
}

// Devices bit 1 enables the joystick and bit 2 the keyboard. The keyboard sets the direction only
// while the stick is centred, and the buttons only while no joystick button is down, so the two
// are never combined.
int cInputState::Poll(int joystick, int devices, int retry) {
  if (g_KeyConfig.useFlag) return 0;
  cInputDevices& input = InputDevices();
  JoystickReading reading;
  const bool read = JoystickDue() && ReadJoystick(joystick, retry, &reading);
  bool stickMoved = false;
  bool buttonsDown = false;
  if (read && (devices & 1)) {
    // For example, a stick pushed left and up gives code 4 - 3 = 1 and bits 1 | 4 = 5.
    int code = 5;
    uint16_t bits = 0;
    if (reading.x <= kAxisLow) {
      code = 4;
      bits = 1;
    } else if (reading.x >= kAxisHigh) {
      code = 6;
      bits = 2;
    }
    if (reading.y <= kAxisLow) {
      bits |= 4;
      code -= 3;
    } else if (reading.y >= kAxisHigh) {
      bits |= 8;
      code += 3;
    }
    m_nDir = bits;
    m_nDirCode = code;
    stickMoved = code != 5;
    m_nButton = 0;
    for (int i = 0; i < kButtons; ++i) {
      if (reading.buttons & m_anButtonMask[i]) m_nButton |= static_cast<uint16_t>(1 << i);
    }
    buttonsDown = m_nButton != 0;
  }
  // Without the keyboard, the words keep the joystick's values, or the last poll's values if the
  // joystick was not read.
  if (!(devices & 2)) return 1;
  if (!stickMoved) {
    m_nDirCode = 5;
    m_nDir = 0;
    // Opposite arrows both set their bits and cancel in the code: left with right gives bits 3 and
    // code 5.
    if (input.KeyDown(kArrowLeft)) {
      m_nDir |= 1;
      m_nDirCode -= 1;
    }
    if (input.KeyDown(kArrowRight)) {
      m_nDir |= 2;
      m_nDirCode += 1;
    }
    if (input.KeyDown(kArrowUp)) {
      m_nDir |= 4;
      m_nDirCode -= 3;
    }
    if (input.KeyDown(kArrowDown)) {
      m_nDir |= 8;
      m_nDirCode += 3;
    }
  }
  if (!buttonsDown) {
    m_nButton = 0;
    for (int i = 0; i < kButtons; ++i) {
      if (input.KeyDown(kButtonKeys[i])) m_nButton |= static_cast<uint16_t>(1 << i);
    }
  }
  return 1;
}

int cInputState::PollConfigured(int configs, int retry) {
  const KeyConfig& config = g_KeyConfig;
  if (!config.useFlag) return 0;
  (void)configs;  // the game has the one configuration block
  cInputDevices& input = InputDevices();
  // The counts were brought into range when the file was read; a configuration made in
  // memory is held to the same limits here.
  const int joysticks =
      config.joystickCount < 0 ? 0
      : config.joystickCount > KeyConfig::kMaxJoysticks ? KeyConfig::kMaxJoysticks
                                                         : config.joystickCount;
  JoystickReading readings[KeyConfig::kMaxJoysticks];
  bool read[KeyConfig::kMaxJoysticks] = {};
  for (int j = 0; j < joysticks; ++j) {
    // The one retry countdown is shared, so each joystick slot that skips its read takes one off
    // it.
    if (m_bJoystickReady || m_nRetry <= 0) {
      read[j] = ReadJoystick(j, retry, &readings[j]);
    } else {
      --m_nRetry;
    }
  }
  // Binding i matches a held key, or a button of a joystick read this frame. Only the four
  // direction bindings can also match a stick axis.
  auto active = [&](int i) -> bool {
    const KeyBinding& binding = config.bindings[i];
    if (binding.device == kKeyboardDevice) return input.KeyDown(binding.code);
    if (binding.device < 0 || binding.device >= joysticks || !read[binding.device]) return false;
    const JoystickReading& reading = readings[binding.device];
    if (reading.buttons & binding.code) return true;
    return i < 4 && TestAxis(reading, binding.code);
  };
  m_nDirCode = 5;
  m_nDir = 0;
  m_nButton = 0;
  // Left wins over right and up over down, so opposite bindings never both set bits here.
  if (active(0)) {
    m_nDir |= 1;
    m_nDirCode -= 1;
  } else if (active(1)) {
    m_nDir |= 2;
    m_nDirCode += 1;
  }
  if (active(2)) {
    m_nDir |= 4;
    m_nDirCode -= 3;
  } else if (active(3)) {
    m_nDir |= 8;
    m_nDirCode += 3;
  }
  const int count = config.bindingCount > KeyConfig::kBindings ? KeyConfig::kBindings
                                                               : config.bindingCount;
  // The bindings after the first four give button bits 0 and up, capped at kBindings.
  for (int j = 0; j + 4 < count; ++j) {
    if (active(4 + j)) m_nButton |= static_cast<uint16_t>(1 << j);
  }
  return 1;
}

// The same priority as the configured poll: bits 9 (left and down) give 4 + 3 = 7.
int cInputState::GetDir(uint16_t bits) {
  int code = 5;
  if (bits & 1) {
    code = 4;
  } else if (bits & 2) {
    code = 6;
  }
  if (bits & 4) {
    code -= 3;
  } else if (bits & 8) {
    code += 3;
  }
  return code;
}

void cInputState::ClearDir() {
  m_nDir = 0;
  m_nDirCode = 5;
}

void cInputState::ClearButtons() { m_nButton = 0; }

// Each word has a ring of kRuns runs, with m_anHead as the newest. A new value moves the head on
// and overwrites the oldest run.
void cInputState::UpdateHistory() {
  const uint16_t words[2] = {m_nDir, m_nButton};
  for (int k = 0; k < 2; ++k) {
    cValueRun& newest = m_aHistory[k][m_anHead[k]];
    if (words[k] == newest.value) {
      if (newest.count < kMaxCount) ++newest.count;
    } else {
      m_anHead[k] = (m_anHead[k] + 1) % kRuns;
      m_aHistory[k][m_anHead[k]] = cValueRun{words[k], 1};
    }
  }
}

// n counts frames back from this one (0 now). Whole runs are subtracted from the head back. With a
// newest run of 3 and an older one of 2, n = 4 gives t = 5, then 2, so the older run's value is
// returned.
uint16_t cInputState::ValueAt(int k, int n) const {
  k = ListIndex(k, 2);
  int64_t t = static_cast<int64_t>(n) + 1;
  int index = m_anHead[k];
  for (int i = 0; i < kRuns; ++i) {
    const cValueRun& run = m_aHistory[k][index];
    // A run of no frames lies before the start of the history (cleared, value 0): looking
    // further back stays there instead of wrapping round to the newest runs.
    if (run.count == 0) break;
    if (t > run.count) {
      t -= run.count;
      index = (index + kRuns - 1) % kRuns;
    }
  }
  return m_aHistory[k][index].value;
}

void cInputState::ClearHistory() {
  std::memset(m_aHistory, 0, sizeof m_aHistory);
  m_anHead[0] = m_anHead[1] = 0;
}

// Direction list 9 is any direction. Button list 0 holds while no button is down, and list i from
// 1 tracks button i - 1.
void cInputState::UpdateRuns() {
  for (int i = 0; i < kDirLists; ++i) {
    const bool down = i < 9 ? m_nDir == kDirListValues[i] : (m_nDir & 15) != 0;
    UpdateRunList(m_aDirRuns[i], down);
  }
  for (int i = 0; i < kButtonLists; ++i) {
    const bool down = i == 0 ? m_nButton == 0 : (m_nButton & (1 << (i - 1))) != 0;
    UpdateRunList(m_aButtonRuns[i], down);
  }
}

void cInputState::ResetRuns() {
  std::memset(m_aDirRuns, 0, sizeof m_aDirRuns);
  std::memset(m_aButtonRuns, 0, sizeof m_aButtonRuns);
}

// m_nRecentDir keeps the last four frames' direction nibbles. In each axis group, a change passes
// and resets the counter. A held direction is then cleared until the counter reaches the delay,
// and after that it passes every interval frames, or every frame when the interval is 0. With
// delay 10 and interval 3, it passes again at counts 12, 15 and so on.
void cInputState::UpdateKeyRepeat() {
  m_nRecentDir = static_cast<uint16_t>((m_nRecentDir << 4) | (m_nDir & 15));
  auto group = [this](uint16_t bits, uint32_t& counter) {
    const bool changed = (m_nRecentDir & bits) != ((m_nRecentDir >> 4) & bits);
    if (changed) {
      counter = 0;
      return;
    }
    ++counter;
    const bool waiting = counter < m_nRepeatDelay ||
                         (m_nRepeatInterval != 0 && counter % m_nRepeatInterval != 0);
    if (waiting) m_nDir = static_cast<uint16_t>(m_nDir & ~bits);
  };
  group(3, m_nRepeatX);
  group(12, m_nRepeatY);
}

// A mask of 0 means all eight buttons. The first masked press while unlatched lets the whole frame
// through and latches. The masked buttons then stay cleared until a frame with none of them held,
// which unlatches.
void cInputState::LatchButtons(uint16_t mask) {
  if (mask == 0) mask = 0xFF;
  const uint16_t incoming = m_nButton;
  for (int i = 0; i < kButtons; ++i) {
    const uint16_t bit = static_cast<uint16_t>(1 << i);
    if (!(mask & bit)) continue;
    if (m_bLatched == 1 && (m_nButton & bit)) m_nButton = static_cast<uint16_t>(m_nButton & ~bit);
    if ((m_nButton & bit) && m_bLatched == 0) {
      m_bLatched = 1;
      return;  // everything held this frame passes
    }
  }
  if ((incoming & mask) == 0) {
    m_bLatched = 0;
  } else {
    m_nButton = static_cast<uint16_t>(m_nButton & ~mask);
  }
}

// A single input state, made on the first call and shared by every caller.
cVector<cInputState>& InputStates() {
  static cVector<cInputState> states(1);
  return states;
}
