// The plug-in library that velmoric colour runs when no --library is given.
#ifndef VELMORIC_TOOLS_DEFAULTLIBRARY_H
#define VELMORIC_TOOLS_DEFAULTLIBRARY_H

#include <string>

namespace Velmoric {

// Its path in UTF-8: on Linux the library built with the tool, on Windows the Velmoric.dll in
// the tool's own folder, where the plug-in's package puts both.
std::string DefaultLibrary();

}  // namespace Velmoric

#endif
