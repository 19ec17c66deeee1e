/*
 * Maps DOS paths onto host folders: split() takes an optional drive letter, its mapped root (or
 * "/" when unmapped) and a starting folder, then walk() follows each component, matching names
 * without regard to case. Opening, removing and making folders go through resolve for existing
 * entries; creating goes through resolve_new, whose last component may not exist yet. Find first
 * and find next keep their cursor in the caller's FindData: its first eight bytes hold a search id
 * and the next index into searches_, capped at 64 searches, and only the search last used keeps
 * its DirSearch window.
 */
#include "pc/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "pc/dir_search.h"
#include "pc/whole_file.h"

namespace pc {

namespace fs = std::filesystem;

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string to_upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = upper(c);
  return out;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// A host directory spelled one way ("/a/./b/" and "/a/b" alike).
fs::path plain(const fs::path& p) {
  fs::path n = p.lexically_normal();
  // lexically_normal keeps a trailing separator as an empty filename; taking the parent removes
  // it, while "/" alone, having no relative path, stays.
  if (!n.has_filename() && n.has_relative_path()) n = n.parent_path();
  return n;
}

// Control characters and the listed punctuation are refused; bytes from 0x80 up pass, so code-page
// letters are allowed.
bool valid_83_char(char ch) {
  auto c = static_cast<unsigned char>(ch);
  if (c < 0x20) return false;
  return std::strchr(" *?<>|+=;:,\"/\\[]", ch) == nullptr;
}

void put16(FindData& d, std::size_t at, uint16_t v) {
  d.bytes[at] = static_cast<uint8_t>(v & 0xFF);
  d.bytes[at + 1] = static_cast<uint8_t>(v >> 8);
}

void put32(FindData& d, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) d.bytes[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t get32(const FindData& d, std::size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(d.bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
  return v;
}

// Bytes 0..3 hold the search id and 4..7 the next index, little-endian; the attribute sits at 21,
// time and date at 22 and 24, the size at 26, and the upper-cased name, cut to 12 bytes, at
// kNameOffset.
void fill_find_data(FindData& d, const fs::path& file, uint32_t search, uint32_t next_index) {
  d.bytes.fill(0);
  put32(d, 0, search);
  put32(d, 4, next_index);
  struct stat st {};
  uint8_t attr = 0x20;  // archive
  uint16_t dos_time = 0, dos_date = 0;
  uint32_t size = 0;
  if (::stat(file.c_str(), &st) == 0) {
    if (::access(file.c_str(), W_OK) != 0) attr |= 0x01;  // read-only
    // Sizes past what 32 bits hold are reported as 0xFFFFFFFF.
    size = st.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
    std::tm tm{};
    time_t t = st.st_mtime;
    if (localtime_r(&t, &tm)) {
      // Seven bits of years from 1980 span 1980 to 2107, so other years are pinned to those ends.
      int year = std::clamp(tm.tm_year + 1900, 1980, 2107);
      // Seconds are stored in two-second steps: 14:37:09 packs as 14<<11 | 37<<5 | 4 = 28672 +
      // 1184 + 4 = 29860.
      dos_time = static_cast<uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
      dos_date = static_cast<uint16_t>(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    }
  }
  d.bytes[21] = attr;
  put16(d, 22, dos_time);
  put16(d, 24, dos_date);
  put32(d, 26, size);
  std::string name = to_upper(file.filename().string());
  for (std::size_t i = 0; i < name.size() && i < 12; ++i)
    d.bytes[FindData::kNameOffset + i] = static_cast<uint8_t>(name[i]);
}

}  // namespace

std::string FindData::name() const {
  std::string out;
  for (std::size_t i = kNameOffset; i < kSize && bytes[i] != 0; ++i) out.push_back(static_cast<char>(bytes[i]));
  return out;
}

uint32_t FindData::size() const { return get32(*this, 26); }

bool is_dos_83_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  auto dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  // "AB.OP4" passes; "ABCDEFGHI" fails on a base over 8 characters, "AB." on an empty extension
  // after its dot, "A.B.C" on a dot inside the extension.
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;
  for (char c : base)
    if (!valid_83_char(c) || c == '.') return false;
  for (char c : ext)
    if (!valid_83_char(c) || c == '.') return false;
  return true;
}

bool dos_pattern_matches(std::string_view pattern, std::string_view name) {
  return widened_pattern_matches(widened_dos_pattern(pattern), name);
}

DosFiles::DosFiles(fs::path current_directory) : cwd_(std::move(current_directory)) {}

void DosFiles::map_drive(char letter, fs::path host_root) { drives_[upper(letter)] = std::move(host_root); }

DosFiles::Split DosFiles::split(std::string_view p) const {
  Split s;
  char drive = 'C';
  bool has_drive = false;
  // Only a letter followed by a colon counts as a drive; a path without one is on drive C.
  if (p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'))) {
    drive = upper(p[0]);
    has_drive = true;
    p.remove_prefix(2);
  }
  auto it = drives_.find(drive);
  fs::path root = it != drives_.end() ? it->second : fs::path("/");
  s.root = root;
  // A leading separator starts at the drive's root; a relative path on C, written "C:name" or
  // without a drive, starts at cwd_.
  if (!p.empty() && is_separator(p[0]))
    s.base = root;
  else if (has_drive && drive != 'C')
    s.base = root;  // other drives have no current directory of their own here
  else
    s.base = cwd_;
  std::string part;
  // Empty parts from doubled or trailing separators are dropped, so only named components remain.
  auto take = [&] {
    // DOS ignores trailing blanks in a name ("AB.OP4" filled with blanks to 12).
    while (!part.empty() && part.back() == ' ') part.pop_back();
    if (!part.empty()) s.components.push_back(part);
    part.clear();
  };
  for (char c : p) {
    if (is_separator(c))
      take();
    else
      part.push_back(c);
  }
  take();
  return s;
}

std::optional<fs::path> DosFiles::find_entry(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  fs::path exact = dir / name;
  // An exact host name, even a dangling link, wins without a scan; only otherwise is the folder
  // read for a case-insensitive match.
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  std::string wanted = to_upper(name);
  std::optional<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string candidate = entry.path().filename().string();
    if (to_upper(candidate) == wanted) {
      // Several host names may differ only by case: take the first in sorted order.
      if (!found || candidate < found->filename().string()) found = entry.path();
    }
  }
  return found;
}

std::optional<fs::path> DosFiles::walk(fs::path at, const fs::path& root, const std::vector<std::string>& components) {
  std::error_code ec;
  for (const auto& c : components) {
    if (c == ".") continue;
    if (c == "..") {
      // A drive is a root: ".." there stays there, as on DOS.
      at = plain(at);
      if (at != plain(root)) at = at.parent_path();
      continue;
    }
    // A file in the middle of a path ends the walk with nothing.
    if (!fs::is_directory(at, ec)) return std::nullopt;
    auto next = find_entry(at, c);
    if (!next) return std::nullopt;
    at = *next;
  }
  return at;
}

std::optional<fs::path> DosFiles::resolve(std::string_view dos_path) const {
  if (dos_path.empty()) return std::nullopt;
  Split s = split(dos_path);
  auto at = walk(s.base, s.root, s.components);
  std::error_code ec;
  // With no components, or a last step of "..", the walk returns an unchecked path; a dangling
  // link also fails here, since exists follows links.
  if (!at || !fs::exists(*at, ec)) return std::nullopt;
  return at;
}

std::optional<fs::path> DosFiles::resolve_new(std::string_view dos_path) const {
  if (dos_path.empty()) return std::nullopt;
  Split s = split(dos_path);
  // A path naming only a folder, or ending in "." or "..", gives no new entry to name.
  if (s.components.empty()) return std::nullopt;
  std::string last = s.components.back();
  if (last == "." || last == "..") return std::nullopt;
  s.components.pop_back();
  auto dir = walk(s.base, s.root, s.components);
  std::error_code ec;
  if (!dir || !fs::is_directory(*dir, ec)) return std::nullopt;
  // An entry existing in another case is reused, so "ab.op4" beside "AB.OP4" names that file
  // rather than adding a second spelling.
  if (auto existing = find_entry(*dir, last)) return existing;
  return *dir / last;
}

DosFilePtr DosFiles::open_for_reading(std::string_view dos_path, DosFile::Mode mode) const {
  auto p = resolve(dos_path);
  std::error_code ec;
  if (!p || !fs::is_regular_file(*p, ec)) return nullptr;
  // The DosFile takes the descriptor and closes it; O_CLOEXEC keeps it from child programs.
  int fd = ::open(p->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::make_unique<DosFile>(fd, mode);
}

DosFilePtr DosFiles::open_text(std::string_view dos_path) const {
  return open_for_reading(dos_path, DosFile::Mode::read_text);
}

DosFilePtr DosFiles::open_binary(std::string_view dos_path) const {
  return open_for_reading(dos_path, DosFile::Mode::read_binary);
}

bool DosFiles::write_new(std::string_view dos_path, std::span<const std::byte> bytes) const {
  auto p = resolve_new(dos_path);
  std::error_code ec;
  if (!p) {
    errno = ENOENT;
    return false;
  }
  // An existing name, even a dangling link, is refused with EEXIST.
  if (fs::exists(fs::symlink_status(*p, ec))) {
    errno = EEXIST;
    return false;
  }
  return write_whole_new_file(*p, bytes);
}

std::unique_ptr<AppendFile> DosFiles::create_appendable(std::string_view dos_path) const {
  auto p = resolve_new(dos_path);
  if (!p) {
    errno = ENOENT;
    return nullptr;
  }
  return AppendFile::create_new(*p);
}

bool DosFiles::make_directory(std::string_view dos_path) const {
  std::error_code ec;
  // An existing entry succeeds only if it is a folder; mkdir's EEXIST is accepted the same way,
  // for a folder that appeared between the check and the call.
  if (auto existing = resolve(dos_path)) return fs::is_directory(*existing, ec);
  auto p = resolve_new(dos_path);
  if (!p) return false;
  return ::mkdir(p->c_str(), 0777) == 0 || (errno == EEXIST && fs::is_directory(*p, ec));
}

bool DosFiles::remove(std::string_view dos_path) const {
  auto p = resolve(dos_path);
  if (!p) return false;
  return ::unlink(p->c_str()) == 0;
}

std::optional<std::pair<fs::path, std::string>> DosFiles::search_place(std::string_view pattern) const {
  std::string_view dir_part, name_part = pattern;
  // The cut is the last separator, or the colon of a drive: "C:\DATA\*.OP?" splits into "C:\DATA\"
  // and "*.OP?".
  std::size_t cut = std::string_view::npos;
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (is_separator(pattern[i]) || (i == 1 && pattern[i] == ':')) cut = i;
  if (cut != std::string_view::npos) {
    dir_part = pattern.substr(0, cut + 1);
    name_part = pattern.substr(cut + 1);
  }
  while (!name_part.empty() && name_part.back() == ' ') name_part.remove_suffix(1);
  if (name_part.empty()) return std::nullopt;
  fs::path dir;
  if (dir_part.empty()) {
    dir = cwd_;
  } else {
    // "C:" alone is the current directory of the drive; "\" alone its root.
    std::string d(dir_part);
    // "C:*.OP?" thus searches "C:.", which resolves to cwd_.
    if (d.size() == 2 && d[1] == ':') d += ".";
    auto resolved = resolve(d);
    if (!resolved) return std::nullopt;
    dir = *resolved;
  }
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return std::nullopt;
  return std::make_pair(dir, std::string(name_part));
}

bool DosFiles::find_first(std::string_view pattern, FindData& data) { return find_from(pattern, 0, data); }

// Each call opens a fresh search with a new id, even for the same pattern, and steps to `index`;
// the record then carries the id and index + 1 for find_next.
bool DosFiles::find_from(std::string_view pattern, uint32_t index, FindData& data) {
  data.bytes.fill(0);
  auto place = search_place(pattern);
  if (!place) return false;
  DirSearch search(place->first, place->second);
  auto first = search.file(index);
  if (!first) return false;
  uint32_t id = next_search_++;
  // A counter that wraps to 0 restarts at 1.
  if (next_search_ == 0) next_search_ = 1;
  // Abandoned searches are never closed on DOS; keep only the recent ones.
  while (searches_.size() >= 64) searches_.erase(searches_.begin());
  fill_find_data(data, place->first / *first, id, index + 1);
  searches_.emplace(id, std::move(search));
  keep_window_of(id);
  return true;
}

uint32_t DosFiles::count_matches(std::string_view pattern) const {
  auto place = search_place(pattern);
  return place ? DirSearch::count(place->first, place->second) : 0;
}

bool DosFiles::find_next(FindData& data) {
  // The caller's record is the only cursor; a record whose search was evicted finds no entry and
  // ends the search.
  uint32_t id = get32(data, 0);
  uint32_t index = get32(data, 4);
  auto it = searches_.find(id);
  if (it == searches_.end()) return false;
  // The window is claimed before reading, so a search resumed after another refills by a fresh
  // scan from its last key.
  keep_window_of(id);
  auto name = it->second.file(index);
  if (!name) return false;
  fill_find_data(data, it->second.dir() / *name, id, index + 1);
  return true;
}

void DosFiles::keep_window_of(uint32_t id) {
  // Only the search in use holds a window, so that memory stays that of one window.
  if (id == window_owner_) return;
  if (auto it = searches_.find(window_owner_); it != searches_.end()) it->second.drop_window();
  window_owner_ = id;
}

}  // namespace pc
