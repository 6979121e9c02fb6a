/*
 * Tests the two Russian text builders used in printed forms. DocumentDateText writes a date as a
 * quoted two-digit day, the month in the genitive and the year followed by "г.". AmountInWords
 * spells an amount in rubles and kopecks and also rewrites its argument in place into the
 * "rubles-kopecks" form. MsgBoxScript captures message boxes, so the tests can check that no box
 * appears for accepted input and that exactly one critical format error appears for a rejected
 * one.
 */
#include "app/form1.h"
#include "app/modules.h"
#include "platform/msgbox.h"
#include "print/words.h"
#include "store/date.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

TEST(DocumentDateText, DayInQuotesMonthInTheGenitive)
{
    struct Case {
        int year, month, day;
        const char* text;
    } cases[] = {
        {2007, 3, 5, "\" 05 \" марта 2007 г."},     {2008, 1, 1, "\" 01 \" января 2008 г."},
        {2007, 12, 31, "\" 31 \" декабря 2007 г."}, {999, 2, 14, "\" 14 \" февраля 999 г."},
        {2010, 5, 9, "\" 09 \" мая 2010 г."},       {2011, 8, 20, "\" 20 \" августа 2011 г."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocumentDateText(Date::fromYmd(c.year, c.month, c.day)), QString::fromUtf8(c.text));
    // Size counts QChars, so each Cyrillic letter counts once: quote, space, "05", space, quote,
    // space, "марта", space, "2007", space, "г." gives 1+1+2+1+1+1+5+1+4+1+2 = 20.
    EXPECT_EQ(DocumentDateText(Date::fromYmd(2007, 3, 5)).size(), 20);
    // A default-constructed Date must throw rather than produce text.
    EXPECT_THROW(DocumentDateText(Date()), std::invalid_argument);
}

TEST(AmountInWords, SpellsRublesAndKopecks)
{
    struct Case {
        const char* amount;
        // This is what the argument holds after the call. A comma, dot or colon all act as the
        // decimal separator, unreadable input becomes "0-00" and "0,995" rounds up to "1-00".
        const char* normalised;
        const char* words;
    } cases[] = {
        {"1.00", "1-00", " Один рубль 00 копеек"},
        {"21.05", "21-05", " Двадцать один рубль 05 копеек"},
        {"1234.50", "1234-50", " Одна тысяча двести тридцать четыре рубля 50 копеек"},
        {"1234,5", "1234-50", " Одна тысяча двести тридцать четыре рубля 50 копеек"},
        {"1000000.00", "1000000-00", " Один миллион рублей 00 копеек"},
        {"0.99", "0-99", "Ноль рублей 99 копеек"},
        {"2,02", "2-02", " Два рубля 02 копейки"},
        {"1000,01", "1000-01", " Одна тысяча рублей 01 копейкa"},
        {"2001", "2001-00", " Две тысячи один рубль 00 копеек"},
        {"20000", "20000-00", " Двадцать тысяч рублей 00 копеек"},
        {"101000", "101000-00", " Сто одна тысяча рублей 00 копеек"},
        {"12345,67", "12345-67", " Двенадцать тысяч триста сорок пять рублей 67 копеек"},
        {"5000000", "5000000-00", " Пять миллионов рублей 00 копеек"},
        {"1001000", "1001000-00", " Один миллион одна тысяча рублей 00 копеек"},
        {"21000000", "21000000-00", " Двадцать один миллион рублей 00 копеек"},
        {"2000000000", "2000000000-00", " Два миллиарда рублей 00 копеек"},
        {"", "0-00", "Ноль рублей 00 копеек"},
        {"abc", "0-00", "Ноль рублей 00 копеек"},
        {"12:30", "12-30", " Двенадцать рублей 30 копеек"},
        {"1.234,50", "1-23", " Один рубль 23 копейки"},
        {"0,995", "1-00", " Один рубль 00 копеек"},
        {"  5", "5-00", " Пять рублей 00 копеек"},
        {"25,0", "25-00", " Двадцать пять рублей 00 копеек"},
        {"10,15", "10-15", " Десять рублей 15 копеек"},
        {"999999999999,99", "999999999999-99",
         " Девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов девятьсот девяносто девять "
         "тысяч девятьсот девяносто девять рублей 99 копеек"},
        // Kopecks 11 to 14 take "копеек", like every number ending in a teen.
        {"11,11", "11-11", " Одиннадцать рублей 11 копеек"},
        {"1,12", "1-12", " Один рубль 12 копеек"},
        {"3,14", "3-14", " Три рубля 14 копеек"},
    };
    // With no answers queued, any box shown during the loop is still recorded, and the check after
    // the loop requires that none was.
    MsgBoxScript noBoxes;
    for (const Case& c : cases) {
        QString amount = QString::fromUtf8(c.amount);
        EXPECT_EQ(AmountInWords(amount), QString::fromUtf8(c.words)) << c.amount;
        EXPECT_EQ(amount, QString::fromUtf8(c.normalised)) << c.amount;
    }
    EXPECT_TRUE(noBoxes.shown().empty());
}

TEST(AmountInWords, KopeckOneEndsWithTheLatinLetter)
{
    QString amount = "1,01";
    // The final letter is built as a separate QChar, so the expected Latin 'a' after the Cyrillic
    // stem cannot be mistaken for the Cyrillic one.
    EXPECT_TRUE(AmountInWords(amount).endsWith(QStringLiteral(" копейк") + QChar(u'a')));
}

TEST(AmountInWords, ATrillionOrANegativeAmountIsAFormatError)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1000000000000", "1000000000000-00"}, {"999999999999,995", "1000000000000-00"}, {"-5", "0-50"},
        {" -1234,50", "0-12"}};
    // Each case gets its own script, queued with one OK answer, so the count of shown boxes is per
    // case. The argument is still normalised even though the result is empty, as in "-5" becoming
    // "0-50".
    for (const auto& [text, normalised] : cases) {
        MsgBoxScript script;
        script.expect(vbOK);
        QString amount = QString::fromUtf8(text);
        EXPECT_EQ(AmountInWords(amount), "") << text;
        EXPECT_EQ(amount, QString::fromUtf8(normalised)) << text;
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.last().prompt, "Неправильный формат введенной суммы");
        EXPECT_EQ(script.last().title, "Ошибка формата");
        EXPECT_EQ(script.last().icon, vbCritical);
    }
}

TEST(DocumentDateText, TakesTheQuoteItIsGiven)
{
    // The given quote replaces the default double quote on both sides of the day.
    EXPECT_EQ(DocumentDateText(Date::fromYmd(2007, 3, 5), "'"), "' 05 ' марта 2007 г.");
}
