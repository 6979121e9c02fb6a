#pragma once
// The header block that opens every unified catering form (ОП-1 … ОП-21): the
// three form caption lines, the codes box with the form's ОКУД code, the
// organisation, department and (on some forms) receiving-unit lines, the
// number-and-date box with the document's title, and the title lines under it.
// ОП-2 and ОП-21 also carry the approval block at the right, beside the
// number-and-date box.
//
// One parameterised drawing step serves every form: the table of
// UnifiedHeaderLayout values below gives each form's rows, cells and fonts.
// A blank and its filled twin draw the same marks; the filled form adds its
// values (UnifiedHeaderValues) in between.

#include "print/page_model.h"
#include "store/date.h"

#include <QString>
#include <optional>
#include <vector>

enum class UnifiedForm { Op1, Op2, Op3, Op4, Op6, Op14, Op18, Op21 };

// Every printed form has one layout, drawn empty for filling in by hand or
// with one document's values at the same positions. The calculation card also
// prints a later card's values alone into a further column of a sheet printed
// before (ColumnOverlay).
enum class FormMode { BlankMode, FilledMode, ColumnOverlay };

// A line of text under the title, bold at size 10.
struct TitleLine {
    double row = 0;            // may carry a half-row offset (16.5)
    bool rightAligned = true;  // R x, else L x
    double x = 0;
    QString text;
    // The menu plan's date line: the blank prints its template (with the quote
    // character), the filled form its date from where the template begins.
    bool dateLine = false;
};

struct UnifiedHeaderLayout {
    QString formCode;  // "ОП-4"
    QString okud;      // "0330504"
    double bodyPitch = BodyPitch15;
    // ОП-1, the calculation card: landscape, caption lines on rows 3 to 5, a
    // codes box of one-row cells beside the organisation, department and dish
    // lines, and a number-and-date box on half rows.
    bool calculationCard = false;
    // ОП-3, ОП-4, ОП-6: the receiving unit's line under the department's,
    // which takes the codes box's last two cells two rows further down.
    bool receivingUnitLine = false;
    // ОП-2, ОП-21: first row of the approval block at the right; 0 when none.
    int approvalRow = 0;

    // Number-and-date box: label row, cell row, then its bottom rule.
    int boxLabelRow = 13;
    NumberDateBox box{40, 51, 55, 59, 65};
    // The title on the cell row, bold, right-aligned left of the box.
    QString title;
    double titleRight = 37;
    float titleFontSize = 13;
    // ОП-4: the second title line and the form's own rows follow right under the box, so a
    // title taller than its row rises to end within it rather than push them down.
    bool titleWithinRow = false;

    // Filled values of the box: size, and where they come relative to the
    // cell row's borders (each form's own drawing order).
    float valueFontSize = 9;
    // ОП-6: the year printed as a number, placed by its digits (" 2007 ").
    bool yearAsNumber = false;
    bool valuesBeforeBorders = false;
    bool boldAfterValues = false;     // the title lines that follow are bold
    bool regularAfterTitle = false;   // ОП-3: bold off and size 10 right after the title

    std::vector<TitleLine> titleLines;

    // State handed on to the form's own rows: PrintRow, bold, and the font
    // size (0: as the box left it).
    int rowAfter = 15;
    bool boldAfter = false;
    float fontSizeAfter = 10;
};

// The layout of one form's header.
const UnifiedHeaderLayout& unifiedHeaderLayout(UnifiedForm form);

// The job set-up of a unified form: size 6, draw width 1, italic off, the
// form's three caption lines and then its body pitch.
JobValues unifiedJobValues(UnifiedForm form);

// What a filled form prints into the header's slots. An empty text prints
// nothing; a date that is not set leaves the date cells empty.
struct UnifiedHeaderValues {
    QString organisation;
    QString department;
    QString receivingUnit;
    QString dish;          // ОП-1: the dish's name and its recipe number
    QString recipeNumber;
    QString number;
    std::optional<Date> date;
    // ОП-2: the menu date line printed in place of the blank's template, which
    // still fixes where the line starts.
    QString dateLine;
};

// Draws the header of `form` on the job that JobSetup has just prepared with
// unifiedJobValues(form) (the caption lines printed, the body pitch in force,
// size 6, draw width 1). Leaves PrintRow, the
// font and the draw width as the layout's "after" values say; RowPitch is
// the form's body pitch.
void drawUnifiedHeader(PrintJob& job, UnifiedForm form, FormMode mode,
                       const UnifiedHeaderValues& values = {});

// The approval of the head of the organisation at the right of a document's
// header, rows a to a+7 between 70 and 96: "УТВЕРЖДАЮ :", "Руководитель", the
// lines for the position, the signature and the name, and the date line with
// its two quote characters; always left for writing by hand. Regular texts at
// FS 10 (captions FS 6), rules at the DrawWidth in force; the font is as
// before afterwards and PrintRow does not move.
void ApprovalBlock(PrintJob& job, int a);
