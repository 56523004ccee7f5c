// The bell: a short beep through SDL audio, or nothing where there is no
// audio device.  The device is open only while a beep plays: an open device
// (and the audio system behind it) keeps a thread waking many times a second,
// which an idle program must not pay for.
#include "platform/backend.h"
#include "platform/sdl/sdl.h"
#include <vector>

// The device while a beep plays, else 0.
static SDL_AudioDeviceID device = 0;

// Set once opening has failed, so that a machine without sound is not asked
// again.
static int unavailable = 0;

// When the last queued beep has played out, the device's own buffer
// included.
static Uint32 done_at = 0;

enum { RATE = 22050, BEEP_HZ = 880, BEEP_MS = 150, LOUDNESS = 4000, TAIL_MS = 100 };

static int open_audio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    SDL_AudioSpec want = {};
    want.freq = RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_PauseAudioDevice(device, 0);
    return 1;
}

void be_beep()
{
    if (unavailable)
        return;
    if (!device && !open_audio()) {
        unavailable = 1;
        return;
    }
    std::vector<Sint16> wave(RATE * BEEP_MS / 1000);
    for (size_t i = 0; i < wave.size(); i++)
        wave[i] = (i * 2 * BEEP_HZ / RATE) % 2 ? LOUDNESS : -LOUDNESS;
    SDL_QueueAudio(device, wave.data(), Uint32(wave.size() * sizeof(Sint16)));
    Uint32 queued_ms = SDL_GetQueuedAudioSize(device) / sizeof(Sint16) * 1000 / RATE;
    done_at = SDL_GetTicks() + queued_ms + TAIL_MS;
}

void sdl_audio_idle()
{
    if (!device || SDL_GetQueuedAudioSize(device) || !SDL_TICKS_PASSED(SDL_GetTicks(), done_at))
        return;
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device = 0;
}

int sdl_audio_due()
{
    if (!device)
        return -1;
    Uint32 now = SDL_GetTicks();
    return SDL_TICKS_PASSED(now, done_at) ? 1 : int(done_at - now);
}
