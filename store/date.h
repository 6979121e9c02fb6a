#pragma once
// A calendar day. Shown and typed as dd.mm.yyyy; stored as yyyy-mm-dd so that
// ORDER BY sorts days in calendar order.

#include <QDate>
#include <QString>
#include <compare>
#include <optional>

class Date {
public:
    Date() = default;  // invalid: no day
    static Date today();
    static Date fromYmd(int year, int month, int day);  // invalid when there is no such day
    // "dd.mm.yyyy" (one-digit day and month accepted); nullopt when it is not a day.
    static std::optional<Date> parse(const QString& text);
    // The stored form "yyyy-mm-dd"; an invalid Date when the text is not one.
    static Date fromIsoText(const QString& text);
    static Date fromIsoText(QStringView text);
    // The stored form as the file's Latin-1/UTF-8 bytes.
    static Date fromIsoBytes(const char* text, qsizetype length);

    bool isValid() const { return m_date.isValid(); }
    int year() const { return m_date.year(); }
    int month() const { return m_date.month(); }
    int day() const { return m_date.day(); }
    Date addDays(int days) const { return Date(m_date.addDays(days)); }

    QString text() const;     // "dd.mm.yyyy", empty when invalid
    QString isoText() const;  // "yyyy-mm-dd", empty when invalid

    bool operator==(const Date& other) const { return m_date == other.m_date; }
    std::strong_ordering operator<=>(const Date& other) const
    {
        return m_date.toJulianDay() <=> other.m_date.toJulianDay();
    }

private:
    explicit Date(const QDate& date) : m_date(date) {}
    // Years outside 0..9999, written as they always were.
    QString slowText() const;
    QString slowIsoText() const;
    QDate m_date;
};
