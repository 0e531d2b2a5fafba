// The lexer-library entry points through which the editor finds the one lexer of the library.
#ifndef VELMORIC_LEXER_LEXEREXPORTS_H
#define VELMORIC_LEXER_LEXEREXPORTS_H

#include "lexer/Lexlib.h"
#include "platform/Export.h"
#include "platform/WideText.h"

extern "C" {

// 1: the library has one lexer.
VELMORIC_EXPORT int LEXILLA_CALL GetLexerCount();
// For index 0 copies "Velmoric" into name, cut to buflength - 1 characters, and zeroes
// name[buflength - 1]. Another index, a null buffer or buflength < 1 writes nothing.
VELMORIC_EXPORT void LEXILLA_CALL GetLexerName(unsigned int index, char* name, int buflength);
// As GetLexerName, for the status text "Velmoric file" in UTF-16 code units.
VELMORIC_EXPORT void LEXILLA_CALL GetLexerStatusText(unsigned int index, Velmoric::WideChar* desc,
                                                     int buflength);
// For index 0 a function that makes a new lexer object; null for any other index.
VELMORIC_EXPORT LexerFactoryFunction LEXILLA_CALL GetLexerFactory(unsigned int index);
// A new lexer object for exactly "Velmoric"; null for any other name, for a null name, or
// when the object cannot be allocated. The caller ends it with Release.
VELMORIC_EXPORT Scintilla::ILexer5* LEXILLA_CALL CreateLexer(const char* name);
}

#endif
