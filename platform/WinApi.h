// The few Windows types and calls that the plug-in uses.
#ifndef VELMORIC_PLATFORM_WINAPI_H
#define VELMORIC_PLATFORM_WINAPI_H

#if defined(_WIN32)

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#else

#include <cstdint>

// Elsewhere the calls come from a small shared library that stands in for user32.dll: the
// plug-in imports them from it and the substitute host creates its windows there, so both
// see one set of windows.
#if defined(VELMORIC_BUILDING_USER32)
#define VELMORIC_USER32_API __attribute__((visibility("default")))
#else
#define VELMORIC_USER32_API
#endif

struct HWND__;
using HWND = HWND__*;
using UINT = unsigned int;
using BOOL = int;
using UCHAR = unsigned char;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;
using LPCWSTR = const char16_t*;

constexpr UINT MB_OK = 0x00000000;
constexpr int IDOK = 1;
constexpr int MAX_PATH = 260;

extern "C" {
// Delivers the message to hWnd's window procedure and returns its answer; 0 for a null or
// unknown window.
VELMORIC_USER32_API LRESULT SendMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Hands the box to the handler that the host installed; 0 when there is none.
VELMORIC_USER32_API int MessageBoxW(HWND hWnd, LPCWSTR text, LPCWSTR caption, UINT type);
}

#endif

#endif
