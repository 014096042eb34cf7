/*
 * Synthesises sound effects as float sample buffers. Each recipe starts from silence and mixes
 * tones and filtered noise into it at given times in seconds; the engine loop instead computes its
 * samples directly. make then scales the result to a fixed peak, so the gains in a recipe only set
 * the balance between its own layers. No state is shared between recipes, and noise seeds are
 * fixed, so they can run in any order with the same result.
 */
#include "SoundSynth.h"

#include "WavWriter.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace artgen {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

using Buffer = std::vector<float>;

Buffer silence(double seconds) { return Buffer(std::size_t(seconds * kSampleRate), 0.0f); }

// Deterministic white noise, so every build writes the same bytes.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double next() {
        // Unsigned arithmetic wraps at 32 bits, which this generator relies on.
        state_ = state_ * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones, and maps the other 24 to -1 up to but not
        // including 1.
        return (state_ >> 8) / double(1u << 24) * 2.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

enum class Wave { Sine, Triangle, Square, Saw };

// Phase is counted in cycles, not radians, and only its fraction matters. Triangle starts at its
// peak: t 0 gives 1, 0.25 gives 0 and 0.5 gives -1. Square and saw stay within 0.7 either way.
double wave(Wave w, double phase) {
    const double t = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(kTau * t);
        case Wave::Triangle: return 4 * std::abs(t - 0.5) - 1;
        case Wave::Square: return t < 0.5 ? 0.7 : -0.7;
        case Wave::Saw: return (2 * t - 1) * 0.7;
    }
    return 0;
}

// Attack-decay envelope: a quick rise, then an exponential fall.
double envelope(double t, double length, double attack, double decay) {
    if (t < 0 || t > length) return 0;
    // A zero attack starts at full level instead of dividing by zero.
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    const double tail = std::min(1.0, (length - t) / 0.005); // no click at the end
    // decay is a time constant, not a duration: after that many seconds the level has fallen to
    // about 37 percent.
    return rise * std::exp(-t / decay) * tail;
}

// Adds a tone whose frequency glides from f0 to f1.
void addTone(Buffer& b, double start, double length, double f0, double f1, Wave w, double gain, double attack,
             double decay) {
    // Phase is summed sample by sample so that the glide ends on f1. Multiplying the current
    // frequency by t would overshoot: a 320 to 980 glide would end at 1640.
    double phase = 0;
    const std::size_t first = std::size_t(start * kSampleRate);
    const std::size_t count = std::size_t(length * kSampleRate);
    // Anything past the end of the buffer is dropped, so a recipe must reserve enough silence for
    // its last note.
    for (std::size_t i = 0; i < count && first + i < b.size(); ++i) {
        const double t = double(i) / kSampleRate;
        const double f = f0 + (f1 - f0) * (t / length);
        phase += f / kSampleRate;
        // Adds to what is there, so overlapping calls mix.
        b[first + i] += float(gain * envelope(t, length, attack, decay) * wave(w, phase));
    }
}

// Adds band-limited noise (a one-pole low-pass minus a slower one).
void addNoise(Buffer& b, double start, double length, double lowCut, double highCut, double gain, double attack,
              double decay, std::uint32_t seed) {
    // A fresh generator per call: the same seed repeats the same noise.
    Noise noise(seed);
    // Turns a cut-off in Hz into the share of the gap to the input closed at each sample; a higher
    // cut-off gives a value nearer 1 and a faster follower.
    const double aHigh = 1 - std::exp(-kTau * highCut / kSampleRate);
    const double aLow = 1 - std::exp(-kTau * lowCut / kSampleRate);
    double high = 0, low = 0;
    const std::size_t first = std::size_t(start * kSampleRate);
    const std::size_t count = std::size_t(length * kSampleRate);
    for (std::size_t i = 0; i < count && first + i < b.size(); ++i) {
        const double n = noise.next();
        high += aHigh * (n - high);
        // low follows high, not the raw noise, so their difference keeps roughly the band between
        // the two cut-offs.
        low += aLow * (high - low);
        const double t = double(i) / kSampleRate;
        b[first + i] += float(gain * envelope(t, length, attack, decay) * (high - low) * 3.0);
    }
}

// Note 69 is 440 Hz and 12 notes double it, so 81 gives 880.
double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void normalise(Buffer& b, double peak) {
    double m = 0;
    for (const float s : b) m = std::max(m, double(std::abs(s)));
    // A silent or empty buffer has no peak to divide by and is left as it is.
    if (m <= 0) return;
    for (float& s : b) s = float(s * peak / m);
}

Buffer click() {
    Buffer b = silence(0.06);
    addTone(b, 0, 0.05, 1900, 1500, Wave::Sine, 0.8, 0.001, 0.012);
    addNoise(b, 0, 0.02, 2000, 8000, 0.3, 0.0005, 0.004, 7);
    return b;
}

Buffer buttonPop() {
    Buffer b = silence(0.12);
    addTone(b, 0, 0.11, 900, 380, Wave::Sine, 0.9, 0.002, 0.04);
    return b;
}

Buffer coinTick() {
    Buffer b = silence(0.09);
    addTone(b, 0, 0.09, 1568, 1568, Wave::Square, 0.35, 0.001, 0.03);
    // Twice the frequency of the first tone, an octave above, and fading sooner.
    addTone(b, 0, 0.09, 3136, 3136, Wave::Sine, 0.2, 0.001, 0.02);
    return b;
}

Buffer coinChime() {
    Buffer b = silence(0.45);
    addTone(b, 0, 0.08, midi(83), midi(83), Wave::Square, 0.35, 0.001, 0.05);
    // Starts 10 ms before the first note ends, so there is no gap between them.
    addTone(b, 0.07, 0.38, midi(88), midi(88), Wave::Square, 0.35, 0.001, 0.12);
    return b;
}

Buffer fanfare() {
    Buffer b = silence(1.3);
    for (const int note : {60, 64, 67, 72}) {
        // A short chord two semitones below the main one leads into it; the long chord ends at
        // 1.29 s, just inside the buffer.
        addTone(b, 0, 0.12, midi(note - 2), midi(note - 2), Wave::Saw, 0.2, 0.005, 0.08);
        addTone(b, 0.14, 1.15, midi(note), midi(note), Wave::Saw, 0.22, 0.01, 0.6);
    }
    addNoise(b, 0.14, 0.3, 3000, 9000, 0.25, 0.001, 0.08, 11); // cymbal
    return b;
}

Buffer jump() {
    Buffer b = silence(0.22);
    addTone(b, 0, 0.2, 320, 980, Wave::Triangle, 0.8, 0.003, 0.12);
    return b;
}

Buffer handDrum() {
    Buffer b = silence(0.45);
    // The falling pitch gives the drum body, and the 50 ms of noise below is the slap.
    addTone(b, 0, 0.42, 210, 85, Wave::Sine, 1.0, 0.001, 0.12);
    addNoise(b, 0, 0.05, 300, 3000, 0.4, 0.0005, 0.015, 13);
    return b;
}

Buffer munching() { // loop: five crunches, each wholly inside the loop
    Buffer b = silence(2.0);
    for (int i = 0; i < 5; ++i) {
        // The last crunch starts at 1.65 s and its second bite ends at 1.91 s, so the loop joins
        // in silence.
        const double at = 0.05 + i * 0.4;
        // Seeds change with i so that no two crunches use the same noise.
        addNoise(b, at, 0.12, 400, 2500, 0.7, 0.004, 0.04, 20 + i);
        addNoise(b, at + 0.18, 0.08, 600, 3500, 0.4, 0.004, 0.03, 40 + i);
        addTone(b, at, 0.1, 140, 110, Wave::Sine, 0.3, 0.003, 0.04);
    }
    return b;
}

Buffer engine() { // loop: every partial completes whole cycles over the 3 s
    const double length = 3.0;
    Buffer b = silence(length);
    const int partials[] = {90, 180, 270, 360, 540}; // cycles per loop: 30 Hz and harmonics
    const double gains[] = {0.5, 0.35, 0.25, 0.15, 0.08};
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kSampleRate;
        double s = 0;
        // No envelope here, since a fade would be heard at every repeat. The 0.17 offsets keep the
        // partials from peaking together and do not disturb the whole cycles.
        for (int k = 0; k < 5; ++k) s += gains[k] * wave(Wave::Triangle, partials[k] * t / length + 0.17 * k);
        // Swings the level between 0.5 and 1; 45 whole cycles keep the pulse seamless too.
        const double throb = 0.75 + 0.25 * std::sin(kTau * 45 * t / length); // 15 Hz pulse
        b[i] = float(s * throb);
    }
    return b;
}

Buffer tune() { // shipping send-off, played once
    Buffer b = silence(7.5);
    const int melody[] = {72, 74, 76, 79, 76, 74, 72, 74, 76, 72, 67, 69, 72, 74, 76, 79, 81, 79, 76, 74, 72};
    const double beat = 0.3;
    for (std::size_t i = 0; i < std::size(melody); ++i) {
        // Notes leave a 15 ms gap before the next; the last is held for four beats, from 6.0 to
        // 7.2 s.
        const double len = (i + 1 == std::size(melody)) ? beat * 4 : beat * 0.95;
        addTone(b, i * beat, len, midi(melody[i]), midi(melody[i]), Wave::Triangle, 0.35, 0.01, 0.35);
    }
    const int bass[] = {48, 55, 53, 55, 48, 55, 53, 43, 48};
    for (std::size_t i = 0; i < std::size(bass); ++i)
        addTone(b, i * beat * 2.4, beat * 2.2, midi(bass[i]), midi(bass[i]), Wave::Sine, 0.35, 0.01, 0.6);
    return b;
}

Buffer pageTurn() {
    Buffer b = silence(0.3);
    // The slow 60 ms attack makes the noise swell like a sweep instead of a hit.
    addNoise(b, 0, 0.28, 800, 6000, 0.8, 0.06, 0.1, 5);
    return b;
}

Buffer beep() {
    Buffer b = silence(0.14);
    // A decay much longer than the note keeps the level nearly flat, still about 89 percent at
    // 0.12 s.
    addTone(b, 0, 0.12, 1000, 1000, Wave::Square, 0.5, 0.002, 1.0);
    return b;
}

Buffer timeOver() {
    Buffer b = silence(1.0);
    addTone(b, 0, 0.35, 392, 392, Wave::Square, 0.45, 0.005, 0.6);
    // Begins exactly where the first note stops and sags slightly in pitch.
    addTone(b, 0.35, 0.6, 262, 250, Wave::Square, 0.45, 0.005, 0.5);
    return b;
}

Buffer dartFire() {
    Buffer b = silence(0.3);
    addNoise(b, 0, 0.25, 500, 7000, 0.9, 0.002, 0.06, 3);
    addTone(b, 0, 0.12, 180, 60, Wave::Sine, 0.7, 0.001, 0.04);
    return b;
}

Buffer gunReady() {
    Buffer b = silence(0.3);
    for (const double at : {0.0, 0.15}) {
        // Both clicks use the same seed, so they sound identical.
        addNoise(b, at, 0.04, 1500, 9000, 0.7, 0.0005, 0.008, 9);
        addTone(b, at, 0.04, 2400, 1800, Wave::Square, 0.2, 0.0005, 0.01);
    }
    return b;
}

Buffer sparkle() {
    Buffer b = silence(0.8);
    const int notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i)
        addTone(b, i * 0.06, 0.5, midi(notes[i]), midi(notes[i]), Wave::Sine, 0.35, 0.002, 0.15);
    return b;
}

Buffer scrub() {
    Buffer b = silence(0.28);
    addNoise(b, 0, 0.26, 1500, 6000, 0.8, 0.09, 0.12, 17);
    return b;
}

Buffer bubbles() {
    Buffer b = silence(1.1);
    for (int i = 0; i < 9; ++i) {
        // Stepping by 5 modulo 7 scatters the pitches without a random source: 350, 800, 620, 440,
        // 890 and so on.
        const double f = 350 + 90 * ((i * 5) % 7);
        addTone(b, i * 0.11, 0.09, f, f * 1.9, Wave::Sine, 0.6, 0.004, 0.04);
    }
    return b;
}

Sound make(std::string name, bool loop, const std::function<Buffer()>& synth) {
    Buffer b = synth();
    // Loops are set to a lower peak than one-shot sounds.
    normalise(b, loop ? 0.6 : 0.8);
    return {std::move(name), loop, std::move(b)};
}

} // namespace

std::vector<Sound> allSounds() {
    return {
        make("click2.mp3", false, click),
        make("button14.mp3", false, buttonPop),
        make("coin.mp3", false, coinTick),
        make("coin07.mp3", false, coinChime),
        make("jyaan.mp3", false, fanfare),
        make("jump02.mp3", false, jump),
        make("hand-drum01.mp3", false, handDrum),
        make("eating2.mp3", true, munching),
        make("Small_car_engine1.mp3", true, engine),
        make("dona3.mp3", false, tune),
        make("pageturn1.mp3", false, pageTurn),
        make("pi.mp3", false, beep),
        make("timeover.mp3", false, timeOver),
        make("gun-fire01.mp3", false, dartFire),
        make("gun-ready01.mp3", false, gunReady),
        make("pika.mp3", false, sparkle),
        make("goshi2.mp3", false, scrub),
        make("buku2.mp3", false, bubbles),
    };
}

} // namespace artgen
