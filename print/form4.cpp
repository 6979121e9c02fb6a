#include "print/form4.h"

#include "app/databases.h"
#include "app/form1.h"
#include "app/modules.h"
#include "invoices/refusal.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "print/forms/op14.h"
#include "print/invoice_duplicate.h"

namespace {

// The quote printed around a date's day: the main window's Label18, which stays loaded for
// the whole run (without it, the same double quote).
QString mainWindowQuote()
{
    if (const Form1* main = Forms::find<Form1>())
        return main->Label18->Caption();
    return QStringLiteral("\"");
}

const QString RefusalTitle = QStringLiteral("ОТМЕНА ОПЕРАЦИИ");
const QString PrintErrorTitle = QStringLiteral("ОШИБКА ПЕЧАТИ");

// Runs a step of printing; what failed in it as part of a sentence, or a null
// text when it succeeded.
QString failureOf(const std::function<void()>& step)
{
    QString failure;
    try {
        step();
        return failure;
    } catch (const DbError& error) {
        // The database file's trouble told as every action tells it, within this sentence.
        failure = invoices::databaseFailureText({}, error);
        failure[0] = failure[0].toLower();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what()).trimmed();
    } catch (...) {
    }
    if (failure.endsWith(u'.'))
        failure.chop(1);
    return failure.isEmpty() ? QStringLiteral("непредвиденная ошибка") : failure;
}

}

std::optional<int> CopiesFromText(const QString& text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > 3)
        return std::nullopt;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int copies = digits.toInt();
    if (copies < 1)
        return std::nullopt;
    return copies;
}

QString PrintedDocumentName(QStringView key, const QString& number)
{
    // The keys' underscores and the technological card's closing "№" are not part of the name.
    QString name = key.toString().replace(u'_', u' ').trimmed();
    if (name.endsWith(u'№'))
        name = name.chopped(1).trimmed();
    if (!number.trimmed().isEmpty())
        name += QStringLiteral(" № ") + number.trimmed();
    return name;
}

Form4::Form4()
{
    setCaption(QStringLiteral("Печать документов"));
    setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    setTwipsGeometry(4560, 3120, 4215, 3495);

    Frame1->place(0, 0, 4095, 615);
    Frame1->setVbFont(QStringLiteral("Times New Roman"), 12, true);
    Label1->place(120, 240, 3855, 255);
    Label1->setVbFont(QStringLiteral("Times New Roman"), 9.75, true);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    Frame2->place(0, 720, 4095, 1575);
    Frame2->setVbFont(QStringLiteral("Times New Roman"), 12, true);
    List1->place(120, 360, 3855, 1035);
    List1->setVbFont(QStringLiteral("MS Sans Serif"), 8.25, true);  // the window's own font
    List1->setBackColor(palette().color(QPalette::Button));

    Label2->place(120, 2520, 2175, 375);
    Label2->setVbFont(QStringLiteral("Times New Roman"), 9.75, true);
    Label3->place(2400, 2520, 135, 135);
    Label3->hide();
    Combo1->place(2640, 2520, 735, 315);
    Combo1->setVbFont(QStringLiteral("MS Sans Serif"), 8.25);
    for (const char* item : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "15", "20", "25", "30"})
        Combo1->AddItem(QString::fromLatin1(item));
    Combo1->setText(QStringLiteral("1"));
    Text1->place(3360, 2520, 1095, 285);
    Text1->setText(QStringLiteral("\""));
    Text1->hide();

    Command1->place(120, 3000, 1935, 375);
    Command1->setVbFont(QStringLiteral("Times New Roman"), 12, true);
    Command2->place(2040, 3000, 1935, 375);
    Command2->setVbFont(QStringLiteral("Times New Roman"), 12, true);
    connect(Command1, &CommandButton::Click, this, &Form4::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &Form4::Command2_Click);
}

void Form4::Form_Load()
{
    for (const QString& name : Printers::deviceNames())
        List1->AddItem(name);
    // The active printer: the default one until a job of this run chose another.
    const int chosen = Printers::indexOf(Printer::instance().lastChosenDeviceName());
    List1->setListIndex(chosen >= 0 ? chosen : Printers::defaultIndex());
}

// A window whose shown number cannot be read (its file gone) has not moved to another document:
// the failure is left to be told as any failed action is, and the print stops.
bool Form4::requestStillShown() const
{
    if (!request_)
        return true;
    return request_->window && request_->window->isLoaded() && request_->shownNumber
        && request_->shownNumber() == request_->number;
}

// The number of the document a job prints, as its routine reads it: the number the
// window showed, the number printed on the duplicate (the supplier's), the stored goods
// report (its request also names the person). The requisition bears no number of its
// own, and a blank none at all.
QString Form4::printedNumber(const QString& key) const
{
    if (key == DocumentKeys::IncomingInvoiceDuplicate) {
        try {
            return InvoiceDuplicate::listedNumber(mainDatabase(), Label3->Caption());
        } catch (const std::exception&) {
            return Label3->Caption(); // the routine reads the invoice and says what it cannot read
        }
    }
    if (!request_ || key == DocumentKeys::Requisition)
        return QString();
    if (key == DocumentKeys::ShiftGoodsReport)
        return recordedGoodsReportNumber(request_->number);
    return request_->number;
}

void Form4::Command1_Click()
{
    const QString key = Label1->Caption();
    const RegisteredRoutine* entry = findRoutine(key);
    if (!entry) {
        Unload();
        return;
    }
    // Refusals come before any notice, tone or change of the printer.
    if (List1->ListIndex() < 0) {
        MsgBox(QStringLiteral("Выберите принтер в списке."), vbOKOnly | vbExclamation, RefusalTitle);
        return;
    }
    const std::optional<int> copies = CopiesFromText(Combo1->Text());
    if (!copies) {
        MsgBox(QStringLiteral("Количество копий должно быть целым числом от 1 до 999."), vbOKOnly | vbExclamation,
               RefusalTitle);
        return;
    }
    if (!entry->readsDatabaseOnly && !requestStillShown()) {
        MsgBox(QStringLiteral("Окно документа закрыто или в нем открыт другой документ, "
                              "поэтому печать отменена: откройте документ и отправьте его на печать снова."),
               vbOKOnly | vbExclamation, RefusalTitle);
        return;
    }

    PrintJob job(PrintInputs{.printerIndex = List1->ListIndex(),
                             .copies = *copies,
                             .quoteCharacter = Text1->Text(),
                             .invoiceNumber = Label3->Caption(),
                             .documentNumber = request_ ? request_->number : QString(),
                             .organisation = Модуль2::OrgName,
                             .department = Модуль2::DeptName,
                             .dateQuote = mainWindowQuote(),
                             .calcCardColumn = Модуль2::CalcCardPrintColumn,
                             .database = [] () -> Database& { return mainDatabase(); }});
    Printer& printer = Printer::instance();
    const QString name = PrintedDocumentName(key, printedNumber(key));
    printer.setDocumentName(name);
    // A key that ends in "№" is a document's name before its number: the user is told which one.
    const QString document = key.endsWith(u'№') ? name : key;
    bool refused = false;
    QString failure = failureOf([&] {
        try {
            entry->routine(job);
        } catch (const PrintRefused&) {
            refused = true;  // the routine has told the user why
        }
    });
    if (refused) {
        printer.KillDoc();
        return;
    }
    if (!failure.isNull()) {
        // Nothing of an interrupted job reaches the printer; the dialog stays
        // open with its key, printer and copies, so printing can be tried again.
        printer.KillDoc();
        MsgBox(QStringLiteral("Документ «%1» не напечатан: %2.").arg(document, failure), vbOKOnly | vbExclamation,
               PrintErrorTitle);
        return;
    }
    if (entry->cleanup) {
        failure = failureOf([&] { entry->cleanup(job); });
        if (!failure.isNull()) {
            MsgBox(QStringLiteral("Документ «%1» напечатан, но действия после печати не выполнены: %2.").arg(document, failure),
                   vbOKOnly | vbExclamation, PrintErrorTitle);
            return;
        }
    }
    emit Printed(job.inputs().documentNumber);
    Unload();
}

void Form4::Command2_Click()
{
    Unload();
}

Form4* PrintRequest(QStringView key)
{
    Form4* dialog = Forms::get<Form4>();
    dialog->Show();
    dialog->setRequestingDocument(std::nullopt);
    dialog->Label1->setCaption(key.toString());
    return dialog;
}

Form4* PrintRequest(QStringView key, Form* window, std::function<QString()> shownNumber)
{
    Form4* dialog = PrintRequest(key);
    const QString number = shownNumber ? shownNumber() : QString();
    dialog->setRequestingDocument(Form4::RequestingDocument{window, number, std::move(shownNumber)});
    return dialog;
}
