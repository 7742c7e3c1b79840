// GLSL sources of the scene shaders.
#include "render/scene_shaders.hpp"

namespace driftwood::render::shaders {

// Holds the GLSL text for the lit shapes, the sea, the blob shadows and the particles, as vertex
// and fragment bodies that link by matching in and out names. Attribute locations are fixed in the
// text, so the vertex buffers have to be laid out to agree with them. Lit shapes, sea and
// particles fade to uFogColor over uFogRange, whose x must stay below its y for smoothstep to be
// defined. Shadows take two steps: discs put out their strength as alpha, then a full-screen pass
// puts out the tint.
const char* const LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Per instance: model matrix columns, normal matrix columns, colour, emission and capsule
// stretch, flags (unlit, two-sided).
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iEmissionStretch;
layout(location = 11) in vec2 iFlags;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
flat out vec4 vColor;
flat out vec3 vEmission;
flat out vec2 vFlags;
void main() {
    vec3 p = aPosition;
    // Capsules: the sphere's halves pulled apart along y.
    p.y += (p.y >= 0.0 ? 1.0 : -1.0) * iEmissionStretch.w;
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(p, 1.0);
    vWorldPos = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vColor = iColor;
    vEmission = iEmissionStretch.rgb;
    vFlags = iFlags;
    gl_Position = uViewProj * world;
}
)";

// The wrap lets light reach past the edge of the sunlit half: a dot of 0 still gives 0.25 / 1.25 =
// 0.2, and the light ends at -0.25. uSunDir must have unit length for that. A two-sided surface
// seen from behind has its normal turned to the eye first, so diffuse, ambient and rim agree on
// the side. Unlit shapes skip the lighting but still get emission and fog; fog leaves alpha alone.
const char* const LitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec3 vEmission;
flat in vec2 vFlags;
uniform vec3 uSunDir;  // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec3 toEye = uCameraPos - vWorldPos;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    vec3 n = normalize(vNormal);
    if (vFlags.y > 0.5 && dot(n, v) < 0.0) n = -n;
    vec3 color = vColor.rgb;
    if (vFlags.x < 0.5) {
        // Wrapped diffuse keeps the shaded side readable, as on a phone in daylight.
        float diffuse = clamp((dot(n, uSunDir) + 0.25) / 1.25, 0.0, 1.0);
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0) * 0.22;
        color = color * (ambient + uSunColor * diffuse) + vec3(rim) * uSkyAmbient;
    }
    color += vEmission;
    float fog = smoothstep(uFogRange.x, uFogRange.y, dist);
    fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

// The surface stays as flat as its mesh: the waves are shading alone. They are computed from the
// world position passed on here, so moving or scaling uModel slides the mesh under the pattern
// instead of dragging the pattern along.
const char* const SeaVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vWorldPos;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    gl_Position = uViewProj * world;
}
)";

// Height h blends two fbm layers drifting differently; it picks the colour and the foam, which
// peaks at h = 0.67 and is gone at 0.62 and 0.75. The slopes follow the chain rule, so a changed
// scale must change in both places: the second octave is sampled at turn * p and comes back
// through transpose(turn), layer b carries its 1.9, and stretch brings both to world units.
// Dividing by 0.9375 and 0.75, the sums of the octave weights, keeps the noise centred on 0.5.
// noise and noiseSlope must give the same value, or the lighting drifts off the visible waves.
const char* const SeaFragment = R"(
in vec3 vWorldPos;
uniform vec4 uColor;
uniform vec2 uNoiseOffset;
uniform float uTime;
uniform vec3 uSunDir;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

float hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}
vec2 gradient(vec2 i) {
    return vec2(hash(i), hash(i + vec2(17.13, 5.71))) * 2.0 - 1.0;
}
// Gradient noise around 0.5: smoother than value noise, without its square cells.
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float v0 = dot(gradient(i), f);
    float v1 = dot(gradient(i + vec2(1.0, 0.0)), f - vec2(1.0, 0.0));
    float v2 = dot(gradient(i + vec2(0.0, 1.0)), f - vec2(0.0, 1.0));
    float v3 = dot(gradient(i + vec2(1.0, 1.0)), f - vec2(1.0, 1.0));
    return 0.5 + 0.75 * mix(mix(v0, v1, u.x), mix(v2, v3, u.x), u.y);
}
// The same noise with its slope: value in x, d/dp in yz.
vec3 noiseSlope(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    vec2 du = 6.0 * f * (1.0 - f);
    vec2 g0 = gradient(i);
    vec2 g1 = gradient(i + vec2(1.0, 0.0));
    vec2 g2 = gradient(i + vec2(0.0, 1.0));
    vec2 g3 = gradient(i + vec2(1.0, 1.0));
    float v0 = dot(g0, f);
    float v1 = dot(g1, f - vec2(1.0, 0.0));
    float v2 = dot(g2, f - vec2(0.0, 1.0));
    float v3 = dot(g3, f - vec2(1.0, 1.0));
    float k = v0 - v1 - v2 + v3;
    float v = v0 + u.x * (v1 - v0) + u.y * (v2 - v0) + u.x * u.y * k;
    vec2 d = g0 + u.x * (g1 - g0) + u.y * (g2 - g0) + u.x * u.y * (g0 - g1 - g2 + g3) +
             du * vec2(v1 - v0 + u.y * k, v2 - v0 + u.x * k);
    return vec3(0.5 + 0.75 * v, 0.75 * d);
}
// Four octaves of noise (x), and the first two alone with their slope in p (yzw), in one pass:
// the broad swell that lights the sea is the start of the detailed one.
vec4 fbm(vec2 p) {
    // Each octave turned, so no grid direction shows.
    const mat2 turn = mat2(1.6, 1.2, -1.2, 1.6);
    vec3 n0 = noiseSlope(p);
    vec2 p1 = turn * p + vec2(1.7, 9.2);
    vec3 n1 = noiseSlope(p1);
    vec2 p2 = turn * p1 + vec2(1.7, 9.2);
    vec2 p3 = turn * p2 + vec2(1.7, 9.2);
    float broad = 0.5 * n0.x + 0.25 * n1.x;
    float detailed = (broad + 0.125 * noise(p2) + 0.0625 * noise(p3)) / 0.9375;
    vec2 slope = (0.5 * n0.yz + 0.25 * (transpose(turn) * n1.yz)) / 0.75;
    return vec4(detailed, broad / 0.75, slope);
}
void main() {
    vec3 toEye = uCameraPos - vWorldPos;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    // Stretched across x: long swells rolling toward the camera.
    const vec2 stretch = vec2(0.07, 0.11);
    vec2 uv = vWorldPos.xz * stretch + uNoiseOffset;
    vec4 a = fbm(uv + vec2(uTime * 0.015, uTime * 0.01));
    vec4 b = fbm(uv * 1.9 - uNoiseOffset * 1.6 + vec2(-uTime * 0.02, uTime * 0.012) + 3.1);
    float h = a.x * 0.6 + b.x * 0.4;
    // A normal from the slope of the broad swell (two octaves are enough) lights it from the sun;
    // its rise over 0.6 units, as a step of that length would see it.
    vec2 rise = 0.6 * stretch * (a.zw * 0.6 + b.zw * (0.4 * 1.9));
    vec3 n = normalize(vec3(-rise.x * 3.0, 1.0, -rise.y * 3.0));

    vec3 base = uColor.rgb;
    vec3 deep = base * vec3(0.62, 0.74, 0.82);
    vec3 light = mix(base, vec3(0.55, 0.92, 0.95), 0.38);
    vec3 color = mix(deep, light, smoothstep(0.32, 0.72, h));
    color *= 0.85 + 0.3 * clamp(dot(n, uSunDir), 0.0, 1.0);

    // Thin bands of foam along the crests.
    float crest = smoothstep(0.62, 0.67, h) * (1.0 - smoothstep(0.67, 0.75, h));
    color = mix(color, vec3(0.85, 0.97, 1.0), crest * 0.35);

    // Sparkles: small bright specks where fine noise and the sun's reflection meet.
    vec3 r = reflect(-v, n);
    float specular = pow(clamp(dot(r, uSunDir), 0.0, 1.0), 40.0);
    float fine = noise(vWorldPos.xz * 1.4 + uNoiseOffset * 4.0 + uTime * 0.3);
    // Far away the specks would shimmer below a pixel: let them go.
    float near = 1.0 - smoothstep(25.0, 70.0, dist);
    float sparkle = smoothstep(0.8, 0.95, fine * (0.55 + h)) * (0.35 + specular) * near;
    color += vec3(1.0) * min(sparkle, 1.0) * 0.55 + specular * 0.15;

    // Grazing views pick up the sky.
    float fresnel = pow(1.0 - clamp(v.y, 0.0, 1.0), 4.0);
    color = mix(color, uFogColor, fresnel * 0.5);
    float fog = smoothstep(uFogRange.x, uFogRange.y, dist);
    fragColor = vec4(mix(color, uFogColor, fog), 1.0);
}
)";

// The disc's 0.5 radius is doubled, so a radius of 3 reaches 0.5 * 3 * 2 = 3 units. vLocal is
// taken before the radii are applied and has length 1 at the rim, which makes the fade follow the
// ellipse. The blob lies level at its centre's height.
const char* const ShadowVertex = R"(
layout(location = 0) in vec3 aPosition;  // the unit disc, radius 0.5 in y = 0
layout(location = 2) in vec4 iCentreRadiusX;
layout(location = 3) in vec2 iRadiusZStrength;
uniform mat4 uViewProj;
out vec2 vLocal;
out float vStrength;
void main() {
    vLocal = aPosition.xz * 2.0;
    vStrength = iRadiusZStrength.y;
    vec3 world = iCentreRadiusX.xyz + vec3(aPosition.x * iCentreRadiusX.w, 0.0, aPosition.z * iRadiusZStrength.x) * 2.0;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Full strength holds out to a quarter of the radius and falls to zero at the rim, so no edge
// shows. At r = 0.625, halfway through the fade, a strength of 0.4 gives 0.2.
const char* const ShadowFragment = R"(
in vec2 vLocal;
in float vStrength;
uniform vec3 uTint;
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a = vStrength * (1.0 - smoothstep(0.25, 1.0, r));
    fragColor = vec4(uTint, a);
}
)";

// The quad is spread along the camera's right and up vectors, so it faces the view without a
// rotation of its own. Both need unit length for the size to be in world units: size 2 puts the
// corners 1 unit out along both.
const char* const ParticleVertex = R"(
layout(location = 0) in vec2 aCorner;        // -0.5..0.5
layout(location = 1) in vec4 aPositionSize;  // world centre, size across
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPos;
out vec2 vCorner;
out vec4 vColor;
out float vDistance;
void main() {
    vec3 world = aPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aPositionSize.w;
    vCorner = aCorner * 2.0;
    vColor = aColor;
    vDistance = length(world - uCameraPos);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The quad's corners lie at r = 1.41, outside the dot; the discard keeps those nearly invisible
// pixels from writing colour or depth. Fog shifts the colour but not the alpha, so a distant dot
// blends into the haze at its own opacity.
const char* const ParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vDistance;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
    if (a <= 0.003) discard;
    float fog = smoothstep(uFogRange.x, uFogRange.y, vDistance);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), a);
}
)";

// Lays a flat shape in x and z over the screen: 0.5 becomes 1, the edge of clip space, and height
// is ignored. Mapping z to up reverses the winding seen from above, which matters if culling is
// on, and depth sits mid-range, so a depth test would compare it with the scene.
const char* const ScreenVertex = R"(
layout(location = 0) in vec3 aPosition;
void main() {
    gl_Position = vec4(aPosition.x * 2.0, aPosition.z * 2.0, 0.0, 1.0);
}
)";

// The output is the same at each pixel, so the shadow's form has to come from blending against the
// stored alpha. With blending off, this pass would paint the whole screen in uTint.
const char* const ShadowResolveFragment = R"(
uniform vec3 uTint;
out vec4 fragColor;
void main() {
    fragColor = vec4(uTint, 1.0);
}
)";

}  // namespace driftwood::render::shaders
