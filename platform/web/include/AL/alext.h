// Emscripten's OpenAL ships al.h and alc.h only. The mixer names the ALC_SOFT_loopback
// extension, which the browser lacks (OpenAlMixer::OpenLoopback then reports it missing), so
// the tokens and function types it uses are declared here for the browser build alone.
#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#define ALC_SHORT_SOFT 0x1402
#define ALC_STEREO_SOFT 0x1501
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar* deviceName);
typedef ALCboolean (*LPALCISRENDERFORMATSUPPORTEDSOFT)(ALCdevice* device, ALCsizei freq,
                                                       ALCenum channels, ALCenum type);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice* device, ALCvoid* buffer, ALCsizei samples);
