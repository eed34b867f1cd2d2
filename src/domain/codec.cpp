/*
 * Turns protobuf messages into bytes and back through reflection, so that one reader serves all
 * message types of the protocol. Encoding leaves the writing to the library, but first completes a
 * copy where required fields are unset. Decoding runs through read, which takes a tag, looks the
 * field up in the schema and hands the value to one of three readers; two of these call read again
 * for nested messages. Input is the cursor over one run of bytes, while a single RecordCount, if
 * ceilings were given, goes along through all levels.
 */
#include "domain/codec.h"

#include <fmt/format.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include <bit>
#include <map>
#include <memory>
#include <unordered_map>

namespace domain {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Reflection;

// Reflection's public setter moves an unlisted number of a proto2 enumeration among the unknown fields, where the
// accessor would read "absent", and the setter that takes a value descriptor needs one made for that number, which the
// library keeps for the life of the process: some 350 bytes for every number that a reply brings. The setter below
// the two stores the number in the field as it is, and the library keeps it private. An explicit instantiation may
// name a private member, which is how it is reached here.
void setEnumNumber(const Reflection& access, ProtoMessage& message, const FieldDescriptor* field, int number);

template <void (Reflection::*set)(ProtoMessage*, const FieldDescriptor*, int) const>
struct OpenEnumerations {
    friend void setEnumNumber(const Reflection& access, ProtoMessage& message, const FieldDescriptor* field,
                              int number) {
        (access.*set)(&message, field, number);
    }
};
template struct OpenEnumerations<&Reflection::SetEnumValueInternal>;

// The numbers 3 and 4, which mark groups in the protobuf format, are left out, so readUnknown
// refuses them in its default case.
enum WireType { VARINT = 0, FIXED64 = 1, LENGTH_DELIMITED = 2, FIXED32 = 5 };
constexpr int WIRE_TYPE_BITS = 3;

[[noreturn]] void fail(std::string_view what) {
    throw DecodeError(fmt::format("Bad data format: {}.", what));
}

/// Takes wire values off the front of a run of bytes.
class Input {
public:
    explicit Input(std::string_view bytes) : rest_(bytes) {}

    bool atEnd() const { return rest_.empty(); }

    // Each byte carries seven bits, lowest first, and its top bit says that more follow: AC 02
    // gives 0x2C + (2 << 7) = 44 + 256 = 300. The shift ends at 63, so a tenth byte that still
    // announces another one fails, and of the tenth byte only the lowest bit fits into the value.
    uint64_t varint() {
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const auto byte = static_cast<uint8_t>(take(1).front());
            value |= uint64_t{byte & 0x7Fu} << shift;
            if ((byte & 0x80) == 0) return value;
        }
        fail("a number is too long");
    }

    // Builds the word from its lowest byte up, whatever the byte order of the machine: 01 02 00 00
    // gives 1 + (2 << 8) = 513.
    template <class Word>
    Word fixed() {
        Word value = 0;
        int shift = 0;
        for (const char byte : take(sizeof(Word))) {
            value |= Word{static_cast<uint8_t>(byte)} << shift;
            shift += 8;
        }
        return value;
    }

    std::string_view delimited() { return take(varint()); }

private:
    std::string_view take(uint64_t size) {
        // Compared as 64 bits before anything is cut: substr would quietly shorten a size that is
        // too large, and remove_prefix past the end is undefined.
        if (size > rest_.size()) fail("the input ends inside a value");
        const std::string_view taken = rest_.substr(0, size);
        rest_.remove_prefix(size);
        return taken;
    }

    // Only a view: the bytes belong to the caller and must outlive this object and the views that
    // it hands out.
    std::string_view rest_;
};

/// Counts the records of one message and of the messages within it against their ceilings.
class RecordCount {
public:
    explicit RecordCount(std::span<const RecordCeiling> ceilings) : ceilings_(ceilings) {}

    /// Counts an element of `list`, or with null a field that the schema does not list.
    void add(const FieldDescriptor* list) {
        // The kind is worked out once for each list and then found by the descriptor's address;
        // null is a key like the others.
        auto [entry, isNew] = byList_.try_emplace(list);
        if (isNew) entry->second = &counterOf(list ? kindOf(*list) : std::string(UNLISTED_FIELD));
        Counter& counter = *entry->second;
        // Counted first, then compared: with a ceiling of 100 the 100th record passes and the
        // 101st throws.
        if (++counter.count > counter.most)
            throw TooManyRecords(
                fmt::format("Bad data format: more than {} records of the kind {}.", counter.most, counter.kind));
    }

private:
    struct Counter {
        std::string kind;
        int most = 0;
        int count = 0;
    };

    // Yields the names that the ceilings use: a list of Monster messages gives "Monster" whichever
    // message holds it, while the text list tutorials of User gives "User.tutorials".
    static std::string kindOf(const FieldDescriptor& list) {
        if (list.message_type()) return list.message_type()->name();
        return list.containing_type()->name() + "." + list.name();
    }

    // Lists of the same message type share one counter. byList_ keeps pointers to the counters,
    // which works because a std::map never moves its entries when others are added; a container
    // that moves them would leave the pointers dangling.
    Counter& counterOf(const std::string& kind) {
        if (const auto known = byKind_.find(kind); known != byKind_.end()) return known->second;
        const auto ceiling =
            std::ranges::find_if(ceilings_, [&](const RecordCeiling& candidate) { return candidate.kind == kind; });
        if (ceiling == ceilings_.end()) throw std::logic_error("No ceiling is set for records of the kind " + kind);
        return byKind_[kind] = {kind, ceiling->most};
    }

    std::span<const RecordCeiling> ceilings_;
    std::map<std::string, Counter, std::less<>> byKind_;
    std::unordered_map<const FieldDescriptor*, Counter*> byList_;
};

void read(std::string_view bytes, ProtoMessage& message, RecordCount* count);

// With no schema entry to go by, the wire type alone tells how far the value reaches. What is kept
// here goes out again when the message is serialized.
void readUnknown(Input& input, int number, uint64_t wireType, google::protobuf::UnknownFieldSet& fields) {
    switch (wireType) {
        case VARINT: return fields.AddVarint(number, input.varint());
        case FIXED64: return fields.AddFixed64(number, input.fixed<uint64_t>());
        case LENGTH_DELIMITED: return fields.AddLengthDelimited(number, std::string(input.delimited()));
        case FIXED32: return fields.AddFixed32(number, input.fixed<uint32_t>());
        default: fail(fmt::format("field {} has the invalid wire type {}", number, wireType));
    }
}

/// Only strings and messages are ever repeated.
void readElement(Input& input, ProtoMessage& message, const FieldDescriptor* field, RecordCount* count) {
    const auto& access = *message.GetReflection();
    const std::string_view bytes = input.delimited();
    // Stands before AddString and AddMessage, so that a record past its ceiling is never created.
    if (count) count->add(field);
    if (field->type() == FieldDescriptor::TYPE_STRING) return access.AddString(&message, field, std::string(bytes));
    read(bytes, *access.AddMessage(&message, field), count);
}

// The schema's type picks the way to read, and the wire type in the tag has no say. A second
// arrival of a field fails even for a nested message, which protobuf's own parser would merge with
// the first.
void readSingular(Input& input, ProtoMessage& message, const FieldDescriptor* field, RecordCount* count) {
    const auto& access = *message.GetReflection();
    if (access.HasField(message, field))
        fail(fmt::format("{}.{} cannot be set twice", field->containing_type()->name(), field->json_name()));

    switch (field->type()) {
        case FieldDescriptor::TYPE_BOOL: return access.SetBool(&message, field, input.varint() != 0);
        // Keeps the low 32 bits. Protobuf writes a negative int32 as a varint of 64 bits, so -1
        // arrives as 64 set bits and the cast gives -1 again.
        case FieldDescriptor::TYPE_INT32: return access.SetInt32(&message, field, static_cast<int32_t>(input.varint()));
        case FieldDescriptor::TYPE_UINT32:
            return access.SetUInt32(&message, field, static_cast<uint32_t>(input.varint()));
        case FieldDescriptor::TYPE_UINT64: return access.SetUInt64(&message, field, input.varint());
        case FieldDescriptor::TYPE_DOUBLE:
            return access.SetDouble(&message, field, std::bit_cast<double>(input.fixed<uint64_t>()));
        case FieldDescriptor::TYPE_ENUM: return setEnumNumber(access, message, field, static_cast<int>(input.varint()));
        case FieldDescriptor::TYPE_STRING: return access.SetString(&message, field, std::string(input.delimited()));
        case FieldDescriptor::TYPE_MESSAGE:
            return read(input.delimited(), *access.MutableMessage(&message, field), count);
        default: throw std::logic_error("The protocol has no fields of the type of " + field->full_name());
    }
}

// Storing even a zero matters, since it marks the field as present, and a present field is
// written. A message field is merely created here; completeRequiredFields fills it afterwards.
void setToInitialValue(ProtoMessage& message, const FieldDescriptor* field) {
    const auto& access = *message.GetReflection();
    switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_BOOL: return access.SetBool(&message, field, false);
        case FieldDescriptor::CPPTYPE_INT32: return access.SetInt32(&message, field, 0);
        case FieldDescriptor::CPPTYPE_UINT32: return access.SetUInt32(&message, field, 0);
        case FieldDescriptor::CPPTYPE_UINT64: return access.SetUInt64(&message, field, 0);
        case FieldDescriptor::CPPTYPE_DOUBLE: return access.SetDouble(&message, field, field->default_value_double());
        case FieldDescriptor::CPPTYPE_ENUM: return setEnumNumber(access, message, field, 0);
        case FieldDescriptor::CPPTYPE_STRING: return access.SetString(&message, field, "");
        default: access.MutableMessage(&message, field);
    }
}

void completeRequiredFields(ProtoMessage& message) {
    const auto& access = *message.GetReflection();
    const auto& type = *message.GetDescriptor();
    for (int index = 0; index < type.field_count(); ++index) {
        const FieldDescriptor* field = type.field(index);
        // Comes before the descent below, so that a message created here has its own required
        // fields completed too. Optional messages that are absent stay absent.
        if (field->is_required() && !access.HasField(message, field)) setToInitialValue(message, field);
        if (!field->message_type()) continue;

        if (field->is_repeated()) {
            for (int element = 0; element < access.FieldSize(message, field); ++element)
                completeRequiredFields(*access.MutableRepeatedMessage(&message, field, element));
        } else if (access.HasField(message, field)) {
            completeRequiredFields(*access.MutableMessage(&message, field));
        }
    }
}

// Empty input is a valid message with nothing set. An example of a tag: 1A is 26, where 26 >> 3 =
// 3 is the field number and 26 & 7 = 2 the wire type LENGTH_DELIMITED.
void read(std::string_view bytes, ProtoMessage& message, RecordCount* count) {
    for (Input input(bytes); !input.atEnd();) {
        const uint64_t tag = input.varint();
        const uint64_t wideNumber = tag >> WIRE_TYPE_BITS;
        // Checked at the full 64 bits, since the cast to int below could turn a huge number into
        // one that the schema lists.
        if (wideNumber == 0 || wideNumber > FieldDescriptor::kMaxNumber) fail("a field number is out of range");

        const auto number = static_cast<int>(wideNumber);
        const FieldDescriptor* field = message.GetDescriptor()->FindFieldByNumber(number);
        if (!field) {
            const uint64_t wireType = tag & ((1 << WIRE_TYPE_BITS) - 1);
            if (count) count->add(nullptr);
            readUnknown(input, number, wireType, *message.GetReflection()->MutableUnknownFields(&message));
        } else if (field->is_repeated()) {
            readElement(input, message, field, count);
        } else {
            readSingular(input, message, field, count);
        }
    }
}

}  // namespace

// IsInitialized also looks into nested messages. If something required is unset, a copy of the
// same type is completed, so the caller's message stays as it was.
std::string encode(const ProtoMessage& message) {
    if (message.IsInitialized()) return message.SerializeAsString();

    const std::unique_ptr<ProtoMessage> complete(message.New());
    complete->CopyFrom(message);
    completeRequiredFields(*complete);
    return complete->SerializeAsString();
}

void decode(std::string_view bytes, ProtoMessage& message) {
    read(bytes, message, nullptr);
}

void decode(std::string_view bytes, ProtoMessage& message, std::span<const RecordCeiling> ceilings) {
    RecordCount count(ceilings);
    read(bytes, message, &count);
}

}  // namespace domain
