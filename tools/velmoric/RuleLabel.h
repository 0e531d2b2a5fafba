// How the tool's reports name a rule: by its Token's name, and where it stands in its file.
#ifndef VELMORIC_TOOLS_RULELABEL_H
#define VELMORIC_TOOLS_RULELABEL_H

#include <string>

namespace Velmoric {

// Token "name", the name escaped as text from a file is: it can hold any byte.
std::string TokenLabel(const std::string& name);

// Token "name" (line N): a rule among the others of the file a report is about.
std::string TokenLabelOnLine(const std::string& name, int line);

// Token "name" (FILE:N), with file as the report shows it.
std::string TokenLabelInFile(const std::string& name, const std::string& file, int line);

// FILE:N: label: where a rule stands in its file, at the head of a message about it.
std::string RulePlace(const std::string& file, int line, const std::string& label);

}  // namespace Velmoric

#endif
