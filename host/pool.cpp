#include "host/pool.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ZV_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZV_POISON(p, n) ((void)(p), (void)(n))
#define ZV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace host {

namespace {
// Blocks per chunk: a chunk of texts is a few hundred kilobytes.
constexpr size_t kBlocksPerChunk = 512;

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }
}  // namespace

BlockPool::BlockPool(size_t size, size_t align)
    : m_size(RoundUp(size, align)), m_align(align < 64 ? 64 : align) {}

BlockPool::~BlockPool() {
  for (char* chunk : m_chunks) {
    ZV_UNPOISON(chunk, m_size * kBlocksPerChunk);
    ::operator delete(chunk, std::align_val_t(m_align));
  }
}

void* BlockPool::Take() {
  std::lock_guard<std::mutex> lock(m_mutex);
  void* block = nullptr;
  if (!m_free.empty()) {
    block = m_free.back();
    m_free.pop_back();
  } else {
    if (m_next == m_end) {
      // Aligned as the kind asks: blocks are a whole number of its alignment apart.
      const size_t bytes = m_size * kBlocksPerChunk;
      m_chunks.reserve(m_chunks.size() + 1);
      m_free.reserve(m_chunks.capacity() * kBlocksPerChunk);
      char* chunk = static_cast<char*>(::operator new(bytes, std::align_val_t(m_align)));
      m_chunks.push_back(chunk);
      m_next = chunk;
      m_end = chunk + bytes;
      ZV_POISON(chunk, bytes);
    }
    block = m_next;
    m_next += m_size;
  }
  ZV_UNPOISON(block, m_size);
  return block;
}

void BlockPool::Give(void* block) {
  if (!block) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  // Room for every block was reserved when its chunk was made: this never allocates.
  m_free.push_back(block);
  ZV_POISON(block, m_size);
}

void* BlockPool::Allocate(size_t size) {
  if (size > m_size) return ::operator new(size, std::align_val_t(m_align));
  return Take();
}

void BlockPool::Free(void* block, size_t size) {
  if (size > m_size) return ::operator delete(block, std::align_val_t(m_align));
  Give(block);
}

}  // namespace host
