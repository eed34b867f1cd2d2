// A 3D scene file (".mk").

#include "common.h"
#include "platform/scene3d/graph/Node.h"
#include "platform/scene3d/loading/SceneLoader.h"

void fuzzOne(std::string_view bytes) {
    // Refusing a malformed file is a valid result; another exception type would end the run.
    try {
        (void)scene3d::loadScene(bytes);
    } catch (const scene3d::SceneFileError&) {
    }
}
