// The bell: a short square-wave tone like the PC speaker's, played through the sound
// device. The device is opened at the first bell and closed again after a quiet while,
// so that an idle station runs no audio thread. Without a sound device the bell cannot
// sound (ring says so, and the window shows it instead); the sound library is kept from
// printing its failure.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "pc/clock.h"

namespace frontends {

inline constexpr int kBellFrequency = 896;             // Hz, the PC's beep
inline constexpr pc::Nanos kBellLength = 180'000'000;  // ns

// The tone as signed 16-bit mono samples at `sample_rate`, with short ramps at both ends
// so that it starts and stops without a click.
std::vector<int16_t> bell_tone(int sample_rate);

class Bell {
 public:
  Bell() = default;
  Bell(const Bell&) = delete;
  Bell& operator=(const Bell&) = delete;
  ~Bell();

  // Sounds the bell; false when there is no sound device to sound it.
  bool ring(pc::Nanos now);
  // Closes the device once it has been quiet for a while.
  void service(pc::Nanos now);
  // When service() has something to do.
  std::optional<pc::Nanos> next_deadline() const;

 private:
  bool open();
  void close();

  bool unavailable_ = false;
  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
  int sample_rate_ = 48000;
  Uint32 buffer_samples_ = 0;
  std::vector<int16_t> tone_;
  pc::Nanos close_at_ = 0;
};

}  // namespace frontends
