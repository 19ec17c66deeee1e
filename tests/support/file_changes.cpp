#include "support/file_changes.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

namespace testing_support {

namespace {

constexpr uint32_t kChanges = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE;

// Watches `folder` and every folder under it; a folder that vanishes meanwhile is skipped.
void watch_tree(int fd, const std::filesystem::path& folder) {
  if (inotify_add_watch(fd, folder.c_str(), kChanges) < 0) return;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec)) inotify_add_watch(fd, it->path().c_str(), kChanges);
}

// Takes the queued events; true when a folder appeared among them.
bool took_new_folder(int fd) {
  bool folder = false;
  alignas(inotify_event) char events[4096];
  ssize_t got = 0;
  while ((got = read(fd, events, sizeof events)) > 0) {
    for (ssize_t at = 0; at < got;) {
      const auto* e = reinterpret_cast<const inotify_event*>(events + at);
      if ((e->mask & IN_ISDIR) && (e->mask & (IN_CREATE | IN_MOVED_TO))) folder = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
  return folder;
}

}  // namespace

bool wait_for_files(const std::filesystem::path& folder, const std::function<bool()>& holds,
                    std::chrono::milliseconds patience) {
  const int fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (fd < 0) return false;
  const auto end = std::chrono::steady_clock::now() + patience;
  // Watched before the first look: a change after that look wakes the poll.
  watch_tree(fd, folder);
  bool held = holds();
  while (!held) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    const int n = poll(&p, 1, static_cast<int>(left));
    if (n < 0 && errno != EINTR) break;
    if (n <= 0) continue;
    // A new subfolder is watched before the next look, so nothing written in it is missed.
    if (took_new_folder(fd)) watch_tree(fd, folder);
    held = holds();
  }
  close(fd);
  return held;
}

}  // namespace testing_support
