/*
 * Reads an 8-bit BMP, maps each palette index to a conversion-palette index, and writes a new BMP
 * with rebuilt headers. NearestConversionColors asks Windows for the conversion colour nearest to
 * each source colour. ConvertBitmap lets the transparent and line-colour settings override that
 * map, then copies every pixel row through it, keeping the input's bottom-up or top-down order.
 */
#include "editor/shell/bitmap_convert.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/error_box.h"
#include "base/file_bytes.h"
#include "editor/controls/bmp_reader.h"

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
// 14 + 40 + 256 * 4 = 1078: both headers, then a palette of 256 four-byte entries.
constexpr uint32_t kPixelsAt = kFileHeaderSize + kInfoHeaderSize + 256 * 4;  // 1078

// Little-endian; the caller needs at least four bytes from at.
uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
         static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// The conversion palette's nearest entry moved into the numbers the game's pictures use.
uint8_t IntoPictureColors(UINT nearest) {
  // Example: nearest 0 gives 52, 255 gives 31, 7 or 220 gives 16, and 100 stays 100.
  if (nearest == 0) return 52;
  if (nearest == 255) return 31;
  if (nearest < 16 || nearest > 207) return 16;
  return static_cast<uint8_t>(nearest);
}

}  // namespace

bool NearestConversionColors(const PaletteColor* conversion, const PaletteColor* source,
                             std::array<uint8_t, 256>* colours) {
  // LOGPALETTE already holds one PALETTEENTRY, so 255 more make room for 256.
  std::vector<uint8_t> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 256;
  for (int i = 0; i < 256; ++i) {
    logical->palPalEntry[i] = {conversion[i].red, conversion[i].green, conversion[i].blue, 0};
  }
  HPALETTE palette = ::CreatePalette(logical);
  if (!palette) return false;
  for (int i = 0; i < 256; ++i) {
    const UINT nearest =
        ::GetNearestPaletteIndex(palette, RGB(source[i].red, source[i].green, source[i].blue));
    (*colours)[i] = IntoPictureColors(nearest);
  }
  ::DeleteObject(palette);
  return true;
}

int ConvertBitmap(const char* out, const char* in, const ConvertSettings& settings,
                  const PaletteColor* conversion, const PaletteColor* main) {
  std::vector<uint8_t> bytes;
  BmpImage image;
  if (!LoadFileBytes(in, &bytes)) {
    ShowErrorF("%s のロードに失敗！", in);
    return 0;
  }
  const BmpResult read = DecodeBmp(bytes.data(), bytes.size(), &image);
  // A depth the reader rejects and an 8-bit reader result of another depth share the
  // not-256-colours box; every other read failure gets the load box.
  if (read == BmpResult::kUnsupportedDepth || (read == BmpResult::kOk && image.bits != 8)) {
    ShowErrorF("%s は256色ではありません！", in);
    return 0;
  }
  if (read != BmpResult::kOk) {
    ShowErrorF("%s のロードに失敗！", in);
    return 0;
  }
  PaletteColor source[256];
  for (int i = 0; i < 256; ++i) {
    source[i] = {image.palette[i * 4], image.palette[i * 4 + 1], image.palette[i * 4 + 2],
                 image.palette[i * 4 + 3]};
  }
  std::array<uint8_t, 256> nearest{};
  if (!NearestConversionColors(conversion, source, &nearest)) {
    OutOfMemory();
    return 0;
  }
  std::array<uint8_t, 256> map{};
  // The transparent colour wins when it is also the line colour; the line colour goes out as set,
  // without the move into 16 to 207.
  for (int p = 0; p < 256; ++p) {
    if (settings.useTransparent && p == settings.transparent) {
      map[p] = 0;
    } else if (settings.replaceLine && p == settings.lineIn) {
      map[p] = static_cast<uint8_t>(settings.lineOut);
    } else {
      map[p] = nearest[p];
    }
  }

  // The headers: the input's, made consistent with what is written.
  const int32_t storedHeight = static_cast<int32_t>(Read32(bytes, kFileHeaderSize + 8));
  // The height is read raw from the info header, so a negative (top-down) height is written back
  // unchanged.
  const bool topDown = storedHeight < 0;
  // Rows are padded to four bytes: a width of 13 gives ((104 + 31) >> 5) * 4 = 16.
  const uint32_t stride = ((8u * static_cast<uint32_t>(image.width) + 31u) >> 5) * 4u;
  const uint32_t pixelBytes = stride * static_cast<uint32_t>(image.height);
  std::string file;
  file += "BM";
  Put32(file, kPixelsAt + pixelBytes);
  Put32(file, Read32(bytes, 6));  // the two reserved words
  Put32(file, kPixelsAt);
  Put32(file, kInfoHeaderSize);
  Put32(file, static_cast<uint32_t>(image.width));
  Put32(file, static_cast<uint32_t>(storedHeight));
  Put16(file, 1);
  Put16(file, 8);
  Put32(file, 0);  // BI_RGB
  Put32(file, pixelBytes);
  Put32(file, Read32(bytes, kFileHeaderSize + 24));  // pixels per metre, x
  Put32(file, Read32(bytes, kFileHeaderSize + 28));  // and y
  Put32(file, 0);                                    // every colour of the table is used
  Put32(file, 0);
  for (int i = 0; i < 256; ++i) {
    // Indices 10 to 15 and 208 to 239 come from the main palette and all the others from the
    // conversion palette, written blue, green, red, reserved as BMP palettes store them.
    const bool fromMain = (i >= 10 && i <= 15) || (i >= 208 && i <= 239);
    const PaletteColor& colour = fromMain ? main[i] : conversion[i];
    file += static_cast<char>(colour.blue);
    file += static_cast<char>(colour.green);
    file += static_cast<char>(colour.red);
    file += static_cast<char>(colour.reserved);
  }
  for (int32_t row = 0; row < image.height; ++row) {
    // For a bottom-up file (positive height), the first row written is image row height - 1.
    const int32_t y = topDown ? row : image.height - 1 - row;
    const uint8_t* pixels = image.Row(y);
    // The padding bytes past the width stay zero.
    std::string line(stride, '\0');
    for (int32_t x = 0; x < image.width; ++x) line[x] = static_cast<char>(map[pixels[x]]);
    file += line;
  }

  std::FILE* output = std::fopen(out, "wb");
  // A failed open, a short write or a failed close all count as not written.
  bool written = output && std::fwrite(file.data(), 1, file.size(), output) == file.size();
  if (output && std::fclose(output) != 0) written = false;
  if (!written) {
    ShowErrorF("%s のオープンに失敗！", out);
    return 0;
  }
  return 1;
}
