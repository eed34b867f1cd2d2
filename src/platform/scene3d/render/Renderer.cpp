/*
 * Draws a scene in steps: it walks the nodes to collect lights and the meshes in view, notes
 * whether something that draw calls share has changed, warms up programs, then sorts the meshes
 * and submits them. Each mesh keeps its DrawCall between frames, and revision numbers decide when
 * it is built again. The order of the steps matters, because a draw call is built from the
 * collected lights and stamped with the scene's revision, so both must be settled before the first
 * refresh. The collected items and lights last for one frame, while the programs and the known
 * lights carry over to the next.
 */
#include "platform/scene3d/render/Renderer.h"

#include <glm/geometric.hpp>

#include "platform/scene3d/geometry/Geometry.h"
#include "platform/scene3d/graph/Camera.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/graph/Scene.h"
#include "platform/scene3d/material/Material.h"
#include "platform/scene3d/material/Shader.h"
#include "platform/scene3d/material/TextureResource.h"
#include "platform/scene3d/render/Context3DResource.h"
#include "platform/scene3d/render/ShaderSettings.h"

namespace scene3d {

/// All that is needed to draw one mesh. It is built again when a property of the mesh changes.
class DrawCall final : public virtual Object {
public:
    // The larger of the mesh's and the scene's revision at building time.
    std::uint64_t revision = 0;
    Ref<ShaderSettings> settings;
    ProgramDescription description;
    // Null until the first submit, which takes it from programs_, so a rebuilt draw call whose
    // source is unchanged does not compile again.
    Ref<gpu::Program> program;
};

namespace {

bool isDrawable(const Mesh& mesh) {
    // Later steps use the material and the geometry without a check of their own, so a mesh that
    // lacks either must stop here.
    return mesh.material() && mesh.geometry() && mesh.geometry()->triangleCount() > 0;
}

/// Whether a sphere in view space lies wholly beyond a side of the view.
bool isOutside(const Vec3& centre, double radius, const Mat4& projection) {
    // The view looks along positive z, and a side plane lies where |x| * zoom equals z. The
    // expression is the distance of the centre beyond that plane: with zoom 1 and a centre of (5,
    // 0, 2) it is 3 / 1.41 = 2.12, so a radius of 2 is outside and a radius of 3 is not. The near
    // and far planes are not tested.
    for (int axis = 0; axis < 2; ++axis) {
        const double zoom = projection[axis][axis];
        if ((std::abs(centre[axis]) * zoom - centre.z) / std::hypot(zoom, 1.0) > radius) return true;
    }
    return false;
}

/// False while a texture waits for its content after a loss of the context.
bool bindTextures(const ProgramDescription& description, Context3DResource& context) {
    int slot = 0;
    for (const auto& sampler : description.samplers) {
        gpu::Texture* texture = sampler.texture->getTexture(context);
        if (!texture) return false;
        context.setTextureAt(slot, texture).setSamplingAt(slot, sampler.sampling);
        ++slot;
    }
    // Textures of the previous draw would otherwise stay bound in the slots that this one does not
    // use.
    for (; slot < gpu::Context::SLOT_COUNT; ++slot) context.setTextureAt(slot, nullptr);
    return true;
}

}  // namespace

void Renderer::draw(Scene& scene, Context3DResource& context, RenderTarget& backBuffer) {
    items_.clear();
    lights_.clear();
    // Without an active camera both lists stay empty: drawItems then only clears the back buffer,
    // and noteChanges takes the lights it knew for gone.
    if (const Camera* camera = scene.activeCamera()) {
        worldToView_ = camera->worldToView();
        projection_ = camera->projection();
        collect(scene, scene.transform.matrix());
    }
    noteChanges(scene);
    warmUp(scene, context);
    drawItems(context, backBuffer);
    items_.clear();
    lights_.clear();
}

void Renderer::collect(const Node& parent, const Mat4& parentToWorld) {
    for (const auto& child : parent.children()) {
        // An invisible node hides everything below it too.
        if (!child->visible) continue;
        const Mat4 localToWorld = parentToWorld * child->transform.matrix();
        // Meshes and lights end the walk: their own children are not visited.
        if (auto* mesh = dynamic_cast<Mesh*>(child.get())) {
            if (isDrawable(*mesh)) addIfInView(*mesh, localToWorld);
        } else if (auto* light = dynamic_cast<Light*>(child.get())) {
            lights_.emplace_back(light);
        } else {
            collect(*child, localToWorld);
        }
    }
}

void Renderer::addIfInView(Mesh& mesh, const Mat4& localToWorld) {
    const BoundingBox& box = mesh.geometry()->boundingBox();
    const Vec3 centre = transformPoint(worldToView_, transformPoint(localToWorld, (box.min + box.max) / 2.0));
    if (mesh.frustumCulling) {
        // The largest of the three axis scales keeps the sphere around the box when the scaling is
        // uneven. A 2 x 2 x 2 box has half a diagonal of 1.73, and a scale of (1, 3, 1) makes the
        // radius 5.2.
        const double scale =
            std::max({glm::length(localToWorld[0]), glm::length(localToWorld[1]), glm::length(localToWorld[2])});
        if (isOutside(centre, glm::distance(box.min, box.max) / 2 * scale, projection_)) return;
    }
    items_.push_back({mesh, localToWorld, centre.z});
}

void Renderer::noteChanges(const Scene& scene) {
    sceneRevision_ = std::max(sceneRevision_, scene.bindings.revision());
    const auto isKnown = [](const Ref<Light>& light, const auto& known) {
        return known.first == light.get() && known.second == light->settings;
    };
    // Lights are compared in order, by identity and by settings, so a light that was added,
    // removed, moved in the list or altered counts as a change. The new revision then makes
    // refreshDrawCall rebuild each draw call it meets.
    if (std::equal(lights_.begin(), lights_.end(), knownLights_.begin(), knownLights_.end(), isKnown)) return;

    knownLights_.clear();
    for (const auto& light : lights_) knownLights_.emplace_back(light, light->settings);
    sceneRevision_ = nextRevision();
}

// Drivers finish compiling at a program's first draw, so one triangle is drawn; the frame's clear then wipes it.
void Renderer::warmUp(Scene& scene, Context3DResource& context) {
    for (const auto& mesh : scene.takeWarmUps()) {
        // The draw call gets the current revision, so drawItems finds it up to date if the mesh is
        // also in view.
        refreshDrawCall(*mesh);
        submit({mesh, Mat4(1), 0}, 1, context);
    }
}

void Renderer::drawItems(Context3DResource& context, RenderTarget& backBuffer) {
    // Reset only here, because the submits of warmUp count as well.
    drawCalls_ = 0;
    triangles_ = 0;
    if (items_.empty()) return backBuffer.bindAndClear(context);

    // Sorting reads the settings of the draw calls, so all of them must be up to date first.
    for (const Item& item : items_) refreshDrawCall(*item.mesh);
    const auto orderOf = [](const Item& item) {
        const ShaderSettings& settings = *item.mesh->drawCall_->settings;
        // A NaN depth would break the ordering that the sort requires, so it is treated as
        // unsorted.
        const bool sorted = settings.depthSortDrawCalls && !std::isnan(item.depth);
        // Within a priority, unsorted meshes count as infinitely far and come first, then the
        // sorted ones by falling depth: depths 3 and 10 and one unsorted mesh are drawn as
        // unsorted, 10, 3. Ties keep the order of the scene.
        return std::pair(settings.priority, sorted ? item.depth : numbers::INFINITE);
    };
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const Item& a, const Item& b) { return orderOf(a) > orderOf(b); });

    const ShaderSettings* previous = nullptr;
    for (const Item& item : items_) {
        ShaderSettings& settings = *item.mesh->drawCall_->settings;
        // This also runs for disabled settings, so their target is still bound and cleared.
        settings.setupRenderTarget(context, backBuffer, previous);
        previous = &settings;
        if (settings.enabled) submit(item, item.mesh->geometry()->triangleCount(), context);
    }
}

void Renderer::refreshDrawCall(Mesh& mesh) const {
    const std::uint64_t revision = std::max(mesh.revision(), sceneRevision_);
    if (mesh.drawCall_ && mesh.drawCall_->revision == revision) return;

    const Shader& shader = mesh.material()->effect();
    ProgramBuilder builder(mesh, lights_);
    shader.build(builder);

    const auto call = make<DrawCall>();
    call->revision = revision;
    call->settings = shader.settingsFor(mesh);
    call->description = std::move(builder).finish();
    mesh.drawCall_ = call;
}

void Renderer::submit(const Item& item, int triangles, Context3DResource& context) {
    DrawCall& call = *item.mesh->drawCall_;
    // Comes first, so that a mesh whose texture is not ready is skipped before a program is
    // compiled or counted.
    if (!bindTextures(call.description, context)) return;
    if (!call.program || !call.program->isValid()) call.program = programFor(call.description, context);

    call.settings->prepareContext(context);
    context.setProgram(call.program);
    const DrawView view{*item.mesh, item.localToWorld, worldToView_, projection_};
    sendConstants(gpu::ProgramKind::Vertex, call.description.vertex, view, context);
    sendConstants(gpu::ProgramKind::Fragment, call.description.fragment, view, context);
    item.mesh->geometry()->draw(context, triangles);
    ++drawCalls_;
    triangles_ += triangles;
}

void Renderer::sendConstants(gpu::ProgramKind kind, const ProgramDescription::Stage& stage, const DrawView& view,
                             Context3DResource& context) {
    if (stage.constants.empty()) return;
    registers_.values.clear();
    // Writers append in the order of allocation, so the position of a value is its register. The
    // buffer is a member to reuse its memory from draw to draw.
    for (const auto& write : stage.constants) write(view, registers_);
    context.setProgramConstantsFromVector(kind, 0, registers_.values);
}

gpu::Program& Renderer::programFor(const ProgramDescription& description, Context3DResource& context) {
    // The joined source of both stages is the key, so meshes with equal source share one program.
    // An invalid program is replaced in its entry.
    Ref<gpu::Program>& program = programs_[description.vertex.source + description.fragment.source];
    if (!program || !program->isValid()) {
        program = context.context().createProgram(description.vertex.source, description.fragment.source);
    }
    return *program;
}

}  // namespace scene3d
