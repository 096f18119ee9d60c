#pragma once
// One ogg file opened for playing: the whole file held in memory and decoded piece by
// piece into interleaved 16-bit stereo frames, repeated as often as the loop count says.
// Portable: the audio output is the player's business.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

struct stb_vorbis;

class cOggSource {
 public:
  // Every file plays into two channels: mono is doubled, more channels are mixed down.
  static constexpr int kOutputChannels = 2;
  // Sample rates outside this range are refused (no output device plays them).
  static constexpr unsigned kMinRate = 1000;
  static constexpr unsigned kMaxRate = 192000;

  cOggSource() = default;
  ~cOggSource() { Close(); }
  cOggSource(const cOggSource&) = delete;
  cOggSource& operator=(const cOggSource&) = delete;

  // Reads and checks a file: it must be an Ogg Vorbis stream the decoder accepts, with a
  // usable sample rate and a comment header whose lengths fit in it, whose first audio
  // decodes. Only the file's first logical stream plays: a file of several streams
  // joined together ends, and loops, with the first. False leaves nothing open.
  bool Open(const char* path);
  bool OpenMemory(std::vector<uint8_t> bytes);
  void Close();
  bool IsOpen() const { return m_Vorbis != nullptr; }

  unsigned SampleRate() const { return m_Rate; }
  int FileChannels() const { return m_Channels; }

  // Repeats after the first pass: 0 plays once, 0x7FFFFFFF repeats without end. May be
  // changed while another thread reads.
  void SetLoop(int32_t count) { m_Loop = count; }
  int32_t Loop() const { return m_Loop; }

  // Back to the start of the first pass.
  void Rewind();
  // Up to frames stereo frames into out (2 values each); fewer only at the end of the
  // last pass, 0 once everything has been read.
  int Read(int16_t* out, int frames);
  bool Ended() const { return m_Ended; }

 private:
  // Opens the decoder on m_Bytes in a block of memory of ours (below).
  bool OpenDecoder();
  // The block back for the next file.
  void ReleaseDecoderMemory();

  std::vector<uint8_t> m_Bytes;  // the file, which the decoder reads in place
  // Every allocation of the decoder comes from this block and goes with it, so that a
  // file it refuses halfway through its headers leaves nothing behind (left to itself, it
  // loses the temporary tables of a setup header it refuses after making them).
  std::unique_ptr<char[]> m_DecoderMemory;
  int m_DecoderMemorySize = 0;
  stb_vorbis* m_Vorbis = nullptr;
  unsigned m_Rate = 0;
  int m_Channels = 0;
  std::atomic<int32_t> m_Loop{0};
  int32_t m_LoopsPlayed = 0;
  int64_t m_PassFrames = 0;
  bool m_Ended = false;
};
