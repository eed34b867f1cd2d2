/*
 * Ties property values to the shader that draws them, with one `BasicShader`, made on first use,
 * for basic materials given none.
 */
#include "platform/scene3d/material/Material.h"

#include "platform/scene3d/material/BasicShader.h"

namespace scene3d {
namespace {

Ref<Shader> basicShader;
// After a reset, `defaultEffect` makes a new shader; materials keep the one they hold.
const core::OnReset forgetBasicShader([] { basicShader = nullptr; });

}  // namespace

Material::Material(Shader& effect, Values values, std::string name)
    : Properties(std::move(values), std::move(name)), effect_(effect) {}

BasicMaterial::BasicMaterial(Values values, Shader* effect, std::string name)
    : Material(effect ? *effect : defaultEffect(), std::move(values), std::move(name)) {}

Shader& BasicMaterial::defaultEffect() {
    if (!basicShader) basicShader = make<BasicShader>();
    return *basicShader;
}

}  // namespace scene3d
