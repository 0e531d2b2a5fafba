// Calls a virtual method by its slot number, as a host built by another compiler would.
#ifndef VELMORIC_TESTS_VIRTUALSLOTS_H
#define VELMORIC_TESTS_VIRTUALSLOTS_H

#include <cstddef>

#include <Sci_Position.h>

namespace Velmoric {

// The object's first word points at its table of virtual methods; slot k takes the object as
// its first argument. This holds for the Itanium and the Microsoft x64 conventions alike, and on
// x86 for __stdcall methods, which take the object on the stack before their arguments.
template <typename R, typename... Args>
R CallSlot(void* object, size_t slot, Args... args) {
  using Method = R(SCI_METHOD*)(void*, Args...);
  void** table = *static_cast<void***>(object);
  return reinterpret_cast<Method>(table[slot])(object, args...);
}

}  // namespace Velmoric

#endif
