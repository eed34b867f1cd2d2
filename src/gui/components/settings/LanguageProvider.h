#pragma once

#include "gui/components/core/LayerList.h"

namespace gui {

/// An item of the language list: the country's flag and the language's name.
class LanguageProvider final : public ILayerListProvider {
public:
    static constexpr int LAYERS = 2;
    static constexpr double WIDTH = 80;
    static constexpr double HEIGHT = 13;

    Object* vo() const override;
    void setVo(Object* vo) override;
    Ref<DisplayObject> createContent(int layerIndex) override;
    void destructor() override;

private:
    void refresh();

    Ref<kernel::LanguageVO> vo_;
    Ref<AtlasImageLoader> flag_;
    Ref<Label> title_;
};

}  // namespace gui
