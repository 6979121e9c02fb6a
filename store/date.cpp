/*
 * Converts a calendar day between QDate and two ten-character texts: the typed or shown
 * "dd.mm.yyyy" and the stored "yyyy-mm-dd". One template reads the stored form from both UTF-16
 * views and raw Latin-1 bytes. It checks the layout first, then the digits, and hands the numbers
 * to QDate, which turns a day that does not exist into an invalid date. Writing fills a fixed
 * ten-unit buffer for years 0..9999 and leaves other years to slowText and slowIsoText.
 */
#include "store/date.h"

#include <QRegularExpression>

Date Date::today() { return Date(QDate::currentDate()); }

Date Date::fromYmd(int year, int month, int day) { return Date(QDate(year, month, day)); }

std::optional<Date> Date::parse(const QString& text)
{
    // Static so the pattern is compiled once. Group 1 is the day, 2 the month and 3 the year, so
    // "1.2.2026" is accepted as well as "01.02.2026".
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // "31.02.2026" fits the pattern, but QDate finds no such day and the result is nullopt.
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return Date(date);
}

Date Date::fromIsoText(const QString& text)
{
    return fromIsoText(QStringView(text));
}

namespace {

char16_t unitAt(QStringView text, qsizetype i) { return text[i].unicode(); }

struct Latin1Text {
    const char* data;
    qsizetype length;
    qsizetype size() const { return length; }
};

// The byte is cast to unsigned char first, so a byte above 127 becomes 128..255 rather than a
// negative value; either way it is not a digit.
char16_t unitAt(const Latin1Text& text, qsizetype i) { return char16_t(static_cast<unsigned char>(text.data[i])); }

// The number the characters [from, from + count) of `text` spell in decimal digits; -1 when one is not a digit.
template <class Text> int digitsAt(const Text& text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = unitAt(text, i);
        // A sign or a blank fails here too, so "-1" inside the text is refused rather than read as
        // a number.
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

template <class Text> QDate isoDay(const Text& text)
{
    // The length is checked first so that every index read below lies inside the text. For
    // example, "2026-01-12" passes and "2026-1-12" does not.
    if (text.size() != 10 || unitAt(text, 4) != u'-' || unitAt(text, 7) != u'-')
        return {};
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    // Well-formed digits naming no day, such as "2026-13-01", still give an invalid QDate and so
    // an invalid Date.
    return year < 0 || month < 0 || day < 0 ? QDate() : QDate(year, month, day);
}

// `value` in `width` digits, zeros in front, written at `at`.
void putDigits(char16_t* at, int value, int width)
{
    // Digits are written from the right. A value wider than `width` loses its leading digits,
    // which is why the callers keep the year within 0..9999.
    for (int i = width - 1; i >= 0; --i) {
        at[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
}

}

Date Date::fromIsoText(QStringView text)
{
    return Date(isoDay(text));
}

Date Date::fromIsoBytes(const char* text, qsizetype length)
{
    return Date(isoDay(Latin1Text { text, length }));
}

// Both written into one buffer: a grid shows a day on each of thousands of rows.
QString Date::text() const
{
    if (!isValid() || year() < 0 || year() > 9999)
        return slowText();
    // The separators are preset and the digits overwrite the zeros. Day 5 of month 3 gives
    // "05.03." followed by the four year digits.
    char16_t buffer[10] = { 0, 0, u'.', 0, 0, u'.' };
    putDigits(buffer, day(), 2);
    putDigits(buffer + 3, month(), 2);
    putDigits(buffer + 6, year(), 4);
    return QString(reinterpret_cast<const QChar*>(buffer), 10);
}

QString Date::isoText() const
{
    if (!isValid() || year() < 0 || year() > 9999)
        return slowIsoText();
    char16_t buffer[10] = { 0, 0, 0, 0, u'-', 0, 0, u'-' };
    putDigits(buffer, year(), 4);
    putDigits(buffer + 5, month(), 2);
    putDigits(buffer + 8, day(), 2);
    return QString(reinterpret_cast<const QChar*>(buffer), 10);
}

namespace {
QString twoDigits(int value) { return QString::number(value).rightJustified(2, u'0'); }
}

QString Date::slowText() const
{
    // An invalid day gives an empty string, like the header promises for text().
    if (!isValid())
        return {};
    return twoDigits(day()) + u'.' + twoDigits(month()) + u'.' + QString::number(year()).rightJustified(4, u'0');
}

QString Date::slowIsoText() const
{
    if (!isValid())
        return {};
    return QString::number(year()).rightJustified(4, u'0') + u'-' + twoDigits(month()) + u'-' + twoDigits(day());
}
