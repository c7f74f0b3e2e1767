#pragma once
// The save-file cipher: AES-256 in ECB mode over whole 16-byte blocks, the last one filled up with
// zero bytes. Only the first 8 characters of the key text enter the 32-byte key, the rest is zero.
// Existing save files depend on every one of these rules.
#include <array>
#include <memory>
#include <string>

struct evp_cipher_ctx_st;

class EnDeTool {
 public:
  EnDeTool();
  virtual ~EnDeTool();
  EnDeTool(const EnDeTool&) = delete;
  EnDeTool& operator=(const EnDeTool&) = delete;

  // The key text in force: the environment variable KESTOR_SAVE_KEY when it is set and not
  // empty, else the build's default. Never logged.
  static std::string saveKeyText();

  // Wipes the key and any cipher state a previous use left; call before cryptkey.
  void reset();
  // The key becomes the text's first 8 bytes (fewer for a shorter text) followed by zeros;
  // a null text changes nothing.
  void cryptkey(const char* keyText);

  // Both hand back a new[] buffer in out, which the caller delete[]s; a buffer already in out is
  // delete[]d first. On -1, out is left as it was.
  // Enciphers len bytes; returns the enciphered length (len rounded up to whole blocks, at least
  // one block), or -1 when src is null or len is 0. The buffer has one more, zero, byte.
  int encodebinary(const char* src, unsigned len, char*& out);
  // Deciphers the whole blocks of len bytes, a shorter tail is copied as it is; returns len, or -1
  // when src is null or len is below one block. The zero fill of the last block is not trimmed.
  int decodebinary(const char* src, unsigned len, char*& out);

  std::array<unsigned char, 32> key{};

 private:
  enum class Direction { Encipher, Decipher };
  // Runs the cipher over the whole blocks of buf in place; false when the library refuses.
  bool crypt(Direction direction, unsigned char* buf, unsigned blocksBytes);

  struct ContextFree {
    void operator()(evp_cipher_ctx_st* ctx) const;
  };
  std::unique_ptr<evp_cipher_ctx_st, ContextFree> context_;
};
