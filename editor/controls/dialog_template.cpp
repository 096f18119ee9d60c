#include "editor/controls/dialog_template.h"

#include <algorithm>

namespace {

class TemplateReader {
 public:
  TemplateReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Word(uint16_t* value) {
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
    if (first == 0xFFFF) return Skip(2);
    uint16_t c = first;
    while (c != 0) {
      if (!Word(&c)) return false;
    }
    return true;
  }
  bool String() {
    uint16_t c = 1;
    while (c != 0) {
      if (!Word(&c)) return false;
    }
    return true;
  }
  bool AlignDword() { return Skip((4 - pos_ % 4) % 4); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

constexpr uint32_t kSetFont = 0x40;  // DS_SETFONT (DS_SHELLFONT includes it)

}  // namespace

bool ReadDialogTemplate(const uint8_t* data, size_t size, DialogTemplateInfo* info) {
  info->ids.clear();
  TemplateReader in(data, size);
  uint16_t version = 0, signature = 0;
  if (!in.Word(&version) || !in.Word(&signature)) return false;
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
  if (!in.Word(&count) || !in.Skip(8)) return false;
  if (!in.NameOrOrdinal() || !in.NameOrOrdinal() || !in.String()) return false;
  if (style & kSetFont) {
    if (!in.Skip(info->extended ? 6 : 2) || !in.String()) return false;
  }
  for (uint16_t i = 0; i < count; ++i) {
    if (!in.AlignDword()) return false;
    uint32_t id = 0;
    if (info->extended) {
      if (!in.Skip(12 + 8) || !in.Dword(&id)) return false;
    } else {
      uint16_t shortId = 0;
      if (!in.Skip(8 + 8) || !in.Word(&shortId)) return false;
      id = shortId;
    }
    uint16_t extra = 0;
    if (!in.NameOrOrdinal() || !in.NameOrOrdinal() || !in.Word(&extra) || !in.Skip(extra)) {
      return false;
    }
    info->ids.push_back(id);
  }
  return true;
}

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
