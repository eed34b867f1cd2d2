#pragma once

#include <map>
#include <vector>

#include "engine/utils/SubTexture3D.h"

namespace runtime {
class Xml;
}

namespace engine {

/// One page of a 3D atlas and the named regions that its XML cuts from it. The atlas owns its page.
class TextureAtlas3D final : public virtual Object {
public:
    explicit TextureAtlas3D(Texture3D& texture, const runtime::Xml* atlasXml = nullptr);

    Texture3D& texture() const { return *texture_; }
    SubTexture3D* getTexture(const std::string& name) const;
    /// Appends the region names that begin with the prefix, sorted as text without regard to case.
    std::vector<std::string>& getNames(const std::string& prefix, std::vector<std::string>& out) const;
    std::vector<Ref<scene3d::TextureResource>>& getTextures(const std::string& prefix,
                                                            std::vector<Ref<scene3d::TextureResource>>& out) const;
    const Rect* getRegion(const std::string& name) const;
    const std::optional<Rect>* getFrame(const std::string& name) const;
    bool getRotation(const std::string& name) const;

    void addRegion(const std::string& name, const Rect& region, const std::optional<Rect>& frame = std::nullopt,
                   bool rotated = false);
    void removeRegion(const std::string& name);
    /// Disposes the page; the regions draw from it and need no disposal of their own.
    void dispose();

private:
    void parseAtlasXml(const runtime::Xml& atlasXml);
    const std::vector<std::string>& sortedNames() const;

    Ref<Texture3D> texture_;
    std::map<std::string, Ref<SubTexture3D>> regions_;
    mutable std::optional<std::vector<std::string>> sortedNames_;
};

/// Orders names as text without regard to case, as every name list of the 3D side is ordered.
bool isBeforeIgnoringCase(const std::string& first, const std::string& second);

}  // namespace engine
