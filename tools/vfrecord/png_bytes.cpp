/*
 * Encodes a Picture as a 4-bit palette PNG held in memory. png_bytes checks the sizes and indexes,
 * packs two pixels a byte into one buffer with a pointer per row, and widens the 16 colours to 8
 * bits. It then calls encode(), whose libpng write callback appends every block of output to a
 * string.
 */
#include "png_bytes.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace vfrecord {

namespace {

// The io pointer is the string that encode() passed to png_set_write_fn.
void append_bytes(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}
void no_flush(png_structp) {}
// libpng reports errors by longjmp; encode() holds no object with a destructor between
// its setjmp and the libpng calls, so the jump skips nothing.
void on_png_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void on_png_warning(png_structp, png_const_charp) {}

bool encode(std::string& out, const Picture& p, png_bytepp rows, const png_color* colors) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // A libpng error in any later call comes back here through on_png_error with setjmp nonzero, and
  // both structs are freed before failure is reported.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, append_bytes, no_flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(p.width), static_cast<png_uint_32>(p.height), 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colors, 16);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::optional<std::string> png_bytes(const Picture& p) {
  const auto width = static_cast<std::size_t>(p.width);
  const auto height = static_cast<std::size_t>(p.height);
  if (p.width <= 0 || p.height <= 0 || p.indexes.size() != width * height) return std::nullopt;
  // Two pixels a byte, the left one in the high nibble.
  const std::size_t row_bytes = (width + 1) / 2;
  // The buffer starts zeroed because pixels are ORed in; with width 5, row_bytes is 3, and the low
  // nibble of each row's last byte stays 0.
  std::vector<png_byte> packed(row_bytes * height, 0);
  std::vector<png_bytep> rows(height);
  for (std::size_t y = 0; y < height; ++y) {
    png_bytep row = packed.data() + row_bytes * y;
    rows[y] = row;
    for (std::size_t x = 0; x < width; ++x) {
      const uint8_t index = p.indexes[y * width + x];
      // This check runs before encode(), so no libpng state exists yet when it fails.
      if (index > 15) return std::nullopt;
      // For x = 3 and index 7, row[1] gets 7 in its low nibble; x = 2 would put it in the high
      // nibble.
      row[x / 2] = static_cast<png_byte>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
    }
  }
  png_color colors[16];
  for (std::size_t i = 0; i < 16; ++i) {
    colors[i].red = pc::Palette::to8(pc::Palette::red(p.palette[i]));
    colors[i].green = pc::Palette::to8(pc::Palette::green(p.palette[i]));
    colors[i].blue = pc::Palette::to8(pc::Palette::blue(p.palette[i]));
  }
  std::string out;
  if (!encode(out, p, rows.data(), colors)) return std::nullopt;
  return out;
}

}  // namespace vfrecord
