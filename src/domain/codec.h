#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "domain/ceilings.h"
#include "domain/fwd.h"

// Messages to bytes and back. Use these rather than the generated classes' own parsing, whose rules differ from the
// protocol's.

namespace domain {

/// The HTTP header that names one call. Every resend of the call carries the same value, which no other call has, so
/// that the server can tell a resend from a new call and carry the call out only once.
inline constexpr auto CALL_KEY_HEADER = "Idempotency-Key";

/// Bytes that are no message of the wanted type.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Bytes that hold more records of one kind than the reader lets them.
class TooManyRecords : public DecodeError {
public:
    using DecodeError::DecodeError;
};

/// Required fields are always written: one that was never set goes out with its initial value.
std::string encode(const ProtoMessage& message);

/// Reads into a new message, which keeps what was read so far if this throws a DecodeError.
/// The field number alone decides how a value is read; a required field may be missing; a singular field may not
/// arrive twice; enumeration numbers and fields that the schema does not list are kept.
void decode(std::string_view bytes, ProtoMessage& message);
/// The same, and throws a TooManyRecords as soon as the records of a kind pass their ceiling, before that record is
/// read. A list whose kind has no ceiling is a programming fault.
void decode(std::string_view bytes, ProtoMessage& message, std::span<const RecordCeiling> ceilings);

template <class T>
T decode(std::string_view bytes) {
    T message;
    decode(bytes, message);
    return message;
}

}  // namespace domain
