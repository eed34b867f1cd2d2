#pragma once

#include "gui/components/core/Popup.h"
#include "gui/components/core/viewRoles.h"
#include "kernel/vo/user/AccountRecords.h"

namespace gui {

class DropDownLayerList;
class LayoutGroupCallout;
class OnOffButton;
class SliderComponent;

/// The player's account and options: id with a copy button, language, sign-in state, sound and volumes,
/// notifications, the mini-game tutorials, links to the privacy policy and the terms, and the version. It edits the
/// settings record in place and tells its mediator through signals; it sends no messages.
class SettingsPopup final : public PopupNoFooter, public IWithUser, public IAtlasInterested {
public:
    SettingsPopup();
    void dispose() override;

    kernel::UserVO* user() const override { return user_; }
    void setUser(kernel::UserVO* user) override;
    const std::optional<kernel::LoginStateVO>& login() const { return login_; }
    void setLogin(std::optional<kernel::LoginStateVO> login);
    const std::vector<Ref<kernel::LanguageVO>>& languages() const { return languages_; }
    void setLanguages(std::vector<Ref<kernel::LanguageVO>> languages);
    kernel::SettingsVO* settings() const { return settings_; }
    void setSettings(kernel::SettingsVO* settings);
    const std::vector<kernel::MiniTutorialVO>& tutorials() const { return tutorials_; }
    void setTutorials(std::vector<kernel::MiniTutorialVO> tutorials);

    std::vector<std::string> listAtlasInterest() const override;

    SliderComponent& ambientSlider() const { return *ambient_; }
    SliderComponent& fxSlider() const { return *fx_; }
    OnOffButton& soundSwitch() const { return *sound_; }
    OnOffButton& notificationsSwitch() const { return *notifications_; }
    /// Null when no mini-game of that id is listed.
    OnOffButton* tutorialSwitch(const std::string& id) const;
    DropDownLayerList& languageList() const { return *languageList_; }
    Button& copyButton() const { return *copy_; }
    Label& loginLabel() const { return *loginLabel_; }
    /// The page buttons are named after the pages that they open.
    Button* linkButton(const std::string& page) const;
    bool staffControlsShown() const;
    /// The list's columns and rows for the given number of languages to choose from.
    static std::pair<int, int> languageGrid(int entries);

    Signal<kernel::LanguageVO*> onChangeLanguage;
    /// The record, and whether to store it now.
    Signal<kernel::SettingsVO*, bool> onChangeSettings;
    Signal<kernel::SettingsVO*> onChangeNotifications;
    Signal<kernel::MiniTutorialVO> onChangeTutorial;

protected:
    void initialize() override;
    void draw() override;
    void localesChanged() override;

private:
    void fitLoginLabel();
    void buildIdRow();
    void buildLanguageRow();
    void buildSoundSection();
    void buildGameplaySection();
    void buildLinksRow();
    void buildBottomRow();
    std::string screenInfo() const;
    Ref<LayoutGroup> subHeader(const std::string& key);

    void showUser();
    void showLogin();
    void showLanguages();
    void showSettings();
    void showTutorials();
    /// In the current language.
    void nameTutorials();

    void soundToggled();
    void volumeReported(bool ambient, bool moving);
    void notificationsToggled();
    void performanceToggled();
    void copyId();
    static void openPage(const std::string& page);

    Ref<kernel::UserVO> user_;
    std::optional<kernel::LoginStateVO> login_;
    std::vector<Ref<kernel::LanguageVO>> languages_;
    Ref<kernel::SettingsVO> settings_;
    std::vector<kernel::MiniTutorialVO> tutorials_;

    std::vector<std::pair<Ref<Label>, std::string>> fixedTexts_;
    Ref<Label> idLabel_;
    Ref<Button> copy_;
    Ref<DropDownLayerList> languageList_;
    Ref<LayoutGroup> languageRow_;
    Ref<AtlasImageLoader> loginIcon_;
    Ref<Label> loginLabel_;
    Ref<OnOffButton> sound_;
    Ref<SliderComponent> ambient_;
    Ref<SliderComponent> fx_;
    Ref<OnOffButton> notifications_;
    Ref<LayoutGroup> tutorialRow_;
    std::vector<Ref<OnOffButton>> tutorialSwitches_;
    /// The game's name beside each switch, and the game.
    std::vector<std::pair<Ref<Label>, kernel::MiniTutorialVO>> tutorialNames_;
    Ref<Label> version_;
    Ref<LayoutGroup> performance_;
    Ref<LayoutGroupCallout> screenInfo_;
    std::vector<std::pair<Ref<Button>, std::string>> links_;
    Ref<OnOffButton> performanceSwitch_;
};

}  // namespace gui
