#include "fontgen/fnt_writer.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "pc/little_endian.h"

namespace fontgen {

namespace {

constexpr std::size_t kHeader2 = 118, kHeader3 = 148;
constexpr std::size_t kCopyrightSize = 60;
constexpr uint16_t kWeightNormal = 400;
constexpr uint16_t kResolution = 72;  // 72 dpi: the nominal point size is the em in pixels
constexpr uint32_t kFlagFixed = 0x01, kFlagProportional = 0x02;

class Out {
 public:
  std::vector<uint8_t> bytes;

  std::size_t size() const { return bytes.size(); }
  void u8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
  void u16(uint32_t v) {
    bytes.resize(bytes.size() + 2);
    put16(bytes.size() - 2, v);
  }
  void u32(uint32_t v) {
    bytes.resize(bytes.size() + 4);
    put32(bytes.size() - 4, v);
  }
  void zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); }
  void text(std::string_view s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
  void pad_to(std::size_t size) {
    if (bytes.size() < size) zeros(size - bytes.size());
  }
  void put16(std::size_t at, uint32_t v) { pc::store_le16(bytes.data() + at, static_cast<uint16_t>(v & 0xFFFF)); }
  void put32(std::size_t at, uint32_t v) { pc::store_le32(bytes.data() + at, v); }
};

std::size_t glyph_count(const pc::FontFace& f) { return static_cast<std::size_t>(f.last_char - f.first_char) + 1; }

// Column-major bitmap: ceil(width / 8) columns of pixel_height bytes, bit 7 leftmost.
std::vector<uint8_t> pack_raster(const pc::Glyph& g, int height) {
  const int columns = (g.width + 7) / 8;
  std::vector<uint8_t> out(static_cast<std::size_t>(columns * height), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < g.width; ++x)
      if (g.pixel(x, y)) out[static_cast<std::size_t>((x / 8) * height + y)] |= static_cast<uint8_t>(0x80u >> (x % 8));
  return out;
}

// Relative pen moves from the cell origin; moves longer than a coordinate can hold are
// split into pieces along the same line.
std::vector<uint8_t> encode_strokes(const pc::Glyph& g, std::size_t coord) {
  const int32_t limit = coord == 1 ? 127 : 32767;
  std::vector<uint8_t> out;
  auto put = [&](int32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    if (coord == 2) out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  };
  int32_t cx = 0, cy = 0;
  for (const pc::StrokePoint& p : g.strokes) {
    const int32_t dx = p.x - cx, dy = p.y - cy;
    const int32_t steps = std::max<int32_t>(1, (std::max(std::abs(dx), std::abs(dy)) + limit - 1) / limit);
    int32_t px = cx, py = cy;
    for (int32_t k = 1; k <= steps; ++k) {
      const int32_t nx = cx + dx * k / steps, ny = cy + dy * k / steps;
      if (p.pen_up) put(coord == 1 ? -128 : -32768);
      put(nx - px);
      put(ny - py);
      px = nx;
      py = ny;
    }
    cx = p.x;
    cy = p.y;
  }
  return out;
}

void write_header(Out& o, const pc::FontFace& f, const FntOptions& opt, bool v3, uint32_t width_bytes) {
  o.u16(v3 ? 0x0300 : 0x0200);
  o.u32(0);  // size, patched at the end
  std::string copyright = opt.copyright.substr(0, kCopyrightSize - 1);
  o.text(copyright);
  o.zeros(kCopyrightSize - copyright.size());
  o.u16(f.vector ? 1 : 0);
  o.u16(static_cast<uint16_t>(f.points));
  o.u16(kResolution);
  o.u16(kResolution);
  o.u16(static_cast<uint16_t>(f.ascent));
  o.u16(static_cast<uint16_t>(std::max(0, f.pixel_height - f.points)));  // internal leading
  o.u16(0);                                                              // external leading
  o.u8(0);                                                               // italic
  o.u8(0);                                                               // underline
  o.u8(0);                                                               // strike-out
  o.u16(kWeightNormal);
  o.u8(f.charset);
  o.u16(static_cast<uint16_t>(f.pixel_width));
  o.u16(static_cast<uint16_t>(f.pixel_height));
  o.u8(static_cast<uint8_t>(f.pixel_width == 0 ? 1 : 0) | static_cast<uint8_t>(opt.family));
  o.u16(static_cast<uint16_t>(f.average_width));
  o.u16(static_cast<uint16_t>(f.max_width));
  o.u8(f.first_char);
  o.u8(f.last_char);
  o.u8(static_cast<uint8_t>(f.default_char - f.first_char));
  o.u8(static_cast<uint8_t>(f.first_char <= ' ' && ' ' <= f.last_char ? ' ' - f.first_char : 0));  // break char
  o.u16(width_bytes);
  o.u32(0);  // device name: none
  o.u32(0);  // face name, patched
  o.u32(0);  // bits pointer (in memory only)
  o.u32(0);  // bits offset, patched
  o.u8(0);
  if (v3) {
    o.u32(f.pixel_width != 0 ? kFlagFixed : kFlagProportional);
    o.u16(0);  // A, B and C space
    o.u16(0);
    o.u16(0);
    o.u32(0);  // colour pointer
    o.zeros(16);
  }
}

constexpr std::size_t kSizeField = 2, kFaceField = 105, kBitsField = 113;

std::vector<uint8_t> finish(Out& o, const pc::FontFace& f, std::size_t bits_offset) {
  o.put32(kFaceField, static_cast<uint32_t>(o.size()));
  o.text(f.name);
  o.u8(0);
  o.put32(kBitsField, static_cast<uint32_t>(bits_offset));
  o.put32(kSizeField, static_cast<uint32_t>(o.size()));
  return std::move(o.bytes);
}

// Nothing when 2.0 was asked for and an offset needs 32 bits.
std::optional<std::vector<uint8_t>> write_raster(const pc::FontFace& f, const FntOptions& opt, bool v3) {
  const std::size_t n = glyph_count(f);
  std::vector<std::vector<uint8_t>> packed;
  uint32_t width_bytes = 0;
  for (const pc::Glyph& g : f.glyphs) {
    packed.push_back(pack_raster(g, f.pixel_height));
    width_bytes += static_cast<uint32_t>((g.width + 7) / 8);
  }
  // The extra entry after the last glyph: a blank cell of the average width.
  pc::Glyph blank;
  blank.width = f.average_width;
  blank.bits.assign(static_cast<std::size_t>(blank.width) * static_cast<std::size_t>(f.pixel_height), 0);
  packed.push_back(pack_raster(blank, f.pixel_height));

  Out o;
  write_header(o, f, opt, v3, (width_bytes + 1) & ~1u);
  const std::size_t entry = v3 ? 6 : 4;
  std::size_t cursor = o.size() + (n + 1) * entry;
  const std::size_t bits_offset = cursor;
  for (std::size_t i = 0; i <= n; ++i) {
    o.u16(static_cast<uint16_t>(i < n ? f.glyphs[i].width : blank.width));
    if (v3) {
      o.u32(static_cast<uint32_t>(cursor));
    } else {
      if (cursor > 0xFFFF) return std::nullopt;
      o.u16(static_cast<uint16_t>(cursor));
    }
    cursor += packed[i].size();
  }
  for (const auto& p : packed) o.bytes.insert(o.bytes.end(), p.begin(), p.end());
  return finish(o, f, bits_offset);
}

std::optional<std::vector<uint8_t>> write_vector(const pc::FontFace& f, const FntOptions& opt, bool v3) {
  const std::size_t n = glyph_count(f);
  const std::size_t coord = (f.pixel_height > 128 || f.max_width > 128) ? 2 : 1;
  const bool proportional = f.pixel_width == 0;
  Out o;
  write_header(o, f, opt, v3, 0);
  std::vector<uint8_t> data;
  std::vector<std::size_t> offsets;
  for (const pc::Glyph& g : f.glyphs) {
    offsets.push_back(data.size());
    auto bytes = encode_strokes(g, coord);
    data.insert(data.end(), bytes.begin(), bytes.end());
  }
  offsets.push_back(data.size());
  if (!v3 && data.size() > 0xFFFF) return std::nullopt;
  for (std::size_t i = 0; i <= n; ++i) {
    if (v3)
      o.u32(static_cast<uint32_t>(offsets[i]));
    else
      o.u16(static_cast<uint16_t>(offsets[i]));
    if (proportional) o.u16(static_cast<uint16_t>(i < n ? f.glyphs[i].width : f.average_width));
  }
  const std::size_t bits_offset = o.size();
  o.bytes.insert(o.bytes.end(), data.begin(), data.end());
  return finish(o, f, bits_offset);
}

}  // namespace

std::optional<std::vector<uint8_t>> write_fnt(const pc::FontFace& face, const FntOptions& options) {
  if (face.glyphs.size() != glyph_count(face)) return std::nullopt;
  auto write = face.vector ? write_vector : write_raster;
  if (!options.force_v3)
    if (auto v2 = write(face, options, false)) return v2;
  return write(face, options, true);
}

std::vector<uint8_t> write_fon(const std::vector<std::vector<uint8_t>>& fnts, std::string_view module_name,
                               std::string_view description) {
  constexpr std::size_t kNe = 0x40, kNeSize = 0x40;
  constexpr uint16_t kFontType = 0x8008;
  constexpr uint16_t kResourceFlags = 0x1C30;  // movable, pure, preload, discardable

  // The smallest alignment from 16 bytes up at which every offset and length fits a word.
  unsigned shift = 4;
  auto fits = [&](unsigned s) {
    std::size_t total = 0x400;  // generous room for the headers and tables
    for (const auto& f : fnts) total += f.size() + (std::size_t{1} << s);
    return (total >> s) <= 0xFFFF;
  };
  while (!fits(shift)) ++shift;
  const std::size_t align = std::size_t{1} << shift;

  Out o;
  // MZ header: only the signature, the header size and the pointer to the NE header.
  o.text("MZ");
  o.zeros(6);
  o.u16(kNe / 16);  // header paragraphs
  o.pad_to(0x18);
  o.u16(0x40);  // relocation table offset: 0x40 or more marks a new executable
  o.pad_to(0x3C);
  o.u32(kNe);

  // NE header, fields patched once the tables are placed.
  o.text("NE");
  o.u8(5);  // linker version
  o.u8(0);
  o.pad_to(kNe + kNeSize);
  o.put16(kNe + 0x0C, 0x8000);  // a library module
  o.bytes[kNe + 0x36] = 2;      // target system code that font readers expect
  o.put16(kNe + 0x3E, 0x0300);  // expected system version 3.0
  o.put16(kNe + 0x32, shift);
  o.put16(kNe + 0x34, static_cast<uint32_t>(fnts.size()));

  // Segment table (empty) and resource table.
  o.put16(kNe + 0x22, static_cast<uint32_t>(o.size() - kNe));
  o.put16(kNe + 0x24, static_cast<uint32_t>(o.size() - kNe));
  o.u16(shift);
  o.u16(kFontType);
  o.u16(static_cast<uint32_t>(fnts.size()));
  o.u32(0);
  std::vector<std::size_t> name_info;
  for (std::size_t i = 0; i < fnts.size(); ++i) {
    name_info.push_back(o.size());
    o.u16(0);  // offset, patched
    o.u16(static_cast<uint32_t>((fnts[i].size() + align - 1) >> shift));
    o.u16(kResourceFlags);
    o.u16(0x8000 | static_cast<uint32_t>(i + 1));
    o.u16(0);
    o.u16(0);
  }
  o.u16(0);  // end of types
  o.u8(0);   // no resource names

  // Resident names: the module name.
  o.put16(kNe + 0x26, static_cast<uint32_t>(o.size() - kNe));
  o.u8(static_cast<uint32_t>(module_name.size()));
  o.text(module_name);
  o.u16(0);
  o.u8(0);
  // Module references (none), imported names (none), entry table (empty).
  o.put16(kNe + 0x28, static_cast<uint32_t>(o.size() - kNe));
  o.put16(kNe + 0x2A, static_cast<uint32_t>(o.size() - kNe));
  o.u8(0);
  o.put16(kNe + 0x04, static_cast<uint32_t>(o.size() - kNe));
  o.put16(kNe + 0x06, 1);
  o.u8(0);
  // Non-resident names: the description.
  const std::size_t nonresident = o.size();
  o.put32(kNe + 0x2C, static_cast<uint32_t>(nonresident));
  o.u8(static_cast<uint32_t>(description.size()));
  o.text(description);
  o.u16(0);
  o.u8(0);
  o.put16(kNe + 0x20, static_cast<uint32_t>(o.size() - nonresident));

  for (std::size_t i = 0; i < fnts.size(); ++i) {
    o.pad_to((o.size() + align - 1) & ~(align - 1));
    o.put16(name_info[i], static_cast<uint32_t>(o.size() >> shift));
    o.bytes.insert(o.bytes.end(), fnts[i].begin(), fnts[i].end());
  }
  o.pad_to((o.size() + align - 1) & ~(align - 1));
  return std::move(o.bytes);
}

}  // namespace fontgen
