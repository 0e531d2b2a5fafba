// Lexilla's lexer support classes and library types, with what their headers take for granted
// included first.
#ifndef VELMORIC_LEXER_LEXLIB_H
#define VELMORIC_LEXER_LEXLIB_H

#include <cassert>
#include <cstddef>
#include <string>

// Each needs the ones before it.
// clang-format off
#include <ILexer.h>
#include <LexAccessor.h>
#include <DefaultLexer.h>
#include <StyleContext.h>
// clang-format on

// Lexilla.h's declarations of the lexer-library entry points are the only ones, so they carry
// the visibility that exports them from the library (the version script chooses which);
// Windows exports them by name.
#if !defined(_WIN32)
#pragma GCC visibility push(default)
#endif
#include <Lexilla.h>
#if !defined(_WIN32)
#pragma GCC visibility pop
#endif

#endif
