#pragma once
// Standard MIDI files for the tests, put together byte by byte.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/midi_file.h"

namespace midi_test {

inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

inline std::string BE32(uint32_t v) {
  return Bytes({int(v >> 24) & 0xFF, int(v >> 16) & 0xFF, int(v >> 8) & 0xFF, int(v) & 0xFF});
}

inline std::string BE16(uint16_t v) { return Bytes({v >> 8, v & 0xFF}); }

inline std::string Vlq(uint32_t v) {
  uint8_t out[4];
  int n = WriteVarLen(v, out);
  return std::string(reinterpret_cast<char*>(out), static_cast<size_t>(n));
}

inline std::string Chunk(const char* id, const std::string& body) {
  return std::string(id, 4) + BE32(static_cast<uint32_t>(body.size())) + body;
}

inline std::string Header(int format, int tracks, int division) {
  return Chunk("MThd", BE16(static_cast<uint16_t>(format)) + BE16(static_cast<uint16_t>(tracks)) +
                           BE16(static_cast<uint16_t>(division)));
}

// A track chunk of the events; the end-of-track event is appended with the given delta.
inline std::string Track(const std::string& events, uint32_t endDelta = 0) {
  return Chunk("MTrk", events + Vlq(endDelta) + Bytes({0xFF, 0x2F, 0x00}));
}

inline std::string Smf(int format, int division, std::initializer_list<std::string> tracks) {
  std::string s = Header(format, static_cast<int>(tracks.size()), division);
  for (const std::string& t : tracks) s += t;
  return s;
}

// One event: delta time, then the bytes.
inline std::string Ev(uint32_t delta, std::initializer_list<int> bytes) {
  return Vlq(delta) + Bytes(bytes);
}

// A system exclusive message of the given number of data bytes after its count.
inline std::string SysEx(uint32_t delta, uint32_t count) {
  std::string data(count, '\x11');
  return Vlq(delta) + Bytes({0xF0}) + Vlq(count) + data;
}

inline std::vector<uint8_t> ToVector(const std::string& s) {
  return std::vector<uint8_t>(s.begin(), s.end());
}

// A short playable tune: tempo, a program change and a few notes (running status).
inline std::string Tune() {
  return Smf(0, 96,
             {Track(Ev(0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}) + Ev(0, {0xC0, 0x05}) +
                        Ev(0, {0x90, 0x3C, 0x40}) + Ev(96, {0x3C, 0x00}) +
                        Ev(0, {0x3E, 0x40}) + Ev(96, {0x3E, 0x00}),
                    0)});
}

}  // namespace midi_test
