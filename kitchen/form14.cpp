/*
 * Forms a calculation card from the technological card whose number the calculation card window
 * left in the hidden Label3, with the markup typed in Text4 and the rounding ticked in Check1. One
 * press of the form button writes the card under a store guard. A refusal is shown, and the dialog
 * stays open for another try unless stock is missing. A formed card is put into the calculation
 * card window, whose number and signal boxes are rewritten so that it shows the card anew; when
 * that window is not open, the cards signal is sent instead.
 */
#include "kitchen/form14.h"

#include "app/data_signals.h"
#include "app/databases.h"
#include "kitchen/calc_cards.h"
#include "kitchen/card_tables.h"
#include "invoices/refusal_window.h"
#include "kitchen/form13.h"

using namespace kitchen;

namespace {
const QString kFont = QStringLiteral("Times New Roman");
}

Form14::Form14()
{
    setBorderStyle(Border::FixedTool);
    setCaption(QStringLiteral("Создание карточки"));
    setTwipsSize(6630, 2070);

    const struct {
        const char* text;
        int left, top, width;
    } captions[] = { { "Наименование блюда", 120, 120, 2295 }, { "Номер рецептуры", 120, 480, 2295 },
        { "Выход гот. блюда", 3600, 480, 1815 }, { "Округление продажной цены до целых рублей", 120, 1200, 5295 },
        { "Наценка ( % )", 120, 840, 2295 } };
    for (int i = 0; i < 5; ++i) {
        Label1[i] = new Label(this, QString::fromUtf8(captions[i].text));
        Label1[i]->place(captions[i].left, captions[i].top, captions[i].width, 285);
        Label1[i]->setVbFont(kFont, 12);
    }
    Text1 = new TextBox(this);
    Text1->place(2520, 120, 3975, 285);
    Text2 = new TextBox(this);
    Text2->place(2520, 480, 975, 285);
    Text3 = new TextBox(this);
    Text3->place(5520, 480, 975, 285);
    for (TextBox* box : { Text1, Text2, Text3 })
        box->setLocked(true);
    Text4 = new TextBox(this);
    Text4->place(2520, 840, 975, 285);
    Text4->setNumberLength(kMarkupSize); // a markup pasted longer is refused, never cut to another
    Check1 = new CheckBox(this);
    Check1->place(5520, 1200, 255, 255);
    Label2 = new Label(this);
    Label2->place(4320, 840, 735, 255);
    Label3 = new Label(this);
    Label3->place(5160, 840, 735, 255);
    Label4 = new Label(this);
    Label4->place(6000, 960, 495, 255);
    for (Label* hidden : { Label2, Label3, Label4 })
        hidden->setVisible(false);
    Command1 = new CommandButton(this, QStringLiteral("ФОРМИРОВАТЬ  КАРТОЧКУ"));
    Command1->place(1080, 1560, 3255, 375);
    Command2 = new CommandButton(this, QStringLiteral("ОТМЕНА"));
    Command2->place(5040, 1560, 1455, 375);
    for (CommandButton* button : { Command1, Command2 })
        button->setVbFont(kFont, 9.75, true);

    // Escape presses ОТМЕНА, which only unloads the dialog.
    Command2->setCancel(true);
    // The dish, its recipe and yield come from the picked card; the markup is typed.
    Text4->setFocus();

    connect(Command1, &CommandButton::Click, this, &Form14::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &Form14::Command2_Click);
}

void Form14::Command1_Click()
{
    // Filled inside the guarded write with either a refusal or the stored card; when the guard
    // returns false, the click ends with nothing shown.
    std::variant<Refusal, CalcCard> formed;
    if (!invoices::storeGuarded(QStringLiteral("Формирование карточки"), [&] {
            Database& db = mainDatabase();
            // Rounding counts as chosen only when Check1's value is 1, and the card is dated
            // today.
            formed = formCalcCard(db, Label3->Caption(), Text4->Text(), Check1->Value() == 1, Date::today());
        }))
        return;
    if (const auto* refusal = std::get_if<Refusal>(&formed)) {
        invoices::showRefusal(*refusal);
        // A markup can be typed anew and a duplicate changed; missing stock cannot be mended
        // here: the dialog closes and the calculation card window shows no card.
        if (refusal->text == missingIngredientsRefusal().text) {
            if (Form13* window = Forms::find<Form13>())
                window->clearCard();
            Unload();
        }
        return;
    }
    const CalcCard& card = std::get<CalcCard>(formed);
    if (Form13* window = Forms::find<Form13>()) {
        window->showCard(card);
        // Emptied first so that setting the number counts as a change even when the window already
        // shows that card.
        window->Text1->setText(QString());
        window->Text1->setText(card.number);
        // The same for Label3, whose change raises the cards signal that refreshes the window's
        // lists.
        window->Label3->setCaption(QString());
        window->Label3->setCaption(card.number);
    } else {
        // With no calculation card window open, the cards signal is raised here so that other
        // windows still see the new card.
        announceCardsChanged();
    }
    Unload();
}

void Form14::Command2_Click()
{
    Unload();
}
