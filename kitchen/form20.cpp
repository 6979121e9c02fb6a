/*
 * The withdrawal sheet's line dialog, opened from the sheet window to write one line of the sheet
 * being formed. The window shows it and then calls openFor, which records the purpose, sheet
 * number and line id and shows either OK (add) or the change and delete buttons. Each write button
 * first checks the dialog's purpose, then hands its write to store. store confirms that the window
 * still forms the same sheet, runs the write, reloads the window's lines and totals, and closes
 * the dialog.
 */
#include "kitchen/form20.h"

#include "app/databases.h"
#include "app/document_windows.h"
#include "invoices/refusal_window.h"
#include "kitchen/form19.h"
#include "kitchen/withdrawal_sheet.h"

using namespace kitchen;
using invoices::showRefusal;

Form20::Form20()
{
    setBorderStyle(Border::FixedTool);
    setCaption(QStringLiteral("Редактирование заборного листа   -     ©  Тарвела"));
    setTwipsSize(8130, 2310);

    const struct {
        int index;
        const char* text;
        int left, top, width;
    } captions[] = { { 0, "Наименование блюда", 0, 0, 2295 }, { 1, "Цена по учетн. ценам", 0, 360, 2295 },
        { 2, "Цена по  ценам продажи", 3840, 360, 2655 }, { 4, "Калькуляционная карточка  №", 0, 720, 3255 },
        { 5, "Количество", 0, 1080, 1455 } };
    // The captions leave slot 3 unused, so it is set to null rather than left indeterminate.
    Label1[3] = nullptr;
    for (const auto& c : captions) {
        Label1[c.index] = new Label(this, QString::fromUtf8(c.text));
        Label1[c.index]->place(c.left, c.top, c.width, 255);
        Label1[c.index]->setVbFont(QStringLiteral("Times New Roman"), 12);
    }
    Text1 = new TextBox(this);
    Text1->place(2400, 0, 5535, 285);
    Text2 = new TextBox(this);
    Text2->place(2400, 360, 1335, 285);
    Text3 = new TextBox(this);
    Text3->place(6600, 360, 1335, 285);
    Text5 = new TextBox(this);
    Text5->place(3360, 720, 1335, 285);
    Text6 = new TextBox(this);
    Text6->place(2400, 1080, 855, 285);
    for (TextBox* box : { Text1, Text2, Text3, Text5 })
        box->setLocked(true);
    Text6->setNumberLength(kSheetPortionsSize); // portions pasted longer are refused, never cut to others
    for (TextBox* box : { Text2, Text3, Text5, Text6 })
        box->setAlignment(Qt::AlignCenter);
    Command3 = new CommandButton(this, QStringLiteral("ИЗМЕНИТЬ"));
    Command3->place(120, 1680, 2055, 375);
    Command4 = new CommandButton(this, QStringLiteral("УДАЛИТЬ"));
    Command4->place(2280, 1680, 2055, 375);
    Command1 = new CommandButton(this, QStringLiteral("OK"));
    Command1->place(4920, 1680, 1455, 375);
    Command2 = new CommandButton(this, QStringLiteral("ОТМЕНИТЬ"));
    Command2->place(6480, 1680, 1455, 375);
    for (CommandButton* button : { Command1, Command2, Command3, Command4 })
        button->setVbFont(QStringLiteral("Times New Roman"), 9.75, true);

    Command2->setCancel(true);

    connect(Command1, &CommandButton::Click, this, &Form20::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &Form20::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &Form20::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &Form20::Command4_Click);
}

// For adding, lineId stays 0; only the change and delete writes read it.
void Form20::openFor(Purpose purpose, const QString& sheetNumber, qint64 lineId)
{
    m_purpose = purpose;
    m_sheetNumber = sheetNumber;
    m_lineId = lineId;
    const bool adding = purpose == Purpose::AddDish;
    Command1->setVisible(adding);
    Command3->setVisible(!adding);
    Command4->setVisible(!adding);
    // The dish and its prices come from the picked row; the portions are typed.
    Text6->setFocus();
}

bool Form20::sheetStillFormed()
{
    const Form19* window = Forms::find<Form19>();
    // This fails if the window is closed or no longer forming, if openFor never ran (the number is
    // empty), or if the window now shows another sheet. For example, the user applied or cancelled
    // the sheet, or began a new one, while the dialog stayed open.
    if (window && window->FormingDocument && !m_sheetNumber.isEmpty() && window->Text1->Text() == m_sheetNumber)
        return true;
    showRefusal(sheetGoneRefusal());
    Unload();
    return false;
}

// Writes through `write`; on success the window shows the sheet's lines and totals anew and
// the dialog has done its work.
template <class Write> void Form20::store(const QString& action, const invoices::LineWritten& written, Write&& write)
{
    if (!sheetStillFormed())
        return;
    // On a failed write the dialog stays open with what was typed, and the grid is left as it was.
    if (!carriedOut(action, write))
        return;
    Form19* window = Forms::get<Form19>();
    // Column 0 of the line grid holds the line id that openFor received. Emptying the number first
    // makes LoadSheetLines return at once. Setting the number back then reads the sheet's lines
    // again and, while forming, its totals.
    invoices::reloadLines(window->DataGrid1, 0, written, [&] {
        window->Text1->setText(QString());
        window->Text1->setText(m_sheetNumber);
    });
    Unload();
}

void Form20::Command1_Click()
{
    // The buttons of the other purpose are hidden, and this check also stops any click that still
    // reaches the handler.
    if (m_purpose != Purpose::AddDish)
        return;
    // A price box that does not parse is stored as a default Money. The card number comes from
    // Text5 and the name from Text1.
    const SheetDish dish { Text5->Text(), Text1->Text(), Money::parse(Text2->Text()).value_or(Money()),
        Money::parse(Text3->Text()).value_or(Money()) };
    store(QStringLiteral("Добавление блюда"), invoices::LineWritten::added(),
        [&](Database& db) { return addSheetDish(db, m_sheetNumber, dish, Text6->Text()); });
}

void Form20::Command3_Click()
{
    if (m_purpose != Purpose::ChangeLine)
        return;
    // The portions are read from Text6 when the write runs, not when the click arrives.
    store(QStringLiteral("Изменение блюда"), invoices::LineWritten::changed(m_lineId),
        [&](Database& db) { return changeSheetDishPortions(db, m_sheetNumber, m_lineId, Text6->Text()); });
}

void Form20::Command4_Click()
{
    if (m_purpose != Purpose::ChangeLine)
        return;
    store(QStringLiteral("Удаление блюда"), invoices::LineWritten::deleted(m_lineId),
        [&](Database& db) { return deleteSheetDish(db, m_sheetNumber, m_lineId); });
}

void Form20::Command2_Click()
{
    Unload();
}
