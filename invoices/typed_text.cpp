/*
 * Reads typed text for storage. Blank detection and name trimming defer to StoredText.
 * checkTypedText refuses a control character that the box's line mode forbids before it refuses a
 * text longer than its field.
 */
#include "invoices/typed_text.h"

#include "store/stored_text.h"

namespace invoices {
namespace {

bool keptInText(QChar c, TextLines lines)
{
    // Any character outside the control category is kept; only control characters depend on the
    // line mode.
    if (c.category() != QChar::Other_Control)
        return true;
    return lines == TextLines::Many && (c == u'\r' || c == u'\n' || c == u'\t');
}

}

bool isBlank(const QString& text)
{
    // toUcs4 tests a character beyond two text units whole, so a pasted invisible mark of that
    // kind is still seen.
    for (const char32_t c : text.toUcs4())
        if (!StoredText::showsNothing(c) && !QChar::isSpace(c))
            return false;
    return true;
}

QString typedName(const QString& text)
{
    return StoredText::trimmed(text);
}

void keepTypedNames(std::initializer_list<QString*> texts)
{
    for (QString* text : texts)
        *text = typedName(*text);
}

Outcome checkTypedText(const QString& caption, const QString& text, int size, TextLines lines)
{
    for (const QChar c : text)
        if (!keptInText(c, lines))
            return controlCharacterRefusal(caption);
    // Counted as the field counts it: an emoji is one character, though two units of the text.
    if (StoredText::length(text) > size)
        return tooLongRefusal(caption, size);
    return std::nullopt;
}

}
