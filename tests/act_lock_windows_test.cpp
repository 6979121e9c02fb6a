// "НОВЫЙ ДОКУМЕНТ" of the windows while a transfer act is being formed: the documents that move
// goods say so before anything is typed, the kitchen's plans and cards begin as ever.

#include "invoice_testing.h"
#include "window_testing.h"

#include "invoices/form17.h"
#include "invoices/form7.h"
#include "invoices/refusal.h"
#include "kitchen/card_tables.h"
#include "kitchen/form11.h"
#include "kitchen/form15.h"
#include "kitchen/form19.h"
#include "platform/msgbox.h"
#include "shift/form9.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace window_testing;

namespace {

// One window under test: headers names its document's header table, newDocument shows the window
// and returns its button, and movesGoods decides whether a refusal box or a begun document is
// expected.
struct BeginCase {
    const char* name;
    const char* headers; // the table the window's document gets its header row in
    CommandButton* (*newDocument)(); // the window shown, its "НОВЫЙ ДОКУМЕНТ"
    bool movesGoods;
};

void PrintTo(const BeginCase& c, std::ostream* out)
{
    *out << c.name;
}

// This is called from the test body rather than at instantiation, so the window is shown only
// after the act is already being formed.
template <class Window> CommandButton* newDocumentOf()
{
    Window* window = Forms::get<Window>();
    window->Show();
    return window->Command1;
}

class BeginWhileAnActIsFormed : public ::testing::TestWithParam<BeginCase> {
protected:
    // Begun documents are given up before the windows are unloaded and their deletions run, and
    // only then are the program's files removed, so no case sees another case's document.
    void TearDown() override
    {
        giveUpBegunDocuments();
        Forms::unloadAll();
        processDeletes();
        removeProgramFiles();
    }

    Database db = firstStartWithStorekeepers(QStringLiteral("ИВАНОВ И.И."), QStringLiteral("ПЕТРОВ П.П."));

    // Counts the rows of the case's header table: 0 means the click began nothing, and 1 means
    // exactly one document was begun.
    int headerRows() { return rows(db, QString::fromUtf8(GetParam().headers)).size(); }
};

TEST_P(BeginWhileAnActIsFormed, RefusesOnlyTheDocumentsThatMoveGoods)
{
    addBatch(db, QStringLiteral("МОРКОВЬ"), QStringLiteral("кг"), {}, QStringLiteral("40"), QStringLiteral("40"),
        QStringLiteral("12"));
    Form9* acts = Forms::get<Form9>();
    acts->Show();
    // Command1 and then Command5 leave act АП00001 being formed, which the assertion confirms
    // before any other window is touched.
    QTest::mouseClick(acts->Command1, Qt::LeftButton);
    QTest::mouseClick(acts->Command5, Qt::LeftButton);
    ASSERT_EQ(acts->Text1->Text(), QStringLiteral("АП00001"));

    CommandButton* newDocument = GetParam().newDocument();
    {
        // This script sees only the first click. On a refusal the box is answered with OK, and no
        // header row may appear.
        MsgBoxScript script;
        if (GetParam().movesGoods)
            script.expect(vbOK);
        QTest::mouseClick(newDocument, Qt::LeftButton);
        if (GetParam().movesGoods) {
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.last().prompt, invoices::transferActFormingRefusal(QStringLiteral("АП00001")).text);
            EXPECT_EQ(script.last().title, QStringLiteral("НЕВЕРНЫЕ ДЕЙСТВИЯ ПОЛЬЗОВАТЕЛЯ"));
            EXPECT_EQ(script.last().icon, vbExclamation);
            EXPECT_EQ(headerRows(), 0);
        } else {
            EXPECT_TRUE(script.shown().empty());
            EXPECT_EQ(headerRows(), 1);
        }
    }
    // The plan and card windows begin their document at once, so only the windows that move goods
    // are tried a second time.
    if (!GetParam().movesGoods)
        return;
    // Once the act is cancelled the same button begins the document.
    MsgBoxScript script;
    // A fresh script is used here, so the refusal counted above is not seen again and no new box
    // may be recorded.
    QTest::mouseClick(acts->Command3, Qt::LeftButton);
    QTest::mouseClick(newDocument, Qt::LeftButton);
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(headerRows(), 1);
}

INSTANTIATE_TEST_SUITE_P(EachWindow, BeginWhileAnActIsFormed,
    ::testing::Values(BeginCase { "IncomingInvoice", "pnakl", newDocumentOf<Form7>, true },
        BeginCase { "IssueInvoice", "rnakl", newDocumentOf<Form17>, true },
        BeginCase { "WithdrawalSheet", "zabor", newDocumentOf<Form19>, true },
        BeginCase { "MenuPlan", "menu", newDocumentOf<Form15>, false },
        BeginCase { "TechCard", "tkarta", newDocumentOf<Form11>, false }),
    [](const auto& info) { return std::string(info.param.name); });

}
