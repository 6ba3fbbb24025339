#pragma once
// The mixer on OpenAL Soft: each player is one AL source with its own buffer, so pitch, looping
// and gain are per player. A loopback mixer has no device: the caller pulls mixed samples with
// Render, which lets tests listen to the output with no sound card and no real time.
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/log.h"

namespace sp {

class OpenAlMixer final : public AudioMixer {
 public:
  // The default output device, or null (after one warning line) when there is none; the caller
  // then falls back to a NullMixer.
  static std::unique_ptr<OpenAlMixer> OpenDevice(Log& log);
  // A device-less mixer producing 16-bit stereo at `sampleRate`, or null when the rate is not
  // positive or the OpenAL library lacks ALC_SOFT_loopback or that format. Faults, these and
  // unusable clips, are reported to `log` when given.
  static std::unique_ptr<OpenAlMixer> OpenLoopback(int sampleRate, Log* log = nullptr);

  ~OpenAlMixer() override;
  OpenAlMixer(const OpenAlMixer&) = delete;
  OpenAlMixer& operator=(const OpenAlMixer&) = delete;

  SoundPlayer& CreatePlayer(const AudioClip& clip, bool loop, float volume) override;

  // Loopback only: mixes the next `frames` frames into `out` as interleaved stereo (left, right),
  // so `out` holds 2 x frames samples. On a device mixer it writes silence: the device pulls the
  // mix itself.
  void Render(int16_t* out, int frames);
  bool IsLoopback() const { return render_ != nullptr; }
  int SampleRate() const { return sampleRate_; }

 private:
  class Player;
  OpenAlMixer(ALCdevice* device, ALCcontext* context, int sampleRate, LPALCRENDERSAMPLESSOFT render,
              Log* log);
  // AL calls go to the current context; several mixers may be alive (a device and test loopbacks).
  void MakeCurrent() const;

  ALCdevice* device_;
  ALCcontext* context_;
  int sampleRate_;
  LPALCRENDERSAMPLESSOFT render_;
  Log* log_;
  std::vector<std::unique_ptr<Player>> players_;
};

}  // namespace sp
