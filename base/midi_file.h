#pragma once
// Standard MIDI files: the reader that checks a file and turns it into one format-0 track
// image in memory, and the conversion of that image, piece by piece, into the stream
// events of the MIDI stream interface. Portable: the stream output itself is cMidi
// (base/midi.h, Windows only), which builds on this class.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Variable-length quantities of MIDI files: 7 bits a byte, most significant first, bit 7
// set on every byte but the last.
// Writes 1 to 4 bytes into out; a value above 0x0FFFFFFF is not written (0 bytes).
int WriteVarLen(uint32_t value, uint8_t* out);
// Reads at most 4 bytes, never more than avail; 0 bytes (value 0) when the bytes run out
// or the fourth byte still has bit 7 set.
int ReadVarLen(const uint8_t* bytes, size_t avail, uint32_t* value);

// Layout of the format-0 image and of the stream events written from it.
constexpr size_t kMidiImageHeader = 22;     // "MThd", 6, format 0, 1 track, division, "MTrk", length
constexpr uint32_t kMidiBufferSize = 24000;  // bytes of one stream buffer
constexpr uint32_t kMidiEventTypeShort = 0x00;
constexpr uint32_t kMidiEventTypeTempo = 0x01;
constexpr uint32_t kMidiEventTypeNop = 0x02;
constexpr uint32_t kMidiEventTypeLong = 0x80;
constexpr uint32_t kMidiEventCallback = 0x40000000;
// The low 24 bits of the end-of-track event: the bytes FF 2F 00.
constexpr uint32_t kMidiEndOfTrackParm = 0x002FFF;
// The whole event word of the end of the track: a no-operation event with the callback
// bit, so that nothing reaches the synthesiser (a short message of FF would be a reset).
constexpr uint32_t kMidiEndOfTrackEvent =
    (kMidiEventTypeNop << 24) | kMidiEventCallback | kMidiEndOfTrackParm;

class cMidiFile {
 public:
  // One event of a track while the file is converted: absolute time in ticks, status and
  // the bytes after it (for a meta event its type first, then the data; the counts of
  // system exclusive and meta events are written again from the data's size).
  struct Event {
    uint64_t time = 0;
    uint8_t status = 0;
    std::vector<uint8_t> data;
  };
  using Track = std::vector<Event>;

  cMidiFile() = default;
  virtual ~cMidiFile() = default;
  cMidiFile(const cMidiFile&) = delete;
  cMidiFile& operator=(const cMidiFile&) = delete;

  // Checks the file's bytes and builds the format-0 image; the name is used in every log
  // line. A refused file leaves no image and writes one line to the report and the error
  // log. The bytes are only read, never beyond size.
  bool Init(const char* fileName, const uint8_t* bytes, size_t size);

  // Converts events from the read position into stream events in buffer[size] until one
  // does not fit or the track ends; returns the bytes written and advances the read
  // position past the events written. The last event written carries the callback bit.
  uint32_t FillBuffer(uint8_t* buffer, uint32_t size);

  bool HasImage() const { return !m_Image.empty(); }
  const std::vector<uint8_t>& Image() const { return m_Image; }
  const std::string& FileName() const { return m_FileName; }
  size_t ReadPosition() const { return m_ReadPos; }
  // Back to the first event after the track header.
  void Rewind() { m_ReadPos = kMidiImageHeader; }
  // True when the read position has reached the end of the track data.
  bool AtEnd() const;
  // The time division of the image (bytes 12-13).
  uint16_t TimeDivision() const;

 protected:
  // The three steps of the conversion of an accepted file.
  bool ToFormat0(const uint8_t* bytes, size_t size, int trackCount);
  bool SplitTracks(const uint8_t* bytes, size_t size, int trackCount,
                   std::vector<Track>& tracks);
  static Track MergeTracks(std::vector<Track>& tracks);
  void BuildFormat0(const Track& events, uint16_t division);

  std::string m_FileName;
  std::vector<uint8_t> m_Image;
  size_t m_ReadPos = kMidiImageHeader;
};
