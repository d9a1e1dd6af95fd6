/*
 * Computes a system's live particles afresh on each call from its settings and play time. It first
 * narrows the birth numbers to the range that can still be alive, then derives each particle's
 * direction from a hash of its number and its position and alpha from its age.
 */
#include "engine/render/particle_billboards.h"

#include "engine/render/particle_system.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace eng {
namespace {

constexpr float kConeDegrees = 30.0f;

// Two numbers in [0, 1) of particle `k`, the same in every run.
Vector2 Hash(std::uint64_t k) {
    // Without the added constant, particle 0 would stay 0 through every mixing step.
    std::uint64_t x = k * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    // Each number takes its own 24 bits, which a float holds exactly, so the largest result stays
    // below 1.
    return {static_cast<float>(x & 0xFFFFFFu) / 16777216.0f, static_cast<float>((x >> 24) & 0xFFFFFFu) / 16777216.0f};
}

// A direction within the cone about +y, spread evenly over the cone's cap.
Vector3 ConeDirection(Vector2 h) {
    const float cosMax = std::cos(kConeDegrees * std::numbers::pi_v<float> / 180.0f);
    // Equal steps in the cosine cover equal areas of the cap. With h.x = 0.5 the cosine is about
    // 0.933, some 21 degrees off the axis, not 15.
    const float cosTheta = 1.0f - h.x * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = h.y * 2.0f * std::numbers::pi_v<float>;
    return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

}  // namespace

void ParticleBillboards(const ParticleSystem& system, std::vector<Billboard>& out) {
    out.clear();
    const Transform* transform = system.GetTransform();
    const float rate = system.RateOverTime();
    const float lifetime = system.StartLifetime();
    if (!system.IsPlaying() || !transform || rate <= 0.0f || lifetime <= 0.0f || system.MaxParticles() <= 0) return;

    const double time = system.PlayTime();
    // Births up to now, and up to the end of emission for a system that does not loop.
    double lastBirth = std::floor(time * rate);
    // A birth exactly at the end is excluded: duration 1 at rate 10 stops at particle 9.
    if (!system.Looping()) lastBirth = std::min(lastBirth, std::ceil(system.Duration() * rate) - 1.0);
    // At time 2.55, rate 10 and lifetime 1, particles 16 to 25 are alive; a limit of 4 then raises
    // the first to 22.
    double firstBirth = std::max(0.0, std::floor((time - lifetime) * rate) + 1.0);
    firstBirth = std::max(firstBirth, lastBirth - system.MaxParticles() + 1.0);
    if (lastBirth < firstBirth) return;

    const Vector3 origin = transform->Position();
    const Quaternion rotation = transform->Rotation();
    const Color color = system.StartColor();
    out.reserve(static_cast<std::size_t>(lastBirth - firstBirth + 1.0));
    for (double k = firstBirth; k <= lastBirth; k += 1.0) {
        const float age = static_cast<float>(time - k / rate);
        // Rounding can put a particle at either end of the range just outside its life.
        if (age < 0.0f || age >= lifetime) continue;
        const Vector3 direction = Rotate(rotation, ConeDirection(Hash(static_cast<std::uint64_t>(k))));
        Color faded = color;
        faded.a *= 1.0f - age / lifetime;
        out.push_back({origin + direction * (system.StartSpeed() * age), system.StartSize(), faded});
    }
}

}  // namespace eng
