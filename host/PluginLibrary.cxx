// Finding the eleven entry points of the loaded library by their exported names.
#include "host/PluginLibrary.h"

namespace Velmoric {

// Opens the library, then looks up each entry point by name through Bind, which casts the address
// to the type of its field. Bind keeps the first error only, and goes on binding after a missing
// name.
template <typename Function>
void PluginLibrary::Bind(Function& function, const char* name) {
  void* address = Symbol(handle_, name);
  if (!address && error_.empty()) error_ = std::string("entry point not found: ") + name;
  function = reinterpret_cast<Function>(address);
}

PluginLibrary::PluginLibrary(const std::filesystem::path& path) {
  handle_ = Open(path, error_);
  // After a failed open the entry points stay null and the destructor has nothing to close.
  if (!handle_) return;
  Bind(entry_.setInfo, "setInfo");
  Bind(entry_.getName, "getName");
  Bind(entry_.getFuncsArray, "getFuncsArray");
  Bind(entry_.beNotified, "beNotified");
  Bind(entry_.messageProc, "messageProc");
  Bind(entry_.isUnicode, "isUnicode");
  Bind(entry_.GetLexerCount, "GetLexerCount");
  Bind(entry_.GetLexerName, "GetLexerName");
  Bind(entry_.GetLexerStatusText, "GetLexerStatusText");
  Bind(entry_.GetLexerFactory, "GetLexerFactory");
  Bind(entry_.CreateLexer, "CreateLexer");
}

PluginLibrary::~PluginLibrary() {
  if (handle_) Close(handle_);
}

}  // namespace Velmoric
