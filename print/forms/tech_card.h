#pragma once
// The technological card of a dish: the recipe the kitchen cooks to and an
// inspector checks it against. One layout, printed blank for filling in by
// hand or filled from the card the technological cards window shows: the
// header with the approval block, the raw-material table (gross and net norms
// of 1, 10 and 100 portions), the yield, the short cooking technology and the
// signature of the person who drew the card up.
//
// The card fits one portrait page as a rule; a card with many products or a
// long technology text goes on over a second page, so that nothing runs off
// the paper.

#include "invoices/refusal.h"
#include "kitchen/tech_cards.h"
#include "print/forms/unified_header.h"
#include "store/database.h"
#include "store/date.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

// What the filled card prints.
struct TechCardPrint {
    QString number;        // "ТК00001"
    Date date;             // the day the card was begun
    QString dish;
    QString recipeNumber;  // "№ и год" in the collection of recipes
    QString yield;         // grams of one portion, as typed
    QString technology;    // "-" when the card has none
    // The products of one portion in the order of entry: gross and net grams
    // (pieces when the unit is exactly "шт") as DecimalText.
    std::vector<kitchen::TechCardLine> lines;
};

// The table of the card: nine columns between 4 and 96, open at both sides.
const ColumnGrid& TechCardColumnGrid();

// The technology text cut into printed lines between x 5 and 96. `width`
// gives a line's width in percent of the printable width in the font it is
// printed in. Paragraph breaks (CR LF, or LF alone) become one blank each. A
// text over 89 characters is cut at its first blank from the 88th character
// on, the blank printed on neither line, as long as the line so cut fits;
// otherwise (no such blank, or a line too wide) at the last blank that keeps
// the line within the width or, with none, after the last character that
// fits. The last line (possibly empty) is always there.
QStringList TechTextWrap(const QString& text, const std::function<double(const QString&)>& width);

// The blank card, the print routine of the key "Технологическая карта".
void PrintTechCardBlank(PrintJob& job);
// The filled card.
void printTechCard(PrintJob& job, const TechCardPrint& card);

// The boxes of the technological cards window as they stand when "ПЕЧАТЬ" is
// pressed, unsaved edits included.
struct TechCardWindowValues {
    QString date;          // "Дата составления", dd.mm.yyyy
    QString dish;
    QString recipeNumber;
    QString yield;
    QString technology;
};

// The card of this number as the window shows it, or the refusal that stops
// the print before the job begins ("Неверный формат даты !"). A card whose
// line table is missing fails.
std::variant<TechCardPrint, invoices::Refusal> gatherTechCard(Database& database, const QString& number,
                                                         const TechCardWindowValues& window);
// Prints the card of this number as the window shows it, or refuses it
// (refusePrint) before the job begins.
void printShownTechCard(PrintJob& job, Database& database, const QString& number,
                        const TechCardWindowValues& window);

// How the print routine reads the technological cards window's boxes: the
// window sets it when it loads and clears it when it unloads. Nothing set:
// the window is closed.
void setTechCardWindowReader(std::function<TechCardWindowValues()> reader);

// The print routine of the key "Технологическая карта №": the card whose
// number the window showed when it asked for the print, with the window's
// boxes as they stand.
void PrintTechCard(PrintJob& job);
// Registers both routines with the print dispatcher.
void RegisterTechCard();
