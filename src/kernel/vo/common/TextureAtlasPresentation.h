#pragma once

#include <string>

#include "platform/core/core.h"

namespace kernel {

/// Anything that is drawn as one atlas texture: the one named by `atlasName`, a slash and `textureName`.
class ITextureAtlasPresentation : public virtual Object {
public:
    virtual std::string atlasName() const = 0;
    virtual std::string textureName() const = 0;
};

class IScalableTextureAtlasPresentation : public virtual ITextureAtlasPresentation {
public:
    virtual double scale() const = 0;
};

/// A fixed texture, for icons that belong to no game object.
class TextureAtlasPresentation : public virtual ITextureAtlasPresentation {
public:
    TextureAtlasPresentation(std::string textureName, std::string atlasName)
        : textureName_(std::move(textureName)), atlasName_(std::move(atlasName)) {}

    std::string atlasName() const override { return atlasName_; }
    std::string textureName() const override { return textureName_; }

private:
    std::string textureName_;
    std::string atlasName_;
};

class ScalableTextureAtlasPresentation : public TextureAtlasPresentation,
                                         public virtual IScalableTextureAtlasPresentation {
public:
    ScalableTextureAtlasPresentation(std::string textureName, std::string atlasName, double scale = 1)
        : TextureAtlasPresentation(std::move(textureName), std::move(atlasName)), scale_(scale) {}

    double scale() const override { return scale_; }

private:
    double scale_;
};

}  // namespace kernel
