/*
 * A standard MIDI file of format 0 or 1 is read by splitting each track into events with absolute
 * times. These events are merged into one time-ordered list, which is written back as a format-0
 * image in m_Image. FillBuffer then walks the image from m_ReadPos and turns its events into
 * stream events in the caller's buffer. Each stream event holds a delta, a stream id and an event
 * word, plus the padded message bytes for system exclusive. Meta events other than tempo and end
 * of track are dropped, but their delta times are kept. Until Init succeeds the image is empty, so
 * AtEnd is true and FillBuffer returns 0.
 */
#include "base/midi_file.h"

#include <algorithm>
#include <cstring>
#include <queue>

#include "base/report.h"

namespace {

// File headers and chunk lengths are big-endian, while the words of the stream buffer are
// little-endian (PutLE32 and GetLE32).
uint32_t ReadBE32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

uint16_t ReadBE16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

void PutBE32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

void PutLE32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

uint32_t GetLE32(const uint8_t* p) {
  return p[0] | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Only these statuses, 0x80 to 0xEF, set the running status used by SplitTracks.
bool IsChannelStatus(uint8_t status) { return status >= 0x80 && status <= 0xEF; }
bool IsSysEx(uint8_t status) { return status == 0xF0 || status == 0xF7; }
// Data bytes after the status of every other event: 1 for program change and channel
// pressure, 2 for the rest.
size_t ShortDataLength(uint8_t status) { return (status >= 0xC0 && status <= 0xDF) ? 1 : 2; }

void AppendVarLen(std::vector<uint8_t>& out, uint32_t value) {
  uint8_t bytes[4];
  int n = WriteVarLen(value, bytes);
  out.insert(out.end(), bytes, bytes + n);
}

// Every stream event begins with three 32-bit words, so a short, tempo or end event needs exactly
// 12 bytes.
constexpr uint32_t kEventHeader = 12;  // delta time, stream id, event word

// One event of the format-0 image as FillBuffer sees it.
struct ImageEvent {
  // kSkip marks meta events the stream does not use; FillBuffer drops them but keeps their delta
  // times.
  enum Kind { kShort, kLong, kTempo, kEnd, kSkip } kind = kSkip;
  uint32_t delta = 0;
  size_t next = 0;          // image offset after the event
  uint32_t word = 0;        // the event word (without the callback bit)
  const uint8_t* message = nullptr;  // long messages: the data bytes after the status
  uint32_t dataLength = 0;
  uint8_t status = 0;
  uint32_t need = 0;  // bytes of the stream buffer
};

// Parses the image event at pos (the image is our own, but every read stays inside it).
bool ParseImageEvent(const uint8_t* image, size_t pos, size_t end, ImageEvent& ev) {
  int n = ReadVarLen(image + pos, end - pos, &ev.delta);
  if (n == 0) return false;
  pos += static_cast<size_t>(n);
  if (pos >= end) return false;
  uint8_t status = image[pos++];
  ev.status = status;
  if (IsSysEx(status)) {
    uint32_t count = 0;
    n = ReadVarLen(image + pos, end - pos, &count);
    if (n == 0) return false;
    pos += static_cast<size_t>(n);
    // Comparing against end - pos keeps the bound check free of overflow for any count.
    if (count > end - pos) return false;
    ev.kind = ImageEvent::kLong;
    ev.message = image + pos;
    ev.dataLength = count;
    uint64_t length = 1ull + count;  // the status byte and the counted data
    // Example: 5 data bytes give length 6 (status plus data), padded up to 8, so need is 20.
    uint64_t need = kEventHeader + ((length + 3) & ~uint64_t{3});
    // A count too large for 32 bits still yields a need that no buffer can hold, so FillBuffer
    // leaves the event out.
    ev.need = need > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(need);
    // Only the low 24 bits carry the length; the top byte carries the event type.
    ev.word = (kMidiEventTypeLong << 24) | static_cast<uint32_t>(length & 0xFFFFFF);
    ev.next = pos + count;
    return true;
  }
  if (status == 0xFF) {
    if (pos >= end) return false;
    uint8_t type = image[pos++];
    uint32_t count = 0;
    n = ReadVarLen(image + pos, end - pos, &count);
    if (n == 0) return false;
    pos += static_cast<size_t>(n);
    if (count > end - pos) return false;
    const uint8_t* data = image + pos;
    ev.next = pos + count;
    if (type == 0x2F) {
      ev.kind = ImageEvent::kEnd;
      ev.word = kMidiEndOfTrackEvent;
      ev.need = kEventHeader;
    } else if (type == 0x51 && count >= 3) {
      ev.kind = ImageEvent::kTempo;
      ev.word = (kMidiEventTypeTempo << 24) | (static_cast<uint32_t>(data[0]) << 16) |
                (static_cast<uint32_t>(data[1]) << 8) | data[2];
      ev.need = kEventHeader;
    } else {
      ev.kind = ImageEvent::kSkip;
    }
    return true;
  }
  size_t length = ShortDataLength(status);
  if (length > end - pos) return false;
  uint32_t d1 = image[pos];
  uint32_t d2 = length > 1 ? image[pos + 1] : 0;
  ev.kind = ImageEvent::kShort;
  // Example: note on 0x90, key 60, velocity 100 gives the word 0x90 | 60 << 8 | 100 << 16 under
  // the type byte.
  ev.word = (kMidiEventTypeShort << 24) | status | (d1 << 8) | (d2 << 16);
  ev.need = kEventHeader;
  ev.next = pos + length;
  return true;
}

}  // namespace

int WriteVarLen(uint32_t value, uint8_t* out) {
  // Four 7-bit groups hold at most 0x0FFFFFFF; a larger value writes nothing and returns 0.
  // Example: 200 needs two groups and is written as 0x81 0x48.
  if (value > 0x0FFFFFFF) return 0;
  int count = 1;
  for (uint32_t rest = value >> 7; rest; rest >>= 7) ++count;
  for (int i = 0; i < count; ++i) {
    uint8_t bits = static_cast<uint8_t>((value >> (7 * (count - 1 - i))) & 0x7F);
    out[i] = static_cast<uint8_t>(i + 1 < count ? bits | 0x80 : bits);
  }
  return count;
}

// At most four bytes are read, and never past avail; returns 0 with value 0 when no byte with a
// clear top bit ends the number within that span.
int ReadVarLen(const uint8_t* bytes, size_t avail, uint32_t* value) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    if (static_cast<size_t>(i) >= avail) break;
    uint8_t b = bytes[i];
    v = (v << 7) | (b & 0x7F);
    if (!(b & 0x80)) {
      *value = v;
      return i + 1;
    }
  }
  *value = 0;
  return 0;
}

bool cMidiFile::Init(const char* fileName, const uint8_t* bytes, size_t size) {
  // The image is emptied first, so a refused file leaves AtEnd true and FillBuffer returning 0.
  m_FileName = fileName ? fileName : "";
  m_Image.clear();
  m_ReadPos = kMidiImageHeader;
  const char* name = m_FileName.c_str();

  if (size < 4 || std::memcmp(bytes, "MThd", 4) != 0) {
    WriteReportEx("Midi %s Init 標準MIDIでない(4)", name);
    return false;
  }
  // The header chunk length must be 6; 14 bytes cover the format, track count and division at
  // offsets 8, 10 and 12.
  if (size < 14 || ReadBE32(bytes + 4) != 6) {
    WriteReportEx("Midi %s Init 標準MIDIでない(6)", name);
    return false;
  }
  uint16_t format = ReadBE16(bytes + 8);
  if (format == 2) {
    WriteReportEx("Midi %s Init 対応フォーマットが2でない", name);
    return false;
  }
  if (format > 2) {
    WriteReportEx("Midi %s Init 対応フォーマットが0または1でない", name);
    return false;
  }
  // The first track chunk must follow the 14-byte header directly.
  if (size < 18 || std::memcmp(bytes + 14, "MTrk", 4) != 0) {
    WriteReportEx("Midi %s Init 標準MIDIでない(4)", name);
    return false;
  }
  return ToFormat0(bytes, size, ReadBE16(bytes + 10));
}

bool cMidiFile::ToFormat0(const uint8_t* bytes, size_t size, int trackCount) {
  std::vector<Track> tracks;
  if (!SplitTracks(bytes, size, trackCount, tracks)) return false;
  // The merge moves every event out, so clearing tracks frees only empty shells.
  Track merged = MergeTracks(tracks);
  tracks.clear();
  BuildFormat0(merged, ReadBE16(bytes + 12));
  return true;
}

bool cMidiFile::SplitTracks(const uint8_t* bytes, size_t size, int trackCount,
                            std::vector<Track>& tracks) {
  const char* name = m_FileName.c_str();
  // Every refusal names the track (from 1) whose chunk is missing or broken; 0 when the
  // header counts no track at all.
  auto refuse = [&](int track) {
    WriteReportEx("Midi %s Init 標準MIDIでない(トラック%d)", name, track);
    tracks.clear();
    return false;
  };
  if (trackCount <= 0) return refuse(0);

  tracks.assign(static_cast<size_t>(trackCount), Track());
  uint64_t latestEnd = 0;
  size_t chunk = 14;
  for (int t = 0; t < trackCount; ++t) {
    // chunk never passes size, because it is the previous chunk's end, checked below; so the
    // subtraction cannot wrap.
    if (size - chunk < 8) return refuse(t + 1);
    if (std::memcmp(bytes + chunk, "MTrk", 4) != 0) {
      WriteReportEx("Midi %s Init 標準MIDIでない(4)", name);
      tracks.clear();
      return false;
    }
    uint32_t length = ReadBE32(bytes + chunk + 4);
    size_t p = chunk + 8;
    if (length > size - p) return refuse(t + 1);
    const size_t end = p + length;

    Track& track = tracks[static_cast<size_t>(t)];
    uint64_t time = 0;
    uint8_t running = 0;  // the last channel status, for running status
    bool ended = false;
    while (p < end && !ended) {
      uint32_t delta = 0;
      int n = ReadVarLen(bytes + p, end - p, &delta);
      if (n == 0) return refuse(t + 1);
      p += static_cast<size_t>(n);
      time += delta;
      if (p >= end) return refuse(t + 1);

      Event ev;
      ev.time = time;
      uint8_t b = bytes[p];
      if (b & 0x80) {
        ev.status = b;
        ++p;
        // Meta and system exclusive events leave the running status as it was.
        if (IsChannelStatus(b)) running = b;
      } else {
        // Running status: the byte is the first data byte of the last channel status.
        if (!running) return refuse(t + 1);
        ev.status = running;
      }

      if (ev.status == 0xFF || IsSysEx(ev.status)) {
        uint8_t type = 0;
        if (ev.status == 0xFF) {
          if (p >= end) return refuse(t + 1);
          type = bytes[p++];
        }
        uint32_t count = 0;
        n = ReadVarLen(bytes + p, end - p, &count);
        if (n == 0) return refuse(t + 1);
        p += static_cast<size_t>(n);
        if (count > end - p) return refuse(t + 1);
        if (ev.status == 0xFF) {
          if (type == 0x2F) {
            // The end of the track: not kept; the merged track gets one at the end.
            latestEnd = std::max(latestEnd, time);
            ended = true;
            p += count;
            continue;
          }
          // Meta events keep their type as the first data byte; BuildFormat0 reads it back as
          // data[0].
          ev.data.push_back(type);
        }
        ev.data.insert(ev.data.end(), bytes + p, bytes + p + count);
        p += count;
      } else {
        size_t length = ShortDataLength(ev.status);
        if (length > end - p) return refuse(t + 1);
        ev.data.assign(bytes + p, bytes + p + length);
        p += length;
      }
      track.push_back(std::move(ev));
    }
    // A chunk that runs out without an end-of-track event is refused.
    if (!ended) return refuse(t + 1);
    chunk = end;
  }

  Event last;
  last.time = latestEnd;
  last.status = 0xFF;
  last.data.push_back(0x2F);
  // It goes on the highest track, which loses every tie, so it follows every other event at its
  // time; no kept event is later than latestEnd.
  tracks.back().push_back(std::move(last));
  return true;
}

cMidiFile::Track cMidiFile::MergeTracks(std::vector<Track>& tracks) {
  // Heads of every track, earliest first; on equal times the lower track first.
  struct Head {
    uint64_t time;
    size_t track;
    size_t index;
  };
  // priority_queue puts its greatest element on top, so with this ordering the top is the earliest
  // head. Ties go to the lower track, and each track keeps its own order.
  auto later = [](const Head& a, const Head& b) {
    return a.time != b.time ? a.time > b.time : a.track > b.track;
  };
  std::priority_queue<Head, std::vector<Head>, decltype(later)> heads(later);
  size_t total = 0;
  for (size_t t = 0; t < tracks.size(); ++t) {
    total += tracks[t].size();
    if (!tracks[t].empty()) heads.push({tracks[t][0].time, t, 0});
  }
  Track merged;
  merged.reserve(total);
  while (!heads.empty()) {
    Head head = heads.top();
    heads.pop();
    Track& track = tracks[head.track];
    // The event is moved out, so the source tracks are only good for clearing afterwards.
    merged.push_back(std::move(track[head.index]));
    if (head.index + 1 < track.size()) {
      heads.push({track[head.index + 1].time, head.track, head.index + 1});
    }
  }
  return merged;
}

void cMidiFile::BuildFormat0(const Track& events, uint16_t division) {
  std::vector<uint8_t>& image = m_Image;
  image.clear();
  // The reserve only sizes the first allocation; the image grows as needed.
  image.reserve(kMidiImageHeader + events.size() * 5);
  // Format 0, one track, the file's division; the four zero bytes at offset 18 become the track
  // length once the events are written.
  const uint8_t header[kMidiImageHeader] = {
      'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1,
      static_cast<uint8_t>(division >> 8), static_cast<uint8_t>(division),
      'M', 'T', 'r', 'k', 0, 0, 0, 0};
  image.assign(header, header + kMidiImageHeader);

  uint64_t previous = 0;
  for (const Event& ev : events) {
    // A track's events never lie further apart than one of its own delta times, so the
    // delta always fits in a variable-length quantity.
    AppendVarLen(image, static_cast<uint32_t>(ev.time - previous));
    previous = ev.time;
    image.push_back(ev.status);
    if (ev.status == 0xFF) {
      // Meta events are written as type, length, then the remaining data.
      image.push_back(ev.data[0]);
      AppendVarLen(image, static_cast<uint32_t>(ev.data.size() - 1));
      image.insert(image.end(), ev.data.begin() + 1, ev.data.end());
    } else if (IsSysEx(ev.status)) {
      AppendVarLen(image, static_cast<uint32_t>(ev.data.size()));
      image.insert(image.end(), ev.data.begin(), ev.data.end());
    } else {
      image.insert(image.end(), ev.data.begin(), ev.data.end());
    }
  }
  // The track length counts every byte after the 22-byte header.
  PutBE32(image.data() + 18, static_cast<uint32_t>(image.size() - kMidiImageHeader));
  m_ReadPos = kMidiImageHeader;
}

bool cMidiFile::AtEnd() const {
  // An image shorter than its header (none built, or Init refused) counts as ended.
  if (m_Image.size() < kMidiImageHeader) return true;
  return m_ReadPos >= kMidiImageHeader + ReadBE32(m_Image.data() + 18);
}

uint16_t cMidiFile::TimeDivision() const {
  return m_Image.size() < kMidiImageHeader ? 0 : ReadBE16(m_Image.data() + 12);
}

// The whole buffer is zeroed, then as many whole events as fit are written from m_ReadPos; returns
// the bytes used, or 0 once the image is used up.
uint32_t cMidiFile::FillBuffer(uint8_t* buffer, uint32_t size) {
  std::memset(buffer, 0, size);
  if (AtEnd()) return 0;
  const uint8_t* image = m_Image.data();
  // The stored track length is trusted only as far as the image actually reaches.
  const size_t end = std::min(m_Image.size(),
                              kMidiImageHeader + static_cast<size_t>(ReadBE32(image + 18)));

  uint32_t used = 0;
  int64_t lastEvent = -1;  // buffer offset of the last event written
  size_t pos = m_ReadPos;
  // The read position after the last event written. Meta events that are skipped stay
  // behind it, and their delta times are carried into the next event written, so that
  // the music keeps its timing.
  size_t resume = pos;
  uint64_t carried = 0;
  bool complete = false;
  while (pos < end && !complete) {
    ImageEvent ev;
    // A parse failure ends the image: the read position moves to its end, and later calls return
    // 0.
    if (!ParseImageEvent(image, pos, end, ev)) {
      pos = end;
      break;
    }
    if (ev.kind == ImageEvent::kSkip) {
      carried += ev.delta;
      pos = ev.next;
      continue;
    }
    // Example: with size 24000 and 23992 used, 8 bytes are left, so a 12-byte event ends this
    // buffer and is read again at resume next call.
    if (ev.need > size - used) {
      if (used > 0) {
        complete = true;  // the event starts the next buffer
        break;
      }
      // Bigger than a whole buffer: it can never be sent, so it is left out.
      WriteReportEx("Midi %s Fill SysExが長すぎます(%u)", m_FileName.c_str(), ev.dataLength);
      carried += ev.delta;
      pos = ev.next;
      continue;
    }
    uint8_t* out = buffer + used;
    uint64_t delta = carried + ev.delta;
    // The carried delta times of skipped events can push the sum past 32 bits, so it is clamped.
    PutLE32(out, delta > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(delta));
    PutLE32(out + 4, 0);
    PutLE32(out + 8, ev.word);
    if (ev.kind == ImageEvent::kLong) {
      // The status byte comes first, then the data; the padding bytes stay 0 from the memset.
      out[kEventHeader] = ev.status;
      if (ev.dataLength) std::memcpy(out + kEventHeader + 1, ev.message, ev.dataLength);
    }
    carried = 0;
    lastEvent = used;
    used += ev.need;
    pos = resume = ev.next;
    // End of track closes the buffer even with room left, so it is always the last event written.
    if (ev.kind == ImageEvent::kEnd) complete = true;
  }
  // Once the image is used up, trailing skipped events are passed over too, so AtEnd holds on the
  // next call.
  if (pos >= end) resume = end;
  if (lastEvent >= 0) {
    // Only the buffer's last event gets the callback flag, so there is one callback per buffer.
    uint8_t* word = buffer + lastEvent + 8;
    PutLE32(word, GetLE32(word) | kMidiEventCallback);
  }
  // resume, not pos, becomes the read position, so an event that did not fit, and any skipped
  // events before it, are read again next call with their delta times.
  m_ReadPos = resume;
  return used;
}
