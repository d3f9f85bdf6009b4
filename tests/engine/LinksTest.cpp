#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/services/Links.h"

namespace pitch {
namespace {

class LinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("PITCHSIDE_NO_BROWSER", "1", 1);  // record and log only
    resetProcessState();
    log::setEcho(false);
    ASSERT_TRUE(Links::loadConfigText(R"({ "storePage": "https://play.example.com/store/pitchside",
                                           "liveStreamingFootball": " ",
                                           "sneaky": "file:///etc/passwd" })",
                                      "test links"));
  }
  void TearDown() override { resetProcessState(); }
};

TEST_F(LinksTest, OpensOnlyPlainHttpAndHttpsAddresses) {
  struct Case {
    const char* input;
    const char* opened;  // null: refused
    const char* logged;
  };
  const Case cases[] = {
      {"https://www.example.com/scores", "https://www.example.com/scores", "opening https://www.example.com/scores"},
      {"http://example.com", "http://example.com", "opening http://example.com"},
      {"HTTPS://EXAMPLE.COM/A?b=c#d", "HTTPS://EXAMPLE.COM/A?b=c#d", "opening HTTPS://EXAMPLE.COM"},
      {"storePage", "https://play.example.com/store/pitchside", "opening https://play.example.com/store/pitchside"},
      {"file:///etc/passwd", nullptr, "refused \"file:///etc/passwd\": only http and https"},
      {"sneaky", nullptr, "refused \"file:///etc/passwd\""},
      {"javascript:alert(1)", nullptr, "refused \"javascript:alert(1)\""},
      {"ftp://example.com/file", nullptr, "refused \"ftp://example.com/file\""},
      {"https://example.com/a b", nullptr, "spaces or control characters"},
      {"https://example.com/\n; rm -rf ~", nullptr, "refused \"https://example.com/\\x0a; rm -rf ~\""},
      {"liveStreamingFootball", nullptr, "refused \" \": it contains spaces"},
      {"https:///nohost", nullptr, "it has no host"},
      {"noSuchKey", nullptr, "refused \"noSuchKey\": no link has that name"},
      // The host is the host: nothing before it that a browser would take for a user.
      {"https://attacker.com@example.com/", nullptr, "it names a user before the host"},
      {"https://user:pass@example.com/", nullptr, "it names a user before the host"},
      {"https://example.com\\@attacker.com/", nullptr, "it has a backslash after the host"},
      {"https://ex%61mple.com/", nullptr, "is not a plain host name"},
      {"https://example.com:99999999/", nullptr, "is not a plain host name"},
      {"https://example.com:/", nullptr, "is not a plain host name"},
      {"https://example.com:8443/a@b", "https://example.com:8443/a@b", "opening https://example.com:8443/a@b"},
      {"http://[::1]:8080/", "http://[::1]:8080/", "opening http://[::1]:8080/"},
      {"https://192.0.2.7?q=a@b", "https://192.0.2.7?q=a@b", "opening https://192.0.2.7"},
  };
  for (const Case& c : cases) {
    log::clear();
    const size_t before = Links::opened().size();
    EXPECT_EQ(Links::open(c.input), c.opened != nullptr) << c.input;
    EXPECT_TRUE(log::contains(c.logged)) << c.input;
    if (c.opened) {
      ASSERT_EQ(Links::opened().size(), before + 1) << c.input;
      EXPECT_EQ(Links::opened().back(), c.opened);
    } else {
      EXPECT_EQ(Links::opened().size(), before) << c.input;
    }
  }
}

TEST_F(LinksTest, ShippedLinksAreSafeExceptTheTwoPlaceholders) {
  ASSERT_TRUE(Links::loadConfig(Links::defaultConfigPath()));
  const char* keys[] = {"liveCricketFixtures", "liveFootballScores", "storePage",
                        "developerPage",       "otherGamePool",      "otherGameGirlShooting",
                        "otherGamePoolGamers", "privacyPolicy",      "informationPage"};
  for (const char* k : keys) {
    auto a = Links::address(k);
    ASSERT_TRUE(a) << k;
    EXPECT_TRUE(Links::isSafeAddress(*a)) << k << " -> " << *a;
  }
  for (const char* k : {"liveStreamingCricket", "liveStreamingFootball"}) {
    EXPECT_EQ(Links::address(k), " ");
    EXPECT_FALSE(Links::open(k));
  }
}

}  // namespace
}  // namespace pitch
