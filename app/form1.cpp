/*
 * Builds and runs the main storeroom window. The constructor lays out the menu, the header and the
 * product card; Form_Load then shows the responsible person, selects item 5 of the group list,
 * binds the stock grid and reads the organisation and department from the settings file. A row
 * change in the stock grid fills the product card and its two movement grids. The stock signal
 * reloads the grid and refreshes the card, using m_cardLot to find the lot the card showed. A
 * timer drives the clock, and closing runs the exit checks before every window unloads.
 */
#include "app/form1.h"

#include "app/chelp.h"
#include "app/data_signals.h"
#include "app/databases.h"
#include "app/exit_checks.h"
#include "app/form2.h"
#include "app/form22.h"
#include "app/modules.h"
#include "app/product_card.h"
#include "invoices/grid_window.h"
#include "invoices/invoice_window.h"
#include "invoices/refusal_window.h"
#include "platform/paths.h"
#include "print/form4.h"
#include "store/product_groups.h"
#include "store/recordset.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

namespace {

const QString TimesNewRoman = QStringLiteral("Times New Roman");
const QString ArialUnicode = QStringLiteral("@Arial Unicode MS");
const QString ClockFont = QStringLiteral("Liquid Crystal Display");

// Font, size in points, weight, horizontal alignment and frame of one label; makeLabel always adds
// top alignment to the alignment given here.
struct LabelStyle {
    QString font;
    double size;
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft;
    bool border = false;
};

// Creates a label at the given position and size and applies the style; the caption defaults to
// empty for value labels that are filled later.
Label* makeLabel(QWidget* parent, int left, int top, int width, int height, const LabelStyle& style,
                 const QString& caption = {})
{
    auto* label = new Label(parent, caption);
    label->place(left, top, width, height);
    label->setVbFont(style.font, style.size, style.bold);
    label->setAlignment(style.align | Qt::AlignTop);
    label->setBorder(style.border);
    return label;
}

}

Form1::Form1()
{
    setCaption(QStringLiteral("Тарвела"));
    buildMenu();  // before the controls: they are placed below the menu bar
    setTwipsSize(15135, 10215);
    buildHeader();
    buildProductCard();
}

void Form1::buildMenu()
{
    QMenuBar* bar = menuBar();
    // Creates a named action in the menu, connects its triggered signal to a Form1 slot, and
    // returns the action so that each member keeps its pointer.
    const auto item = [this](QMenu* menu, const char* name, const QString& caption, void (Form1::*handler)()) {
        QAction* action = menuItem(menu, QString::fromLatin1(name), caption);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    mnuDoc = subMenu(bar, QStringLiteral("mnuDoc"), QStringLiteral("&Документы"));
    mnuPrih = subMenu(mnuDoc, QStringLiteral("mnuPrih"), QStringLiteral("&ПРИХОД"));
    mnuPNAKL = item(mnuPrih, "mnuPNAKL", QStringLiteral("Накладная"), &Form1::mnuPNAKL_Click);
    mnuRasx = subMenu(mnuDoc, QStringLiteral("mnuRasx"), QStringLiteral("РАСХОД"));
    mnuRN = item(mnuRasx, "mnuRN", QStringLiteral("Накладная"), &Form1::mnuRN_Click);
    mnuZL = item(mnuRasx, "mnuZL", QStringLiteral("Заборный лист"), &Form1::mnuZL_Click);
    mnuOZS = item(mnuDoc, "mnuOZS", QStringLiteral("ОТЧЕТ ЗА СМЕНУ"), &Form1::mnuOZS_Click);
    mnuTeh = item(mnuDoc, "mnuTeh", QStringLiteral("Технологические карты"), &Form1::mnuTeh_Click);
    mnukalkul = item(mnuDoc, "mnukalkul", QStringLiteral("Калькуляционные карточки"), &Form1::mnukalkul_Click);
    mnuMNU = item(mnuDoc, "mnuMNU", QStringLiteral("План - меню"), &Form1::mnuMNU_Click);
    mnuSmena = item(mnuDoc, "mnuSmena", QStringLiteral("Акт передачи"), &Form1::mnuSmena_Click);
    mnuOst = item(mnuDoc, "mnuOst", QStringLiteral("Сличительная ведомость (печать)"), &Form1::mnuOst_Click);
    // The separator gets an object name as the items do; it sets the exit item apart from the
    // documents.
    mnuDoc->addSeparator()->setObjectName(QStringLiteral("mnu"));
    mnuEXIT = item(mnuDoc, "mnuEXIT", QStringLiteral("ВЫХОД ИЗ ПРОГРАММЫ"), &Form1::mnuEXIT_Click);

    mnuNastr = subMenu(bar, QStringLiteral("mnuNastr"), QStringLiteral("Настройки"));
    mnuList = item(mnuNastr, "mnuList", QStringLiteral("Атрибуты организации"), &Form1::mnuList_Click);

    mnuBlk = subMenu(bar, QStringLiteral("mnuBlk"), QStringLiteral("Бланки"));
    mnuKlk = item(mnuBlk, "mnuKlk", QStringLiteral("Калькуляционная карт(ОП-1)"), &Form1::mnuKlk_Click);
    mnuTTK = item(mnuBlk, "mnuTTK", QStringLiteral("Технологическая карта"), &Form1::mnuTTK_Click);
    mnuSlz = item(mnuBlk, "mnuSlz", QStringLiteral("Акт на служ питание(ОП-21)"), &Form1::mnuSlz_Click);
    mnuTOT = item(mnuBlk, "mnuTOT", QStringLiteral("Товарный отчет(ОП-14)"), &Form1::mnuTOT_Click);
    mnuMenu = item(mnuBlk, "mnuMenu", QStringLiteral("План-меню(ОП-2)"), &Form1::mnuMenu_Click);
    mnuNakl = item(mnuBlk, "mnuNakl", QStringLiteral("Накладная на отпуск товара(ОП-4)"), &Form1::mnuNakl_Click);
    mnuZabor = item(mnuBlk, "mnuZabor", QStringLiteral("Дневной заборный лист(ОП-6)"), &Form1::mnuZabor_Click);
    mnuTREB = item(mnuBlk, "mnuTREB", QStringLiteral("Требование в кладовую(ОП-3)"), &Form1::mnuTREB_Click);
    mnuPered = item(mnuBlk, "mnuPered", QStringLiteral("Акт передачи(ОП-18)"), &Form1::mnuPered_Click);

    mnuHelp = subMenu(bar, QStringLiteral("mnuHelp"), QStringLiteral("Справка"));
    mnuHelpFl = item(mnuHelp, "mnuHelpFl", QStringLiteral("Помощь"), &Form1::mnuHelpFl_Click);
    mnuAbout = item(mnuHelp, "mnuAbout", QStringLiteral("О программе"), &Form1::mnuAbout_Click);
}

void Form1::buildHeader()
{
    Shape1 = new Shape(this, Shape::RoundedRectangle);
    Shape1->place(120, 120, 6735, 615);

    // The date label and the colon use this centred style; the hour and minute labels use the same
    // font, size and weight, aligned left.
    const LabelStyle clock{ClockFont, 18, true, Qt::AlignHCenter};
    Label6[0] = makeLabel(this, 720, 240, 3015, 375, clock);
    // Hours and minutes read "00" until the first timer tick writes the real time.
    Label6[5] = makeLabel(this, 3840, 240, 735, 375, {ClockFont, 18, true}, QStringLiteral("00 "));
    Label6[6] = makeLabel(this, 4320, 240, 375, 495, clock, QStringLiteral(":"));
    Label6[7] = makeLabel(this, 4560, 240, 615, 375, {ClockFont, 18, true}, QStringLiteral("00"));
    // Label6 is a map with the keys 0, 5, 6 and 7, so the loop colours exactly the four clock
    // labels.
    for (auto& [index, label] : Label6)
        label->setForeColor(QColor(64, 64, 0));

    Label19[0] = makeLabel(this, 240, 840, 2775, 255, {TimesNewRoman, 12}, QStringLiteral("Служебная информация"));
    const LabelStyle caption{ArialUnicode, 12, true, Qt::AlignRight};
    const LabelStyle value{TimesNewRoman, 11.25, true, Qt::AlignLeft, true};
    Label1 = makeLabel(this, 360, 1200, 1815, 375, caption, QStringLiteral("Организация "));
    Label4 = makeLabel(this, 2280, 1200, 4095, 375, value);
    Label2 = makeLabel(this, 120, 1680, 2055, 375, caption, QStringLiteral("Подразделение "));
    Label5 = makeLabel(this, 2280, 1680, 4095, 375, value);
    Label3[0] = makeLabel(this, 120, 2160, 2055, 375, caption, QStringLiteral("Мат. отв. лицо "));
    Label7 = makeLabel(this, 2280, 2160, 4095, 375, value);

    Combo1 = new ComboBox(this);
    Combo1->place(6960, 120, 4815, 315);
    Combo1->setBackColor(palette().color(QPalette::Button));
    // The groups are added in the order filterItems gives them; Form_Load selects index 5 of this
    // list.
    for (const QString& group : ProductGroups::filterItems())
        Combo1->AddItem(group);

    DataGrid1 = new DataGrid(this);
    DataGrid1->place(6960, 480, 8055, 9615);
    // Any change of the current row or column in the stock list refills the product card.
    connect(DataGrid1, &DataGrid::RowColChange, this, &Form1::DataGrid1_RowColChange);

    Label17 = new Label(this);
    Label17->place(7320, 6600, 735, 375);
    Label17->setVisible(false);
    // Label17's change handler turns a raised label into announceStockChanged. The hub's
    // StockChanged signal then comes back to this window too, so a write to the label reloads
    // every stock list, this one included.
    connect(Label17, &Label::Change, this, &Form1::Label17_Change);
    connect(&DataSignals::hub(), &DataSignals::StockChanged, this, &Form1::StockChanged);
    Label18 = new Label(this, QStringLiteral("\""));
    Label18->place(6840, 0, 255, 135);
    Label18->setVisible(false);

    // Two ticks make one blink of the colon: it is shown on one tick and cleared on the next.
    Timer1 = new Timer(this, 500);
    connect(Timer1, &Timer::Tick, this, &Form1::Timer1_Timer);
}

void Form1::buildProductCard()
{
    const LabelStyle caption{TimesNewRoman, 11.25, true, Qt::AlignRight};
    const LabelStyle value{TimesNewRoman, 11.25, false, Qt::AlignHCenter, true};
    const LabelStyle stock{TimesNewRoman, 12, false, Qt::AlignHCenter, true};

    Label19[1] = makeLabel(this, 120, 2640, 6615, 255, {TimesNewRoman, 12, false, Qt::AlignHCenter},
                           QStringLiteral("Полная  информация  по  продуктам"));
    Label9[0] = makeLabel(this, 120, 3000, 1575, 375, caption, QStringLiteral("Наименование"));
    Label10 = makeLabel(this, 1800, 3000, 4695, 375, {TimesNewRoman, 11.25, false, Qt::AlignLeft, true});
    Label9[1] = makeLabel(this, 1200, 3480, 495, 375, {TimesNewRoman, 11.25, true}, QStringLiteral("Код"));
    Label11 = makeLabel(this, 1800, 3480, 1215, 375, value);
    Label9[2] = makeLabel(this, 3120, 3480, 2055, 375, caption, QStringLiteral("Стоимость ед. изм."));
    Label12 = makeLabel(this, 5280, 3480, 1215, 375, value);
    Label9[3] = makeLabel(this, 480, 3960, 1215, 375, {TimesNewRoman, 11.25, true}, QStringLiteral("Цена за кг"));
    Label13 = makeLabel(this, 1800, 3960, 1215, 375, value);
    Label9[5] = makeLabel(this, 3240, 3960, 1935, 375, caption, QStringLiteral("Масса ед. изм (кг)"));
    Label14 = makeLabel(this, 5280, 3960, 1215, 375, value);
    Label9[4] = makeLabel(this, 2640, 4440, 1815, 255, {TimesNewRoman, 9, true}, QStringLiteral("Наличие на складе"));
    Label9[6] = makeLabel(this, 240, 4800, 1815, 375, {TimesNewRoman, 11.25, true}, QStringLiteral("в ед. измерения"));
    // Units on hand go in Label15 and kilograms in Label16; showLot fills both from the card
    // texts.
    Label15 = makeLabel(this, 2160, 4680, 1455, 375, stock);
    Label9[7] = makeLabel(this, 840, 5280, 1095, 375, {TimesNewRoman, 11.25, true}, QStringLiteral("масса (кг)"));
    Label16 = makeLabel(this, 2160, 5160, 1455, 375, stock);
    Label3[1] = makeLabel(this, 720, 5640, 5055, 375, {TimesNewRoman, 12, false, Qt::AlignHCenter},
                          QStringLiteral("движение продукта по складу"));

    DataGrid2 = new DataGrid(this);
    DataGrid2->place(120, 5880, 6495, 1935);
    DataGrid3 = new DataGrid(this);
    DataGrid3->place(120, 7920, 6495, 2175);
}

void Form1::Form_Load()
{
    // Combo1's Click is connected only after setListIndex, so whatever setListIndex raises does
    // not reach Combo1_Click; the grid is bound once, on the next line.
    Модуль2::ShowResponsiblePerson();
    Combo1->setListIndex(5);
    connect(Combo1, &ComboBox::Click, this, &Form1::Combo1_Click);
    // The first binding titles the price column "цена ", while every reload through
    // ReloadProductGrid titles it "цена за кг(шт)".
    bindProductGrid(QStringLiteral("цена "));
    readSettingsRecord();
}

// Reads the first row of r1 from the settings file. A null org or podr field keeps the name
// Модуль2 already holds, and an empty table returns early, before the labels are set.
void Form1::readSettingsRecord()
{
    try {
        Database& settings = settingsDatabase();
        Recordset record = settings.openRecordset(QStringLiteral("SELECT * FROM r1"));
        if (record.eof())
            return;
        if (!record.isNull(QStringLiteral("org")))
            Модуль2::OrgName = record.text(QStringLiteral("org"));
        if (!record.isNull(QStringLiteral("podr")))
            Модуль2::DeptName = record.text(QStringLiteral("podr"));
    } catch (const DbError&) {
        // Without the settings the labels stay empty.
        invoices::tellUnreadLists();
    }
    // Also reached after a read failure, so the labels then show whatever names Модуль2 already
    // held.
    Label4->setCaption(Модуль2::OrgName);
    Label5->setCaption(Модуль2::DeptName);
}

void Form1::Combo1_Click()
{
    ReloadProductGrid();
}

void Form1::Label17_Change()
{
    // The signal is blanked before it is raised again: only the raised signal is a change.
    if (Label17->Caption().isEmpty())
        return;
    // The label is the stock signal as other windows knew it: every list of the stock reloads.
    announceStockChanged();
}

// Reloads the list and keeps the pick. If the picked row survives, the card is redrawn from it.
// Otherwise the lot last shown on the card is read by its id: a lot that still exists keeps a
// current card, and one that is gone clears it.
void Form1::StockChanged()
{
    // Column 0 is the code column in bindProductGrid's layout, and it is the key reloadKeepingPick
    // is given.
    invoices::reloadKeepingPick(DataGrid1, 0, [this] { ReloadProductGrid(); });
    // The card of the lot still picked shows what is on hand now.
    if (const int row = DataGrid1->Row(); row >= 0 && DataGrid1->selectionModel()->isRowSelected(row, {})) {
        ShowProductCard();
        return;
    }
    // The lot on the card is not in the list: it has gone from the storeroom, and its card with it,
    // or another group is listed, and the card shows the lot as it stands.
    if (!m_cardLot)
        return;
    // A read failure leaves the card as it was and tells the user that the lists could not be
    // read.
    try {
        Database& db = mainDatabase();
        if (const std::optional<invoices::StockLot> lot = invoices::readStockLot(db, *m_cardLot))
            showLot(db, *lot);
        else
            clearProductCard();
    } catch (const std::exception&) {
        invoices::tellUnreadLists();
    }
}

// Empties every value label, both movement grids and the remembered lot, so later stock signals
// leave the card alone until a new pick.
void Form1::clearProductCard()
{
    for (Label* label : {Label10, Label11, Label12, Label13, Label14, Label15, Label16})
        label->setCaption(QString());
    DataGrid2->setSnapshot({});
    DataGrid3->setSnapshot({});
    m_cardLot.reset();
}

void Form1::ReloadProductGrid()
{
    bindProductGrid(QStringLiteral("цена за кг(шт)"));
}

// The column entries follow the stock query's columns in order; the fourth, fifth and eighth
// entries carry no caption and a width of 0.
void Form1::bindProductGrid(const QString& priceCaption)
{
    // The UTF-8 bytes are kept in a local so the const char* handed to bindStock stays valid for
    // the whole call.
    const QByteArray price = priceCaption.toUtf8();
    invoices::bindStock(DataGrid1, Combo1->Text(),
                        {{"код", 500},
                         {"наименование", 4000},
                         {"ед изм", 800},
                         {nullptr, 0},
                         {nullptr, 0},
                         {price.constData(), 900},
                         {"количество", 1350},
                         {nullptr, 0}});
}

// ClockTick runs 1, 2, 1, 2 and so on: on 1 the colon shows, and on 2 it is cleared and the count
// starts again. Date, hours and minutes are rewritten on every tick; "hh" is the 24-hour form with
// a leading zero, so 9:05 shows "09" and "05".
void Form1::Timer1_Timer()
{
    ClockTick += 1;
    const QDateTime now = QDateTime::currentDateTime();
    Label6[0]->setCaption(now.date().toString(QStringLiteral("dd.MM.yyyy")));
    Label6[5]->setCaption(now.time().toString(QStringLiteral("hh")));
    Label6[7]->setCaption(now.time().toString(QStringLiteral("mm")));
    if (ClockTick == 1) {
        Label6[6]->setCaption(QStringLiteral(":"));
    } else if (ClockTick == 2) {
        Label6[6]->setCaption(QString());
        ClockTick = 0;
    }
}

void Form1::DataGrid1_RowColChange()
{
    ShowProductCard();
}

// Clears the labels and the remembered lot first, then reads the code in column 0 of the current
// row; text that is not a whole number returns with the card blank.
void Form1::ShowProductCard()
{
    for (Label* label : {Label10, Label11, Label12, Label13, Label14, Label15, Label16})
        label->setCaption(QString());
    m_cardLot.reset();
    // The card only reads; a lot that cannot be read leaves it empty and the
    // history of the previous pick in place.
    try {
        bool isCode = false;
        // toLongLong sets isCode to false for empty or non-numeric text such as "" or "12a";
        // "0045" gives 45.
        const qint64 id = DataGrid1->cellText(0).toLongLong(&isCode);
        if (!isCode)
            return;
        Database& db = mainDatabase();
        const std::optional<invoices::StockLot> lot = invoices::readStockLot(db, id);
        // When readStockLot finds no lot, the card stays blank and m_cardLot stays empty.
        if (!lot)
            return;
        showLot(db, *lot);
    } catch (const std::exception&) {
        invoices::tellUnreadLists();
    }
}

// m_cardLot is set before the movement queries run, so if one of those queries throws, the card
// stays tied to the lot for the next stock signal.
void Form1::showLot(Database& db, const invoices::StockLot& lot)
{
    const ProductCardTexts card = ProductCardFor(lot);
    Label10->setCaption(card.name);
    Label11->setCaption(card.code);
    Label12->setCaption(card.unitPrice);
    Label13->setCaption(card.kilogramPrice);
    Label14->setCaption(card.unitMass);
    Label16->setCaption(card.kilogramsOnHand);
    Label15->setCaption(card.unitsOnHand);
    m_cardLot = lot.id;

    // Movements are matched by product name, not by lot id, so lots that share a name show the
    // same history.
    bindMovements(db, DataGrid2, QStringLiteral("prihod"), lot.name);
    // The receipts grid is disabled when it has no rows; the issues grid stays enabled either way.
    DataGrid2->setEnabled(DataGrid2->RowCount() > 0);
    bindMovements(db, DataGrid3, QStringLiteral("rashod"), lot.name);
}

// Binds the rows of the given table for one product name. The name is passed as a bound parameter,
// while the table name is spliced into the SQL; only the fixed names prihod and rashod are passed
// in.
void Form1::bindMovements(Database& db, DataGrid* grid, const QString& table, const QString& productName)
{
    // Newest day first; the movements of one day in the order they were booked.
    grid->bind(db.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE name=? ORDER BY date DESC, id").arg(table),
                                {productName}));
    // The seventh column, the system's own document number, keeps its field name and width.
    invoices::layoutColumns(grid, {{nullptr, 0},
                                   {"дата", 900},
                                   {"документ", 2600},
                                   {"№ док-та", 1100},
                                   {nullptr, 0},
                                   {"количество", 1550}});
}

void Form1::mnuPNAKL_Click() { ShowWindow(AppWindow::Form7); }
void Form1::mnuRN_Click() { ShowWindow(AppWindow::Form17); }
void Form1::mnuZL_Click() { ShowWindow(AppWindow::Form19); }
void Form1::mnuOZS_Click() { ShowWindow(AppWindow::Form21); }
void Form1::mnuTeh_Click() { ShowWindow(AppWindow::Form11); }
void Form1::mnukalkul_Click() { ShowWindow(AppWindow::Form13); }
void Form1::mnuMNU_Click() { ShowWindow(AppWindow::Form15); }
void Form1::mnuSmena_Click() { ShowWindow(AppWindow::Form9); }
void Form1::mnuOst_Click()
{
    // The sheet lists the stock as the file holds it: a file that cannot be read opens no dialog.
    if (invoices::printUnreadable([](Database& db) { db.openRecordset(QStringLiteral("SELECT 1 FROM sklad LIMIT 1")); }))
        return;
    PrintRequest(DocumentKeys::StockComparisonSheet);
}

void Form1::mnuList_Click() { ShowWindow(AppWindow::Form2); }
void Form1::mnuKlk_Click() { PrintRequest(DocumentKeys::CalcCardBlank); }
void Form1::mnuTTK_Click() { PrintRequest(DocumentKeys::TechCardBlank); }
void Form1::mnuSlz_Click() { PrintRequest(DocumentKeys::StaffMealActBlank); }
void Form1::mnuTOT_Click() { PrintRequest(DocumentKeys::GoodsReportBlank); }
void Form1::mnuMenu_Click() { PrintRequest(DocumentKeys::MenuPlanBlank); }
void Form1::mnuNakl_Click() { PrintRequest(DocumentKeys::IssueInvoiceBlank); }
void Form1::mnuZabor_Click() { PrintRequest(DocumentKeys::WithdrawalSheetBlank); }
void Form1::mnuTREB_Click() { PrintRequest(DocumentKeys::RequisitionBlank); }
void Form1::mnuPered_Click() { PrintRequest(DocumentKeys::TransferActBlank); }
void Form1::mnuAbout_Click() { ShowWindow(AppWindow::Form22); }

// The help file is looked for in the program's folder under a fixed name.
void Form1::mnuHelpFl_Click()
{
    CHelp().Show(QDir(Paths::programFolder()).filePath(QStringLiteral("Tarvela.chm")));
}

// m_ending is set before UnloadEveryWindow. When this window's own query and unload come, they
// then skip the exit checks and the second unload.
void Form1::mnuEXIT_Click()
{
    if (!ExitChecks())
        return;
    m_ending = true;
    UnloadEveryWindow();
}

// Any close of the main window other than through the exit item runs the exit checks; a refusal
// cancels the close.
void Form1::Form_QueryUnload(bool& cancel)
{
    if (!m_ending)
        cancel = !ExitChecks();
}

void Form1::Form_Unload()
{
    // Closing the main window ends the program: the other windows follow it.
    if (!m_ending) {
        m_ending = true;
        UnloadEveryWindow();
    }
    // The event loop is told to end after the unloads, whichever path led here.
    QCoreApplication::quit();
}
