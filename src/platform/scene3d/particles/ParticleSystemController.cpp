/*
 * Connects a ParticleSimulation to the meshes that display it. Each update turns the clock into a
 * step, writes the live particles into one geometry shared by all targets, and sets how many of
 * its triangles are drawn. A target's own geometry, material and culling are remembered when it is
 * added, and given back when it is removed or the controller is disabled. Changes to the emission
 * or the modifiers rebuild the shared geometry only if the capacity or the vertex format changes
 * with them.
 */
#include "platform/scene3d/particles/ParticleSystemController.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Json.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/material/Material.h"
#include "platform/scene3d/particles/BillboardShader.h"

namespace scene3d {
namespace {

using runtime::Json;

constexpr int SERIALIZED_TYPE = 24;
constexpr int TRIANGLES_PER_PARTICLE = 2;

// The properties taken over from a target's own material; changes to others are ignored.
constexpr std::array<std::string_view, 5> TEXTURE_PROPERTIES{
    BasicProperties::DIFFUSE_MAP, BasicProperties::DIFFUSE_MAP_FORMAT, BasicProperties::DIFFUSE_MAP_MIPMAPPING,
    BasicProperties::UV_OFFSET, BasicProperties::UV_SCALE};

// Makes room for the full capacity at once, since writeVertices does not grow the buffer. No
// triangle is drawn until a step has written particles.
Ref<Geometry> makeGeometry(const VertexLayout& layout, int particles) {
    const auto vertexCount = static_cast<std::uint32_t>(particles * ParticleSimulation::VERTICES_PER_PARTICLE);
    std::vector<std::uint32_t> indices;
    for (std::uint32_t first = 0; first < vertexCount; first += ParticleSimulation::VERTICES_PER_PARTICLE) {
        // Two triangles that share the diagonal from corner 1 to corner 2. The second particle,
        // with first = 4, gets 4, 6, 5 and 5, 6, 7.
        indices.insert(indices.end(), {first, first + 2, first + 1, first + 1, first + 2, first + 3});
    }
    const auto geometry = make<Geometry>(layout, std::vector<float>(), std::move(indices));
    geometry->editVertices().resize(static_cast<std::size_t>(vertexCount) * layout.stride());
    geometry->setTriangleCount(0);
    return geometry;
}

}  // namespace

ParticleSystemController::ParticleSystemController(const Emission& emission)
    : dataProvider_(make<Properties>()), material_(make<Material>(*make<BillboardShader>())) {
    // There is no geometry yet, so this builds it, whatever the emission.
    setEmission(emission);
}

Ref<ParticleSystemController> ParticleSystemController::fromObject(const Json& object, Node& node) {
    Emission emission;
    emission.rate = object["rate"].number(emission.rate);
    // A missing or unknown sampler leaves the default of one second. For the velocity below, it
    // means that particles are born at rest.
    emission.lifetime = NumberSampler::fromJson(object["lifetime"]).value_or(emission.lifetime);
    if (object.has("emitterShape")) emission.shape = EmitterShape::fromJson(object["emitterShape"]);
    emission.direction = numbers::toUint32(object["startDirection"].number());
    emission.velocity = NumberSampler::fromJson(object["startVelocity"]);
    emission.inWorldSpace = object["inWorldSpace"].boolean();

    const auto controller = make<ParticleSystemController>(emission);
    controller->emitting = object["emitting"].boolean(true);
    node.addController(*controller);
    // Entries that give no modifier are skipped. Of two with the same kind the later one stays, as
    // addModifier replaces.
    for (const Json& entry : object["modifiers"].items()) {
        if (const auto modifier = ParticleModifier::fromJson(entry)) controller->addModifier(*modifier);
    }
    return controller;
}

Json ParticleSystemController::toObject() const {
    Json list = Json::array();
    for (const auto& modifier : modifiers()) list.push(modifier.toJson());
    Json object = Json::object({{"type", SERIALIZED_TYPE},
                                {"modifiers", list},
                                {"rate", emission().rate},
                                {"startDirection", emission().direction},
                                {"emitting", emitting},
                                {"inWorldSpace", emission().inWorldSpace},
                                {"lifetime", emission().lifetime.toJson()},
                                {"emitterShape", emission().shape.toJson()}});
    // Left out when unset, so that fromObject finds no velocity again.
    if (emission().velocity) object.set("startVelocity", emission().velocity->toJson());
    return object;
}

// The copy starts without targets or particles. Its modifiers go through addModifier, which also
// publishes them to the copy's own data provider.
Ref<ParticleSystemController> ParticleSystemController::clone() const {
    const auto copy = make<ParticleSystemController>(emission());
    for (const auto& modifier : modifiers()) copy->addModifier(modifier);
    copy->emitting = emitting;
    // Set directly, not by setPlaying: lastTime_ stays empty, and the copy's first update covers 0
    // seconds.
    copy->playing_ = playing_;
    return copy;
}

void ParticleSystemController::setEmission(const Emission& emission) {
    // Taken before the change, to compare with afterwards. Going from rate 100 and lifetime 1 to
    // rate 50 and lifetime 2 keeps the capacity at 100, and with it the geometry.
    const int capacity = simulation_.maxParticleCount();
    if (emission.inWorldSpace != simulation_.emission.inWorldSpace)
        dataProvider_->set("worldSpace", emission.inWorldSpace);
    simulation_.emission = emission;
    if (!geometry_ || simulation_.maxParticleCount() != capacity) rebuildGeometry();
}

// The pointer leads into the modifier list and holds only until a modifier is added or removed.
const ParticleModifier* ParticleSystemController::getModifier(ParticleModifier::Kind kind) const {
    for (const auto& modifier : modifiers()) {
        if (modifier.kind == kind) return &modifier;
    }
    return nullptr;
}

void ParticleSystemController::addModifier(const ParticleModifier& modifier) {
    if (getModifier(modifier.kind)) removeModifier(modifier.kind);
    // Read after the removal, which has done its own rebuild if the flags changed there.
    const unsigned flags = simulation_.formatFlags();
    simulation_.modifiers.push_back(modifier);
    modifier.publish(*dataProvider_);
    if (simulation_.formatFlags() != flags) rebuildGeometry();
}

void ParticleSystemController::removeModifier(ParticleModifier::Kind kind) {
    const ParticleModifier* held = getModifier(kind);
    if (!held) throw std::invalid_argument("The particle modifier is not used in this system.");
    const unsigned flags = simulation_.formatFlags();
    // Must come before the removal, because `held` points into the list.
    held->withdraw(*dataProvider_);
    // Passes a copy, since the element that `held` points to is overwritten or destroyed while the
    // list closes the gap.
    lists::removeFirst(simulation_.modifiers, ParticleModifier(*held));
    if (simulation_.formatFlags() != flags) rebuildGeometry();
}

// The new geometry draws nothing until the next step fills it. After dispose this does nothing, so
// the modifiers can be removed there without building geometries.
void ParticleSystemController::rebuildGeometry() {
    if (disposed_) return;
    dataProvider_->set("formatFlags", simulation_.formatFlags());
    // Assigned before the meshes change, because keepParticleGeometry puts back whatever geometry_
    // holds.
    geometry_ = makeGeometry(simulation_.vertexLayout(), simulation_.maxParticleCount());
    for (const Target& target : meshes_) {
        // Disabled targets keep their own geometry; enable hands them the current one.
        if (target.mesh && enabled_) target.mesh->setGeometry(geometry_);
    }
}

void ParticleSystemController::setPlaying(bool playing) {
    playing_ = playing;
    // The next step counts from here, so the time spent paused is not simulated.
    lastTime_ = runtime::now();
}

void ParticleSystemController::play() {
    setTargetsVisible(true);
    setPlaying(true);
}

void ParticleSystemController::stop() {
    setTargetsVisible(false);
    simulation_.reset();
    geometry_->setTriangleCount(0);
    setPlaying(false);
}

// The particles stay in the simulation, frozen, and go on from there after enable.
void ParticleSystemController::disable() {
    setPlaying(false);
    enabled_ = false;
    for (const Target& target : meshes_) showOwnLook(target);
}

// Playing resumes even if the system was paused before it was disabled.
void ParticleSystemController::enable() {
    setPlaying(true);
    enabled_ = true;
    for (const Target& target : meshes_) {
        if (target.mesh) showParticles(*target.mesh);
    }
}

void ParticleSystemController::dispose() {
    // Set first, so that removing the modifiers below triggers no rebuild.
    disposed_ = true;
    playing_ = false;
    while (!modifiers().empty()) removeModifier(modifiers().front().kind);
    for (const Target& target : std::exchange(meshes_, {})) {
        target.ownMaterial->onChange.remove(bind(this, &ParticleSystemController::copyTextureProperty));
    }
    simulation_.reset();
    geometry_->dispose();
}

// targetAdded relies on both conditions: it casts to Mesh and dereferences the material without a
// test.
void ParticleSystemController::checkTarget(const Node& node) const {
    if (disposed_) throw std::logic_error("The ParticleSystemController has been disposed anc cannot be used anymore.");
    const auto* mesh = dynamic_cast<const Mesh*>(&node);
    if (!mesh || !mesh->material()) throw std::invalid_argument("Only a mesh with a material can show particles.");
}

void ParticleSystemController::targetAdded(Node& node) {
    auto& mesh = static_cast<Mesh&>(node);
    Material& own = *mesh.material();
    // The own look must be stored before showParticles replaces it.
    meshes_.push_back({mesh, mesh.geometry(), own, mesh.frustumCulling});
    // Takes over the values that are already set; the listener below follows the later ones.
    for (const auto& [property, value] : own.values()) copyTextureProperty(property, value);
    own.onChange.add(bind(this, &ParticleSystemController::copyTextureProperty));
    mesh.bindings.add(*dataProvider_);
    if (enabled_) showParticles(mesh);
}

void ParticleSystemController::targetRemoved(Node& node) {
    const auto target =
        std::find_if(meshes_.begin(), meshes_.end(), [&](const Target& held) { return held.mesh.get() == &node; });
    // After dispose the list is empty, so a target removed then keeps the look it has.
    if (target == meshes_.end()) return;
    showOwnLook(*target);
    target->mesh->bindings.remove(*dataProvider_);
    meshes_.erase(target);
}

// The listener is added last, so that the change of geometry made here does not call it.
void ParticleSystemController::showParticles(Mesh& mesh) {
    mesh.setMaterial(material_);
    mesh.setGeometry(geometry_);
    // The particles can travel far from the mesh, above all in world space.
    mesh.frustumCulling = false;
    mesh.onGeometryChange.add(bind(this, &ParticleSystemController::keepParticleGeometry));
}

// The listener must go first, or keepParticleGeometry would undo the return of the own geometry. A
// mesh that no longer exists is skipped.
void ParticleSystemController::showOwnLook(const Target& target) {
    if (!target.mesh) return;
    target.mesh->onGeometryChange.remove(bind(this, &ParticleSystemController::keepParticleGeometry));
    target.mesh->setMaterial(target.ownMaterial);
    target.mesh->setGeometry(target.ownGeometry);
    target.mesh->frustumCulling = target.ownFrustumCulling;
}

// Whatever geometry is given to a mesh while it shows particles is replaced at once.
void ParticleSystemController::keepParticleGeometry(Mesh& mesh) {
    mesh.setGeometry(geometry_);
}

void ParticleSystemController::copyTextureProperty(const std::string& property, const Value& value) {
    // All targets share this material, so with several of them the last value copied wins.
    if (lists::contains(TEXTURE_PROPERTIES, property)) material_->set(property, value);
}

void ParticleSystemController::setTargetsVisible(bool visible) {
    for (const Target& target : meshes_) {
        if (target.mesh) target.mesh->visible = visible;
    }
}

void ParticleSystemController::update(double time) {
    // Times are in milliseconds. The first update has no previous time and covers 0 seconds, and
    // so does one whose time runs backwards. The time is also noted while paused.
    const double previous = std::exchange(lastTime_, time).value_or(time);
    if (playing_ && !disposed_) step(std::max(time - previous, 0.0) / 1000);
}

void ParticleSystemController::step(double seconds) {
    const bool wasEmpty = liveParticleCount() == 0;
    // With several targets, the first alone places the emitter.
    simulation_.step(seconds, emitting, firstTarget()->localToWorld());
    // Three live particles draw 6 triangles. What older steps left further back in the buffer is
    // not drawn.
    geometry_->setTriangleCount(liveParticleCount() * TRIANGLES_PER_PARTICLE);
    if (liveParticleCount() == 0) return setTargetsVisible(false);

    // Only on the change from none to some, so a target hidden by other code while particles live
    // is not shown again by each step.
    if (wasEmpty) setTargetsVisible(true);
    simulation_.writeVertices(geometry_->editVertices());
}

}  // namespace scene3d
