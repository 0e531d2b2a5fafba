// Whole-file reading for the velmoric tool, with messages that name the file.
#ifndef VELMORIC_TOOLS_SYSTEM_FILETEXT_H
#define VELMORIC_TOOLS_SYSTEM_FILETEXT_H

#include <string>

namespace Velmoric {

// Reads the regular file at path as bytes into text. On failure returns false and sets error
// to a message that names the file ("PATH: is a directory", "PATH: is not a regular file",
// "PATH: No such file or directory").
bool ReadFileText(const std::string& path, std::string& text, std::string& error);

}  // namespace Velmoric

#endif
