#pragma once
// A tiny offline synthesiser: oscillators, envelopes and a mono 16-bit WAV writer. Everything is
// deterministic (the noise generator has a fixed seed), so every build produces the same files.

#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

inline constexpr int kRate = 44100;

/// Mono samples in -1..1.
using Buffer = std::vector<float>;

/// Oscillator shapes.
enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// One note: shape, pitch (Hz, optionally sliding to `endFrequency`), and an attack/decay envelope.
struct Note {
    Wave wave = Wave::Sine;
    float frequency = 440;
    float endFrequency = 0; // 0: no slide
    float start = 0;        // seconds into the buffer
    float length = 0.2f;    // seconds
    float volume = 0.5f;
    float attack = 0.005f;                 // seconds
    float release = 0.05f;                 // seconds of fade at the end
    float vibratoHz = 0, vibratoDepth = 0; // depth as a fraction of the frequency
};

/// An empty buffer of `seconds`.
Buffer Silence(float seconds);
/// Adds a note into the buffer (grows it when the note runs past the end).
void Add(Buffer& buffer, const Note& note);
/// One-pole low-pass filter with the given cut-off.
void LowPass(Buffer& buffer, float cutoffHz);
/// Scales so the loudest sample reaches `peak`.
void Normalise(Buffer& buffer, float peak);
/// Writes a mono 16-bit PCM WAV; false when the file cannot be written.
bool WriteWav(const std::string& file, const Buffer& buffer);
/// The frequency of a MIDI note number (69 = A4 = 440 Hz).
float Midi(int note);

} // namespace sfx
