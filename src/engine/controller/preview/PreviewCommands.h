#pragma once

#include "kernel/vo/fwd.h"
#include "platform/mvc/Command.h"

// The monster preview's two commands, which load a model outside a fight and hand it out.

namespace engine {

/// Loads the monster's model and its labels.
class ShowPreviewMonsterCommand final : public mvc::Command<kernel::MonsterVO*> {
public:
    void execute(kernel::MonsterVO* monster) override;
};

/// Answers with the monster's prepared model, once it is loaded.
class RequestPreviewMonsterMeshCommand final : public mvc::Command<kernel::MonsterVO*> {
public:
    void execute(kernel::MonsterVO* monster) override;
};

}  // namespace engine
