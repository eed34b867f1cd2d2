#pragma once

#include "platform/scene3d/graph/Node.h"

namespace scene3d {

/// A light for the lit materials. It shines along its z axis.
class Light final : public Node {
public:
    enum class Type { Ambient, Directional, Point, Spot };

    struct Settings {
        Type type = Type::Ambient;
        bool enabled = true;
        /// Lights the meshes whose "lightReceptionMask" shares a bit with this.
        unsigned emissionMask = 1;
        Vec3 color{1};
        double ambient = 0.2;
        double diffuse = 0.6;
        double specular = 0;
        double shininess = 64;
        /// Full light up to this distance, then falling in inverse proportion; 0 for no attenuation.
        double attenuationDistance = 0;
        /// Constant, linear and quadratic divisors of the distance. Unless all are 0, they replace the above.
        Vec3 attenuationPolynomial{0};
        /// A spot fades out between these angles of its cone; when they are equal its edge is hard.
        double innerRadius = 0.4;
        double outerRadius = 0.4;

        bool operator==(const Settings&) const = default;
    };

    explicit Light(const Settings& initial) : settings(initial) {}

    Settings settings;

protected:
    Ref<Node> cloneContent() const override { return make<Light>(settings); }
};

}  // namespace scene3d
