/*
 * Holds the GLSL text of the renderer's five programs in one static table and hands out references
 * into it. Fog and sky functions are macros of string literals, pasted into each fragment shader
 * that needs them, so the same formula serves all its users. The bodies carry no version line; a
 * caller passes each stage through WithVersion before compiling it. Uniform and attribute names
 * are the contract with the drawing code, so a rename here must be matched there.
 */
#include "engine/render/ShaderLibrary.h"

#include <array>

namespace lurno {

namespace {

// Fog and sky shared by the lit and effect shaders.
#define LURNO_FOG_GLSL                                                                           \
    "uniform int uFogMode;\n" /* 0 off, 1 linear, 2 exp, 3 exp2 */                               \
    "uniform vec3 uFogColor;\n"                                                                  \
    "uniform vec3 uFogParams;\n" /* density, start, end */                                       \
    "vec3 ApplyFog(vec3 color, float distance) {\n"                                              \
    "    float keep = 1.0;\n"                                                                    \
    "    if (uFogMode == 1) {\n"                                                                 \
    "        keep = clamp((uFogParams.z - distance) / max(uFogParams.z - uFogParams.y, 0.001), " \
    "0.0, 1.0);\n"                                                                               \
    "    } else if (uFogMode == 2) {\n"                                                          \
    "        keep = exp(-uFogParams.x * distance);\n"                                            \
    "    } else if (uFogMode == 3) {\n"                                                          \
    "        float d = uFogParams.x * distance;\n"                                               \
    "        keep = exp(-d * d);\n"                                                              \
    "    }\n"                                                                                    \
    "    return mix(uFogColor, color, keep);\n"                                                  \
    "}\n"

// Both halves meet in the horizon colour at y = 0, so there is no seam. Below it the ground colour
// takes over quickly: y = -0.1 is 40% ground, and from y = -0.25 down it is ground alone. Above,
// the 0.6 power leaves the horizon faster than a straight blend would.
#define LURNO_SKY_GLSL                                                          \
    "uniform vec3 uSkyTop;\n"                                                   \
    "uniform vec3 uSkyHorizon;\n"                                               \
    "uniform vec3 uSkyGround;\n"                                                \
    "vec3 SkyColor(vec3 dir) {\n"                                               \
    "    float y = dir.y;\n"                                                    \
    "    if (y >= 0.0) {\n"                                                     \
    "        return mix(uSkyHorizon, uSkyTop, pow(clamp(y, 0.0, 1.0), 0.6));\n" \
    "    }\n"                                                                   \
    "    return mix(uSkyHorizon, uSkyGround, clamp(-y * 4.0, 0.0, 1.0));\n"     \
    "}\n"

// The world position is worked out once and feeds lighting, the shadow lookup and the projection.
// The normal can change length through the model's scale and through interpolation, so the
// fragment stage normalizes it again. Attribute locations are fixed here, so the vertex arrays
// must be bound to the same numbers.
constexpr std::string_view kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uModel) * aNormal;
    vUv = aUv;
    vColor = aColor;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

// Unlit surfaces leave early with colour, emission and fog. Otherwise the normal is turned towards
// the viewer, so both sides of a face can be lit, and sun, point lights and sky reflection add up
// before fog. Sun shadow averages nine depth tests, so six passes give 6/9 light; points outside
// the map count as lit. Smoothness 0 gives shininess 2 and a highlight factor of 0.4, smoothness 1
// gives 4096 and about 164, which keeps small highlights bright. A point light at half its range
// keeps a quarter of its strength. The arrays' size must match kMaxPointLights.
constexpr std::string_view kLitFragment =
    "in vec3 vWorld;\n"
    "in vec3 vNormal;\n"
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "in vec4 vShadow;\n"
    "out vec4 fragColor;\n"
    "uniform vec4 uColor;\n"
    "uniform sampler2D uMainTexture;\n"
    "uniform sampler2D uShadowMap;\n"
    "uniform int uUseVertexColor;\n"
    "uniform int uUnlit;\n"
    "uniform float uMetallic;\n"
    "uniform float uSmoothness;\n"
    "uniform vec3 uEmission;\n"
    "uniform vec3 uCameraPosition;\n"
    "uniform vec3 uSunDirection;\n"
    "uniform vec3 uSunColor;\n"
    "uniform int uShadows;\n"
    "uniform float uShadowTexel;\n"
    "uniform vec3 uAmbient;\n"
    "uniform int uPointCount;\n"
    "uniform vec3 uPointPosition[4];\n"
    "uniform vec3 uPointColor[4];\n"
    "uniform float uPointRange[4];\n" LURNO_FOG_GLSL LURNO_SKY_GLSL
    R"(
float SunVisibility(vec3 normal) {
    if (uShadows == 0) {
        return 1.0;
    }
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    // Slope-scaled bias keeps lit faces from shadowing themselves.
    float bias = 0.0015 + 0.004 * (1.0 - clamp(dot(normal, -uSunDirection), 0.0, 1.0));
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            float depth = texture(uShadowMap, p.xy + vec2(float(x), float(y)) * uShadowTexel).r;
            lit += p.z - bias > depth ? 0.0 : 1.0;
        }
    }
    return lit / 9.0;
}

void main() {
    vec4 base = uColor * texture(uMainTexture, vUv);
    if (uUseVertexColor != 0) {
        base *= vColor;
    }
    float distance = length(vWorld - uCameraPosition);
    if (uUnlit != 0) {
        fragColor = vec4(ApplyFog(base.rgb + uEmission, distance), base.a);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorld);
    if (dot(n, v) < 0.0) {
        n = -n;
    }
    float metallic = clamp(uMetallic, 0.0, 1.0);
    float gloss = clamp(uSmoothness, 0.0, 1.0);
    vec3 f0 = mix(vec3(0.04), base.rgb, metallic);
    float nv = clamp(dot(n, v), 0.0, 1.0);
    // Paint carries a clear lacquer: the smoother a non-metal finish, the more sky it mirrors.
    float lacquer = 0.25 * gloss * gloss * (1.0 - metallic);
    vec3 fresnel = f0 + (max(vec3(gloss), f0) - f0) * pow(1.0 - nv, 5.0) + vec3(lacquer);
    vec3 diffuseColor = base.rgb * (1.0 - metallic) * (1.0 - lacquer);
    // Shininess grows steeply with smoothness: matte spreads a dull sheen, chrome a pin point.
    float shininess = exp2(1.0 + gloss * 11.0);
    float normalization = (shininess + 8.0) / 25.0;

    vec3 l = -uSunDirection;
    float nl = clamp(dot(n, l), 0.0, 1.0);
    vec3 h = normalize(l + v);
    float specular = pow(clamp(dot(n, h), 0.0, 1.0), shininess) * normalization;
    vec3 light = (diffuseColor + fresnel * specular) * uSunColor * nl * SunVisibility(n);

    for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount) {
            break;
        }
        vec3 toLight = uPointPosition[i] - vWorld;
        float d = length(toLight);
        vec3 pl = toLight / max(d, 0.0001);
        float fade = clamp(1.0 - d / uPointRange[i], 0.0, 1.0);
        fade *= fade;
        float pnl = clamp(dot(n, pl), 0.0, 1.0);
        float pointSpecular = pow(clamp(dot(n, normalize(pl + v)), 0.0, 1.0), shininess) * normalization;
        light += (diffuseColor + fresnel * pointSpecular) * uPointColor[i] * pnl * fade;
    }

    // The sky seen in the surface: blurred towards the ambient colour as smoothness drops.
    vec3 reflected = SkyColor(reflect(-v, n));
    vec3 environment = mix(uAmbient, reflected, gloss * gloss);
    vec3 ambient = diffuseColor * uAmbient + environment * fresnel;
    vec3 color = light + ambient + uEmission;
    fragColor = vec4(ApplyFog(color, distance), base.a);
}
)";

// Applies the same model and shadow matrices as the lit vertex shader, so the depths stored here
// can be compared with those looked up there.
constexpr std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uShadowMatrix;
void main() {
    gl_Position = uShadowMatrix * uModel * vec4(aPosition, 1.0);
}
)";

// Nothing to write: the pass needs only the depth that the rasterizer stores by itself.
constexpr std::string_view kShadowFragment = R"(
void main() {
}
)";

// Vertex numbers 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), a triangle that covers
// the whole square from -1 to 1 and is clipped to it. It needs a draw of three vertices and no
// vertex attributes. Depth 0.9999 puts the sky almost at the far plane, yet still in front of a
// depth buffer cleared to 1.
constexpr std::string_view kSkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle over the whole viewport, made from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// Takes each pixel back to world space on the near and far planes and uses the line between them
// as the view direction. Each point must be divided by its own w before subtracting. The camera's
// position cancels out, so the sky stays put as the camera moves.
constexpr std::string_view kSkyFragment =
    "in vec2 vNdc;\n"
    "out vec4 fragColor;\n"
    "uniform mat4 uInverseViewProjection;\n" LURNO_SKY_GLSL
    R"(
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    fragColor = vec4(SkyColor(dir), 1.0);
}
)";

// Positions arrive in world space already, so there is no model matrix, and the same position
// serves the fog distance in the fragment stage.
constexpr std::string_view kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The soft dot fades alpha in a straight line from the quad's centre to its inscribed circle: uv
// (0.75, 0.5) has r = 0.5 and keeps half, while the corners lie beyond 1 and vanish. This expects
// uvs that run 0..1 over the quad. Fog changes the colour only, so a faded particle stays as
// transparent as before.
constexpr std::string_view kEffectFragment =
    "in vec3 vWorld;\n"
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "out vec4 fragColor;\n"
    "uniform sampler2D uMainTexture;\n"
    "uniform int uSoftDot;\n"
    "uniform vec3 uCameraPosition;\n" LURNO_FOG_GLSL R"(
void main() {
    vec4 color = vColor * texture(uMainTexture, vUv);
    if (uSoftDot != 0) {
        float r = length(vUv * 2.0 - 1.0);
        color.a *= clamp(1.0 - r, 0.0, 1.0);
    }
    fragColor = vec4(ApplyFog(color.rgb, length(vWorld - uCameraPosition)), color.a);
}
)";

// Maps pixels to clip space with the origin at the lower left and y growing upwards: on a screen
// 1000 wide, x = 250 becomes -0.5. Depth is constant, so overlap depends on draw order unless the
// caller arranges otherwise.
constexpr std::string_view kInterfaceVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With uAlphaOnly set, the texture gives only its alpha and the vertex colour gives the hue,
// whatever the texture's own colours are.
constexpr std::string_view kInterfaceFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uAlphaOnly;
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (uAlphaOnly != 0) {
        texel = vec4(1.0, 1.0, 1.0, texel.a);
    }
    fragColor = vColor * texel;
}
)";

#undef LURNO_FOG_GLSL
#undef LURNO_SKY_GLSL

// The accessors below pick entries by position, so a new shader belongs at the end, with the array
// size raised; reordering would hand out the wrong programs.
const std::array<ShaderSource, 5> kShaders = {{
    {"lit", kLitVertex, kLitFragment},
    {"shadow", kShadowVertex, kShadowFragment},
    {"sky", kSkyVertex, kSkyFragment},
    {"effect", kEffectVertex, kEffectFragment},
    {"interface", kInterfaceVertex, kInterfaceFragment},
}};

}  // namespace

const ShaderSource& ShaderLibrary::Lit() {
    return kShaders[0];
}
const ShaderSource& ShaderLibrary::ShadowDepth() {
    return kShaders[1];
}
const ShaderSource& ShaderLibrary::Sky() {
    return kShaders[2];
}
const ShaderSource& ShaderLibrary::Effect() {
    return kShaders[3];
}
const ShaderSource& ShaderLibrary::Interface() {
    return kShaders[4];
}
// A view of the table itself, not a copy; it stays valid as long as the program's static data
// does.
std::span<const ShaderSource> ShaderLibrary::All() {
    return kShaders;
}

// GLSL wants the version directive before any other code, so it must come first and a body must
// not bring its own. The ES header also sets precisions, because ES fragment shaders have no
// default one for floats.
std::string ShaderLibrary::WithVersion(std::string_view body, bool es) {
    std::string source = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                            : "#version 330 core\n";
    source += body;
    return source;
}

}  // namespace lurno
