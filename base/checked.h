#pragma once
// Checked containers: every list and table reached by index uses one of these.
// A bad index is a broken invariant: it is written to the error log and the report
// ("err V[index] ( count , element size )"), the main window is asked to close, and the
// access still returns a usable element so that the current frame or handler can finish
// without touching memory outside the container.

#include <cstddef>
#include <list>
#include <type_traits>
#include <vector>

enum class CheckedKind { Vector, List };

// What a bad index does to the main window after its error line: the game asks it to
// close (WM_CLOSE); the editor destroys it at once (its WM_CLOSE asks the author first).
enum class BadIndexAction { PostClose, DestroyMainWindow };
void SetBadIndexAction(BadIndexAction action);

// Writes the error line of a bad index and ends the main window as the action says.
void ReportBadIndex(CheckedKind kind, int index, size_t count, size_t elementSize);

// A vector whose indexed access checks the index. A bad index returns element 0; an
// empty vector returns a zeroed stand-in element of the type instead.
template <class T>
class cVector : public std::vector<T> {
  using Base = std::vector<T>;

 public:
  using Base::Base;
  cVector() = default;
  cVector(const Base& other) : Base(other) {}
  cVector(Base&& other) : Base(std::move(other)) {}

  T& operator[](int index) {
    if (index >= 0 && static_cast<size_t>(index) < Base::size()) {
      return Base::operator[](static_cast<size_t>(index));
    }
    ReportBadIndex(CheckedKind::Vector, index, Base::size(), sizeof(T));
    if (!Base::empty()) return Base::front();
    return ZeroedElement();
  }
  const T& operator[](int index) const { return const_cast<cVector&>(*this)[index]; }

 private:
  // Rebuilt at every use, so that a write through it never reaches a later caller.
  static T& ZeroedElement() {
    static T element{};
    if constexpr (std::is_copy_assignable_v<T>) element = T{};
    return element;
  }
};

// A doubly linked list with a checked indexed access that walks the list. A bad index
// returns one stand-in element per element type, created at its first use; a write
// through it persists for later bad accesses.
template <class T>
class cCheckedList : public std::list<T> {
  using Base = std::list<T>;

 public:
  using Base::Base;
  cCheckedList() = default;

  T& operator[](int index) {
    if (index >= 0 && static_cast<size_t>(index) < Base::size()) {
      auto it = Base::begin();
      for (int i = 0; i < index; ++i) ++it;
      return *it;
    }
    ReportBadIndex(CheckedKind::List, index, Base::size(), sizeof(T));
    return Fallback();
  }
  const T& operator[](int index) const { return const_cast<cCheckedList&>(*this)[index]; }

  static T& Fallback() {
    static T element{};
    return element;
  }
};
