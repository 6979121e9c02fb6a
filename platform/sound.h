#pragma once
// Tones through the sound card: silent where there is no audio device; tests
// record the tones instead of playing them.

#include <vector>

namespace Sound {

struct Tone {
    int frequency = 0;     // Hz
    int milliseconds = 0;
    bool operator==(const Tone&) const = default;
};

// Plays one tone and returns when it has sounded.
void Beep(int frequency, int milliseconds);

// While one exists, tones are recorded here and not played.
class ToneRecorder {
public:
    ToneRecorder();
    ~ToneRecorder();
    ToneRecorder(const ToneRecorder&) = delete;
    ToneRecorder& operator=(const ToneRecorder&) = delete;
    std::vector<Tone> tones;
};

}
