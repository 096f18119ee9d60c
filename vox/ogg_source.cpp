#include "vox/ogg_source.h"

#include <cstdio>
#include <utility>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "base/vox_player.h"

bool cOggSource::Open(const char* path) {
  Close();
  if (!path) return false;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  std::vector<uint8_t> bytes;
  uint8_t chunk[16384];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return false;
  return OpenMemory(std::move(bytes));
}

bool cOggSource::OpenMemory(std::vector<uint8_t> bytes) {
  Close();
  if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return false;
  m_Bytes = std::move(bytes);
  int error = 0;
  m_Vorbis = stb_vorbis_open_memory(m_Bytes.data(), static_cast<int>(m_Bytes.size()), &error,
                                    nullptr);
  if (!m_Vorbis) {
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

void cOggSource::Close() {
  if (m_Vorbis) stb_vorbis_close(m_Vorbis);
  m_Vorbis = nullptr;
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
