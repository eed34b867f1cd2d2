#include "kernel/log/LogVO.h"

namespace kernel {
namespace {

constexpr std::size_t EXCERPT_BYTES = 128;

/// Adds the text if it fits in `room` bytes; else as much of its start as leaves room for a note of its size, cut at a
/// character, and the note. Adds nothing when not even the note fits.
void appendFitted(std::string& into, std::string_view whole, std::size_t room) {
    if (whole.size() <= room) {
        into += whole;
        return;
    }
    const std::string note = fmt::format(" [cut from {} bytes]", whole.size());
    if (note.size() > room) return;
    into.append(text::firstBytes(whole, room - note.size())).append(note);
}

/// The same for a whole text, which is kept as it is when it fits.
std::string fitted(std::string&& text, std::size_t room) {
    if (text.size() <= room) return std::move(text);
    std::string cut;
    appendFitted(cut, text, room);
    return cut;
}

/// Printable ASCII stands for itself, apart from these; every other byte is written as \x and two hex digits.
constexpr std::pair<char, std::string_view> ESCAPES[] = {
    {'\\', "\\\\"}, {'"', "\\\""}, {'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}};

void appendEscaped(std::string& escaped, char byte) {
    constexpr char FIRST_PRINTABLE = ' ';
    constexpr char LAST_PRINTABLE = '~';
    const auto* escape = std::ranges::find(ESCAPES, byte, &std::pair<char, std::string_view>::first);
    if (escape != std::end(ESCAPES)) {
        escaped += escape->second;
    } else if (byte >= FIRST_PRINTABLE && byte <= LAST_PRINTABLE) {
        escaped += byte;
    } else {
        escaped += fmt::format("\\x{:02x}", static_cast<unsigned char>(byte));
    }
}

}  // namespace

std::string LogLevelE::toString() const {
    static constexpr const char* NAMES[] = {"INFO", "DEBUG", "WARNING", "ERROR", "FATAL"};
    return value() >= INFO && value() <= FATAL ? NAMES[value()] : "UNKNOWN";
}

LogSource::LogSource(const Object* object) : name(core::qualifiedClassName(typeid(*object))) {}

LogVO::LogVO(LogLevelE level, LogSource source, std::string message, std::string stackTrace)
    : level(level),
      source(fitted(std::move(source.name), MAX_MESSAGE_BYTES)),
      message(fitted(std::move(message), MAX_MESSAGE_BYTES)),
      stackTrace(fitted(std::move(stackTrace), MAX_BYTES - this->source.size() - this->message.size())) {}

void LogVO::append(const std::string& more) {
    if (more.empty()) return;
    const std::size_t used = source.size() + message.size() + stackTrace.size();
    const std::size_t separator = stackTrace.empty() ? 0 : 1;
    if (used + separator >= MAX_BYTES) return;
    std::string fitting;
    appendFitted(fitting, more, MAX_BYTES - used - separator);
    if (fitting.empty()) return;
    if (separator) stackTrace += '\n';
    stackTrace += fitting;
}

std::string excerptOf(std::string_view bytes) {
    const std::string_view shown = bytes.substr(0, EXCERPT_BYTES);
    std::string escaped;
    for (const char byte : shown) appendEscaped(escaped, byte);
    if (shown.size() == bytes.size()) return fmt::format("{} bytes: \"{}\"", bytes.size(), escaped);
    return fmt::format("{} bytes, the first {}: \"{}\"", bytes.size(), shown.size(), escaped);
}

}  // namespace kernel
