/*
 * Plays clips through OpenAL, either on the default output device or on a loopback device whose
 * mix the caller pulls. Both factories open a device, then a context, and hand the pair to the
 * constructor; a failure closes what was opened and returns null. CreatePlayer copies a clip into
 * an AL buffer, ties it to a source and keeps the Player that drives that source. AL calls act on
 * the current context, so the mixer and its players call MakeCurrent before them. Render works on
 * the device through the loopback function and needs no current context.
 */
#include "platform/audio/openal_mixer.h"

#include <AL/al.h>

#include <cstring>
#include <string>

namespace sp {

// Owns one source and its buffer and holds a reference to the mixer, so it must be destroyed
// before the mixer's context is.
class OpenAlMixer::Player final : public SoundPlayer {
 public:
  Player(const OpenAlMixer& mixer, ALuint source, ALuint buffer)
      : mixer_(mixer), source_(source), buffer_(buffer) {}
  ~Player() override {
    mixer_.MakeCurrent();
    // The source goes first: AL refuses to delete a buffer that a source still uses.
    alDeleteSources(1, &source_);
    if (buffer_ != 0) alDeleteBuffers(1, &buffer_);
  }

  // AL restarts a source that is already playing, which is what the game wants.
  void Play() override {
    mixer_.MakeCurrent();
    alSourcePlay(source_);
  }
  void Stop() override {
    mixer_.MakeCurrent();
    alSourceStop(source_);
  }
  void SetPitch(float pitch) override {
    // A rejected pitch returns before AL is touched, so pitch_ stays equal to the last accepted
    // value.
    if (!IsValidPitch(pitch)) return;
    mixer_.MakeCurrent();
    alSourcef(source_, AL_PITCH, pitch);
    pitch_ = pitch;
  }
  float Pitch() const override { return pitch_; }
  bool IsPlaying() const override {
    mixer_.MakeCurrent();
    // Preset, so a query that writes nothing counts as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

 private:
  const OpenAlMixer& mixer_;
  ALuint source_;
  ALuint buffer_;  // 0 when the clip could not be loaded: the source then plays nothing
  // Starts at AL's own default pitch for a new source, so Pitch() is right before the first
  // SetPitch.
  float pitch_ = 1.0f;
};

std::unique_ptr<OpenAlMixer> OpenAlMixer::OpenDevice(Log& log) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    // OpenAL's error codes for a missing device are misleading (ALSA reports "out of memory").
    log.Warning("audio: no output device could be opened; playing without sound");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr) {
    log.Warning("audio: the output device refused a mixing context; playing without sound");
    // No mixer exists yet to own the device, so it is closed here.
    alcCloseDevice(device);
    return nullptr;
  }
  ALCint rate = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  log.Info(std::string("audio: output device ") + (name ? name : "(unnamed)") + " at " +
           std::to_string(rate) + " Hz");
  // The null render function marks a device mixer: IsLoopback and Render both test it.
  return std::unique_ptr<OpenAlMixer>(new OpenAlMixer(device, context, rate, nullptr, &log));
}

std::unique_ptr<OpenAlMixer> OpenAlMixer::OpenLoopback(int sampleRate, Log* log) {
  // Shared exit for each refusal: closes the device if one was already opened, logs the reason if
  // there is a log, and yields null.
  auto fail = [&](const std::string& why, ALCdevice* device = nullptr) {
    if (device) alcCloseDevice(device);
    if (log)
      log->Warning("audio: no loopback mixer at " + std::to_string(sampleRate) + " Hz: " + why);
    return nullptr;
  };
  if (sampleRate <= 0) return fail("the sample rate must be positive");
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
    return fail("OpenAL lacks ALC_SOFT_loopback");
  }
  // These are extension functions, so they are looked up at run time instead of being linked.
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (open == nullptr || supported == nullptr || render == nullptr) {
    return fail("OpenAL lacks the ALC_SOFT_loopback functions");
  }

  ALCdevice* device = open(nullptr);
  if (device == nullptr) return fail("OpenAL refused a loopback device");
  // The format asked about here must match the context attributes below and the int16_t pairs that
  // Render's callers provide.
  if (supported(device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT) != ALC_TRUE) {
    return fail("16-bit stereo at that rate is not supported", device);
  }
  // Key and value pairs, ended by a single 0.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context == nullptr) return fail("OpenAL refused a mixing context", device);
  return std::unique_ptr<OpenAlMixer>(new OpenAlMixer(device, context, sampleRate, render, log));
}

OpenAlMixer::OpenAlMixer(ALCdevice* device, ALCcontext* context, int sampleRate,
                         LPALCRENDERSAMPLESSOFT render, Log* log)
    : device_(device), context_(context), sampleRate_(sampleRate), render_(render), log_(log) {}

OpenAlMixer::~OpenAlMixer() {
  // The players delete their sources through this context, so they must go while it still exists.
  // The context is then released and destroyed before its device is closed.
  players_.clear();
  if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlMixer::MakeCurrent() const {
  // Skips the switch when the context is already current, the usual case with a single mixer.
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

SoundPlayer& OpenAlMixer::CreatePlayer(const AudioClip& clip, bool loop, float volume) {
  MakeCurrent();
  alGetError();  // start from a clean error state so the checks below see only our calls
  ALuint source = 0;
  alGenSources(1, &source);
  // alGetError comes before the log_ test, so the error is cleared even without a log. Otherwise
  // the buffer check below would blame the clip for it.
  if (alGetError() != AL_NO_ERROR && log_) {
    log_->Warning("audio: no AL source left for clip '" + clip.name + "'; it will be silent");
  }
  ALuint buffer = 0;
  if (clip.samples.empty() || clip.sampleRate <= 0) {
    if (log_) {
      log_->Warning("audio: clip '" + clip.name + "' has " + std::to_string(clip.samples.size()) +
                    " samples at " + std::to_string(clip.sampleRate) + " Hz; it will be silent");
    }
  } else {
    alGenBuffers(1, &buffer);
    // AL takes the size in bytes: 3 samples make 6 bytes.
    alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
    // AL keeps the first error until it is read, so this one check covers both buffer calls.
    if (ALenum error = alGetError(); error != AL_NO_ERROR) {
      if (log_) {
        log_->Warning("audio: cannot load clip '" + clip.name + "' (AL error " +
                      std::to_string(error) + "); it will be silent");
      }
      alDeleteBuffers(1, &buffer);
      // 0 tells the Player that it has no buffer to delete.
      buffer = 0;
    } else {
      alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    }
  }
  // Sounds are not placed in space: every player sits on the listener.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_GAIN, ClampVolume(volume));
  // The vector holds pointers, so the returned reference stays valid as more players are added,
  // until the mixer is destroyed.
  players_.push_back(std::make_unique<Player>(*this, source, buffer));
  return *players_.back();
}

void OpenAlMixer::Render(int16_t* out, int frames) {
  if (out == nullptr || frames <= 0) return;
  if (render_ == nullptr) {
    // Two samples per frame: 100 frames clear 200 samples, or 400 bytes.
    std::memset(out, 0, sizeof(int16_t) * 2 * static_cast<size_t>(frames));
    return;
  }
  render_(device_, out, frames);
}

}  // namespace sp
