/*
 * A calculation-card window. On the left it lists the applied technological cards and the stored
 * calculation cards, both filtered by the dish group in Combo1. On the right it shows one
 * calculation card with its lines, markup, rounding, the list of changed cards and the print
 * options. Double-clicking a technological card fills the Form14 creation dialog from that row.
 * Picking a calculation card, or an entry of the change list, reads that card whole and shows it.
 * The buttons apply the markup, recalculate one card or all of them, delete, or print. Each store
 * write runs under storeGuarded and then calls announceCardsChanged, whose CardsChanged signal
 * reloads the lists and keeps the picked rows. Changing Text1 reloads the lines; changing Label2
 * refills the change list.
 */
#include "kitchen/form13.h"

#include "app/data_signals.h"
#include "app/databases.h"
#include "app/modules.h"
#include "invoices/grid_window.h"
#include "invoices/invoice_window.h"
#include "invoices/refusal_window.h"
#include "invoices/shown_document_window.h"
#include "kitchen/calc_cards.h"
#include "kitchen/card_tables.h"
#include "kitchen/dish_groups.h"
#include "kitchen/form14.h"
#include "kitchen/shown_documents_window.h"
#include "kitchen/tech_cards.h"
#include "platform/msgbox.h"
#include "print/document_keys.h"
#include "print/form4.h"
#include "store/recordset.h"

using namespace kitchen;
using invoices::ColumnLayout;

namespace {

const QString kFont = QStringLiteral("Times New Roman");

// Of the eight columns, only the dish name and the yield have a caption and a width; the rest are
// given none.
const ColumnLayout kTechCardColumns = { { nullptr, 0 }, { nullptr, 0 }, { nullptr, 0 }, { nullptr, 0 },
    { "Наименование блюда", 3200 }, { "Выход (гр.)", 900 }, { nullptr, 0 }, { nullptr, 0 } };
// The calculation-card list shows the dish name, the yield and the markup percentage.
const ColumnLayout kCalcCardColumns = { { nullptr, 0 }, { nullptr, 0 }, { nullptr, 0 }, { nullptr, 0 },
    { "Наименование блюда", 3000 }, { "выход", 500 }, { "нац%", 500 } };
const ColumnLayout kLineColumns = { { "№ п/п", 600 }, { "Наименование продуктов", 2550 }, { "норма", 750 },
    { "цена", 750 }, { "сумма", 750 } };
const int kCardLineCost = 4; // the sum of a line
const int kCardNumberColumn = 2; // vnum, in the list of technological cards as in that of calculation cards

// Gives a pointer to the Refusal held by the variant, or null when the variant holds the
// successful result.
template <class Result> const Refusal* refusalIn(const Result& result) { return std::get_if<Refusal>(&result); }

}

Form13::Form13()
{
    setBorderStyle(Border::FixedTool);
    setCaption(QStringLiteral("Калькуляционные карточки"));
    setTwipsSize(12495, 8880);

    Frame1 = new Frame(this, QStringLiteral("Технологические карты"));
    Frame1->place(0, 0, 5175, 4335);
    Combo1 = new ComboBox(Frame1);
    Combo1->place(120, 360, 4935, 315);
    DataGrid1 = new DataGrid(Frame1);
    DataGrid1->place(120, 720, 4935, 3495);
    Frame2 = new Frame(this, QStringLiteral("Калькуляционные карточки"));
    Frame2->place(0, 4440, 5175, 4335);
    DataGrid2 = new DataGrid(Frame2);
    DataGrid2->place(120, 360, 4935, 3855);

    Frame3 = new Frame(this, QStringLiteral("Калькуляционная карточка"));
    Frame3->place(5280, 0, 7095, 8775);
    // Each caption gives its text, left, top and width; Label1[9] and Label1[10] head the line
    // grid and the change list, which is why they are centred.
    const struct {
        const char* text;
        int left, top, width;
    } captions[] = { { "Документ №", 120, 360, 1335 }, { "Дата составления", 3120, 360, 2055 },
        { "Рецептура номер ", 120, 720, 1815 }, { "Выход (гр.)", 3600, 720, 1575 },
        { "Наименование блюда", 120, 1080, 2295 }, { "Стоимость сырьевого набора", 120, 1440, 3015 },
        { "Наценка (%)", 4560, 1440, 1335 }, { "Сумма наценки", 120, 1800, 3015 },
        { "Цена продажи блюда", 120, 2160, 3015 }, { "Калькуляционная карточка", 120, 2520, 6855 },
        { "Список изменений", 120, 5340, 4215 } };
    for (int i = 0; i < 11; ++i) {
        Label1[i] = new Label(Frame3, QString::fromUtf8(captions[i].text));
        Label1[i]->place(captions[i].left, captions[i].top, captions[i].width, 285);
        Label1[i]->setVbFont(kFont, 12);
    }
    Label1[9]->setAlignment(Qt::AlignCenter);
    Label1[10]->setAlignment(Qt::AlignCenter);
    // Every card box is 285 twips high, centred and locked; Text5 holds the dish name and is
    // aligned left.
    auto box = [this](int left, int top, int width) {
        auto* text = new TextBox(Frame3);
        text->place(left, top, width, 285);
        text->setAlignment(Qt::AlignCenter);
        text->setLocked(true);
        return text;
    };
    Text1 = box(1560, 360, 1455);
    Text2 = box(5280, 360, 1455);
    Text3 = box(2040, 720, 1335);
    Text4 = box(5280, 720, 1455);
    Text5 = box(2520, 1080, 4215);
    Text5->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Text6 = box(3240, 1440, 1215);
    Text7 = box(5880, 1440, 855);
    // The markup is the only box the user can type into; applying it and recalculating both read
    // it from here.
    Text7->setLocked(false);
    Text7->setNumberLength(kMarkupSize); // a markup pasted longer is refused, never cut to another
    Text8 = box(3240, 1800, 1215);
    Text9 = box(3240, 2160, 1215);
    // The rounding choice reaches applyMarkup, recalculateCard and the print check as Value() ==
    // 1.
    Check1 = new CheckBox(Frame3, QStringLiteral("Округление прод. цены"));
    Check1->place(4560, 1800, 2415, 315);
    DataGrid3 = new DataGrid(Frame3);
    DataGrid3->place(120, 2820, 6855, 2415);
    List1 = new ListBox(Frame3);
    List1->place(120, 5640, 4215, 2055);

    Frame4 = new Frame(Frame3, QStringLiteral("Параметры печати"));
    Frame4->place(4440, 5280, 2535, 2415);
    auto* numberCaption = new Label(Frame4, QStringLiteral(" №"));
    numberCaption->place(120, 300, 375, 285);
    // Label2 holds the number of the card shown for printing; any change to it refills the change
    // list through Label2_Change.
    Label2 = new Label(Frame4);
    Label2->place(480, 300, 1935, 285);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setBorder(true);
    // Command1_Click turns these options into a column offset: a new sheet gives 0, and columns
    // II, III and IV give 18, 36 and 54.
    Option1 = new OptionButton(Frame4, QStringLiteral("Новая карточка"));
    Option1->place(120, 660, 2295, 255);
    Option2 = new OptionButton(Frame4, QStringLiteral("II колонка"));
    Option2->place(120, 960, 2295, 255);
    Option3 = new OptionButton(Frame4, QStringLiteral("III колонка"));
    Option3->place(120, 1260, 2295, 255);
    Option4 = new OptionButton(Frame4, QStringLiteral("IV колонка"));
    Option4->place(120, 1560, 2295, 255);
    Command1 = new CommandButton(Frame4, QStringLiteral("ПЕЧАТЬ"));
    Command1->place(120, 1920, 2295, 375);

    Command2 = new CommandButton(Frame3, QStringLiteral("УДАЛИТЬ"));
    Command2->place(120, 7800, 2175, 375);
    Command5 = new CommandButton(Frame3, QStringLiteral("ПРИМЕНИТЬ"));
    Command5->place(2400, 7800, 2175, 375);
    Command3 = new CommandButton(Frame3, QStringLiteral("РАСЧИТАТЬ"));
    Command3->place(4680, 7800, 2295, 375);
    Command8 = new CommandButton(Frame3, QStringLiteral("ПЕРЕРАСЧЕТ   ВСЕХ   БЛЮД"));
    Command8->place(120, 8280, 4455, 375);
    Command7 = new CommandButton(Frame3, QStringLiteral("ВЫХОД"));
    Command7->place(4680, 8280, 2295, 375);
    Command7->setBackColor(palette().color(QPalette::Dark));
    // A hidden mailbox: the creation dialog writes the number of the card it formed here, and
    // Label3_Change announces it.
    Label3 = new Label(this);
    Label3->place(0, 8760, 1215, 255);
    Label3->setVisible(false);

    for (Frame* frame : { Frame1, Frame2, Frame3, Frame4 })
        frame->setVbFont(kFont, 12);
    for (CommandButton* button : { Command1, Command2, Command3, Command5, Command7, Command8 })
        button->setVbFont(kFont, 9, true);

    connect(Combo1, &ComboBox::Click, this, &Form13::Combo1_Click);
    connect(DataGrid1, &DataGrid::DblClick, this, &Form13::DataGrid1_DblClick);
    connect(DataGrid2, &DataGrid::RowColChange, this, &Form13::DataGrid2_RowColChange);
    connect(List1, &ListBox::Click, this, &Form13::List1_Click);
    connect(Label2, &Label::Change, this, &Form13::Label2_Change);
    connect(Label3, &Label::Change, this, &Form13::Label3_Change);
    // Cards written anywhere reach this window through the shared signal hub.
    connect(&DataSignals::hub(), &DataSignals::CardsChanged, this, &Form13::CardsChanged);
    connect(Text1, &TextBox::Change, this, &Form13::Text1_Change);
    connect(Command1, &CommandButton::Click, this, &Form13::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &Form13::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &Form13::Command3_Click);
    connect(Command5, &CommandButton::Click, this, &Form13::Command5_Click);
    connect(Command7, &CommandButton::Click, this, &Form13::Command7_Click);
    connect(Command8, &CommandButton::Click, this, &Form13::Command8_Click);
}

void Form13::Form_Load()
{
    // A new sheet is the default print choice.
    Option1->setValue(true);
    for (const QString& group : DishGroups::withBeforeLast(DishGroups::All))
        Combo1->AddItem(group);
    Combo1->setText(DishGroups::All);
    // The change list is read once at load; afterwards changes to Label2 or the cards refresh it.
    ShowChangeList();
}

void Form13::Form_Unload()
{
    // The creation dialog belongs to this window, so it closes together with it.
    if (Form14* dialog = Forms::find<Form14>())
        dialog->Unload();
}

void Form13::ShowTechCardsForCosting()
{
    // Only applied cards: a card still being formed has no dish to cost.
    try {
        Database& db = mainDatabase();
        // A group filter is passed as a bound parameter; All drops the group condition and keeps
        // only the name condition.
        if (Combo1->Text() == DishGroups::All)
            DataGrid1->bind(db.openRecordset(QStringLiteral("SELECT * FROM tkarta WHERE name IS NOT NULL ORDER BY name")));
        else
            DataGrid1->bind(db.openRecordset(QStringLiteral("SELECT * FROM tkarta WHERE name IS NOT NULL AND kat = ? ORDER BY name"),
                { Combo1->Text() }));
    } catch (const std::exception&) {
        // The list stays as it was.
        invoices::tellUnreadLists();
    }
    // The columns are laid out even when the read failed and the old list stays.
    invoices::layoutColumns(DataGrid1, kTechCardColumns);
}

void Form13::ShowCalcCardList()
{
    try {
        Database& db = mainDatabase();
        // Calculation cards need no name condition; every stored row is listed.
        if (Combo1->Text() == DishGroups::All)
            DataGrid2->bind(db.openRecordset(QStringLiteral("SELECT * FROM kkarta ORDER BY name")));
        else
            DataGrid2->bind(db.openRecordset(QStringLiteral("SELECT * FROM kkarta WHERE kat = ? ORDER BY name"), { Combo1->Text() }));
    } catch (const std::exception&) {
        // The list stays as it was.
        invoices::tellUnreadLists();
    }
    invoices::layoutColumns(DataGrid2, kCalcCardColumns);
}

void Form13::ShowCalcCardLines()
{
    try {
        const QString number = Text1->Text();
        // With no number shown, nullopt empties the grid; a number whose lines cannot be found
        // does the same through showLines.
        showLines(number.isEmpty() ? std::nullopt : invoices::documentLines(mainDatabase(), number));
    } catch (const std::exception&) {
        // Unlike the lists, the line grid is emptied on failure, so it never shows lines of some
        // other card.
        DataGrid3->setSnapshot({});
        invoices::tellUnreadLists();
    }
}

void Form13::showLines(const std::optional<GridSnapshot>& lines)
{
    // An empty grid gets no column layout.
    if (!lines) {
        DataGrid3->setSnapshot({});
        return;
    }
    DataGrid3->setSnapshot(*lines);
    // The layout runs first; the money format is applied only when the sum column exists, so a
    // snapshot with four or fewer columns is left as it is.
    invoices::layoutColumns(DataGrid3, kLineColumns);
    // A line's sum is what its norm costs at the price, kept to parts of a kopeck as the card
    // prints it: the cost of a portion is their sum.
    if (DataGrid3->ColumnCount() > kCardLineCost)
        DataGrid3->Columns(kCardLineCost).showMoney(MoneyShown::Price);
}

void Form13::ShowChangeList()
{
    // The list and m_changeNumbers are cleared and filled in step, so entry i of the list always
    // matches number i, even after a failed read.
    List1->Clear();
    m_changeNumbers.clear();
    try {
        Database& db = mainDatabase();
        for (const ChangedCard& entry : readChangeList(db)) {
            List1->AddItem(entry.text);
            m_changeNumbers << entry.number;
        }
    } catch (const std::exception&) {
        // The list shows what could be read.
        invoices::tellUnreadLists();
    }
}

void Form13::showCard(const CalcCard& card)
{
    // The cost, markup sum and sale price are derived by card.texts(); the markup itself is shown
    // as stored.
    const CostingTexts texts = card.texts();
    Text1->setText(card.number);
    // The print frame names the same card; the change of caption refills the change list.
    Label2->setCaption(card.number);
    Text2->setText(card.date.text());
    Text3->setText(card.recipe);
    Text4->setText(card.yield);
    Text5->setText(card.name);
    Text6->setText(texts.cost);
    Text7->setText(card.markup);
    Text8->setText(texts.markupSum);
    Text9->setText(texts.salePrice);
    // The stored rounding flag becomes the checkbox's 1 or 0, and the print check compares against
    // it.
    Check1->setValue(card.roundToRubles ? 1 : 0);
}

void Form13::showCard(const ShownCard<CalcCard>& shown)
{
    {
        // The lines are shown from the card read, not read again by the number's change.
        const QSignalBlocker whole(Text1);
        showCard(shown.card);
    }
    // The lines shown are the ones read together with the card, so the header and the lines come
    // from a single read.
    showLines(shown.lines);
}

void Form13::clearCard()
{
    // Emptying Text1 fires Text1_Change, which shows an empty line grid; the rounding checkbox
    // keeps its value.
    for (TextBox* box : { Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9 })
        box->setText(QString());
    Label2->setCaption(QString());
}

void Form13::Combo1_Click()
{
    // The one filter drives both lists, so they always show the same dish group.
    ShowTechCardsForCosting();
    ShowCalcCardList();
}

void Form13::DataGrid1_DblClick()
{
    // With no row under the double click, any open creation dialog is closed, so it never stays
    // filled for an earlier card.
    if (DataGrid1->Row() < 0) {
        if (Form14* dialog = Forms::find<Form14>())
            dialog->Unload();
        return;
    }
    // The dialog is filled from the row: cell 4 is the name, 3 the recipe, 5 the yield, 7 the
    // group, and 2 the technological card number, which CardsChanged reads back.
    Form14* dialog = Forms::get<Form14>();
    dialog->Show();
    // The markup box keeps what was typed for the card picked before.
    dialog->Text1->setText(DataGrid1->cellText(4));
    dialog->Text2->setText(DataGrid1->cellText(3));
    dialog->Text3->setText(DataGrid1->cellText(5));
    // Rounding starts switched off for each technological card picked.
    dialog->Check1->setValue(0);
    dialog->Label2->setCaption(DataGrid1->cellText(7));
    dialog->Label3->setCaption(DataGrid1->cellText(2));
}

void Form13::DataGrid2_RowColChange()
{
    // A move off every row leaves the card shown as it was.
    if (DataGrid2->Row() < 0)
        return;
    std::optional<ShownCard<CalcCard>> shown;
    try {
        // The number is read from column 2; a card that is gone yields nullopt and the window
        // stays as it was.
        shown = readShownCalcCard(mainDatabase(), DataGrid2->cellText(kCardNumberColumn));
    } catch (const std::exception&) {
        // A card that cannot be read leaves the window as it was, its list on the card shown.
        invoices::tellUnreadLists();
        keepRowOf(DataGrid2, kCardNumberColumn, Text1->Text());
        return;
    }
    if (shown)
        showCard(*shown);
}

void Form13::List1_Click()
{
    // The index is checked against the stored numbers, because a click can land before the list is
    // filled or on no entry at all.
    const int index = List1->ListIndex();
    if (index < 0 || index >= m_changeNumbers.size())
        return;
    // The number as stored, however long it has grown.
    const QString number = m_changeNumbers[index];
    std::optional<ShownCard<CalcCard>> shown;
    try {
        shown = readShownCalcCard(mainDatabase(), number);
    } catch (const std::exception&) {
        // A card that cannot be read leaves the window as it was, and the list too: after each
        // pick it is filled anew, with no entry picked.
        invoices::tellUnreadLists();
        List1->keepListIndex(-1);
        return;
    }
    // Either branch leaves the list filled anew. When the caption already equals the number it
    // would not change, so the list is refilled directly; otherwise the new caption refills it
    // through Label2_Change.
    if (shown)
        showCard(*shown);
    // The list is filled anew, so that the same entry can be picked again.
    if (Label2->Caption() == number)
        ShowChangeList();
    else
        Label2->setCaption(number);
}

void Form13::Label2_Change() { ShowChangeList(); }

void Form13::Label3_Change()
{
    // The creation dialog names the card it formed here; every window showing cards hears of it.
    if (Label3->Caption().isEmpty())
        return;
    announceCardsChanged();
}

void Form13::CardsChanged()
{
    // The picked rows stay picked: a reload opens nothing and leaves the card shown as it is.
    invoices::reloadKeepingPick(DataGrid1, kCardNumberColumn, [this] { ShowTechCardsForCosting(); });
    invoices::reloadKeepingPick(DataGrid2, kCardNumberColumn, [this] { ShowCalcCardList(); });
    ShowChangeList();
    // The creation dialog shows the technological card the new card is formed from as it stands.
    Form14* dialog = Forms::find<Form14>();
    // The creation dialog needs refreshing only when it exists and names a technological card.
    if (!dialog || dialog->Label3->Caption().isEmpty())
        return;
    try {
        const std::optional<TechCard> card = readTechCard(mainDatabase(), dialog->Label3->Caption());
        // A technological card that is gone or no longer applied cannot be costed, so the creation
        // dialog is closed.
        if (!card || !card->applied()) {
            dialog->Unload();
            return;
        }
        dialog->Text1->setText(card->name);
        dialog->Text2->setText(card->recipe);
        dialog->Text3->setText(card->yield);
        dialog->Label2->setCaption(card->group);
    } catch (const std::exception&) {
        // On a failed read the dialog keeps the texts it already had.
        invoices::tellUnreadLists();
    }
}

void Form13::Text1_Change() { ShowCalcCardLines(); }

void Form13::Command5_Click()
{
    const QString number = Text1->Text();
    // With no card shown there is nothing to apply or recalculate.
    if (number.isEmpty())
        return;
    std::variant<Refusal, Recalculated> applied;
    if (!invoices::storeGuarded(QStringLiteral("Изменение наценки"), [&] {
            Database& db = mainDatabase();
            // The typed markup and the rounding choice go to the store together; the result is
            // either a refusal or the recalculated card.
            applied = applyMarkup(db, number, Text7->Text(), Check1->Value() == 1);
        }))
        return;
    if (const Refusal* refusal = refusalIn(applied)) {
        invoices::showRefusal(*refusal);
        return;
    }
    // Only the header is shown again; the lines are not read again here.
    showCard(std::get<Recalculated>(applied).card);
    announceCardsChanged();
}

void Form13::Command3_Click()
{
    const QString number = Text1->Text();
    if (number.isEmpty())
        return;
    std::variant<Refusal, Recalculated> recalculated;
    if (!invoices::storeGuarded(QStringLiteral("Расчет карточки"), [&] {
            Database& db = mainDatabase();
            // The card is recalculated with the typed markup and rounding rather than the stored
            // ones.
            recalculated = recalculateCard(db, number, Text7->Text(), Check1->Value() == 1);
        }))
        return;
    if (const Refusal* refusal = refusalIn(recalculated)) {
        invoices::showRefusal(*refusal);
        return;
    }
    const Recalculated& result = std::get<Recalculated>(recalculated);
    showCard(result.card);
    // The number shown does not change, so Text1_Change does not fire, and the lines have to be
    // read again explicitly.
    ShowCalcCardLines();
    announceCardsChanged();
    // The message says whether the recalculation changed the stored card.
    MsgBox(result.changed ? QStringLiteral("Расчет окончен,изменения применены")
                          : QStringLiteral("Расчет окончен,изменений нет "),
        vbOKOnly | vbExclamation, QStringLiteral("ВЫПОЛНЕНО"));
}

void Form13::Command8_Click()
{
    std::variant<Refusal, RecalculationRun> run;
    // The run is one transaction: a failure leaves every card as it was before the run.
    const bool completed = invoices::storeGuarded(QStringLiteral("Перерасчет всех блюд"), [&] {
        Database& db = mainDatabase();
        run = recalculateAllCards(db);
    });
    if (!completed)
        return;
    // The announcement is made whenever the guarded run completes, refusal or not, so the lists
    // are reloaded either way.
    announceCardsChanged();
    if (const Refusal* refusal = refusalIn(run)) {
        invoices::showRefusal(*refusal);
        return;
    }
    const RecalculationRun& done = std::get<RecalculationRun>(run);
    // The last card the run recalculated, if any, is shown with its lines.
    if (done.last) {
        showCard(*done.last);
        ShowCalcCardLines();
    }
    // The run's report is shown through the refusal window even when the run succeeded.
    invoices::showRefusal(recalculationRunReport(done));
}

void Form13::Command2_Click()
{
    const QString number = Text1->Text();
    if (number.isEmpty())
        return;
    // The second button is the default, and only an explicit OK goes on to delete.
    if (MsgBox(QStringLiteral("Вы действительно хотите удалить карточку\r\n'") + Text5->Text() + QStringLiteral("' ?"),
            vbOKCancel | vbQuestion | vbDefaultButton2, QStringLiteral("УДАЛЕНИЕ ДОКУМЕНТА"))
        != vbOK)
        return;
    Outcome refusal;
    if (!invoices::storeGuarded(QStringLiteral("Удаление карточки"), [&] {
            Database& db = mainDatabase();
            refusal = deleteCalcCard(db, number);
        }))
        return;
    if (refusal)
        invoices::showRefusal(*refusal);
    // The card is cleared even after a refusal, since the lists are about to show the store as it
    // stands.
    clearCard();
    ShowCalcCardLines();
    // Also after a refusal: the card may have gone in the meantime, and the lists show it so.
    announceCardsChanged();
}

invoices::Outcome Form13::unappliedCosting(Database& db) const
{
    // The sheet prints the stored card: a markup or rounding typed but not applied would
    // stand beside the old sale price.
    const std::optional<CalcCard> stored = readCalcCard(db, Text1->Text());
    if (!stored)
        return std::nullopt;  // the print refuses a card that is gone
    const std::optional<Markup> typed = Markup::parse(Text7->Text());
    const std::optional<Markup> kept = Markup::parse(stored->markup);
    // When both markups parse, their values are compared with sameValue; otherwise the two texts
    // must match exactly.
    const bool sameMarkup = typed && kept ? typed->sameValue(*kept) : Text7->Text() == stored->markup;
    // The checkbox value of 1 is compared with the stored rounding flag, so a typed markup and a
    // ticked rounding both have to match.
    if (sameMarkup && (Check1->Value() == 1) == stored->roundToRubles)
        return std::nullopt;
    return invoices::Refusal { QStringLiteral("Наценка или округление изменены, но не применены"),
        QStringLiteral("НЕВЕРНЫЕ ДЕЙСТВИЯ ПОЛЬЗОВАТЕЛЯ") };
}

void Form13::Command1_Click()
{
    if (Text1->Text().isEmpty())
        return;
    // Printing stops on a refusal from the check, such as a markup that was changed but not
    // applied.
    if (invoices::printRefused([this](Database& db) { return unappliedCosting(db); }))
        return;
    // A new sheet uses the whole-card document key; any column option uses the column key.
    const bool newSheet = Option1->Value();
    Form4* dialog = PrintRequest(
        newSheet ? DocumentKeys::CalcCard : DocumentKeys::CalcCardColumn, this, [this] { return Text1->Text(); });
    // The offset is set after PrintRequest returns: the first option gives 0, and II, III and IV
    // give 18, 36 and 54.
    Модуль2::CalcCardPrintColumn = Option1->Value() ? 0 : Option2->Value() ? 18 : Option3->Value() ? 36 : 54;
    if (dialog)
        connect(dialog, &Form4::Printed, this, &Form13::CardPrinted, Qt::UniqueConnection);
}

// Both branches refresh the change list: clearing Label2 refills it through Label2_Change, and a
// number not shown refills it directly.
void Form13::CardPrinted(const QString& number)
{
    // The card stays shown and can be printed again; it no longer waits to be printed.
    if (Label2->Caption() == number)
        Label2->setCaption(QString());
    else
        ShowChangeList();
}

void Form13::Command7_Click()
{
    // Closing goes through Form_Unload, which also closes the creation dialog.
    Unload();
}
