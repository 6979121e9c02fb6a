#include "print/words.h"

#include "platform/msgbox.h"
#include "store/date.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

const std::array<const char16_t*, 12> MonthsGenitive = {
    u"января", u"февраля", u"марта",    u"апреля",  u"мая",    u"июня",
    u"июля",   u"августа", u"сентября", u"октября", u"ноября", u"декабря"};

// Number words by digit, lower case; each begins with a blank.
const std::array<const char16_t*, 10> Units = {u"",       u" один", u" два",   u" три",    u" четыре",
                                               u" пять",  u" шесть", u" семь", u" восемь", u" девять"};
const std::array<const char16_t*, 10> ThousandUnits = {u"",      u" одна",  u" две",  u" три",    u" четыре",
                                                       u" пять", u" шесть", u" семь", u" восемь", u" девять"};
const std::array<const char16_t*, 10> Teens = {u" десять",      u" одиннадцать", u" двенадцать",   u" тринадцать",
                                               u" четырнадцать", u" пятнадцать", u" шестнадцать", u" семнадцать",
                                               u" восемнадцать", u" девятнадцать"};
const std::array<const char16_t*, 10> Tens = {u"",           u"",            u" двадцать",   u" тридцать",
                                              u" сорок",     u" пятьдесят",  u" шестьдесят", u" семьдесят",
                                              u" восемьдесят", u" девяносто"};
const std::array<const char16_t*, 10> Hundreds = {u"",          u" сто",      u" двести",   u" триста",
                                                  u" четыреста", u" пятьсот",  u" шестьсот", u" семьсот",
                                                  u" восемьсот", u" девятьсот"};

// Group words of the rubles, thousands, millions and billions groups: for one,
// for two to four, and for five to nine, zero and the teens.
struct GroupWords {
    const char16_t* one;
    const char16_t* few;
    const char16_t* many;
};
const std::array<GroupWords, 4> Groups = {{{u" рубль", u" рубля", u" рублей"},
                                           {u" тысяча", u" тысячи", u" тысяч"},
                                           {u" миллион", u" миллиона", u" миллионов"},
                                           {u" миллиард", u" миллиарда", u" миллиардов"}}};

const char16_t* groupWord(int group, int unitsDigit)
{
    if (unitsDigit == 1)
        return Groups[size_t(group)].one;
    if (unitsDigit >= 2 && unitsDigit <= 4)
        return Groups[size_t(group)].few;
    return Groups[size_t(group)].many;
}

// The number at the start of a text as its integer digits and all its decimals,
// read with "." as the only decimal point; blanks (the no-break blanks of a
// thousands separator too) are passed over. A text without a number reads as 0.
struct ReadNumber {
    bool negative = false;
    QString integer;
    QString fraction;
    bool textFollows = false; // reading stopped at something other than a number
    qsizetype afterSign = 0; // where the digits begin, past the blanks and the sign
};

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u202F';
}

ReadNumber readNumber(const QString& text)
{
    ReadNumber number;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i]))
            ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        number.negative = text[i] == u'-';
        ++i;
    }
    number.afterSign = i;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isBlank(c))
            continue;
        if (c == u'.' && !point)
            point = true;
        else if (c >= u'0' && c <= u'9')
            (point ? number.fraction : number.integer) += c;
        else {
            number.textFollows = true;
            break;
        }
    }
    return number;
}

// Written with two decimals, rounded half away from zero, as rubles "-" kopecks.
QString normalised(const ReadNumber& number)
{
    QString integer = number.integer;
    while (integer.size() > 1 && integer.startsWith(u'0'))
        integer.remove(0, 1);
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    QString digits = integer + (number.fraction + QStringLiteral("00")).left(2);
    if (number.fraction.size() > 2 && number.fraction[2] >= u'5') {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits[i] == u'9')
            digits[i--] = u'0';
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    return digits.left(digits.size() - 2) + u'-' + digits.right(2);
}

QString formatError()
{
    MsgBox(QStringLiteral("Неправильный формат введенной суммы"), vbOKOnly | vbCritical,
           QStringLiteral("Ошибка формата"));
    return {};
}

QString capitalised(const QString& word)
{
    // Every number word begins with a blank; its first letter becomes a capital.
    return word.left(1) + word.mid(1, 1).toUpper() + word.mid(2);
}

}

QString DocumentDateText(const Date& date, const QString& quote)
{
    if (!date.isValid())
        throw std::invalid_argument("не задана дата документа");
    return quote + QStringLiteral(" %1 ").arg(date.day(), 2, 10, QLatin1Char('0')) + quote + u' '
        + QString::fromUtf16(MonthsGenitive[size_t(date.month() - 1)]) + u' ' + QString::number(date.year())
        + QStringLiteral(" г.");
}

QString AmountInWords(QString& amount)
{
    // A minus before an amount other than zero makes a negative amount, and one before
    // words makes no amount at all; a lone minus, or one before zero, is blank.
    const ReadNumber typed = readNumber(amount);
    QString magnitudeText = amount.mid(typed.afterSign);
    for (const QChar separator : {u'-', u':', u','})
        magnitudeText.replace(separator, u'.');
    const ReadNumber magnitude = readNumber(magnitudeText);
    const auto anyNonZero = [](const QString& digits) {
        return std::any_of(digits.begin(), digits.end(), [](QChar c) { return c != u'0'; });
    };
    const bool noDigits = magnitude.integer.isEmpty() && magnitude.fraction.isEmpty();
    const bool negative = typed.negative
        && (anyNonZero(magnitude.integer) || anyNonZero(magnitude.fraction) || (noDigits && magnitude.textFollows));
    for (const QChar separator : {u'-', u':', u','})
        amount.replace(separator, u'.');
    amount = normalised(readNumber(amount));

    const qsizetype dash = amount.indexOf(u'-');
    const QString integer = amount.left(dash);
    const QString kopecks = amount.mid(dash + 1);
    if (negative || integer.size() > 12 || kopecks.size() != 2)
        return formatError();

    // Digits by place from the right: place 1 the rubles' units, 4 the thousands'
    // units, 7 the millions', 10 the billions'. Places above the number hold 0.
    const int n = int(integer.size());
    std::array<int, 13> digit{};
    for (int place = 1; place <= n; ++place)
        digit[size_t(place)] = integer[n - place].digitValue();

    QString words;
    const auto append = [&words](const QString& word) {
        if (word.isEmpty())
            return;
        words += words.isEmpty() ? capitalised(word) : word;
    };
    for (int place = n; place >= 1; --place) {
        const int d = digit[size_t(place)];
        const int group = (place - 1) / 3;
        switch ((place - 1) % 3) {
        case 2:  // hundreds
            append(QString::fromUtf16(Hundreds[size_t(d)]));
            break;
        case 1:  // tens
            if (d == 1) {
                append(QString::fromUtf16(Teens[size_t(digit[size_t(place - 1)])]));
                words += QString::fromUtf16(Groups[size_t(group)].many);
                --place;  // the group's units are spelt with the teen
            } else {
                append(QString::fromUtf16(Tens[size_t(d)]));
            }
            break;
        default: {  // units
            append(QString::fromUtf16(group == 1 ? ThousandUnits[size_t(d)] : Units[size_t(d)]));
            const bool groupIsZero = d == 0 && digit[size_t(place + 1)] == 0 && digit[size_t(place + 2)] == 0;
            if (group == 0 && n == 1 && d == 0)
                words += QStringLiteral("Ноль рублей");
            else if (!groupIsZero || group == 0)
                words += QString::fromUtf16(groupWord(group, d));
            break;
        }
        }
    }

    const int kopeckTens = kopecks[0].digitValue();
    const int kopeckUnits = kopecks[1].digitValue();
    const char16_t* kopeckWord = kopeckTens == 1 || kopeckUnits == 0 || kopeckUnits >= 5 ? u" копеек"
                                 : kopeckUnits == 1                                       ? u" копейкa"
                                                                                           : u" копейки";
    return words + u' ' + kopecks + QString::fromUtf16(kopeckWord);
}
