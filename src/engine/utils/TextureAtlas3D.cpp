/*
 * Cuts an atlas page into named regions and finds them by name or prefix. The XML's pixel
 * rectangles become fractions of the page and go through addRegion(), like regions added by hand,
 * into one map. Prefix lookups read a sorted name list that is built on first use and dropped when
 * addRegion() or removeRegion() changes the map.
 */
#include "engine/utils/TextureAtlas3D.h"

#include <cctype>

#include "platform/core/text.h"
#include "platform/runtime/Xml.h"

namespace engine {

// The bytes go in as unsigned char because std::tolower is undefined for negative values other
// than EOF.
bool isBeforeIgnoringCase(const std::string& first, const std::string& second) {
    return std::lexicographical_compare(
        first.begin(), first.end(), second.begin(), second.end(),
        [](unsigned char a, unsigned char b) { return std::tolower(a) < std::tolower(b); });
}

TextureAtlas3D::TextureAtlas3D(Texture3D& texture, const runtime::Xml* atlasXml) : texture_(texture) {
    if (atlasXml) parseAtlasXml(*atlasXml);
}

void TextureAtlas3D::parseAtlasXml(const runtime::Xml& atlasXml) {
    // The page's size must be known by now, as the rectangles are divided by it: x 512 on a page
    // 2048 wide becomes 0.25.
    const double width = texture_->width();
    const double height = texture_->height();
    const auto number = [](const runtime::Xml& element, std::string_view name) {
        return element.hasAttribute(name) ? element.numberAttribute(name) : numbers::NOT_SET;
    };
    for (const runtime::Xml& element : atlasXml.children("SubTexture")) {
        const Rect region{number(element, "x") / width, number(element, "y") / height, number(element, "width") / width,
                          number(element, "height") / height};
        const Rect frame{number(element, "frameX") / width, number(element, "frameY") / height,
                         number(element, "frameWidth") / width, number(element, "frameHeight") / height};
        const bool rotated = text::toLower(element.attribute("rotated")) == "true";
        // A missing frame size arrives as NOT_SET and fails this test, so the region counts as
        // untrimmed.
        const bool hasFrame = frame.width > 0 && frame.height > 0;
        addRegion(element.attribute("name"), region, hasFrame ? std::optional(frame) : std::nullopt, rotated);
    }
}

SubTexture3D* TextureAtlas3D::getTexture(const std::string& name) const {
    const auto found = regions_.find(name);
    return found == regions_.end() ? nullptr : found->second.get();
}

const std::vector<std::string>& TextureAtlas3D::sortedNames() const {
    if (!sortedNames_) {
        sortedNames_.emplace();
        for (const auto& [name, region] : regions_) sortedNames_->push_back(name);
        // The map yields the names in byte order, and the stable sort keeps that order for names
        // that differ only in case: "Orc" stays before "orc".
        std::stable_sort(sortedNames_->begin(), sortedNames_->end(), isBeforeIgnoringCase);
    }
    return *sortedNames_;
}

std::vector<std::string>& TextureAtlas3D::getNames(const std::string& prefix, std::vector<std::string>& out) const {
    for (const std::string& name : sortedNames()) {
        // The prefix match minds case although the sort does not, so matches need not stand
        // together and the whole list is read.
        if (name.starts_with(prefix)) out.push_back(name);
    }
    return out;
}

std::vector<Ref<scene3d::TextureResource>>& TextureAtlas3D::getTextures(
    const std::string& prefix, std::vector<Ref<scene3d::TextureResource>>& out) const {
    std::vector<std::string> names;
    for (const std::string& name : getNames(prefix, names)) out.emplace_back(getTexture(name));
    return out;
}

const Rect* TextureAtlas3D::getRegion(const std::string& name) const {
    const SubTexture3D* region = getTexture(name);
    return region ? &region->region() : nullptr;
}

const std::optional<Rect>* TextureAtlas3D::getFrame(const std::string& name) const {
    const SubTexture3D* region = getTexture(name);
    return region ? &region->frame() : nullptr;
}

bool TextureAtlas3D::getRotation(const std::string& name) const {
    const SubTexture3D* region = getTexture(name);
    return region && region->rotated();
}

void TextureAtlas3D::addRegion(const std::string& name, const Rect& region, const std::optional<Rect>& frame,
                               bool rotated) {
    const auto made = make<SubTexture3D>(*texture_, region, false, frame, rotated);
    made->name = name;
    // A name already in use leads to the new region from here on.
    regions_[name] = made;
    sortedNames_.reset();
}

void TextureAtlas3D::removeRegion(const std::string& name) {
    const auto found = regions_.find(name);
    if (found == regions_.end()) return;
    // Regions made by addRegion() do not own the page, so the page and its other regions stay
    // usable.
    found->second->dispose();
    regions_.erase(found);
    sortedNames_.reset();
}

void TextureAtlas3D::dispose() {
    texture_->dispose();
}

}  // namespace engine
