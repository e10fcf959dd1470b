#pragma once
// Small particle effects (exhaust puffs, hit sparks, coin sparkles): particles are born in bursts or at a
// steady rate, fly with a start speed under gravity and drag, and change colour and size over their life.
// Every system in view is drawn as camera-facing quads in one batch per blend mode.
//
// Play starts an emission cycle (again, when already playing: a new hit gets its own burst while the sparks
// of the last one still fly); Stop ends emission and lets living particles fade unless asked to clear them.
// Deactivating the object clears the particles. Simulation runs on the scaled clock.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

class Texture;

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
};

// Where particles start and which way they fly, in the system's own frame.
enum class ParticleShape {
    Cone,    // a disc of `shapeRadius` facing +z, directions within `shapeAngle` of +z
    Sphere,  // inside a ball of `shapeRadius`, any direction
};

struct ParticleSettings {
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    // Ranges: a value drawn uniformly between x and y for each particle.
    Vector2 lifetime{0.6f, 1.0f};
    Vector2 speed{1.0f, 2.0f};
    Vector2 size{0.3f, 0.5f};
    Vector2 rotationSpeed{0.0f, 0.0f};  // degrees per second
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float endSizeScale = 1.0f;  // size at the end of life, as a share of the start size
    Vector3 gravity{0.0f, -3.0f, 0.0f};
    float drag = 0.0f;  // share of the velocity lost per second
    float rateOverTime = 0.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;
    float shapeRadius = 0.1f;
    int maxParticles = 256;
    bool worldSpace = true;  // false: particles move with the object
    BlendMode blend = BlendMode::Alpha;
    std::shared_ptr<Texture> texture;  // null: a soft round dot
};

class ParticleSystem : public Behaviour {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        float rotationSpeed;
    };

    ParticleSystem();
    explicit ParticleSystem(ParticleSettings settings);
    ~ParticleSystem() override;

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Spawns particles at once, playing or not.
    void Emit(int count);

    // From Play until Stop, or until a non-looping cycle has ended and its last particle died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Every system that is active and enabled.
    static const std::vector<ParticleSystem*>& active();
    // The soft dot drawn when a system has no texture.
    static const std::shared_ptr<Texture>& defaultTexture();

    // Advances the simulation; Update calls this with the frame's scaled time.
    void Simulate(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Unregister();
    float Range(Vector2 range);
    void EmitDueBursts();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::minstd_rand random_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;
    std::size_t nextBurst_ = 0;
    bool registered_ = false;
};
