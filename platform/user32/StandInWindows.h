// The host side of the user32 stand-in: creating windows and receiving message boxes.
#ifndef VELMORIC_PLATFORM_USER32_STANDINWINDOWS_H
#define VELMORIC_PLATFORM_USER32_STANDINWINDOWS_H

#include "platform/WinApi.h"

#if !defined(_WIN32)

extern "C" {

// Answers one message sent to a window; context is what the window was created with.
using StandInWindowProc = LRESULT (*)(void* context, UINT msg, WPARAM wParam, LPARAM lParam);
using StandInMessageBoxHandler = int (*)(void* context, HWND owner, LPCWSTR text, LPCWSTR caption,
                                         UINT type);

// A new window whose messages go to proc with context, until it is destroyed.
VELMORIC_USER32_API HWND StandInCreateWindow(StandInWindowProc proc, void* context);
// After this, messages to hWnd reach nothing and return 0.
VELMORIC_USER32_API void StandInDestroyWindow(HWND hWnd);
// Every MessageBoxW goes to handler with context; null removes the handler.
VELMORIC_USER32_API void StandInSetMessageBoxHandler(StandInMessageBoxHandler handler,
                                                     void* context);
}

#endif

#endif
