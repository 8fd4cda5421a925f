/*
 * Checks the service layer between the game and the operating system, with a headless backend that
 * records what reaches it. A call goes into OsServices, which passes it on to the backend and
 * writes a trace line, or refuses it and writes an error to the log; the cases look at all three
 * places. Most of the work is a table of addresses that OpenURL must accept or refuse.
 */
#include "engine/platform/os_services.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/platform/headless/headless_os.h"

using eng::HeadlessOs;
using eng::OsServices;

namespace {

// Everything one case needs. The os member is declared last, so it is destroyed before the log and
// trace it was built with.
struct Os {
  Os() {
    log.setQuiet(true);
    trace.capture(true);
    auto b = std::make_unique<HeadlessOs>();
    // Taken before the move, which leaves b empty. OsServices owns the backend from then on, so
    // this pointer is valid as long as os lives.
    backend = b.get();
    os = std::make_unique<OsServices>(std::move(b), "com.example.rescuetown", trace, log);
  }
  eng::Log log;
  eng::Trace trace;
  HeadlessOs* backend;
  std::unique_ptr<OsServices> os;
};

struct UrlCase {
  const char* url;
  bool opened;
};

class OpenUrl : public testing::TestWithParam<UrlCase> {};

// Quotes text the way the trace does, so the expected strings match its lines and control
// characters show up readably in failure messages.
std::string printable(std::string_view s) {
  std::string out;
  eng::Trace::appendQuoted(out, s);
  return out;
}

}  // namespace

TEST_P(OpenUrl, OnlyWebAddressesWithAHostAreHandedOn) {
  const UrlCase& c = GetParam();
  Os o;
  EXPECT_EQ(o.os->OpenURL(c.url), c.opened) << printable(c.url);
  if (c.opened) {
    EXPECT_EQ(o.backend->urls, std::vector<std::string>{c.url});
    ASSERT_EQ(o.trace.lines().size(), 1u);
    EXPECT_NE(o.trace.lines()[0].find(R"("ev":"url","url":)" + printable(c.url) + "}"), std::string::npos)
        << o.trace.lines()[0];
    EXPECT_EQ(o.log.errorCount(), 0);
  } else {
    EXPECT_TRUE(o.backend->urls.empty()) << printable(c.url);
    EXPECT_TRUE(o.trace.lines().empty() || o.trace.lines()[0].find(R"("ev":"url")") == std::string::npos);
    // An assertion that ends the test, because the lines below read element 0.
    ASSERT_EQ(o.log.lines().size(), 1u);
    EXPECT_TRUE(o.log.lines()[0].error);
    EXPECT_NE(o.log.lines()[0].text.find(printable(c.url)), std::string::npos) << o.log.lines()[0].text;
    EXPECT_EQ(o.log.lines()[0].text.find('\n'), std::string::npos) << "one line, whatever the address holds";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, OpenUrl,
                         testing::Values(UrlCase{"http://example.com", true},
                                         UrlCase{"https://play.example.com/store/apps/details?id=x.y", true},
                                         UrlCase{"HTTPS://EXAMPLE.COM/Privacy", true},
                                         UrlCase{"hTtP://example.com:8080/#top", true},
                                         UrlCase{"https://user@example.com/", true},
                                         UrlCase{"javascript:alert(1)", false},
                                         UrlCase{"JavaScript://example.com/%0aalert(1)", false},
                                         UrlCase{"file:///etc/passwd", false},
                                         UrlCase{"data:text/html,<b>hi</b>", false},
                                         UrlCase{"intent://scan/#Intent;scheme=zxing;end", false},
                                         UrlCase{"market://details?id=x.y", false},
                                         UrlCase{"ftp://example.com", false},
                                         UrlCase{"mailto:a@example.com", false},
                                         UrlCase{"httpx://example.com", false},
                                         UrlCase{"http:example.com", false},
                                         UrlCase{"http:/example.com", false},
                                         UrlCase{"http://", false},
                                         UrlCase{"https:///path", false},
                                         UrlCase{"http://?q=1", false},
                                         UrlCase{"https://:443/", false},
                                         UrlCase{"http://@", false},
                                         UrlCase{"http://exa mple.com", false},
                                         UrlCase{" http://example.com", false},
                                         UrlCase{"http://example.com\n", false},
                                         UrlCase{"http://example.com\r\nrm -rf ~", false},
                                         UrlCase{"http://example.com\t", false},
                                         UrlCase{"http://example.com/\x7f", false},
                                         UrlCase{"https://example.com/a;$(reboot)`x`", true},  // never a shell
                                         UrlCase{"", false}));

TEST(OpenUrl, ADisplayNameWithANulByteIsRefused) {
  Os o;
  // The length is given because a plain C string would end at the NUL and leave a valid address:
  // 18 characters of address, the NUL and 5 more make 24.
  const std::string withNul("http://example.com\0.evil", 24);
  EXPECT_FALSE(o.os->OpenURL(withNul));
  EXPECT_TRUE(o.backend->urls.empty());
}

TEST(OsServices, VibrateQuitAndScreenAwakeReachTheBackendAndAreTraced) {
  Os o;
  EXPECT_EQ(o.os->packageIdentifier(), "com.example.rescuetown");
  o.os->Vibrate();
  o.os->Vibrate();
  EXPECT_FALSE(o.os->quitRequested());
  o.os->Quit();
  o.os->setKeepScreenAwake(true);
  // Two calls reach the backend as two; they are not merged.
  EXPECT_EQ(o.backend->vibrations, 2);
  EXPECT_EQ(o.backend->quits, 1);
  EXPECT_TRUE(o.os->quitRequested());
  EXPECT_TRUE(o.backend->keepAwake);
  EXPECT_TRUE(o.os->keepScreenAwake());
  o.os->setKeepScreenAwake(false);
  EXPECT_FALSE(o.backend->keepAwake);
  const auto& lines = o.trace.lines();
  // Two vibrations and one quit make three lines, so the two changes of the screen setting leave
  // no trace line.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find(R"("ev":"vibrate"})"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(R"("ev":"vibrate"})"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(R"("ev":"quit"})"), std::string::npos) << lines[2];
}
