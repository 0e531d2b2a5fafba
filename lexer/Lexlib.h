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
#include <Lexilla.h>
// clang-format on

#endif
