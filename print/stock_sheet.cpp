#include "print/stock_sheet.h"

#include "invoices/units.h"
#include "platform/msgbox.h"
#include "print/dispatcher.h"
#include "print/page_model.h"
#include "store/database.h"
#include "store/date.h"
#include "store/decimal.h"
#include "store/recordset.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace StockSheet {
namespace {

// Price times quantity rounded half to even to the kopeck, from the exact product.
Money valueOf(Money price, const Quantity& quantity)
{
    constexpr std::int64_t productPerKopeck = 100000000; // 10^4 (money) * 10^6 (quantity) / 10^2
    const auto kopecks = Decimal::mulDivHalfEven(price.raw(), quantity.raw(), productPerKopeck);
    if (!kopecks || std::abs(*kopecks) > std::numeric_limits<std::int64_t>::max() / 100)
        throw std::overflow_error("стоимость партии вне допустимых пределов");
    return Money::fromRaw(*kopecks * 100);
}

// Rounded half to even to five decimals.
Quantity roundedTo5(const Quantity& quantity)
{
    return Quantity::fromRaw(*Decimal::mulDivHalfEven(quantity.raw(), 1, 10) * 10);
}

} // namespace

std::vector<Line> linesOf(const Lot& lot)
{
    const Quantity onHand = lot.onHand();
    const Quantity packageKg = Quantity::fromDecimalText(lot.grams).dividedBy(Quantity::fromInt(1000));
    const QString kg = QStringLiteral("кг");
    const QString onHandShown = DecimalText::withComma(lot.onHandText);

    if (!invoices::isPackagedUnit(lot.unit))
        return {
            {true, lot.unit, std::nullopt, lot.unitPrice, onHandShown + ' ' + lot.unit, valueOf(lot.kgPrice, onHand)}};

    // A packaged lot without a package mass cannot be counted in packages:
    // it is shown by its kilograms at the price per kilogram.
    if (packageKg <= Quantity())
        return {{true, kg, std::nullopt, lot.kgPrice, onHandShown + ' ' + kg, valueOf(lot.kgPrice, onHand)}};

    const PackSplit split = splitPackaged(onHand, packageKg);
    const Money wholeSum = valueOf(lot.unitPrice, Quantity::fromInt(split.wholeUnits));
    const QString wholeText = QString::number(split.wholeUnits) + ' ' + lot.unit;
    const Quantity shown = roundedTo5(split.leftover);
    if (shown <= Quantity())
        return {{true, lot.unit, packageKg, lot.unitPrice, wholeText, wholeSum}};
    return {{true, lot.unit, packageKg, lot.unitPrice, wholeText + QStringLiteral("   +"), wholeSum},
            {false, kg, std::nullopt, lot.kgPrice, shown.displayText() + ' ' + kg,
             valueOf(lot.kgPrice, split.leftover)}};
}

std::vector<Lot> readStock(Database& db)
{
    return invoices::readStockLots(db);
}

} // namespace StockSheet

namespace {

// The nine columns: number, product, unit, package mass, price, quantity and
// value by the books, quantity and value found by counting.
const ColumnGrid SheetGrid{4, 96, {7, 37, 43, 48, 56, 68, 76, 88}};

// Lots begin above this row: once the table has reached it, the page ends
// before the next lot (a two-row lot begun on the row above takes it too).
constexpr int PageEndRow = 59;

// The column head from the row of its top rule (4 on the first page, 2 on the
// others); the first lot of the page stands on the row of its thick rule.
void ColumnHead(PrintJob& job, int top)
{
    job.rule(4, 96, top);
    job.FS(9);
    job.borders({7, 37, 48, 56, 76}, top, top + 1);
    job.C(4, 7, QStringLiteral("№"), top);
    job.C(7, 37, QStringLiteral("Наименование продуктов"), top);
    job.C(37, 48, QStringLiteral("Ед. измерения"), top);
    job.C(48, 56, QStringLiteral("Цена"), top);
    job.C(56, 76, QStringLiteral("По данным учета"), top);
    job.C(76, 96, QStringLiteral("По фактич. остаткам"), top);

    const int lower = top + 1;
    job.rule(37, 48, lower);
    job.rule(56, 96, lower);
    job.borders(SheetGrid.inner, lower, lower + 1);
    job.C(4, 7, QStringLiteral("п/п"), lower);
    job.C(37, 43, QStringLiteral("наимен."), lower);
    job.C(43, 48, QStringLiteral("масса"), lower);
    job.C(48, 56, QStringLiteral("р.к."), lower);
    job.C(56, 68, QStringLiteral("количество"), lower);
    job.C(68, 76, QStringLiteral("сумма р.к."), lower);
    job.C(76, 88, QStringLiteral("количество"), lower);
    job.C(88, 96, QStringLiteral("сумма р.к."), lower);

    job.setRow(lower + 1);
    job.DW(5);
    job.rule(4, 96);
    job.DW(2);
    job.Bold(false);
}

// A total row left of the value columns ("ИТОГО", "ВСЕГО ПО ВЕДОМОСТИ") and
// the thick rule under it.
void TotalRow(PrintJob& job, const QString& label, Money amount)
{
    job.borders({56, 68, 76, 88}, job.row(), job.row() + 1);
    job.Bold(true);
    job.FS(10);
    job.R(55, label);
    job.FitL(69, 76, amount.fixedText(2));
    job.nextRow();
    job.DW(5);
    job.rule(56, 96);
    job.DW(2);
}

void PageNumber(PrintJob& job)
{
    job.CPage(QStringLiteral("Стр. ") + QString::number(job.Page()));
}

// The rows of one lot from the current row on, closed by the rule across the table.
void LotRows(PrintJob& job, int number, const StockSheet::Lot& lot, RunningTotals& totals)
{
    job.FS(9);
    for (const StockSheet::Line& line : StockSheet::linesOf(lot)) {
        job.borders(SheetGrid.inner, job.row(), job.row() + 1);
        if (line.first) {
            job.FitC(4, 7, Num(number));
            job.FitL(8, 37, lot.name);
        }
        job.FitC(37, 43, line.unit);
        if (line.packageKg)
            job.FitC(43, 48, Num(line.packageKg->toDouble()));
        // The price prints with its parts of a kopeck, so that quantity times price gives the
        // value beside it.
        job.FitL(49, 56, line.price.priceText());
        job.FitL(57, 68, line.quantity);
        job.FitL(69, 76, line.sum.fixedText(2));
        totals.add(line.sum);
        job.nextRow();
    }
    job.rule(4, 96);
}

} // namespace

void PrintStockComparisonSheet(PrintJob& job)
{
    const std::vector<StockSheet::Lot> lots = StockSheet::readStock(job.database());
    if (lots.empty()) {
        MsgBox(QStringLiteral("В базе нет ни одной записи"), vbOKOnly | vbExclamation,
               QStringLiteral("ОТМЕНА ОПЕРАЦИИ"));
        return;
    }

    job.JobSetup({.bold = true, .fontSize = 12, .drawWidth = 2, .form = {}, .bodyPitch = BodyPitch15, .firstRow = 2});
    const QString day = Date::today().text();
    job.CPage(QStringLiteral("СЛИЧИТЕЛЬНАЯ  ВЕДОМОСТЬ  (кладовая) на  ") + day);
    ColumnHead(job, job.row() + 2);

    RunningTotals totals;
    int number = 0;
    for (const StockSheet::Lot& lot : lots) {
        if (job.row() >= PageEndRow) {
            TotalRow(job, QStringLiteral("ИТОГО"), totals.PageTotal);
            job.nextRow(2);
            PageNumber(job);
            totals.pageTurned();
            job.PageBreak();
            // A loose sheet names its document.
            job.Bold(false);
            job.FS(9);
            job.ContinuationHeading(QStringLiteral("Сличительная ведомость (кладовая) на ") + day);
            job.Bold(true); // the head continues in the bold of the page before
            ColumnHead(job, job.row());
        }
        LotRows(job, ++number, lot, totals);
    }

    if (job.row() < PageEndRow)
        job.PaddingRows(PageEndRow - job.row(), SheetGrid);
    TotalRow(job, QStringLiteral("ИТОГО"), totals.PageTotal);
    TotalRow(job, QStringLiteral("ВСЕГО ПО ВЕДОМОСТИ"), totals.DocumentTotal);
    job.nextRow();
    PageNumber(job);
    job.PrintFooter();
    job.EndDoc();
}

void RegisterStockComparisonSheet()
{
    registerDatabaseRoutine(DocumentKeys::StockComparisonSheet, PrintStockComparisonSheet);
}
