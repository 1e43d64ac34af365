// Large blocks of memory that each thread keeps for its next conversion.
#include "legacy/spare_block.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

namespace px2dspx {

namespace {

// The spares of one thread, freed when the thread ends. The file image and the string-object
// area are the blocks given back, so two slots suffice; a larger area that replaced its block
// takes the place of the spare kept longest.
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
  // Keeps the block when no spare of its size is kept, in a free slot or else in place of the
  // spare kept longest (which is freed); false when a spare of its size is kept already.
  bool Keep(void* block, std::size_t size) {
    Slot* free = nullptr;
    for (Slot& slot : slots_) {
      if (slot.block != nullptr && slot.size == size) return false;
      if (slot.block == nullptr && free == nullptr) free = &slot;
    }
    if (free == nullptr) {
      free = &slots_[oldest_];
      std::free(free->block);
    }
    *free = {block, size};
    oldest_ = free == &slots_[0] ? 1 : 0;
    return true;
  }

 private:
  struct Slot {
    void* block = nullptr;
    std::size_t size = 0;
  };
  std::array<Slot, 2> slots_{};
  // The slot to give up when both are full: the one not filled last.
  std::size_t oldest_ = 0;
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
