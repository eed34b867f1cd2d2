#pragma once

#include "gui/components/core/Popup.h"
#include "kernel/messages/NoteVO.h"

namespace gui {

class MultiLineLabel;
class ScrollLabel;

/// A question that the player confirms with "OK" or declines by closing the popup. Its mediator sends the note of the
/// answer.
class QuestionPopup final : public Popup {
public:
    QuestionPopup();
    void dispose() override;

    const std::string& question() const { return question_; }
    void setQuestion(std::string question);
    const std::string& hint() const { return hint_; }
    void setHint(std::string hint);

    std::optional<kernel::NoteVO> confirmNote;
    std::optional<kernel::NoteVO> denyNote;

protected:
    void initialize() override;
    void localesChanged() override;

private:
    void refresh();

    std::string question_;
    std::string hint_;
    Ref<ScrollLabel> questionLabel_;
    Ref<MultiLineLabel> hintLabel_;
};

}  // namespace gui
