#include "project/ed_data.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/platform.h"
#include "base/sjis.h"

int g_nDataVersion = kDataVersion;
int g_nReadVersion = kDataVersion;
int g_bStripCR = 0;

void SetDataVersion(int version, int stripCR) {
  g_nDataVersion = version;
  g_bStripCR = stripCR;
}

// ---------------------------------------------------------------------------------------
// The registry of one operation

struct cEdData::Registry {
  struct Field {
    void* address;
    int count;
    int8_t size;
    bool isDouble;
    size_t Bytes() const { return count > 0 ? static_cast<size_t>(count) * size : 0; }
  };
  cVector<Field> fields;
  cVector<std::string*> strings;
};

// Binds a fresh registry to a record for the length of one operation and fills it for a
// version; the record is unbound again when the operation ends.
class cEdData::Binding {
 public:
  Binding(const cEdData& record, int version)
      : m_record(const_cast<cEdData&>(record)), m_previous(m_record.m_pRegistry) {
    m_record.m_pRegistry = &m_registry;
    m_record.RegisterFields(version);
  }
  ~Binding() { m_record.m_pRegistry = m_previous; }
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

  Registry& operator*() { return m_registry; }
  Registry* operator->() { return &m_registry; }

 private:
  cEdData& m_record;
  Registry* m_previous;
  Registry m_registry;
};

void cEdData::ClearFields() {
  if (!m_pRegistry) return;
  m_pRegistry->fields.clear();
  m_pRegistry->strings.clear();
}

void cEdData::AddRawField(void* address, int count, int8_t size, bool isDouble) {
  if (m_pRegistry) m_pRegistry->fields.push_back({address, count, size, isDouble});
}

void cEdData::AddString(std::string& member) {
  if (m_pRegistry) m_pRegistry->strings.push_back(&member);
}

// ---------------------------------------------------------------------------------------
// Streams

bool ReadFailed(std::FILE* file) { return std::feof(file) || std::ferror(file); }

void MarkReadFailed(std::FILE* file) {
  std::fseek(file, 0, SEEK_END);
  std::fgetc(file);  // sets the end-of-file state: every later read yields nothing
}

uint64_t BytesLeft(std::FILE* file) {
  long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
  long end = std::ftell(file);
  std::fseek(file, here, SEEK_SET);
  return end > here ? static_cast<uint64_t>(end - here) : 0;
}

bool ReadBytes(std::FILE* file, void* target, size_t size) {
  if (size == 0) return !ReadFailed(file);
  if (std::fread(target, 1, size, file) == size) return true;
  std::memset(target, 0, size);
  MarkReadFailed(file);
  return false;
}

void WriteBytes(std::FILE* file, const void* source, size_t size) {
  if (size) std::fwrite(source, 1, size, file);
}

uint32_t ReadCount(std::FILE* file) {
  uint32_t count = 0;
  ReadBytes(file, &count, sizeof count);
  return count;
}

void WriteCount(std::FILE* file, uint32_t count) { WriteBytes(file, &count, sizeof count); }

uint32_t ReadCountOf(std::FILE* file, size_t minBytes) {
  uint32_t count = ReadCount(file);
  // Short lists cost little even when the file is broken (their reads then fail), so
  // only a count that would make a large allocation is checked against the file's size.
  constexpr uint32_t kUncheckedCount = 256;
  if (count <= kUncheckedCount || minBytes == 0) return count;
  if (static_cast<uint64_t>(count) * minBytes > BytesLeft(file)) {
    MarkReadFailed(file);
    return 0;
  }
  return count;
}

// ---------------------------------------------------------------------------------------
// Blocks

void cEdData::Read(std::FILE* file) {
  Binding registry(*this, g_nReadVersion);

  uint32_t fieldCount = ReadCount(file);
  size_t registered = registry->fields.size();
  for (size_t i = 0; i < fieldCount && i < registered; ++i) {
    const Registry::Field& field = registry->fields[static_cast<int>(i)];
    if (!ReadBytes(file, field.address, field.Bytes())) break;
  }
  if (fieldCount > registered) {
    // Fields this version does not know: their sizes are unknown, the rest can't be read.
    MarkReadFailed(file);
  }
  ReadStrings(file);
}

void cEdData::ReadStrings(std::FILE* file) {
  if (!m_pRegistry) return;
  cVector<std::string*>& strings = m_pRegistry->strings;
  uint32_t count = ReadCount(file);
  std::vector<char> buffer;
  for (size_t i = 0; i < count && !ReadFailed(file); ++i) {
    if (i >= strings.size()) {
      MarkReadFailed(file);
      break;
    }
    std::string& target = *strings[static_cast<int>(i)];
    uint32_t length = ReadCount(file);
    if (length <= 1) {  // 1 is the empty string; 0 holds nothing either
      target.clear();
      continue;
    }
    // A string longer than any this format writes is checked against the file's size
    // before anything is allocated for it; a shorter one simply must be read whole.
    if (length > kMaxRecordString + 1 && length > BytesLeft(file)) {
      MarkReadFailed(file);
      break;
    }
    buffer.resize(length);
    if (!ReadBytes(file, buffer.data(), length)) break;
    target.assign(buffer.data(), strnlen(buffer.data(), length));
  }
  if (g_bStripCR) StripCR();
}

void cEdData::Write(std::FILE* file) {
  Binding registry(*this, g_nDataVersion);
  WriteCount(file, static_cast<uint32_t>(registry->fields.size()));
  for (const Registry::Field& field : registry->fields) {
    WriteBytes(file, field.address, field.Bytes());
  }
  WriteStrings(file);
}

void cEdData::WriteStrings(std::FILE* file) {
  if (!m_pRegistry) return;
  WriteCount(file, static_cast<uint32_t>(m_pRegistry->strings.size()));
  for (std::string* text : m_pRegistry->strings) {
    // The string ends at its first zero byte and holds at most the format's limit, in
    // memory as on disk; a double-byte character is never split.
    size_t length = strnlen(text->c_str(), text->size());
    if (length > kMaxRecordString) length = SjisCutLength(text->c_str(), kMaxRecordString);
    if (length != text->size()) text->resize(length);
    WriteCount(file, static_cast<uint32_t>(length + 1));
    if (length) WriteBytes(file, text->c_str(), length + 1);
  }
}

// ---------------------------------------------------------------------------------------
// Operations over the registry

void cEdData::Clear() {
  Binding registry(*this, g_nDataVersion);
  for (const Registry::Field& field : registry->fields) {
    std::memset(field.address, 0, field.Bytes());
  }
  for (std::string* text : registry->strings) text->clear();
}

void cEdData::Copy(const cEdData& other) {
  if (&other == this) return;
  Binding mine(*this, g_nDataVersion);
  Binding theirs(other, g_nDataVersion);
  size_t fields = std::min(mine->fields.size(), theirs->fields.size());
  for (size_t i = 0; i < fields; ++i) {
    const Registry::Field& to = mine->fields[static_cast<int>(i)];
    const Registry::Field& from = theirs->fields[static_cast<int>(i)];
    std::memcpy(to.address, from.address, std::min(to.Bytes(), from.Bytes()));
  }
  size_t strings = std::min(mine->strings.size(), theirs->strings.size());
  for (size_t i = 0; i < strings; ++i) {
    *mine->strings[static_cast<int>(i)] = *theirs->strings[static_cast<int>(i)];
  }
}

void cEdData::StripCR() {
  auto strip = [](std::string& text) {
    size_t out = 0;
    for (char c : text) {
      if (c != '\r') text[out++] = c;
    }
    text.resize(out);
  };
  if (m_pRegistry) {  // inside a read: the registry of the version just read
    for (std::string* text : m_pRegistry->strings) strip(*text);
    return;
  }
  Binding registry(*this, g_nDataVersion);
  for (std::string* text : registry->strings) strip(*text);
}

int IsEqual(const cEdData& a, const cEdData& b) {
  const_cast<cEdData&>(a).PrepareFields(g_nDataVersion);
  const_cast<cEdData&>(b).PrepareFields(g_nDataVersion);
  cEdData::Binding left(a, g_nDataVersion);
  cEdData::Binding right(b, g_nDataVersion);
  if (left->fields.size() != right->fields.size() ||
      left->strings.size() != right->strings.size()) {
    return 0;
  }
  for (size_t i = 0; i < left->fields.size(); ++i) {
    const cEdData::Registry::Field& x = left->fields[static_cast<int>(i)];
    const cEdData::Registry::Field& y = right->fields[static_cast<int>(i)];
    if (x.size != y.size || x.count != y.count) return 0;
    for (int e = 0; e < x.count; ++e) {
      if (x.isDouble) {
        double dx, dy;
        std::memcpy(&dx, static_cast<const char*>(x.address) + e * 8, 8);
        std::memcpy(&dy, static_cast<const char*>(y.address) + e * 8, 8);
        if (dx != dy) return 0;
      } else if (std::memcmp(static_cast<const char*>(x.address) + e * x.size,
                             static_cast<const char*>(y.address) + e * y.size, x.size) != 0) {
        return 0;
      }
    }
  }
  for (size_t i = 0; i < left->strings.size(); ++i) {
    if (*left->strings[static_cast<int>(i)] != *right->strings[static_cast<int>(i)]) return 0;
  }
  return 1;
}

// ---------------------------------------------------------------------------------------
// Files

std::FILE* FileOpenRead(const char* path) {
  if (!path || !*path) path = "err";
  if (std::strlen(path) >= MAX_PATH) return nullptr;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return nullptr;
  int32_t version = 0;
  if (std::fread(&version, 1, sizeof version, file) != sizeof version) {
    std::fclose(file);
    return nullptr;
  }
  g_nReadVersion = version;
  return file;
}

std::FILE* FileOpenWrite(const char* path) {
  if (!path || !*path || std::strlen(path) >= MAX_PATH) return nullptr;
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return nullptr;
  int32_t version = g_nDataVersion;
  WriteBytes(file, &version, sizeof version);
  return file;
}

void FileClose(std::FILE* file) {
  if (file) std::fclose(file);
}

int cEdData::Load(const char* path) {
  std::FILE* file = FileOpenRead(path);
  if (!file) return 0;
  Read(file);
  bool ok = !ReadFailed(file);
  FileClose(file);
  return ok ? 1 : 0;
}

int SaveFileSafely(const char* path, const std::function<void(std::FILE*)>& body) {
  if (!path || !*path) return 0;
  std::string temp = std::string(path) + ".tmp";
  bool direct = temp.size() >= MAX_PATH;
  const char* target = direct ? path : temp.c_str();
  std::FILE* file = FileOpenWrite(target);
  if (!file) return 0;
  body(file);
  bool ok = !std::ferror(file);
  ok = (std::fclose(file) == 0) && ok;
  if (!direct) {
    ok = ok && PlatformReplaceFile(temp.c_str(), path);
    if (!ok) std::remove(temp.c_str());
  }
  return ok ? 1 : 0;
}

int cEdData::Save(const char* path) {
  return SaveFileSafely(path, [this](std::FILE* file) { Write(file); });
}
