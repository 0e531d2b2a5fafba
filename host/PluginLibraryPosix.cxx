// Loading the plug-in library with dlopen.
#include <dlfcn.h>

#include "host/PluginLibrary.h"

namespace Velmoric {

namespace {

template <typename Function>
void Bind(Function& function, void* address) {
  function = reinterpret_cast<Function>(address);
}

}  // namespace

PluginLibrary::PluginLibrary(const std::filesystem::path& path) {
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = dlerror();
    error_ = path.string() + ": " + (reason ? reason : "cannot be loaded");
    return;
  }
  Bind(entry_.setInfo, Find("setInfo"));
  Bind(entry_.getName, Find("getName"));
  Bind(entry_.getFuncsArray, Find("getFuncsArray"));
  Bind(entry_.beNotified, Find("beNotified"));
  Bind(entry_.messageProc, Find("messageProc"));
  Bind(entry_.isUnicode, Find("isUnicode"));
  Bind(entry_.GetLexerCount, Find("GetLexerCount"));
  Bind(entry_.GetLexerName, Find("GetLexerName"));
  Bind(entry_.GetLexerStatusText, Find("GetLexerStatusText"));
  Bind(entry_.GetLexerFactory, Find("GetLexerFactory"));
  Bind(entry_.CreateLexer, Find("CreateLexer"));
}

void* PluginLibrary::Find(const char* name) {
  void* address = dlsym(handle_, name);
  if (!address && error_.empty()) error_ = std::string("entry point not found: ") + name;
  return address;
}

PluginLibrary::~PluginLibrary() {
  if (handle_) dlclose(handle_);
}

}  // namespace Velmoric
