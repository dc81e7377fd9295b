// A growable buffer of bytes that are not cleared when it grows.
//
// The program's large buffers are written before they are read: clearing
// them first would only cost a pass over memory the system has to supply
// anyway, for a small list most of it never used.
#pragma once

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace virlo {

// An allocator whose elements made without a value are left uninitialised.
template <typename T>
struct uninitialized_allocator : std::allocator<T> {
  using value_type = T;
  template <typename U>
  struct rebind {
    using other = uninitialized_allocator<U>;
  };

  uninitialized_allocator() = default;
  template <typename U>
  uninitialized_allocator(const uninitialized_allocator<U>&) noexcept {}

  template <typename U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
};

using byte_buffer = std::vector<char, uninitialized_allocator<char>>;

}  // namespace virlo
