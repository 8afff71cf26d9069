// Music: a four-bar tune on a chord progression (pad, bass, melody, light drums) that
// loops seamlessly: note tails that run past the end are folded back onto the start.
// Effects: a short bright click, a low detuned buzz, bells, arpeggios and short phrases.
// Clips: a tune made from the clip's seed with spoken words over it; the tune ducks
// under the voice so every word is clear.
#include "host/content/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "host/content/Speech.h"

namespace host {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Tune {
    double bpm;
    int root;          // MIDI note of the key's tonic
    int chords[4];     // scale degree (0-based) of each bar's chord, major scale
    int bars;          // bars of four beats
    int lead;          // 0 triangle, 1 soft square, 2 sine with an octave
    uint32_t seed;
};

// One row per music file (SoundSpec::tune). Lengths: bars * 4 * 60 / bpm seconds.
const Tune kTunes[] = {
    {112, 60, {0, 5, 3, 4}, 5, 0, 11},  // menu: C major, I vi IV V, 10.7 s
    {104, 62, {0, 3, 4, 0}, 4, 2, 23},  // game selection: D major, 9.2 s
    {120, 65, {0, 4, 5, 3}, 5, 1, 37},  // 602: F major, 10 s
    {96, 57, {0, 5, 1, 4}, 4, 2, 41},   // 665: A major, 10 s
    {126, 64, {0, 3, 0, 4}, 6, 0, 53},  // 666: E major, 11.4 s
    {100, 67, {0, 2, 3, 4}, 4, 1, 67},  // 667: G major, 9.6 s
};

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 1u) {}
    uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    double unit() { return double(next() >> 8) / double(1u << 24); }  // [0, 1)
    double noise() { return unit() * 2 - 1; }

private:
    uint32_t s_;
};

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

int scaleNote(int root, int degree) {
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    const int inScale = degree - octave * 7;
    return root + 12 * octave + kMajor[inScale];
}

double exactWave(int shape, double phase) {  // phase in cycles
    const double p = phase - std::floor(phase);
    switch (shape) {
        case 0: return 4 * std::fabs(p - 0.5) - 1;  // triangle
        case 1: {                                      // square, rounded by a few harmonics
            double v = 0;
            for (int k = 1; k <= 7; k += 2) v += std::sin(2 * kPi * k * p) / k;
            return v * 0.9;
        }
        default: return 0.8 * std::sin(2 * kPi * p) + 0.2 * std::sin(4 * kPi * p);
    }
}

// One cycle of each wave shape, looked up with linear interpolation: the notes of a
// pack's thousand clips would otherwise spend most of the build in sin().
constexpr int kTableSize = 4096;
struct WaveTables {
    double v[3][kTableSize + 1];
    WaveTables() {
        for (int shape = 0; shape < 3; ++shape)
            for (int i = 0; i <= kTableSize; ++i) v[shape][i] = exactWave(shape, double(i) / kTableSize);
    }
};

double wave(int shape, double phase) {
    static const WaveTables tables;
    const double p = (phase - std::floor(phase)) * kTableSize;
    const int i = std::min(kTableSize - 1, int(p));
    const double* row = tables.v[std::clamp(shape, 0, 2)];
    return row[i] + (row[i + 1] - row[i]) * (p - double(i));
}

class Mix {
public:
    explicit Mix(size_t length) : buf_(length, 0.0) {}
    // Adds a sample at index i, folded into the loop.
    void add(size_t i, double v) { buf_[i % buf_.size()] += v; }
    size_t size() const { return buf_.size(); }
    std::vector<double>& data() { return buf_; }

    // A note with a short attack and an exponential decay, released at `seconds`. The
    // loop is kept to plain arithmetic on raw pointers: it runs for every sample of every
    // note of about a thousand clips, also in unoptimized and sanitizer builds.
    void note(double start, double seconds, double hz, double amp, int shape, double decay) {
        static const WaveTables tables;
        const double* table = tables.v[std::clamp(shape, 0, 2)];
        double* buf = buf_.data();
        const size_t len = buf_.size();
        const double release = 0.06;
        const size_t n = size_t((seconds + release) * kSampleRate);
        const size_t attack = size_t(0.008 * kSampleRate), held = size_t(seconds * kSampleRate);
        const double fallStep = std::exp(-decay / kSampleRate);  // the decay, one sample at a time
        const double step = hz / kSampleRate;
        double fall = amp, phase = 0;
        size_t at = size_t(start * kSampleRate) % len;
        for (size_t k = 0; k < n; ++k) {
            double env = fall;
            if (k < attack) env *= double(k) / double(attack);
            if (k > held) {
                const double left = 1.0 - double(k - held) / (release * kSampleRate);
                env *= left > 0 ? left : 0;
            }
            const double p = phase * kTableSize;
            const int i = int(p);
            buf[at] += env * (table[i] + (table[i + 1] - table[i]) * (p - double(i)));
            fall *= fallStep;
            phase += step;
            if (phase >= 1.0) phase -= 1.0;
            if (++at == len) at = 0;
        }
    }

private:
    std::vector<double> buf_;
};

void kick(Mix& m, double start) {
    const size_t s0 = size_t(start * kSampleRate), n = size_t(0.16 * kSampleRate);
    double phase = 0;
    for (size_t k = 0; k < n; ++k) {
        const double t = double(k) / kSampleRate;
        const double hz = 50 + 90 * std::exp(-t * 30);
        phase += hz / kSampleRate;
        m.add(s0 + k, 0.45 * std::exp(-t * 22) * std::sin(2 * kPi * phase));
    }
}

void hat(Mix& m, double start, Rng& rng, double amp) {
    const size_t s0 = size_t(start * kSampleRate), n = size_t(0.05 * kSampleRate);
    double previous = 0;
    for (size_t k = 0; k < n; ++k) {
        const double t = double(k) / kSampleRate;
        const double white = rng.noise();
        m.add(s0 + k, amp * std::exp(-t * 90) * (white - previous) * 0.5);  // high-passed noise
        previous = white;
    }
}

void snare(Mix& m, double start, Rng& rng) {
    const size_t s0 = size_t(start * kSampleRate), n = size_t(0.14 * kSampleRate);
    for (size_t k = 0; k < n; ++k) {
        const double t = double(k) / kSampleRate;
        m.add(s0 + k, std::exp(-t * 30) * (0.12 * rng.noise() + 0.12 * std::sin(2 * kPi * 185 * t)));
    }
}

std::vector<double> music(const Tune& tune) {
    const double beat = 60.0 / tune.bpm;
    const int beats = tune.bars * 4;
    Mix m(size_t(std::lround(beats * beat * kSampleRate)));
    Rng rng(tune.seed);

    // The melody of two bars is made once and played with a varied ending, so the tune
    // has a phrase that comes back.
    struct Step { bool play; int degree; };
    std::vector<Step> phrase;
    int degree = 7;  // an octave above the tonic
    for (int i = 0; i < 16; ++i) {
        const bool play = (i % 4 == 0) || rng.unit() < 0.62;
        degree = std::clamp(degree + int(rng.next() % 5) - 2, 2, 13);
        phrase.push_back({play, degree});
    }

    for (int bar = 0; bar < tune.bars; ++bar) {
        const int chord = tune.chords[bar % 4];
        const double barStart = bar * 4 * beat;
        // Pad: the triad held over the bar.
        for (int v = 0; v < 3; ++v)
            m.note(barStart, 4 * beat - 0.05, midiHz(scaleNote(tune.root - 12, chord + 2 * v)), 0.05, 2, 0.25);
        // Bass: the chord's root on every beat, the fifth on the last.
        for (int b = 0; b < 4; ++b) {
            const int d = b == 3 ? chord + 4 : chord;
            m.note(barStart + b * beat, beat * 0.8, midiHz(scaleNote(tune.root - 24, d)), 0.22, 0, 3.0);
        }
        // Melody: eighth notes of the phrase, pulled to the chord on strong beats.
        for (int e = 0; e < 8; ++e) {
            Step step = phrase[(bar % 2) * 8 + e];
            if (bar == tune.bars - 1 && e >= 4) step.degree = 7 + (e == 7 ? 0 : 2 * (7 - e));  // close on the tonic
            if (!step.play) continue;
            int d = step.degree;
            if (e % 2 == 0) {  // nearest chord tone
                const int base = chord + 7 * ((d - chord) / 7);
                const int options[3] = {base, base + 2, base + 4};
                d = *std::min_element(options, options + 3, [d](int a, int b) { return std::abs(a - d) < std::abs(b - d); });
            }
            m.note(barStart + e * beat / 2, beat / 2 * 0.9, midiHz(scaleNote(tune.root, d)), 0.16, tune.lead, 2.5);
        }
        // Drums.
        for (int b = 0; b < 4; ++b) {
            const double t = barStart + b * beat;
            if (b % 2 == 0) kick(m, t);
            else snare(m, t, rng);
            hat(m, t + beat / 2, rng, 0.18);
            hat(m, t, rng, 0.08);
        }
    }
    return std::move(m.data());
}

std::vector<double> click() {
    std::vector<double> out(size_t(0.15 * kSampleRate));
    Rng rng(7);
    for (size_t k = 0; k < out.size(); ++k) {
        const double t = double(k) / kSampleRate;
        const double tone = 0.7 * std::sin(2 * kPi * (1400 * t - 2000 * t * t)) + 0.3 * std::sin(2 * kPi * 2600 * t);
        const double snap = t < 0.004 ? rng.noise() * (1 - t / 0.004) : 0.0;
        const double tail = std::max(0.0, 1.0 - t / 0.15);
        out[k] = (tone * std::exp(-t * 45) + 0.5 * snap) * tail;
    }
    return out;
}

std::vector<double> buzz() {
    std::vector<double> out(size_t(0.4 * kSampleRate));
    double low = 0;
    for (size_t k = 0; k < out.size(); ++k) {
        const double t = double(k) / kSampleRate;
        auto saw = [](double phase) { return 2 * (phase - std::floor(phase)) - 1; };
        const double raw = 0.5 * saw(98 * t) + 0.5 * saw(103.5 * t) + 0.3 * wave(1, 49 * t);
        low += (raw - low) * 0.18;  // one-pole low-pass: a dull buzz, not a rasp
        double env = std::min(1.0, t / 0.01);
        if (t > 0.3) env *= std::max(0.0, 1.0 - (t - 0.3) / 0.1);
        out[k] = low * env;
    }
    return out;
}

// Notes played one after another: (MIDI note, beats) at `bpm`, with a light pad under
// them when `pad` is set.
std::vector<double> phrase(const std::vector<std::pair<int, double>>& notes, double bpm, int shape, bool pad) {
    const double beat = 60.0 / bpm;
    double total = 0;
    for (const auto& n : notes) total += n.second * beat;
    Mix m(size_t((total + 0.15) * kSampleRate));
    double t = 0;
    for (const auto& [note, beats] : notes) {
        const double len = beats * beat;
        if (note > 0) {
            m.note(t, len * 0.92, midiHz(note), 0.3, shape, 1.5);
            if (pad) m.note(t, len * 0.92, midiHz(note - 12), 0.12, 2, 1.0);
        }
        t += len;
    }
    return std::move(m.data());
}

std::vector<double> bells(const std::vector<int>& notes, double gap, double ring) {
    Mix m(size_t((gap * double(notes.size()) + ring) * kSampleRate));
    for (size_t i = 0; i < notes.size(); ++i) {
        const double start = gap * double(i);
        m.note(start, ring, midiHz(notes[i]), 0.3, 2, 6.0);
        m.note(start, ring * 0.6, midiHz(notes[i] + 19), 0.06, 2, 9.0);  // a bright partial
    }
    return std::move(m.data());
}

std::vector<double> effect(SoundKind kind) {
    switch (kind) {
        case SoundKind::Coin: return bells({88, 95}, 0.08, 0.35);
        case SoundKind::Ding: return bells({72, 76, 79, 84}, 0.07, 0.45);
        case SoundKind::Thud: return phrase({{52, 1}, {47, 1.5}}, 200, 1, false);
        case SoundKind::Fanfare:
            return phrase({{67, 0.5}, {67, 0.5}, {67, 0.5}, {72, 1.5}, {76, 0.5}, {74, 0.5}, {72, 0.5}, {79, 2}},
                          150, 1, true);
        case SoundKind::Sad: return phrase({{67, 1}, {66, 1}, {65, 1}, {64, 2.5}}, 110, 0, true);
        default: return {};
    }
}

// A tune of its own for each clip seed: tempo, key, chords and lead voice from the seed.
Tune clipTune(uint32_t seed, double seconds) {
    static const int kProgressions[][4] = {{0, 5, 3, 4}, {0, 3, 4, 0}, {0, 4, 5, 3}, {0, 5, 1, 4},
                                           {0, 3, 0, 4}, {0, 2, 3, 4}, {5, 3, 0, 4}, {0, 1, 3, 4}};
    Rng rng(seed * 7919u + 13u);
    Tune t{};
    t.bpm = 92 + double(rng.next() % 40);
    t.root = 55 + int(rng.next() % 12);
    const int* p = kProgressions[rng.next() % 8];
    std::copy(p, p + 4, t.chords);
    t.lead = int(rng.next() % 3);
    t.seed = seed;
    const double bar = 4 * 60.0 / t.bpm;
    t.bars = std::max(1, int(std::ceil(seconds / bar - 1e-9)));
    return t;
}

// The tune with the voice laid over it at the given starts; the tune is ducked to a
// quarter while the voice speaks.
std::vector<double> clip(const SoundSpec& sound, std::string* error) {
    std::vector<double> voice;
    // Faster speech when the words would not end in time at the normal rate.
    const double start = 0.8, margin = 0.4;
    for (int rate : {150, 175, 200}) {
        if (!speak(sound.speech, rate, kSampleRate, &voice, error)) return {};
        if (start + double(voice.size()) / kSampleRate + margin <= sound.speakBy) break;
    }
    const double voiceSeconds = double(voice.size()) / kSampleRate;
    if (start + voiceSeconds + margin > sound.speakBy) {
        if (error) *error = "the words take " + std::to_string(voiceSeconds) + " s, longer than the listening time";
        return {};
    }
    const Tune tune = clipTune(sound.seed, std::max(sound.seconds, sound.speakBy));
    std::vector<double> out = music(tune);
    if (!sound.loops) out.resize(size_t(sound.seconds * kSampleRate), 0.0);

    // Say it twice when there is time: once early, once more before the time is up.
    std::vector<double> starts = {start};
    const double again = start + voiceSeconds + 1.2;
    if (again + voiceSeconds + margin <= sound.speakBy) starts.push_back(again);

    // Duck envelope: 1 outside the voice, 0.25 under it, with 0.15 s ramps.
    std::vector<double> duck(out.size(), 1.0);
    const double ramp = 0.15 * kSampleRate;
    for (double s : starts) {
        const double a = s * kSampleRate, b = a + double(voice.size());
        const size_t from = size_t(std::max(0.0, a - ramp));
        const size_t to = std::min(duck.size(), size_t(b + ramp) + 1);
        for (size_t i = from; i < to; ++i) {
            const double x = double(i);
            double g = 0.25;
            if (x < a) g = 1.0 - 0.75 * (x - (a - ramp)) / ramp;
            else if (x > b) g = 0.25 + 0.75 * (x - b) / ramp;
            if (g < duck[i]) duck[i] = g;
        }
    }
    double musicPeak = 0;
    for (double v : out) musicPeak = std::max(musicPeak, std::fabs(v));
    const double musicGain = musicPeak > 0 ? 0.45 / musicPeak : 0;
    double voicePeak = 0;
    for (double v : voice) voicePeak = std::max(voicePeak, std::fabs(v));
    const double voiceGain = voicePeak > 0 ? 0.8 / voicePeak : 0;
    for (size_t i = 0; i < out.size(); ++i) out[i] *= musicGain * duck[i];
    for (double s : starts) {
        const size_t a = size_t(s * kSampleRate);
        for (size_t k = 0; k < voice.size() && a + k < out.size(); ++k) out[a + k] += voiceGain * voice[k];
    }
    if (!sound.loops) {  // fade out over the last half second
        const size_t fade = std::min(out.size(), size_t(0.5 * kSampleRate));
        for (size_t k = 0; k < fade; ++k) out[out.size() - 1 - k] *= double(k) / double(fade);
    }
    return out;
}

std::vector<int16_t> toPcm(const std::vector<double>& in, double peakLevel) {
    double peak = 0;
    for (double v : in) peak = std::max(peak, std::fabs(v));
    const double gain = peak > 0 ? peakLevel / peak : 0;
    std::vector<int16_t> out(in.size());
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = int16_t(std::lround(std::clamp(in[i] * gain, -1.0, 1.0) * 32767.0));
    return out;
}

}  // namespace

std::vector<int16_t> synthesize(const SoundSpec& sound, std::string* error) {
    switch (sound.kind) {
        case SoundKind::Music: {
            const int count = int(sizeof(kTunes) / sizeof(kTunes[0]));
            return toPcm(music(kTunes[std::clamp(sound.tune, 0, count - 1)]), 0.8);
        }
        case SoundKind::Click: return toPcm(click(), 0.7);
        case SoundKind::Buzz: return toPcm(buzz(), 0.7);
        case SoundKind::Coin:
        case SoundKind::Ding:
        case SoundKind::Thud:
        case SoundKind::Fanfare:
        case SoundKind::Sad: return toPcm(effect(sound.kind), 0.7);
        case SoundKind::Clip: {
            const std::vector<double> samples = clip(sound, error);
            if (samples.empty()) return {};
            return toPcm(samples, 0.85);
        }
    }
    return {};
}

}  // namespace host
