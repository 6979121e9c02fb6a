#pragma once
// The menu plan on the unified form ОП-2: blank for filling in by hand, or
// filled from one menu plan with or without the dishes' prices. The unified
// header with the approval block and the menu date, the eight-column table of
// dishes at thirty a page with the head repeated on every later page, a page
// total under each page and the document's total under the last one, and the
// production manager's signature.

#include "invoices/refusal.h"
#include "print/forms/unified_header.h"
#include "store/database.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// One dish of a menu plan as its line table keeps it.
struct MenuPlanLine {
    QString name;
    QString numttk;  // the recipe number
    QString vihod;   // the yield of one portion in grams, as typed
    QString col;     // the portions, as typed
    Money cena;
    Money summa;
};

// What the filled form prints of one menu plan.
struct MenuPlanPrint {
    QString number;    // "ПМ00012"
    Date made;         // the day the plan was drawn up; unset leaves the date cells empty
    Date menuDate;     // the day the menu is for
    QString author;    // "Составил"
    bool withoutPrices = false;
    std::vector<MenuPlanLine> lines;  // in the order of entry
};

// The lines of the plan of this number in the order of entry; none when the
// plan has no line table.
std::vector<MenuPlanLine> loadMenuPlanLines(Database& database, const QString& number);

// What the menu plan window shows of its plan when the print is asked for.
struct MenuPlanWindowValues {
    QString made;      // "Дата составления", dd.mm.yyyy
    QString menuDate;  // "Меню на (дата)", dd.mm.yyyy, editable
    QString author;    // "Составил"
    bool withoutPrices = false;
};

// The plan to print, or the refusal that stops the print before the job
// begins: a menu date that is missing or is not a day, a plan without dishes.
struct MenuPlanGathering {
    std::optional<MenuPlanPrint> plan;
    invoices::Outcome refusal;
};
MenuPlanGathering gatherMenuPlan(Database& database, const QString& number, const MenuPlanWindowValues& window);

// The table of the form: eight columns between 4 and 96, open at both sides.
const ColumnGrid& MenuPlanColumnGrid();

// The blank form, the print routine of the key "ПЛАН-МЕНЮ".
void PrintMenuPlanBlank(PrintJob& job);
// The filled form of one plan; the plan has at least one dish.
void printMenuPlan(PrintJob& job, const MenuPlanPrint& plan);
// Prints the plan of this number as the window shows it, or refuses it
// (refusePrint) before the job begins.
void printStoredMenuPlan(PrintJob& job, Database& database, const QString& number,
                         const MenuPlanWindowValues& window);

// The menu plan window hands the print the reading of its boxes while it is
// loaded (and an empty function when it unloads).
void setMenuPlanWindowReader(std::function<MenuPlanWindowValues()> reader);
// The print routine of the key "План-меню": the plan whose number the window
// showed when it asked for the print, with the window's boxes as they are now.
void PrintMenuPlan(PrintJob& job);
// Registers both routines with the print dialog.
void RegisterMenuPlan();
