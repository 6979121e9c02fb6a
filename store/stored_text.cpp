/*
 * Works on text in characters rather than UTF-16 units: a high surrogate followed by a low one is
 * one character, and a lone half is one unit on its own. shownPart walks in from both ends over
 * characters that show nothing, stepping over whole pairs so a pair is never split, and trimmed
 * cuts the text there.
 */
#include "store/stored_text.h"

#include <QChar>

namespace StoredText {
namespace {

char32_t characterAt(QStringView text, qsizetype i)
{
    return unitsAt(text, i) == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
}

char32_t characterBefore(QStringView text, qsizetype end)
{
    return unitsBefore(text, end) == 2 ? QChar::surrogateToUcs4(text[end - 2], text[end - 1])
                                       : text[end - 1].unicode();
}

}

qsizetype length(QStringView text)
{
    qsizetype characters = 0;
    // Steps by whole characters: "a😀" is three units and counts as 2.
    for (qsizetype i = 0; i < text.size(); i += unitsAt(text, i))
        ++characters;
    return characters;
}

qsizetype unitsAt(QStringView text, qsizetype i)
{
    // A high surrogate at the very end, or one not followed by a low one, counts as one unit.
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

qsizetype unitsBefore(QStringView text, qsizetype end)
{
    return text[end - 1].isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate() ? 2 : 1;
}

bool showsNothing(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    // Line breaks and tabs are Other_Control, not any of these, so trimming keeps them.
    return category == QChar::Separator_Space || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph || category == QChar::Other_Format;
}

Shown shownPart(QStringView text)
{
    Shown shown { 0, text.size() };
    while (shown.begin < shown.end && showsNothing(characterAt(text, shown.begin)))
        shown.begin += unitsAt(text, shown.begin);
    // Stops at begin, so a text that shows nothing at all gives begin == end, the empty text.
    while (shown.end > shown.begin && showsNothing(characterBefore(text, shown.end)))
        shown.end -= unitsBefore(text, shown.end);
    return shown;
}

QString trimmed(const QString& text)
{
    const Shown shown = shownPart(text);
    return text.mid(shown.begin, shown.end - shown.begin);
}

}
