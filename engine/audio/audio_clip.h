#pragma once
// eng::AudioClip: a decoded sound, made by the audio device and shared by everything that plays it. The device
// owns the samples: a clip stays playable while the device is open and keeps it in its cache; once the device
// closes or unloads its clips, the clip reads as unloaded and the device refuses to play it. Holding a clip
// past that point is safe, only useless.
#include <string>

struct Mix_Chunk;

namespace eng {

class AudioClip {
public:
    // The cache key the clip was loaded under: the file's path.
    const std::string& Name() const { return m_name; }
    // Playing time of one pass, in seconds, at the device's output rate.
    float LengthSeconds() const { return m_lengthSeconds; }
    bool IsLoaded() const { return m_chunk != nullptr; }

private:
    friend class AudioDevice;

    std::string m_name;
    float m_lengthSeconds = 0.0f;
    Mix_Chunk* m_chunk = nullptr;
};

}  // namespace eng
