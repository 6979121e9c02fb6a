#pragma once
// A text as a Text field keeps it: counted in characters, as the field's size counts them, and
// never cut in the middle of one. A character beyond the first 65,536 (an emoji, a rare
// hieroglyph) is one character though it is written with two UTF-16 units, a surrogate pair;
// half of a pair reaches the file as "?".

#include <QString>
#include <QStringView>

namespace StoredText {

// Characters of `text` as a Text(n) field counts them against its n.
qsizetype length(QStringView text);

// UTF-16 units of the character that begins at `i`, and of the one that ends before `end`:
// 2 for a surrogate pair, else 1.
qsizetype unitsAt(QStringView text, qsizetype i);
qsizetype unitsBefore(QStringView text, qsizetype end);

// A character that shows nothing where it stands: a blank of any width (no-break blanks
// included) or an invisible format character (a zero-width space, a byte-order mark, a soft
// hyphen). A paste brings them along around a name.
bool showsNothing(char32_t c);

// Where the shown part of `text` begins and ends, in UTF-16 units: without what shows nothing
// around it. Line breaks and other control characters are shown here.
struct Shown {
    qsizetype begin = 0;
    qsizetype end = 0;
};
Shown shownPart(QStringView text);

// `text` without what shows nothing around it.
QString trimmed(const QString& text);

}
