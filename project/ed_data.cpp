#include "project/ed_data.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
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
  std::string block;  // a record block being read or written whole
};

namespace {
// The room a reused record block keeps between operations.
constexpr size_t kKeptBlockBytes = 64 * 1024;
}  // namespace

// Binds a registry to a record for the length of one operation and fills it for a
// version; the record is unbound again when the operation ends.
//
// Registries are reused rather than made per operation: a finished operation hands its
// registry back to a shared pool, whose lists and block keep their room from record to
// record. The pool holds as many registries as operations ever ran at once (they nest a
// few deep: Copy and IsEqual bind two records).
class cEdData::Binding {
 public:
  Binding(const cEdData& record, int version)
      : m_record(const_cast<cEdData&>(record)),
        m_previous(m_record.m_pRegistry),
        m_registry(Acquire()) {
    m_registry->fields.clear();
    m_registry->strings.clear();
    m_record.m_pRegistry = m_registry.get();
    m_record.RegisterFields(version);
  }
  ~Binding() {
    m_record.m_pRegistry = m_previous;
    Pool& pool = SharedPool();
    std::lock_guard<std::mutex> hold(pool.lock);
    pool.idle.push_back(std::move(m_registry));
  }
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

  Registry& operator*() { return *m_registry; }
  Registry* operator->() { return m_registry.get(); }

 private:
  struct Pool {
    std::mutex lock;
    std::vector<std::unique_ptr<Registry>> idle;
  };
  static Pool& SharedPool() {
    static Pool pool;
    return pool;
  }
  static std::unique_ptr<Registry> Acquire() {
    Pool& pool = SharedPool();
    {
      std::lock_guard<std::mutex> hold(pool.lock);
      if (!pool.idle.empty()) {
        std::unique_ptr<Registry> registry = std::move(pool.idle.back());
        pool.idle.pop_back();
        return registry;
      }
    }
    return std::make_unique<Registry>();
  }

  cEdData& m_record;
  Registry* m_previous;
  std::unique_ptr<Registry> m_registry;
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

namespace {

// A record stream is used by one thread at a time, so where the C library has calls
// that skip the stream's lock, the many small reads and writes of a record file use them.
#if defined(__GLIBC__)
size_t StreamRead(void* target, size_t size, std::FILE* file) {
  return fread_unlocked(target, 1, size, file);
}
size_t StreamWrite(const void* source, size_t size, std::FILE* file) {
  return fwrite_unlocked(source, 1, size, file);
}
bool StreamFailed(std::FILE* file) { return feof_unlocked(file) || ferror_unlocked(file); }
#else
size_t StreamRead(void* target, size_t size, std::FILE* file) {
  return std::fread(target, 1, size, file);
}
size_t StreamWrite(const void* source, size_t size, std::FILE* file) {
  return std::fwrite(source, 1, size, file);
}
bool StreamFailed(std::FILE* file) { return std::feof(file) || std::ferror(file); }
#endif

void AppendCount(std::string& block, uint32_t count) {
  block.append(reinterpret_cast<const char*>(&count), sizeof count);
}

}  // namespace

bool ReadFailed(std::FILE* file) { return StreamFailed(file); }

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
  if (StreamRead(target, size, file) == size) return true;
  std::memset(target, 0, size);
  MarkReadFailed(file);
  return false;
}

void WriteBytes(std::FILE* file, const void* source, size_t size) {
  if (size) StreamWrite(source, size, file);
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
  const cVector<Registry::Field>& fields = registry->fields;
  const size_t known = std::min<size_t>(fieldCount, fields.size());
  // The fields' bytes lie one after the other: one read takes them all, then they are
  // handed out. A file that ends inside them fills the fields it holds whole; the field
  // it ends in becomes 0 and the later ones keep their values.
  size_t total = 0;
  for (size_t i = 0; i < known; ++i) total += fields[static_cast<int>(i)].Bytes();
  std::string& block = registry->block;
  block.resize(total);
  const size_t got = total ? StreamRead(&block[0], total, file) : 0;
  size_t at = 0;
  for (size_t i = 0; i < known; ++i) {
    const Registry::Field& field = fields[static_cast<int>(i)];
    const size_t bytes = field.Bytes();
    if (at + bytes > got) {
      std::memset(field.address, 0, bytes);
      break;
    }
    if (bytes) std::memcpy(field.address, block.data() + at, bytes);
    at += bytes;
  }
  if (got < total) MarkReadFailed(file);
  if (fieldCount > fields.size()) {
    // Fields this version does not know: their sizes are unknown, the rest can't be read.
    MarkReadFailed(file);
  }
  ReadStrings(file);
}

void cEdData::ReadStrings(std::FILE* file) {
  if (!m_pRegistry) return;
  cVector<std::string*>& strings = m_pRegistry->strings;
  uint32_t count = ReadCount(file);
  std::string& buffer = m_pRegistry->block;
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
    if (!ReadBytes(file, &buffer[0], length)) break;
    target.assign(buffer.data(), strnlen(buffer.data(), length));
  }
  // A long string read from a file that allows it is not kept in the reused buffer.
  if (buffer.capacity() > kKeptBlockBytes) std::string().swap(buffer);
  if (g_bStripCR) StripCR();
}

void cEdData::Write(std::FILE* file) {
  Binding registry(*this, g_nDataVersion);
  // The block is put together in memory and written with one call.
  std::string& block = registry->block;
  block.clear();
  AppendCount(block, static_cast<uint32_t>(registry->fields.size()));
  for (const Registry::Field& field : registry->fields) {
    block.append(static_cast<const char*>(field.address), field.Bytes());
  }
  AppendStrings(block);
  WriteBytes(file, block.data(), block.size());
}

void cEdData::WriteStrings(std::FILE* file) {
  if (!m_pRegistry) return;
  std::string block;
  AppendStrings(block);
  WriteBytes(file, block.data(), block.size());
}

void cEdData::AppendStrings(std::string& block) {
  if (!m_pRegistry) return;
  AppendCount(block, static_cast<uint32_t>(m_pRegistry->strings.size()));
  for (std::string* text : m_pRegistry->strings) {
    // The string ends at its first zero byte and holds at most the format's limit, in
    // memory as on disk; a double-byte character is never split.
    size_t length = strnlen(text->c_str(), text->size());
    if (length > kMaxRecordString) length = SjisCutLength(text->c_str(), kMaxRecordString);
    if (length != text->size()) text->resize(length);
    AppendCount(block, static_cast<uint32_t>(length + 1));
    if (length) block.append(text->c_str(), length + 1);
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

namespace {

// Record files are read and written in many small pieces; a large stream buffer turns
// them into few system calls. The buffer of each file opened here lives until the file
// is closed through FileClose.
constexpr size_t kFileBuffer = 256 * 1024;

struct FileBuffers {
  std::mutex lock;
  std::vector<std::pair<std::FILE*, std::unique_ptr<char[]>>> open;
};

FileBuffers& OpenFileBuffers() {
  static FileBuffers buffers;
  return buffers;
}

std::FILE* OpenBuffered(const char* path, const char* mode) {
  std::FILE* file = std::fopen(path, mode);
  if (!file) return nullptr;
  // Not cleared: the stream fills it before it reads from it.
  std::unique_ptr<char[]> buffer(new char[kFileBuffer]);
  if (std::setvbuf(file, buffer.get(), _IOFBF, kFileBuffer) == 0) {
    FileBuffers& buffers = OpenFileBuffers();
    std::lock_guard<std::mutex> hold(buffers.lock);
    buffers.open.emplace_back(file, std::move(buffer));
  }
  return file;
}

// Closes a file opened by OpenBuffered; the result of fclose.
int CloseBuffered(std::FILE* file) {
  int result = std::fclose(file);
  FileBuffers& buffers = OpenFileBuffers();
  std::lock_guard<std::mutex> hold(buffers.lock);
  auto& open = buffers.open;
  open.erase(std::remove_if(open.begin(), open.end(),
                            [file](const auto& entry) { return entry.first == file; }),
             open.end());
  return result;
}

}  // namespace

std::FILE* FileOpenRead(const char* path) {
  if (!path || !*path) path = "err";
  if (std::strlen(path) >= MAX_PATH) return nullptr;
  std::FILE* file = OpenBuffered(path, "rb");
  if (!file) return nullptr;
  int32_t version = 0;
  if (StreamRead(&version, sizeof version, file) != sizeof version) {
    CloseBuffered(file);
    return nullptr;
  }
  g_nReadVersion = version;
  return file;
}

std::FILE* FileOpenWrite(const char* path) {
  if (!path || !*path || std::strlen(path) >= MAX_PATH) return nullptr;
  std::FILE* file = OpenBuffered(path, "wb");
  if (!file) return nullptr;
  int32_t version = g_nDataVersion;
  WriteBytes(file, &version, sizeof version);
  return file;
}

int FileClose(std::FILE* file) { return file ? CloseBuffered(file) : 0; }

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
  ok = FileClose(file) == 0 && ok;
  if (!direct) {
    ok = ok && PlatformReplaceFile(temp.c_str(), path);
    if (!ok) std::remove(temp.c_str());
  }
  return ok ? 1 : 0;
}

int cEdData::Save(const char* path) {
  return SaveFileSafely(path, [this](std::FILE* file) { Write(file); });
}
