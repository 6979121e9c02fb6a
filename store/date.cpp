#include "store/date.h"

#include <QRegularExpression>

Date Date::today() { return Date(QDate::currentDate()); }

Date Date::fromYmd(int year, int month, int day) { return Date(QDate(year, month, day)); }

std::optional<Date> Date::parse(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return Date(date);
}

Date Date::fromIsoText(const QString& text)
{
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return Date();
    bool okY = false, okM = false, okD = false;
    const QDate date(text.left(4).toInt(&okY), text.mid(5, 2).toInt(&okM), text.mid(8, 2).toInt(&okD));
    return okY && okM && okD ? Date(date) : Date();
}

namespace {
QString twoDigits(int value) { return QString::number(value).rightJustified(2, u'0'); }
}

QString Date::text() const
{
    if (!isValid())
        return {};
    return twoDigits(day()) + u'.' + twoDigits(month()) + u'.' + QString::number(year()).rightJustified(4, u'0');
}

QString Date::isoText() const
{
    if (!isValid())
        return {};
    return QString::number(year()).rightJustified(4, u'0') + u'-' + twoDigits(month()) + u'-' + twoDigits(day());
}
