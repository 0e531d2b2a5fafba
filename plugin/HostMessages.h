// The host messages that the plug-in sends and the notifications it acts upon; the editor's
// messages (SCI_*) come from Scintilla.h.
#ifndef VELMORIC_PLUGIN_HOSTMESSAGES_H
#define VELMORIC_PLUGIN_HOSTMESSAGES_H

#include <Scintilla.h>

#include "platform/WinApi.h"

namespace Velmoric {

// The language the editor asks the library's lexer for, by the name Notepad++ takes from the
// rule document's Language and LexerType elements.
inline constexpr const char kLexerName[] = "Velmoric";

// Host messages count from WM_USER + 1000.
constexpr UINT NPPMSG = 0x400 + 1000;
// wParam: buffer capacity in code units; lParam: the buffer. Writes the directory with its
// zero and answers TRUE; writes nothing and answers 0 when the directory does not fit.
constexpr UINT NPPM_GETPLUGINSCONFIGDIR = NPPMSG + 46;
// lParam: address of an int, set to 0 (main view) or 1 (second view); untouched if none.
constexpr UINT NPPM_GETCURRENTSCINTILLA = NPPMSG + 4;
// Result: the default background, 0x00BBGGRR.
constexpr UINT NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR = NPPMSG + 91;
// Result: non-zero in dark mode.
constexpr UINT NPPM_ISDARKMODEENABLED = NPPMSG + 107;

constexpr unsigned int NPPN_FIRST = 1000;
constexpr unsigned int NPPN_BUFFERACTIVATED = NPPN_FIRST + 10;
constexpr unsigned int NPPN_WORDSTYLESUPDATED = NPPN_FIRST + 12;
constexpr unsigned int NPPN_DARKMODECHANGED = NPPN_FIRST + 27;

static_assert(NPPM_GETPLUGINSCONFIGDIR == 2070 && NPPM_GETCURRENTSCINTILLA == 2028);
static_assert(NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR == 2115 && NPPM_ISDARKMODEENABLED == 2131);
static_assert(NPPN_BUFFERACTIVATED == 1010 && NPPN_WORDSTYLESUPDATED == 1012 &&
              NPPN_DARKMODECHANGED == 1027);

}  // namespace Velmoric

#endif
