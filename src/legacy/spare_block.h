// Large blocks of memory that each thread keeps for its next conversion.
#pragma once

#include <cstddef>
#include <memory>

namespace px2dspx {

// Gives a block taken with TakeSpareBlock back: it becomes the calling thread's spare of its
// size when the thread keeps none of that size yet, else it is freed. A run of many pages in one
// process so reuses the file image and the string-object area of the page before instead of
// returning them to the system and having fresh pages faulted in for every page.
struct SpareBlockRelease {
  std::size_t size = 0;
  void operator()(void* block) const;
};

// Owner of a block taken with TakeSpareBlock.
template <class T>
using SpareBlockPtr = std::unique_ptr<T[], SpareBlockRelease>;

// A block of size bytes: the calling thread's spare of that size when it keeps one, else a new
// block; zero-filled when zeroed is set (a new block then comes zeroed from the system), its
// bytes left as they are otherwise. Raises std::bad_alloc.
void* TakeSpareBlock(std::size_t size, bool zeroed);

// The block of TakeSpareBlock as an owner of elements of type T.
template <class T>
SpareBlockPtr<T> TakeSpareBlockOf(std::size_t size, bool zeroed) {
  return SpareBlockPtr<T>(static_cast<T*>(TakeSpareBlock(size, zeroed)), SpareBlockRelease{size});
}

}  // namespace px2dspx
