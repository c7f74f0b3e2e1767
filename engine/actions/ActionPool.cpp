#include "engine/actions/ActionPool.h"

#include <array>
#include <new>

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

struct FreeBlock {
  FreeBlock* next;
};

struct Lists {
  std::array<FreeBlock*, kClasses> head{};
  std::array<std::size_t, kClasses> count{};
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
  Lists& l = lists();
  const std::size_t c = classOf(size);
  FreeBlock* block = l.head[c];
  if (!block) return ::operator new((c + 1) * kGranule);
  POOL_UNPOISON(block, (c + 1) * kGranule);
  l.head[c] = block->next;
  --l.count[c];
  return block;
}

void ActionPool::give(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size > kLargest) {
    ::operator delete(block);
    return;
  }
  Lists& l = lists();
  const std::size_t c = classOf(size);
  auto* free = static_cast<FreeBlock*>(block);
  free->next = l.head[c];
  l.head[c] = free;
  ++l.count[c];
  POOL_POISON(block, (c + 1) * kGranule);
}

std::size_t ActionPool::spare(std::size_t size) { return size > kLargest ? 0 : lists().count[classOf(size)]; }

}  // namespace engine
