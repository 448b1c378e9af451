/*
 * Turns notes into samples and samples into a WAV file. Add does the synthesis, taking each
 * sample's waveform from Shape and mixing it into what the buffer already holds. LowPass and
 * Normalise then rework the whole buffer in place, so their order relative to Add changes the
 * result. Sums may exceed 1 until Normalise scales them.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace sfx {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Phase counts cycles, not radians, and only its fraction matters: 2.25 gives the same as 0.25.
// Only Noise changes the generator state.
float Shape(Wave wave, float phase, std::uint32_t& noise) {
    float p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(kTwoPi * p);
    case Wave::Square:
        return p < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw:
        return 2.0f * p - 1.0f;
    case Wave::Triangle:
        return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    case Wave::Noise:
        noise = noise * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^23 give 0 to just under 2, which is shifted to -1 up to
        // just under 1.
        return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0;
}

// Writes the low byte first, as WAV requires, whatever the machine's byte order: 0x1234 becomes 34
// 12.
void Put16(std::ofstream& out, std::uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

} // namespace

Buffer Silence(float seconds) {
    return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

void Add(Buffer& buffer, const Note& n) {
    auto first = static_cast<std::size_t>(n.start * kRate);
    auto count = static_cast<std::size_t>(n.length * kRate);
    if (buffer.size() < first + count) buffer.resize(first + count, 0.0f);
    std::uint32_t noise = 0x1234567u;
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kRate;
        float f =
            n.endFrequency > 0 ? n.frequency + (n.endFrequency - n.frequency) * (t / n.length) : n.frequency;
        if (n.vibratoHz > 0) f *= 1.0f + n.vibratoDepth * std::sin(kTwoPi * n.vibratoHz * t);
        // Phase is summed sample by sample, not computed as f * t, so it stays continuous while a
        // slide or vibrato changes f.
        phase += f / kRate;
        float env = 1;
        // With an attack of 0 this test never holds, so there is no division by zero.
        if (t < n.attack) env = t / n.attack;
        float left = n.length - t;
        // A 0.2 s note with a 0.05 s release starts fading at 0.15 s and is at half level at 0.175
        // s.
        if (left < n.release) env *= std::max(0.0f, left / n.release);
        buffer[first + i] += Shape(n.wave, static_cast<float>(phase), noise) * env * n.volume;
    }
}

void LowPass(Buffer& buffer, float cutoffHz) {
    // A lower cut-off gives a smaller a, so y follows the input more slowly; 900 Hz gives about
    // 0.11.
    float rc = 1.0f / (kTwoPi * cutoffHz), dt = 1.0f / kRate, a = dt / (rc + dt);
    float y = 0;
    for (float& s : buffer)
        s = y = y + a * (s - y);
}

void Normalise(Buffer& buffer, float peak) {
    float m = 0;
    for (float s : buffer)
        m = std::max(m, std::fabs(s));
    // A silent or empty buffer is left alone, which avoids dividing by zero. Otherwise quiet
    // buffers are raised as well as loud ones lowered.
    if (m > 0)
        for (float& s : buffer)
            s *= peak / m;
}

bool WriteWav(const std::string& file, const Buffer& buffer) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    auto bytes = static_cast<std::uint32_t>(buffer.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header minus 8 is 36, plus the
    // samples.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    // Clamping keeps the cast in range: 1.5 is written as 32767 and not wrapped to a negative
    // value.
    for (float s : buffer)
        Put16(out, static_cast<std::uint16_t>(
                       static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    return static_cast<bool>(out);
}

float Midi(int note) {
    // Twelve notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

} // namespace sfx
