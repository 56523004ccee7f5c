// The bell: a short square wave through Web Audio.  Browsers start audio
// only after a gesture of the user; the page opens the audio context on the
// first key or click, and a bell before that is silent.  The context runs
// only while a beep plays: a running one keeps the browser's audio service
// busy, which an idle page must not pay for.
#include "platform/backend.h"
#include <emscripten.h>

EM_JS(void, kaz_bell, (), {
    var a = Module.kazAudio;
    if (!a)
        return;
    var osc = a.createOscillator(), gain = a.createGain();
    osc.type = "square";
    osc.frequency.value = 880;
    gain.gain.value = 0.1;
    osc.connect(gain);
    gain.connect(a.destination);
    osc.onended = function()
    {
        if (--Module.kazBeeps == 0)
            a.suspend();
    };
    Module.kazBeeps = (Module.kazBeeps || 0) + 1;
    a.resume();
    osc.start();
    osc.stop(a.currentTime + 0.15);
});

void be_beep()
{
    kaz_bell();
}
