// An action's animation description, built into a tree of animation nodes.

#include "common.h"
#include "libraries/animationTree/AnimationTreeVO.h"
#include "platform/runtime/Json.h"

void fuzzOne(std::string_view bytes) {
    const std::optional<runtime::Json> description = runtime::Json::parse(bytes);
    if (!description) return;
    const auto tree = libraries::AnimationTreeVO::getObject(nullptr, libraries::AnimationTreeVO::ACTION_NAME, "sound");
    tree->buildTree(*description, Callback<>());
    tree->triggerCallback();
    libraries::AnimationTreeVO::dumpActives();
}
