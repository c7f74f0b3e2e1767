/*
 * Checks what the device layer draws from its surroundings: the language from locale variables,
 * the keep-screen-on flag and the opening of web addresses. openURL checks the address and then
 * passes it to an opener. The URL fixture replaces that opener with a recorder, while the opener
 * tests use the real one with PATH pointing at a temporary directory, so that no browser starts.
 * The opener and the environment are process-wide and are reset by TearDown or at the end of a
 * scope.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/testing/ScopedEnv.h"
#include "engine/testing/TempDir.h"
#include "engine/util/Url.h"

using engine::Device;
using engine::LanguageType;

namespace {

using engine::testing::ScopedEnv;

class UrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Device::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The opener captures this fixture, so it must be dropped before the fixture is destroyed.
  void TearDown() override { Device::setUrlOpener(nullptr); }
  std::vector<std::string> opened;
};

}  // namespace

TEST(DeviceLanguage, FromTheLocaleInPrecedenceOrder) {
  using Env = std::optional<std::string>;
  // The first non-empty variable decides alone, in the order LC_ALL, LC_MESSAGES, LANG. With
  // LC_ALL as de_DE the answer is English, even though ko_KR comes next.
  struct Case {
    Env all, messages, lang;
    LanguageType expected;
  } cases[] = {
      {std::nullopt, std::nullopt, "ko_KR.UTF-8", LanguageType::KOREAN},
      {std::nullopt, std::nullopt, "ja_JP.UTF-8", LanguageType::JAPANESE},
      {std::nullopt, std::nullopt, "en_US.UTF-8", LanguageType::ENGLISH},
      {std::nullopt, std::nullopt, "C", LanguageType::ENGLISH},
      {std::nullopt, std::nullopt, std::nullopt, LanguageType::ENGLISH},
      {std::nullopt, "ja_JP", "ko_KR", LanguageType::JAPANESE},
      {"ko", "ja_JP", "en_US", LanguageType::KOREAN},
      {"", "", "ja", LanguageType::JAPANESE},  // empty values do not count
      {"de_DE", "ko_KR", "ja_JP", LanguageType::ENGLISH},
      {std::nullopt, std::nullopt, "kor", LanguageType::KOREAN},
  };
  for (const auto& c : cases) {
    // Made anew for each case, so one case's values are undone before the next is set.
    ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
    EXPECT_EQ(Device::getLanguage(), c.expected) << c.all.value_or("-") << " " << c.messages.value_or("-") << " "
                                                 << c.lang.value_or("-");
  }
}

TEST(DeviceScreen, KeepScreenOnIsRecorded) {
  Device::setKeepScreenOn(true);
  EXPECT_TRUE(Device::isKeepScreenOn());
  Device::setKeepScreenOn(false);
  EXPECT_FALSE(Device::isKeepScreenOn());
}

TEST_F(UrlTest, OpensHttpAndHttpsAddresses) {
  const std::vector<std::string> good = {
      "http://example.com", "https://play.example.com/store/apps/details?id=a.b&hl=ko", "HTTPS://EXAMPLE.COM/",
      "http://127.0.0.1:81/", "https://example.com/search?q=%ED%82%A4", "https://example.com/검색",
  };
  for (const auto& url : good) EXPECT_TRUE(Device::openURL(url)) << url;
  // Addresses must reach the opener unchanged and in order, including upper case, percent escapes
  // and Korean letters.
  EXPECT_EQ(opened, good);
}

TEST_F(UrlTest, RefusesOtherSchemesAndOddAddresses) {
  const std::string refused[] = {
      "", "ftp://example.com", "file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "http:/x",
      "http//x", "httpx://x", "http://", "https://", "http:///path", " http://x", "-http://x",
      "http://a b", "http://a\tb", "http://a\nb", "http://a\rb", "http://a\x7f", "http://a\x1b[2J",
      std::string("http://a\0b", 10),
  };
  for (const auto& url : refused) {
    // Checked apart from openURL to show that the address itself is refused; the recorder would
    // have returned true.
    EXPECT_FALSE(engine::isWebUrl(url)) << url;
    EXPECT_FALSE(Device::openURL(url)) << url;
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(UrlTest, AFailingOpenerIsReported) {
  Device::setUrlOpener([](const std::string&) { return false; });
  EXPECT_FALSE(Device::openURL("https://example.com"));
}

// The real opener: a stand-in "xdg-open" first on PATH records what it was given. Shell syntax in
// the address must arrive as one plain argument.
TEST(DeviceOpener, StartsXdgOpenWithTheAddressAsOneArgument) {
  engine::testing::TempDir bin;
  const std::string script = bin.file("xdg-open");
  // Writes the argument count and the first argument to "args" beside the script. It uses shell
  // built-ins only, since PATH will hold no other programs.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"${0%/*}/args\"\n";
  chmod(script.c_str(), 0755);
  ScopedEnv path("PATH", bin.path());
  // ${IFS} takes the place of a space, because a real space would be refused before the opener
  // runs.
  const std::string url = "http://x/$(touch${IFS}pwned);`touch${IFS}pwned2`|&'\"*";
  ASSERT_TRUE(Device::openURL(url));
  int status = 0;
  // Waiting for the child ensures that the file is complete before it is read.
  ASSERT_GT(waitpid(-1, &status, 0), 0);  // the stand-in exits at once
  std::ifstream in(bin.file("args"));
  std::stringstream args;
  args << in.rdbuf();
  // A count of 1 shows that the address was not split, and the second line that it was not
  // expanded.
  EXPECT_EQ(args.str(), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(bin.file("pwned")));
}

TEST(DeviceOpener, NoOpenerOnThePathFails) {
  // With no xdg-open to start, the failure has to come back to the caller as false.
  engine::testing::TempDir empty;
  ScopedEnv path("PATH", empty.path());
  EXPECT_FALSE(Device::openURL("https://example.com"));
}
