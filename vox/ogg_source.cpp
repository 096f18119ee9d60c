#include "vox/ogg_source.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "base/file_bytes.h"
#include "base/vox_player.h"

namespace {

constexpr size_t kPageHeader = 27;  // up to and with the segment count

// The decoder's block of memory: a first size that holds what the usual files need (a few
// hundred kilobytes), doubled while the decoder finds it too small, up to a size several
// times what the largest playable file needs (16 channels at the largest block size with
// large codebooks take about two megabytes). A file that claims more is refused, before
// the decoder fills tables for codebooks of millions of entries.
constexpr int kFirstDecoderMemory = 1 << 20;
constexpr int kMostDecoderMemory = 8 << 20;
constexpr int kDecoderMemorySizes = 4;  // 1, 2, 4 and 8 MB

// The blocks of files closed, kept for the next files: a large block taken from the
// system for every file costs more than the reading of the file's headers. One idle block
// of each size is kept (15 MB at most, 1 MB after usual files).
class cIdleDecoderMemory {
 public:
  std::unique_ptr<char[]> Take(int size) {
    {
      std::lock_guard<std::mutex> hold(m_Lock);
      if (std::unique_ptr<char[]>& idle = m_Blocks[Slot(size)]) return std::move(idle);
    }
    // Not cleared: the decoder writes what it reads.
    return std::unique_ptr<char[]>(new char[static_cast<size_t>(size)]);
  }
  void Give(std::unique_ptr<char[]> block, int size) {
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Blocks[Slot(size)] = std::move(block);
  }

 private:
  static int Slot(int size) {
    int slot = 0;
    while (slot + 1 < kDecoderMemorySizes && (kFirstDecoderMemory << slot) < size) ++slot;
    return slot;
  }

  std::mutex m_Lock;
  std::unique_ptr<char[]> m_Blocks[kDecoderMemorySizes];
};

cIdleDecoderMemory& IdleDecoderMemory() {
  static cIdleDecoderMemory idle;
  return idle;
}
constexpr uint8_t kPageEndOfStream = 4;

uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The size of the ogg page that starts at offset at (its body cut at the end of the
// bytes), or 0 when no complete page header starts there.
size_t PageAt(const std::vector<uint8_t>& bytes, size_t at) {
  const size_t left = bytes.size() - at;
  const uint8_t* p = bytes.data() + at;
  if (left < kPageHeader || p[0] != 'O' || p[1] != 'g' || p[2] != 'g' || p[3] != 'S' ||
      p[4] != 0) {
    return 0;
  }
  const size_t segments = p[26];
  if (left < kPageHeader + segments) return 0;
  size_t size = kPageHeader + segments;
  for (size_t i = 0; i < segments; ++i) size += p[kPageHeader + i];
  return size < left ? size : left;
}

// Keeps only the first logical stream of the file: the pages whose serial number is that
// of the first page, up to the one that ends that stream. Files made by joining streams
// one after the other (or by interleaving their pages) would otherwise hand the decoder
// the packets of another stream as if they continued the first. Bytes that are not in a
// page stay, for the decoder to skip or refuse as it does.
void KeepFirstStream(std::vector<uint8_t>& bytes) {
  bool found = false;
  uint32_t serial = 0;
  size_t out = 0;
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t page = PageAt(bytes, at);
    if (page == 0) {
      bytes[out++] = bytes[at++];
      continue;
    }
    const uint32_t pageSerial = Read32(bytes.data() + at + 14);
    if (!found) {
      found = true;
      serial = pageSerial;
    }
    if (pageSerial == serial) {
      std::memmove(bytes.data() + out, bytes.data() + at, page);
      out += page;
      if (bytes[at + 5] & kPageEndOfStream) break;
    }
    at += page;
  }
  bytes.resize(out);
}

// The stream's second packet, the comment header, holds a vendor length, a comment count
// and comment lengths, which the decoder allocates and reads without checking them against
// the packet: a few bytes that claim two gigabytes make it allocate and fill that much.
// True when the packet is there whole and every length and the count fit in it.
bool CommentHeaderFits(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> packet;
  int packets = 0;  // packets completed
  for (size_t at = 0; packets < 2;) {
    const size_t page = PageAt(bytes, at);
    if (page == 0) return false;
    const uint8_t* p = bytes.data() + at;
    const size_t segments = p[26];
    size_t body = at + kPageHeader + segments;
    for (size_t i = 0; i < segments && packets < 2; ++i) {
      const size_t lace = p[kPageHeader + i];
      if (body + lace > at + page) return false;  // the file ends inside the packet
      if (packets == 1) packet.insert(packet.end(), p + (body - at), p + (body - at) + lace);
      body += lace;
      if (lace < 255) ++packets;
    }
    at += page;
  }
  size_t pos = 7;  // the packet type and "vorbis"
  auto skip = [&](uint64_t count) {
    if (count > packet.size() - pos) return false;
    pos += count;
    return true;
  };
  auto length = [&](uint32_t* value) {
    if (packet.size() - pos < 4) return false;
    *value = Read32(packet.data() + pos);
    pos += 4;
    return true;
  };
  uint32_t vendor = 0;
  uint32_t comments = 0;
  if (packet.size() < pos || !length(&vendor) || !skip(vendor) || !length(&comments)) {
    return false;
  }
  for (uint32_t i = 0; i < comments; ++i) {
    uint32_t comment = 0;
    if (!length(&comment) || !skip(comment)) return false;
  }
  return true;
}

}  // namespace

bool cOggSource::Open(const char* path) {
  Close();
  if (!path) return false;
  std::vector<uint8_t> bytes;
  if (!LoadFileBytes(path, &bytes)) return false;
  return OpenMemory(std::move(bytes));
}

bool cOggSource::OpenMemory(std::vector<uint8_t> bytes) {
  Close();
  if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return false;
  m_Bytes = std::move(bytes);
  KeepFirstStream(m_Bytes);
  if (!CommentHeaderFits(m_Bytes)) {
    Close();
    return false;
  }
  if (!OpenDecoder()) {
    Close();
    return false;
  }
  stb_vorbis_info info = stb_vorbis_get_info(m_Vorbis);
  if (info.channels < 1 || info.sample_rate < kMinRate || info.sample_rate > kMaxRate) {
    Close();
    return false;
  }
  m_Rate = info.sample_rate;
  m_Channels = info.channels;
  // A file is ready to play only when its first audio decodes.
  int16_t probe[64 * kOutputChannels];
  int frames = stb_vorbis_get_samples_short_interleaved(m_Vorbis, kOutputChannels, probe,
                                                        64 * kOutputChannels);
  if (frames <= 0 || !stb_vorbis_seek_start(m_Vorbis)) {
    Close();
    return false;
  }
  Rewind();
  return true;
}

bool cOggSource::OpenDecoder() {
  for (int size = kFirstDecoderMemory;; size *= 2) {
    ReleaseDecoderMemory();
    m_DecoderMemory = IdleDecoderMemory().Take(size);
    m_DecoderMemorySize = size;
    stb_vorbis_alloc memory{m_DecoderMemory.get(), size};
    int error = 0;
    m_Vorbis = stb_vorbis_open_memory(m_Bytes.data(), static_cast<int>(m_Bytes.size()), &error,
                                      &memory);
    if (m_Vorbis) return true;
    if (error != VORBIS_outofmem || size >= kMostDecoderMemory) return false;
  }
}

void cOggSource::ReleaseDecoderMemory() {
  if (m_DecoderMemory) IdleDecoderMemory().Give(std::move(m_DecoderMemory), m_DecoderMemorySize);
  m_DecoderMemorySize = 0;
}

void cOggSource::Close() {
  if (m_Vorbis) stb_vorbis_close(m_Vorbis);
  m_Vorbis = nullptr;
  ReleaseDecoderMemory();
  std::vector<uint8_t>().swap(m_Bytes);
  m_Rate = 0;
  m_Channels = 0;
  m_LoopsPlayed = 0;
  m_PassFrames = 0;
  m_Ended = true;
}

void cOggSource::Rewind() {
  m_LoopsPlayed = 0;
  m_PassFrames = 0;
  m_Ended = !m_Vorbis || !stb_vorbis_seek_start(m_Vorbis);
}

int cOggSource::Read(int16_t* out, int frames) {
  int done = 0;
  while (done < frames && !m_Ended) {
    int n = stb_vorbis_get_samples_short_interleaved(
        m_Vorbis, kOutputChannels, out + done * kOutputChannels,
        (frames - done) * kOutputChannels);
    if (n > 0) {
      done += n;
      m_PassFrames += n;
      continue;
    }
    // The end of a pass: repeat while the loop count asks (a pass that gave nothing
    // would only repeat nothing, so it ends the music).
    const int32_t loop = m_Loop;
    const bool again = m_PassFrames > 0 && (loop == kVoxLoopForever || m_LoopsPlayed < loop);
    if (!again || !stb_vorbis_seek_start(m_Vorbis)) {
      m_Ended = true;
      break;
    }
    if (loop != kVoxLoopForever) ++m_LoopsPlayed;
    m_PassFrames = 0;
  }
  return done;
}
