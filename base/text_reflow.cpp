#include "base/text_reflow.h"

#include <algorithm>

#include "base/paths.h"
#include "base/sjis.h"

namespace {

int CountLines(const std::string& text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The byte length of the longest head of the line (no line break) that fits the limit,
// never splitting a double-byte character.
size_t FittingBytes(const std::string& line, int maxLength, int dbcs) {
  if (!dbcs) return SjisCutLength(line.c_str(), static_cast<size_t>(maxLength));
  size_t pos = 0;
  for (int chars = 0; chars < maxLength && pos < line.size(); ++chars) {
    pos += IsSjisPair(line.c_str() + pos) ? 2 : 1;
  }
  return pos;
}

// Moves a selection position for an edit of the text: `removed` bytes taken out at
// `at`, then `inserted` bytes put in there. Positions after the edited place shift;
// a position at an insertion point moves behind the inserted bytes.
void Shift(int& pos, size_t at, size_t removed, size_t inserted) {
  size_t p = static_cast<size_t>(pos);
  if (removed == 0) {
    if (p >= at) p += inserted;
  } else if (p >= at + removed) {
    p = p - removed + inserted;
  } else if (p > at) {
    p = at;
  }
  pos = static_cast<int>(p);
}

// Breaks every line longer than the limit, for the first maxLines lines: the part that
// fits keeps its line, the rest begins the next line and is joined with the line that
// followed (the break after the long line is removed).
void Reflow(TextEditView& view, const TextLimits& limits) {
  if (limits.maxLineLength <= 0) return;
  std::string& text = view.text;
  size_t lineStart = 0;
  for (int line = 0; limits.maxLines <= 0 || line < limits.maxLines; ++line) {
    size_t newline = text.find('\n', lineStart);
    size_t lineEnd = newline == std::string::npos ? text.size() : newline;
    if (lineEnd > lineStart && newline != std::string::npos && text[lineEnd - 1] == '\r') {
      --lineEnd;
    }
    std::string content = text.substr(lineStart, lineEnd - lineStart);
    if (TextLineLength(content, limits.dbcs) > limits.maxLineLength) {
      size_t cut = lineStart + FittingBytes(content, limits.maxLineLength, limits.dbcs);
      // The break that ended this line joins the overflow with the following line.
      if (newline != std::string::npos) {
        size_t breakLength = newline + 1 - lineEnd;
        text.erase(lineEnd, breakLength);
        Shift(view.selStart, lineEnd, breakLength, 0);
        Shift(view.selEnd, lineEnd, breakLength, 0);
      }
      text.insert(cut, "\r\n");
      Shift(view.selStart, cut, 0, 2);
      Shift(view.selEnd, cut, 0, 2);
      lineStart = cut + 2;
      continue;
    }
    if (newline == std::string::npos) break;
    lineStart = newline + 1;
  }
}

// The first `count` lines of the text.
std::string FirstLines(const std::string& text, int count) {
  size_t pos = 0;
  for (int i = 0; i < count; ++i) {
    pos = text.find('\n', pos);
    if (pos == std::string::npos) return text;
    ++pos;
  }
  // Drop the break that ended the last kept line.
  size_t end = pos - 1;
  if (end > 0 && text[end - 1] == '\r') --end;
  return text.substr(0, end);
}

void ClampSelection(const std::string& text, int& pos) {
  if (pos < 0) pos = 0;
  if (static_cast<size_t>(pos) > text.size()) pos = static_cast<int>(text.size());
  if (static_cast<size_t>(pos) < text.size() && text[static_cast<size_t>(pos)] == '\n') ++pos;
}

}  // namespace

int TextLineLength(const std::string& line, int dbcs) {
  return dbcs ? CountChars(line.c_str()) : static_cast<int>(line.size());
}

TextEditView ReflowTextEdit(const TextEditView& now, const TextEditView& previous,
                            const TextLimits& limits, bool backspaceHeld, bool initialising) {
  TextEditView view = now;
  if (limits.maxLineLength <= 0 && limits.maxLines <= 0) return view;

  // Backspace at the start of a line would join it to a line already at the limit.
  if (backspaceHeld && now.selStart == now.selEnd &&
      previous.text.size() == now.text.size() + 2 &&
      CountLines(previous.text) > CountLines(now.text) && limits.maxLineLength > 0) {
    std::string head = previous.text.substr(
        0, std::min(previous.text.size(), static_cast<size_t>(std::max(now.selStart, 0))));
    size_t newline = head.rfind('\n');
    std::string line = newline == std::string::npos ? head : head.substr(newline + 1);
    if (TextLineLength(line, limits.dbcs) >= limits.maxLineLength) {
      view.text = previous.text;
      return view;
    }
  }

  Reflow(view, limits);

  if (limits.maxLines > 0 && CountLines(view.text) > limits.maxLines) {
    if (initialising) {
      view.text = FirstLines(view.text, limits.maxLines);
    } else {
      view = previous;
      return view;
    }
  }
  ClampSelection(view.text, view.selStart);
  ClampSelection(view.text, view.selEnd);
  return view;
}
