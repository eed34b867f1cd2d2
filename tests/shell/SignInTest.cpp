/*
 * Checks the string work around signing in: whether a version file calls for an update, how much
 * of an address may be logged, and how the request's address is built. The address draws on shared
 * state, namely the packaged template, the locale chain, the clock's offset and the device's
 * languages, so the tests set these before they ask for it.
 */
#include <gtest/gtest.h>

#include "kernel/resources/ResourceManager.h"
#include "platform/runtime/Device.h"
#include "shell/startup/SignInRequest.h"
#include "shell/startup/VersionCheck.h"
#include "support/kernel/KernelFixture.h"

namespace {

using shell::SignInRequest;
using shell::VersionCheck;

TEST(SignInTest, TheVersionFileDecidesWhetherAnUpdateIsNeeded) {
    struct Case {
        std::string file, version;
        bool update;
    };
    // Parts compare as numbers: 1.4.10 is newer than 1.4.2 because 10 exceeds 2, though as text it
    // would sort first. A missing part ranks below 0, so 1.4 needs 1.4.0. A file without a line
    // for the platform asks for an update even at 9.9.9, and of two lines for it the first counts.
    // In the last case spaces are skipped, "x" counts as 0 and the text after the second equals
    // sign is dropped, giving 1.0.3.
    const Case cases[] = {
        {"android=1.4.10", "1.4.2", true},
        {"android=1.4.10", "1.5.0", false},
        {"android=1.4.10", "1.4.10", false},
        {"android=1.4.0", "1.4", true},
        {"ios=1.0.0\nweb=1.0.0", "9.9.9", true},
        {"ios=2.0.0\nandroid=1.0.0\nandroid=3.0.0", "1.0.0", false},
        {"android= 1 . x .3=ignored", "1.0.3", false},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(VersionCheck::isUpdateNeeded(each.file, "android", each.version), each.update)
            << each.file << " against " << each.version;
    }
}

TEST(SignInTest, TheLoggedAddressKeepsOnlySchemeAndHost) {
    EXPECT_EQ(SignInRequest::loggableAddress("http://127.0.0.1:8470/auth?id=secret&lang=en"), "http://127.0.0.1:8470");
    // Without a path the host ends at the question mark, so the cut can't rely on finding a slash.
    EXPECT_EQ(SignInRequest::loggableAddress("https://sign.example?id=secret"), "https://sign.example");
}

/// A sign-in template as the packaged configuration gives it.
class SignInAddressTest : public support::KernelFixture {
protected:
    SignInAddressTest() {
        // The template holds only the identifier and the language; name, picture, country and
        // offset are appended to it.
        writePackageFile("data/basics.properties", "authUrl=https://sign.example/auth?id={0}&lang={1}\n");
        kernel::ResourceManager::getInstance().setLocales({"en_US", "de_DE", "el_GR", "pt_PT"});
    }
};

TEST_F(SignInAddressTest, NoValueCanChangeTheRequestAndTheOffsetComesLast) {
    struct Case {
        std::string identifier;
        SignInRequest::PlayerDetails player;
        int utcOffset;
        std::string address;
    };
    // Values are percent-encoded, so "&" or "#" can't add a parameter or cut the address short,
    // and an identifier of "{1}" stays text instead of being filled with the language. Empty
    // player details leave their parameters out altogether.
    const Case cases[] = {
        {"emulator_my home&x=1#top",
         {},
         0,
         "https://sign.example/auth?id=emulator_my%20home%26x%3D1%23top&lang=de&country=US&tO=0"},
        {"{1}", {}, -18000, "https://sign.example/auth?id=%7B1%7D&lang=de&country=US&tO=-18000"},
        {"g42",
         {"Ann & Bo", "", "https://pics.example/a b"},
         3600,
         "https://sign.example/"
         "auth?id=g42&lang=de&name=Ann%20%26%20Bo&imageURL=https%3A%2F%2Fpics.example%2Fa%20b&country=US&tO=3600"},
    };
    kernel::ResourceManager::getInstance().setLocaleChain({"de_DE", "en_US"});
    for (const Case& each : cases) {
        // The offset appears in tO unchanged, sign included.
        clock.utcOffset = each.utcOffset;
        EXPECT_EQ(SignInRequest::address(each.identifier, each.player), each.address) << each.identifier;
    }
}

TEST_F(SignInAddressTest, TheDevicesRegionOrElseItsLanguagesLocaleNamesTheCountry) {
    struct Case {
        std::vector<std::string> languages;
        std::string address;
    };
    // Only the first language counts, and its own region wins over the game's locale: pt-BR gives
    // BR although the locale is pt_PT. A bare "el" borrows GR from el_GR, and "at" is put in
    // capitals.
    const Case cases[] = {
        {{"en-US"}, "https://sign.example/auth?id=d&lang=de&country=US&tO=0"},
        {{"de-DE"}, "https://sign.example/auth?id=d&lang=de&country=DE&tO=0"},
        {{"el-GR", "en-US"}, "https://sign.example/auth?id=d&lang=de&country=GR&tO=0"},
        {{"el"}, "https://sign.example/auth?id=d&lang=de&country=GR&tO=0"},
        {{"pt-BR"}, "https://sign.example/auth?id=d&lang=de&country=BR&tO=0"},
        {{"de-at"}, "https://sign.example/auth?id=d&lang=de&country=AT&tO=0"},
        // Neither a region nor a locale of the game to take one from: no country rather than a made-up one.
        {{"ja"}, "https://sign.example/auth?id=d&lang=de&tO=0"},
        {{"es-419"}, "https://sign.example/auth?id=d&lang=de&tO=0"},
        {{}, "https://sign.example/auth?id=d&lang=de&tO=0"},
    };
    // The chain stays German throughout, so lang=de holds while the device's languages move only
    // the country.
    kernel::ResourceManager::getInstance().setLocaleChain({"de_DE", "en_US"});
    for (const Case& each : cases) {
        runtime::device().preferredLanguages = each.languages;
        EXPECT_EQ(SignInRequest::address("d"), each.address) << testing::PrintToString(each.languages);
    }
}

}  // namespace
