/*
 * Simulates particles on the CPU and keeps the list of enabled systems. Play resets the cycle and
 * fires the bursts due at time 0; each Simulate step then moves and retires living particles
 * before it emits new ones from bursts and the steady rate. Emission and life are tracked apart:
 * emitting_ ends with the cycle, while playing_ lasts until the last particle is gone. Emit is the
 * single place where particles are born, so the cap holds for bursts, rate and direct calls alike.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"

namespace {

std::vector<ParticleSystem*>& registry() {
    static std::vector<ParticleSystem*> list;
    return list;
}

// Each system draws from its own generator, so effects never disturb the game's seeded sequence.
std::uint32_t nextSeed = 12345;

}  // namespace

ParticleSystem::ParticleSystem() : ParticleSystem(ParticleSettings{}) {}

// The shared seed advances with each construction, so systems with the same settings still get
// different sequences.
ParticleSystem::ParticleSystem(ParticleSettings settings) : settings_(std::move(settings)), random_(nextSeed++) {}

ParticleSystem::~ParticleSystem() { Unregister(); }

const std::vector<ParticleSystem*>& ParticleSystem::active() { return registry(); }

const std::shared_ptr<Texture>& ParticleSystem::defaultTexture() {
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int kSize = 32;
        std::vector<std::uint8_t> pixels(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f, dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Opaque up to half the radius, then falling to 0 at the rim; corners beyond the
                // rim clamp to 0. The smoothstep below softens both ends: r = 0.75 gives a = 0.5
                // and an alpha byte of 128.
                const float a = Math::Clamp01((1.0f - r) * 2.0f);
                std::uint8_t* p = &pixels[(y * kSize + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(std::lround(a * a * (3.0f - 2.0f * a) * 255.0f));
            }
        return Texture::FromRgba(kSize, kSize, std::move(pixels), TextureFilter::Linear);
    }();
    return dot;
}

void ParticleSystem::Play() {
    playing_ = emitting_ = true;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
    // EmitDueBursts stops at the first burst that is not yet due, so the list must be in time
    // order. Sorting here picks up changes made through settings() before Play.
    std::sort(settings_.bursts.begin(), settings_.bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    nextBurst_ = 0;
    EmitDueBursts();
}

void ParticleSystem::Stop(bool clear) {
    playing_ = emitting_ = false;
    if (clear) Clear();
}

float ParticleSystem::Range(Vector2 range) {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return range.x + (range.y - range.x) * d(random_);
}

void ParticleSystem::Emit(int count) {
    // A lowered maxParticles can leave more alive than allowed; room is then 0 rather than
    // negative, and requests beyond the room are dropped, not queued.
    const int room = std::max(0, settings_.maxParticles - particleCount());
    count = std::min(count, room);
    const Transform& t = transform();
    for (int i = 0; i < count; ++i) {
        Vector3 position, direction;
        if (settings_.shape == ParticleShape::Cone) {
            const float around = Range({0.0f, 2.0f * Math::kPi});
            // The square root spreads starts evenly over the disc: a draw of 0.25 lands at half
            // the radius, and that inner disc holds a quarter of the area.
            const float radius = settings_.shapeRadius * std::sqrt(Range({0.0f, 1.0f}));
            position = Vector3(std::cos(around) * radius, std::sin(around) * radius, 0.0f);
            const float tilt = settings_.shapeAngle * Math::kDeg2Rad * std::sqrt(Range({0.0f, 1.0f}));
            // The direction reuses the angle of the start position, so particles fan outwards from
            // the axis instead of crossing it.
            direction =
                Vector3(std::cos(around) * std::sin(tilt), std::sin(around) * std::sin(tilt), std::cos(tilt));
        } else {
            // A uniform z with a uniform angle gives directions spread evenly over the sphere,
            // without crowding at the poles.
            const float z = Range({-1.0f, 1.0f});
            const float around = Range({0.0f, 2.0f * Math::kPi});
            const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = Vector3(std::cos(around) * s, std::sin(around) * s, z);
            // Volume grows with the cube of the radius, so the cube root keeps the ball evenly
            // filled: a draw of 0.125 lands at half the radius.
            position = direction * settings_.shapeRadius * std::cbrt(Range({0.0f, 1.0f}));
        }
        Vector3 velocity = direction * Range(settings_.speed);
        // World-space particles are converted once at birth and no longer follow the object;
        // otherwise they stay in the system's own frame.
        if (settings_.worldSpace) {
            position = t.TransformPoint(position);
            velocity = t.TransformDirection(velocity);
        }
        const float rotation = Range({0.0f, 360.0f});
        particles_.push_back({position, velocity, 0.0f, std::max(0.01f, Range(settings_.lifetime)),
                              Range(settings_.size), rotation, Range(settings_.rotationSpeed)});
    }
}

void ParticleSystem::EmitDueBursts() {
    while (nextBurst_ < settings_.bursts.size() && settings_.bursts[nextBurst_].time <= cycleTime_)
        Emit(settings_.bursts[nextBurst_++].count);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Dividing keeps the factor between 0 and 1 for any non-negative drag, so a long step cannot
    // reverse the velocity: drag 2 over 0.5 s keeps half.
    const float keep = 1.0f / (1.0f + settings_.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + settings_.gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        cycleTime_ += dt;
        EmitDueBursts();
        // The fraction carries over to later steps, so low rates still emit: at 10 per second and
        // 0.03 s steps the carry reaches 1.2 on the fourth step, which emits one and keeps 0.2.
        rateCarry_ += settings_.rateOverTime * dt;
        const int due = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(due);
        Emit(due);
        if (cycleTime_ >= settings_.duration) {
            if (settings_.loop && settings_.duration > 0.0f) {
                // The overshoot is kept so that loops hold their timing: 1.05 s into a 1 s cycle
                // restarts at 0.05 s, and bursts due by then fire in this same step.
                cycleTime_ = std::fmod(cycleTime_, settings_.duration);
                nextBurst_ = 0;
                EmitDueBursts();
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    if (!registered_) {
        registry().push_back(this);
        registered_ = true;
    }
    if (settings_.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
    Unregister();
}

void ParticleSystem::Unregister() {
    if (!registered_) return;
    std::erase(registry(), this);
    registered_ = false;
}
