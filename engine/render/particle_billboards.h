#pragma once
// The particles of a ParticleSystem, worked out from its settings and its play clock alone, so a system keeps
// no per-particle state and every run of the same frames shows the same particles.
//
// Particle k is born at k / rateOverTime seconds into the play (while the play is within `duration`, or for
// ever when looping) and lives `startLifetime` seconds, flying from the object's current world position at
// `startSpeed` along a direction of its own within 30 degrees of the object's up. It has `startSize` and
// `startColor`, its alpha fading linearly to 0 over its life. Only the newest `maxParticles` live at once.
#include "engine/render/renderer.h"

#include <vector>

namespace eng {

class ParticleSystem;

// Replaces `out` with the live particles of `system` (none when it is not playing), oldest first.
void ParticleBillboards(const ParticleSystem& system, std::vector<Billboard>& out);

}  // namespace eng
