/*
 * Runs the command-line parser inside the test process and checks the filled options, the refusals
 * and their messages. The tests go through one helper, which hands the error text back on request.
 * A refused command line yields no options at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Options.h"

namespace {

// Puts a program name at index 0, as in a real argv, so the callers list only the options.
std::optional<host::Options> parse(std::vector<const char*> args, std::string* error = nullptr) {
  args.insert(args.begin(), "kestor");
  std::string e;
  auto o = host::parseOptions(static_cast<int>(args.size()), args.data(), e);
  if (error) *error = e;
  return o;
}

}  // namespace

TEST(OptionsTest, ParsesEveryOptionInBothSpellings) {
  auto o = parse({"--headless", "--frames", "120", "--seconds=2.5", "--seed", "42", "--data-dir", "/tmp/d",
                  "--assets=/a", "--screenshot", "shot.png", "--size", "768x1024", "--fps"});
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->fps);
  EXPECT_FALSE(parse({})->fps);
  EXPECT_EQ(o->frames, 120);
  EXPECT_DOUBLE_EQ(o->seconds, 2.5);
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->assetsDir, "/a");
  EXPECT_EQ(o->screenshot, "shot.png");
  EXPECT_EQ(o->width, 768);
  EXPECT_EQ(o->height, 1024);
}

TEST(OptionsTest, RejectsBadInputWithAMessage) {
  // The rows hold a negative count, trailing characters, a non-number, a seed above the 32-bit
  // maximum of 4294967295, a size without a height, a missing value, an unknown option and an
  // empty value.
  const std::vector<std::vector<const char*>> bad = {
      {"--frames", "-1"}, {"--frames", "12x"}, {"--seconds", "abc"}, {"--seed", "99999999999"},
      {"--size", "640"},  {"--frames"},        {"--what"},           {"--data-dir="}};
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(parse(args, &error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(OptionsTest, ServerAddressesAreTakenAsBaseAddresses) {
  auto o = parse({"--time-server", "http://time.example.org:8084", "--game-server=https://game.example.org/api/"});
  ASSERT_TRUE(o);
  // A missing final slash is added; an address that already ends in one stays as given.
  EXPECT_EQ(o->timeServer, "http://time.example.org:8084/");
  EXPECT_EQ(o->gameServer, "https://game.example.org/api/");
  EXPECT_EQ(parse({})->timeServer, "");
  for (const char* bad : {"127.0.0.1:84", "ftp://h/", "http://h/?x=1", "http://h/a b", ""}) {
    std::string error;
    EXPECT_FALSE(parse({"--time-server", bad}, &error)) << bad;
    EXPECT_NE(error.find("--time-server"), std::string::npos) << bad;
    EXPECT_FALSE(parse({"--game-server", bad})) << bad;
  }
}
