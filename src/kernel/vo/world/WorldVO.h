#pragma once

#include "kernel/vo/common/TitleVO.h"

namespace kernel {

class ContinentMapVO;
class ContinentVO;

/// A world and its continents, each by continent id ("1_2").
class WorldVO final : public TitleDescriptionVO {
public:
    explicit WorldVO(std::string id) : id_(std::move(id)) {}

    const std::string& id() const { return id_; }

    std::string bundleName() const override { return "universe"; }
    std::string resourceId() const override { return "world_" + id_; }

    /// All of them, as the world's map shows them.
    OrderedMap<std::string, Ref<ContinentMapVO>> map;
    /// Those that have been requested. The entry of one that is still loading is null.
    OrderedMap<std::string, Ref<ContinentVO>> continents;

private:
    std::string id_;
};

}  // namespace kernel
