/*
 * Builds a note together with its scope, refuses one with an empty name by throwing, and leaves
 * out the brackets when the scope is empty.
 */
#include "kernel/messages/NoteVO.h"

#include <stdexcept>

namespace kernel {

NoteVO::NoteVO(mvc::Note note, std::string_view scopeName) : note_(std::move(note)), scopeName_(scopeName) {
    if (noteName().empty()) {
        throw std::invalid_argument("NoteVO must be constructed with a valid noteName. The given one is empty!");
    }
}

std::string NoteVO::toString() const {
    return std::string(noteName()) + (scopeName_.empty() ? "" : " [" + scopeName_ + "]");
}

}  // namespace kernel
