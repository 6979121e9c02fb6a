#include "invoices/typed_text.h"

namespace invoices {
namespace {

bool keptInText(QChar c, TextLines lines)
{
    if (c.category() != QChar::Other_Control)
        return true;
    return lines == TextLines::Many && (c == u'\r' || c == u'\n' || c == u'\t');
}

// A character that shows nothing where it stands: a blank of any width, or an invisible
// format character.
bool showsNothing(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Separator_Space || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph || category == QChar::Other_Format;
}

// The character at `i` read forwards, and how many UTF-16 units it takes.
std::pair<char32_t, qsizetype> characterAt(const QString& text, qsizetype i)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return { QChar::surrogateToUcs4(text[i], text[i + 1]), 2 };
    return { text[i].unicode(), 1 };
}

// The character that ends before `end`, and how many UTF-16 units it takes.
std::pair<char32_t, qsizetype> characterBefore(const QString& text, qsizetype end)
{
    if (text[end - 1].isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate())
        return { QChar::surrogateToUcs4(text[end - 2], text[end - 1]), 2 };
    return { text[end - 1].unicode(), 1 };
}

}

bool isBlank(const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        const auto [c, units] = characterAt(text, i);
        if (!showsNothing(c) && !QChar::isSpace(c))
            return false;
        i += units;
    }
    return true;
}

QString typedName(const QString& text)
{
    qsizetype begin = 0;
    while (begin < text.size()) {
        const auto [c, units] = characterAt(text, begin);
        if (!showsNothing(c))
            break;
        begin += units;
    }
    qsizetype end = text.size();
    while (end > begin) {
        const auto [c, units] = characterBefore(text, end);
        if (!showsNothing(c))
            break;
        end -= units;
    }
    return text.mid(begin, end - begin);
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
    if (text.size() > size)
        return tooLongRefusal(caption, size);
    return std::nullopt;
}

}
