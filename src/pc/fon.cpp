#include "pc/fon.h"

#include <algorithm>
#include <limits>

#include "pc/little_endian.h"

// The layout read here:
//
// .FON: an MZ header whose double word at 0x3C gives the offset of the NE header; the
// NE header's word at 0x24 gives the resource table relative to the NE header. The
// resource table starts with the alignment shift, then blocks of
// { type id, count, reserved double word, count x { offset, length, flags, id, handle,
// usage } } up to a type id of 0. Offsets and lengths are in units of 1 << shift.
// Type 0x8008 (an integer id with the high bit set) is a font resource: one FNT.
//
// FNT: a header of 118 bytes (version 0x0200) or 148 bytes (0x0300), then the
// character table of last - first + 2 entries (the extra one ends the last glyph):
//  - raster 2.0: { width word, offset word }; raster 3.0: { width word, offset dword };
//    offsets count from the start of the FNT; each glyph is ceil(width / 8) columns
//    of pixel_height bytes, top row first, bit 7 the leftmost pixel of its column;
//  - vector: { offset (word in 2.0, dword in 3.0), width word } for a proportional
//    face, the offset alone for a fixed-pitch one (the width is the cell width);
//    offsets count from dfBitsOffset and a glyph's bytes run to the next entry's
//    offset. The bytes are relative pen moves (dx, dy), signed bytes, or signed words
//    when the cell is taller or wider than 128; a pair preceded by the pen-up value
//    (-128, or -32768 for words) moves without drawing. Moves start at the cell's
//    top-left corner; y grows downward.

namespace pc {

const Glyph* FontFace::glyph(uint8_t c) const {
  if (c < first_char || c > last_char) return nullptr;
  std::size_t i = static_cast<std::size_t>(c - first_char);
  return i < glyphs.size() ? &glyphs[i] : nullptr;
}

namespace {

// Offsets of the FNT header fields.
constexpr std::size_t kVersion = 0, kFileSize = 2, kType = 66, kPoints = 68, kAscent = 74, kCharSet = 85,
                      kPixWidth = 86, kPixHeight = 88, kAvgWidth = 91, kMaxWidth = 93, kFirstChar = 95, kLastChar = 96,
                      kDefaultChar = 97, kFace = 105, kBitsOffset = 113, kFlags = 118;
constexpr std::size_t kHeader2 = 118, kHeader3 = 148;
constexpr uint16_t kTypeVector = 0x0001, kTypeBitsIsAddress = 0x0004;
// 3.0 glyph formats other than plain fixed or proportional one-colour bitmaps.
constexpr uint32_t kUnsupportedFlags = 0x04 | 0x08 | 0x20 | 0x40 | 0x80;
constexpr std::size_t kMaxFaceName = 64;
// Decoded raster pixels per font, one byte each: bounds the memory a file can demand.
constexpr uint64_t kMaxDecodedPixels = 8u << 20;

constexpr std::size_t kNeOffsetField = 0x3C, kNeHeaderSize = 64, kNeResourceTable = 0x24;
constexpr uint16_t kResourceFont = 0x8008;
constexpr std::size_t kNameInfoSize = 12;
constexpr unsigned kMaxAlignShift = 16;

// Little-endian reads; callers check `has` first.
class Bytes {
 public:
  explicit Bytes(std::span<const uint8_t> b) : b_(b) {}
  std::size_t size() const { return b_.size(); }
  bool has(uint64_t offset, uint64_t n) const { return offset <= b_.size() && n <= b_.size() - offset; }
  uint8_t u8(std::size_t o) const { return b_[o]; }
  uint16_t u16(std::size_t o) const { return load_le16(b_.data() + o); }
  uint32_t u32(std::size_t o) const { return load_le32(b_.data() + o); }
  int32_t signed_at(std::size_t o, std::size_t n) const {
    return n == 1 ? static_cast<int8_t>(b_[o]) : static_cast<int16_t>(u16(o));
  }
  std::span<const uint8_t> sub(std::size_t o, std::size_t n) const { return b_.subspan(o, n); }
  const uint8_t* data() const { return b_.data(); }

 private:
  std::span<const uint8_t> b_;
};

std::nullopt_t fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return std::nullopt;
}

bool read_face_name(const Bytes& b, uint32_t offset, std::string& name) {
  if (offset == 0) return true;  // no name stored
  for (std::size_t i = offset; i < b.size() && i - offset <= kMaxFaceName; ++i) {
    if (b.u8(i) == 0) return true;
    name.push_back(static_cast<char>(b.u8(i)));
  }
  return false;
}

// One raster glyph: ceil(width / 8) columns of `height` bytes at `offset` (checked by the
// caller). Most bytes are blank, so the loop runs over bytes and only then over bits.
void decode_raster(const Bytes& b, std::size_t offset, int width, int height, Glyph& g) {
  g.width = static_cast<int16_t>(width);
  g.bits.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  const uint8_t* column = b.data() + offset;
  uint8_t* rows = g.bits.data();
  for (int left = 0; left < width; left += 8, column += height) {
    const int pixels = std::min(8, width - left);
    for (int y = 0; y < height; ++y) {
      const uint8_t byte = column[y];
      if (byte == 0) continue;
      uint8_t* row = rows + static_cast<std::ptrdiff_t>(y) * width + left;
      for (int k = 0; k < pixels; ++k)
        if (byte & (0x80u >> k)) row[k] = 1;
    }
  }
}

bool decode_vector(const Bytes& b, std::size_t begin, std::size_t end, std::size_t coord, Glyph& g, std::string& why) {
  const int32_t pen_up_value = coord == 1 ? -128 : -32768;
  int32_t x = 0, y = 0;
  std::size_t pos = begin;
  while (pos < end) {
    bool pen_up = false;
    if (end - pos >= coord && b.signed_at(pos, coord) == pen_up_value) {
      pen_up = true;
      pos += coord;
    }
    if (end - pos < 2 * coord) {
      why = "vector glyph ends inside a move";
      return false;
    }
    x += b.signed_at(pos, coord);
    y += b.signed_at(pos + coord, coord);
    pos += 2 * coord;
    if (x < std::numeric_limits<int16_t>::min() || x > std::numeric_limits<int16_t>::max() ||
        y < std::numeric_limits<int16_t>::min() || y > std::numeric_limits<int16_t>::max()) {
      why = "vector glyph leaves the coordinate range";
      return false;
    }
    g.strokes.push_back({pen_up, static_cast<int16_t>(x), static_cast<int16_t>(y)});
  }
  return true;
}

}  // namespace

std::optional<FontFace> read_fnt(std::span<const uint8_t> bytes, std::string* error) {
  Bytes all(bytes);
  if (!all.has(0, kHeader2)) return fail(error, "FNT header truncated");
  const uint16_t version = all.u16(kVersion);
  if (version != 0x0200 && version != 0x0300) return fail(error, "unsupported FNT version");
  const bool v3 = version == 0x0300;
  const std::size_t header = v3 ? kHeader3 : kHeader2;
  if (!all.has(0, header)) return fail(error, "FNT header truncated");
  const uint32_t file_size = all.u32(kFileSize);
  if (file_size < header || file_size > all.size()) return fail(error, "FNT size field does not match the data");
  const Bytes b(bytes.first(file_size));

  FontFace f;
  f.version = version;
  const uint16_t type = b.u16(kType);
  if (type & kTypeBitsIsAddress) return fail(error, "FNT glyphs are not in the file");
  f.vector = (type & kTypeVector) != 0;
  f.points = static_cast<int16_t>(b.u16(kPoints));
  f.ascent = static_cast<int16_t>(b.u16(kAscent));
  f.charset = b.u8(kCharSet);
  const uint16_t pix_width = b.u16(kPixWidth);
  const uint16_t height = b.u16(kPixHeight);
  f.average_width = static_cast<int16_t>(b.u16(kAvgWidth));
  const uint16_t max_width = b.u16(kMaxWidth);
  if (height == 0 || height > kMaxFontPixelHeight) return fail(error, "FNT cell height out of range");
  if (pix_width > kMaxGlyphWidth || max_width > kMaxGlyphWidth) return fail(error, "FNT cell width out of range");
  if (f.ascent > static_cast<int16_t>(height)) return fail(error, "FNT ascent larger than the cell");
  f.pixel_height = static_cast<int16_t>(height);
  f.pixel_width = static_cast<int16_t>(pix_width);
  f.max_width = static_cast<int16_t>(max_width);
  f.first_char = b.u8(kFirstChar);
  f.last_char = b.u8(kLastChar);
  if (f.first_char > f.last_char) return fail(error, "FNT character range is empty");
  const unsigned default_char = f.first_char + b.u8(kDefaultChar);
  if (default_char > f.last_char) return fail(error, "FNT default character outside the font");
  f.default_char = static_cast<uint8_t>(default_char);
  if (!read_face_name(b, b.u32(kFace), f.name)) return fail(error, "FNT face name out of range");
  if (v3 && (b.u32(kFlags) & kUnsupportedFlags)) return fail(error, "unsupported FNT 3.0 glyph format");

  const std::size_t count = static_cast<std::size_t>(f.last_char - f.first_char) + 1;
  const std::size_t offset_size = v3 ? 4 : 2;
  const bool proportional = pix_width == 0;
  const std::size_t entry = f.vector ? offset_size + (proportional ? 2 : 0) : 2 + offset_size;
  if (!b.has(header, (count + 1) * entry)) return fail(error, "FNT character table truncated");
  auto offset_at = [&](std::size_t pos) -> uint64_t { return v3 ? b.u32(pos) : b.u16(pos); };

  f.glyphs.resize(count);
  if (!f.vector) {
    uint64_t decoded = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t pos = header + i * entry;
      const uint16_t width = b.u16(pos);
      const uint64_t offset = offset_at(pos + 2);
      if (width > kMaxGlyphWidth) return fail(error, "FNT glyph width out of range");
      const uint64_t length = static_cast<uint64_t>((width + 7) / 8) * height;
      if (!b.has(offset, length)) return fail(error, "FNT glyph bitmap out of range");
      decoded += static_cast<uint64_t>(width) * height;
      if (decoded > kMaxDecodedPixels) return fail(error, "FNT bitmaps too large");
      decode_raster(b, static_cast<std::size_t>(offset), width, height, f.glyphs[i]);
    }
    return f;
  }

  const uint32_t bits = b.u32(kBitsOffset);
  if (!b.has(bits, 0)) return fail(error, "FNT vector data out of range");
  const std::size_t coord = (height > 128 || max_width > 128) ? 2 : 1;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t pos = header + i * entry;
    const uint64_t begin = offset_at(pos), end = offset_at(pos + entry);
    const uint16_t width = proportional ? b.u16(pos + offset_size) : pix_width;
    if (width > kMaxGlyphWidth) return fail(error, "FNT glyph width out of range");
    if (begin > end || !b.has(bits + begin, end - begin)) return fail(error, "FNT vector glyph out of range");
    Glyph& g = f.glyphs[i];
    g.width = static_cast<int16_t>(width);
    std::string why;
    if (!decode_vector(b, static_cast<std::size_t>(bits + begin), static_cast<std::size_t>(bits + end), coord, g, why))
      return fail(error, "FNT " + why);
  }
  return f;
}

std::optional<std::vector<FontFace>> read_fon(std::span<const uint8_t> bytes, std::string* error) {
  const Bytes b(bytes);
  if (!b.has(0, kNeOffsetField + 4) || b.u8(0) != 'M' || b.u8(1) != 'Z') return fail(error, "not an MZ executable");
  const uint32_t ne = b.u32(kNeOffsetField);
  if (!b.has(ne, kNeHeaderSize) || b.u8(ne) != 'N' || b.u8(ne + 1) != 'E') return fail(error, "no NE header");
  const uint64_t table = static_cast<uint64_t>(ne) + b.u16(ne + kNeResourceTable);
  if (!b.has(table, 2)) return fail(error, "resource table out of range");
  const unsigned shift = b.u16(static_cast<std::size_t>(table));
  if (shift > kMaxAlignShift) return fail(error, "resource alignment out of range");

  struct Resource {
    uint64_t offset, length;
  };
  std::vector<Resource> fonts;
  std::size_t pos = static_cast<std::size_t>(table) + 2;
  for (;;) {
    if (!b.has(pos, 2)) return fail(error, "resource table truncated");
    const uint16_t type = b.u16(pos);
    if (type == 0) break;
    if (!b.has(pos, 8)) return fail(error, "resource table truncated");
    const uint16_t count = b.u16(pos + 2);
    pos += 8;
    if (!b.has(pos, static_cast<uint64_t>(count) * kNameInfoSize)) return fail(error, "resource table truncated");
    for (uint16_t i = 0; i < count; ++i, pos += kNameInfoSize)
      if (type == kResourceFont)
        fonts.push_back({static_cast<uint64_t>(b.u16(pos)) << shift, static_cast<uint64_t>(b.u16(pos + 2)) << shift});
  }
  if (fonts.empty()) return fail(error, "no font resources");

  std::vector<FontFace> faces;
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    // The last resource's length is rounded up to the alignment and may pass the end
    // of the file; the FNT's own size field tells how much of it is real.
    const Resource& r = fonts[i];
    if (!b.has(r.offset, 1)) return fail(error, "font resource " + std::to_string(i + 1) + " out of range");
    const uint64_t length = std::min<uint64_t>(r.length, b.size() - r.offset);
    std::string why;
    auto face = read_fnt(b.sub(static_cast<std::size_t>(r.offset), static_cast<std::size_t>(length)), &why);
    if (!face) return fail(error, "font resource " + std::to_string(i + 1) + ": " + why);
    faces.push_back(std::move(*face));
  }
  return faces;
}

}  // namespace pc
