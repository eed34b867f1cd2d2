// An action's animation description, built into a tree of animation nodes.

#include "common.h"
#include "libraries/animationTree/AnimationLog.h"
#include "libraries/animationTree/AnimationTreeVO.h"
#include "platform/runtime/Json.h"

void fuzzOne(std::string_view bytes) {
    const std::optional<runtime::Json> description = runtime::Json::parse(bytes);
    if (!description) return;
    const auto tree = libraries::AnimationTreeVO::getObject(nullptr, libraries::AnimationTreeVO::ACTION_NAME, "sound");
    tree->buildTree(*description, Callback<>());
    tree->triggerCallback();
    libraries::AnimationTreeVO::dumpActives();
    // The trees write their steps to the animation log, which a fight clears as it starts. No fight starts here, so
    // the lines of every input would pile up: clear it, as the next fight would.
    libraries::AnimationLog::clear();
}
