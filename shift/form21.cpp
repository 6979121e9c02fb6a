#include "shift/form21.h"

#include "app/application.h"
#include "app/data_signals.h"
#include "app/databases.h"
#include "app/document_windows.h"
#include "invoices/grid_window.h"
#include "invoices/refusal_window.h"
#include "invoices/typed_text.h"
#include "platform/msgbox.h"
#include "print/document_keys.h"
#include "print/form4.h"
#include "print/forms/op14.h"
#include "shift/shown_shift_window.h"
#include "store/recordset.h"

using namespace invoices;
using namespace shift;

namespace {

const QString kFont = QStringLiteral("Times New Roman");

const ColumnLayout kJournalColumns = { { nullptr, 0 }, { " документ", 2500 }, { "дата", 1000 }, { "номер", 800 },
    { "сумма", 800 }, { nullptr, 0 } };

}

Form21::Form21()
{
    setBorderStyle(Border::FixedTool);
    setCaption(QStringLiteral("Отчеты"));
    setTwipsSize(8505, 7245);

    Combo1 = new ComboBox(this);
    Combo1->place(4320, 120, 4095, 315);
    Combo2 = new ComboBox(this, true);
    Combo2->place(4320, 600, 4095, 315);
    Combo2->setUpperCaseTyping(true);
    Combo2->setMaxLength(kReportPersonSize);
    DataGrid1 = new DataGrid(this);
    DataGrid1->place(2760, 1560, 5655, 1455);
    DataGrid2 = new DataGrid(this);
    DataGrid2->place(2760, 3960, 5655, 1575);

    // Each label stands left of what it names: {left, top, width}.
    const char* captions[] = { "Просмотр документов по дате / номеру", "I.Остаток на начало дня", "II. Приход",
        "Итого по приходу", "Итого с остатком", "III.Расход", "Итого по расходу", "IV.Остаток на конец дня",
        "Фактический остаток", "Излишки", "Недостача", "Приложено документов", "Материально ответственное лицо" };
    const int places[13][3] = { { 120, 120, 4140 }, { 240, 1080, 2460 }, { 240, 1440, 2460 }, { 240, 3120, 2460 },
        { 240, 3480, 2460 }, { 240, 3840, 2460 }, { 240, 5640, 2460 }, { 120, 6000, 2580 }, { 120, 6360, 2580 },
        { 4440, 5640, 2460 }, { 4440, 6000, 2460 }, { 4440, 6360, 2460 }, { 120, 600, 4140 } };
    for (int i = 0; i < 13; ++i) {
        Label2[i] = new Label(this, QString::fromUtf8(captions[i]));
        Label2[i]->place(places[i][0], places[i][1], places[i][2], 285);
        Label2[i]->setVbFont(kFont, 12);
    }
    const int boxes[9][2] = { { 2760, 1080 }, { 2760, 3120 }, { 2760, 3480 }, { 2760, 5640 }, { 2760, 6000 },
        { 2760, 6360 }, { 6960, 5640 }, { 6960, 6000 }, { 6960, 6360 } };
    std::array<TextBox*, 9> texts {};
    for (int i = 0; i < 9; ++i) {
        texts[i] = new TextBox(this);
        texts[i]->place(boxes[i][0], boxes[i][1], 1455, 285);
        // The figures are computed, stored and printed as one; they are not typed.
        texts[i]->setLocked(true);
    }
    Text1 = texts[0];
    Text2 = texts[1];
    Text3 = texts[2];
    Text4 = texts[3];
    Text5 = texts[4];
    Text6 = texts[5];
    Text7 = texts[6];
    Text8 = texts[7];
    Text9 = texts[8];

    Command1 = new CommandButton(this, QStringLiteral("ПРИМЕНИТЬ"));
    Command1->place(2040, 6720, 2295, 375);
    Command2 = new CommandButton(this, QStringLiteral("ПЕЧАТЬ"));
    Command2->place(4440, 6720, 2295, 375);
    Command3 = new CommandButton(this, QStringLiteral("ВЫХОД"));
    Command3->place(7080, 6720, 1335, 375);
    Command3->setBackColor(palette().color(QPalette::Dark));
    for (CommandButton* button : { Command1, Command2, Command3 })
        button->setVbFont(kFont, 9.75, true);

    connect(Combo1, &ComboBox::Click, this, &Form21::Combo1_Click);
    connect(Command1, &CommandButton::Click, this, &Form21::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &Form21::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &Form21::Command3_Click);
    connect(&DataSignals::hub(), &DataSignals::JournalChanged, this, &Form21::JournalChanged);
}

void Form21::Form_Load()
{
    for (const QString& name : staffNames())
        Combo2->AddItem(name);
    LoadReportList();
}

ReportChoice Form21::ShownReport() const
{
    return reportOfEntry(Combo1->Text());
}

void Form21::LoadReportList()
{
    Combo1->Clear();
    Combo1->AddItem(kOpenShift);
    try {
        for (const QString& entry : storedReportEntries(mainDatabase()))
            Combo1->AddItem(entry);
    } catch (const std::exception&) {
        // The open shift is always there.
        tellUnreadLists();
    }
    // Selecting the open shift shows it.
    Combo1->setListIndex(0);
}

void Form21::Combo1_Click()
{
    ShowReport();
}

void Form21::JournalChanged()
{
    // The open shift's report follows its journal; a stored report never changes.
    if (!ShownReport().isOpenShift())
        return;
    const QString person = Combo2->Text();
    ShowReport();
    Combo2->setText(person);
}

QStringList Form21::shownFigures() const
{
    QStringList texts;
    for (const TextBox* box : figureBoxes())
        texts << box->Text();
    return texts;
}

QStringList Form21::figureTexts(const ShiftFigures& figures)
{
    QStringList texts { figures.openingText };
    for (const Money& amount : { figures.receipts, figures.withOpening, figures.issues, figures.bookClosing,
             figures.actualClosing, figures.surplus, figures.shortage })
        texts << amount.format00();
    texts << QString::number(figures.documents);
    return texts;
}

bool Form21::showsOpenShiftAsItStands()
{
    std::optional<ShiftFigures> now;
    try {
        now = shiftFigures(mainDatabase(), ReportChoice::openShift());
    } catch (const std::exception&) {
        return true; // the close reads the journal again and says what it cannot read
    }
    return !now || figureTexts(*now) == shownFigures();
}

void Form21::ShowReport()
{
    const ReportChoice choice = ShownReport();
    const std::optional<ShiftReportShown> report
        = readWhole([&](Database& db) { return readShiftReportShown(db, choice); });
    if (!report) {
        // The report shown stays shown, its entry picked again; before any report was shown the
        // list stays on the open shift.
        if (!m_shownEntry.isEmpty())
            Combo1->keepListIndex(Combo1->findText(m_shownEntry));
        return;
    }
    m_shownEntry = Combo1->Text();
    for (TextBox* box : figureBoxes())
        box->setText(QString());
    Combo2->setText(QString());
    // Only the open shift is closed, under the person chosen for it.
    Command1->setEnabled(choice.isOpenShift());
    Combo2->setEnabled(choice.isOpenShift());
    DataGrid1->setSnapshot(report->receipts);
    DataGrid2->setSnapshot(report->issues);
    if (!report->figures) {
        MsgBox(QStringLiteral("Отчет %1 не найден в базе данных").arg(choice.storedNumber), vbOKOnly | vbExclamation,
            QStringLiteral("ПРОСМОТР ДОКУМЕНТА НЕВОЗМОЖЕН"));
        return;
    }
    const QStringList texts = figureTexts(*report->figures);
    const std::array<TextBox*, 9> boxes = figureBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(texts[qsizetype(i)]);
    if (!choice.isOpenShift())
        Combo2->setText(report->figures->person);
    for (DataGrid* journal : { DataGrid1, DataGrid2 })
        layoutColumns(journal, kJournalColumns);
}

void Form21::Command1_Click()
{
    const ReportChoice choice = ShownReport();
    const QString person = Combo2->Text();
    // The report stored is the report the user saw: when the journal moved since, the new figures
    // are shown and the user applies again.
    if (choice.isOpenShift() && !showsOpenShiftAsItStands()) {
        ShowReport();
        Combo2->setText(person);
        MsgBox(QStringLiteral("Пока отчет был открыт, в журнале смены проведены документы.\r\nОтчет показан заново: "
                              "проверьте его и нажмите \"ПРИМЕНИТЬ\" еще раз."),
            vbOKOnly | vbExclamation, QStringLiteral("ОТЧЕТ ИЗМЕНИЛСЯ"));
        return;
    }
    const Date today = Date::today();
    QString number;
    if (!carriedOut(QStringLiteral("Проведение отчета"),
            [&](Database& db) { return closeShift(db, choice, person, today, &number); }))
        return;
    LoadReportList();
    // The report just stored is shown: a second click cannot file the shift again.
    Combo1->setText(reportEntry(today, number));
    announceJournalChanged();
}

void Form21::Command2_Click()
{
    if (invoices::isBlank(Combo2->Text()))
        return;
    // The request records the report shown and its person: a close, another choice or another
    // person before "ПЕЧАТЬ" refuses the print rather than printing something else. A journal
    // that cannot be read records nothing: no dialog opens, and the user is told why. Read
    // again at "ПЕЧАТЬ", its failure is told by the application, not taken for another report.
    const auto recorded = [this] {
        return recordedGoodsReport(mainDatabase(), ShownReport(), invoices::typedName(Combo2->Text()));
    };
    try {
        recorded();
    } catch (const std::exception& error) {
        ReportFailedAction(error);
        return;
    }
    PrintRequest(DocumentKeys::ShiftGoodsReport, this, recorded);
}

void Form21::Command3_Click()
{
    Unload();
}
