// The bell: a short beep through SDL audio, or nothing where there is no
// audio device.
#include "platform/backend.h"
#include "platform/sdl/sdl.h"
#include <vector>

// The device, opened at the first bell; -1 once opening has failed, so that
// a machine without sound is not asked again.
static SDL_AudioDeviceID device = 0;
static int unavailable = 0;

enum { RATE = 22050, BEEP_HZ = 880, BEEP_MS = 150, LOUDNESS = 4000 };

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
    if (!device)
        return 0;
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
}
