/*
 * Adds a calculation card's dish to the menu plan being formed, or changes a plan line's portions
 * or deletes that line, for the plan window that opened it. The plan window fills the boxes and
 * hidden labels and calls openFor, which records the purpose and the plan number and shows only
 * that purpose's buttons. Each button then goes through store. It checks that the plan window
 * still shows the same plan and writes under carriedOut. It then reloads the plan's dish grid with
 * the written line passed along, and closes the dialog.
 */
#include "kitchen/form16.h"

#include "app/databases.h"
#include "app/document_windows.h"
#include "invoices/refusal_window.h"
#include "kitchen/form15.h"
#include "kitchen/menu_plan.h"
#include "store/database.h"

using namespace kitchen;
using invoices::showRefusal;

Form16::Form16()
{
    setBorderStyle(Border::FixedTool);
    setCaption(QStringLiteral("Добавление блюда   -     ©  Тарвела"));
    setTwipsSize(7380, 1800);

    const char* captions[] = { "Наименование блюда", "Рецептура №", "Выход готового блюда", "Количество порций",
        "Цена продажи блюда" };
    const int places[5][3]
        = { { 0, 120, 2295 }, { 120, 480, 1455 }, { 3000, 480, 2535 }, { 120, 840, 2175 }, { 3000, 840, 2295 } };
    for (int i = 0; i < 5; ++i) {
        Label2[i] = new Label(this, QString::fromUtf8(captions[i]));
        Label2[i]->place(places[i][0], places[i][1], places[i][2], 375);
        Label2[i]->setVbFont(QStringLiteral("Times New Roman"), 12);
    }
    Text1 = new TextBox(this);
    Text1->place(2280, 120, 4935, 285);
    Text2 = new TextBox(this);
    Text2->place(1560, 480, 1335, 285);
    Text3 = new TextBox(this);
    Text3->place(5760, 480, 1455, 285);
    Text4 = new TextBox(this);
    Text4->place(2280, 840, 615, 285);
    Text4->setAlignment(Qt::AlignCenter);
    Text4->setNumberLength(kMenuPortionsSize); // portions pasted longer are refused, never cut to others
    Text5 = new TextBox(this);
    Text5->place(5760, 840, 1455, 285);
    for (TextBox* box : { Text1, Text2, Text3, Text5 })
        box->setLocked(true);
    Label1 = new Label(this);
    Label1->place(120, 1320, 255, 255);
    Label1->setVisible(false);
    Label3 = new Label(this);
    Label3->place(600, 1320, 135, 255);
    Label3->setVisible(false);
    Command3 = new CommandButton(this, QStringLiteral("ИЗМЕНИТЬ"));
    Command3->place(240, 1320, 1695, 375);
    Command4 = new CommandButton(this, QStringLiteral("УДАЛИТЬ"));
    Command4->place(2040, 1320, 1695, 375);
    Command1 = new CommandButton(this, QStringLiteral("OK"));
    Command1->place(3960, 1320, 1455, 375);
    Command2 = new CommandButton(this, QStringLiteral("ОТМЕНА"));
    Command2->place(5520, 1320, 1695, 375);
    for (CommandButton* button : { Command1, Command2, Command3, Command4 })
        button->setVbFont(QStringLiteral("Times New Roman"), 9.75, true);

    Command2->setCancel(true);

    connect(Command1, &CommandButton::Click, this, &Form16::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &Form16::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &Form16::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &Form16::Command4_Click);
}

// Called on each pick, also when the dialog is already open, so the purpose, plan number and
// visible buttons follow the latest pick.
void Form16::openFor(Purpose purpose, const QString& planNumber)
{
    m_purpose = purpose;
    m_planNumber = planNumber;
    const bool adding = purpose == Purpose::AddDish;
    Command1->setVisible(adding);
    Command3->setVisible(!adding);
    Command4->setVisible(!adding);
    // The dish comes from the picked row; the portions are typed.
    Text4->setFocus();
}

// The write goes on only while the plan window exists and shows this plan by number. Adding also
// needs that plan to be still forming, while a line change needs only the plan to be shown.
// Otherwise the user gets the plan-gone refusal and the dialog closes.
bool Form16::planStillShown()
{
    const Form15* window = Forms::find<Form15>();
    if (window && !m_planNumber.isEmpty() && window->Text1->Text() == m_planNumber
        && (m_purpose == Purpose::ChangeLine || window->FormingDocument))
        return true;
    showRefusal(menuPlanGoneRefusal());
    Unload();
    return false;
}

// The line's id, as the plan window left it in the hidden Label1; a caption that is not a number
// gives 0.
qint64 Form16::pickedLineId() const
{
    return Label1->Caption().toLongLong();
}

// Nothing is written unless the plan is still shown. When carriedOut returns false, the dialog
// stays open, so the portions can be typed again.
template <class Write> void Form16::store(const QString& action, const invoices::LineWritten& written, Write&& write)
{
    if (!planStillShown())
        return;
    if (!carriedOut(action, write))
        return;
    // Taken by get rather than find because planStillShown has just found the window.
    Form15* window = Forms::get<Form15>();
    invoices::reloadLines(window->DataGrid1, 0, written, [&] {
        // Text1 is emptied and set back so that its change handler reads the plan and its dishes
        // anew.
        window->Text1->setText(QString());
        window->Text1->setText(m_planNumber);
    });
    Unload();
}

void Form16::Command1_Click()
{
    // Only the add purpose uses this button; in a change dialog the click does nothing.
    if (m_purpose != Purpose::AddDish)
        return;
    // A price text that does not parse becomes a default Money, while the portions go to
    // addMenuDish as typed.
    const MenuDish dish { Text1->Text(), Text2->Text(), Text3->Text(), Label1->Caption(), Label3->Caption(),
        Money::parse(Text5->Text()).value_or(Money()) };
    store(QStringLiteral("Добавление блюда"), invoices::LineWritten::added(),
        [&](Database& db) { return addMenuDish(db, m_planNumber, dish, Text4->Text()); });
}

void Form16::Command3_Click()
{
    if (m_purpose != Purpose::ChangeLine)
        return;
    // The same line id names the line to change and tells the reload which line was written.
    store(QStringLiteral("Изменение блюда"), invoices::LineWritten::changed(pickedLineId()),
        [&](Database& db) { return changeMenuDishPortions(db, m_planNumber, pickedLineId(), Text4->Text()); });
}

void Form16::Command4_Click()
{
    if (m_purpose != Purpose::ChangeLine)
        return;
    // The picked line is deleted by id, and the reload is told which line went.
    store(QStringLiteral("Удаление блюда"), invoices::LineWritten::deleted(pickedLineId()), [&](Database& db) { return deleteMenuDish(db, m_planNumber, pickedLineId()); });
}

void Form16::Command2_Click()
{
    Unload();
}
