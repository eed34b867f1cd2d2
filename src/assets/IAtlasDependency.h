#pragma once

#include <string>

#include "platform/core/core.h"

namespace assets {

/// Shows a texture of an atlas for as long as that atlas is loaded.
class IAtlasDependency : public virtual Object {
public:
    /// The atlas's name, a slash and the path inside it: "hud/buttons/button_up".
    virtual const std::string& textureName() const = 0;
    virtual void setTextureName(const std::string& name) = 0;
    /// The atlas path: "assets/{X}/hud".
    virtual const std::string& atlas() const = 0;

    /// Called when the atlas has loaded, or on binding if it is loaded already.
    virtual void atlasAvailable() = 0;
    /// Called before the atlas is released.
    virtual void atlasUnavailable() = 0;
};

/// What the atlas images share: they are bound to the atlas of their texture name exactly while they have one.
class AtlasBinding : public IAtlasDependency {
public:
    const std::string& textureName() const override { return textureName_; }
    /// An empty name shows nothing.
    void setTextureName(const std::string& name) override;
    const std::string& atlas() const override { return atlas_; }

private:
    std::string textureName_;
    std::string atlas_;
};

}  // namespace assets
