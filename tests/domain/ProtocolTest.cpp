#include <gmock/gmock.h>
#include <google/protobuf/descriptor.h>
#include <malloc.h>

#include "domain/codec.h"
#include "domain/proto/account.pb.h"
#include "domain/proto/bootstrap.pb.h"
#include "domain/proto/common.pb.h"
#include "domain/proto/inventory.pb.h"
#include "domain/proto/pvp.pb.h"
#include "domain/proto/quest.pb.h"
#include "domain/stubs.h"

using namespace domain;

namespace {

std::string bytes(std::string_view hex) {
    std::string result;
    for (const std::string& pair : text::split(hex, " ")) result += static_cast<char>(std::stoi(pair, nullptr, 16));
    return result;
}

/// The base-128 form of a number, as the wire carries it.
std::string varint(uint64_t value) {
    std::string bytes;
    for (; value >= 0x80; value >>= 7) bytes += static_cast<char>((value & 0x7F) | 0x80);
    return bytes + static_cast<char>(value);
}

/// What the program holds on the heap, in bytes.
std::size_t heapInUse() {
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

template <class T>
void expectWireForm(const T& message, std::string_view hex) {
    EXPECT_EQ(encode(message), bytes(hex));
    EXPECT_EQ(decode<T>(bytes(hex)).DebugString(), message.DebugString());
}

// The expected bytes were made with `protoc --encode`.
TEST(Codec, AgreesWithTheReferenceEncoder) {
    IdRequest id;
    id.set_id("-1");
    id.set_rest(300);
    expectWireForm(id, "0a 02 2d 31 10 ac 02");

    MonsterEquipmentChangeRequest change;
    change.set_monster_id("m");
    EquipmentSlot& slot = *change.add_slots();
    slot.set_type(EquipmentSlot::SKILL);
    slot.set_index(4294967295);
    slot.set_value("s");
    expectWireForm(change, "0a 01 6d 32 0b 08 01 10 ff ff ff ff 0f 1a 01 73");

    CombatAction roundEnd;
    roundEnd.set_type(CombatAction::ROUND_END);
    roundEnd.add_hp_deltas()->set_side(CombatAction::OPPONENT);
    roundEnd.mutable_hp_deltas(0)->set_hp_delta(-12);
    roundEnd.mutable_seed_info()->set_seed_index(3);
    roundEnd.mutable_seed_info()->set_seed_value(16807);
    expectWireForm(roundEnd, "08 05 3a 0d 08 01 10 f4 ff ff ff ff ff ff ff ff 01 42 06 08 03 10 a7 83 01");

    BackPack pack;
    pack.add_user_balances()->set_type(PREMIUM);
    pack.mutable_user_balances(0)->set_value(1234.5);
    pack.set_user_xp(7);
    expectWireForm(pack, "22 0b 08 01 11 00 00 00 00 00 4a 93 40 68 07");
}

TEST(Codec, RequiredFieldsMayBeMissingOnReadingButAreAlwaysWritten) {
    const auto pack = decode<BackPack>(bytes("22 00"));
    EXPECT_EQ(pack.user_balances(0).type(), FREE);
    EXPECT_TRUE(std::isnan(pack.user_balances(0).value()));

    EXPECT_EQ(encode(pack), bytes("22 0b 08 00 11 00 00 00 00 00 00 f8 7f"));
    EXPECT_EQ(encode(StoryStepRequest()), bytes("0a 00 10 00"));
}

TEST(Codec, KeepsWhatTheSchemaDoesNotList) {
    const auto slot = decode<ChamberSlot>(bytes("08 02 10 06"));
    EXPECT_TRUE(slot.has_rarity());
    EXPECT_EQ(static_cast<int>(slot.rarity()), 6);
    EXPECT_EQ(encode(slot), bytes("08 02 10 06"));

    // Field 99 as a number, then as text, ahead of the known field.
    EXPECT_EQ(encode(decode<BooleanRequest>(bytes("98 06 07 9a 06 01 78 08 01"))), bytes("08 01 98 06 07 9a 06 01 78"));
}

TEST(Codec, KeepsNothingOfUnlistedEnumerationNumbersBeyondTheMessageThatHoldsThem) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "The sanitizer's allocator keeps freed blocks in quarantine.";
#endif
#endif
    // Replies full of balances in currencies that the schema does not list, each reply with numbers of its own.
    static constexpr int REPLIES = 8;
    static constexpr int BALANCES = 20'000;
    constexpr int FIRST_NUMBER = 1'000'000;
    const auto reply = [](int first) {
        std::string bytes;
        for (int number = first; number < first + BALANCES; ++number) {
            const std::string balance = "\x08" + varint(number);
            bytes += "\x22" + varint(balance.size()) + balance;
        }
        return bytes;
    };
    const auto decodeAndCheck = [](const std::string& bytes, int first) {
        const auto pack = decode<BackPack>(bytes);
        ASSERT_EQ(pack.user_balances_size(), BALANCES);
        EXPECT_EQ(static_cast<int>(pack.user_balances(BALANCES - 1).type()), first + BALANCES - 1);
        EXPECT_EQ(encode(pack.user_balances(0)), "\x08" + varint(first) + "\x11" + std::string(6, '\0') + "\xf8\x7f");
        // Log lines show a reply's fields.
        EXPECT_THAT(Reply::of(pack).toString(), testing::HasSubstr("type: " + std::to_string(first) + " "));
    };

    // A reply's record is let go between turns of the event loop, as here after each check, so that what stays is only
    // what the decoding itself keeps.
    decodeAndCheck(reply(FIRST_NUMBER), FIRST_NUMBER);
    core::collectGarbage();
    const std::size_t before = heapInUse();
    for (int index = 1; index < REPLIES; ++index) {
        const int first = FIRST_NUMBER + index * BALANCES;
        decodeAndCheck(reply(first), first);
        core::collectGarbage();
    }
    const double grownMb = (static_cast<double>(heapInUse()) - static_cast<double>(before)) / (1 << 20);
    std::cout << "Held after " << REPLIES - 1 << " more replies of " << BALANCES << " unlisted numbers: " << grownMb
              << " MB\n";
    EXPECT_LT(grownMb, 1);
}

TEST(Codec, TheFieldNumberDecidesHowAValueIsRead) {
    EXPECT_EQ(decode<IdRequest>(bytes("08 01 78")).id(), "x");
}

TEST(Codec, RefusesMalformedInput) {
    const std::pair<const char*, const char*> cases[] = {
        {"08 00 08 01", "Bad data format: CombatAction.type cannot be set twice."},
        {"3a 04 10 00 10 01", "Bad data format: HpDeltaResult.hpDelta cannot be set twice."},
        {"1a 05 78", "ends inside a value"},
        {"42 01 08 01", "ends inside a value"},
        {"1a ff ff ff ff ff ff ff ff ff 01", "ends inside a value"},
        {"08 ff ff ff ff ff ff ff ff ff ff 01", "too long"},
        {"9b 06", "wire type 3"},
        {"00 00", "out of range"},
    };
    for (const auto& malformed : cases) {
        EXPECT_THAT([&] { decode<CombatAction>(bytes(malformed.first)); },
                    testing::ThrowsMessage<DecodeError>(testing::HasSubstr(malformed.second)));
    }
}

int ceilingOf(std::string_view kind) {
    for (const RecordCeiling& ceiling : replyCeilings()) {
        if (ceiling.kind == kind) return ceiling.most;
    }
    throw std::logic_error("No ceiling for " + std::string(kind));
}

/// `count` times an empty element under `tag`.
std::string elements(std::string_view tag, int count) {
    std::string bytes;
    for (int element = 0; element < count; ++element) bytes += std::string(tag) + '\0';
    return bytes;
}

/// A message field around `inner`.
std::string nested(std::string_view tag, const std::string& inner) {
    return std::string(tag) + varint(inner.size()) + inner;
}

/// A list of a reply: the reply's type, and its bytes with so many records of the kind in that list.
struct Listed {
    const char* kind;
    const ProtoMessage& reply;
    std::function<std::string(int records)> bytes;
};

const Listed LISTS[] = {
    {"Monster", BootstrapResponse::default_instance(), [](int records) { return elements("\x32", records); }},
    {"ChamberSlot", BootstrapResponse::default_instance(), [](int records) { return elements("\x22", records); }},
    {"Monster", ResultResponse::default_instance(),
     [](int records) { return nested("\x0a", elements("\x12", records)); }},
    {"FunctionalItem", FunctionalItemsInventoryResponse::default_instance(),
     [](int records) { return elements("\x12", records); }},
    {"LeaderboardEntry", LeaderboardResponse::default_instance(),
     [](int records) { return elements("\x12", records); }},
    {"User.tutorials", BootstrapResponse::default_instance(),
     [](int records) { return nested("\x0a", elements("\x5a", records)); }},
    // The targets of all sales count together, as do the rewards of all messages.
    {"Sale.targets", BootstrapResponse::default_instance(),
     [](int records) {
         return nested("\x1a", elements("\x22", records / 2)) + nested("\x1a", elements("\x22", records - records / 2));
     }},
    {"UnlistedField", BootstrapResponse::default_instance(),
     [](int records) {
         return elements("\xf0\x01", records / 2) + nested("\x32", elements("\xf0\x01", records - records / 2));
     }},
    {"Reward", CombatMessageResponse::default_instance(),
     [](int records) { return nested("\x12", elements("\x1a", 1)) + nested("\x12", elements("\x1a", records - 1)); }},
};

TEST(Codec, TakesAReplyUpToTheCeilingOfEachKindOfRecordAndRefusesOneRecordMore) {
    for (const Listed& list : LISTS) {
        SCOPED_TRACE(list.reply.GetTypeName() + " " + list.kind);
        const int most = ceilingOf(list.kind);
        const auto read = [&](int records, bool bounded) {
            std::unique_ptr<ProtoMessage> message(list.reply.New());
            bounded ? decode(list.bytes(records), *message, replyCeilings()) : decode(list.bytes(records), *message);
            return message;
        };
        EXPECT_EQ(read(most, true)->DebugString(), read(most, false)->DebugString());
        EXPECT_THAT([&] { read(most + 1, true); },
                    testing::ThrowsMessage<TooManyRecords>(
                        testing::HasSubstr(fmt::format("more than {} records of the kind {}.", most, list.kind))));
        EXPECT_NO_THROW(read(most + 1, false));
    }
}

/// Puts one element in every list of `message` and of the messages within it.
void fillEveryList(ProtoMessage& message) {
    const auto& access = *message.GetReflection();
    const auto& type = *message.GetDescriptor();
    for (int index = 0; index < type.field_count(); ++index) {
        const auto* field = type.field(index);
        if (field->is_repeated() && field->message_type()) {
            fillEveryList(*access.AddMessage(&message, field));
        } else if (field->is_repeated()) {
            access.AddString(&message, field, "x");
        } else if (field->message_type()) {
            fillEveryList(*access.MutableMessage(&message, field));
        }
    }
}

TEST(Codec, EveryListOfEveryReplyHasACeiling) {
    int replies = 0;
    const auto* pool = google::protobuf::DescriptorPool::generated_pool();
    for (const char* file : {"account", "backpack", "bootstrap", "combat", "common", "inventory", "person", "pvp",
                             "quest", "shop", "world"}) {
        const auto* descriptor = pool->FindFileByName(fmt::format("domain/proto/{}.proto", file));
        ASSERT_TRUE(descriptor) << file;
        for (int index = 0; index < descriptor->message_type_count(); ++index) {
            const auto* type = descriptor->message_type(index);
            if (!type->name().ends_with("Response")) continue;
            SCOPED_TRACE(type->name());
            ++replies;
            const std::unique_ptr<ProtoMessage> reply(
                google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
            fillEveryList(*reply);
            const std::unique_ptr<ProtoMessage> read(reply->New());
            EXPECT_NO_THROW(decode(encode(*reply), *read, replyCeilings()));
        }
    }
    EXPECT_EQ(replies, 16);
}

TEST(Stubs, HandTheCallToTheSendFunctionUnderItsOwnName) {
    std::vector<std::string> sent;
    const auto quests = make<QuestService>();
    quests->sendFunction = [&](const std::string& name, const ProtoMessage&, const ResponseHandler&,
                               const ProtoMessage& type) { sent.push_back(name + " " + type.GetDescriptor()->name()); };

    quests->markMiniGame({}, {});
    quests->collectAchievementReward({}, {});

    EXPECT_THAT(sent,
                testing::ElementsAre(
                    "com.kavro.tindercrag.QuestService.markMiniGame ResultResponse",
                    "com.kavro.tindercrag.QuestService.collectAchievementReward CollectAchievementRewardResponse"));
}

TEST(Reply, FindsTheBackPackOfAnyMessage) {
    ContinentResponse response;
    EXPECT_EQ(Reply::of(response).backPack(), nullptr);
    response.mutable_back_pack()->set_stars(3);
    EXPECT_EQ(Reply::of(response).backPack()->stars(), 3u);

    EXPECT_EQ(Reply::of(ErrorResponse()).backPack(), nullptr);
    EXPECT_EQ(Reply::failure("gone").backPack(), nullptr);
}

}  // namespace
