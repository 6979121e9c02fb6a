// What a job is called and what it asks before it prints: the file of the "PDF-файл"
// printer named by the document and its number, so that a folder of a month's documents
// can be searched; the two-sided notice only where the printer turns the sheet itself.

#include "platform/msgbox.h"
#include "platform/print_devices.h"
#include "platform/print_recorder.h"
#include "platform/sound.h"
#include "print/dispatcher.h"
#include "print/form4.h"
#include "print/forms/op14.h"
#include "print/forms/op18.h"
#include "print/forms/op2.h"
#include "print/forms/op3.h"
#include "shift/shift_report.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A window that shows a document number, as the document windows do.
class NumberedWindow : public Form {
public:
    Label* Number = new Label(this);
};

struct NameCase {
    QStringView key;
    const char* shown; // what the window's request records; null: a request without a window
    const char* name;  // the file's name before the date and time
};

// Every key: a filled document carries its number, a blank and a document without a number
// of their own none. The goods report's request records the report with its person; the
// duplicate's number is the invoice's, written into the dialog.
const NameCase kNames[] = {
    { DocumentKeys::CalcCard, "КК00001", "Калькуляционная карточка № КК00001" },
    { DocumentKeys::CalcCardColumn, "КК00001", "Калькуляционная карточка № КК00001" },
    { DocumentKeys::MenuPlan, "ПМ00002", "План-меню № ПМ00002" },
    { DocumentKeys::ShiftGoodsReport, "ТО00003\nИВАНОВ И.И.", "Товарный отчет за смену № ТО00003" },
    { DocumentKeys::ShiftGoodsReport, "ТЕКУЩАЯ СМЕНА / ТО00003\nИВАНОВ И.И.", "Товарный отчет за смену" },
    { DocumentKeys::IssueInvoice, "РН00004", "Расходная накладная № РН00004" },
    { DocumentKeys::Requisition, "ПМ00002", "Требование в кладовую" },
    { DocumentKeys::TechCard, "ТК00002", "Технологическая карта № ТК00002" },
    { DocumentKeys::TransferAct, "АП00005", "Акт передачи № АП00005" },
    { DocumentKeys::IncomingInvoiceDuplicate, "ПН00006", "Приходная накладная (дубликат) № ПН00006" },
    { DocumentKeys::StockComparisonSheet, nullptr, "Сличительная ведомость" },
    { DocumentKeys::WithdrawalSheet, "ЗЛ00007", "Дневной заборный лист № ЗЛ00007" },
    { DocumentKeys::CalcCardBlank, nullptr, "Калькуляционная карточка" },
    { DocumentKeys::TransferActBlank, nullptr,
        "Акт о передаче товаров и тары при смене материально ответственного лица" },
    { DocumentKeys::RequisitionBlank, nullptr, "Требование в кладовую" },
    { DocumentKeys::WithdrawalSheetBlank, nullptr, "Дневной заборный лист" },
    { DocumentKeys::StaffMealActBlank, nullptr, "Акт на отпуск служ питания" },
    { DocumentKeys::MenuPlanBlank, nullptr, "ПЛАН-МЕНЮ" },
    { DocumentKeys::TechCardBlank, nullptr, "Технологическая карта" },
    { DocumentKeys::GoodsReportBlank, nullptr, "Товарный отчет" },
    { DocumentKeys::IssueInvoiceBlank, nullptr, "Накладная на отпуск товара" },
    // A number that would make a folder or break a line stays one plain name in the folder.
    { DocumentKeys::TransferAct, "../А/П\t05\n", "Акт передачи № .._А_П_05" },
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.name;
}

class PdfFileName : public ::testing::TestWithParam<NameCase> {
protected:
    void TearDown() override
    {
        PdfFileDevice::opener() = savedOpener;
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& path : written)
            QFile::remove(path);
    }

    ScopedPrinters printers; // the recorder, then "PDF-файл"
    std::function<void(const QString&)> savedOpener = PdfFileDevice::opener();
    QStringList written;
};

TEST_P(PdfFileName, IsTheDocumentsNameAndNumberThenTheTime)
{
    const NameCase& c = GetParam();
    PdfFileDevice::opener() = [this](const QString& path) { written << path; };
    ScopedRoutine routine(c.key, [](PrintJob& job) {
        JobValues values;
        values.fontSize = 10;
        job.JobSetup(values);
        job.L(4, QStringLiteral("документ"));
        job.EndDoc();
    });
    Form4* dialog = nullptr;
    if (c.shown) {
        auto* window = Forms::get<NumberedWindow>();
        window->Number->setCaption(QString::fromUtf8(c.shown));
        dialog = PrintRequest(c.key, window, [window] { return window->Number->Caption(); });
        if (c.key == DocumentKeys::IncomingInvoiceDuplicate)
            dialog->Label3->setCaption(QString::fromUtf8(c.shown));
    } else {
        dialog = PrintRequest(c.key);
    }
    dialog->List1->setListIndex(Printers::indexOf(PdfFileDevice::name()));
    dialog->Command1_Click();

    ASSERT_EQ(written.size(), 1);
    const QFileInfo file(written.first());
    EXPECT_EQ(file.absolutePath(), PdfFileDevice::folder());
    const QString name = QString::fromUtf8(c.name);
    const QRegularExpression pattern(QStringLiteral("^%1 \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d( \\(\\d+\\))?\\.pdf$")
                                         .arg(QRegularExpression::escape(name)));
    EXPECT_TRUE(pattern.match(file.fileName()).hasMatch()) << file.fileName().toStdString();
    if (!name.contains(u'№')) { // no number, no sign of one
        EXPECT_FALSE(file.fileName().contains(u'№')) << file.fileName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKey, PdfFileName, ::testing::ValuesIn(kNames));

// The forms printed on both sides of a sheet, blank and filled, on a printer that turns the
// sheet itself, on one that does not and on the PDF file.
struct NoticeCase {
    const char* form;
    void (*print)(PrintJob& job);
    int printer; // in the list below
    bool notice;
    bool turnSheet = false;  // the notice is the one that asks to turn the sheet over
};

void filledAct(PrintJob& job)
{
    TransferAct act;
    act.number = QStringLiteral("АП00005");
    act.date = Date::fromYmd(2026, 12, 13);
    printTransferAct(job, act);
}

void filledReport(PrintJob& job)
{
    GoodsReport report;
    report.number = QStringLiteral("ТО00003");
    report.date = Date::fromYmd(2026, 12, 13);
    printGoodsReport(job, report);
}

// A plan and a requisition that pass their first page, printed on one sheet turned over.
void longMenuPlan(PrintJob& job)
{
    MenuPlanPrint plan;
    plan.number = QStringLiteral("ПМ00004");
    plan.made = plan.menuDate = Date::fromYmd(2026, 12, 13);
    for (int i = 0; i < 31; ++i)
        plan.lines.push_back({ QStringLiteral("ЧАЙ %1").arg(i), QString(), QStringLiteral("200"), QStringLiteral("1"),
            Money(), Money() });
    printMenuPlan(job, plan);
}

void longRequisition(PrintJob& job)
{
    RequisitionPrint requisition;
    requisition.menuDate = Date::fromYmd(2026, 12, 13);
    for (int i = 0; i < 45; ++i)
        requisition.lines.push_back({ QStringLiteral("САХАР %1").arg(i), QStringLiteral("0.5") });
    printRequisition(job, requisition);
}

constexpr int TwoSided = 0;
constexpr int OneSided = 1;
constexpr int PdfFile = 2;

const NoticeCase kNotices[] = {
    { "ActBlank", PrintTransferActBlank, TwoSided, true },
    { "ActBlank", PrintTransferActBlank, OneSided, false },
    { "ActBlank", PrintTransferActBlank, PdfFile, false },
    { "Act", filledAct, TwoSided, true },
    { "Act", filledAct, OneSided, false },
    { "Act", filledAct, PdfFile, false },
    { "ReportBlank", PrintGoodsReportBlank, TwoSided, true },
    { "ReportBlank", PrintGoodsReportBlank, OneSided, false },
    { "ReportBlank", PrintGoodsReportBlank, PdfFile, false },
    { "Report", filledReport, TwoSided, true },
    { "Report", filledReport, OneSided, false },
    { "Report", filledReport, PdfFile, false },
    // A file has no sheet to turn over; a sheet of paper does, whatever the printer.
    { "LongMenuPlan", longMenuPlan, TwoSided, true, true },
    { "LongMenuPlan", longMenuPlan, OneSided, true, true },
    { "LongMenuPlan", longMenuPlan, PdfFile, false, true },
    { "LongRequisition", longRequisition, OneSided, true, true },
    { "LongRequisition", longRequisition, PdfFile, false, true },
};

void PrintTo(const NoticeCase& c, std::ostream* out)
{
    *out << c.form << " on printer " << c.printer;
}

class TwoSidedPrinting : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(TwoSidedPrinting, IsShownOnlyForAPrinterThatPrintsBothSides)
{
    const NoticeCase& c = GetParam();
    auto twoSided = std::make_shared<RecordingDevice>(QStringLiteral("Двусторонний"), PaperSides::Both);
    auto oneSided = std::make_shared<RecordingDevice>(QStringLiteral("Односторонний"), PaperSides::One);
    ScopedPrinters printers({ twoSided, oneSided, std::make_shared<PdfFileDevice>() });
    auto& opener = PdfFileDevice::opener();
    const auto savedOpener = opener;
    QString written;
    opener = [&](const QString& path) { written = path; };
    Sound::ToneRecorder tones;
    {
        MsgBoxScript script;
        if (c.notice)
            script.expect(vbOK);
        PrintInputs inputs;
        inputs.printerIndex = c.printer;
        PrintJob job(inputs);
        c.print(job);
        ASSERT_EQ(script.shown().size(), c.notice ? 1u : 0u);
        if (c.notice && c.turnSheet)
            EXPECT_EQ(script.last().title, QStringLiteral("ДВУХСТОРОННЯЯ ПЕЧАТЬ"));
        else if (c.notice)
            EXPECT_EQ(script.last().prompt, QStringLiteral("Внимание !\r\nДокумент печатается на двух сторонах листа."));
    }
    opener = savedOpener;
    // The document prints all the same.
    const size_t jobs = twoSided->jobs.size() + oneSided->jobs.size() + (written.isEmpty() ? 0 : 1);
    EXPECT_EQ(jobs, 1u);
    if (!written.isEmpty())
        QFile::remove(written);
}

std::string noticeCaseName(const ::testing::TestParamInfo<NoticeCase>& info)
{
    static const char* printers[] = { "TwoSided", "OneSided", "PdfFile" };
    return std::string(info.param.form) + printers[info.param.printer];
}

INSTANTIATE_TEST_SUITE_P(ActAndReport, TwoSidedPrinting, ::testing::ValuesIn(kNotices), noticeCaseName);

}
