#include "sounds.h"

namespace sfx {
namespace {

Buffer Click() {
    Buffer b;
    Add(b, {Wave::Sine, 1800, 900, 0, 0.04f, 0.8f, 0.001f, 0.03f});
    Add(b, {Wave::Noise, 0, 0, 0, 0.01f, 0.2f, 0.0005f, 0.008f});
    Normalise(b, 0.7f);
    return b;
}

// The refusal of a tap: two short low buzzes falling a semitone, softer than the click so a refused
// tap reads as "not now", not as an error.
Buffer Denied() {
    Buffer b;
    Add(b, {Wave::Triangle, Midi(50), 0, 0, 0.09f, 0.6f, 0.004f, 0.04f});
    Add(b, {Wave::Square, Midi(50), 0, 0, 0.09f, 0.08f, 0.004f, 0.04f});
    Add(b, {Wave::Triangle, Midi(49), Midi(47), 0.12f, 0.16f, 0.6f, 0.004f, 0.1f});
    Add(b, {Wave::Square, Midi(49), Midi(47), 0.12f, 0.16f, 0.08f, 0.004f, 0.1f});
    LowPass(b, 1400);
    Normalise(b, 0.55f);
    return b;
}

// A whole number of cycles of every part, so the loop point does not click.
Buffer BeeBuzz() {
    // In this one second the parts make 220 and 222 cycles and their vibratos 6 and 5; a new
    // length or pitch must keep these whole. Attack and release are 0, since a fade would be heard
    // at every repeat.
    Buffer b = Silence(1.0f);
    Add(b, {Wave::Saw, 220, 0, 0, 1.0f, 0.5f, 0, 0, 6, 0.02f});
    Add(b, {Wave::Saw, 222, 0, 0, 1.0f, 0.3f, 0, 0, 5, 0.015f});
    LowPass(b, 1800);
    Normalise(b, 0.5f);
    return b;
}

Buffer Win() {
    Buffer b;
    const int melody[] = {72, 76, 79, 84};
    // Notes start 0.12 s apart but last 0.14 s, so they overlap slightly. The last starts at 0.36
    // s, together with the high sine below.
    for (int i = 0; i < 4; ++i)
        Add(b, {Wave::Triangle, Midi(melody[i]), 0, i * 0.12f, i == 3 ? 0.6f : 0.14f, 0.5f, 0.005f, 0.08f});
    Add(b, {Wave::Sine, Midi(88), 0, 0.36f, 0.5f, 0.2f, 0.01f, 0.3f});
    Normalise(b, 0.8f);
    return b;
}

// A slow sigh down a minor third: soft triangle tones with a sine an octave above, the last one sagging
// and wavering. Its loudness sits under the win jingle's: losing should not shout at the player.
Buffer Lose() {
    Buffer b;
    const int melody[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        const bool last = i == 2;
        const float start = i * 0.28f, length = last ? 0.8f : 0.26f;
        const float slide = last ? Midi(60) : 0;
        Add(b, {Wave::Triangle, Midi(melody[i]), slide, start, length, 0.5f, 0.02f, last ? 0.45f : 0.08f,
                last ? 5.0f : 0, last ? 0.012f : 0});
        Add(b,
            {Wave::Sine, Midi(melody[i] + 12), slide * 2, start, length, 0.12f, 0.02f, last ? 0.45f : 0.08f});
    }
    LowPass(b, 1800);
    Normalise(b, 0.7f);
    return b;
}

// One grain of pencil on paper: a few milliseconds of band-limited noise. The pen plays one per stretch
// of ink, so the scratch follows the speed of the finger and a resting finger is silent.
Buffer Draw() {
    Buffer b;
    Add(b, {Wave::Noise, 0, 0, 0, 0.05f, 1.0f, 0.004f, 0.04f});
    LowPass(b, 3500);
    Add(b, {Wave::Triangle, 1400, 900, 0, 0.03f, 0.08f, 0.002f, 0.025f});
    Normalise(b, 0.35f);
    return b;
}

Buffer StarPop(int step) {
    Buffer b;
    // Steps 0, 1 and 2 give notes 76, 80 and 84, so each star sounds four semitones higher.
    float base = Midi(76 + step * 4);
    Add(b, {Wave::Sine, base * 0.5f, base * 1.5f, 0, 0.12f, 0.7f, 0.002f, 0.06f});
    Add(b, {Wave::Triangle, base * 2, 0, 0.03f, 0.18f, 0.25f, 0.005f, 0.15f});
    Normalise(b, 0.75f);
    return b;
}

Buffer Explosion() {
    Buffer b;
    Add(b, {Wave::Noise, 0, 0, 0, 0.9f, 1.0f, 0.002f, 0.85f});
    // Filtering comes before the sine is added, so it dulls only the noise and leaves the low
    // sweep untouched.
    LowPass(b, 900);
    Add(b, {Wave::Sine, 90, 30, 0, 0.6f, 0.8f, 0.002f, 0.5f});
    Normalise(b, 0.9f);
    return b;
}

// A four-bar loop at `bpm`: bass on the beat, a melody on eighths over a chord progression.
Buffer MusicLoop(int bpm, const std::vector<int>& roots, const std::vector<int>& melody, Wave lead) {
    // At 100 bpm a beat is 0.6 s, so four roots, one per bar of four beats, give a loop of 9.6 s.
    float beat = 60.0f / static_cast<float>(bpm);
    float bars = static_cast<float>(roots.size());
    Buffer b = Silence(bars * 4 * beat);
    for (std::size_t bar = 0; bar < roots.size(); ++bar)
        for (int q = 0; q < 4; ++q)
            Add(b, {Wave::Triangle, Midi(roots[bar] - 12), 0, (bar * 4 + q) * beat, beat * 0.9f, 0.35f, 0.01f,
                    0.1f});
    // Each entry takes half a beat and 0 is a rest that still uses its slot. A bar holds eight
    // entries, so four roots go with 32.
    for (std::size_t i = 0; i < melody.size(); ++i)
        if (melody[i] > 0)
            Add(b, {lead, Midi(melody[i]), 0, i * beat / 2, beat * 0.45f, 0.18f, 0.01f, 0.08f});
    // Add grows the buffer when a note runs past the end, and this cuts it back so the loop keeps
    // time.
    b.resize(static_cast<std::size_t>(bars * 4 * beat * kRate)); // exact loop length
    Normalise(b, 0.6f);
    return b;
}

} // namespace

std::vector<Sound> AllSounds() {
    return {
        {"click", Click},
        {"denied", Denied},
        {"bee_buzz", BeeBuzz},
        {"win", Win},
        {"lose", Lose},
        {"draw", Draw},
        {"star_1", [] { return StarPop(0); }},
        {"star_2", [] { return StarPop(1); }},
        {"star_3", [] { return StarPop(2); }},
        {"explosion", Explosion},
        {"music_home",
         [] {
             return MusicLoop(100, {60, 57, 65, 67},
                              {72, 0,  76, 79, 76, 0,  72, 0, 69, 72, 76, 0,  74, 72, 69, 0,
                               65, 69, 72, 0,  77, 76, 74, 0, 74, 0,  71, 74, 79, 0,  77, 74},
                              Wave::Sine);
         }},
        {"music_play",
         [] {
             return MusicLoop(128, {62, 62, 58, 60},
                              {74, 74, 0,  77, 74, 0, 72, 69, 74, 0,  77, 79, 81, 0, 79, 77,
                               70, 0,  74, 77, 82, 0, 81, 77, 72, 76, 79, 0,  76, 0, 72, 0},
                              Wave::Square);
         }},
    };
}

} // namespace sfx
