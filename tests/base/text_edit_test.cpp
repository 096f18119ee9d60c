/*
 * Tests ReflowTextEdit, which takes an edit control's text and selection after a change, the text
 * before the change, the line limits, whether backspace was held and whether it is initialising.
 * It returns the text and selection to show. Cases cover breaking overlong lines, refusing extra
 * lines, backspace joins, double-byte characters, selection fix-ups and the default limits. The
 * helpers build views and CR LF-joined texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/text_reflow.h"

namespace {

TextEditView View(const std::string& text, int start, int end) {
  TextEditView view;
  view.text = text;
  view.selStart = start;
  view.selEnd = end;
  return view;
}

// The selection is collapsed to a caret at one offset.
TextEditView Caret(const std::string& text, int caret) { return View(text, caret, caret); }

// Joins the copies with CR LF and adds none at the end, so Lines(3, "ab") is "ab\r\nab\r\nab".
std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "\r\n" : "") + line;
  return text;
}

const std::string kSo = "\x83\x5C";  // one double-byte character (second byte '\')

TEST(TextEditTest, LimitsWhileTyping) {
  struct Case {
    const char* name;
    TextLimits limits;
    TextEditView now;
    TextEditView previous;
    bool backspace;
    TextEditView want;
  };
  TextLimits small;
  small.maxLineLength = 5;
  small.maxLines = 3;
  // smallDbcs counts each double-byte pair as one character against the same limits of 5 per line
  // and 3 lines.
  TextLimits smallDbcs = small;
  smallDbcs.dbcs = 1;
  TextLimits none;
  // Zero for both limits means nothing is limited, as the last case shows.
  none.maxLineLength = 0;
  none.maxLines = 0;
  // In "abcdeX\r\nfghij", the X overflows and joins the next line as "Xfghij", which is broken
  // again into "Xfghi" and "j". The caret after X moves from 6 to 8 because a CR LF now comes
  // before X.
  const Case cases[] = {
      {"within the limits nothing changes", small, Caret("abc\r\nde", 7),
       Caret("abc\r\nd", 6), false, Caret("abc\r\nde", 7)},
      {"a line typed past its limit is broken; the excess starts the next line", small,
       Caret("abcdef", 6), Caret("abcde", 5), false, Caret("abcde\r\nf", 8)},
      {"the overflow joins the line that followed", small, Caret("abcdeX\r\nfg", 6),
       Caret("abcde\r\nfg", 5), false, Caret("abcde\r\nXfg", 8)},
      {"a joined line that overflows is broken again", small, Caret("abcdeX\r\nfghij", 6),
       Caret("abcde\r\nfghij", 5), false, Caret("abcde\r\nXfghi\r\nj", 8)},
      {"a change that makes too many lines is refused", small, Caret("a\r\nb\r\nc\r\n", 9),
       View("a\r\nb\r\nc", 7, 7), false, View("a\r\nb\r\nc", 7, 7)},
      {"an emptied previous text gives an empty text", small, Caret("a\r\nb\r\nc\r\nd", 10),
       Caret("", 0), false, Caret("", 0)},
      {"backspace may join short lines", small, Caret("abcde", 2), Caret("ab\r\ncde", 4),
       true, Caret("abcde", 2)},
      {"backspace does not join onto a line at the limit", small, Caret("abcdefg", 5),
       Caret("abcde\r\nfg", 7), true, Caret("abcde\r\nfg", 5)},
      {"a deletion without backspace held is re-flowed instead", small, Caret("abcdefg", 5),
       Caret("abcde\r\nfg", 7), false, Caret("abcde\r\nfg", 7)},
      {"the line at the limit is measured from its own start", small,
       Caret("x\r\nabcdefg", 8), Caret("x\r\nabcde\r\nfg", 10), true,
       Caret("x\r\nabcde\r\nfg", 8)},
      {"a line one short of the limit may take a join", small, Caret("x\r\nabcdfg", 7),
       Caret("x\r\nabcd\r\nfg", 9), true, Caret("x\r\nabcdf\r\ng", 7)},
      {"a double-byte pair is never split in byte counting", small,
       Caret("abcd" + kSo, 6), Caret("abcd", 4), false, Caret("abcd\r\n" + kSo, 8)},
      {"double-byte counting counts a pair once", smallDbcs,
       Caret(kSo + kSo + kSo + kSo + kSo, 10), Caret(kSo + kSo + kSo + kSo, 8), false,
       Caret(kSo + kSo + kSo + kSo + kSo, 10)},
      {"double-byte counting breaks after five characters", smallDbcs,
       Caret(kSo + "abcd" + kSo, 8), Caret(kSo + "abcd", 6), false,
       Caret(kSo + "abcd\r\n" + kSo, 10)},
      {"a selection on the \\n of a line break moves past it", small, View("ab\r\ncd", 3, 3),
       Caret("ab\r\nc", 5), false, View("ab\r\ncd", 4, 4)},
      {"a selection past the end is set to the end", small, View("ab", 1, 9), Caret("a", 1),
       false, View("ab", 1, 2)},
      {"no limits: the text is shown as read", none, View("abcdefgh\r\n\r\n\r\n\r\n", 3, 3),
       Caret("", 0), false, View("abcdefgh\r\n\r\n\r\n\r\n", 3, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last argument is false, so these cases are edits and not initialisation.
    TextEditView got = ReflowTextEdit(c.now, c.previous, c.limits, c.backspace, false);
    EXPECT_EQ(got.text, c.want.text);
    EXPECT_EQ(got.selStart, c.want.selStart);
    EXPECT_EQ(got.selEnd, c.want.selEnd);
  }
}

TEST(TextEditTest, DefaultLimits) {
  // The defaults are 1024 bytes per line and 32 lines, as the cases below rely on.
  TextLimits limits;  // 1024 per line, 32 lines
  std::string full = Lines(32, "x");
  // The 33rd line is refused: text and caret stay.
  TextEditView refused =
      ReflowTextEdit(Caret(full + "\r\n", static_cast<int>(full.size()) + 2),
                     Caret(full, static_cast<int>(full.size())), limits, false, false);
  EXPECT_EQ(refused.text, full);
  EXPECT_EQ(refused.selStart, static_cast<int>(full.size()));

  std::string line(1025, 'a');
  TextEditView broken = ReflowTextEdit(Caret(line, 1025), Caret(line.substr(1), 1024), limits,
                                       false, false);
  EXPECT_EQ(broken.text, std::string(1024, 'a') + "\r\na");
  // One CR LF is inserted before the caret, so 1025 becomes 1027.
  EXPECT_EQ(broken.selStart, 1027);

  // A pasted line many times the limit ends up in lines that all fit.
  std::string pasted(3000, 'p');
  TextEditView wrapped = ReflowTextEdit(Caret(pasted, 3000), Caret("", 0), limits, false, false);
  EXPECT_EQ(wrapped.text, std::string(1024, 'p') + "\r\n" + std::string(1024, 'p') + "\r\n" +
                              std::string(952, 'p'));
  // 3000 is split as 1024, 1024 and 952, and the two inserted CR LFs move the caret to 3004.
  EXPECT_EQ(wrapped.selStart, 3004);

  // With double-byte counting 1024 double-byte characters (2048 bytes) fit in a line.
  TextLimits dbcs;
  dbcs.dbcs = 1;
  std::string wide;
  for (int i = 0; i < 1024; ++i) wide += kSo;
  // 2048 bytes count as 1024 characters, exactly the default line limit, so nothing is broken.
  TextEditView kept = ReflowTextEdit(Caret(wide, 2048), Caret("", 0), dbcs, false, false);
  EXPECT_EQ(kept.text, wide);
}

TEST(TextEditTest, InitialisingKeepsTheFirstLines) {
  TextLimits limits;
  limits.maxLineLength = 5;
  limits.maxLines = 3;
  std::string stored = Lines(5, "ab");
  // Initialising keeps the first three of five lines and drops the rest.
  TextEditView got = ReflowTextEdit(Caret(stored, 0), Caret(stored, 0), limits, false, true);
  EXPECT_EQ(got.text, Lines(3, "ab"));
  // Long lines are broken first; then the first lines are kept.
  got = ReflowTextEdit(Caret("abcdefgh\r\nz", 0), Caret("", 0), limits, false, true);
  // "fgh", broken off the first line, joins "z" to make "fghz", which leaves two lines.
  EXPECT_EQ(got.text, "abcde\r\nfghz");
  got = ReflowTextEdit(Caret("abcdefghijklmnop", 0), Caret("", 0), limits, false, true);
  // Sixteen characters become lines of 5, 5, 5 and 1, and only the first three lines are kept.
  EXPECT_EQ(got.text, "abcde\r\nfghij\r\nklmno");
}

}  // namespace
