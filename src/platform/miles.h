#pragma once
// The sound system the client was written for, over OpenAL Soft: a digital
// driver, pools of 2D and positioned 3D samples playing in-memory WAV images
// (PCM and ADPCM), a listener, and music streams decoded from files on a
// thread of their own so they keep playing while the main thread is busy.
// Volumes are 0 (silent) to 127 (full). Without a sound device OpenAL Soft's
// null output is used, so nothing here fails for lack of one.
#include <cstddef>
#include <cstdint>

namespace platform {

struct DigitalDriver;
struct Sample;
struct Object3D;
struct Sample3D;
struct Stream;
using HDIGDRIVER = DigitalDriver*;
using HSAMPLE = Sample*;
using H3DPOBJECT = Object3D*;
using H3DSAMPLE = Sample3D*;
using HSTREAM = Stream*;
using HPROVIDER = uintptr_t;
using HPROENUM = uint32_t;
constexpr HPROENUM HPROENUM_FIRST = 0;

// Sample and stream states.
enum : uint32_t { SMP_FREE = 1, SMP_DONE = 2, SMP_PLAYING = 4, SMP_STOPPED = 8 };
// Result of opening a 3D provider.
enum : int32_t { M3D_NOERR = 0, M3D_NOT_INIT = 1 };

int32_t AIL_startup();
void AIL_shutdown();
void AIL_set_redist_directory(const char* directory);
int32_t AIL_set_preference(uint32_t number, int32_t value);
// Null when no output could be opened.
HDIGDRIVER AIL_open_digital_driver(uint32_t frequency, int32_t bits, int32_t channels, uint32_t flags);
void AIL_close_digital_driver(HDIGDRIVER driver);
// Tests: the next drivers use the silent output kept when no device opens.
void UseSilentSoundOutput(bool silent);

// 2D samples. A new sample is SMP_DONE (free to use).
HSAMPLE AIL_allocate_sample_handle(HDIGDRIVER driver);
void AIL_release_sample_handle(HSAMPLE sample);
void AIL_init_sample(HSAMPLE sample);
// Loads a WAV file image; 0 when it cannot be decoded (nothing will play).
int32_t AIL_set_sample_file(HSAMPLE sample, const void* image, size_t size, int32_t block);
void AIL_set_sample_volume(HSAMPLE sample, int32_t volume);
int32_t AIL_sample_volume(HSAMPLE sample);
void AIL_start_sample(HSAMPLE sample);
void AIL_end_sample(HSAMPLE sample);
uint32_t AIL_sample_status(HSAMPLE sample);

// 3D providers: one, "Miles Fast 2D Positional Audio", over OpenAL's panning.
// Returns 0 after the last provider.
int32_t AIL_enumerate_3D_providers(HPROENUM* next, HPROVIDER* provider, const char** name);
int32_t AIL_open_3D_provider(HPROVIDER provider);
void AIL_close_3D_provider(HPROVIDER provider);
int32_t AIL_3D_speaker_type(HPROVIDER provider);
void AIL_set_3D_speaker_type(HPROVIDER provider, int32_t type);
// -1: rooms are not supported.
int32_t AIL_3D_room_type(HPROVIDER provider);
void AIL_set_3D_room_type(HPROVIDER provider, int32_t type);
H3DPOBJECT AIL_open_3D_listener(HPROVIDER provider);
void AIL_close_3D_listener(H3DPOBJECT listener);
H3DSAMPLE AIL_allocate_3D_sample_handle(HPROVIDER provider);
void AIL_release_3D_sample_handle(H3DSAMPLE sample);
uint32_t AIL_3D_sample_status(H3DSAMPLE sample);
// Loads a WAV file image (mixed down to mono so it can be placed); 0 on failure.
int32_t AIL_set_3D_sample_file(H3DSAMPLE sample, const void* image, size_t size);
void AIL_set_3D_sample_effects_level(H3DSAMPLE sample, float level);
// Positions and directions in the left-handed frame: x right, y up, z ahead.
void AIL_set_3D_position(H3DPOBJECT object, float x, float y, float z);
void AIL_set_3D_orientation(H3DPOBJECT object, float fx, float fy, float fz, float ux, float uy, float uz);
// The facing last set (0, 0, 1 before any); nothing for a null object.
void AIL_3D_orientation(H3DPOBJECT object, float* fx, float* fy, float* fz);
void AIL_set_3D_position(H3DSAMPLE sample, float x, float y, float z);
void AIL_set_3D_orientation(H3DSAMPLE sample, float fx, float fy, float fz, float ux, float uy, float uz);
void AIL_set_3D_sample_volume(H3DSAMPLE sample, int32_t volume);
int32_t AIL_3D_sample_volume(H3DSAMPLE sample);
// Beyond max the sample is silent; inside min it plays at full volume.
void AIL_set_3D_sample_distances(H3DSAMPLE sample, float maxDistance, float minDistance);
void AIL_start_3D_sample(H3DSAMPLE sample);
void AIL_end_3D_sample(H3DSAMPLE sample);

// Music streams from files (WAV, Ogg, FLAC, MP3). Null when the file is
// missing or cannot be decoded.
HSTREAM AIL_open_stream(HDIGDRIVER driver, const char* fileName, int32_t streamMemory);
void AIL_close_stream(HSTREAM stream);
void AIL_set_stream_volume(HSTREAM stream, int32_t volume);
int32_t AIL_stream_volume(HSTREAM stream);
// 0 loops forever; n plays the file n times.
void AIL_set_stream_loop_count(HSTREAM stream, int32_t count);
void AIL_start_stream(HSTREAM stream);
void AIL_pause_stream(HSTREAM stream, int32_t paused);
uint32_t AIL_stream_status(HSTREAM stream);

}  // namespace platform
