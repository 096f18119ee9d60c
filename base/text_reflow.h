#pragma once
// The limit handler of the multi-line text edit as a pure function: given the text the
// control now holds and its selection, the previously accepted text and selection, and
// the limits, it decides what the control shows. Lines are separated by "\r\n".

#include <string>

struct TextLimits {
  int maxLineLength = 1024;  // bytes, or characters with double-byte counting; <= 0: none
  int maxLines = 32;         // <= 0: none
  int dbcs = 0;              // count a double-byte character as one
};

struct TextEditView {
  std::string text;
  int selStart = 0;
  int selEnd = 0;
};

// `now` is the control's text and selection after the user's change; `previous` the
// last accepted ones. backspaceHeld: the Backspace key is down. initialising: the edit
// is being filled from its record (a text with too many lines is then shortened to its
// first lines instead of being refused).
TextEditView ReflowTextEdit(const TextEditView& now, const TextEditView& previous,
                            const TextLimits& limits, bool backspaceHeld, bool initialising);

// The length of a line (no line break) by the limits' counting.
int TextLineLength(const std::string& line, int dbcs);
