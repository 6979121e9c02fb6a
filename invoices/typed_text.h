#pragma once
// Texts typed into the boxes of the document windows, read for the field they are stored in:
// a box of blanks counts as empty, and a text that its field cannot keep whole (too long, or
// holding a control character that would cut it short on reading) is refused naming the box,
// never shortened or changed on its way to the file.

#include "invoices/refusal.h"

#include <QString>

namespace invoices {

// True when nothing but blanks was typed: such a box is an empty box.
bool isBlank(const QString& text);

// A multi-line box keeps its line breaks and tabs; a one-line box keeps no control character.
enum class TextLines { One, Many };

// Refuses a text of more than `size` characters or one holding a control character, naming
// the box by `caption`.
Outcome checkTypedText(const QString& caption, const QString& text, int size, TextLines lines = TextLines::One);

}
