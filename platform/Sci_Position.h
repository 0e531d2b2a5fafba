// Position types and the calling convention of the editor's lexer interfaces.
#ifndef VELMORIC_PLATFORM_SCI_POSITION_H
#define VELMORIC_PLATFORM_SCI_POSITION_H

#include <cstddef>

using Sci_Position = std::ptrdiff_t;
using Sci_PositionU = std::size_t;

// The editor calls every interface method with __stdcall on Windows; on x64 the compiler
// accepts and ignores it, on x86 leaving it out would make members thiscall.
#if defined(_WIN32)
#define SCI_METHOD __stdcall
#else
#define SCI_METHOD
#endif

#endif
