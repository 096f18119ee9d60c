/*
 * Parses the bytes of a dialog template into a DialogTemplateInfo through a cursor-based reader
 * that checks the bytes left before every read. A shortfall comes back as false, and
 * ReadDialogTemplate passes it straight up. The header is read only as far as needed to reach the
 * items: menu, class, title and font are stepped over. Each item is aligned to four bytes from the
 * start of the data before it is read. DuplicateControlIds then works on the id list that reading
 * leaves behind.
 */
#include "editor/controls/dialog_template.h"

#include <algorithm>

namespace {

// Joins a high surrogate and a following low surrogate into one code point; for example 0xD83D
// 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is written as four bytes.
std::string Utf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

class TemplateReader {
 public:
  TemplateReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Word(uint16_t* value) {
    // pos_ never passes size_, so the subtraction cannot wrap, and a read near the end fails
    // instead of running past the data.
    if (size_ - pos_ < 2) return false;
    *value = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
  }
  bool Dword(uint32_t* value) {
    uint16_t low = 0, high = 0;
    if (!Word(&low) || !Word(&high)) return false;
    *value = low | (static_cast<uint32_t>(high) << 16);
    return true;
  }
  bool Short(int* value) {
    uint16_t word = 0;
    if (!Word(&word)) return false;
    *value = static_cast<int16_t>(word);
    return true;
  }
  bool Skip(size_t count) {
    if (size_ - pos_ < count) return false;
    pos_ += count;
    return true;
  }
  // A name or ordinal field: 0 (none), 0xFFFF and an ordinal, or a zero-ended UTF-16
  // string.
  bool NameOrOrdinal() {
    uint16_t first = 0;
    if (!Word(&first)) return false;
    if (first == 0) return true;
    // An ordinal field is the 0xFFFF marker and one more word, which is skipped unread.
    if (first == 0xFFFF) return Skip(2);
    uint16_t c = first;
    while (c != 0) {
      if (!Word(&c)) return false;
    }
    return true;
  }
  bool String() {
    // Starting at 1 makes the loop read at least one word, so an empty string still consumes its
    // terminator.
    uint16_t c = 1;
    while (c != 0) {
      if (!Word(&c)) return false;
    }
    return true;
  }
  // A name or ordinal field read into text: a string as UTF-8, an ordinal as the number
  // (*ordinal set), none as empty.
  bool NameOrOrdinal(std::string* text, uint16_t* ordinal) {
    text->clear();
    *ordinal = 0;
    uint16_t first = 0;
    if (!Word(&first)) return false;
    if (first == 0) return true;
    if (first == 0xFFFF) return Word(ordinal);
    std::u16string wide;
    for (uint16_t c = first; c != 0;) {
      wide.push_back(static_cast<char16_t>(c));
      if (!Word(&c)) return false;
    }
    *text = Utf8(wide);
    return true;
  }
  // Alignment counts from the start of data: at pos_ 6 it skips 2, and at pos_ 8 it skips 0.
  bool AlignDword() { return Skip((4 - pos_ % 4) % 4); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

constexpr uint32_t kSetFont = 0x40;  // DS_SETFONT (DS_SHELLFONT includes it)

// The predefined control classes a template names by ordinal.
std::string ClassOfOrdinal(uint16_t ordinal) {
  static const char* const kNames[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar",
                                       "ComboBox"};
  // Ordinals 0x80 to 0x85 map to names; any other, such as 0x86, becomes "#134".
  if (ordinal >= 0x80 && ordinal < 0x80 + 6) return kNames[ordinal - 0x80];
  return "#" + std::to_string(ordinal);
}

}  // namespace

bool ReadDialogTemplate(const uint8_t* data, size_t size, DialogTemplateInfo* info) {
  // Both lists are cleared first; after a later failure, info keeps the items read up to that
  // point.
  info->ids.clear();
  info->items.clear();
  TemplateReader in(data, size);
  uint16_t version = 0, signature = 0;
  if (!in.Word(&version) || !in.Word(&signature)) return false;
  // Only version 1 with the 0xFFFF signature marks an extended template; anything else is read as
  // a plain one.
  info->extended = version == 1 && signature == 0xFFFF;
  uint32_t style = 0;
  uint16_t count = 0;
  if (info->extended) {
    uint32_t help = 0, exStyle = 0;
    if (!in.Dword(&help) || !in.Dword(&exStyle) || !in.Dword(&style)) return false;
  } else {
    // A plain template starts with its style, already read as two words.
    style = version | (static_cast<uint32_t>(signature) << 16);
    if (!in.Skip(4)) return false;  // extended style
  }
  int x = 0, y = 0;
  if (!in.Word(&count) || !in.Short(&x) || !in.Short(&y) || !in.Short(&info->cx) ||
      !in.Short(&info->cy)) {
    return false;
  }
  if (!in.NameOrOrdinal() || !in.NameOrOrdinal() || !in.String()) return false;
  if (style & kSetFont) {
    // Before the face name, a plain template has the point size alone, and an extended one has
    // point size, weight, italic flag and character set (6 bytes).
    if (!in.Skip(info->extended ? 6 : 2) || !in.String()) return false;
  }
  for (uint16_t i = 0; i < count; ++i) {
    if (!in.AlignDword()) return false;
    DialogItemInfo item;
    if (info->extended) {
      // help id, extended style, style
      if (!in.Skip(8) || !in.Dword(&item.style)) return false;
    } else {
      if (!in.Dword(&item.style) || !in.Skip(4)) return false;
    }
    if (!in.Short(&item.x) || !in.Short(&item.y) || !in.Short(&item.cx) || !in.Short(&item.cy)) {
      return false;
    }
    // Extended items carry a 32-bit id and plain ones a 16-bit id, so a static -1 arrives as
    // 0xFFFFFFFF or as 0xFFFF depending on the format.
    if (info->extended) {
      if (!in.Dword(&item.id)) return false;
    } else {
      uint16_t shortId = 0;
      if (!in.Word(&shortId)) return false;
      item.id = shortId;
    }
    uint16_t classOrdinal = 0, textOrdinal = 0, extra = 0;
    // The creation data is a length word followed by that many bytes, which are skipped.
    if (!in.NameOrOrdinal(&item.className, &classOrdinal) ||
        !in.NameOrOrdinal(&item.text, &textOrdinal) || !in.Word(&extra) || !in.Skip(extra)) {
      return false;
    }
    // Only an ordinal class is replaced by a name; a string class stays as read, and an ordinal of
    // 0 leaves the name empty.
    if (classOrdinal) item.className = ClassOfOrdinal(classOrdinal);
    info->ids.push_back(item.id);
    info->items.push_back(std::move(item));
  }
  return true;
}

// Drops both forms of the static id, sorts the rest, and reports each repeated value once: {3, 5,
// 3, 3, 0xFFFF, 0xFFFF} sorts to {3, 3, 3, 5} and gives {3}.
std::vector<uint32_t> DuplicateControlIds(const std::vector<uint32_t>& ids) {
  std::vector<uint32_t> sorted;
  for (uint32_t id : ids) {
    if (id != 0xFFFF && id != 0xFFFFFFFF) sorted.push_back(id);
  }
  std::sort(sorted.begin(), sorted.end());
  std::vector<uint32_t> duplicates;
  for (size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i] == sorted[i - 1] && (duplicates.empty() || duplicates.back() != sorted[i])) {
      duplicates.push_back(sorted[i]);
    }
  }
  return duplicates;
}
