#pragma once
// Texts typed into the boxes of the document windows, read for the field they are stored in:
// a box of blanks counts as empty, a name is kept without the blanks around it, and a text
// that its field cannot keep whole (too long, or holding a control character that would cut
// it short on reading) is refused naming the box, never shortened or changed on its way to
// the file.

#include "invoices/refusal.h"

#include <QString>
#include <initializer_list>

namespace invoices {

// True when nothing but blanks was typed: such a box is an empty box. The invisible
// characters a paste brings along (a zero-width space, a byte-order mark, a soft hyphen)
// are blanks too.
bool isBlank(const QString& text);

// A typed name as it is kept: without the blanks, no-break blanks and invisible characters
// around it, so that "   ИВАНОВ" is the same person as "ИВАНОВ" in every list and lookup.
// Line breaks and other control characters stay, for the check to refuse.
QString typedName(const QString& text);

// Each of the texts becomes its typedName().
void keepTypedNames(std::initializer_list<QString*> texts);

// A multi-line box keeps its line breaks and tabs; a one-line box keeps no control character.
enum class TextLines { One, Many };

// Refuses a text of more than `size` characters or one holding a control character, naming
// the box by `caption`.
Outcome checkTypedText(const QString& caption, const QString& text, int size, TextLines lines = TextLines::One);

}
