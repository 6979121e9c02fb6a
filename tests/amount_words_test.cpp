// The amount in words for a blank amount, a minus without an amount, and a number
// written with no-break blanks between its thousands.

#include "platform/msgbox.h"
#include "print/words.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* amount;
    const char* normalised;
    const char* words; // empty: the format error
};

TEST(AmountInWordsBlanks, AMinusWithoutAnAmountIsBlankAndGroupedThousandsAreOneNumber)
{
    const Case cases[] = {
        { "-", "0-00", "Ноль рублей 00 копеек" },
        { "-0", "0-00", "Ноль рублей 00 копеек" },
        { " - 0,00", "0-00", "Ноль рублей 00 копеек" },
        { "1\u00A0234,50", "1234-50", " Одна тысяча двести тридцать четыре рубля 50 копеек" },
        { "2\u202F000\u202F000", "2000000-00", " Два миллиона рублей 00 копеек" },
        { "-abc", "0-00", "" },
        { "-0,01", "0-00", "" },
    };
    for (const Case& c : cases) {
        MsgBoxScript script;
        const bool refused = *c.words == '\0';
        if (refused)
            script.expect(vbOK);
        QString amount = QString::fromUtf8(c.amount);
        EXPECT_EQ(AmountInWords(amount).toStdString(), std::string(c.words)) << c.amount;
        EXPECT_EQ(amount.toStdString(), std::string(c.normalised)) << c.amount;
        ASSERT_EQ(script.shown().size(), refused ? 1u : 0u) << c.amount;
        if (refused) {
            EXPECT_EQ(script.last().prompt, QStringLiteral("Неправильный формат введенной суммы"));
        }
    }
}

}
