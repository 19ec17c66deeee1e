// A small fuzzing driver for the targets in this folder: it runs every seed, then
// mutates seeds (bit flips, byte changes, cuts, insertions, splices, repeated blocks)
// until its time is up. The sanitizers of the test build turn a fault into a failure.
//   NAME_fuzz [--seconds N] [SEED_DIR]   (VFS_FUZZ_SEED=n makes a run repeatable)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Each target in this folder defines this entry; the driver calls it once for every seed and once
// for every mutant.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the base and applies one to four steps (pick(4) gives 0 to 3, plus one), each drawn from
// eight kinds, so a later step works on what the earlier ones left.
Bytes mutate(const Bytes& in, const std::vector<Bytes>& seeds, std::mt19937& rng) {
  Bytes out = in;
  // Gives a uniform index in [0, n-1], and 0 for n == 0, so an empty range never builds a
  // distribution whose upper bound wraps below zero.
  auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  int steps = 1 + static_cast<int>(pick(4));
  for (int s = 0; s < steps; ++s) {
    switch (pick(8)) {
      case 0:
        if (!out.empty()) out[pick(out.size())] ^= static_cast<uint8_t>(1u << pick(8));
        break;
      case 1:
        if (!out.empty()) out[pick(out.size())] = static_cast<uint8_t>(pick(256));
        break;
      case 2:
        // pick(size) is below the current size, so a cut removes at least one byte: size 10 keeps
        // 0 to 9 bytes.
        if (!out.empty()) out.resize(pick(out.size()));
        break;
      case 3: {
        // at may equal out.size(), which appends the random bytes at the end.
        std::size_t at = pick(out.size() + 1);
        std::size_t n = 1 + pick(16);
        Bytes ins(n);
        for (auto& b : ins) b = static_cast<uint8_t>(pick(256));
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), ins.begin(), ins.end());
        break;
      }
      case 4: {
        // main always leaves at least one seed, so pick stays in range; an empty seed splices
        // nothing.
        const Bytes& other = seeds[pick(seeds.size())];
        if (!other.empty()) {
          std::size_t from = pick(other.size());
          // n runs from 1 to other.size() - from, so the splice never passes the seed's end: size
          // 10 and from 7 give n from 1 to 3.
          std::size_t n = 1 + pick(other.size() - from);
          std::size_t at = pick(out.size() + 1);
          out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from),
                     other.begin() + static_cast<std::ptrdiff_t>(from + n));
        }
        break;
      }
      case 5: {
        // Interesting values: boundaries of 8, 16 and 32 bits, little-endian.
        static const uint32_t values[] = {0,      1,      0x7F,       0x80,        0xFF,        0x7FFF,
                                          0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu, 0x7FC00000u};
        if (out.size() >= 4) {
          uint32_t v = values[pick(std::size(values))];
          // at runs from 0 to size - 4, so all four little-endian bytes land inside; a 4-byte
          // input takes them only at 0.
          std::size_t at = pick(out.size() - 3);
          for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
        }
        break;
      }
      case 6:
        // The size bound stops repeated blocks from growing inputs without limit; one step adds at
        // most 64 copies of 64 bytes.
        if (!out.empty() && out.size() < 200000) {
          std::size_t from = pick(out.size());
          std::size_t n = 1 + pick(std::min<std::size_t>(64, out.size() - from));
          Bytes block(out.begin() + static_cast<std::ptrdiff_t>(from),
                      out.begin() + static_cast<std::ptrdiff_t>(from + n));
          std::size_t times = 1 + pick(64);
          for (std::size_t t = 0; t < times; ++t) out.insert(out.end(), block.begin(), block.end());
        }
        break;
      default:
        if (!out.empty()) {
          std::size_t at = pick(out.size());
          // at + n is at most out.size(), so the erase stays inside the buffer and removes at
          // least one byte.
          std::size_t n = 1 + pick(out.size() - at);
          out.erase(out.begin() + static_cast<std::ptrdiff_t>(at), out.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        break;
    }
  }
  return out;
}

}  // namespace

// Any argument other than "--seconds N" becomes the seed folder, the last one winning; atof of a
// non-number gives 0 seconds, so no mutants run.
int main(int argc, char** argv) {
  double seconds = 5.0;
  std::string seed_dir;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
      seconds = std::atof(argv[++i]);
    else
      seed_dir = argv[i];
  }
  std::vector<Bytes> seeds;
  std::error_code ec;
  // A missing folder leaves no seeds; the error_code overloads report filesystem failures instead
  // of throwing.
  if (!seed_dir.empty() && std::filesystem::is_directory(seed_dir, ec)) {
    for (const auto& e : std::filesystem::directory_iterator(seed_dir, ec)) {
      std::ifstream in(e.path(), std::ios::binary);
      seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  // The empty seed keeps both seeds and pool non-empty for the picks in mutate and below.
  if (seeds.empty()) seeds.emplace_back();
  for (const auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());

  unsigned seed = 12345;
  // A value that is not a number parses as 0 and seeds the generator with 0.
  if (const char* env = std::getenv("VFS_FUZZ_SEED")) seed = static_cast<unsigned>(std::strtoul(env, nullptr, 10));
  std::mt19937 rng(seed);
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long runs = 0;
  std::vector<Bytes> pool = seeds;
  while (std::chrono::steady_clock::now() < end) {
    // mutate copies base before push_back below can grow the pool and move its elements.
    const Bytes& base = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(rng)];
    Bytes input = mutate(base, seeds, rng);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    // Keep some mutants as new bases so that changes accumulate.
    if (pool.size() < 256 && (runs % 16) == 0) pool.push_back(std::move(input));
    ++runs;
  }
  // Reports the requested seconds, not the time measured.
  std::printf("fuzz: %ld inputs in %.1f s, %zu seeds\n", runs, seconds, seeds.size());
  return 0;
}
