/*
 * Reads what the kitchen windows show for a sheet, plan or card, each inside one transaction, so
 * the header and the lines come from the same state of the file. readWhole fills the number and
 * lines, then a lambda fills the header fields; readShownCard gives none when the card reader
 * finds nothing. The list helpers put a control back on the shown document without raising a pick.
 */
#include "kitchen/shown_documents_window.h"

#include "invoices/shown_document_window.h"
#include "kitchen/menu_plan.h"
#include "kitchen/withdrawal_sheet.h"
#include "store/recordset.h"

namespace kitchen {

namespace {

// Read under one hold of the file: the number, header, lines and totals shown are of one moment
// of it. `fill` reads what the document holds beside its lines.
template <class Shown, class Fill> Shown readWhole(Database& db, const QString& number, Fill fill)
{
    // The transaction is never committed; it is only held until hold goes out of scope, after the
    // returned value has been built.
    auto hold = db.transaction();
    Shown shown;
    shown.number = number;
    shown.lines = invoices::documentLines(db, number);
    fill(shown);
    return shown;
}

template <class Card, class Read>
std::optional<ShownCard<Card>> readShownCard(Database& db, const QString& number, Read read)
{
    auto hold = db.transaction();
    std::optional<Card> card = read(db, number);
    if (!card)
        return std::nullopt;
    return ShownCard<Card> { std::move(*card), invoices::documentLines(db, number) };
}

}

ShownSheet readShownSheet(Database& db, const QString& number, bool forming)
{
    return readWhole<ShownSheet>(db, number, [&](ShownSheet& sheet) {
        // If the header is gone, date, department and person stay empty, yet the lines and, for a
        // forming sheet, the line totals can still be filled.
        if (const std::optional<StoredSheetHeader> header = readWithdrawalSheetHeader(db, number)) {
            sheet.date = header->date.text();
            sheet.department = header->department;
            sheet.person = header->person;
            // A stored total that is absent leaves its field empty.
            if (header->costTotal)
                sheet.costTotal = header->costTotal->format00();
            if (header->saleTotal)
                sheet.saleTotal = header->saleTotal->format00();
        }
        // The totals of a sheet being formed are its lines'; the apply books them as shown.
        if (forming && sheet.lines) {
            // For a forming sheet, these line sums overwrite any stored totals read above.
            const SheetTotals totals = sheetTotals(db, number);
            sheet.costTotal = totals.cost.format00();
            sheet.saleTotal = totals.sale.format00();
        }
    });
}

ShownPlan readShownPlan(Database& db, const QString& number)
{
    return readWhole<ShownPlan>(db, number, [&](ShownPlan& plan) {
        const std::optional<MenuPlanHeader> header = readMenuPlanHeader(db, number);
        if (!header)
            return;
        plan.made = header->made.text();
        // The author is copied only together with a menu date, so the stored author of an
        // unapplied plan is not shown.
        if (header->menuDate) {
            plan.menuDate = header->menuDate->text();
            plan.author = header->author;
        }
    });
}

std::optional<ShownCard<TechCard>> readShownTechCard(Database& db, const QString& number)
{
    return readShownCard<TechCard>(db, number, readTechCard);
}

std::optional<ShownCard<CalcCard>> readShownCalcCard(Database& db, const QString& number)
{
    return readShownCard<CalcCard>(db, number, readCalcCard);
}

void keepEntryOf(ComboBox* list, const QString& number, QString (*numberOfEntry)(const QString&))
{
    int entry = -1;
    // The loop stops at the first matching entry; an empty number never matches, which leaves
    // entry at -1.
    for (int i = 0; i < list->ListCount() && entry < 0; ++i)
        if (!number.isEmpty() && numberOfEntry(list->List(i)) == number)
            entry = i;
    list->keepListIndex(entry);
}

void keepRowOf(DataGrid* list, int numberColumn, const QString& number)
{
    // An empty number skips the search. A negative row clears the selection rather than keeping a
    // pick.
    const int row = number.isEmpty() ? -1 : list->rowWithText(numberColumn, number);
    if (row >= 0)
        list->keepPickedRow(row);
    else
        list->clearSelection();
}

}
