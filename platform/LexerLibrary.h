// Declarations of the lexer-library protocol through which the editor finds a library's lexers.
#ifndef VELMORIC_PLATFORM_LEXERLIBRARY_H
#define VELMORIC_PLATFORM_LEXERLIBRARY_H

#include "platform/ILexer.h"

// The library entry points use __stdcall on Windows (plain names on x64).
#if defined(_WIN32)
#define LEXILLA_CALL __stdcall
#else
#define LEXILLA_CALL
#endif

// A lexer factory takes the default calling convention, not LEXILLA_CALL.
using LexerFactoryFunction = Scintilla::ILexer5* (*)();

#endif
