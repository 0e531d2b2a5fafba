// Marks the library's entry points for export; everything else stays inside the library.
#ifndef VELMORIC_PLATFORM_EXPORT_H
#define VELMORIC_PLATFORM_EXPORT_H

#if defined(_WIN32)
#define VELMORIC_EXPORT __declspec(dllexport)
#else
#define VELMORIC_EXPORT __attribute__((visibility("default")))
#endif

#endif
