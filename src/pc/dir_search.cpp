/*
 * Implements the DOS search: a pattern and each name are both widened to 11 upper-case characters
 * and compared position by position, '?' matching anything. Each refill rescans the folder and
 * keeps, in a max-heap capped at next_window_, the smallest order keys above last_key_. file()
 * steps through the window, recording each key it passes so that the next refill starts after it.
 * count() scans once and keeps no names.
 */
#include "pc/dir_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <queue>

#include "pc/dos_files.h"

namespace pc {

namespace fs = std::filesystem;

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Name and extension widened to 8 and 3 characters; "*" fills its part with "?".
std::string widen(std::string_view part, std::size_t width) {
  std::string out;
  for (char c : part) {
    if (out.size() == width) break;
    if (c == '*') {
      out.append(width - out.size(), '?');
      break;
    }
    out.push_back(upper(c));
  }
  // Pads with blanks, so "ab" widened to 8 is "AB" and six blanks; a part longer than `width` is
  // cut there.
  out.append(width - out.size(), ' ');
  return out;
}

// The upper-case copy leads, so case is ignored in the order; the 0 byte ends it before the host
// name, so "ab" and "AB" tie on "AB" and are then ordered by their host spelling.
std::string order_key(std::string_view name) {
  std::string key;
  key.reserve(2 * name.size() + 1);
  for (char c : name) key.push_back(upper(c));
  key.push_back('\0');
  key.append(name);
  return key;
}

bool is_regular_file(int dir_fd, const dirent& e) {
  if (e.d_type == DT_REG) return true;
  // Entries of unreported type, and symbolic links, are checked with fstatat, so a link to a
  // regular file counts as one.
  if (e.d_type != DT_UNKNOWN && e.d_type != DT_LNK) return false;
  struct stat st {};
  return ::fstatat(dir_fd, e.d_name, &st, 0) == 0 && S_ISREG(st.st_mode);  // links are followed
}

}  // namespace

std::string widened_dos_pattern(std::string_view pattern) {
  auto dot = pattern.find('.');
  std::string_view base = pattern.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
  return widen(base, 8) + widen(ext, 3);
}

bool widened_pattern_matches(const std::string& p, std::string_view name) {
  if (!is_dos_83_name(name)) return false;
  std::string n = widened_dos_pattern(name);
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i] != '?' && p[i] != n[i]) return false;
  return true;
}

DirSearch::DirSearch(fs::path dir, std::string_view pattern)
    : dir_(std::move(dir)), widened_pattern_(widened_dos_pattern(pattern)) {}

void DirSearch::drop_window() {
  std::vector<Entry>().swap(window_);
  window_at_ = 0;
  next_window_ = kFirstWindow;
  exhausted_ = false;  // the window held the rest; the next scan finds it again
}

bool DirSearch::refill() {
  window_.clear();
  window_at_ = 0;
  if (exhausted_) return false;
  DIR* d = ::opendir(dir_.c_str());
  if (!d) return false;
  const int dir_fd = ::dirfd(d);
  // The smallest names after the last one given: a heap whose top is the largest kept.
  auto less = [](const Entry& a, const Entry& b) { return a.key < b.key; };
  std::priority_queue<Entry, std::vector<Entry>, decltype(less)> smallest(less);
  while (const dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (!widened_pattern_matches(widened_pattern_, name)) continue;
    std::string key = order_key(name);
    if (!last_key_.empty() && key <= last_key_) continue;
    // A full heap already holds next_window_ smaller keys, so a larger one is skipped before the
    // costlier regular-file check.
    if (smallest.size() == next_window_ && key >= smallest.top().key) continue;
    if (!is_regular_file(dir_fd, *e)) continue;
    smallest.push(Entry{std::move(key), std::string(name)});
    if (smallest.size() > next_window_) smallest.pop();
  }
  ::closedir(d);
  // A scan that could not fill the window has seen every remaining file, so the next refill
  // returns nothing without opening the folder.
  if (smallest.size() < next_window_) exhausted_ = true;  // nothing lies beyond this window
  window_.resize(smallest.size());
  // The heap gives the largest first, so filling from the back leaves the window ascending.
  for (auto at = window_.rbegin(); at != window_.rend(); ++at) {
    *at = smallest.top();
    smallest.pop();
  }
  // Windows grow 64, 128, 256 and so on, up to 4096.
  next_window_ = std::min(next_window_ * 2, kMaxWindow);
  return !window_.empty();
}

uint32_t DirSearch::count(const fs::path& dir, std::string_view pattern) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  const std::string widened = widened_dos_pattern(pattern);
  uint32_t n = 0;
  while (const dirent* e = ::readdir(d))
    if (widened_pattern_matches(widened, e->d_name) && is_regular_file(::dirfd(d), *e)) ++n;
  ::closedir(d);
  return n;
}

std::optional<std::string> DirSearch::file(uint32_t index) {
  if (index < given_) {
    // Back to the start.
    last_key_.clear();
    given_ = 0;
    drop_window();
  }
  // A jump ahead takes a window that reaches it, as far as a window may.
  if (index - given_ >= window_.size() - window_at_)
    next_window_ = std::clamp<std::size_t>(index - given_ + 1, next_window_, kMaxWindow);
  // Files between given_ and `index` are stepped over one by one, each recorded in last_key_, so a
  // refill midway starts after the last one passed.
  for (;;) {
    if (window_at_ == window_.size() && !refill()) return std::nullopt;
    Entry& e = window_[window_at_++];
    last_key_ = e.key;
    if (given_++ == index) return e.name;
  }
}

}  // namespace pc
