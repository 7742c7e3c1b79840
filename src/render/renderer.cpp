// Renderer: per-frame collection of shapes, then opaque shapes, sea, blob shadows and
// see-through shapes, in that order.
#include "render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>

#include "platform/engine/engine.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "render/gl.hpp"
#include "render/scene_shaders.hpp"
#include "render/view_frustum.hpp"

namespace driftwood::render {

using platform::Shape;

struct Renderer::Item {
    glm::mat4 model;
    float stretch = 0.0f;
    const platform::Material* material = nullptr;
    Shape shape = Shape::Box;
    glm::vec3 lo, hi;  // world bounds
    bool castShadow = false;
    bool seen = true;  // reaches into the picture (out of it, it may still cast a blob into it)
    int detail = 0;    // the mesh's level of detail, by its size on screen
    float distance = 0.0f;
};

// One shape as the lit shader's per-instance attributes read it (locations 2 to 11).
struct Renderer::Instance {
    glm::vec4 model[4];
    glm::vec3 normal[3];
    glm::vec4 color;
    // Emission in rgb, capsule stretch in w; packing them together saves an attribute location.
    glm::vec4 emissionStretch;
    glm::vec2 flags;  // unlit, two-sided
};

// A surface that blobs can land on, reduced to its world footprint and height. The vec2 members
// hold x and z, so their y component is world z.
struct Renderer::Receiver {
    glm::vec2 lo, hi;
    float top;
};

namespace {

// One sun from behind the camera's usual place (the camera looks down +z), warm light.
const glm::vec3 SunDirection = glm::normalize(glm::vec3(0.45f, 0.85f, -0.5f));
const glm::vec3 SunColor{0.78f, 0.74f, 0.66f};
// The lit shader mixes these two by the normal's y: a face looking straight up gets the sky value,
// one looking straight down the ground value.
const glm::vec3 SkyAmbient{0.50f, 0.56f, 0.64f};
const glm::vec3 GroundAmbient{0.30f, 0.28f, 0.30f};
// Used by both the blob pass and the resolve pass, so shadows have the same colour with or without
// destination alpha.
const glm::vec3 ShadowTint{0.05f, 0.12f, 0.20f};
const platform::Material FallbackMaterial{"Default", glm::vec4(0.8f, 0.8f, 0.8f, 1.0f)};

// World bounds from the eight corners of the local box, with y widened by the stretch. The bits of
// i choose the sign of each axis. All corners are needed because a rotated model can put any of
// them outermost.
void Bounds(const glm::mat4& model, float stretch, glm::vec3& lo, glm::vec3& hi) {
    lo = glm::vec3(std::numeric_limits<float>::max());
    hi = -lo;
    const float h = 0.5f + stretch;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? h : -h, (i & 4) ? 0.5f : -0.5f};
        glm::vec3 w = glm::vec3(model * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
}

// Wide flat shapes catch shadows and do not cast them: decks, rafts, pads.
bool IsReceiver(Shape shape, glm::vec3 extent) {
    if (shape == Shape::Plane) return true;
    if (shape != Shape::Box && shape != Shape::Cylinder) return false;
    float footprint = std::min(extent.x, extent.z);
    // The shorter side decides: a box 2 wide and 4 long may be up to 0.7 thick, so 0.5 counts as a
    // deck and 1.0 does not. The extent is the world bounds, so tilting a board makes it thicker
    // here.
    return footprint >= 1.5f && extent.y <= 0.35f * footprint;
}

}  // namespace

// Defined here and not in the header because the vector members need Item, Instance and Receiver
// to be complete types.
Renderer::Renderer() = default;

Renderer::~Renderer() {
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
    if (_blobBuffer) glDeleteBuffers(1, &_blobBuffer);
}

// The programs build in a chain that stops at the first failure, and its reason is the one
// reported. _ready becomes true only at the end; until then Render refreshes the view and the
// statistics but draws nothing.
bool Renderer::Init(std::string* error) {
    _ready = false;
    std::string reason;
    if (!_lit.Build(shaders::LitVertex, shaders::LitFragment, ShaderDialect::Desktop330, &reason) ||
        !_sea.Build(shaders::SeaVertex, shaders::SeaFragment, ShaderDialect::Desktop330, &reason) ||
        !_shadow.Build(shaders::ShadowVertex, shaders::ShadowFragment, ShaderDialect::Desktop330, &reason) ||
        !_resolve.Build(shaders::ScreenVertex, shaders::ShadowResolveFragment, ShaderDialect::Desktop330,
                        &reason) ||
        !_particles.Init(&reason)) {
        if (error) *error = reason;
        return false;
    }
    _meshes.Create();
    // Must follow Create, since it adds attributes to the vertex arrays made there.
    SetUpInstanceArrays();

    // Shadows gather in destination alpha so overlapping blobs darken once, not twice.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Stays zero if the query below fails, which selects the path without destination alpha.
    GLint alphaBits = 0;
#ifdef __EMSCRIPTEN__
    constexpr GLenum BackBuffer = GL_BACK;  // ES names the default framebuffer's colour GL_BACK
#else
    constexpr GLenum BackBuffer = GL_BACK_LEFT;
#endif
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, BackBuffer, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &alphaBits);
    // Clears errors the query may have raised, so that a later check does not blame them on
    // another call.
    while (glGetError() != GL_NO_ERROR) {
    }
    _destinationAlpha = alphaBits >= 8;
    _ready = true;
    return true;
}

void Renderer::SetUpInstanceArrays() {
    // Each shape's vertex array reads its instances from one shared buffer; the offset of a
    // group is set per draw (GL 3.3 / ES 3.0 have no base instance).
    if (!_instanceBuffer) glGenBuffers(1, &_instanceBuffer);
    if (!_blobBuffer) glGenBuffers(1, &_blobBuffer);
    for (int shape = 0; shape < 6; ++shape)
        for (int level = 0; level < DetailLevelsOf(static_cast<Shape>(shape)); ++level) {
            glBindVertexArray(_meshes.vao(static_cast<Shape>(shape), level));
            for (GLuint location = 2; location <= 11; ++location) {
                glEnableVertexAttribArray(location);
                glVertexAttribDivisor(location, 1);
            }
        }
    glBindVertexArray(_meshes.discVao());
    glBindBuffer(GL_ARRAY_BUFFER, _blobBuffer);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Blob), reinterpret_cast<void*>(0));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Blob),
                          reinterpret_cast<void*>(offsetof(Blob, radiusZ)));
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
}

bool Renderer::ContextAcceptsEsShaders() {
#ifdef __EMSCRIPTEN__
    return true;  // WebGL 2 is OpenGL ES 3.0
#else
    return epoxy_has_gl_extension("GL_ARB_ES3_compatibility");
#endif
}

// Each program lives for one turn of the loop, as only the build result matters. The first pair
// that fails ends the check and leaves its message in error.
bool Renderer::CheckEsShaders(std::string* error) {
    const char* pairs[][2] = {{shaders::LitVertex, shaders::LitFragment},
                              {shaders::SeaVertex, shaders::SeaFragment},
                              {shaders::ShadowVertex, shaders::ShadowFragment},
                              {shaders::ScreenVertex, shaders::ShadowResolveFragment},
                              {shaders::ParticleVertex, shaders::ParticleFragment}};
    for (auto& pair : pairs) {
        ShaderProgram program;
        if (!program.Build(pair[0], pair[1], ShaderDialect::Es300, error)) return false;
    }
    return true;
}

void Renderer::Collect(const platform::Engine& engine) {
    _opaque.clear();
    _transparent.clear();
    _seas.clear();
    _receivers.clear();
    _blobs.clear();
    const ViewFrustum frustum = ViewFrustum::FromViewProjection(_view.viewProjection);

    for (const platform::MeshRenderer* r : engine.FindObjectsOfType<platform::MeshRenderer>()) {
        if (!r->enabled()) continue;
        Item item;
        item.material = r->material ? r->material.get() : &FallbackMaterial;
        item.shape = r->shape;
        glm::mat4 m = glm::translate(r->transform().LocalToWorld(), r->offset);
        if (r->shape == Shape::Capsule) {
            // Round caps: scale by the width, then pull the halves apart to reach the height.
            float width = std::max(r->size.x, 1e-4f);
            item.stretch = std::max(0.0f, (r->size.y - width) / (2.0f * width));
            m = glm::scale(m, glm::vec3(width, width, r->size.z));
        } else {
            m = glm::scale(m, r->size);
        }
        item.model = m;
        if (item.material->surfaceNoise) {
            _seas.push_back(item);
            continue;
        }
        Bounds(m, item.stretch, item.lo, item.hi);
        glm::vec3 extent = item.hi - item.lo;
        if (IsReceiver(item.shape, extent)) {
            _receivers.push_back({{item.lo.x, item.lo.z}, {item.hi.x, item.hi.z}, item.hi.y});
        } else {
            item.castShadow = r->castShadow;
        }
        item.seen = frustum.Sees(item.lo, item.hi);
        glm::vec3 centre = 0.5f * (item.lo + item.hi);
        item.distance = glm::length(centre - _view.position);
        // The round part's radius: across the local x and z axes (and y for a sphere).
        const glm::mat4& m3 = item.model;
        float radius = 0.5f * std::max(glm::length(glm::vec3(m3[0])), glm::length(glm::vec3(m3[2])));
        if (item.shape == Shape::Sphere) radius = std::max(radius, 0.5f * glm::length(glm::vec3(m3[1])));
        item.detail =
            DetailFor(item.shape, radius * _pixelsPerUnit / std::max(item.distance - radius, 1e-3f));
        (item.material->color.a < 0.999f ? _transparent : _opaque).push_back(item);
    }

    float seaLevel = 0.0f;
    for (const Item& sea : _seas) seaLevel = std::max(seaLevel, sea.model[3].y);
    if (_seas.empty()) seaLevel = 0.0f;

    auto addBlob = [&](const Item& item) {
        if (!item.castShadow) return;
        glm::vec2 c{0.5f * (item.lo.x + item.hi.x), 0.5f * (item.lo.z + item.hi.z)};
        float bottom = item.lo.y;
        float ground = -std::numeric_limits<float>::max();
        for (const Receiver& rc : _receivers)
            if (c.x >= rc.lo.x && c.x <= rc.hi.x && c.y >= rc.lo.y && c.y <= rc.hi.y &&
                rc.top <= bottom + 0.1f)
                ground = std::max(ground, rc.top);
        if (ground == -std::numeric_limits<float>::max()) {
            if (bottom < seaLevel - 0.1f) return;  // under water: nothing to fall on
            ground = seaLevel;
        }
        float height = std::max(0.0f, bottom - ground);
        glm::vec2 half = 0.5f * glm::vec2(item.hi.x - item.lo.x, item.hi.z - item.lo.z);
        // Structures (hull sides, long walls) would smear the deck: blobs are for things.
        if (std::max(half.x, half.y) > 3.0f) return;
        // Round things want a disc reaching past their corners; long ones an ellipse along them.
        float grow = 1.0f + 0.04f * height;
        float reach = std::sqrt(2.0f) * std::min(half.x, half.y);
        glm::vec2 radius = (glm::max(half, glm::vec2(reach)) + 0.2f) * grow;
        float strength = 0.5f * std::clamp(1.0f - height / 8.0f, 0.25f, 1.0f);
        _blobs.push_back({glm::vec3(c.x, ground + 0.02f, c.y), radius.x, radius.y, strength});
        _blobHeights.push_back(height);
    };
    _blobHeights.clear();
    for (const Item& item : _opaque) addBlob(item);
    for (const Item& item : _transparent) addBlob(item);
    DropCarriedBlobs();

    // What is out of the picture costs the driver its vertices all the same: it goes here.
    std::erase_if(_opaque, [](const Item& item) { return !item.seen; });
    std::erase_if(_transparent, [](const Item& item) { return !item.seen; });
    std::sort(_transparent.begin(), _transparent.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

void Renderer::DropCarriedBlobs() {
    // What rides on a character's back (or close over anything standing on the deck) shadows
    // as part of its carrier: a blob of its own, set off behind, reads as a second shadow.
    constexpr float Standing = 0.45f, Raised = 0.6f;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _blobs.size(); ++i) {
        bool carried = false;
        if (_blobHeights[i] > Raised)
            for (std::size_t j = 0; j < _blobs.size() && !carried; ++j) {
                if (_blobHeights[j] > Standing) continue;
                // Dividing by the radii turns the ellipse into a unit circle. An offset of (1,
                // 0.2) against radii (2, 0.5) becomes (0.5, 0.4), whose squared length 0.41 is
                // below 1, so the point is inside.
                const glm::vec2 d = glm::vec2(_blobs[i].centre.x - _blobs[j].centre.x,
                                              _blobs[i].centre.z - _blobs[j].centre.z) /
                                    glm::vec2(_blobs[j].radiusX, _blobs[j].radiusZ);
                carried = glm::dot(d, d) <= 1.0f && std::abs(_blobs[i].centre.y - _blobs[j].centre.y) < 0.05f;
            }
        if (!carried) _blobs[kept++] = _blobs[i];
    }
    _blobs.resize(kept);
}

void Renderer::Render(const platform::Engine& engine, glm::vec2 screenSize, glm::ivec2 framebufferSize) {
    _stats = {};
    _view = CameraView::ForScene(engine, screenSize);
    if (!_ready) return;

    glViewport(0, 0, framebufferSize.x, framebufferSize.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);  // the view mirrors z, and planes are seen from both sides
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(_view.clearColor.r, _view.clearColor.g, _view.clearColor.b, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Pixels across one world unit at unit distance, for the level of detail a shape needs.
    _pixelsPerUnit = 0.5f * _view.projection[1][1] * static_cast<float>(framebufferSize.y);
    Collect(engine);

    // Colour writes leave alpha alone: it holds the shadow amount until the resolve.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    _lit.Use();
    _lit.Set("uSunDir", SunDirection);
    _lit.Set("uSunColor", SunColor);
    _lit.Set("uSkyAmbient", SkyAmbient);
    _lit.Set("uGroundAmbient", GroundAmbient);
    _lit.Set("uCameraPos", _view.position);
    _lit.Set("uFogColor", glm::vec3(_view.clearColor));
    _lit.Set("uFogRange", glm::vec2(_view.farPlane * 0.35f, _view.farPlane * 0.95f));
    _lit.Set("uViewProj", _view.viewProjection);
    UploadInstances();
    for (const Group& group : _opaqueGroups)
        DrawInstances(group.shape, group.detail, group.first, group.count);

    DrawSea(engine);
    DrawShadows();

    if (!_transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        _lit.Use();
        // Far to near: blending needs the order, which a draw keeps among its instances too, so a
        // run of one shape goes in one draw.
        std::size_t at = _instances.size() - _transparent.size();
        for (std::size_t i = 0; i < _transparent.size();) {
            std::size_t end = i + 1;
            while (end < _transparent.size() && _transparent[end].shape == _transparent[i].shape &&
                   _transparent[end].detail == _transparent[i].detail)
                ++end;
            DrawInstances(_transparent[i].shape, _transparent[i].detail, at + i, static_cast<int>(end - i));
            i = end;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    _stats.drawCalls +=
        _particles.Draw(engine, _view, glm::vec2(_view.farPlane * 0.35f, _view.farPlane * 0.95f));
    _stats.particles = _particles.drawnParticles();

    // An opaque window: a compositor must not see the shadow amounts through.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
}

void Renderer::UploadInstances() {
    _instances.clear();
    _opaqueGroups.clear();
    auto add = [&](const Item& item) {
        const platform::Material& mat = *item.material;
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(item.model)));
        Instance in;
        for (int c = 0; c < 4; ++c) in.model[c] = item.model[c];
        for (int c = 0; c < 3; ++c) in.normal[c] = n[c];
        in.color = mat.color;
        in.emissionStretch = glm::vec4(glm::vec3(mat.emission), item.stretch);
        in.flags = glm::vec2(mat.unlit ? 1.0f : 0.0f, item.shape == Shape::Plane ? 1.0f : 0.0f);
        _instances.push_back(in);
    };
    // Near to far within each shape: hidden pixels then fail the depth test before they are shaded.
    std::sort(_opaque.begin(), _opaque.end(), [](const Item& a, const Item& b) {
        if (a.shape != b.shape) return a.shape < b.shape;
        return a.detail != b.detail ? a.detail < b.detail : a.distance < b.distance;
    });
    for (const Item& item : _opaque) {
        if (_opaqueGroups.empty() || _opaqueGroups.back().shape != item.shape ||
            _opaqueGroups.back().detail != item.detail)
            _opaqueGroups.push_back({item.shape, item.detail, _instances.size(), 0});
        ++_opaqueGroups.back().count;
        add(item);
    }
    for (const Item& item : _transparent) add(item);
    if (_instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const std::size_t bytes = _instances.size() * sizeof(Instance);
    if (_instances.size() > _instanceCapacity) {
        _instanceCapacity = std::max<std::size_t>(_instances.size() * 2, 256);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());
}

void Renderer::DrawInstances(Shape shape, int detail, std::size_t first, int count) {
    glBindVertexArray(_meshes.vao(shape, detail));
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const std::size_t base = first * sizeof(Instance);
    auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offset));
    };
    for (GLuint c = 0; c < 4; ++c) attribute(2 + c, 4, offsetof(Instance, model) + c * sizeof(glm::vec4));
    for (GLuint c = 0; c < 3; ++c) attribute(6 + c, 3, offsetof(Instance, normal) + c * sizeof(glm::vec3));
    attribute(9, 4, offsetof(Instance, color));
    attribute(10, 4, offsetof(Instance, emissionStretch));
    attribute(11, 2, offsetof(Instance, flags));
    _meshes.DrawInstanced(shape, count, detail);
    _stats.objects += count;
    ++_stats.drawCalls;
}

void Renderer::DrawSea(const platform::Engine& engine) {
    if (_seas.empty()) return;
    _sea.Use();
    _sea.Set("uViewProj", _view.viewProjection);
    _sea.Set("uSunDir", SunDirection);
    _sea.Set("uCameraPos", _view.position);
    _sea.Set("uFogColor", glm::vec3(_view.clearColor));
    _sea.Set("uFogRange", glm::vec2(_view.farPlane * 0.35f, _view.farPlane * 0.95f));
    const double now = engine.time().time;
    const float motion = engine.accessibility().SeaMotion();
    if (motion != _seaMotion) {
        _seaClockOffset += now * (static_cast<double>(_seaMotion) - motion);
        _seaMotion = motion;
    }
    _sea.Set("uTime", static_cast<float>(std::fmod(_seaClockOffset + now * motion, 10000.0)));
    for (const Item& sea : _seas) {
        // Whatever its size, the sea reaches the far plane so the horizon never shows a rim.
        float y = sea.model[3].y;
        float span = 2.0f * _view.farPlane;
        glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(_view.position.x, y, _view.position.z));
        m = glm::scale(m, glm::vec3(span, 1.0f, span));
        _sea.Set("uModel", m);
        _sea.Set("uColor", sea.material->color);
        _sea.Set("uNoiseOffset", sea.material->GetTextureOffset("_SurfaceNoise"));
        _meshes.DrawQuad();
        ++_stats.objects;
        ++_stats.drawCalls;
    }
}

void Renderer::DrawShadows() {
    if (_blobs.empty()) return;
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the blobs slightly towards the viewer in depth, so they win against the surface
    // beneath.
    glPolygonOffset(-1.0f, -2.0f);
    if (_destinationAlpha) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        // Keeps the larger alpha: overlapping blobs of 0.5 and 0.3 leave 0.5.
        glBlendEquation(GL_MAX);
    } else {
        // Without usable alpha, blobs blend straight into the colour, so overlaps add up: two of
        // 0.5 cover 0.75.
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    _shadow.Use();
    _shadow.Set("uViewProj", _view.viewProjection);
    _shadow.Set("uTint", ShadowTint);
    glBindBuffer(GL_ARRAY_BUFFER, _blobBuffer);
    if (_blobs.size() > _blobCapacity) {
        _blobCapacity = std::max<std::size_t>(_blobs.size() * 2, 256);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_blobCapacity * sizeof(Blob)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_blobs.size() * sizeof(Blob)), _blobs.data());
    _meshes.DrawDiscInstanced(static_cast<int>(_blobs.size()));
    _stats.shadows = static_cast<int>(_blobs.size());
    ++_stats.drawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);

    if (_destinationAlpha) {
        // Tint the colour toward the shadow colour by the gathered amount, then restore alpha.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA);
        // The resolve quad must reach every pixel, whatever depth is stored there.
        glDisable(GL_DEPTH_TEST);
        _resolve.Use();
        _resolve.Set("uTint", ShadowTint);
        _meshes.DrawQuad();
        ++_stats.drawCalls;
        glEnable(GL_DEPTH_TEST);
    }
    // The passes that follow expect additive blending, and depth writes must be on again for the
    // next clear.
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace driftwood::render
