/*
 * Builds the line dialog of an incoming invoice and writes the line it checks into the invoice
 * that Form7 showed when the dialog loaded. Form_Load takes that invoice number from Form7's
 * Label2. OK checks the typed line, makes sure Form7 still forms that same invoice, and stores the
 * converted line inside a store guard. It then rereads Form7's line grid so the new line becomes
 * current. Picking a unit turns the grams box on only for packaged units.
 */
#include "invoices/form8.h"

#include "app/databases.h"
#include "invoices/form7.h"
#include "invoices/grid_window.h"
#include "invoices/incoming_lines.h"
#include "invoices/invoice_document.h"
#include "invoices/refusal_window.h"
#include "invoices/units.h"
#include "store/database.h"
#include "store/product_groups.h"

using namespace invoices;

Form8::Form8()
{
    setBorderStyle(Border::FixedTool);
    setCaption(QStringLiteral("Строка накладной"));
    setTwipsGeometry(7215, 2205, 6045, 2325);

    const char* captions[]
        = { "Наименование", "Ед. измерения", "Масса ед. измер.(гр.)", "Цена.", "Количество", "Группа" };
    const int tops[] = { 120, 840, 1200, 1560, 1920, 480 };
    for (int i = 0; i < 6; ++i) {
        Label1[i] = new Label(this, QString::fromUtf8(captions[i]));
        Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label1[i]->setVbFont(QStringLiteral("Times New Roman"), 12);
        // The grams caption is the longest, so its label starts further left and is wider than the
        // others.
        if (i == 2)
            Label1[i]->place(-120, tops[i], 2535, 255);
        else
            Label1[i]->place(120, tops[i], 1695, 255);
    }
    Text1 = new TextBox(this);
    Text1->place(1920, 120, 3975, 285);
    Text1->setMaxLength(30);
    Text1->setUpperCaseTyping(true);
    Combo2 = new ComboBox(this);
    Combo2->place(1920, 480, 3975, 315);
    for (const QString& group : ProductGroups::groups())
        Combo2->AddItem(group);
    Combo1 = new ComboBox(this);
    Combo1->place(2520, 840, 975, 315);
    for (const char* unit : { "шт", "бан", "бут", "уп", "кг" })
        Combo1->AddItem(QString::fromUtf8(unit));
    Text2 = new TextBox(this);
    Text2->place(2520, 1200, 975, 285);
    Text3 = new TextBox(this);
    Text3->place(1920, 1560, 975, 285);
    Text4 = new TextBox(this);
    Text4->place(1920, 1920, 975, 285);
    // The grams and the quantity stop where their fields end; one pasted longer is refused at OK,
    // never cut to another number. The price is kept as an amount, not as text: one too large
    // for it is refused at OK by its size.
    Text2->setNumberLength(kPackageGramsSize);
    Text4->setNumberLength(kReceivedQuantitySize);
    Command1 = new CommandButton(this, QStringLiteral("OK"));
    Command1->place(3000, 1800, 1455, 375);
    Command2 = new CommandButton(this, QStringLiteral("ОТМЕНА"));
    Command2->place(4560, 1800, 1455, 375);
    for (CommandButton* button : { Command1, Command2 })
        button->setVbFont(QStringLiteral("Times New Roman"), 9.75, true);

    Command2->setCancel(true);

    connect(Combo1, &ComboBox::Click, this, &Form8::Combo1_Click);
    connect(Command1, &CommandButton::Click, this, &Form8::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &Form8::Command2_Click);
}

void Form8::Form_Load()
{
    // The number is read once, at load. A later change of the invoice Form7 shows does not
    // redirect this dialog, and OK compares against this number.
    m_invoiceNumber = Forms::get<Form7>()->Label2->Caption();
    // With no unit picked yet, the grams box starts off. Combo1_Click turns it on once a packaged
    // unit is chosen.
    if (Combo1->ListIndex() < 0)
        Text2->setEnabled(false);
}

void Form8::Combo1_Click()
{
    Text2->setEnabled(isPackagedUnit(Combo1->Text()));
}

void Form8::Command1_Click()
{
    const IncomingLineEntry entry { Text1->Text(), Combo2->Text(), Combo1->Text(), Text2->Text(), Text3->Text(),
        Text4->Text() };
    if (auto refusal = checkIncomingLine(entry)) {
        showRefusal(*refusal);
        return;
    }
    Form7* window = Forms::find<Form7>();
    // If Form7 is closed, no longer forming, or showing another invoice, the line is refused and
    // the dialog closes rather than write into an invoice the user no longer sees.
    if (!window || window->DraftClosed || window->Label2->Caption() != m_invoiceNumber) {
        showRefusal(invoiceGoneRefusal());
        Unload();
        return;
    }
    Outcome refused;
    // When the guarded write reports failure, the dialog stays open with its boxes as typed, so OK
    // can be pressed again.
    if (!storeGuarded(QStringLiteral("Добавление строки"), [&] {
            Database& db = mainDatabase();
            refused = addIncomingLine(db, m_invoiceNumber, convertIncomingLine(entry));
        }))
        return;
    // A refusal from addIncomingLine, such as an invoice total past the largest amount, also keeps
    // the dialog open.
    if (refused) {
        showRefusal(*refused);
        return;
    }
    // Clearing Label2 and setting it back changes its caption, so Form7's Label2_Change shows the
    // invoice anew. reloadLines then makes current the row whose id in column 0 the grid did not
    // hold before.
    reloadLines(window->DataGrid2, 0, LineWritten::added(), [&] {
        window->Label2->setCaption(QString());
        window->Label2->setCaption(m_invoiceNumber);
    });
    Unload();
}

void Form8::Command2_Click()
{
    Unload();
}
