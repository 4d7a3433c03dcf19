// Blocks of one size for the host objects of one kind, carved in order from large chunks and
// reused once freed: objects made one after the other lie one after the other, so that a walk
// over a drawing in the order made reads memory in order, not a block here and there between the
// other allocations of each object.
#pragma once

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

namespace host {

class BlockPool {
 public:
  BlockPool(size_t size, size_t align);
  // Frees the chunks: every block must have been given back.
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;
  void* Take();
  void Give(void* block);
  // A kind's class-level allocation: a block, or the ordinary allocation for a larger kind (a
  // derived class); Free takes the size the allocation was asked with.
  void* Allocate(size_t size);
  void Free(void* block, size_t size);

 private:
  const size_t m_size, m_align;
  std::mutex m_mutex;
  // The freed blocks, the last freed taken first.
  std::vector<void*> m_free;
  char* m_next = nullptr;
  char* m_end = nullptr;
  std::vector<char*> m_chunks;
};

// Class-level allocation of T from a pool of its own (a larger class derived from T takes the
// ordinary allocation).
template <class T>
class PooledAllocation {
 public:
  static void* operator new(size_t size) { return Pool().Allocate(size); }
  static void operator delete(void* block, size_t size) { Pool().Free(block, size); }

 private:
  static BlockPool& Pool() {
    // Never destroyed, its chunks reachable to the end: objects may outlive the statics.
    static BlockPool& pool = *new BlockPool(sizeof(T), alignof(T));
    return pool;
  }
};

}  // namespace host
