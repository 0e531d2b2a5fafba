// The lexer-library entry points through which the editor finds the one lexer of the library.
#ifndef VELMORIC_LEXER_LEXEREXPORTS_H
#define VELMORIC_LEXER_LEXEREXPORTS_H

#include "lexer/Lexlib.h"
#include "platform/Export.h"
#include "platform/WideText.h"

// Lexilla.h declares the lexer-library entry points (lexer/Lexlib.h gives its declarations the
// visibility that exports them); the library defines four of them, each declared only there and
// exported by name (plugin/Velmoric.map, plugin/Velmoric.def.in), since a declaration of ours
// that added the export to one of Lexilla's would be a second one:
//   GetLexerCount: 1, the library has one lexer.
//   GetLexerName: for index 0 copies "Velmoric" into name, cut to buflength - 1 characters,
//     and zeroes name[buflength - 1]. Another index, a null buffer or buflength < 1 writes
//     nothing.
//   GetLexerFactory: for index 0 a function that makes a new lexer object; null for any other
//     index.
//   CreateLexer: a new lexer object for exactly "Velmoric"; null for any other name, for a null
//     name, or when the object cannot be allocated. The caller ends it with Release.

extern "C" {

// As GetLexerName, for the status text "Velmoric file" in UTF-16 code units. Older hosts ask
// for it; Lexilla.h no longer declares it.
VELMORIC_EXPORT void LEXILLA_CALL GetLexerStatusText(unsigned int index, Velmoric::WideChar* desc,
                                                     int buflength);
}

#endif
