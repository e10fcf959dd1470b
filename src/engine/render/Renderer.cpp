/*
 * Turns the active cameras' view of the scene into device draw calls, one frame per Render call.
 * For each camera the renderers are culled into draw items, the shadow volume is fitted around the
 * visible ones, and the items are cut into batches whose instance data share one upload. The
 * shadow pass, meshes, particles and world sprites then draw from that, and the screen sprites
 * follow after the last camera. All steps share one FrameState, whose lists are refilled per
 * camera, so the order inside RenderCamera matters: batches point into the item lists and count on
 * the instance layout.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"

namespace {

// A buffer refilled every frame.
struct DynamicBuffer {
    // Passed to the device at creation and again at each update, so it has to stay the same for
    // the buffer's whole life.
    BufferKind kind;
    GpuObject<BufferHandle> gpu;

    // Replaces the contents and returns the handle to draw with. The buffer is created on first
    // use and again when the device generation it was made for is gone, so callers take the
    // returned handle rather than keep an old one.
    BufferHandle Upload(const void* data, std::size_t bytes) {
        RenderDevice& device = RenderDevice::current();
        if (!gpu.live())
            gpu = {device.CreateBuffer(kind, data, bytes, true), device.generation()};
        else
            device.UpdateBuffer(gpu.handle, kind, data, bytes);
        return gpu.handle;
    }
};

// One renderer as seen by one camera. The pointers are borrowed from the renderer and hold only
// while its mesh and material stay in place, which is until the camera has been drawn.
struct DrawItem {
    MeshRenderer* renderer;
    // The detail level picked for this pass, which can differ from the renderer's own mesh.
    Mesh* mesh;
    Material* material;
    // Copied from the material so sorting need not ask for it again; shadow casters leave it 0, as
    // they are grouped by mesh alone.
    std::uint64_t signature;
    float depth;  // distance along the view, for transparent sorting
    float reach;  // how far back the box reaches along the view
};

// A run of items drawn by one call.
struct Batch {
    // Points into the item list the batch was built from, so that list must not be changed or
    // re-sorted before the batch is drawn. Its mesh and material stand for the whole run.
    const DrawItem* first;
    // Counted in instances, not bytes, from the start of the camera's instance data.
    int instanceStart;
    int instanceCount;
    float reach;  // the farthest reach of its items
};

// Everything that outlives a single call: the counters, the GPU buffers and the scratch lists. The
// GPU objects carry the generation of the device that made them, which is how a change of device
// is noticed.
struct FrameState {
    RenderStats stats;
    std::uint64_t frame = 0;
    RenderOutput output;
    SpriteBatch sprites;
    Event<> beforeRender;

    DynamicBuffer instances{BufferKind::Vertex, {}};
    DynamicBuffer spriteVertices{BufferKind::Vertex, {}};
    GpuObject<BufferHandle> quadIndices;
    // Counted in quads, at six indices each; it means something only while quadIndices is live.
    int quadIndexCapacity = 0;
    GpuObject<ShadowMapHandle> shadowMap;
    // The size last asked for, kept even when creation failed, so the same request is recognised
    // and not repeated.
    int shadowMapSize = 0;

    // Reused between frames so a steady scene allocates nothing.
    std::vector<DrawItem> opaque, transparent, casters;
    std::vector<Batch> opaqueBatches, transparentBatches, casterBatches;
    // Holds casters, then opaque, then transparent items of the current camera, in the order
    // BuildBatches is called.
    std::vector<InstanceData> instanceData;
    QuadList particleQuads;
};

// Built on first use, so other code may reach the sprites or the event before the first frame.
FrameState& state() {
    static FrameState s;
    return s;
}

// Tests the bit of the object's layer: mask 8 (binary 1000) lets through layer 3 only. The & 31
// keeps the shift inside the 32 bits, so layer 33 would read bit 1.
bool InMask(std::uint32_t mask, const GameObject& object) { return (mask >> (object.layer() & 31)) & 1u; }

// The gate for both gathering loops; later steps dereference mesh and material without checking
// again.
bool Drawable(const MeshRenderer& r) { return r.mesh() && r.material() && r.mesh()->indexCount() > 0; }

// Shadow and sprite draws are also part of drawCalls, so the two special counters are subsets and
// not to be added to it.
void CountDraw(int triangles, bool shadow, bool sprite) {
    RenderStats& s = state().stats;
    ++s.drawCalls;
    s.triangles += triangles;
    if (shadow) ++s.shadowDrawCalls;
    if (sprite) ++s.spriteDrawCalls;
}

// ---- instance data ----

InstanceData MakeInstance(const DrawItem& item) {
    // Values are looked up in the renderer's block first, with the material's value as the
    // fallback, so renderers sharing a material can still differ inside one draw.
    const Matrix4& m = item.renderer->worldMatrix();
    const MaterialPropertyBlock& block = item.renderer->propertyBlock();
    const Material& mat = *item.material;
    InstanceData d;
    // The matrix is indexed by column first, so this picks out rows. Row 0 becomes (m[0][0],
    // m[1][0], m[2][0], m[3][0]), with the x translation in w. The fourth row is left out to save
    // space, which assumes an affine transform.
    for (int row = 0; row < 3; ++row) d.modelRows[row] = Vector4(m[0][row], m[1][row], m[2][row], m[3][row]);
    d.color = block.GetColor(Shader::ColorId(), mat.GetColor(Shader::ColorId()));
    d.albedo = block.GetColor(Shader::AlbedoId(), mat.GetColor(Shader::AlbedoId()));
    d.params =
        Vector4(block.GetFloat(Shader::GrayscaleIntensityId(), mat.GetFloat(Shader::GrayscaleIntensityId())),
                item.renderer->receiveShadows() ? 1.0f : 0.0f, 0.0f, 0.0f);
    d.uvTransform = block.GetVector(Shader::MainTexStId(), mat.GetVector(Shader::MainTexStId()));
    return d;
}

// Renderers whose block holds more than per-instance values are refused on either side, because
// those values become uniforms and a uniform is the same for the whole draw.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.signature == b.signature && a.renderer->blockIsPerInstance() &&
           b.renderer->blockIsPerInstance() && a.material->BatchesWith(*b.material);
}

// Appends the items' instances and cuts them into batches; `join` says whether two neighbours share a draw.
template <typename Join>
void BuildBatches(const std::vector<DrawItem>& items, std::vector<Batch>& batches, Join join) {
    // Appends without clearing, so several lists can share one upload; RenderCamera empties the
    // data once per camera.
    auto& data = state().instanceData;
    batches.clear();
    for (const DrawItem& item : items) {
        // Only the current batch is considered, so like items have to be neighbours already.
        // Meshes A A B A give three batches, starting at 0, 2 and 3 with 2, 1 and 1 instances.
        if (batches.empty() || !join(*batches.back().first, item))
            batches.push_back({&item, static_cast<int>(data.size()), 0, item.reach});
        data.push_back(MakeInstance(item));
        ++batches.back().instanceCount;
        batches.back().reach = std::max(batches.back().reach, item.reach);
    }
}

// Near things first and large far-reaching surfaces (the ground, the lot) last, so depth testing spares the
// rasteriser most of what the cars and scenery cover.
void SortNearFirst(std::vector<Batch>& batches) {
    // Reordering is possible after the instances are laid out because each batch carries its own
    // start and count.
    std::sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) { return a.reach < b.reach; });
}

// ---- uniforms ----

struct ViewUniforms {
    // What stays the same for all mesh draws of one camera. The light is null when the scene has
    // no main light, and a shadow that is not valid means drawing without shadows.
    Matrix4 viewProjection;
    Vector3 cameraPosition;
    ShadowFit shadow;
    const Light* light;
};

// Uniforms are set by location alone, so the shader's pipeline must already be set on the device
// when this is called.
void SetEngineUniforms(Shader& shader, const ViewUniforms& view) {
    RenderDevice& device = RenderDevice::current();
    const RenderSettings& settings = RenderSettings::current();
    device.SetUniform(shader.Location(EngineUniform::ViewProj), view.viewProjection);
    device.SetUniform(shader.Location(EngineUniform::LightViewProj), view.shadow.sampleMatrix);
    // Without a light the direction is simply up and the colour black, which leaves the ambient
    // terms to light the scene.
    const Vector3 toward = view.light ? view.light->towardLight() : Vector3(0, 1, 0);
    const Color light = view.light ? view.light->color() * view.light->intensity() : Color(0.0f);
    device.SetUniform(shader.Location(EngineUniform::LightDirection), Vector4(toward, 0.0f));
    device.SetUniform(shader.Location(EngineUniform::LightColor), light);
    device.SetUniform(shader.Location(EngineUniform::AmbientSky), settings.ambientSky);
    device.SetUniform(shader.Location(EngineUniform::AmbientGround), settings.ambientGround);
    device.SetUniform(shader.Location(EngineUniform::CameraPosition), Vector4(view.cameraPosition, 1.0f));
    device.SetUniform(shader.Location(EngineUniform::FogColor), settings.fogColor);
    device.SetUniform(shader.Location(EngineUniform::FogParams),
                      Vector4(settings.fogStart, settings.fogEnd, settings.fog ? 1.0f : 0.0f, 0.0f));
    const bool shadows = view.shadow.valid && view.light;
    // Holds the strength, the size of one map texel in texture coordinates (1/2048 for a 2048
    // map), an on/off flag, and one and a half texels in the fit's units. The max avoids a
    // division by zero before any map has been requested.
    device.SetUniform(shader.Location(EngineUniform::ShadowParams),
                      Vector4(shadows ? view.light->shadowStrength() : 0.0f,
                              1.0f / static_cast<float>(std::max(1, state().shadowMapSize)), shadows ? 1.0f : 0.0f,
                              view.shadow.texelSize * 1.5f));
    // Set even without shadows, so the sampler keeps a unit apart from the material textures,
    // which count up from 0.
    device.SetUniformInt(shader.Location(EngineUniform::ShadowMap), Shader::kShadowMapUnit);
    if (shadows) device.BindShadowMap(Shader::kShadowMapUnit, state().shadowMap.handle);
}

// The material's per-draw values, overridden by the renderer's block when it does not batch.
void SetMaterialUniforms(Shader& shader, const Material& material, const MaterialPropertyBlock* block) {
    RenderDevice& device = RenderDevice::current();
    // Advances only for textures, so units are handed out in the order the shader declares its
    // texture properties.
    int unit = 0;
    const auto& properties = shader.properties();
    for (std::size_t i = 0; i < properties.size(); ++i) {
        const ShaderProperty& p = properties[i];
        // These values already travel in the instance data written by MakeInstance.
        if (Shader::IsPerInstance(p.id)) continue;
        const int location = shader.PropertyLocation(i);
        // A block entry wins even when its texture is null; the fallback below is then the
        // property's default, not the material's texture.
        const PropertyValue* override = block ? block->sheet().Find(p.id) : nullptr;
        if (p.type == PropertyType::Texture) {
            std::shared_ptr<Texture> texture = override ? override->texture : material.GetTexture(p.id);
            const Texture& t = texture                   ? *texture
                               : p.defaultValue.w > 0.0f ? *Texture::white()
                                                         : *Texture::clear();
            device.BindTexture(unit, t.gpuHandle());
            device.SetUniformInt(location, unit++);
        } else if (p.type == PropertyType::Float) {
            device.SetUniform(location, override ? override->value.x : material.GetFloat(p.id));
        } else {
            device.SetUniform(location, override ? override->value : material.GetVector(p.id));
        }
    }
}

// ---- passes ----

PipelineState MeshPipeline(Shader& shader, const Material& material) {
    PipelineState p;
    // Empty when the shader could not be built, which the caller checks before drawing.
    p.program = shader.program();
    p.blend = material.blendMode();
    // Transparent surfaces leave depth alone in the colour draw; DrawMeshBatches writes it in a
    // separate step.
    p.depthWrite = !material.transparent();
    p.cull = material.doubleSided() ? CullMode::None : CullMode::Back;
    return p;
}

void DrawMeshBatches(const std::vector<Batch>& batches, BufferHandle instanceBuffer, const ViewUniforms& view) {
    RenderDevice& device = RenderDevice::current();
    // Starts empty on each call, so the engine uniforms are sent again for the first batch of
    // every camera and list, and after that only when the shader changes.
    const Shader* lastShader = nullptr;
    for (const Batch& b : batches) {
        const DrawItem& item = *b.first;
        Shader& shader = item.material->shader();
        const PipelineState pipeline = MeshPipeline(shader, *item.material);
        // Skipped before anything is counted, so the statistics hold only draws that were issued.
        if (!pipeline.program) continue;
        // Has to come before the uniforms, which go to the program made current here.
        device.SetPipeline(pipeline);
        if (&shader != lastShader) SetEngineUniforms(shader, view);
        lastShader = &shader;
        // SameBatch keeps such a renderer alone in its batch, so its block can safely speak for
        // the whole draw. For the others the block's values are in the instance data and null is
        // passed.
        const bool ownValues = !item.renderer->blockIsPerInstance();
        SetMaterialUniforms(shader, *item.material, ownValues ? &item.renderer->propertyBlock() : nullptr);
        GeometryBinding geometry = item.mesh->Bind();
        geometry.instanceBuffer = instanceBuffer;
        // The device wants bytes here, while batches count instances.
        geometry.instanceOffset = static_cast<std::size_t>(b.instanceStart) * sizeof(InstanceData);
        // A mesh of 36 indices drawn 10 times gives 12 * 10 = 120 triangles; a transparent batch
        // counts them twice, once per draw.
        const int triangles = item.mesh->indexCount() / 3 * b.instanceCount;
        if (item.material->transparent()) {
            // Depth first, so only the nearest surface of a see-through object is blended, once: a ghost car
            // shows its outline, not its insides.
            PipelineState depthOnly = pipeline;
            depthOnly.colorWrite = false;
            depthOnly.depthWrite = true;
            device.SetPipeline(depthOnly);
            device.DrawIndexed(geometry, item.mesh->indexCount(), 0, b.instanceCount);
            CountDraw(triangles, false, false);
            device.SetPipeline(pipeline);
        }
        device.DrawIndexed(geometry, item.mesh->indexCount(), 0, b.instanceCount);
        CountDraw(triangles, false, false);
    }
}

// Draws depth from the light's side. Only the mesh and the model matrices matter here, so
// materials are ignored and one program serves all batches.
void DrawShadowPass(const std::vector<Batch>& batches, BufferHandle instanceBuffer, const ShadowFit& fit) {
    RenderDevice& device = RenderDevice::current();
    FrameState& s = state();
    PassDesc pass;
    pass.shadowMap = s.shadowMap.handle;
    pass.width = pass.height = s.shadowMapSize;
    pass.clearDepth = true;
    device.BeginPass(pass);
    Shader& shader = *Shader::Find("Hidden/ShadowDepth");
    PipelineState pipeline;
    pipeline.program = shader.program();
    if (!pipeline.program) return;
    // Both sides are drawn, so open or single-sided meshes cast a shadow whichever way they face
    // the light.
    pipeline.cull = CullMode::None;
    // Pushes the stored depth away slightly, so lit surfaces do not shadow themselves through
    // rounding.
    pipeline.depthBias = true;
    device.SetPipeline(pipeline);
    // The drawing matrix; the shaders that read the map get the fit's sampleMatrix instead.
    device.SetUniform(shader.Location(EngineUniform::ViewProj), fit.viewProjection);
    for (const Batch& b : batches) {
        GeometryBinding geometry = b.first->mesh->Bind();
        geometry.instanceBuffer = instanceBuffer;
        geometry.instanceOffset = static_cast<std::size_t>(b.instanceStart) * sizeof(InstanceData);
        device.DrawIndexed(geometry, b.first->mesh->indexCount(), 0, b.instanceCount);
        CountDraw(b.first->mesh->indexCount() / 3 * b.instanceCount, true, false);
    }
}

// Makes sure the shared index buffer covers that many quads. The pattern never depends on the
// vertices, so it is rebuilt only to grow or for a new device: with room for 1024 and 1500 wanted,
// it grows to 2048.
void EnsureQuadIndices(int quads) {
    FrameState& s = state();
    const bool live = s.quadIndices.live();
    if (live && s.quadIndexCapacity >= quads) return;
    // Doubling is for a buffer that grows; a new device starts from what this frame needs, or every window a
    // process opens would ask for twice the last one's.
    const int capacity = std::max({quads, 1024, live ? s.quadIndexCapacity * 2 : 0});
    std::vector<std::uint32_t> indices(static_cast<std::size_t>(capacity) * 6);
    for (int q = 0; q < capacity; ++q) {
        // Four vertices per quad, split into two triangles along the 0-2 diagonal: quad 1 gives 4,
        // 5, 6 and 4, 6, 7.
        const std::uint32_t v = static_cast<std::uint32_t>(q) * 4;
        const std::uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    RenderDevice& device = RenderDevice::current();
    if (s.quadIndices.live())
        device.UpdateBuffer(s.quadIndices.handle, BufferKind::Index, indices.data(), indices.size() * 4);
    else
        s.quadIndices = {device.CreateBuffer(BufferKind::Index, indices.data(), indices.size() * 4, false),
                         device.generation()};
    s.quadIndexCapacity = capacity;
}

// Used in turn for particles, world sprites and screen sprites, which all refill the same vertex
// buffer. An empty list returns before touching the device.
void DrawQuads(const QuadList& quads, const Matrix4& viewProjection, bool depthTest) {
    if (quads.quadCount() == 0) return;
    FrameState& s = state();
    RenderDevice& device = RenderDevice::current();
    Shader& shader = *Shader::Find("Hidden/Sprite");
    PipelineState pipeline;
    pipeline.program = shader.program();
    if (!pipeline.program) return;
    pipeline.depthTest = depthTest;
    // Quads are blended, so they must not hide what is drawn after them; they appear in list
    // order.
    pipeline.depthWrite = false;
    pipeline.cull = CullMode::None;
    EnsureQuadIndices(quads.quadCount());
    GeometryBinding geometry;
    geometry.format = VertexFormat::Sprite;
    geometry.vertexBuffer =
        s.spriteVertices.Upload(quads.vertices().data(), quads.vertices().size() * sizeof(SpriteVertex));
    geometry.indexBuffer = s.quadIndices.handle;
    geometry.indexFormat = IndexFormat::U32;
    // A run shares one blend mode and one set of textures, and becomes one draw.
    for (const QuadList::Run& run : quads.runs()) {
        pipeline.blend = run.blend;
        device.SetPipeline(pipeline);
        device.SetUniform(shader.Location(EngineUniform::ViewProj), viewProjection);
        device.SetUniform(shader.Location(EngineUniform::ViewportOrigin),
                          Vector4(static_cast<float>(s.output.x), static_cast<float>(s.output.y), 0.0f, 0.0f));
        // Unused slots are filled with white, so none keeps a texture from an earlier draw. The
        // cast below needs the SpriteTexture values to follow each other in the enum.
        for (int i = 0; i < QuadList::kTexturesPerRun; ++i) {
            const Texture* texture = i < run.textureCount ? run.textures[i] : Texture::white().get();
            device.BindTexture(i, texture->gpuHandle());
            device.SetUniformInt(
                shader.Location(static_cast<EngineUniform>(static_cast<int>(EngineUniform::SpriteTexture0) + i)),
                i);
        }
        // A run of 3 quads starting at quad 10 draws 18 indices from index 60.
        device.DrawIndexed(geometry, run.quadCount * 6, run.firstQuad * 6, 1);
        CountDraw(run.quadCount * 2, false, true);
    }
}

// ---- particles ----

void BuildParticleQuads(const Camera& camera, QuadList& quads) {
    // Rebuilt for each camera, because the quads are turned to face it.
    quads.Clear();
    const Vector3 right = camera.transform().right(), up = camera.transform().up();
    // Particles are not clipped, so the clip rectangle is made larger than any scene.
    const Vector4 noClip(-1e30f, -1e30f, 1e30f, 1e30f);
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const ParticleSystem* system : ParticleSystem::active()) {
        if (!InMask(camera.cullingMask(), system->gameObject())) continue;
        const ParticleSettings& settings = system->settings();
        const Texture* texture =
            settings.texture ? settings.texture.get() : ParticleSystem::defaultTexture().get();
        // Opaque would show the whole square of the texture, so it is treated as alpha blending.
        const BlendMode blend = settings.blend == BlendMode::Opaque ? BlendMode::Alpha : settings.blend;
        const Transform& t = system->transform();
        for (const ParticleSystem::Particle& p : system->particles()) {
            // Runs from 0 at birth to 1 at the end of life, and drives both colour and size.
            const float life = Math::Clamp01(p.age / p.lifetime);
            const Color color = settings.startColor + (settings.endColor - settings.startColor) * life;
            // At a quarter of its life, a particle of size 2 with an end scale of 3 has 0.5 * 2 *
            // (1 + 2 * 0.25) = 1.5 as half its side.
            const float half = 0.5f * p.size * (1.0f + (settings.endSizeScale - 1.0f) * life);
            const Vector3 center = settings.worldSpace ? p.position : t.TransformPoint(p.position);
            const float a = p.rotation * Math::kDeg2Rad;
            // Turns the camera's right and up axes by the particle's angle; r and u stay
            // perpendicular, so the quad keeps its shape and faces the camera.
            const Vector3 r = (right * std::cos(a) + up * std::sin(a)) * half;
            const Vector3 u = (up * std::cos(a) - right * std::sin(a)) * half;
            // In the same order as uv: bottom left, bottom right, top right, top left.
            const Vector3 corners[4] = {center - r - u, center + r - u, center + r + u, center - r + u};
            quads.Add(texture, corners, uv, color, noClip, blend);
        }
        // Added per camera, so a system seen by two cameras counts twice.
        state().stats.particles += system->particleCount();
    }
}

// ---- one camera ----

// The mesh to draw for a renderer whose bounds have that radius at that depth: its low-detail stand-in where
// the bounds cover less of the screen's height than the mesh asks for. `heightScale` is the projection's
// [1][1], 1 / tan(fov / 2), so radius * heightScale / depth is the covered fraction of the screen's height.
Mesh* DetailFor(Mesh& mesh, float radius, float depth, float heightScale) {
    // A centre at or behind the camera has no meaningful screen size, and dividing by its depth
    // would fail, so the full mesh is kept.
    if (!mesh.lowDetail() || depth <= 0.0f) return &mesh;
    // With a 60 degree view (height scale 1.73), radius 2 at depth 100 covers about 0.035, so a
    // mesh asking for 0.05 switches to its low detail.
    return radius * heightScale / depth < mesh.lowDetailBelow() ? mesh.lowDetail() : &mesh;
}

// Uses the low-detail mesh at any distance, as a shadow shows only the outline.
Mesh* ShadowDetail(Mesh& mesh) { return mesh.lowDetail() ? mesh.lowDetail() : &mesh; }

// Fills the opaque and transparent lists for one camera and sorts them for batching. It runs
// before FitShadows, which reads the opaque list as shadow receivers.
void GatherVisible(const Camera& camera, const Frustum& frustum, const Matrix4& view) {
    FrameState& s = state();
    s.opaque.clear();
    s.transparent.clear();
    const float heightScale = camera.projectionMatrix()[1][1];
    for (MeshRenderer* r : MeshRenderer::active()) {
        if (!Drawable(*r) || !InMask(camera.cullingMask(), r->gameObject())) continue;
        const Bounds bounds = r->bounds();
        if (!frustum.Intersects(bounds)) continue;
        r->MarkVisible(s.frame);
        Material* material = r->material().get();
        // View space looks along negative z, so the sign is turned: a centre at z = -10 has depth
        // 10.
        const float depth = -(view * Vector4(bounds.center, 1.0f)).z;
        const float radius = glm::length(bounds.extents);
        const float reach = depth + radius;
        Mesh* mesh = DetailFor(*r->mesh(), radius, depth, heightScale);
        (material->transparent() ? s.transparent : s.opaque)
            .push_back({r, mesh, material, material->batchSignature(), depth, reach});
    }
    // Brings items that can share a draw next to each other: by mesh, then signature, then those
    // with their own uniform values last so they do not split a run. The material pointer only
    // groups equal materials; its order has no meaning.
    std::sort(s.opaque.begin(), s.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.mesh->id() != b.mesh->id()) return a.mesh->id() < b.mesh->id();
        if (a.signature != b.signature) return a.signature < b.signature;
        const bool ownA = !a.renderer->blockIsPerInstance(), ownB = !b.renderer->blockIsPerInstance();
        if (ownA != ownB) return ownB;
        return a.material < b.material;
    });
    // Farthest centre first, since blending needs what lies behind to be drawn already.
    std::sort(s.transparent.begin(), s.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    s.stats.visibleRenderers += static_cast<int>(s.opaque.size() + s.transparent.size());
}

ShadowFit FitShadows(const Camera& camera, const Light& light) {
    FrameState& s = state();
    s.casters.clear();
    // The view volume, cut at the shadow distance.
    const float far = std::min(camera.farClipPlane(), light.shadowDistance());
    // The far plane is kept at least twice as far as the near one, so a very short shadow distance
    // cannot produce an empty or reversed volume: near 0.3 and distance 0.1 give a far plane of
    // 0.6.
    const Matrix4 slice = glm::perspective(camera.fieldOfView() * Math::kDeg2Rad, camera.aspect(),
                                           camera.nearClipPlane(), std::max(far, camera.nearClipPlane() * 2.0f));
    const Matrix4 inverse = glm::inverse(slice * camera.worldToCameraMatrix());
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the signs of x, y and z: i = 5 gives (1, -1, 1). Dividing by
        // w afterwards undoes the perspective and gives the world position.
        const Vector4 p =
            inverse * Vector4(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f, 1.0f);
        corners[i] = Vector3(p) / p.w;
    }
    // Receivers are all added before the first caster is offered, so casters are judged against
    // the complete set.
    ShadowFitter fitter(light.transform().forward(), corners, light.shadowResolution());
    for (const DrawItem& item : s.opaque)
        if (item.renderer->receiveShadows()) fitter.AddReceiver(item.renderer->bounds());
    // Goes over all active renderers, not just the visible ones, because something outside the
    // view can still throw a shadow into it.
    for (MeshRenderer* r : MeshRenderer::active()) {
        if (!r->castShadows() || !Drawable(*r) || r->material()->transparent() ||
            !InMask(camera.cullingMask(), r->gameObject()))
            continue;
        if (fitter.AcceptCaster(r->bounds()))
            s.casters.push_back({r, ShadowDetail(*r->mesh()), r->material().get(), 0, 0.0f, 0.0f});
    }
    // One mesh is one draw in the shadow pass, so sorting by mesh is enough.
    std::sort(s.casters.begin(), s.casters.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.mesh->id() < b.mesh->id(); });
    s.stats.shadowCasters += static_cast<int>(s.casters.size());
    return fitter.Finish();
}

// False when the device cannot make a shadow map of that size (logged once by the device; not retried on it).
bool EnsureShadowMap(int size) {
    FrameState& s = state();
    RenderDevice& device = RenderDevice::current();
    // The generation is compared rather than live(), so a failed attempt on this device counts as
    // answered.
    const bool sameRequest = s.shadowMap.generation == device.generation() && s.shadowMapSize == size;
    if (sameRequest) return static_cast<bool>(s.shadowMap.handle);
    if (s.shadowMap.live()) device.DestroyShadowMap(s.shadowMap.handle);
    s.shadowMap = {device.CreateShadowMap(size), device.generation()};
    s.shadowMapSize = size;
    return static_cast<bool>(s.shadowMap.handle);
}

// Draws one camera into the rectangle. Culling comes first, then the shadow fit, batching, the
// upload and at last the passes, each using the lists left by the one before.
void RenderCamera(const Camera& camera, const Vector4& rect) {
    FrameState& s = state();
    RenderDevice& device = RenderDevice::current();
    const Matrix4 view = camera.worldToCameraMatrix();
    const Matrix4 viewProjection = camera.projectionMatrix() * view;
    GatherVisible(camera, Frustum::FromMatrix(viewProjection), view);

    const Light* light = Light::main();
    ViewUniforms uniforms{viewProjection, camera.transform().position(), ShadowFit{}, light};
    if (light && light->shadows() != LightShadows::None) {
        uniforms.shadow = FitShadows(camera, *light);
        // Without a map the fit is reset, and everything below then treats the camera as having no
        // shadows.
        if (uniforms.shadow.valid && !EnsureShadowMap(light->shadowResolution())) uniforms.shadow = ShadowFit{};
    }

    // Cleared once for the three lists below, whose batches index into the same data.
    s.instanceData.clear();
    if (uniforms.shadow.valid)
        BuildBatches(s.casters, s.casterBatches,
                     [](const DrawItem& a, const DrawItem& b) { return a.mesh == b.mesh; });
    else
        s.casterBatches.clear();
    BuildBatches(s.opaque, s.opaqueBatches, SameBatch);
    SortNearFirst(s.opaqueBatches);
    // Never joined, so the back-to-front order holds and each object gets its own depth and colour
    // draw.
    BuildBatches(s.transparent, s.transparentBatches, [](const DrawItem&, const DrawItem&) { return false; });
    // Casters are left out, though their instances are in the same upload.
    s.stats.instances += static_cast<int>(s.opaque.size() + s.transparent.size());
    const BufferHandle instances =
        s.instances.Upload(s.instanceData.data(), s.instanceData.size() * sizeof(InstanceData));

    if (uniforms.shadow.valid && !s.casterBatches.empty())
        DrawShadowPass(s.casterBatches, instances, uniforms.shadow);

    PassDesc pass;
    pass.x = static_cast<int>(rect.x);
    pass.y = static_cast<int>(rect.y);
    pass.width = static_cast<int>(rect.z);
    pass.height = static_cast<int>(rect.w);
    // Confines the pass to the game's rectangle, so the border around it is left as it is.
    pass.scissor = true;
    // SolidColor clears colour and depth, Nothing clears neither, and any other setting clears
    // depth only.
    pass.clearColor = camera.clearFlags() == CameraClearFlags::SolidColor;
    pass.color = camera.backgroundColor();
    pass.clearDepth = camera.clearFlags() != CameraClearFlags::Nothing;
    device.BeginPass(pass);
    DrawMeshBatches(s.opaqueBatches, instances, uniforms);
    DrawMeshBatches(s.transparentBatches, instances, uniforms);
    BuildParticleQuads(camera, s.particleQuads);
    DrawQuads(s.particleQuads, viewProjection, true);
    DrawQuads(s.sprites.worldQuads(), viewProjection, true);
}

}  // namespace

// Runs one whole frame. The counters are reset before the event, so they describe this frame and
// stay readable until the next call.
void Renderer::Render() {
    FrameState& s = state();
    ++s.frame;
    s.stats = RenderStats{};
    s.beforeRender.Invoke();
    // Taken after the handlers have added their sprites and before Clear empties the list.
    s.stats.spriteQuads = s.sprites.quadCount();

    RenderDevice& device = RenderDevice::current();
    const Vector4 rect = screenRect();
    const int fbWidth = s.output.framebufferWidth > 0 ? s.output.framebufferWidth : static_cast<int>(rect.z);
    const int fbHeight = s.output.framebufferHeight > 0 ? s.output.framebufferHeight : static_cast<int>(rect.w);
    // The border is cleared only when the game screen does not fill the framebuffer: a 1280x720
    // screen in a 1280x800 framebuffer does, an exact fit skips the pass. A framebuffer size of 0
    // falls back to the screen's own.
    if (rect.x != 0 || rect.y != 0 || rect.z != fbWidth || rect.w != fbHeight) {
        PassDesc border;
        border.width = fbWidth;
        border.height = fbHeight;
        border.clearColor = border.clearDepth = true;
        border.color = s.output.borderColor;
        device.BeginPass(border);
    }
    for (const Camera* camera : Camera::allCameras()) RenderCamera(*camera, rect);

    PassDesc overlay;
    overlay.x = static_cast<int>(rect.x);
    overlay.y = static_cast<int>(rect.y);
    overlay.width = static_cast<int>(rect.z);
    overlay.height = static_cast<int>(rect.w);
    overlay.scissor = true;
    device.BeginPass(overlay);
    // One unit is one pixel of the game screen, with the origin at the bottom left. No depth test,
    // so the interface covers the scene.
    DrawQuads(s.sprites.screenQuads(), glm::ortho(0.0f, rect.z, 0.0f, rect.w, -1.0f, 1.0f), false);
    // After the overlay, so pictures include the interface, and before EndFrame closes the frame.
    Screenshot::CapturePending();
    // Sprites last one frame; whatever should stay visible has to be added again.
    s.sprites.Clear();
    device.EndFrame();
}

// The reference follows the live counters, which Render resets; copy them to keep a frame's
// values.
const RenderStats& Renderer::stats() { return state().stats; }
std::uint64_t Renderer::frameCount() { return state().frame; }
SpriteBatch& Renderer::sprites() { return state().sprites; }
Event<>& Renderer::beforeRender() { return state().beforeRender; }
// Takes effect when Render next reads the rectangle, which is after beforeRender, so a handler can
// still change it for the same frame.
void Renderer::SetOutput(const RenderOutput& output) { state().output = output; }
const RenderOutput& Renderer::output() { return state().output; }

// The position comes from the output setting but the size from Screen, so the picture is placed
// here and never scaled.
Vector4 Renderer::screenRect() {
    const RenderOutput& o = state().output;
    return Vector4(static_cast<float>(o.x), static_cast<float>(o.y), static_cast<float>(Screen::width()),
                   static_cast<float>(Screen::height()));
}
