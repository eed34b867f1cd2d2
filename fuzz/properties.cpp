// A text bundle of "key=value" lines, and an atlas's properties of nine-slice grids.

#include "assets/AtlasProperties.h"
#include "common.h"
#include "kernel/resources/ResourceBundle.h"

void fuzzOne(std::string_view bytes) {
    const auto bundle = make<kernel::ResourceBundle>("en", "fuzz", bytes);
    for (const auto& [key, value] : kernel::PropertiesResourceParser().parse(bytes)) {
        (void)bundle->getString(key, {"one", "two"});
        (void)bundle->getNumber(key);
    }

    assets::AtlasProperties atlas;
    atlas.add("fuzz", bytes);
    const std::string_view firstLine = bytes.substr(0, bytes.find('='));
    (void)atlas.scaleRect(std::string(firstLine), 64, 32);
    atlas.remove("fuzz");
}
