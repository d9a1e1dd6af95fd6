#pragma once
// Sound files for audio tests: a 16-bit PCM WAV of a sine tone, of an exact length, built in memory. WAV needs no
// encoder, and at the audio device's own rate and channel count its clip length is exact.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace test_support {

inline std::string MakeWav(double seconds, int rate = 44100, int channels = 2, double frequency = 440.0) {
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::string out;
    auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    out += "RIFF";
    put(36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * channels * 2), 4);
    put(static_cast<std::uint32_t>(channels * 2), 2);
    put(16, 2);
    out += "data";
    put(dataBytes, 4);
    for (std::uint32_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / rate;
        const auto sample =
            static_cast<std::int16_t>(std::lround(8000.0 * std::sin(2.0 * std::numbers::pi * frequency * t)));
        for (int c = 0; c < channels; ++c) put(static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

}  // namespace test_support
