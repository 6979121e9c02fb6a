#include "kitchen/form11.h"

#include "app/data_signals.h"
#include "app/databases.h"
#include "app/modules.h"
#include "store/product_groups.h"
#include "invoices/grid_window.h"
#include "invoices/invoice_window.h"
#include "invoices/refusal_window.h"
#include "invoices/shown_document_window.h"
#include "kitchen/card_tables.h"
#include "kitchen/dish_groups.h"
#include "kitchen/form12.h"
#include "kitchen/shown_documents_window.h"
#include "kitchen/tech_cards.h"
#include "platform/msgbox.h"
#include "print/document_keys.h"
#include "print/form4.h"
#include "print/forms/tech_card.h"
#include "store/recordset.h"

#include <QPointer>
#include <stdexcept>

using namespace kitchen;
using invoices::ColumnLayout;

namespace {

const QString kFont = QStringLiteral("Times New Roman");

const int kCardNumberColumn = 2; // vnum of the card list
const ColumnLayout kStockColumns = { { nullptr, 0 }, { "Наименование продуктов", 4600 } };
const ColumnLayout kCardColumns = { { nullptr, 0 }, { nullptr, 0 }, { nullptr, 0 }, { nullptr, 0 },
    { "Наименование блюда", 3550 }, { "Выход (гр.)", 900 }, { nullptr, 0 }, { nullptr, 0 } };
const ColumnLayout kLineColumns = { { "№ п/п", 700 }, { "Наименование продуктов", 2600 }, { "Брутто (гр.)", 1200 },
    { "Нетто (гр.)", 1200 } };

}

Form11::Form11()
{
    setBorderStyle(Border::FixedTool);
    setCaption(QStringLiteral("Технологические карты"));
    setTwipsSize(11775, 8760);

    Frame1 = new Frame(this, QStringLiteral("Выборка по группам продуктов"));
    Frame1->place(0, 0, 5175, 735);
    Combo1 = new ComboBox(Frame1);
    Combo1->place(120, 360, 4935, 315);
    DataGrid1 = new DataGrid(this);
    DataGrid1->place(0, 720, 5175, 4095);
    Frame2 = new Frame(this, QStringLiteral("Список блюд"));
    Frame2->place(0, 4920, 5175, 735);
    Combo2 = new ComboBox(Frame2);
    Combo2->place(120, 360, 4935, 315);
    DataGrid2 = new DataGrid(this);
    DataGrid2->place(0, 5640, 5175, 3015);

    Frame3 = new Frame(this, QStringLiteral("Технологическая карта"));
    Frame3->place(5280, 0, 6375, 8655);
    const struct {
        const char* text;
        int left, width, top;
    } captions[] = { { "Документ №", 120, 1335, 360 }, { "Дата составления", 3000, 1815, 360 },
        { "Наименование блюда", 120, 2295, 720 }, { "Рецептура номер (№ и год)", 120, 2895, 1080 },
        { "Выход(гр)", 4080, 1155, 1080 }, { "Группа блюд ", 120, 1455, 1440 },
        { "Краткая технология :", 120, 2415, 5040 } };
    for (int i = 0; i < 7; ++i) {
        Label2[i] = new Label(Frame3, QString::fromUtf8(captions[i].text));
        Label2[i]->place(captions[i].left, captions[i].top, captions[i].width, 285);
        Label2[i]->setVbFont(kFont, 12);
    }
    Text1 = new TextBox(Frame3);
    Text1->place(1560, 360, 1335, 285);
    Text2 = new TextBox(Frame3);
    Text2->place(4920, 360, 1335, 285);
    Text3 = new TextBox(Frame3);
    Text3->place(2520, 720, 3735, 285);
    Text3->setMaxLength(kDishNameSize);
    Text3->setUpperCaseTyping(true);
    Text4 = new TextBox(Frame3);
    Text4->place(3120, 1080, 855, 285);
    Text5 = new TextBox(Frame3);
    Text5->place(5280, 1080, 975, 285);
    // A recipe number or a yield pasted longer than its box is refused at "ПРИМЕНИТЬ", never
    // kept cut to another number.
    Text4->setNumberLength(kRecipeSize);
    Text5->setNumberLength(kYieldSize);
    for (TextBox* box : { Text1, Text2, Text4, Text5 })
        box->setAlignment(Qt::AlignCenter);
    // The number and the day are the card's own; neither is typed.
    Text1->setLocked(true);
    Text2->setLocked(true);
    Combo3 = new ComboBox(Frame3);
    Combo3->place(1680, 1440, 4575, 315);
    DataGrid3 = new DataGrid(Frame3);
    DataGrid3->place(120, 1860, 6135, 3075);
    Text6 = new TextBox(Frame3, true);
    Text6->place(120, 5340, 6135, 1695);
    Text6->setMaxLength(kTechnologySize);
    Text6->setVbFont(QStringLiteral("MS Sans Serif"), 9.75);
    Label1 = new Label(Frame3);
    Label1->place(4560, 5040, 1695, 255);
    Label1->setVisible(false);

    Command1 = new CommandButton(Frame3, QStringLiteral("НОВЫЙ ДОКУМЕНТ"));
    Command1->place(120, 7200, 2055, 375);
    Command4 = new CommandButton(Frame3, QStringLiteral("ПРИМЕНИТЬ"));
    Command4->place(2160, 7200, 2055, 375);
    Command3 = new CommandButton(Frame3, QStringLiteral("ОТМЕНА"));
    Command3->place(4200, 7200, 2055, 375);
    Command5 = new CommandButton(Frame3, QStringLiteral("ИЗМЕНИТЬ"));
    Command5->place(120, 7680, 2055, 375);
    Command2 = new CommandButton(Frame3, QStringLiteral("ПЕЧАТЬ"));
    Command2->place(2160, 7680, 2055, 375);
    Command9 = new CommandButton(Frame3, QStringLiteral("ВЫХОД"));
    Command9->place(4200, 7680, 2055, 375);
    Command9->setBackColor(palette().color(QPalette::Dark));

    for (Frame* frame : { Frame1, Frame2, Frame3 })
        frame->setVbFont(kFont, 12);
    for (CommandButton* button : { Command1, Command2, Command3, Command4, Command5, Command9 })
        button->setVbFont(kFont, 9, true);

    connect(Combo1, &ComboBox::Click, this, &Form11::Combo1_Click);
    connect(Combo2, &ComboBox::Click, this, &Form11::Combo2_Click);
    connect(DataGrid1, &DataGrid::RowColChange, this, &Form11::DataGrid1_RowColChange);
    connect(DataGrid2, &DataGrid::RowColChange, this, &Form11::DataGrid2_RowColChange);
    connect(DataGrid3, &DataGrid::RowColChange, this, &Form11::DataGrid3_RowColChange);
    connect(Label1, &Label::Change, this, &Form11::Label1_Change);
    connect(Text1, &TextBox::Change, this, &Form11::Text1_Change);
    connect(Command1, &CommandButton::Click, this, &Form11::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &Form11::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &Form11::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &Form11::Command4_Click);
    connect(Command5, &CommandButton::Click, this, &Form11::Command5_Click);
    connect(Command9, &CommandButton::Click, this, &Form11::Command9_Click);
    connect(&DataSignals::hub(), &DataSignals::StockChanged, this, &Form11::StockChanged);
    connect(&DataSignals::hub(), &DataSignals::CardsChanged, this, &Form11::CardsChanged);
}

void Form11::Form_Load()
{
    // The printed card takes the boxes as they stand at "ПЕЧАТЬ", applied or not.
    setTechCardWindowReader([window = QPointer<Form11>(this)] {
        if (!window)
            throw std::runtime_error("окно технологических карт закрыто");
        return TechCardWindowValues{.date = window->Text2->Text(),
                                    .dish = window->Text3->Text(),
                                    .recipeNumber = window->Text4->Text(),
                                    .yield = window->Text5->Text(),
                                    .technology = window->Text6->Text()};
    });
    for (const QString& group : ProductGroups::filterItems())
        Combo1->AddItem(group);
    for (const QString& group : DishGroups::withBeforeLast(DishGroups::All))
        Combo2->AddItem(group);
    for (const QString& group : DishGroups::withBeforeLast(DishGroups::NotChosen))
        Combo3->AddItem(group);
    setState(State::Browsing);
    Combo1->setListIndex(invoices::kAllProducts);
    Combo2->setText(DishGroups::All);
    offerLeftCard();
}

// A card that a run left unfinished is asked about as the window opens, as the other document
// windows ask about theirs: without a dish, it would otherwise wait unnoticed in the list.
void Form11::offerLeftCard()
{
    std::optional<ShownCard<TechCard>> shown;
    try {
        Database& db = mainDatabase();
        if (const std::optional<QString> number = newestUnfinishedTechCard(db))
            shown = readShownTechCard(db, *number);
    } catch (const std::exception&) {
        return; // no card is shown
    }
    if (!shown)
        return;
    showCard(*shown);
    offerUnfinished(shown->card.number);
}

// The controls of the three states: browsing the cards, forming a new one, changing a stored one.
void Form11::setState(State state)
{
    CardEditing = state != State::Browsing;
    for (QWidget* control : std::initializer_list<QWidget*> { Command1, Command5, Command9, Command2, Combo2, DataGrid2 })
        control->setEnabled(!CardEditing);
    Command3->setEnabled(state == State::Forming);
    Command4->setEnabled(CardEditing);
    // The header is typed only while it is to be stored: what is typed while browsing would
    // print but never be kept.
    for (TextBox* box : { Text3, Text4, Text5, Text6 })
        box->setLocked(!CardEditing);
    Combo3->setEnabled(CardEditing);
}

void Form11::clearCard()
{
    for (TextBox* box : { Text1, Text2, Text3, Text4, Text5, Text6 })
        box->setText(QString());
    Combo3->setText(DishGroups::NotChosen);
}

void Form11::ShowStockProducts()
{
    invoices::bindStock(DataGrid1, Combo1->Text(), kStockColumns);
}

void Form11::ShowTechCardList()
{
    try {
        Database& db = mainDatabase();
        DataGrid2->bind(techCardList(db, Combo2->Text()));
    } catch (const std::exception&) {
        // The list stays as it was.
        invoices::tellUnreadLists();
    }
    invoices::layoutColumns(DataGrid2, kCardColumns);
}

void Form11::ShowTechCardLines()
{
    const QString number = Text1->Text();
    if (number.isEmpty())
        return;
    try {
        showLines(invoices::documentLines(mainDatabase(), number));
    } catch (const std::exception&) {
        DataGrid3->setSnapshot({});
        invoices::tellUnreadLists();
    }
}

void Form11::showLines(const std::optional<GridSnapshot>& lines)
{
    if (!lines) {
        DataGrid3->setSnapshot({});  // the card has no line table
        return;
    }
    DataGrid3->setSnapshot(*lines);
    invoices::layoutColumns(DataGrid3, kLineColumns);
}

void Form11::StockChanged()
{
    // Only the list is read anew: the card being formed and its line dialog keep what is typed.
    invoices::reloadKeepingPick(DataGrid1, 0, [this] { ShowStockProducts(); });
}

void Form11::CardsChanged()
{
    // Picking a card shows it; the reload keeps the pick without showing it again.
    invoices::reloadKeepingPick(DataGrid2, kCardNumberColumn, [this] { ShowTechCardList(); });
}

void Form11::Combo1_Click() { ShowStockProducts(); }

void Form11::Combo2_Click() { ShowTechCardList(); }

void Form11::Label1_Change() { ShowTechCardLines(); }

void Form11::Text1_Change() { ShowTechCardLines(); }

void Form11::reloadLines()
{
    Label1->setCaption(QString());
    Label1->setCaption(Text1->Text());
}

void Form11::Command1_Click()
{
    QString number;
    if (!invoices::storeGuarded(QStringLiteral("Создание технологической карты"), [&] {
            Database& db = mainDatabase();
            number = beginTechCard(db, Date::today());
        }))
        return;
    clearCard();
    setState(State::Forming);
    Модуль1::TechCardInProgress = true;
    Text1->setText(number);
    Text2->setText(Date::today().text());
    ShowTechCardLines();
}

void Form11::Command4_Click()
{
    const TechCardHeader header { Text1->Text(), Text4->Text(), Text3->Text(), Text5->Text(), Text6->Text(),
        Combo3->Text() };
    Outcome refusal;
    if (!invoices::storeGuarded(QStringLiteral("Сохранение технологической карты"), [&] {
            Database& db = mainDatabase();
            refusal = applyTechCard(db, header);
        }))
        return;
    if (refusal) {
        invoices::showRefusal(*refusal);
        return;
    }
    closeLineDialog();
    setState(State::Browsing);
    if (Combo1->ListIndex() == invoices::kAllProducts)
        ShowStockProducts();
    else
        Combo1->setListIndex(invoices::kAllProducts);
    if (Combo2->Text() == DishGroups::All)
        ShowTechCardList();
    else
        Combo2->setText(DishGroups::All);
    announceCardsChanged();
    reloadLines();
    Модуль1::TechCardInProgress = false;
}

void Form11::Command5_Click()
{
    if (Text1->Text().isEmpty())
        return;
    setState(State::Changing);
}

void Form11::Command3_Click()
{
    if (!Модуль1::TechCardInProgress)
        return;
    const QString number = Text1->Text();
    if (!invoices::storeGuarded(QStringLiteral("Отмена технологической карты"), [&] {
            Database& db = mainDatabase();
            discardTechCard(db, number);
        }))
        return;
    closeLineDialog();
    clearCard();
    DataGrid3->setSnapshot({});
    setState(State::Browsing);
    announceCardsChanged();
    Модуль1::TechCardInProgress = false;
}

void Form11::DataGrid2_RowColChange()
{
    if (CardEditing)
        return;
    if (DataGrid2->Row() < 0) {
        // The boxes are emptied before the list is read, so a list with no card leaves none shown.
        for (TextBox* box : { Text1, Text2, Text3, Text4, Text5, Text6 })
            box->setText(QString());
        MsgBox(QStringLiteral("Не создано ни одной карты"), vbOKOnly | vbExclamation, QStringLiteral("ОТМЕНА ОПЕРАЦИИ"));
        return;
    }
    const QString number = DataGrid2->cellText(kCardNumberColumn);
    if (number.isEmpty())
        return;
    std::optional<ShownCard<TechCard>> shown;
    try {
        shown = readShownTechCard(mainDatabase(), number);
    } catch (const std::exception&) {
        // A card that cannot be read leaves the window as it was, its list on the card shown.
        invoices::tellUnreadLists();
        keepRowOf(DataGrid2, kCardNumberColumn, Text1->Text());
        return;
    }
    if (!shown)
        return;
    showCard(*shown);
    if (!shown->card.applied())
        offerUnfinished(number);
}

void Form11::showCard(const ShownCard<TechCard>& shown)
{
    const TechCard& card = shown.card;
    {
        // The lines are shown from the card read, not read again by the number's change.
        const QSignalBlocker whole(Text1);
        Text1->setText(card.number);
    }
    // A card begun and never applied shows its empty fields empty, not the previous card's.
    Text2->setText(card.date.text());
    Text3->setText(card.name);
    Text4->setText(card.recipe);
    Text5->setText(card.yield);
    Text6->setText(card.technology);
    if (!Combo3->setText(card.group))
        Combo3->setText(DishGroups::NotChosen);
    showLines(shown.lines);
}

// A card shown that a run left unfinished when it ended abruptly, whether the user picked it or
// the window opened on it: it has its lines but no dish, and stands in the list by its number.
// The user forms it on or cancels it with its lines; nothing of it goes without the user's word.
void Form11::offerUnfinished(const QString& number)
{
    const invoices::UnfinishedChoice choice = invoices::askAboutUnfinishedDocument(
        { QStringLiteral("Технологическая карта № %1 от %2 не применена: работа программы прервалась во время ее "
                         "оформления.\r\n\r\nДа - продолжить оформление карты\r\nНет - отменить карту\r\nОтмена - "
                         "только просмотреть")
                .arg(number, Text2->Text()),
            QStringLiteral("НЕЗАКОНЧЕННАЯ ТЕХНОЛОГИЧЕСКАЯ КАРТА"),
            QStringLiteral("Отменить технологическую карту ?\r\nВсе ее строки будут удалены.") });
    switch (choice) {
    case invoices::UnfinishedChoice::FormOn:
        // Taken up as if the window had begun it: its lines as stored, its header typed anew.
        setState(State::Forming);
        Модуль1::TechCardInProgress = true;
        break;
    case invoices::UnfinishedChoice::Cancel:
        if (!invoices::storeGuarded(QStringLiteral("Отмена технологической карты"),
                [&] { discardTechCard(mainDatabase(), number); }))
            return;
        clearCard();
        DataGrid3->setSnapshot({});
        ShowTechCardList();
        break;
    case invoices::UnfinishedChoice::Look:
        break;
    }
}

void Form11::DataGrid1_RowColChange()
{
    if (!CardEditing || DataGrid1->Row() < 0)
        return;
    Forms::get<Form12>()->openForAdding(Text1->Text(), DataGrid1->cellText(1), DataGrid1->cellText(2));
}

void Form11::DataGrid3_RowColChange()
{
    if (!CardEditing || DataGrid3->Row() < 0)
        return;
    bool isNumber = false;
    const qint64 id = DataGrid3->cellText(0).toLongLong(&isNumber);
    if (!isNumber)
        return;
    Forms::get<Form12>()->openForChanging(
        Text1->Text(), id, DataGrid3->cellText(1), DataGrid3->cellText(2), DataGrid3->cellText(3));
}

void Form11::Command2_Click()
{
    const QString number = Text1->Text();
    if (number.isEmpty())
        return;
    // The card prints its lines as the file holds them: a file that cannot be read opens no dialog.
    if (invoices::printUnreadable([&](Database& db) { readTechCard(db, number); }))
        return;
    PrintRequest(DocumentKeys::TechCard, this, [this] { return Text1->Text(); });
}

void Form11::Command9_Click()
{
    Unload();
}

void Form11::Form_QueryUnload(bool& cancel)
{
    if (!CardEditing)
        return;
    if (MsgBox(QStringLiteral("Текущая операция не закончена !\r\nОтменить формирование документа ?"),
            vbOKCancel | vbQuestion | vbDefaultButton2, QStringLiteral("ПРЕКРАЩЕНИЕ ОПЕРАЦИИ"))
        != vbOK) {
        cancel = true;
        return;
    }
    if (!Модуль1::TechCardInProgress)
        return;  // a stored card being changed stays as last applied
    const QString number = Text1->Text();
    if (!invoices::storeGuarded(QStringLiteral("Отмена технологической карты"), [&] {
            Database& db = mainDatabase();
            discardTechCard(db, number);
        })) {
        cancel = true;
        return;
    }
    Модуль1::TechCardInProgress = false;
}

void Form11::Form_Unload()
{
    setTechCardWindowReader({});
    closeLineDialog();
}

void Form11::closeLineDialog()
{
    if (Form12* dialog = Forms::find<Form12>())
        dialog->Unload();
}
