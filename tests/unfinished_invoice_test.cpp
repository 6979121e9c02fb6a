// An incoming invoice that a run left unfinished when it ended abruptly: its header and its
// lines are in the file, nothing of it reached the stock. Shown in its window, picked in the
// browse list or put first as the window opens, it is formed on and posted, or cancelled, or
// only looked at.

#include "invoice_testing.h"
#include "window_testing.h"

#include "app/form1.h"
#include "app/modules.h"
#include "invoices/form17.h"
#include "invoices/form7.h"
#include "invoices/outgoing_lines.h"
#include "invoices/incoming_lines.h"
#include "invoices/invoice_document.h"
#include "platform/msgbox.h"
#include "print/form4.h"

#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace window_testing;

namespace {

class UnfinishedInvoice : public FirstStartWindows {
protected:
    void SetUp() override
    {
        FirstStartWindows::SetUp();
        Database& db = mainDatabase();
        // A posted invoice, then one that a killed run left behind, then the newest, posted.
        posted = addInvoice(db, true);
        left = addInvoice(db, false);
        newest = addInvoice(db, true);
    }

    static QString addInvoice(Database& db, bool posted)
    {
        const QString number = beginDocument(db, invoices::incomingInvoice(), Date::fromYmd(2026, 12, 12));
        const invoices::IncomingLineEntry entry { QStringLiteral("ЛУК"), QStringLiteral("ОВОЩИ И ФРУКТЫ"),
            QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("2") };
        invoices::appendIncomingLine(db, number, invoices::convertIncomingLine(entry));
        if (posted)
            db.execute(QStringLiteral("UPDATE pnakl SET num='1', otpr='-', poluchat='-', cherez='-', summa=? "
                                      "WHERE vnum=?"),
                { Money::fromRubles(60), number });
        return number;
    }

    // The window open on the newest invoice, then the unfinished one picked in the list.
    Form7* pickTheUnfinished(MsgBoxScript& script, std::initializer_list<int> answers)
    {
        Forms::get<Form1>();
        Form7* window = Forms::get<Form7>();
        window->Show(); // the list is filled and its newest invoice shown without a question
        EXPECT_EQ(window->Label2->Caption(), newest);
        EXPECT_TRUE(script.shown().empty());
        for (int answer : answers)
            script.expect(answer);
        window->Combo2->setListIndex(1);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(window->Label2->Caption(), left);
        return window;
    }

    // Ten kilograms of onion in stock and an issue of four of them that a killed run left unposted.
    static QString leaveAnIssueUnfinished(Database& db)
    {
        addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
            QStringLiteral("10"));
        const QString issue = beginDocument(db, invoices::outgoingInvoice(), Date::fromYmd(2026, 12, 11));
        EXPECT_FALSE(invoices::storeOutgoingLine(db, issue,
            { QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, Money::fromRubles(30) }, QStringLiteral("4")));
        return issue;
    }

    // The issue window opened from the main window.
    static Form17* showIssues()
    {
        Forms::get<Form1>();
        Form17* window = Forms::get<Form17>();
        window->Show();
        return window;
    }

    // A later issue, posted, that stands first in the list.
    static void postAnIssueAfterIt(Database& db)
    {
        const QString later = beginDocument(db, invoices::outgoingInvoice(), Date::fromYmd(2026, 12, 12));
        db.execute(QStringLiteral("UPDATE rnakl SET poluchat='БАР', cherez='-', summa=0 WHERE vnum=?"), { later });
    }

    QString posted, left, newest;
};

TEST_F(UnfinishedInvoice, IsFormedOnAndPosted)
{
    MsgBoxScript script;
    Form7* window = pickTheUnfinished(script, { vbYes });
    EXPECT_EQ(script.last().title, QStringLiteral("НЕЗАКОНЧЕННАЯ НАКЛАДНАЯ"));
    EXPECT_FALSE(window->DraftClosed);
    EXPECT_TRUE(Модуль1::IncomingInvoiceInProgress);
    EXPECT_EQ(window->DataGrid2->RowCount(), 1);
    EXPECT_EQ(window->Text6->Text(), QStringLiteral("60,00"));
    EXPECT_EQ(window->Text2->Text(), QStringLiteral("12.12.2026"));

    window->Text1->setText(QStringLiteral("77"));
    for (TextBox* box : { window->Text3, window->Text4, window->Text5 })
        box->setText(QStringLiteral("-"));
    window->Command3_Click();
    EXPECT_TRUE(window->DraftClosed);
    EXPECT_FALSE(Модуль1::IncomingInvoiceInProgress);
    Database& db = mainDatabase();
    EXPECT_EQ(stock(db), QStringList { QStringLiteral("ЛУК|кг||30|30|2|ОВОЩИ И ФРУКТЫ") });
    EXPECT_FALSE(invoices::isUnposted(db, invoices::incomingInvoice(), left));
    EXPECT_EQ(rows(db, QStringLiteral("tekotchet")).size(), 1);
}

// Two invoices of one day left unfinished: each question names its own invoice.
TEST_F(UnfinishedInvoice, TheQuestionNamesTheInvoicesNumberAndDay)
{
    const QString last = addInvoice(mainDatabase(), false);
    MsgBoxScript script;
    script.expect(vbCancel).expect(vbCancel);
    Forms::get<Form1>();
    Form7* window = Forms::get<Form7>();
    window->Show(); // the newest invoice, left unfinished, is asked about
    window->Combo2->setListIndex(2); // the one left before it
    EXPECT_EQ(window->Label2->Caption(), left);
    ASSERT_EQ(script.shown().size(), 2u);
    const QString question = QStringLiteral("Накладная № %1 от 12.12.2026 не проведена: работа программы прервалась "
                                            "во время ее оформления.\r\n\r\nДа - продолжить оформление накладной"
                                            "\r\nНет - отменить накладную\r\nОтмена - только просмотреть");
    EXPECT_EQ(script.shown()[0].prompt, question.arg(last));
    EXPECT_EQ(script.shown()[1].prompt, question.arg(left));
}

TEST_F(UnfinishedInvoice, IsCancelledOnlyOnTheUsersWord)
{
    MsgBoxScript script;
    // "Нет", then the user thinks again: the invoice stays.
    Form7* window = pickTheUnfinished(script, { vbNo, vbCancel });
    EXPECT_EQ(script.last().title, QStringLiteral("ПРЕКРАЩЕНИЕ ОПЕРАЦИИ"));
    Database& db = mainDatabase();
    EXPECT_TRUE(db.tableExists(left));
    EXPECT_TRUE(window->DraftClosed);

    script.expect(vbNo).expect(vbOK);
    window->Combo2->setListIndex(0);
    window->Combo2->setListIndex(1);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(db.tableExists(left));
    EXPECT_TRUE(db.openRecordset(QStringLiteral("SELECT * FROM pnakl WHERE vnum=?"), { left }).eof());
    EXPECT_EQ(window->Combo2->ListCount(), 2);
    EXPECT_TRUE(window->DraftClosed);
    EXPECT_TRUE(stock(db).isEmpty());
}

TEST_F(UnfinishedInvoice, IsOnlyLookedAt)
{
    MsgBoxScript script;
    Form7* window = pickTheUnfinished(script, { vbCancel });
    EXPECT_TRUE(window->DraftClosed);
    EXPECT_FALSE(Модуль1::IncomingInvoiceInProgress);
    EXPECT_EQ(window->DataGrid2->RowCount(), 1);
    EXPECT_TRUE(mainDatabase().tableExists(left));
    // A posted invoice asks nothing.
    window->Combo2->setListIndex(2);
    EXPECT_EQ(window->Label2->Caption(), posted);
    EXPECT_EQ(script.shown().size(), 1u);
}

TEST_F(UnfinishedInvoice, TheNewestLeftUnfinishedIsAskedAboutAsTheWindowOpens)
{
    const QString last = addInvoice(mainDatabase(), false);
    MsgBoxScript script;
    script.expect(vbYes);
    Forms::get<Form1>();
    Form7* window = Forms::get<Form7>();
    window->Show();
    ASSERT_EQ(script.pending(), 0);
    EXPECT_EQ(script.last().title, QStringLiteral("НЕЗАКОНЧЕННАЯ НАКЛАДНАЯ"));
    EXPECT_EQ(window->Label2->Caption(), last);
    EXPECT_FALSE(window->DraftClosed);
    EXPECT_TRUE(window->Command3->isEnabled());
    EXPECT_TRUE(Модуль1::IncomingInvoiceInProgress);
    EXPECT_EQ(window->DataGrid2->RowCount(), 1);

    // Cancelled, it makes way for the newest invoice left, a posted one: nothing more is asked.
    window->Command2_Click();
    EXPECT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(window->Label2->Caption(), newest);
    EXPECT_FALSE(mainDatabase().tableExists(last));
}

TEST_F(UnfinishedInvoice, AnIssueLeftUnfinishedIsAskedAboutAsTheWindowOpens)
{
    Database& db = mainDatabase();
    const QString issue = leaveAnIssueUnfinished(db);

    MsgBoxScript script;
    script.expect(vbNo).expect(vbOK);
    Forms::get<Form1>();
    Form17* window = Forms::get<Form17>();
    window->Show();
    ASSERT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown().front().title, QStringLiteral("НЕЗАКОНЧЕННАЯ НАКЛАДНАЯ"));
    EXPECT_FALSE(db.tableExists(issue));
    EXPECT_EQ(window->Combo2->ListCount(), 0);
    EXPECT_TRUE(window->Text1->Text().isEmpty());
    EXPECT_FALSE(window->FormingDocument);
    EXPECT_EQ(stock(db), QStringList { QStringLiteral("ЛУК|кг||30|30|10|ОВОЩИ И ФРУКТЫ") });
}

TEST_F(UnfinishedInvoice, AnIssueIsFormedOnAndPostedToo)
{
    Database& db = mainDatabase();
    const QString issue = leaveAnIssueUnfinished(db);
    postAnIssueAfterIt(db);

    MsgBoxScript script;
    Form17* window = showIssues(); // the list's first entry is shown without a question
    EXPECT_TRUE(script.shown().empty());
    ASSERT_EQ(window->Combo2->ListCount(), 2);
    script.expect(vbYes);
    window->Combo2->setListIndex(1);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(window->FormingDocument);
    EXPECT_TRUE(Модуль1::OutgoingInvoiceInProgress);
    EXPECT_EQ(window->Text6->Text(), QStringLiteral("120,00"));

    window->Text4->setText(QStringLiteral("КУХНЯ"));
    window->Text5->setText(QStringLiteral("ПЕТРОВ"));
    window->Command3_Click();
    EXPECT_FALSE(window->FormingDocument);
    EXPECT_EQ(stock(db), QStringList { QStringLiteral("ЛУК|кг||30|30|6|ОВОЩИ И ФРУКТЫ") });
}


TEST_F(UnfinishedInvoice, AnIssueLeftUnfinishedPrintsOnlyOncePosted)
{
    Database& db = mainDatabase();
    const QString issue = leaveAnIssueUnfinished(db);
    postAnIssueAfterIt(db);

    MsgBoxScript script;
    Form17* window = showIssues();
    script.expect(vbCancel); // only looked at
    window->Combo2->setListIndex(1);
    ASSERT_EQ(window->Text1->Text(), issue);
    EXPECT_TRUE(window->Command4->isEnabled());
    script.expect(vbOK);
    window->Command4->click();
    EXPECT_EQ(script.last().prompt,
        QStringLiteral("Накладная № %1 не проведена: продукты по ней не выданы.\r\nПечатается только проведенная "
                       "накладная.")
            .arg(issue));
    EXPECT_EQ(Forms::find<Form4>(), nullptr);

    window->Combo2->setListIndex(0); // the posted invoice prints
    window->Command4->click();
    EXPECT_NE(Forms::find<Form4>(), nullptr);
}

}
