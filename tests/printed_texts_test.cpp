// No two texts of a printed document stand on one another: on every form, blank and filled, a
// caption, a title, a value and the line under it each keep a place of their own on the paper.
// Filled documents carry the longest values their boxes take and large amounts, so that the
// values that shrink to fit their cells are printed as they are on a busy day.

#include "printouts_support.h"

#include "app/modules.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "print/document_keys.h"
#include "print/forms/op1.h"
#include "print/forms/op14.h"
#include "print/forms/op18.h"
#include "print/forms/op2.h"
#include "print/forms/op21.h"
#include "print/forms/op3.h"
#include "print/forms/op4.h"
#include "print/forms/op6.h"
#include "print/forms/tech_card.h"
#include "print/invoice_duplicate.h"
#include "print/stock_sheet.h"
#include "invoices/invoice_document.h"

#include <algorithm>
#include <functional>

namespace {

using PrintoutsSupport::onPrinter;
using PrintoutsSupport::rub;

const Date Day = Date::fromYmd(2026, 12, 13);

// The longest values the program's boxes take, in the wide capitals a storekeeper types.
const QString Organisation = "ООО КОМБИНАТ ОБЩЕСТВЕННОГО ПИТАНИЯ ЖЕЛЕЗНОДОРОЖНИК";  // 50
const QString Department = "СТОЛОВАЯ № 12 ЛОКОМОТИВНОГО ДЕПО ШУМЕРЛЯ-ЖУКОВСКАЯ";   // 50
const QString Unit50 = "БУФЕТ ЗАЛА ОЖИДАНИЯ ВОКЗАЛА МОЖАЙСК-ШАХУНЬЯ-ЖМЕРИН";      // 50
const QString Person = "ШЕРЕМЕТЬЕВА-ЖУКОВСКАЯ МАРИЯ М.";                          // 30
const QString Position = "ЗАВЕДУЮЩАЯ ПРОИЗВОДСТВОМ ШМЖ-2";                       // 30
const QString Number10 = "ЖШ-0012345";                                           // 10

// Product and dish names of the 30 characters a name takes, each of its own.
QString productName(int i)
{
    return QStringLiteral("ШОКОЛАД МОЛОЧНЫЙ ЖИРНЫЙ № %1").arg(i, 3, 10, QChar('0'));
}

QString dishName(int i)
{
    return QStringLiteral("ЖАРКОЕ ПО-ДОМАШНЕМУ ШАМПИНЬ %1").arg(i, 3, 10, QChar('0'));
}

// The organisation and department of the settings, long, for the length of a print.
struct LongSettings {
    LongSettings()
    {
        Модуль2::OrgName = Organisation;
        Модуль2::DeptName = Department;
    }
    ~LongSettings()
    {
        Модуль2::OrgName.clear();
        Модуль2::DeptName.clear();
    }
};

// The notices some documents show before they print (two-sided, turn the sheet) are answered
// with OK whichever of them the printer chosen calls for; any other box fails the test.
struct NoticesAnswered {
    std::vector<QString> others;
    std::function<void(const QString&)> saved = MsgBoxScript::setFailureHandler([this](const QString& complaint) {
        if (!complaint.contains("Внимание !") && !complaint.contains("ВНИМАНИЕ !"))
            others.push_back(complaint);
    });
    ~NoticesAnswered() { MsgBoxScript::setFailureHandler(saved); }
};

// The jobs a print sends to the recording printer: the paper the texts are on.
std::vector<RecordedJob> printed(const std::function<void(PrintJob&)>& print, Database* database = nullptr,
                                 const QString& invoiceNumber = {})
{
    LongSettings settings;
    ScopedPrinters printers;
    Sound::ToneRecorder silent;
    NoticesAnswered notices;
    PrintJob job(onPrinter(0, invoiceNumber, database));
    print(job);
    for (const QString& other : notices.others)
        ADD_FAILURE() << other.toStdString();
    return printers.recorder().jobs;
}

// --- The filled documents: `lines` lines of long values (at least one), or with `sparse`
// one short line and the optional values left empty.

CalcCardSheet calcCard(int lines, bool sparse)
{
    CalcCardSheet card{.number = "КК00004", .date = Day, .recipeNumber = sparse ? "" : Number10,
                       .dish = sparse ? "ЧАЙ" : dishName(1), .yield = sparse ? "200" : "1250/75/50",
                       .markup = sparse ? "0" : "125,5", .cost = sparse ? "1,2" : "98765,4321",
                       .markupSum = sparse ? "0" : "123950,6173", .salePrice = sparse ? "1,2" : "222716,05",
                       .lines = {}};
    for (int i = 1; i <= lines; ++i) {
        if (sparse)
            card.lines.push_back({"ЧАЙ", "кг", "2", rub("600"), rub("1,2")});
        else
            card.lines.push_back({productName(i), i % 2 ? "кг" : "шт", "1250.375", rub("4567,8912"), rub("5711,5776")});
    }
    return card;
}

MenuPlanPrint menuPlan(int lines, bool sparse)
{
    MenuPlanPrint plan{.number = "ПМ00003", .made = Day, .menuDate = Day, .author = sparse ? "" : Person,
                       .withoutPrices = false, .lines = {}};
    for (int i = 1; i <= lines; ++i) {
        if (sparse)
            plan.lines.push_back({"ЧАЙ", "", "200", "1", rub("1,2"), rub("1,2")});
        else
            plan.lines.push_back({dishName(i), Number10, "1250/75/50", "9999.5", rub("222716,05"), rub("2226049,92")});
    }
    return plan;
}

RequisitionPrint requisition(int lines, bool sparse)
{
    RequisitionPrint printed{.menuDate = Day, .requester = sparse ? "" : Person, .lines = {}};
    for (int i = 1; i <= lines; ++i)
        printed.lines.push_back({sparse ? QString("ЧАЙ") : productName(i), sparse ? "0.002" : "123456.789"});
    return printed;
}

WithdrawalSheetPrint withdrawalSheet(int lines, bool sparse)
{
    WithdrawalSheetPrint sheet{.number = "ЗЛ00007", .date = Day, .receivingUnit = sparse ? "" : Unit50,
                               .person = sparse ? "" : Unit50, .totalAccounting = {}, .totalSale = {}, .lines = {}};
    Money accounting;
    Money sale;
    for (int i = 1; i <= lines; ++i) {
        if (sparse)
            sheet.lines.push_back({"ЧАЙ", "1", rub("1,2"), rub("1,2"), rub("2"), rub("2")});
        else
            sheet.lines.push_back({dishName(i), "9999", rub("98765,4321"), rub("987555555,99"), rub("222716,05"),
                                   rub("2226937769,95")});
        accounting += sheet.lines.back().summa;
        sale += sheet.lines.back().summa1;
    }
    sheet.totalAccounting = accounting.fixedText(2);
    sheet.totalSale = sale.fixedText(2);
    return sheet;
}

IssueInvoice issueInvoice(int lines, bool sparse)
{
    IssueInvoice invoice{.number = "РН00012", .date = Day, .receivingUnit = sparse ? "" : Unit50,
                         .throughWhom = sparse ? "" : Unit50, .total = {}, .lines = {}};
    Money total;
    for (int i = 1; i <= lines; ++i) {
        if (sparse)
            invoice.lines.push_back({"ЧАЙ", "кг", "0.002", "", rub("600"), rub("1,2")});
        else
            invoice.lines.push_back({productName(i), i % 2 ? "бут" : "кг", "1250.375", "1250",
                                     rub("4567,8912"), rub("5711577,84")});
        total += invoice.lines.back().sum;
    }
    invoice.total = total.fixedText(2);
    return invoice;
}

TechCardPrint techCard(int lines, bool sparse)
{
    QString technology = "-";
    if (!sparse) {
        technology.clear();
        while (technology.size() < 1200)
            technology += "ОБЖАРИТЬ ШАМПИНЬОНЫ, ЗАЛИТЬ ЖИРНЫМ БУЛЬОНОМ, ТУШИТЬ ДО МЯГКОСТИ. ";
        technology.truncate(1200);
    }
    TechCardPrint card{.number = "ТК00001", .date = Day, .dish = sparse ? "ЧАЙ" : dishName(1),
                       .recipeNumber = sparse ? "" : Number10, .yield = sparse ? "200" : "1250/75/50",
                       .technology = technology, .lines = {}};
    for (int i = 1; i <= lines; ++i)
        card.lines.push_back({.id = i, .name = sparse ? QString("ЧАЙ") : productName(i),
                              .gross = sparse ? "2" : "1250.375", .net = sparse ? "2" : "1249.99", .unit = "кг"});
    return card;
}

TransferAct transferAct(int lines, bool sparse)
{
    TransferAct act{.number = "АП00003", .date = Day, .handingOver = {}, .takingOver = {}, .lines = {}};
    if (!sparse) {
        act.handingOver = StaffEntry{Person, Position, Number10};
        act.takingOver = StaffEntry{Person, Position, Number10};
    }
    for (int i = 1; i <= lines; ++i) {
        if (sparse)
            act.lines.push_back({"ЧАЙ", "кг", "", "0.002", rub("600"), rub("1,2")});
        else
            act.lines.push_back({productName(i), i % 2 ? "бут" : "кг", "1250", "9999.999", rub("4567,8912"),
                                 rub("45678866,12")});
    }
    return act;
}

GoodsReport goodsReport(int entries, bool sparse)
{
    GoodsReport report;
    report.number = "ТО00012";
    report.date = Day;
    if (!sparse) {
        report.person = Person;
        report.staff = StaffEntry{Person, Position, Number10};
        const Money big = rub("987654321,98");
        report.figures = {big, big, big, big, big, big, big, big, entries * 2, "987654321,98", {}, {}, {}};
    }
    for (int i = 1; i <= entries; ++i) {
        const GoodsReportEntry entry{sparse ? "" : "13.12.2026", sparse ? "" : Number10,
                                     sparse ? Money() : rub("98765432,19")};
        report.receipts.push_back(entry);
        report.issues.push_back(entry);
    }
    return report;
}

const QString IncomingNumber = "ПН00007";

// An applied incoming invoice as its posting leaves it in the database.
void addIncomingInvoice(Database& db, int lines, bool sparse)
{
    const QString& number = IncomingNumber;
    db.createTable(invoices::incomingInvoice().lineTable(number));
    const QString insert = "INSERT INTO " + Database::docTable(number)
                           + " (name, ei, em, cena, kol, summa, kat, cenak, kolk) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    Money total;
    for (int i = 1; i <= lines; ++i) {
        const Money sum = sparse ? rub("1,2") : rub("5711577,84");
        db.execute(insert, {sparse ? QString("ЧАЙ") : productName(i), sparse ? "кг" : "бут", sparse ? "" : "1250",
                            sparse ? rub("600") : rub("4567,8912"), sparse ? "0.002" : "9999.999", sum,
                            QString("КОНДИТЕРСКИЕ"), rub("1"), QString("1")});
        total += sum;
    }
    const auto text = [sparse](const QString& value) { return sparse ? Value{} : Value{value}; };
    db.execute("INSERT INTO pnakl (date, vnum, poluchat, cherez, summa, num, otpr) VALUES (?, ?, ?, ?, ?, ?, ?)",
               {Day, number, text(Unit50), text(Unit50), total, sparse ? "1" : Number10, text(Organisation)});
}

// Stock lots: by the kilogram, by the piece and packaged with a leftover in kilograms.
void addStock(Database& db, int lots, bool sparse)
{
    for (int i = 1; i <= lots; ++i) {
        if (sparse)
            invoice_testing::addBatch(db, "ЧАЙ", "кг", {}, "600", "600", "0.002");
        else if (i % 3 == 0)
            invoice_testing::addBatch(db, productName(i), "бут", "1250", "5709,864", "4567,8912", "9999.999");
        else
            invoice_testing::addBatch(db, productName(i), i % 3 == 1 ? "кг" : "шт", {}, "4567,8912", "4567,8912",
                                      "9999.999");
    }
}

// The calculation card's sheet as it leaves the printer the fourth time: the card of column I
// with its whole form, then three later cards of the dish printed into columns II to IV.
std::vector<RecordedJob> calcCardSheetWithEveryColumn(bool sparse)
{
    std::vector<RecordedJob> jobs = printed([&](PrintJob& job) {
        printCalcCard(job, calcCard(sparse ? 1 : 27, sparse), FormMode::FilledMode, 0, Day);
    });
    for (int column : {18, 36, 54}) {
        const std::vector<RecordedJob> overlay = printed([&](PrintJob& job) {
            printCalcCard(job, calcCard(sparse ? 1 : 27, sparse), FormMode::ColumnOverlay, column, Day);
        });
        for (const RecordedJob& more : overlay)
            for (size_t p = 0; p < more.pages.size() && p < jobs.front().pages.size(); ++p) {
                auto& marks = jobs.front().pages[p].marks;
                marks.insert(marks.end(), more.pages[p].marks.begin(), more.pages[p].marks.end());
            }
    }
    return jobs;
}

// Two texts the layout of a form itself sets closer than a line of their size, which the
// form keeps: printed in the order given, the second on a lower row.
struct Stacked {
    QString first;
    QString second;
};

// The calculation card is a landscape sheet whose rows (1.7 % of its short side, 193 twips)
// are lower than a line of its size-10 labels (221 twips) and whose caption lines (1 %) are
// lower than a line at size 6: on consecutive rows the labels of the codes column, the
// organisation's line over the department's, and the approval's two lines reach a little
// into one another's line, and the word "подпись" runs letter by letter down its column at
// half a row. Most of these stay apart letter by letter; the organisation's descenders and
// the "о" over the "д" of "подпись" touch the letters under them, as the sheet's row height
// sets them.
std::vector<Stacked> calcCardStacks()
{
    std::vector<Stacked> stacks = {
        {"Унифицированная форма № ОП-1", "Утверждена постановлением Госкомстата России"},
        {"Утверждена постановлением Госкомстата России", "от 25.12.98 № 132"},
        {"Коды", "0330501"},
        {"Форма по ОКУД", "по ОКПО"},
        {"Организация", "Структурное подразделение"},
        {Organisation, "Структурное подразделение"},
        {Organisation, "наименование,адрес,телефон,факс"},
        {Organisation, Department},
        {"Номер блюда по сборнику рецептур,ТТК,СТП", "Вид операции"},
        {"УТВЕРЖДАЮ :", "Руководитель организации"},
    };
    const QString signature = "подпись";
    for (int i = 0; i + 1 < signature.size(); ++i)
        for (int j = i + 1; j < signature.size() && j <= i + 2; ++j)
            stacks.push_back({signature.mid(i, 1), signature.mid(j, 1)});
    return stacks;
}

struct PrintCase {
    std::string title;
    QStringView key;
    double pitch;  // the rows an overlap is reported in
    std::function<std::vector<RecordedJob>()> print;
    std::vector<Stacked> stacked = {};
};

void PrintTo(const PrintCase& c, std::ostream* out)
{
    *out << c.title;
}

class PrintedTexts : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintedTexts, NoTwoTextsStandOnOneAnother)
{
    const PrintCase& c = GetParam();
    const std::vector<RecordedJob> jobs = c.print();
    ASSERT_FALSE(jobs.empty());
    for (const RecordedJob& job : jobs) {
        ASSERT_FALSE(job.pages.empty());
        QStringList overlaps;
        for (const TextOverlap& overlap : overlappingTexts(job)) {
            const bool kept = std::any_of(c.stacked.begin(), c.stacked.end(), [&](const Stacked& stack) {
                return overlap.first.mark->text == stack.first && overlap.second.mark->text == stack.second;
            });
            if (!kept)
                overlaps << describeOverlap(job, overlap, c.pitch);
        }
        EXPECT_TRUE(overlaps.isEmpty()) << overlaps.size() << " overlap(s):\n" << overlaps.join("\n").toStdString();
    }
}

std::vector<PrintCase> cases()
{
    using namespace DocumentKeys;
    const auto db = [](const std::function<void(Database&)>& fill, const std::function<void(PrintJob&)>& print) {
        return [=] {
            Database database = invoice_testing::freshMainDatabase();
            fill(database);
            return printed(print, &database, IncomingNumber);
        };
    };
    const auto job = [](const std::function<void(PrintJob&)>& print) { return [=] { return printed(print); }; };
    std::vector<PrintCase> all = {
        // Blanks for filling in by hand.
        {"calc card blank", CalcCardBlank, BodyPitch17, job(PrintCalcCardBlank), calcCardStacks()},
        {"transfer act blank", TransferActBlank, BodyPitch17, job(PrintTransferActBlank)},
        {"requisition blank", RequisitionBlank, BodyPitch15, job(PrintRequisitionBlank)},
        {"withdrawal sheet blank", WithdrawalSheetBlank, BodyPitch15, job(PrintWithdrawalSheetBlank)},
        {"staff meal act blank", StaffMealActBlank, BodyPitch17, job(PrintStaffMealActBlank)},
        {"menu plan blank", MenuPlanBlank, BodyPitch17, job(PrintMenuPlanBlank)},
        {"tech card blank", TechCardBlank, BodyPitch15, job(PrintTechCardBlank)},
        {"goods report blank", GoodsReportBlank, BodyPitch17, job(PrintGoodsReportBlank)},
        {"issue invoice blank", IssueInvoiceBlank, BodyPitch15, job(PrintIssueInvoiceBlank)},
    };
    for (const bool sparse : {false, true}) {
        // A full document runs onto a further page; a sparse one has one line.
        const auto n = [sparse](int full) { return sparse ? 1 : full; };
        const std::string kind = sparse ? " sparse" : " filled";
        const auto title = [&](const char* name) { return name + kind; };
        std::vector<PrintCase> filled = {
            {title("calc card"), CalcCard, BodyPitch17,
             job([=](PrintJob& j) { printCalcCard(j, calcCard(n(40), sparse), FormMode::FilledMode, 0, Day); }),
             calcCardStacks()},
            {title("calc card columns"), CalcCardColumn, BodyPitch17,
             [=] { return calcCardSheetWithEveryColumn(sparse); }, calcCardStacks()},
            {title("menu plan"), MenuPlan, BodyPitch17, job([=](PrintJob& j) { printMenuPlan(j, menuPlan(n(35), sparse)); })},
            {title("shift goods report"), ShiftGoodsReport, BodyPitch17,
             job([=](PrintJob& j) { printGoodsReport(j, goodsReport(n(45), sparse)); })},
            {title("issue invoice"), DocumentKeys::IssueInvoice, BodyPitch15,
             job([=](PrintJob& j) { printIssueInvoice(j, issueInvoice(n(30), sparse)); })},
            {title("requisition"), Requisition, BodyPitch15,
             job([=](PrintJob& j) { printRequisition(j, requisition(n(45), sparse)); })},
            {title("tech card"), TechCard, BodyPitch15, job([=](PrintJob& j) { printTechCard(j, techCard(n(30), sparse)); })},
            {title("transfer act"), DocumentKeys::TransferAct, BodyPitch17,
             job([=](PrintJob& j) { printTransferAct(j, transferAct(n(40), sparse)); })},
            {title("incoming invoice duplicate"), IncomingInvoiceDuplicate, BodyPitch15,
             db([=](Database& d) { addIncomingInvoice(d, n(50), sparse); },
                PrintIncomingInvoiceDuplicate)},
            {title("stock comparison sheet"), StockComparisonSheet, BodyPitch15,
             db([=](Database& d) { addStock(d, n(60), sparse); }, PrintStockComparisonSheet)},
            {title("withdrawal sheet"), WithdrawalSheet, BodyPitch15,
             job([=](PrintJob& j) { printWithdrawalSheet(j, withdrawalSheet(n(30), sparse)); })},
        };
        all.insert(all.end(), filled.begin(), filled.end());
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryDocument, PrintedTexts, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<PrintCase>& info) {
                             std::string name = info.param.title;
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

}

// Every key the print dialog knows is printed above, its blank or its filled document.
TEST(PrintedTexts, CoverEveryDocumentKey)
{
    const std::vector<PrintCase> all = cases();
    for (QStringView key : DocumentKeys::All)
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const PrintCase& c) { return c.key == key; }))
            << key.toString().toStdString();
}
