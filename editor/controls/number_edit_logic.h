#pragma once
// What a number edit does with its text, apart from its window: reading the typed text
// into a value (with the text it keeps on screen as typed and the empty flag), choosing
// the text that shows a value, holding the stored value it was given until the text
// changes, and the full-width characters that the input method may deliver. cEditVal
// (number_edit.h) runs these on its edit box. No window code.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/sjis.h"
#include "editor/controls/value_helpers.h"

// The ASCII characters that a full-width input-method result stands for: "１" to "９",
// "０", "－" and "．" give '1' to '9', '0', '-' and '.'; every other character, single-byte
// ones included, is dropped. Only the given length of bytes is read.
std::string FullWidthDigitsToAscii(const char* bytes, size_t length);
// Whether the edit lets a typed character through: '-', '.', the digits, Backspace and
// the control codes 1 to 39.
bool IsNumberEditChar(unsigned code);
// The typed text with what cannot form a number removed: double-byte characters, and
// every character but '.', the digits and a '-' in the first place.
std::string FilterNumberText(const char* text);
// The value of a filtered integer text in the manner of atoi (an optional '-', then the
// leading digits; nothing usable reads 0), saturated to 64 bits.
int64_t ParseIntegerText(const char* text);

template <class T>
class EditValLogic {
 public:
  static constexpr int kTypeCode = TypeCode<T>();

  void Setup(T min, T max, T step) {
    m_Min = min;
    m_Max = max;
    m_Step = step;
    m_nDecimals = ValueDecimals(static_cast<double>(step));
  }

  // v brought inside [min, max].
  T Clamp(T v) const {
    if (v < m_Min) return m_Min;
    if (v > m_Max) return m_Max;
    return v;
  }

  // The value of an empty edit: 0, or the nearer limit when the range leaves 0 out.
  T EmptyValue() const { return Clamp(T(0)); }

  // Reads the edit's text: sets the kept text and the empty flag, and returns the value,
  // always inside [min, max], since every caller may store it (a lone "-" reads as 0, or
  // as the nearer limit where the range leaves 0 out).
  T TextToValue(const char* text) {
    if (!text[0]) {
      m_strKept.clear();
      m_bEmpty = true;
      return EmptyValue();
    }
    std::string filtered = FilterNumberText(text);
    T value{};
    if constexpr (IsFloatTypeCode(kTypeCode)) {
      // Rounded to the decimals of the step by printing and reading back.
      double v = std::atof(filtered.c_str());
      char rounded[400];
      std::snprintf(rounded, sizeof rounded, "%.*f", m_nDecimals, v);
      value = static_cast<T>(std::atof(rounded));
      // Typed text outside the range gives way to the limit it reads as.
      m_strKept = Clamp(value) == value ? filtered : FixedText(Clamp(value));
    } else {
      int64_t n = ParseIntegerText(filtered.c_str());
      m_strKept.clear();
      if (filtered == "-") {
        m_strKept = "-";
      } else if (!filtered.empty() && filtered[0] == '-' &&
                 ParseIntegerText(filtered.c_str() + 1) == n) {
        // A minus sign followed by zeros stays on screen.
        m_strKept = "-" + std::to_string(n);
      }
      if (kTypeCode >= 0) {
        if (n > TypeMaxOf(kTypeCode)) {
          n = TypeMaxOf(kTypeCode);
          m_strKept.clear();
        } else if (n < TypeMinOf(kTypeCode)) {
          n = TypeMinOf(kTypeCode);
          m_strKept.clear();
        }
      }
      value = static_cast<T>(n);
    }
    if (filtered.empty()) {
      m_bEmpty = true;
      return EmptyValue();
    }
    m_bEmpty = false;
    return Clamp(value);
  }

  // The value once the focus leaves the edit: an empty edit takes the empty value, and a
  // kept text that stands for a value outside the range (a lone "-" while the range leaves
  // 0 out, kept only while the author types) gives way to the value it reads as.
  T ValueAtFocusLoss(const char* text) {
    T v = TextToValue(text);
    if (m_bEmpty) {
      ClearEmpty();
      ClearKept();
      return EmptyValue();
    }
    if constexpr (!IsFloatTypeCode(kTypeCode)) {
      if (!m_strKept.empty() && Clamp(T(0)) != T(0)) ClearKept();
    }
    return v;
  }

  // The text that shows v (clamped to [min, max]); false when the text stays as it is.
  bool Format(T v, bool force, std::string* text) const {
    bool clamped = false;
    if (v < m_Min) {
      v = m_Min;
      clamped = true;
    } else if (v > m_Max) {
      v = m_Max;
      clamped = true;
    }
    if (m_bEmpty) return false;
    if constexpr (IsFloatTypeCode(kTypeCode)) {
      if (force || clamped) {
        *text = FixedText(v);
        return true;
      }
      if (m_strKept.empty()) return false;
      *text = m_strKept;
      return true;
    } else {
      *text = m_strKept.empty() ? std::to_string(v) : m_strKept;
      return true;
    }
  }

  // v moved by delta steps, inside [min, max] (computed wide, so no step leaves the type).
  T Step(T v, int delta) const {
    long double moved = static_cast<long double>(v) +
                        static_cast<long double>(m_Step) * static_cast<long double>(delta);
    if (moved < static_cast<long double>(m_Min)) return m_Min;
    if (moved > static_cast<long double>(m_Max)) return m_Max;
    return static_cast<T>(moved);
  }

  // ---- the held value ----
  // A stored value given to the edit is held as it is, inside its range or not: the edit
  // shows it unclamped and reads as it until its text changes (the author typed, or a
  // text was set from outside), so that an untouched edit stores back exactly what it
  // was given. What the author types then follows the rules above.

  // Holds v; the text that shows it is HeldText().
  void Hold(T v) {
    m_Held = v;
    m_bHolding = true;
    m_bEmpty = false;
    m_strKept.clear();
  }
  void LetGo() { m_bHolding = false; }
  // The text that shows the held value: its number, a float with the step's decimals.
  std::string HeldText() const {
    if constexpr (IsFloatTypeCode(kTypeCode)) {
      return FixedText(m_Held);
    } else {
      return std::to_string(m_Held);
    }
  }
  // Whether the value is still held with the edit showing text: another text than the
  // held one lets it go.
  bool StillHolds(const char* text) {
    if (m_bHolding && HeldText() != text) m_bHolding = false;
    return m_bHolding;
  }
  // The value the edit stands for with that text: the held value while it holds,
  // otherwise the text read (TextToValue).
  T ValueOf(const char* text) { return StillHolds(text) ? m_Held : TextToValue(text); }
  // Whether a held value stays held through a change of the range to [min, max]: it does
  // while the range stays, while it lies inside the new one, and in a disabled edit,
  // which never changes its field; otherwise it gives way (an author's choice moved the
  // range away from it) and is brought inside the new range like a shown value.
  bool KeepsHoldThrough(T min, T max, bool enabled) const {
    if (!m_bHolding) return false;
    if (!enabled || (min == m_Min && max == m_Max)) return true;
    return !(m_Held < min) && !(max < m_Held);
  }

  // v with the decimals of the step (float edits).
  std::string FixedText(T v) const {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", m_nDecimals, static_cast<double>(v));
    return buffer;
  }

  void ClearEmpty() { m_bEmpty = false; }
  void ClearKept() { m_strKept.clear(); }

  T m_Min{};
  T m_Max{};
  T m_Step{};
  int m_nDecimals = 0;
  bool m_bEmpty = false;  // the text holds no usable character
  std::string m_strKept;  // what the author typed, shown as typed
  T m_Held{};             // the stored value given, while m_bHolding
  bool m_bHolding = false;
};
