#pragma once

namespace scene3d {

/// The names of the material properties that say how a mesh is drawn. Codes are those of "render/codes.h".
/// A map that is a region of an atlas page is read at: the mesh's coordinates × its UV scale + its UV offset.
struct BasicProperties {
    static constexpr auto DIFFUSE_COLOR = "diffuseColor";
    /// A matrix applied to the colour.
    static constexpr auto DIFFUSE_TRANSFORM = "diffuseTransform";
    static constexpr auto DIFFUSE_MAP = "diffuseMap";
    static constexpr auto DIFFUSE_MAP_FILTERING = "diffuseMapFiltering";
    static constexpr auto DIFFUSE_MAP_MIPMAPPING = "diffuseMapMipMapping";
    static constexpr auto DIFFUSE_MAP_WRAPPING = "diffuseMapWrapping";
    static constexpr auto DIFFUSE_MAP_FORMAT = "diffuseMapFormat";
    static constexpr auto UV_SCALE = "uvScale";
    static constexpr auto UV_OFFSET = "diffuseMapUvOffset";
    static constexpr auto ALPHA_THRESHOLD = "alphaThreshold";
    static constexpr auto ALPHA_MAP = "alphaMap";
    static constexpr auto ALPHA_MAP_FILTERING = "alphaMapFiltering";
    static constexpr auto ALPHA_MAP_MIPMAPPING = "alphaMapMipMapping";
    static constexpr auto ALPHA_MAP_WRAPPING = "alphaMapWrapping";
    static constexpr auto ALPHA_MAP_FORMAT = "alphaMapFormat";
    static constexpr auto ALPHA_MAP_UV_SCALE = "alphaMapUvScale";
    static constexpr auto ALPHA_MAP_UV_OFFSET = "alphaMapUvOffset";
    static constexpr auto BLENDING = "blending";
    static constexpr auto DEPTH_TEST = "depthTest";
    static constexpr auto TRIANGLE_CULLING = "triangleCulling";
    static constexpr auto DEPTH_WRITE_ENABLED = "depthWriteEnabled";
    static constexpr auto STENCIL_TRIANGLE_FACE = "stencilTriangleFace";
    static constexpr auto STENCIL_COMPARE_MODE = "stencilCompareMode";
    static constexpr auto STENCIL_ACTION_BOTH_PASS = "stencilActionOnBothPass";
    static constexpr auto STENCIL_ACTION_DEPTH_FAIL = "stencilActionOnDepthFail";
    static constexpr auto STENCIL_ACTION_DEPTH_PASS_STENCIL_FAIL = "stencilActionOnDepthPassStencilFail";
    static constexpr auto STENCIL_REFERENCE_VALUE = "stencilReferenceValue";
    static constexpr auto STENCIL_READ_MASK = "stencilReadMask";
    static constexpr auto STENCIL_WRITE_MASK = "stencilWriteMask";
};

/// What the lit materials read besides.
struct ExtendedProperties : BasicProperties {
    static constexpr auto LIGHT_MAP = "lightMap";
    static constexpr auto LIGHT_MAP_UV_SCALE = "lightMapUvScale";
    static constexpr auto LIGHT_MAP_UV_OFFSET = "lightMapUvOffset";
    /// 0 none, 1 a normal map, 2 a normal map with steep parallax from the height map.
    static constexpr auto NORMAL_MAPPING_TYPE = "normalMappingType";
    static constexpr auto NORMAL_MAP = "normalMap";
    static constexpr auto HEIGHT_MAP = "heightMap";
    static constexpr auto SPECULAR_MAP = "specularMap";
    static constexpr auto LIGHT_RECEPTION_MASK = "lightReceptionMask";
    static constexpr auto AMBIENT_MULTIPLIER = "ambientMultiplier";
    static constexpr auto DIFFUSE_MULTIPLIER = "diffuseMultiplier";
    static constexpr auto SPECULAR = "specular";
    static constexpr auto SHININESS = "shininess";
};

}  // namespace scene3d
