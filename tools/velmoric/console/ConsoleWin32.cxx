// Standard output and error on Windows: a console gets UTF-16 through WriteConsoleW, which
// shows every character whatever the console's code page; a file or a pipe gets the UTF-8
// bytes as they are, without the C runtime's line-end translation.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/velmoric/console/Console.h"
#include "tools/velmoric/console/OutputChoice.h"

namespace Velmoric {

namespace {

bool IsConsoleHandle(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// Invalid UTF-8 (a script's own bytes in the styled format) shows as U+FFFD.
std::wstring Utf16(const std::string& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

bool WriteConsoleText(HANDLE handle, const std::string& text) {
  const std::wstring wide = Utf16(text);
  // Consoles limit the size of one write.
  constexpr size_t kChunk = 8192;
  for (size_t at = 0; at < wide.size(); at += kChunk) {
    const DWORD count = static_cast<DWORD>(std::min(kChunk, wide.size() - at));
    DWORD written = 0;
    if (!WriteConsoleW(handle, wide.data() + at, count, &written, nullptr)) return false;
  }
  return true;
}

bool WriteToStream(std::FILE* stream, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

}  // namespace

Console::Console() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  outputIsConsole_ = IsConsoleHandle(GetStdHandle(STD_OUTPUT_HANDLE));
}

ConsoleAnswers Console::Answers() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  return {[output](uint32_t& mode) {
            DWORD current = 0;
            if (!GetConsoleMode(output, &current)) return false;
            mode = current;
            return true;
          },
          [this, output](uint32_t mode) {
            DWORD original = 0;
            if (!GetConsoleMode(output, &original) || !SetConsoleMode(output, mode)) return false;
            if (!restoreMode_) originalMode_ = original;
            restoreMode_ = true;
            return true;
          }};
}

bool Console::Colours(ColourChoice choice) {
  const char* noColour = std::getenv("NO_COLOR");
  return ChooseColours(Answers(), choice, noColour && *noColour);
}

bool Console::Terminal() {
  return IsTerminal(Answers());
}

Console::~Console() {
  if (restoreMode_) SetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), originalMode_);
}

bool Console::Write(const std::string& text) {
  if (outputIsConsole_) return WriteConsoleText(GetStdHandle(STD_OUTPUT_HANDLE), text);
  return WriteToStream(stdout, text);
}

void Console::Error(const std::string& text) {
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (IsConsoleHandle(error)) {
    WriteConsoleText(error, text);
  } else {
    WriteToStream(stderr, text);
  }
}

}  // namespace Velmoric
