// The program that proves an ARM64 Wine root before scripts/arm64/setup-windows-arm64.sh lets it
// into the cache: it must run as an ARM64 program, take its arguments as UTF-16, and show a
// message box that the virtual display answers.
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

static const wchar_t kBoxTitle[] = L"velmoric-arm64-check";

/* Answers the message box once it is there; a box that never comes ends the wait. */
static DWORD WINAPI answer_box(LPVOID unused) {
  (void)unused;
  for (int i = 0; i < 1200; ++i) {
    HWND box = FindWindowW(NULL, kBoxTitle);
    if (box) {
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      return 0;
    }
    Sleep(100);
  }
  return 1;
}

static void print_utf8(const wchar_t* text) {
  char bytes[256];
  if (!WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL)) bytes[0] = 0;
  printf(" [%s]", bytes);
}

int wmain(int argc, wchar_t** argv) {
  SYSTEM_INFO system;
  GetNativeSystemInfo(&system);
  printf("%s %.2f", system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_ARM64 ? "arm64" : "?",
         0.5);
  for (int i = 1; i < argc; ++i) print_utf8(argv[i]);
  printf("\n");

  HANDLE file = CreateFileW(L"gr\u00fc\u00dfe-\u65e5\u672c.txt", GENERIC_WRITE, 0, NULL,
                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return 2;
  CloseHandle(file);

  HANDLE answer = CreateThread(NULL, 0, answer_box, NULL, 0, NULL);
  if (!answer) return 3;
  int choice = MessageBoxW(NULL, L"check", kBoxTitle, MB_OK);
  if (choice == IDOK) WaitForSingleObject(answer, INFINITE);
  printf("message box: %s\n", choice == IDOK ? "answered" : "failed");
  fflush(stdout);
  return 7;
}
