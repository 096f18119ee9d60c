#include "tests/game/draw/frame_png.h"

#include <algorithm>

#include "game/draw/draw.h"

namespace {

uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void PutBig32(std::string& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  PutBig32(out, Crc32(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgb) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    raw.append(reinterpret_cast<const char*>(&rgb[size_t(y) * width * 3]), size_t(width) * 3);
  }
  std::string z = "\x78\x01";
  for (size_t at = 0; at < raw.size();) {
    size_t n = std::min<size_t>(65535, raw.size() - at);
    z += static_cast<char>(at + n == raw.size() ? 1 : 0);
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>(n >> 8);
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z.append(raw, at, n);
    at += n;
  }
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  PutBig32(z, (b << 16) | a);
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBig32(header, static_cast<uint32_t>(width));
  PutBig32(header, static_cast<uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", "");
  return png;
}

std::vector<uint8_t> ReadFrame(int w, int h) {
  std::vector<uint8_t> rgb(size_t(w) * h * 3, 0);
  DDSurfaceLock lock;
  if (!lock.Lock(&BackBuffer)) return {};
  PixelView v = lock.View();
  const PIXELCHANNELS& ch = v.fullScreenBackBuffer ? BackBufferChannels : SurfaceChannels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t p = GetPixel(v, x, y);
      uint8_t* q = &rgb[(size_t(y) * w + x) * 3];
      if (v.depth == 8) {
        q[0] = g_DDPalette[p].red, q[1] = g_DDPalette[p].green, q[2] = g_DDPalette[p].blue;
      } else if (v.depth == 16) {
        q[0] = static_cast<uint8_t>(ExpandChannel(FieldOf(ch, p, 0), ch.dwMaskR));
        q[1] = static_cast<uint8_t>(ExpandChannel(FieldOf(ch, p, 1), ch.dwMaskG));
        q[2] = static_cast<uint8_t>(ExpandChannel(FieldOf(ch, p, 2), ch.dwMaskB));
      } else {
        q[0] = static_cast<uint8_t>(p >> 16), q[1] = static_cast<uint8_t>(p >> 8);
        q[2] = static_cast<uint8_t>(p);
      }
    }
  return rgb;
}
