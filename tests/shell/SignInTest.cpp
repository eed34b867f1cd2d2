#include <gtest/gtest.h>

#include "kernel/resources/ResourceManager.h"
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
    EXPECT_EQ(SignInRequest::loggableAddress("https://sign.example?id=secret"), "https://sign.example");
}

/// A sign-in template as the packaged configuration gives it.
class SignInAddressTest : public support::KernelFixture {
protected:
    SignInAddressTest() {
        writePackageFile("data/basics.properties", "authUrl=https://sign.example/auth?id={0}&lang={1}\n");
        kernel::ResourceManager::getInstance().setLocales({"en_US", "de_DE"});
    }
};

TEST_F(SignInAddressTest, NoValueCanChangeTheRequestAndTheOffsetComesLast) {
    struct Case {
        std::string identifier;
        SignInRequest::PlayerDetails player;
        int utcOffset;
        std::string address;
    };
    const Case cases[] = {
        {"emulator_my home&x=1#top",
         {},
         0,
         "https://sign.example/auth?id=emulator_my%20home%26x%3D1%23top&lang=de&tO=0"},
        {"{1}", {}, -18000, "https://sign.example/auth?id=%7B1%7D&lang=de&tO=-18000"},
        {"g42",
         {"Ann & Bo", "", "https://pics.example/a b"},
         3600,
         "https://sign.example/"
         "auth?id=g42&lang=de&name=Ann%20%26%20Bo&imageURL=https%3A%2F%2Fpics.example%2Fa%20b&tO=3600"},
    };
    kernel::ResourceManager::getInstance().setLocaleChain({"de_DE", "en_US"});
    for (const Case& each : cases) {
        clock.utcOffset = each.utcOffset;
        EXPECT_EQ(SignInRequest::address(each.identifier, each.player), each.address) << each.identifier;
    }
}

}  // namespace
