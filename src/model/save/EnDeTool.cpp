/*
 * Enciphers and deciphers save data in memory, reusing one OpenSSL context between calls. After
 * cryptkey has set the key, encodebinary or decodebinary copies the input, lets crypt work on the
 * copy in place and hands that buffer to the caller. The input is never changed, and a failed call
 * frees its own copy.
 */
#include "model/save/EnDeTool.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned kBlock = 16;
constexpr size_t kKeyTextBytes = 8;

// Hands buf to out, freeing what out held before.
int handOver(char* buf, unsigned length, char*& out) {
  delete[] out;
  out = buf;
  return static_cast<int>(length);
}

}  // namespace

void EnDeTool::ContextFree::operator()(evp_cipher_ctx_st* ctx) const { EVP_CIPHER_CTX_free(ctx); }

EnDeTool::EnDeTool() : context_(EVP_CIPHER_CTX_new()) {}

EnDeTool::~EnDeTool() { OPENSSL_cleanse(key.data(), key.size()); }

std::string EnDeTool::saveKeyText() {
  const char* fromEnvironment = std::getenv("KESTOR_SAVE_KEY");
  return fromEnvironment && *fromEnvironment ? fromEnvironment : KESTOR_DEFAULT_SAVE_KEY;
}

void EnDeTool::reset() {
  OPENSSL_cleanse(key.data(), key.size());
  if (context_) EVP_CIPHER_CTX_reset(context_.get());
}

void EnDeTool::cryptkey(const char* keyText) {
  if (!keyText) return;
  OPENSSL_cleanse(key.data(), key.size());
  // The wipe above leaves zeros behind the copied bytes, so a shorter text cannot keep the tail of
  // an earlier key.
  std::memcpy(key.data(), keyText, strnlen(keyText, kKeyTextBytes));
}

bool EnDeTool::crypt(Direction direction, unsigned char* buf, unsigned blocksBytes) {
  EVP_CIPHER_CTX* ctx = context_.get();
  if (!ctx) return false;
  const int enc = direction == Direction::Encipher ? 1 : 0;
  int updated = 0;
  int finished = 0;
  // Padding is off, so the size must be a whole number of blocks and the output is as long as the
  // input; the last test confirms that.
  const bool ok = EVP_CipherInit_ex(ctx, EVP_aes_256_ecb(), nullptr, key.data(), nullptr, enc) == 1 &&
                  EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
                  EVP_CipherUpdate(ctx, buf, &updated, buf, static_cast<int>(blocksBytes)) == 1 &&
                  EVP_CipherFinal_ex(ctx, buf + updated, &finished) == 1 &&
                  static_cast<unsigned>(updated + finished) == blocksBytes;
  // Resetting the context wipes the key schedule it holds.
  EVP_CIPHER_CTX_reset(ctx);
  return ok;
}

int EnDeTool::encodebinary(const char* src, unsigned len, char*& out) {
  // Lengths whose enciphered size would not fit the int result are refused as well.
  if (!src || len == 0 || len > static_cast<unsigned>(INT_MAX) - (kBlock - 1)) return -1;
  // Rounds up to whole blocks: 20 bytes become 32, 16 stay 16. The zeroed buffer below supplies
  // the fill.
  const unsigned n = (len + kBlock - 1) / kBlock * kBlock;
  char* buf = new char[n + 1]();
  std::memcpy(buf, src, len);
  if (!crypt(Direction::Encipher, reinterpret_cast<unsigned char*>(buf), n)) {
    // The buffer may still hold the plain save, so it is wiped before it is freed.
    OPENSSL_cleanse(buf, n);
    delete[] buf;
    return -1;
  }
  return handOver(buf, n, out);
}

int EnDeTool::decodebinary(const char* src, unsigned len, char*& out) {
  if (!src || len < kBlock || len > static_cast<unsigned>(INT_MAX)) return -1;
  char* buf = new char[len];
  std::memcpy(buf, src, len);
  // Of 35 bytes, 32 are deciphered and the last 3 stay as copied.
  if (!crypt(Direction::Decipher, reinterpret_cast<unsigned char*>(buf), len / kBlock * kBlock)) {
    delete[] buf;
    return -1;
  }
  return handOver(buf, len, out);
}
