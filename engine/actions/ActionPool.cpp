#include "engine/actions/ActionPool.h"

#include <array>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KESTOR_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTOR_POOL_ASAN 1
#endif
#endif
#ifdef KESTOR_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {

constexpr std::size_t kClasses = ActionPool::kLargest / ActionPool::kGranule;

// The waiting blocks of each size, held beside them rather than linked through them, so that a
// poisoned block is never read and the leak check still sees every block as held.
struct Lists {
  std::array<std::vector<void*>, kClasses> free;
};

// Never destroyed: actions released while statics are torn down still find it.
Lists& lists() {
  static Lists* instance = new Lists();
  return *instance;
}

std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / ActionPool::kGranule; }

}  // namespace

void* ActionPool::take(std::size_t size) {
  if (size > kLargest) return ::operator new(size);
  const std::size_t c = classOf(size);
  std::vector<void*>& free = lists().free[c];
  if (free.empty()) return ::operator new((c + 1) * kGranule);
  void* block = free.back();
  free.pop_back();
  POOL_UNPOISON(block, (c + 1) * kGranule);
  return block;
}

void ActionPool::give(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size > kLargest) {
    ::operator delete(block);
    return;
  }
  const std::size_t c = classOf(size);
  try {
    lists().free[c].push_back(block);
  } catch (...) {  // no room to note it: the heap takes it back
    ::operator delete(block);
    return;
  }
  POOL_POISON(block, (c + 1) * kGranule);
}

std::size_t ActionPool::spare(std::size_t size) { return size > kLargest ? 0 : lists().free[classOf(size)].size(); }

}  // namespace engine
