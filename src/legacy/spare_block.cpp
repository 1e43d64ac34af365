// Large blocks of memory that each thread keeps for its next conversion.
#include "legacy/spare_block.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

namespace px2dspx {

namespace {

// The spares of one thread, freed when the thread ends. The file image and the string-object
// area are the only blocks kept, so two slots suffice.
class Spares {
 public:
  Spares() = default;
  Spares(const Spares&) = delete;
  Spares& operator=(const Spares&) = delete;
  ~Spares() {
    for (const Slot& slot : slots_) std::free(slot.block);
  }

  // The spare of that size, taken out of its slot, or nullptr.
  void* Take(std::size_t size) {
    for (Slot& slot : slots_) {
      if (slot.block != nullptr && slot.size == size) {
        void* block = slot.block;
        slot.block = nullptr;
        return block;
      }
    }
    return nullptr;
  }
  // Keeps the block when no spare of its size is kept and a slot is free; false otherwise.
  bool Keep(void* block, std::size_t size) {
    Slot* free = nullptr;
    for (Slot& slot : slots_) {
      if (slot.block != nullptr && slot.size == size) return false;
      if (slot.block == nullptr && free == nullptr) free = &slot;
    }
    if (free == nullptr) return false;
    *free = {block, size};
    return true;
  }

 private:
  struct Slot {
    void* block = nullptr;
    std::size_t size = 0;
  };
  std::array<Slot, 2> slots_{};
};

Spares& ThreadSpares() {
  thread_local Spares spares;
  return spares;
}

}  // namespace

void SpareBlockRelease::operator()(void* block) const {
  if (block != nullptr && !ThreadSpares().Keep(block, size)) std::free(block);
}

void* TakeSpareBlock(std::size_t size, bool zeroed) {
  if (void* spare = ThreadSpares().Take(size)) {
    if (zeroed) std::memset(spare, 0, size);
    return spare;
  }
  void* block = zeroed ? std::calloc(size, 1) : std::malloc(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace px2dspx
