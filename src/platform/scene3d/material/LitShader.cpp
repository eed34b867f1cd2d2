/*
 * Builds the vertex and fragment programs of a lit mesh from its properties and the lights that
 * reach it. `LitShader::build` declares attributes and maps first, because their presence decides
 * which stage works out the light. `LightingPart` then sums the ambient lights, gives up to six
 * others their inputs and writes one `gatherLights` function for that stage. The fixed main
 * functions come last, since GLSL needs a function declared before its call, and they choose their
 * paths by `#ifdef` on the names declared earlier.
 */
#include "platform/scene3d/material/LitShader.h"

#include <glm/matrix.hpp>

#include "platform/scene3d/geometry/Geometry.h"
#include "platform/scene3d/graph/Light.h"
#include "platform/scene3d/material/BasicProperties.h"
#include "platform/scene3d/render/ProgramBuilder.h"
#include "platform/scene3d/render/codes.h"

namespace scene3d {
namespace {

using Names = ExtendedProperties;
using Stage = ProgramBuilder::Stage;

// The values are the codes of the mesh property. `build` rejects whatever lies above the last one,
// so a new mode needs that check moved along.
enum NormalMapping : unsigned { NO_MAPPING, NORMAL_MAP, STEEP_PARALLAX };

/// As many as the constant registers have room for beside a skeleton.
constexpr int MAX_LIGHTS = 6;

// `direction` runs from the light to the surface, hence the negated dot products. The lower limit
// of 0.0001 keeps `pow` away from a zero base, and the one in the cone term keeps two equal angles
// from dividing by zero. With cone cosines 0.9 and 0.8, a point at 0.85 gets half the light.
constexpr auto LIGHT_TERMS = R"(
vec3 surfacePoint;
vec3 surfaceNormal;
vec3 scattered = vec3(0.0);
vec3 reflected = vec3(0.0);

// The w of `shine` is the exponent.
void addLight(vec3 direction, float reach, vec3 diffuse, vec4 shine) {
    scattered += diffuse * reach * clamp(-dot(direction, surfaceNormal), 0.0, 1.0);
#ifdef HIGHLIGHTS
    float mirrored = -dot(reflect(direction, surfaceNormal), normalize(surfacePoint - eye.xyz));
    reflected += shine.rgb * reach * pow(clamp(mirrored, 0.0001, 1.0), shine.w);
#endif
}

// `falloff` holds the polynomial and, as w, the distance of full light. `cone` holds the cosines of its two angles.
void addPositionalLight(vec3 source, vec3 axis, vec4 falloff, vec2 cone, vec3 diffuse, vec4 shine) {
    float range = distance(source, surfacePoint);
    vec3 direction = (surfacePoint - source) / range;
    float reach = falloff.w > 0.0 ? min(falloff.w / range, 1.0) : 1.0 / dot(falloff.xyz, vec3(1.0, range, range * range));
    reach *= clamp((dot(direction, axis) - cone.y) / max(cone.x - cone.y, 0.0001), 0.0, 1.0);
    addLight(direction, reach, diffuse, shine);
}
)";

// The skeleton's pose comes first, so screen and world positions start from the same posed point.
// The per-pixel path passes the normal on unnormalized, because interpolation changes its length
// anyway and the fragment stage normalizes it.
constexpr auto VERTEX_MAIN = R"(
void main() {
    passDiffuseInputs();
    mat4x3 pose = skinning();
    vec4 local = vec4(pose * vec4(position, 1.0), 1.0);
    gl_Position = localToScreen * local;
#ifdef normal
    vec3 facing = mat3(localToWorld) * (pose * vec4(normal, 0.0));
#else
    vec3 facing = vec3(0.0, 1.0, 0.0);
#endif
#ifdef lightUvValue
    lightUv = lightUvValue;
#endif
#ifdef PER_PIXEL
    worldPoint = (localToWorld * local).xyz;
    worldNormal = facing;
    surfaceUv = surfaceUvValue;
#ifdef tangent
    worldTangent = mat3(localToWorld) * (pose * vec4(tangent * TANGENT_SIGN, 0.0));
#endif
#else
    gatherLights((localToWorld * local).xyz, normalize(facing));
    vertexScattered = scattered;
    vertexReflected = reflected;
#endif
}
)";

// `parallaxShift` walks down eight layers until the stored height reaches the layer: a height of
// 0.7 fails at 1.0, 0.875 and 0.75 and stops at 0.625, after three strides. It uses `textureLod`
// because implicit derivatives are undefined in such a loop. Multiplying the sight vector from the
// left applies the transposed matrix, which takes it from world to tangent space. Without
// PER_PIXEL this stage has no light globals, so main declares `scattered` and `reflected` itself.
constexpr auto FRAGMENT_MAIN = R"(
#ifdef heightMap
vec2 parallaxShift(vec3 sight) {
    const int LAYERS = 8;
    const float DEPTH = 0.03;
    vec2 stride = sight.xy / max(-sight.z, 0.1) * DEPTH / float(LAYERS);
    vec2 shift = vec2(0.0);
    for (int layer = LAYERS; layer > 0; --layer) {
        if (textureLod(heightMap, surfaceUv + shift, 0.0).r >= float(layer) / float(LAYERS)) break;
        shift += stride;
    }
    return shift;
}
#endif

void main() {
    vec2 shift = vec2(0.0);
#ifdef PER_PIXEL
    vec3 facing = normalize(worldNormal);
#ifdef normalMap
    vec3 along = normalize(worldTangent);
    mat3 tangentToWorld = mat3(along, cross(facing, along), facing);
#ifdef heightMap
    shift = parallaxShift(normalize(worldPoint - eye.xyz) * tangentToWorld);
#endif
    facing = normalize(tangentToWorld * (texture(normalMap, surfaceUv + shift).rgb * 2.0 - 1.0));
#endif
    gatherLights(worldPoint, facing);
#ifdef specularMap
    reflected *= texture(specularMap, surfaceUv + shift).r;
#endif
#else
    vec3 scattered = vertexScattered;
    vec3 reflected = vertexReflected;
#endif
    vec4 color = materialColor(shift);
#ifdef REALISTIC
    vec3 lit = min(scattered * color.rgb + reflected, 1.0);
#else
    vec3 lit = min(scattered, 1.0) * color.rgb + min(reflected, 1.0);
#endif
#ifdef lightMap
    lit += texture(lightMap, lightUv + shift).rgb;
#endif
    pixel = vec4(lit, color.a);
}
)";

// A w of 0 tells the shader to use the polynomial, which wins if both are set. With a distance of
// 10, light is full up to 10 and half at 20. With neither, the polynomial 1, 0, 0 leaves the light
// undimmed.
Vec4 falloffOf(const Light::Settings& light) {
    if (light.attenuationPolynomial != Vec3(0)) return {light.attenuationPolynomial, 0};
    return {1, 0, 0, light.attenuationDistance};
}

// The cosines -1 and -2 make the cone term at least 1 for every direction, so other lights share
// the spot formula without a branch. A spot's radii are full angles: 60 degrees across gives the
// cosine of 30, about 0.866.
Vec4 coneOf(const Light::Settings& light) {
    constexpr Vec4 ALL_AROUND(-1, -2, 0, 0);
    if (light.type != Light::Type::Spot) return ALL_AROUND;
    return {std::cos(light.innerRadius / 2), std::cos(light.outerRadius / 2), 0, 0};
}

/// Writes `gatherLights(point, normal)` for the lights that reach a mesh.
class LightingPart {
public:
    LightingPart(ProgramBuilder& program, Stage stage) : program_(program), stage_(stage) {}

    void build() {
        // A light counts if it shares a bit with the mask: emission 3 reaches a mesh with mask 2,
        // emission 1 does not.
        const unsigned mask = program_.property(Names::LIGHT_RECEPTION_MASK).code(1);
        for (const auto& light : program_.lights()) {
            if (light->settings.enabled && (light->settings.emissionMask & mask) != 0) add(*light);
        }
        program_.constant(stage_, "ambientLight", Vec4(ambient_ * factor(Names::AMBIENT_MULTIPLIER), 0));
        // The last column of the inverted view matrix is the camera's position in the world.
        program_.variable(stage_, "eye", [](const DrawView& view) { return glm::inverse(view.worldToView)[3]; });
        // Known only after the loop, since `shineOf` sets the flag while the lights are added.
        if (hasHighlights_) program_.define("HIGHLIGHTS");
        program_.addCode(stage_, LIGHT_TERMS);
        // The body starts from the ambient light and then runs the collected calls, each adding to
        // the globals. Doubled braces are literal ones for `fmt::format`.
        program_.addCode(stage_, fmt::format("void gatherLights(vec3 point, vec3 facing) {{\n"
                                             "surfacePoint = point;\nsurfaceNormal = facing;\n"
                                             "scattered = ambientLight.rgb;\n{}}}\n",
                                             calls_));
    }

private:
    double factor(const char* property) const { return program_.property(property).number(1); }

    // Ambient lights are summed into one constant and use up no slot. Once the six slots are
    // taken, further lights are passed over, so the order of `lights()` decides which ones shine.
    void add(Light& light) {
        const Light::Settings& settings = light.settings;
        if (settings.type == Light::Type::Ambient) {
            ambient_ += settings.color * settings.ambient;
        } else if (count_ < MAX_LIGHTS) {
            addSource(light, fmt::format("light{}", count_++));
        }
    }

    void addSource(Light& light, const std::string& name) {
        const Light::Settings& settings = light.settings;
        // Colour and multipliers are folded into one constant here, while axis and source are read
        // from the light through callbacks and so follow its movement.
        const Vec3 diffuse = settings.color * settings.diffuse * factor(Names::DIFFUSE_MULTIPLIER);
        program_.constant(stage_, name + "Diffuse", Vec4(diffuse, 0));
        program_.constant(stage_, name + "Shine", shineOf(settings));
        // The callbacks outlive this short-lived builder, so they hold the light itself and not
        // `this`.
        const Ref<Light> held = light;
        program_.variable(stage_, name + "Axis",
                          [held](const DrawView&) { return glm::normalize(held->localToWorld()[2]); });
        // A directional light has no position, so it gets full reach and needs neither source,
        // falloff nor cone.
        if (settings.type == Light::Type::Directional) {
            calls_ += fmt::format("addLight({0}Axis.xyz, 1.0, {0}Diffuse.rgb, {0}Shine);\n", name);
            return;
        }
        program_.variable(stage_, name + "Source", [held](const DrawView&) { return held->localToWorld()[3]; });
        program_.constant(stage_, name + "Falloff", falloffOf(settings));
        program_.constant(stage_, name + "Cone", coneOf(settings));
        calls_ += fmt::format(
            "addPositionalLight({0}Source.xyz, {0}Axis.xyz, {0}Falloff, {0}Cone.xy, {0}Diffuse.rgb, {0}Shine);\n",
            name);
    }

    // The mesh's own specular colour counts only without a specular map; with one, the fragment
    // stage scales the highlights by the map's red channel. If the result is black for all lights,
    // HIGHLIGHTS stays undefined and the shader skips that work.
    Vec4 shineOf(const Light::Settings& light) {
        Vec3 color = light.color * light.specular;
        const Value& own = program_.property(Names::SPECULAR);
        if (own.exists() && !program_.property(Names::SPECULAR_MAP).exists()) color *= Vec3(own.color());
        hasHighlights_ |= color != Vec3(0);
        return {color, light.shininess * factor(Names::SHININESS)};
    }

    ProgramBuilder& program_;
    Stage stage_;
    Vec3 ambient_{0};
    int count_ = 0;
    bool hasHighlights_ = false;
    std::string calls_;
};

}  // namespace

void LitShader::build(ProgramBuilder& program) const {
    if (program.property(Names::NORMAL_MAPPING_TYPE).code() > STEEP_PARALLAX) {
        throw std::invalid_argument("Unknown normal mapping type.");
    }
    program.addVertexAnimation();
    program.attribute(VertexLayout::NORMAL, "normal");
    program.matrix("localToWorld", [](const DrawView& view) { return view.localToWorld; });
    if (model_ == Model::Realistic) program.define("REALISTIC");

    // Without texture coordinates the second call is not made: no surface map is declared and
    // light stays per vertex.
    const bool perPixel = addDiffusePart(program) && addSurfaceMaps(program);
    if (perPixel) {
        program.define("PER_PIXEL");
        program.varying("vec3 worldPoint, worldNormal, worldTangent");
        addAtlasCoordinates(program, "surfaceUv", Names::UV_SCALE, Names::UV_OFFSET);
    } else {
        program.varying("vec3 vertexScattered, vertexReflected");
    }
    LightingPart(program, perPixel ? Stage::Fragment : Stage::Vertex).build();
    program.addCode(Stage::Vertex, VERTEX_MAIN);
    program.addCode(Stage::Fragment, FRAGMENT_MAIN);
}

bool LitShader::addSurfaceMaps(ProgramBuilder& program) {
    // The light map has its own coordinates and works in either path, so it has no say in the
    // result.
    if (program.sampler(Names::LIGHT_MAP, program.property(Names::LIGHT_MAP), {.repeat = true})) {
        addAtlasCoordinates(program, "lightUv", Names::LIGHT_MAP_UV_SCALE, Names::LIGHT_MAP_UV_OFFSET);
    }
    const unsigned mapping = program.property(Names::NORMAL_MAPPING_TYPE).code();
    // The order matters: the normal map is declared only if the geometry has tangents, as the
    // shader builds its tangent space from them.
    const bool hasNormalMap =
        mapping != NO_MAPPING && program.attribute(VertexLayout::TANGENT, "tangent") && program.map(Names::NORMAL_MAP);
    if (hasNormalMap && mapping == STEEP_PARALLAX) program.map(Names::HEIGHT_MAP);
    // Flipping the tangent also flips the second axis, which the fragment stage derives from it by
    // a cross product.
    const bool cullsBacks = program.property(Names::TRIANGLE_CULLING).code(FaceCode::BACK) == FaceCode::BACK;
    program.define("TANGENT_SIGN", cullsBacks ? "1.0" : "-1.0");

    // Fetched into a variable first, because inside the `||` below a normal map would keep the
    // specular map from being declared.
    const bool hasSpecularMap = program.map(Names::SPECULAR_MAP);
    return hasNormalMap || hasSpecularMap;
}

}  // namespace scene3d
