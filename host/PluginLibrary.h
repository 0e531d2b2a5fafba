// PluginLibrary: the built plug-in library, loaded by file name as the host loads it.
#ifndef VELMORIC_HOST_PLUGINLIBRARY_H
#define VELMORIC_HOST_PLUGINLIBRARY_H

#include <filesystem>
#include <string>

// Each needs the ones before it.
// clang-format off
#include <ILexer.h>
#include <Lexilla.h>
#include <Scintilla.h>
// clang-format on

#include "platform/WideText.h"
#include "plugin/PluginInterface.h"

namespace Velmoric {

// The eleven entry points, found by their exported names.
struct PluginEntryPoints {
  void (*setInfo)(NppData) = nullptr;
  const WideChar* (*getName)() = nullptr;
  FuncItem* (*getFuncsArray)(int*) = nullptr;
  void (*beNotified)(SCNotification*) = nullptr;
  LRESULT (*messageProc)(UINT, WPARAM, LPARAM) = nullptr;
  BOOL (*isUnicode)() = nullptr;
  Lexilla::GetLexerCountFn GetLexerCount = nullptr;
  Lexilla::GetLexerNameFn GetLexerName = nullptr;
  // Older hosts' entry point, which Lexilla's header no longer names.
  void(LEXILLA_CALL* GetLexerStatusText)(unsigned int, WideChar*, int) = nullptr;
  Lexilla::GetLexerFactoryFn GetLexerFactory = nullptr;
  Lexilla::CreateLexerFn CreateLexer = nullptr;
};

// Loads the library at path and finds every entry point; unloads it when destroyed. When
// either fails, ok() is false and error() says why.
class PluginLibrary {
 public:
  explicit PluginLibrary(const std::filesystem::path& path);
  ~PluginLibrary();
  // Owns the loaded library.
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  bool ok() const noexcept { return error_.empty(); }
  const std::string& error() const noexcept { return error_; }
  const PluginEntryPoints& entry() const noexcept { return entry_; }

 private:
  template <typename Function>
  void Bind(Function& function, const char* name);

  // The system's side: open by path (null and a reason on failure), find a name, close.
  static void* Open(const std::filesystem::path& path, std::string& error);
  static void* Symbol(void* handle, const char* name);
  static void Close(void* handle);

  void* handle_ = nullptr;
  PluginEntryPoints entry_;
  std::string error_;
};

}  // namespace Velmoric

#endif
