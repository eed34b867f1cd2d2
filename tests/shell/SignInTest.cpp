#include <gtest/gtest.h>

#include "shell/view/GameServicesInit.h"

namespace {

using shell::GameServicesInit;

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
        EXPECT_EQ(GameServicesInit::isUpdateNeeded(each.file, "android", each.version), each.update)
            << each.file << " against " << each.version;
    }
}

TEST(SignInTest, TheLoggedAddressKeepsOnlySchemeAndHost) {
    EXPECT_EQ(GameServicesInit::loggableAddress("http://127.0.0.1:8470/auth?id=secret&lang=en"),
              "http://127.0.0.1:8470");
    EXPECT_EQ(GameServicesInit::loggableAddress("https://sign.example?id=secret"), "https://sign.example");
}

}  // namespace
