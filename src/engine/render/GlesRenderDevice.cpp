/*
 * Turns the engine's drawing calls into OpenGL ES 3.0 calls. Creating an object puts its GL name
 * in a handle table, and later calls look the name up there, so a dead handle leads to a skipped
 * call or a bind of zero. A frame runs as BeginPass, then SetPipeline, then uniforms and bindings,
 * then DrawIndexed, which sets up the vertex attributes anew for each draw. Pipeline changes are
 * compared with the last state applied, so code that alters a GL mask directly must also write it
 * into state_.
 */
#include "engine/render/GlesRenderDevice.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/Log.h"

namespace {

// Uploads bind their texture on a unit no shader samples, so they never disturb the units set up for a draw.
constexpr GLenum kUploadUnit = GL_TEXTURE0 + 15;

GLenum Target(BufferKind kind) { return kind == BufferKind::Vertex ? GL_ARRAY_BUFFER : GL_ELEMENT_ARRAY_BUFFER; }

// With a buffer bound, GL reads the pointer argument of attribute and index calls as a byte offset
// into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The length GL reports counts the closing null. At least one byte is allocated, so a length of 0
// gives an empty string, and returning through c_str() cuts the text at the first null.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.c_str();
}

// Returns 0 on failure, a name GL gives to no shader. The version directive has to come first in
// the text, so the source passed in must not carry its own; the copy also supplies the closing
// null that a string_view does not promise.
GLuint Compile(GLenum type, std::string_view source, std::string_view name) {
    const std::string text = "#version 300 es\n" + std::string(source);
    const char* pointer = text.c_str();
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader '" + std::string(name) + "' (" + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Neutral instance values for a mesh drawn without an instance stream.
void ConstantInstance() {
    // These constants reach the shader only while arrays 4 to 10 are disabled, so
    // BindMeshAttributes disables them first. The first three are the upper three rows of an
    // identity matrix, in the order in which an instance's first three vectors would arrive.
    glVertexAttrib4f(4, 1, 0, 0, 0);
    glVertexAttrib4f(5, 0, 1, 0, 0);
    glVertexAttrib4f(6, 0, 0, 1, 0);
    glVertexAttrib4f(7, 1, 1, 1, 1);
    constexpr float kNeutral = 37.0f / 255.0f;
    glVertexAttrib4f(8, kNeutral, kNeutral, kNeutral, 1);
    glVertexAttrib4f(9, 0, 1, 0, 0);
    glVertexAttrib4f(10, 1, 1, 0, 0);
}

}  // namespace

GlesRenderDevice::GlesRenderDevice() {
    // This one vertex array stays bound for the device's life; each draw rewrites its attribute
    // setup.
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    // Less-or-equal lets a surface drawn again at exactly the same depth pass the test.
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    // The offset is set once and acts only while ApplyState has GL_POLYGON_OFFSET_FILL enabled,
    // just as the culled face chosen above waits for GL_CULL_FACE.
    glPolygonOffset(2.0f, 4.0f);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

// ForEach visits live slots only, so objects already destroyed through their handles are not
// deleted twice.
GlesRenderDevice::~GlesRenderDevice() {
    shadowMaps_.ForEach([](ShadowTarget target) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.depthTexture);
    });
    buffers_.ForEach([](GLuint b) { glDeleteBuffers(1, &b); });
    textures_.ForEach([](GLuint t) { glDeleteTextures(1, &t); });
    programs_.ForEach([](GLuint p) { glDeleteProgram(p); });
    glDeleteVertexArrays(1, &vertexArray_);
}

// glGetString returns null when it fails, for example without a current context; a question mark
// then takes the place of that part.
std::string GlesRenderDevice::Describe() {
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
}

BufferHandle GlesRenderDevice::CreateBuffer(BufferKind kind, const void* data, std::size_t bytes, bool dynamic) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(Target(kind), buffer);
    glBufferData(Target(kind), static_cast<GLsizeiptr>(bytes), data, dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    const BufferHandle handle = buffers_.Add(buffer);
    // The size is filed under the handle's slot, so it can be recorded only once Add has chosen
    // the slot.
    bufferBytes_.Set(handle, bytes);
    return handle;
}

// Replaces the whole content and may change the size. The storage becomes GL_STREAM_DRAW even if
// the buffer was created as static. A handle that is no longer live is ignored.
void GlesRenderDevice::UpdateBuffer(BufferHandle buffer, BufferKind kind, const void* data, std::size_t bytes) {
    const GLuint* name = buffers_.Find(buffer);
    if (!name) return;
    glBindBuffer(Target(kind), *name);
    // Fresh storage each time, so draws still queued with the old content are not stalled.
    glBufferData(Target(kind), static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
    bufferBytes_.Set(buffer, bytes);
}

void GlesRenderDevice::DestroyBuffer(BufferHandle buffer) {
    if (const auto name = buffers_.Remove(buffer)) {
        glDeleteBuffers(1, &*name);
        // Clear goes by slot number alone, so it still works after Remove has retired the handle,
        // and it takes the bytes off the total before the slot is used again.
        bufferBytes_.Clear(buffer);
    }
}

// Respecifies level 0 and all sampling parameters, so the same texture name can take a new size,
// wrap or filter. It leaves the upload unit active, which is why the bind methods select their own
// unit each time.
void GlesRenderDevice::WriteTexture(GLuint texture, const TextureDesc& desc, const std::uint8_t* rgba) {
    glActiveTexture(kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, desc.width, desc.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint wrap = desc.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const bool nearest = desc.filter == TextureFilter::Nearest;
    // Magnification has no mipmapped modes, so Trilinear uses plain linear here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    if (desc.filter == TextureFilter::Trilinear) {
        // The smaller levels are built from level 0, so this has to follow the upload; a mipmapped
        // filter on a texture without its full chain makes the texture incomplete.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // Needed even without mipmaps, because GL's default minification filter expects them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    }
}

// A texture wider or taller than the limit is logged and gives an empty handle, before any GL
// object is made.
TextureHandle GlesRenderDevice::CreateTexture(const TextureDesc& desc, const std::uint8_t* rgba) {
    if (desc.width > maxTextureSize_ || desc.height > maxTextureSize_) {
        Log::Error("Texture of " + std::to_string(desc.width) + " x " + std::to_string(desc.height) +
                   " is larger than this device allows (" + std::to_string(maxTextureSize_) + ")");
        return {};
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    WriteTexture(texture, desc, rgba);
    const TextureHandle handle = textures_.Add(texture);
    textureBytes_.Set(handle, TexelBytes(desc));
    return handle;
}

void GlesRenderDevice::UpdateTexture(TextureHandle texture, const TextureDesc& desc, const std::uint8_t* rgba) {
    const GLuint* name = textures_.Find(texture);
    // Unlike CreateTexture, an oversized image is dropped without a message, and the texture keeps
    // its old content and byte count.
    if (!name || desc.width > maxTextureSize_ || desc.height > maxTextureSize_) return;
    WriteTexture(*name, desc, rgba);
    textureBytes_.Set(texture, TexelBytes(desc));
}

// Here rgba points to the whole image described by desc, not to the region alone, and the region
// must lie inside both that image and the texture. The storage keeps its size, so the byte count
// is left as it is.
void GlesRenderDevice::UpdateTextureRegion(TextureHandle texture, const TextureDesc& desc, TextureRegion region,
                                           const std::uint8_t* rgba) {
    const GLuint* name = textures_.Find(texture);
    if (!name) return;
    glActiveTexture(kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, *name);
    // The region's rows lie inside the whole image's rows: the row length steps over the texels beside them
    // (the unpack alignment of 1, set once, never pads a row).
    glPixelStorei(GL_UNPACK_ROW_LENGTH, desc.width);
    // Skips to the region's first texel at 4 bytes each: in an image 256 wide, a region at x 8, y
    // 2 starts at (2 * 256 + 8) * 4 = 2080.
    const std::uint8_t* first = rgba + (static_cast<std::size_t>(region.y) * desc.width + region.x) * 4;
    glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    first);
    // Zero makes the row length follow the upload's own width again; otherwise the next
    // WriteTexture would step through its data by this image's width.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // glTexSubImage2D changed level 0 only, so the smaller levels would still show the old
    // picture.
    if (desc.filter == TextureFilter::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
}

void GlesRenderDevice::DestroyTexture(TextureHandle texture) {
    if (const auto name = textures_.Remove(texture)) {
        glDeleteTextures(1, &*name);
        textureBytes_.Clear(texture);
    }
}

ProgramHandle GlesRenderDevice::CreateProgram(std::string_view name, std::string_view vertex,
                                              std::string_view fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
    // The fragment shader is tried only after the vertex shader compiles, so fs is 0 if either
    // failed, and one test covers both cases.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, name) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return {};
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // While attached, the shaders are only marked for deletion; GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader '" + std::string(name) + "' does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return {};
    }
    return programs_.Add(program);
}

// Gives -1 for a dead program as well as for a name the program does not use; the uniform setters
// skip such locations.
int GlesRenderDevice::UniformLocation(ProgramHandle program, const char* name) {
    const GLuint* glName = programs_.Find(program);
    return glName ? glGetUniformLocation(*glName, name) : -1;
}

// Makes a depth texture and a framebuffer that writes to it. It ends with the screen's framebuffer
// bound, so call it between passes: a pass already begun on another map would continue on the
// screen.
ShadowMapHandle GlesRenderDevice::CreateShadowMap(int size) {
    ShadowTarget target{};
    glGenTextures(1, &target.depthTexture);
    glActiveTexture(kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, target.depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode makes the texture answer a depth test instead of returning depth; with
    // linear filtering the results of neighbouring texels can be blended. Shaders must read it
    // through a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // Takes the map off the upload unit, which is outside the units 0 to 7 that BeginPass clears
    // before writing to a map. The attachment below goes by name and needs no binding.
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.depthTexture, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has no colour attachment, so colour drawing and reading are both turned off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("Shadow map of " + std::to_string(size) + " texels is not supported here; shadows are off");
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.depthTexture);
        return {};
    }
    return shadowMaps_.Add(target);
}

void GlesRenderDevice::DestroyShadowMap(ShadowMapHandle shadowMap) {
    const auto target = shadowMaps_.Remove(shadowMap);
    if (!target) return;
    glDeleteFramebuffers(1, &target->framebuffer);
    glDeleteTextures(1, &target->depthTexture);
}

void GlesRenderDevice::BeginPass(const PassDesc& pass) {
    const ShadowTarget* shadow = shadowMaps_.Find(pass.shadowMap);
    // An empty handle means the screen. A handle that is set but finds no map ends the call before
    // any GL state changes, so the previous target and viewport stay in force.
    if (pass.shadowMap && !shadow) return;
    if (shadow) {
        // The map is about to be written: it must not stay bound for sampling.
        for (GLenum unit = 0; unit < 8; ++unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadow ? shadow->framebuffer : 0);
    glViewport(pass.x, pass.y, pass.width, pass.height);
    // glClear ignores the viewport but obeys the scissor: with it, the clears below stay inside
    // the pass rectangle, without it they cover the whole target.
    if (pass.scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(pass.x, pass.y, pass.width, pass.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    GLbitfield mask = 0;
    if (pass.clearColor) {
        // glClear also obeys the colour mask, so a previous pipeline with colour writes off would
        // block the clear. Recording the change in state_ lets the next SetPipeline see the
        // difference and switch the mask off again if it wants that.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        state_.colorWrite = true;
        glClearColor(pass.color.x, pass.color.y, pass.color.z, pass.color.w);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) {
        // The depth mask limits the depth clear in the same way.
        glDepthMask(GL_TRUE);
        state_.depthWrite = true;
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask) glClear(mask);
}

void GlesRenderDevice::SetPipeline(const PipelineState& state) {
    // The first call sets everything, since state_ then holds defaults that need not match the
    // context; later calls send only differences.
    ApplyState(state, !stateKnown_);
    stateKnown_ = true;
}

void GlesRenderDevice::ApplyState(const PipelineState& s, bool force) {
    auto toggle = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };
    if (force || s.program != state_.program) {
        const GLuint* program = programs_.Find(s.program);
        // A dead program handle selects program 0, so no earlier program stays in use by accident.
        glUseProgram(program ? *program : 0);
    }
    if (force || s.blend != state_.blend) {
        toggle(GL_BLEND, s.blend != BlendMode::Opaque);
        // Additive adds the source colour scaled by its alpha and keeps the target's alpha: 0.8 at
        // alpha 0.5 over 0.3 gives 0.7. The other mode mixes them: 0.8 * 0.5 + 0.3 * 0.5 = 0.55.
        if (s.blend == BlendMode::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (force || s.depthTest != state_.depthTest) toggle(GL_DEPTH_TEST, s.depthTest);
    if (force || s.depthWrite != state_.depthWrite) glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (force || s.colorWrite != state_.colorWrite) {
        const GLboolean on = s.colorWrite ? GL_TRUE : GL_FALSE;
        glColorMask(on, on, on, on);
    }
    if (force || s.cull != state_.cull) toggle(GL_CULL_FACE, s.cull == CullMode::Back);
    if (force || s.frontFaceClockwise != state_.frontFaceClockwise)
        glFrontFace(s.frontFaceClockwise ? GL_CW : GL_CCW);
    if (force || s.depthBias != state_.depthBias) toggle(GL_POLYGON_OFFSET_FILL, s.depthBias);
    state_ = s;
}

// Uniforms go to the program in use, so SetPipeline must have selected it first; this holds for
// all the setters here.
void GlesRenderDevice::SetUniform(int location, float value) {
    if (location >= 0) glUniform1f(location, value);
}

void GlesRenderDevice::SetUniform(int location, Vector4 value) {
    if (location >= 0) glUniform4fv(location, 1, glm::value_ptr(value));
}

void GlesRenderDevice::SetUniform(int location, const Matrix4& value) {
    // GL_FALSE means no transposing: glm already stores matrices column by column, as GL expects.
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void GlesRenderDevice::SetUniformInt(int location, int value) {
    if (location >= 0) glUniform1i(location, value);
}

void GlesRenderDevice::BindTexture(int unit, TextureHandle texture) {
    const GLuint* name = textures_.Find(texture);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    // A dead or empty handle unbinds the unit, so a draw cannot pick up the texture of an earlier
    // one.
    glBindTexture(GL_TEXTURE_2D, name ? *name : 0);
}

void GlesRenderDevice::BindShadowMap(int unit, ShadowMapHandle shadowMap) {
    const ShadowTarget* target = shadowMaps_.Find(shadowMap);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, target ? target->depthTexture : 0);
}

void GlesRenderDevice::BindMeshAttributes(const GeometryBinding& g, GLuint vertexBuffer) {
    // glVertexAttribPointer remembers the buffer bound at the time of the call, so each bind must
    // come before the pointers that read from it.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    constexpr GLsizei stride = sizeof(MeshVertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    // Normalized: the bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(MeshVertex, color)));
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 0);
    }
    const GLuint* instanceBuffer = buffers_.Find(g.instanceBuffer);
    // An empty instance handle and a destroyed buffer are treated alike: the mesh is drawn with
    // the constants.
    if (!instanceBuffer) {
        for (GLuint i = 4; i < 11; ++i) glDisableVertexAttribArray(i);
        ConstantInstance();
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, *instanceBuffer);
    // An instance is read as seven consecutive Vector4 values for attributes 4 to 10; with an
    // offset of 0, attribute 7 starts at byte 48. The offset is in bytes and picks the first
    // instance, and InstanceData must keep this layout.
    for (GLuint i = 0; i < 7; ++i) {
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              Offset(g.instanceOffset + i * sizeof(Vector4)));
        glEnableVertexAttribArray(4 + i);
        // Divisor 1 moves to the next element once per instance instead of once per vertex.
        glVertexAttribDivisor(4 + i, 1);
    }
}

void GlesRenderDevice::BindSpriteAttributes(GLuint vertexBuffer) {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    constexpr GLsizei stride = sizeof(SpriteVertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(SpriteVertex, color)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, textureSlot)));
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, clip)));
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        // Attribute 4 may still have the per-instance divisor of a mesh draw, so it is reset with
        // the others.
        glVertexAttribDivisor(i, 0);
    }
    // Arrays left enabled by an instanced mesh would still be fetched from that mesh's instance
    // buffer.
    for (GLuint i = 5; i < 11; ++i) glDisableVertexAttribArray(i);
}

void GlesRenderDevice::DrawIndexed(const GeometryBinding& geometry, int indexCount, int firstIndex,
                                   int instances) {
    const GLuint* vertexBuffer = buffers_.Find(geometry.vertexBuffer);
    const GLuint* indexBuffer = buffers_.Find(geometry.indexBuffer);
    // Missing buffers and counts of zero or less make the draw do nothing.
    if (!vertexBuffer || !indexBuffer || indexCount <= 0 || instances <= 0) return;
    if (geometry.format == VertexFormat::Mesh)
        BindMeshAttributes(geometry, *vertexBuffer);
    else
        BindSpriteAttributes(*vertexBuffer);
    // Creating or refilling an index buffer also changes this binding, so it is set for every
    // draw.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, *indexBuffer);
    const bool wide = geometry.indexFormat == IndexFormat::U32;
    // GL wants the start in bytes: firstIndex 6 is byte 12 with 16-bit indices and byte 24 with
    // 32-bit ones.
    const std::size_t indexBytes = wide ? 4 : 2;
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                            Offset(static_cast<std::size_t>(firstIndex) * indexBytes), instances);
}

// Reads from the screen's framebuffer and leaves it bound, so a shadow pass must be begun again
// afterwards. Rows come bottom first, as GL orders them. An empty rectangle returns false and
// leaves rgba untouched.
bool GlesRenderDevice::ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // Errors left by earlier calls are drained first, so the check at the end speaks for this read
    // alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The picture is what the screen shows: opaque, whatever blending left in the alpha channel.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return glGetError() == GL_NO_ERROR;
}
