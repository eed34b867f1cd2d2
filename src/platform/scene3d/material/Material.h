#pragma once

#include "platform/scene3d/graph/Properties.h"
#include "platform/scene3d/material/BasicProperties.h"

namespace scene3d {

class Shader;

/// Properties together with the shader that reads them.
class Material : public Properties {
public:
    explicit Material(Shader& effect, Values values = {}, std::string name = {});

    Shader& effect() const { return *effect_; }
    /// A material with a copy of the properties, and the same effect and name.
    Ref<Material> clone() const { return make<Material>(*effect_, values(), name()); }

private:
    Ref<Shader> effect_;
};

/// The unlit material. `BasicProperties` names what it reads.
class BasicMaterial final : public Material {
public:
    static constexpr auto DEFAULT_NAME = "BasicMaterial";

    explicit BasicMaterial(Values values = {}, Shader* effect = nullptr, std::string name = DEFAULT_NAME);

    /// The one shader of all basic materials that were given no other.
    static Shader& defaultEffect();
};

}  // namespace scene3d
