/*
 * Checks EnDeTool, which enciphers and deciphers buffers with AES-256, each 16-byte block on its
 * own, under a key made from a text. Both directions allocate their result, return its length or
 * -1, and leave the buffer to the caller, who frees it with delete[]. Enciphering fills the last
 * block with zeros and does not record the original length, so a round trip returns whole blocks.
 * Further tests cover how a text becomes a key and how an environment variable replaces the
 * built-in text.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/save/EnDeTool.h"

namespace {

// Takes two digits at a time in base 16, so "8e" becomes the byte 142. A single digit left at the
// end is dropped.
std::vector<char> fromHex(const std::string& hex) {
  std::vector<char> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// Byte i is i * 37 + 11 modulo 256: 11, 48, 85 and so on. As 37 is odd, no value repeats within
// 256 bytes, so a swapped or shifted block shows up.
std::vector<char> pattern(size_t n) {
  std::vector<char> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i * 37 + 11);
  return bytes;
}

// Owns the buffer the cipher hands back, as a caller must.
struct Out {
  // Null at first, so the destructor has nothing to free when a call refuses and leaves the
  // pointer as it was.
  char* p = nullptr;
  ~Out() { delete[] p; }
  // Needs a length that a call returned as a success; -1 would make a backwards range. Tests
  // therefore assert the length before they read the bytes.
  std::vector<char> bytes(int n) const { return std::vector<char>(p, p + n); }
};

class EnDeToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tool.reset();
    tool.cryptkey("talvine_quest_kestor_save_vault");
  }
  EnDeTool tool;
};

TEST_F(EnDeToolTest, Fips197Aes256Vector) {
  // Written straight into the key because a key text reaches only the first eight of its 32 bytes.
  for (size_t i = 0; i < tool.key.size(); ++i) tool.key[i] = static_cast<unsigned char>(i);
  const std::vector<char> plain = fromHex("00112233445566778899aabbccddeeff");
  Out enc;
  ASSERT_EQ(tool.encodebinary(plain.data(), 16, enc.p), 16);
  EXPECT_EQ(enc.bytes(16), fromHex("8ea2b7ca516745bfeafc49904b496089"));
  Out dec;
  ASSERT_EQ(tool.decodebinary(enc.p, 16, dec.p), 16);
  EXPECT_EQ(dec.bytes(16), plain);
}

// Bytes taken from an independent AES-256-ECB run over "0123456789abcdefghij" filled with zeros to
// 32 bytes, under the key "talvine_" followed by 24 zero bytes: what a save written elsewhere holds.
TEST_F(EnDeToolTest, KnownSaveBytesUnderTheDefaultKeyText) {
  const std::string plain = "0123456789abcdefghij";
  Out enc;
  ASSERT_EQ(tool.encodebinary(plain.data(), static_cast<unsigned>(plain.size()), enc.p), 32);
  EXPECT_EQ(enc.bytes(32),
            fromHex("9f29840bf00f6d120d690644f3e90c9f152d978982f01c5299611fb3b5adb45c"));
}

TEST_F(EnDeToolTest, RoundTripsGiveTheBufferBackFilledWithZerosToWholeBlocks) {
  struct Case {
    unsigned len;
    int enciphered;
  };
  // Lengths on both sides of a block's edge: 15 and 16 give 16, while 17 gives 32. A whole number
  // of blocks gets no extra one, so 48 stays 48, and 1001 rises to 63 blocks, 1008 bytes.
  for (const Case c : {Case{1, 16}, Case{15, 16}, Case{16, 16}, Case{17, 32}, Case{40, 48},
                       Case{48, 48}, Case{1001, 1008}}) {
    SCOPED_TRACE(c.len);
    const std::vector<char> plain = pattern(c.len);
    Out enc;
    ASSERT_EQ(tool.encodebinary(plain.data(), c.len, enc.p), c.enciphered);
    // This index is one past the returned length. It may be read only because the tool allocates a
    // spare zero byte that its count leaves out.
    EXPECT_EQ(enc.p[c.enciphered], 0) << "the extra byte after the result";
    Out dec;
    // For 40 bytes of input this returns 48, not 40: a caller who needs the true length has to
    // keep it elsewhere.
    ASSERT_EQ(tool.decodebinary(enc.p, static_cast<unsigned>(c.enciphered), dec.p), c.enciphered);
    std::vector<char> expected = plain;
    expected.resize(static_cast<size_t>(c.enciphered), 0);
    EXPECT_EQ(dec.bytes(c.enciphered), expected);
  }
}

TEST_F(EnDeToolTest, DecipheringLeavesAPartialTailAsItCame) {
  const std::vector<char> plain = pattern(32);
  Out enc;
  ASSERT_EQ(tool.encodebinary(plain.data(), 32, enc.p), 32);
  std::vector<char> file = enc.bytes(32);
  const std::vector<char> tail = {'t', 'a', 'i', 'l', 1, 2, 3, 4};
  file.insert(file.end(), tail.begin(), tail.end());
  Out dec;
  // 40 bytes are two whole blocks and 8 more. The blocks are deciphered, the 8 are copied, and the
  // returned length counts both.
  ASSERT_EQ(tool.decodebinary(file.data(), 40, dec.p), 40);
  std::vector<char> expected = plain;
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(dec.bytes(40), expected);
}

TEST_F(EnDeToolTest, RefusalsLeaveOutAsItWas) {
  // An array on the stack, so a refused call must neither free nor replace what out points at; the
  // last check compares the pointer itself.
  char sentinel[1] = {0};
  char* out = sentinel;
  const std::vector<char> data = pattern(64);
  EXPECT_EQ(tool.encodebinary(nullptr, 16, out), -1);
  EXPECT_EQ(tool.encodebinary(data.data(), 0, out), -1);
  EXPECT_EQ(tool.decodebinary(nullptr, 16, out), -1);
  // Enciphering would pad 15 bytes to a block, but deciphering needs at least one whole block to
  // work on.
  EXPECT_EQ(tool.decodebinary(data.data(), 15, out), -1);
  EXPECT_EQ(tool.decodebinary(data.data(), 0, out), -1);
  // Lengths whose result would not fit the int it is returned in.
  EXPECT_EQ(tool.encodebinary(data.data(), 0xFFFFFFF8u, out), -1);
  // 0x80000000 is one more than the largest int. The length before it rounds up to 2^32, which
  // wraps to 0 in 32 bits. The data has only 64 bytes, so both must be refused before anything is
  // read.
  EXPECT_EQ(tool.decodebinary(data.data(), 0x80000000u, out), -1);
  EXPECT_EQ(out, sentinel);
}

TEST_F(EnDeToolTest, ABufferAlreadyInOutIsReplaced) {
  const std::vector<char> plain = pattern(20);
  Out out;
  out.p = new char[5];
  ASSERT_EQ(tool.encodebinary(plain.data(), 20, out.p), 32);
  // Copied because the next call replaces out.p, which must not be its input at the same time.
  const std::vector<char> first = out.bytes(32);
  ASSERT_EQ(tool.decodebinary(first.data(), 32, out.p), 32);
  EXPECT_EQ(std::vector<char>(out.p, out.p + 20), plain);
}

TEST_F(EnDeToolTest, SameKeyAndBufferGiveSameBytesBlockByBlock) {
  std::vector<char> plain = pattern(16);
  plain.insert(plain.end(), plain.begin(), plain.end());
  Out a, b;
  ASSERT_EQ(tool.encodebinary(plain.data(), 32, a.p), 32);
  ASSERT_EQ(tool.encodebinary(plain.data(), 32, b.p), 32);
  EXPECT_EQ(a.bytes(32), b.bytes(32));
  // No chaining: equal blocks encipher equally.
  EXPECT_EQ(std::vector<char>(a.p, a.p + 16), std::vector<char>(a.p + 16, a.p + 32));
}

// Builds the expected key: the prefix followed by zero bytes. The prefix may have at most 32
// characters, the size of the array.
std::array<unsigned char, 32> keyOf(const std::string& prefix) {
  std::array<unsigned char, 32> key{};
  for (size_t i = 0; i < prefix.size(); ++i) key[i] = static_cast<unsigned char>(prefix[i]);
  return key;
}

TEST(EnDeToolKey, OnlyTheFirstEightCharactersOfTheKeyTextEnterTheKey) {
  EnDeTool tool;
  EXPECT_EQ(tool.key, keyOf(""));
  tool.cryptkey("talvine_quest_kestor_save_vault");
  EXPECT_EQ(tool.key, keyOf("talvine_"));
  // A shorter text also clears what the longer one left: the key becomes "abc" and 29 zero bytes,
  // not "abcvine_".
  tool.cryptkey("abc");
  EXPECT_EQ(tool.key, keyOf("abc"));
  // Null leaves the key alone, whereas the empty text further down clears it.
  tool.cryptkey(nullptr);
  EXPECT_EQ(tool.key, keyOf("abc"));
  tool.cryptkey("");
  EXPECT_EQ(tool.key, keyOf(""));
  tool.cryptkey("12345678");
  tool.reset();
  EXPECT_EQ(tool.key, keyOf(""));
}

// Uses a new tool on each call, so no key carries over. A refusal comes back as an empty vector,
// which a success cannot give because empty input is refused.
std::vector<char> encipher(const char* keyText, const std::vector<char>& plain) {
  EnDeTool tool;
  tool.reset();
  tool.cryptkey(keyText);
  Out out;
  const int n = tool.encodebinary(plain.data(), static_cast<unsigned>(plain.size()), out.p);
  return n < 0 ? std::vector<char>() : out.bytes(n);
}

TEST(EnDeToolKey, KeyTextsAgreeingInTheirFirstEightCharactersGiveTheSameCipher) {
  const std::vector<char> plain = pattern(40);
  EXPECT_EQ(encipher("talvine_quest_kestor_save_vault", plain), encipher("talvine_other", plain));
  // "talvinE_" differs in its seventh character, which is within the eight that count.
  EXPECT_NE(encipher("talvine_quest_kestor_save_vault", plain), encipher("talvinE_quest", plain));
  EXPECT_NE(encipher("abc", plain), encipher("abcd", plain));
}

// Puts the variable back as it was found after each test, since the environment is shared by the
// whole process.
class SaveKeyTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string because the pointer from getenv may not outlive a later setenv.
    if (const char* v = std::getenv("KESTOR_SAVE_KEY")) saved_ = v;
  }
  void TearDown() override {
    if (saved_) {
      setenv("KESTOR_SAVE_KEY", saved_->c_str(), 1);
    } else {
      unsetenv("KESTOR_SAVE_KEY");
    }
  }

 private:
  // Empty when the variable was not set, which must be told apart from a variable set to an empty
  // text.
  std::optional<std::string> saved_;
};

TEST_F(SaveKeyTextTest, TheEnvironmentOverridesTheBuildDefault) {
  // Removed first so that the build's own text is seen even when the shell running the tests sets
  // the variable.
  unsetenv("KESTOR_SAVE_KEY");
  const std::string builtIn = EnDeTool::saveKeyText();
  EXPECT_FALSE(builtIn.empty());
  setenv("KESTOR_SAVE_KEY", "my_own_key_text", 1);
  EXPECT_EQ(EnDeTool::saveKeyText(), "my_own_key_text");
  // An empty value is no key text: the default stays in force.
  setenv("KESTOR_SAVE_KEY", "", 1);
  EXPECT_EQ(EnDeTool::saveKeyText(), builtIn);
}

}  // namespace
