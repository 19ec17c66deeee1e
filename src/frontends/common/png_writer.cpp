/*
 * Converts between 16-colour indexed pictures and PNG files through libpng. Writing packs the
 * indexes two to a byte, encodes them in memory at bit depth 4 with the palette widened to 8 bits,
 * and only then writes the bytes out. Reading takes any non-interlaced palette PNG up to 8 bits
 * deep, unpacks it to one byte per pixel and narrows the first 16 palette entries back to 6 bits.
 * libpng's errors jump back to the setjmp in the encoder or reader, which frees libpng's
 * structures and returns false.
 */
#include "frontends/common/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace frontends {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void set_error(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// libpng reports errors by longjmp; the two functions below hold no object with a
// destructor between their setjmp and the libpng calls, so the jump skips nothing.
// Its messages go to the caller's text, not to the standard error.
void on_png_error(png_structp png, png_const_charp message) {
  // The writer registers no error pointer, so only the reader receives libpng's message; the jump
  // lands at the setjmp of the function that made this struct.
  if (auto* text = static_cast<std::string*>(png_get_error_ptr(png))) *text = message;
  png_longjmp(png, 1);
}
void on_png_warning(png_structp, png_const_charp) {}

void append_bytes(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}
void no_flush(png_structp) {}

bool encode_png_rows(std::string& out, int width, int height, png_bytepp rows, const png_color* colors) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp returns nonzero when on_png_error jumps back; the structs are freed there too, and
  // whatever was appended to out is dropped by the caller.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, append_bytes, no_flush);
  // Bit depth 4 and 16 palette entries match the two-pixels-a-byte rows built by
  // indexed_png_bytes.
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colors, 16);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool read_png(std::FILE* file, IndexedPng* out, std::string* reason) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, reason, on_png_error, on_png_warning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  png_colorp colors = nullptr;
  int color_count = 0;
  // A picture that is not paletted, is deeper than 8 bits, is interlaced or is over 65536 pixels a
  // side is turned away with one reason, replacing the default.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) > 8 ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE || !png_get_PLTE(png, info, &colors, &color_count) ||
      width > 65536 || height > 65536) {
    *reason = "not an indexed-colour picture";
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_packing(png);  // one byte per pixel whatever the bit depth
  png_read_update_info(png, info);
  out->width = static_cast<int>(width);
  out->height = static_cast<int>(height);
  out->indexes.assign(static_cast<std::size_t>(width) * height, 0);
  out->palette = {};
  for (int i = 0; i < color_count && i < 16; ++i) {
    // Rounds an 8-bit component to 6 bits: 255 gives 63, and 128 gives (8064 + 127) / 255 = 32.
    auto six = [](png_byte c) { return (c * 63 + 127) / 255; };
    out->palette[static_cast<std::size_t>(i)] = pc::rgb6(six(colors[i].red), six(colors[i].green), six(colors[i].blue));
  }
  // Each row is read straight into its place in indexes, width bytes apart, as packing made one
  // byte per pixel.
  for (png_uint_32 y = 0; y < height; ++y)
    png_read_row(png, out->indexes.data() + static_cast<std::size_t>(y) * width, nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

std::optional<std::string> indexed_png_bytes(int width, int height, std::span<const uint8_t> indexes,
                                             const pc::PaletteColors& palette, std::string* error) {
  // A zero or negative size is refused before the multiplication, so a width of 0 cannot pass with
  // an empty index list.
  if (width <= 0 || height <= 0 ||
      indexes.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    set_error(error, "picture size does not match its pixels");
    return std::nullopt;
  }
  // Two pixels a byte, the left one in the high nibble.
  const std::size_t row_bytes = (static_cast<std::size_t>(width) + 1) / 2;
  // Rows round up to whole bytes: width 5 takes 3 bytes, the last low nibble staying 0 from this
  // zero fill.
  std::vector<png_byte> packed(row_bytes * static_cast<std::size_t>(height), 0);
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    png_bytep row = packed.data() + row_bytes * static_cast<std::size_t>(y);
    rows[static_cast<std::size_t>(y)] = row;
    for (int x = 0; x < width; ++x) {
      const uint8_t index =
          indexes[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      if (index > 15) {
        set_error(error, "palette index above 15");
        return std::nullopt;
      }
      // Even x goes to the high nibble: x = 2 with index 9 sets byte 1 to 0x90 before x = 3 fills
      // its low nibble.
      row[x / 2] = static_cast<png_byte>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
    }
  }
  png_color colors[16];
  for (std::size_t i = 0; i < 16; ++i) {
    colors[i].red = pc::Palette::to8(pc::Palette::red(palette[i]));
    colors[i].green = pc::Palette::to8(pc::Palette::green(palette[i]));
    colors[i].blue = pc::Palette::to8(pc::Palette::blue(palette[i]));
  }
  std::string out;
  if (!encode_png_rows(out, width, height, rows.data(), colors)) {
    set_error(error, "the picture cannot be encoded");
    return std::nullopt;
  }
  return out;
}

bool write_indexed_png(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> indexes,
                       const pc::PaletteColors& palette, std::string* error) {
  // The whole PNG is encoded before the file is opened, so a size mismatch or bad index creates no
  // file.
  const auto bytes = indexed_png_bytes(width, height, indexes, palette, error);
  if (!bytes) return false;
  File file(std::fopen(path.c_str(), "wbe"));  // close-on-exec: children inherit nothing
  if (!file) {
    set_error(error, "cannot create " + path.string());
    return false;
  }
  // A short write and a failed flush give the same error; the file is closed when it leaves scope.
  bool ok = std::fwrite(bytes->data(), 1, bytes->size(), file.get()) == bytes->size();
  ok = std::fflush(file.get()) == 0 && ok;
  if (!ok) set_error(error, "cannot write " + path.string());
  return ok;
}

bool read_indexed_png(const std::filesystem::path& path, IndexedPng& out, std::string* error) {
  File file(std::fopen(path.c_str(), "rbe"));
  if (!file) {
    set_error(error, "cannot open " + path.string());
    return false;
  }
  // This default stays only when no message replaced it, e.g. when libpng cannot make its read
  // struct.
  std::string reason = "damaged PNG file";
  if (!read_png(file.get(), &out, &reason)) {
    set_error(error, path.string() + ": " + reason);
    return false;
  }
  return true;
}

}  // namespace frontends
