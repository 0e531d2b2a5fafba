// The lex pass: styles a whole document from the rule file and the current view's text.
#ifndef VELMORIC_LEXER_LEXPASS_H
#define VELMORIC_LEXER_LEXPASS_H

#include <ILexer.h>

namespace Velmoric {

// Styles document from position 0 to its end, whatever range the editor asked for: matches
// the rules of the rule file against the text of the host's current view, gives every
// character the style of the last rule that covers its last byte, and sets the background of
// every style used to the editor's default background. Ends without styling when there is no
// current view or the rule file cannot be read. Keeps nothing for the next pass. May throw
// (out of memory); styles already handed to the document then stay.
void RunLexPass(int initStyle, Scintilla::IDocument* document);

}  // namespace Velmoric

#endif
