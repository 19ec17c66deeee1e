#include "frontends/sdl/bell.h"

#include <algorithm>

#include "frontends/sdl/quiet_sound_library.h"

namespace frontends {

namespace {
constexpr pc::Nanos kQuietBeforeClose = 2'000'000'000;
constexpr int kAmplitude = 6000;  // of 32767: audible, not startling
constexpr int kRampMs = 3;
}  // namespace

std::vector<int16_t> bell_tone(int sample_rate) {
  auto count = static_cast<std::size_t>(static_cast<int64_t>(sample_rate) * kBellLength / 1'000'000'000);
  std::vector<int16_t> samples(count);
  std::size_t ramp = std::max<std::size_t>(1, static_cast<std::size_t>(sample_rate) * kRampMs / 1000);
  for (std::size_t i = 0; i < count; ++i) {
    // Square wave: the half period in which sample i falls decides the sign.
    auto half_periods = static_cast<int64_t>(i) * 2 * kBellFrequency / sample_rate;
    int value = (half_periods % 2 == 0) ? kAmplitude : -kAmplitude;
    std::size_t edge = std::min(i, count - 1 - i);
    if (edge < ramp)
      value = static_cast<int>(static_cast<int64_t>(value) * static_cast<int64_t>(edge) / static_cast<int64_t>(ramp));
    samples[i] = static_cast<int16_t>(value);
  }
  return samples;
}

Bell::~Bell() {
  if (device_ != 0) {
    // A bell rung just before the end still sounds in full: wait for what is queued and
    // for the device's own buffers to play out.
    Uint32 queued = SDL_GetQueuedAudioSize(device_);
    if (queued > 0)
      SDL_Delay(
          static_cast<Uint32>((queued / 2 + 2u * buffer_samples_) * 1000u / static_cast<Uint32>(sample_rate_) + 1));
  }
  close();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Bell::open() {
  if (!subsystem_) {
    quiet_sound_library();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return false;
  sample_rate_ = have.freq > 0 ? have.freq : want.freq;
  buffer_samples_ = have.samples;
  tone_ = bell_tone(sample_rate_);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Bell::close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

bool Bell::ring(pc::Nanos now) {
  if (unavailable_) return false;
  if (device_ == 0 && !open()) {
    unavailable_ = true;  // no sound here: not tried again
    return false;
  }
  // Bells rung faster than they sound merge into one, as on the speaker.
  const auto tone_bytes = static_cast<Uint32>(tone_.size() * sizeof(int16_t));
  if (SDL_GetQueuedAudioSize(device_) < tone_bytes / 2) SDL_QueueAudio(device_, tone_.data(), tone_bytes);
  close_at_ = now + kBellLength + kQuietBeforeClose;
  return true;
}

void Bell::service(pc::Nanos now) {
  if (device_ == 0 || now < close_at_) return;
  if (SDL_GetQueuedAudioSize(device_) > 0) {
    close_at_ = now + kBellLength;
    return;
  }
  close();
}

std::optional<pc::Nanos> Bell::next_deadline() const {
  if (device_ == 0) return std::nullopt;
  return close_at_;
}

}  // namespace frontends
