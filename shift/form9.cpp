#include "shift/form9.h"

#include "app/data_signals.h"
#include "app/databases.h"
#include "app/document_windows.h"
#include "app/modules.h"
#include "invoices/grid_window.h"
#include "invoices/invoice_window.h"
#include "invoices/refusal_window.h"
#include "platform/msgbox.h"
#include "print/document_keys.h"
#include "print/form4.h"
#include "shift/form10.h"
#include "shift/shown_shift_window.h"
#include "shift/transfer_act.h"
#include "store/recordset.h"

using namespace invoices;
using namespace shift;

namespace {

const QString kFont = QStringLiteral("Times New Roman");

const ColumnLayout kLineColumns = { { "код", 500 }, { "наименование", 3100 }, { "ед изм", 800 }, { nullptr, 0 },
    { nullptr, 0 }, { "цена ", 900 }, { "количество", 1350 }, { nullptr, 0 }, { "сумма", 900 } };

// An act of the list whose lines are gone from the file.
void tellActMissing()
{
    MsgBox(QStringLiteral("Запрошенный документ отсутствует\r\nВозможно он был удален"), vbOKOnly | vbExclamation,
        QStringLiteral("ПРОСМОТР ДОКУМЕНТА НЕВОЗМОЖЕН"));
}

}

Form9::Form9()
{
    setBorderStyle(Border::Fixed);
    setCaption(QStringLiteral("Акт передачи"));
    setTwipsSize(11280, 6720);

    Frame1 = new Frame(this, QStringLiteral("Просмотр документов"));
    Frame1->place(0, 240, 3135, 855);
    Combo1 = new ComboBox(Frame1);
    Combo1->place(120, 360, 2895, 315);
    const auto button = [](QWidget* parent, const char* caption, int left, int top, int width) {
        auto* command = new CommandButton(parent, QString::fromUtf8(caption));
        command->place(left, top, width, 375);
        command->setVbFont(kFont, 11.25, true);
        return command;
    };
    Command1 = button(this, "НОВЫЙ ДОКУМЕНТ", 120, 1200, 2775);
    Command2 = button(this, "ПРИМЕНИТЬ", 120, 1680, 2775);
    Command6 = button(this, "К ПРИХОДУ", 120, 2160, 2775);
    Command3 = button(this, "ОТМЕНА", 120, 2640, 2775);
    Command4 = button(this, "ПЕЧАТЬ", 120, 3120, 2775);
    Frame2 = new Frame(this, QStringLiteral("Работа с документом"));
    Frame2->place(120, 3600, 2775, 2055);
    Command5 = button(Frame2, "ЗАПОЛНИТЬ", 120, 360, 2535);
    Command7 = button(Frame2, "ДОБАВИТЬ", 120, 840, 2535);
    Command9 = button(Frame2, "ВЫХОД", 120, 1320, 2535);
    Command9->setBackColor(palette().color(QPalette::Dark));
    for (Frame* frame : { Frame1, Frame2 })
        frame->setVbFont(kFont, 12);

    const char* captions[] = { "Документ №", "Дата составления", "Сдал", "Принял", "ИТОГО ПО АКТУ :" };
    const int places[5][3] = { { 3360, 360, 1455 }, { 7200, 360, 1935 }, { 3360, 840, 615 }, { 7200, 840, 855 },
        { 6720, 5880, 2535 } };
    for (int i = 0; i < 5; ++i) {
        Label2[i] = new Label(this, QString::fromUtf8(captions[i]));
        Label2[i]->place(places[i][0], places[i][1], places[i][2], 375);
        Label2[i]->setVbFont(kFont, 12);
    }
    Label2[4]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1 = new TextBox(this);
    Text1->place(5280, 360, 1575, 375);
    Text2 = new TextBox(this);
    Text2->place(9480, 360, 1575, 375);
    for (TextBox* box : { Text1, Text2 }) {
        box->setAlignment(Qt::AlignCenter);
        box->setLocked(true);
    }
    Combo2 = new ComboBox(this, true);
    Combo2->place(3960, 840, 2895, 315);
    Combo3 = new ComboBox(this, true);
    Combo3->place(8160, 840, 2895, 315);
    for (ComboBox* person : { Combo2, Combo3 })
        person->setUpperCaseTyping(true);
    for (ComboBox* person : { Combo2, Combo3 })
        person->setMaxLength(kActPersonSize);
    DataGrid1 = new DataGrid(this);
    DataGrid1->place(3120, 1320, 7935, 4455);
    Text3 = new TextBox(this);
    Text3->place(9600, 5880, 1335, 375);
    // The total is the sum of the lines: it is booked and printed as shown, never typed.
    Text3->setLocked(true);
    Label1 = new Label(this);
    Label1->place(120, 7800, 495, 255);
    Label1->setVisible(false);

    connect(Combo1, &ComboBox::Click, this, &Form9::Combo1_Click);
    connect(Label1, &Label::Change, this, &Form9::Label1_Change);
    connect(DataGrid1, &DataGrid::RowColChange, this, &Form9::DataGrid1_RowColChange);
    connect(Command1, &CommandButton::Click, this, &Form9::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &Form9::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &Form9::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &Form9::Command4_Click);
    connect(Command5, &CommandButton::Click, this, &Form9::Command5_Click);
    connect(Command6, &CommandButton::Click, this, &Form9::Command6_Click);
    connect(Command7, &CommandButton::Click, this, &Form9::Command7_Click);
    connect(Command9, &CommandButton::Click, this, &Form9::Command9_Click);
}

void Form9::Form_Load()
{
    setForming(false);
    LoadActList();
    // "К ПРИХОДУ" serves only the very first act of the storeroom, also when a run that ended
    // abruptly left it unfinished: an act never applied has neither persons nor total.
    try {
        Command6->setEnabled(mainDatabase()
                                 .openRecordset(QStringLiteral("SELECT id FROM smena WHERE prin IS NOT NULL OR "
                                                               "sdal IS NOT NULL OR summa IS NOT NULL LIMIT 1"))
                                 .eof());
    } catch (const std::exception&) {
        Command6->setEnabled(false);
        tellUnreadLists();
    }
}

// The controls of the two states: browsing the acts, or forming one.
void Form9::setForming(bool forming)
{
    FormingDocument = forming;
    for (CommandButton* command : { Command1, Command4, Command9 })
        command->setEnabled(!forming);
    Combo1->setEnabled(!forming);
    for (CommandButton* command : { Command2, Command3, Command5, Command7 })
        command->setEnabled(forming);
    // The persons are those of the act shown; they are chosen while the act is formed.
    Combo2->setEnabled(forming);
    Combo3->setEnabled(forming);
}

void Form9::LoadActList()
{
    QStringList items;
    QStringList numbers;
    try {
        for (auto rows = mainDatabase().openRecordset(
                 QStringLiteral("SELECT date, vnum, prin FROM smena ORDER BY date DESC, id DESC"));
             !rows.eof(); rows.MoveNext()) {
            items << rows.date(QStringLiteral("date")).text() + QStringLiteral("  ")
                    + listedText(rows.text(QStringLiteral("prin")), rows.text(QStringLiteral("vnum")));
            numbers << rows.text(QStringLiteral("vnum"));
        }
    } catch (const std::exception&) {
        tellUnreadLists();
        return; // the list stays as it was
    }
    Combo1->Clear();
    m_actNumbers = numbers;
    for (const QString& item : items)
        Combo1->AddItem(item);
    if (items.isEmpty())
        clearAct();
    else
        Combo1->setListIndex(0);
}

void Form9::Combo1_Click()
{
    const int index = Combo1->ListIndex();
    if (index < 0 || index >= m_actNumbers.size())
        return;
    if (!showAct(m_actNumbers[index])) {
        // The act shown stays shown, its entry picked again; nothing is asked about the other.
        Combo1->keepListIndex(int(m_actNumbers.indexOf(Label1->Caption())));
        return;
    }
    if (!FormingDocument)
        offerUnfinished(m_actNumbers[index]);
}

// Shows an act of the list as picking it does, the question about an unfinished act included.
void Form9::pickAct(const QString& number)
{
    const int index = m_actNumbers.indexOf(number);
    if (index < 0)
        return;
    if (index != Combo1->ListIndex())
        Combo1->setListIndex(index);
    else
        Combo1_Click();
}

// An act shown that a run left unfinished when it ended abruptly, whether the user picked it or
// the list put it first: the stock was never handed over by it. The user forms it on or cancels
// it with its lines; nothing of it goes without the user's word.
void Form9::offerUnfinished(const QString& number)
{
    try {
        if (!transferActInProgress(mainDatabase(), number))
            return;
    } catch (const std::exception&) {
        tellUnreadLists();
        return; // showing the act is all that is done
    }
    if (offerOnlyCancel(number))
        return;
    const UnfinishedChoice choice = askAboutUnfinishedDocument(
        { QStringLiteral("Акт передачи № %1 от %2 не проведен: работа программы прервалась во время его "
                         "оформления.\r\n\r\nДа - продолжить оформление акта\r\nНет - отменить акт\r\nОтмена - "
                         "только просмотреть")
                .arg(number, Text2->Text()),
            QStringLiteral("НЕЗАКОНЧЕННЫЙ АКТ ПЕРЕДАЧИ"),
            QStringLiteral("Отменить акт передачи ?\r\nВсе его строки будут удалены.") });
    switch (choice) {
    case UnfinishedChoice::FormOn:
        continueForming(number);
        break;
    case UnfinishedChoice::Cancel:
        if (storeGuarded(QStringLiteral("Отмена акта передачи"), [&] { cancelTransferAct(mainDatabase(), number); }))
            LoadActList();
        break;
    case UnfinishedChoice::Look:
        break;
    }
}

// An unfinished act begun before an act applied since counted a stock that is no more: it may
// only be cancelled. True when the act was such an act and the user has been asked.
bool Form9::offerOnlyCancel(const QString& number)
{
    std::optional<QString> later;
    try {
        later = actAppliedAfter(mainDatabase(), number);
    } catch (const std::exception&) {
        tellUnreadLists();
        return true; // showing the act is all that is done
    }
    if (!later)
        return false;
    const int answer = MsgBox(QStringLiteral("Акт передачи № %1 от %2 не проведен: работа программы прервалась во время "
                                             "его оформления.\r\nПосле него применен акт № %3, поэтому остатки, "
                                             "посчитанные в этом акте, устарели: его можно только отменить.\r\n\r\n"
                                             "ОК - отменить акт\r\nОтмена - только просмотреть")
                                  .arg(number, Text2->Text(), *later),
        vbOKCancel | vbExclamation | vbDefaultButton2, QStringLiteral("НЕЗАКОНЧЕННЫЙ АКТ ПЕРЕДАЧИ"));
    if (answer == vbOK
        && storeGuarded(QStringLiteral("Отмена акта передачи"), [&] { cancelTransferAct(mainDatabase(), number); }))
        LoadActList();
    return true;
}

// The window takes the act up as if it had begun it: its lines and total as stored, the
// persons to be chosen anew.
void Form9::continueForming(const QString& number)
{
    Модуль1::TransferActInProgress = true;
    setForming(true);
    listStaff();
    Combo2->setText(QString());
    Combo3->setText(QString());
    Label1->setCaption(number);
    ShowActTotal();
    // An act filled from the stock before the run ended is not filled a second time.
    Command5->setEnabled(DataGrid1->RowCount() == 0);
}

// No act to show.
void Form9::clearAct()
{
    Label1->setCaption(QString());
    DataGrid1->setSnapshot({});
    for (TextBox* box : { Text1, Text2, Text3 })
        box->setText(QString());
    Combo2->setText(QString());
    Combo3->setText(QString());
}

// Every act being formed lists the staff as it is now.
void Form9::listStaff()
{
    Combo2->Clear();
    Combo3->Clear();
    for (const QString& name : staffNames()) {
        Combo2->AddItem(name);
        Combo3->AddItem(name);
    }
}

// Shows a stored act whole: its number, day, persons, total and lines. False, the window showing
// what it showed, when the act could not be read or has lost its lines.
bool Form9::showAct(const QString& number)
{
    const std::optional<TransferActShown> act
        = readWhole([&](Database& db) { return readTransferActShown(db, number); });
    if (!act)
        return false;
    if (!act->lines) {
        tellActMissing();
        return false;
    }
    {
        // The lines come with the act, read once.
        const QSignalBlocker quiet(Label1);
        Label1->setCaption(number);
    }
    Text1->setText(number);
    Text2->setText(act->day);
    Combo2->setText(act->handedOver);
    Combo3->setText(act->takenOver);
    Text3->setText(act->total);
    DataGrid1->setSnapshot(*act->lines);
    layoutColumns(DataGrid1, kLineColumns);
    return true;
}

void Form9::Label1_Change()
{
    if (!Label1->Caption().isEmpty())
        ShowActLines();
}

void Form9::ShowActLines()
{
    const QString number = Label1->Caption();
    try {
        std::optional<GridSnapshot> lines = documentLines(mainDatabase(), number);
        if (!lines) {
            tellActMissing();
            return;
        }
        DataGrid1->setSnapshot(std::move(*lines));
        layoutColumns(DataGrid1, kLineColumns);
    } catch (const std::exception&) {
        // The grid keeps what it showed.
        tellUnreadLists();
    }
}

void Form9::ShowActTotal()
{
    try {
        Text3->setText(transferActTotal(mainDatabase(), Label1->Caption()).format00());
    } catch (const std::exception&) {
        Text3->setText(QString());
        tellUnreadLists();
    }
}

void Form9::Command1_Click()
{
    QString number;
    if (!carriedOut(QStringLiteral("Создание акта передачи"),
            [&](Database& db) { return beginTransferAct(db, Date::today(), number); })) {
        // The act in the way is shown with its question: form it on, cancel it, or only look.
        if (!number.isEmpty())
            pickAct(number);
        return;
    }
    Модуль1::TransferActInProgress = true;
    setForming(true);
    listStaff();
    Combo2->setText(QString());
    Combo3->setText(QString());
    Text3->setText(QString());
    Text2->setText(Date::today().text());
    Text1->setText(number);
    Label1->setCaption(number);
}

bool Form9::applyAct(bool firstAct)
{
    // Once an act has been tried, only "ПРИМЕНИТЬ" may apply it.
    Command6->setEnabled(false);
    const TransferActHandover handover { Label1->Caption(), Combo2->Text(), Combo3->Text(),
        firstAct ? ActBooking::Receipt : ActBooking::Issue };
    if (!carriedOut(QStringLiteral("Проведение акта передачи"),
            [&](Database& db) { return applyTransferAct(db, handover); }))
        return false;
    closeLineDialog();
    setForming(false);
    Модуль1::TransferActInProgress = false;
    announceStockChanged();
    announceJournalChanged();
    Модуль2::ShowResponsiblePerson();
    LoadActList();
    return true;
}

void Form9::Command2_Click()
{
    applyAct(false);
}

void Form9::Command6_Click()
{
    if (!FormingDocument) {
        MsgBox(QStringLiteral("Сначало необходимо создать документ"), vbOKOnly | vbExclamation,
            QStringLiteral("ОШИБОЧНОЕ ДЕЙСТВИЕ"));
        return;
    }
    applyAct(true);
}

void Form9::Command3_Click()
{
    const QString number = Label1->Caption();
    if (!storeGuarded(QStringLiteral("Отмена акта передачи"), [&] { cancelTransferAct(mainDatabase(), number); }))
        return;
    closeLineDialog();
    setForming(false);
    Модуль1::TransferActInProgress = false;
    // An act taken up from the list leaves it: the list and the newest act are shown anew.
    if (m_actNumbers.contains(number)) {
        LoadActList();
        return;
    }
    // The newest act's lines and total stay in view; its number, day and persons are picked anew.
    const int index = Combo1->ListIndex();
    if (index >= 0 && index < m_actNumbers.size()) {
        showAct(m_actNumbers[0]);
    } else {
        Label1->setCaption(QString());
        DataGrid1->setSnapshot({});
        Text3->setText(QString());
    }
    for (TextBox* box : { Text1, Text2 })
        box->setText(QString());
    Combo2->setText(QString());
    Combo3->setText(QString());
}

void Form9::Command4_Click()
{
    const QString number = Text1->Text();
    if (number.isEmpty())
        return;
    // An act a run left unapplied handed nothing over: printed, it would pass for a signed ОП-18.
    if (printRefused(UnfinishedDocument::TransferAct, number, transferActInProgress))
        return;
    PrintRequest(DocumentKeys::TransferAct, this, [this] { return Text1->Text(); });
}

void Form9::Command5_Click()
{
    const QString number = Label1->Caption();
    if (!carriedOut(QStringLiteral("Заполнение акта"),
            [&](Database& db) { return fillTransferActFromStock(db, number); }))
        return;
    Command5->setEnabled(false);
    Label1->setCaption(QString());
    Label1->setCaption(number);
    ShowActTotal();
}

void Form9::Command7_Click()
{
    closeLineDialog();
    if (Form10* dialog = Forms::show<Form10>()) {
        dialog->Label3->setCaption(Label1->Caption());
        dialog->setPurpose(Form10::Purpose::AddLine);
    }
}

void Form9::DataGrid1_RowColChange()
{
    if (!FormingDocument || DataGrid1->Row() < 0)
        return;
    try {
        if (DataGrid1->cellText(0).isEmpty())
            return;
        closeLineDialog();
        Form10* dialog = Forms::show<Form10>();
        if (!dialog)
            return;
        dialog->setPurpose(Form10::Purpose::ChangeLine);
        dialog->Label2->setCaption(DataGrid1->cellText(0));
        dialog->Text1->setText(DataGrid1->cellText(1));
        dialog->Combo2->setText(DataGrid1->cellText(7));
        dialog->Combo1->setText(DataGrid1->cellText(2));
        dialog->Text2->setText(DataGrid1->cellText(3));
        dialog->Text3->setText(DataGrid1->cellText(5));
        dialog->Text4->setText(DataGrid1->cellText(6));
        dialog->Label3->setCaption(Label1->Caption());
        // The quantity counted anew is typed over the one shown, never onto its end.
        dialog->Text4->selectText();
    } catch (const std::exception&) {
        // A row that cannot be read opens nothing.
    }
}

void Form9::Command9_Click()
{
    Unload();
}

void Form9::Form_QueryUnload(bool& cancel)
{
    if (!FormingDocument)
        return;
    if (!confirmAbandon()) {
        cancel = true;
        return;
    }
    const QString number = Label1->Caption();
    if (!storeGuarded(QStringLiteral("Отмена акта передачи"), [&] { cancelTransferAct(mainDatabase(), number); })) {
        cancel = true;
        return;
    }
    FormingDocument = false;
    Модуль1::TransferActInProgress = false;
}

void Form9::Form_Unload()
{
    closeLineDialog();
}

void Form9::closeLineDialog()
{
    if (Form10* dialog = Forms::find<Form10>())
        dialog->Unload();
}
