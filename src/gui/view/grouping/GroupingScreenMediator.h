#pragma once

#include "gui/components/grouping/GroupingScreen.h"
#include "gui/view/core/MediatorWithUser.h"

namespace gui {

/// Everything while the grouping screen lives: its user and products, its signals as messages, the fight's start
/// and its progress, hiding under covering screens, and the screen's removal.
class GroupingScreenMediator final : public MediatorWithUser<GroupingScreen> {
public:
    /// The loader holder and the tutorial prevention holder of the screen.
    static constexpr auto HOLDER = "grouping";
    static constexpr auto SCREEN_NAME = "grouping";
    static constexpr auto CLASS_NAME = "GroupingScreen";

    bool combatInited() const { return combatInited_; }

protected:
    void onRegister() override;
    void onRemove() override;

private:
    void connect(bool connect);
    void handleProducts(const kernel::ProductMap& products);
    void requestChances();
    void combat();
    void skip();
    void skipComplete(kernel::CombatLocationVO* location);
    void visible(bool shown);
    void download();
    void formula();
    void shop(kernel::IProduct* product);
    void balance(kernel::CurrencyE currency);
    void screenShown(const std::string& id);
    void screenHidden(const std::string& id);
    void removeAllScreensBut(const std::string& keep);
    void combatStarted();
    void exit();

    bool combatInited_ = false;
    bool announcedShown_ = false;
    bool announcedHidden_ = false;
};

}  // namespace gui
