#include "print/forms/op14.h"

#include "platform/msgbox.h"
#include "print/dispatcher.h"
#include "print/words.h"
#include "store/recordset.h"

namespace {

using RowRule = PrintJob::RowRule;

// The head of the table: column 1 carries no caption, the row captions of the
// body stand in it. The caption of column 5 is centred as if it had no blank
// before its hyphen.
const std::vector<CaptionRow>& reportColumnCaptions()
{
    static const std::vector<CaptionRow> rows = {
        {.rules = {},
         .borders = {19, 34, 50, 61, 90},
         .captions = {{19, 34, "Оборот по ценам фак-"},
                      {34, 50, "Документ"},
                      {50, 61, "стоимость по -", "стоимость по-"},
                      {61, 90, "В том числе стоимость р.к."},
                      {90, 96, "отметки"}}},
        {.rules = {{34, 50}, {61, 90}},
         .borders = GoodsReportColumns().inner,
         .captions = {{19, 34, "тической реализации"},
                      {34, 42, "дата"},
                      {42, 50, "номер"},
                      {50, 61, "учетн ценам р.к."},
                      {61, 72, "продукты"},
                      {72, 78, "специи"},
                      {78, 84, "тара"},
                      {84, 90, "ст-тара"},
                      {90, 96, "бухгалт."}}},
    };
    return rows;
}

// Rows at the body pitch: 58 begin on the printable area. No entry is printed
// below row 57, so that the rule under it still lies on the page.
constexpr int LastRow = 58;
constexpr int LastEntryRow = 57;
// The rows of each section on the form, filled up with empty rows.
constexpr int ReceiptRows = 30;
constexpr int IssueRows = 25;
// What closes each section, from its first row to its last mark: the front's
// two totals and the rule under them; the back's issue total, the four
// closing rows, the attachments, the signatures and the footer.
constexpr int FrontClosingRows = 3;
constexpr int BackClosingRows = 26;

// The values of a row: the date and number of a document, the amount at
// accounting prices.
constexpr double DateX = 34.5;
constexpr double NumberX = 42.5;
constexpr double AmountX = 50.5;

class GoodsReportDrawing {
public:
    GoodsReportDrawing(PrintJob& job, const GoodsReport* report)
        : job(job), report(report)
    {
    }

    void draw()
    {
        TwoSidedNotice(job);
        job.JobSetup(unifiedJobValues(UnifiedForm::Op14));
        UnifiedHeaderValues values;
        if (report) {
            values.organisation = job.inputs().organisation;
            values.department = job.inputs().department;
            values.number = report->number;
            values.date = report->date;
        }
        drawUnifiedHeader(job, UnifiedForm::Op14, report ? FormMode::FilledMode : FormMode::BlankMode, values);
        responsiblePerson();
        job.FS(8);
        job.Bold(true);
        job.nextRow();
        columnHeader();

        const shift::ShiftFigures* f = report ? &report->figures : nullptr;
        totalRow(QStringLiteral("I.Остаток на нач. дня"), f ? &f->opening : nullptr, false);
        section(QStringLiteral("II. Приход"), report ? &report->receipts : nullptr, ReceiptRows, FrontClosingRows);
        totalRow(QStringLiteral("Итого по приходу"), f ? &f->receipts : nullptr);
        totalRow(QStringLiteral("Итого с остатком"), f ? &f->withOpening : nullptr);

        // The back of the sheet begins on a page of its own with the total carried over.
        turnPage();
        totalRow(QStringLiteral("Итого с остатком"), f ? &f->withOpening : nullptr);
        section(QStringLiteral("III. Расход"), report ? &report->issues : nullptr, IssueRows, BackClosingRows);
        totalRow(QStringLiteral("Итого по расходу"), f ? &f->issues : nullptr);
        totalRow(QStringLiteral("IV.Остаток на кон. дня"), f ? &f->bookClosing : nullptr);
        totalRow(QStringLiteral("Фактический остаток"), f ? &f->actualClosing : nullptr);
        totalRow(QStringLiteral("Излишки"), f ? &f->surplus : nullptr);
        totalRow(QStringLiteral("Недостача"), f ? &f->shortage : nullptr);
        job.nextRow();
        job.Bold(false);
        job.FS(10);
        attachmentsAndSignatures();
        job.PrintFooter();
        job.EndDoc();
    }

private:
    // Rows 15 and 16: the person with position and personnel number.
    void responsiblePerson()
    {
        job.nextRow();
        job.rule(87, 96);
        job.borders({87, 96});
        job.L(4, QStringLiteral("Материально ответственное лицо"));
        const QString personnelNumberLabel = QStringLiteral("Табельный номер");
        if (report) {
            if (report->staff)
                job.FitL(30, 48, report->staff->position);
            // A long name keeps clear of the label after its line.
            if (!report->person.isEmpty())
                job.FitL(49, 86 - double(Printer::instance().TextWidth(personnelNumberLabel)) / job.state.UnitX - 0.5,
                         report->person);
            if (report->staff)
                job.FitC(87, 96, report->staff->personnelNumber);
        }
        job.R(86, personnelNumberLabel);
        job.nextRow();
        job.rule(29, 45);
        job.rule(48, 73);
        job.rule(87, 96);
        job.RuleCaption(29, 45, QStringLiteral("должность"));
        job.C(48, 73, QStringLiteral("Фамилия И. О."));
    }

    // The head is drawn with the pen in force (the header's 3 on the front,
    // 1 on the other pages) and leaves the thin pen of the rows.
    void columnHeader()
    {
        job.ColumnHeader(GoodsReportColumns(), reportColumnCaptions());
        job.DW(1);
        underHead = true;
    }

    // The back side and every further page name the report they belong to.
    void turnPage()
    {
        job.ContinuationPage(
            PrintJob::DocumentNamed(QStringLiteral("Ведомость учета движения продуктов и тары на кухне"),
                                    report ? report->number : QString(), report ? report->date : Date()),
            8);
        columnHeader();
    }

    void strikeOut(int lastColumn)
    {
        for (int column = 2; column <= lastColumn; ++column) {
            const Span cell = GoodsReportColumns().column(column);
            job.C(cell.a, cell.b, QStringLiteral("X"));
        }
    }

    // A row of the table's totals and balances: its caption, the marks over
    // the turnover and the document's date and number (the opening balance
    // only over the turnover), and the amount.
    void totalRow(const QString& caption, const Money* amount, bool documentStruckOut = true)
    {
        job.BodyRow(GoodsReportColumns(), [&] {
            job.L(4, caption);
            strikeOut(documentStruckOut ? 4 : 2);
            if (amount)
                job.FitL(AmountX, 61, amount->format00());
        });
        underHead = false;
    }

    // One section of journal entries: its caption in the open first column
    // (on a row of its own on the blank), every entry in journal order, empty
    // rows to the section's size. A page that the entries fill, or under
    // whose last entry the rows that close the section do not fit, is closed
    // by a rule across the table; the entries, or the closing rows, go on
    // under the head of the next page.
    void section(const QString& caption, const std::vector<GoodsReportEntry>* entries, int rows, int closingRows)
    {
        const ColumnGrid& grid = GoodsReportColumns();
        const auto mark = [&] { strikeOut(2); };
        if (!entries) {
            job.BodyRow(grid, [&] {
                job.L(4, caption);
                mark();
            }, RowRule::FirstColumnOpen);
            job.PaddingRows(rows, grid, mark, RowRule::FirstColumnOpen);
        } else {
            const int count = int(entries->size());
            const int padding = std::max(0, rows - count);
            for (int k = 0; k < count; ++k) {
                const GoodsReportEntry& entry = (*entries)[size_t(k)];
                const bool last = k == count - 1;
                const bool pageEnds = job.row() >= LastEntryRow || (last && job.row() + padding + closingRows > LastRow);
                job.BodyRow(grid, [&] {
                    if (k == 0)
                        job.L(4, caption);
                    mark();
                    job.FitL(DateX, 42, entry.date);
                    job.FitL(NumberX, 50, entry.number);
                    job.FitL(AmountX, 61, entry.sum.format00());
                }, pageEnds ? RowRule::Across : RowRule::FirstColumnOpen);
                underHead = false;
                if (pageEnds)
                    turnPage();
            }
            job.PaddingRows(padding, grid, mark, RowRule::FirstColumnOpen);
            if (padding > 0)
                underHead = false;
        }
        // Column 1 closes under the section, unless the section ended with its page.
        if (!underHead)
            job.rule(grid.left, grid.column(1).b);
    }

    void workersLines()
    {
        job.rule(14, 54);
        job.rule(56, 96);
        job.RuleCaption(14, 54, QStringLiteral("фамилия, и., о."));
        job.C(56, 96, QStringLiteral("фамилия, и., о."));
    }

    void label(const QString& text)
    {
        job.nextRow();
        job.FS(10);
        job.L(4, text);
    }

    void attachmentsAndSignatures()
    {
        job.L(4, QStringLiteral("Приложение :"));
        job.R(96, QStringLiteral("документов"));
        if (report)
            job.FitL(16, 86, AttachedCountInWords(int(report->receipts.size() + report->issues.size())));
        job.nextRow();
        job.rule(15, 86);
        job.RuleCaption(15, 86, QStringLiteral("количество прописью"));

        label(QStringLiteral("Материально ответственное лицо"));
        job.nextRow();
        job.rule(30, 50);
        job.RuleCaption(30, 50, QStringLiteral("подпись"));

        label(QStringLiteral("Работники :"));
        job.nextRow();
        workersLines();
        job.nextRow(2);
        workersLines();
        job.nextRow(2);
        workersLines();

        label(QStringLiteral("Ведомость с документами принял и проверил"));
        job.nextRow();
        job.rule(40, 55);
        job.rule(57, 69);
        job.rule(71, 96);
        job.RuleCaption(40, 55, QStringLiteral("должность"));
        job.C(57, 69, QStringLiteral("подпись"));
        job.C(71, 91, QStringLiteral("расшифровка подписи"));  // off the middle of its line, as on the form

        label(QStringLiteral("Решение руководителя "));
        job.nextRow();
        job.rule(21, 96);
        job.nextRow();
        job.rule(4, 96);
        job.nextRow();
        job.rule(4, 96);

        label(QStringLiteral("Руководитель"));
        job.nextRow();
        job.SignatureLines({15, 35}, {40, 55}, {60, 96});
    }

    PrintJob& job;
    const GoodsReport* report;
    // The last rows drawn are the head of a page: nothing of a section above them.
    bool underHead = false;
};

}

const ColumnGrid& GoodsReportColumns()
{
    static const ColumnGrid grid{.inner = {19, 34, 42, 50, 61, 72, 78, 84, 90}};
    return grid;
}

void loadJournalEntries(Database& database, const shift::ReportChoice& choice, GoodsReport& report)
{
    report.receipts.clear();
    report.issues.clear();
    for (Recordset entries = database.openRecordset(QStringLiteral("SELECT * FROM ") + shift::journalTableOf(choice)
                                                    + QStringLiteral(" ORDER BY id"));
         !entries.eof(); entries.MoveNext()) {
        const QString option = entries.text(QStringLiteral("option"));
        GoodsReportEntry entry{.date = displayText(entries.field(QStringLiteral("date"))),
                               .number = entries.text(QStringLiteral("vnum")),
                               .sum = entries.money(QStringLiteral("summa"))};
        if (option == shift::kReceipt)
            report.receipts.push_back(std::move(entry));
        else if (option == shift::kIssue)
            report.issues.push_back(std::move(entry));
    }
}

QString recordedGoodsReport(Database& database, const shift::ReportChoice& choice, const QString& person)
{
    return shift::recordedReport(database, choice) + u'\n' + person;
}

QString recordedGoodsReportNumber(const QString& recorded)
{
    return shift::recordedReportChoice(recorded.section(u'\n', 0, 0)).storedNumber;
}

std::optional<GoodsReport> loadGoodsReport(Database& database, const QString& recorded, const Date& today)
{
    const QString shown = recorded.section(u'\n', 0, 0);
    const shift::ReportChoice choice = shift::recordedReportChoice(shown);
    // The open shift is recorded with the report it follows: a close since the request changes that.
    if (shown.isEmpty() || shift::recordedReport(database, choice) != shown)
        return std::nullopt;
    std::optional<shift::ShiftFigures> figures = shift::shiftFigures(database, choice);
    if (!figures)
        return std::nullopt;
    GoodsReport report;
    report.number = choice.isOpenShift() ? QString() : figures->number;
    report.date = choice.isOpenShift() ? today : figures->date;
    report.person = recorded.section(u'\n', 1);
    report.staff = findStaff(database, report.person);
    report.figures = std::move(*figures);
    loadJournalEntries(database, choice, report);
    return report;
}

QString AttachedCountInWords(int count)
{
    QString amount = QString::number(count);
    const QString words = AmountInWords(amount);
    return words.left(words.indexOf(QStringLiteral("руб")));
}

void PrintGoodsReportBlank(PrintJob& job)
{
    GoodsReportDrawing(job, nullptr).draw();
}

void printGoodsReport(PrintJob& job, const GoodsReport& report)
{
    GoodsReportDrawing(job, &report).draw();
}

void printRecordedGoodsReport(PrintJob& job, Database& database, const QString& recorded)
{
    const std::optional<GoodsReport> report = loadGoodsReport(database, recorded, Date::today());
    if (!report) {
        MsgBox(QStringLiteral("Отчет закрыт или удален после того, как был отправлен на печать: "
                              "выберите отчет и отправьте его на печать снова."),
               vbOKOnly | vbExclamation, QStringLiteral("ОТМЕНА ОПЕРАЦИИ"));
        return;
    }
    printGoodsReport(job, *report);
}

void PrintShiftGoodsReport(PrintJob& job)
{
    printRecordedGoodsReport(job, job.database(), job.inputs().documentNumber);
}

void RegisterGoodsReport()
{
    registerRoutine(DocumentKeys::GoodsReportBlank, PrintGoodsReportBlank);
    registerRoutine(DocumentKeys::ShiftGoodsReport, PrintShiftGoodsReport);
}
