#include "invoices/typed_text.h"

namespace invoices {
namespace {

bool keptInText(QChar c, TextLines lines)
{
    if (c.category() != QChar::Other_Control)
        return true;
    return lines == TextLines::Many && (c == u'\r' || c == u'\n' || c == u'\t');
}

}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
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
