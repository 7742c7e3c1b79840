// The scene's GLSL bodies (no #version line: ShaderProgram prepends the dialect's header).
// Kept to the OpenGL ES 3.0 subset so a phone build compiles the same text.
#pragma once

namespace driftwood::render::shaders {

// Lit shapes: sun, sky/ground ambient, a little rim, distance fog.
extern const char* const LitVertex;
extern const char* const LitFragment;
// The sea: procedural waves and sparkles scrolled by the material's noise offset.
extern const char* const SeaVertex;
extern const char* const SeaFragment;
// Blob shadows: a soft disc whose darkness goes into destination alpha.
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
// Particles: camera-facing soft dots, one instance each (position and size, colour).
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;
// Full-screen pass that tints the scene where the shadows marked it.
extern const char* const ScreenVertex;
extern const char* const ShadowResolveFragment;

}  // namespace driftwood::render::shaders
