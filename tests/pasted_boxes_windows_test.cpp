// What a person pastes into the boxes of the windows, as the windows store it: a name comes
// without the blanks and invisible characters around it, a name that fits its box once they are
// gone is kept whole, a character is never cut in half at the box's end, a box of nothing but
// such characters is an empty box, and a number longer than its box goes into it whole to be
// refused, never cut to another number.

#include "invoice_testing.h"
#include "kitchen_testing.h"
#include "window_testing.h"

#include "app/form1.h"
#include "app/form2.h"
#include "invoices/form17.h"
#include "invoices/form18.h"
#include "invoices/form7.h"
#include "invoices/form8.h"
#include "kitchen/form11.h"
#include "kitchen/form12.h"
#include "kitchen/form13.h"
#include "kitchen/form14.h"
#include "kitchen/form15.h"
#include "kitchen/form16.h"
#include "kitchen/form19.h"
#include "kitchen/form20.h"
#include "kitchen/tech_cards.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "shift/form10.h"
#include "shift/form21.h"
#include "shift/form9.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace invoice_testing;
using namespace window_testing;

namespace {

using window_testing::textOf;

const QString kVegetables = QStringLiteral("ОВОЩИ И ФРУКТЫ");

// Copies `text` and pastes it over whatever the box holds, with the paste keys sent where the
// keyboard sends them: to the widget that has the focus.
void pasteInto(QWidget* box, const QString& text)
{
    QWidget* window = box->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    box->setFocus();
    editorOf(box)->selectAll();
    QGuiApplication::clipboard()->setText(text);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keySequence(focused, QKeySequence(QKeySequence::Paste));
}

// What the file keeps in the first column of `sql`, row by row.
QStringList kept(Database& db, const char* sql)
{
    QStringList texts;
    for (Recordset rows = db.openRecordset(QString::fromUtf8(sql)); !rows.eof(); rows.MoveNext())
        texts << rows.text(0);
    return texts;
}

// ---- windows made ready but for the box under test ---------------------------------------------

Form8* incomingLineDialog()
{
    Form7* window = shown<Form7>();
    window->Command1_Click();
    window->Command4_Click();
    Form8* dialog = Forms::find<Form8>();
    dialog->Combo2->setText(kVegetables);
    dialog->Combo1->setText(QStringLiteral("кг"));
    dialog->Text3->setText(QStringLiteral("30"));
    dialog->Text4->setText(QStringLiteral("1"));
    return dialog;
}

// An incoming invoice of one line, its header filled.
Form7* incomingInvoiceWithALine()
{
    Form8* dialog = incomingLineDialog();
    dialog->Text1->setText(QStringLiteral("ЛУК"));
    dialog->Command1_Click();
    processDeletes();
    Form7* window = Forms::find<Form7>();
    window->Text1->setText(QStringLiteral("17"));
    window->Text3->setText(QStringLiteral("ОВОЩБАЗА"));
    window->Text4->setText(QStringLiteral("СТОЛОВАЯ"));
    window->Text5->setText(QStringLiteral("-"));
    return window;
}

// A technological card begun, its header filled.
Form11* techCardFilled()
{
    Form11* window = shown<Form11>();
    window->Command1_Click();
    window->Text3->setText(QStringLiteral("БИТОЧКИ"));
    window->Text4->setText(QStringLiteral("12/2026"));
    window->Text5->setText(QStringLiteral("250"));
    window->Text6->setText(QStringLiteral("-"));
    window->Combo3->setText(QStringLiteral("ВТОРЫЕ БЛЮДА"));
    return window;
}

// 10 кг of onion at 30,00 in stock.
void onionInStock(Database& db)
{
    addBatch(db, QStringLiteral("ЛУК"), QStringLiteral("кг"), {}, QStringLiteral("30"), QStringLiteral("30"),
        QStringLiteral("10"));
}

// The line dialog of a technological card for the onion in stock, its masses filled.
Form12* techCardLineDialog(Database& db)
{
    onionInStock(db);
    Form11* window = shown<Form11>();
    window->Command1_Click();
    window->DataGrid1->pickRow(rowOf(window->DataGrid1, QStringLiteral("ЛУК")));
    Form12* dialog = Forms::find<Form12>();
    dialog->Text2->setText(QStringLiteral("100"));
    dialog->Text3->setText(QStringLiteral("90"));
    return dialog;
}

// The dialog that forms a calculation card for an applied technological card.
Form14* calcCardDialog(Database& db)
{
    onionInStock(db);
    const QString number = kitchen::beginTechCard(db, Date::today());
    EXPECT_FALSE(kitchen::addTechCardLine(
        db, number, { QStringLiteral("ЛУК"), QStringLiteral("кг"), QStringLiteral("100"), QStringLiteral("90") }));
    EXPECT_FALSE(kitchen::applyTechCard(db,
        { number, QStringLiteral("1"), QStringLiteral("ЛУК ЖАРЕНЫЙ"), QStringLiteral("90"), QStringLiteral("-"),
            QStringLiteral("ГАРНИРЫ") }));
    Form13* window = shown<Form13>();
    for (int row = 0; row < window->DataGrid1->RowCount(); ++row)
        if (window->DataGrid1->text(row, 4) == QStringLiteral("ЛУК ЖАРЕНЫЙ"))
            window->DataGrid1->doubleClickRow(row);
    return Forms::find<Form14>();
}

// The calculation card window showing a card formed at 25 %.
Form13* calcCardShown(Database& db)
{
    Form14* dialog = calcCardDialog(db);
    dialog->Text4->setText(QStringLiteral("25"));
    dialog->Command1_Click();
    processDeletes();
    return Forms::find<Form13>();
}

// The dish dialog that a pick of a stew opens in a document begun in `Window`.
template <class Window, class Dialog> Dialog* stewPicked(Database& db)
{
    onionInStock(db);
    kitchen_testing::addCard(db, QStringLiteral("КК00001"), QStringLiteral("РАГУ"), { { "ЛУК", "200", "кг" } },
        QStringLiteral("50"), QStringLiteral("12"));
    Window* window = shown<Window>();
    window->Command1_Click();
    window->DataGrid2->pickRow(0);
    return Forms::find<Dialog>();
}

// The line dialog of an issue invoice for the onion in stock.
Form18* issueLineDialog(Database& db)
{
    onionInStock(db);
    Form17* window = shown<Form17>();
    window->Command1_Click();
    window->DataGrid1->pickRow(rowOf(window->DataGrid1, QStringLiteral("ЛУК")));
    return Forms::find<Form18>();
}

// The line dialog of a transfer act, filled but for its quantity.
Form10* transferLineDialog()
{
    Form9* window = shown<Form9>();
    window->Command1_Click();
    window->Command7_Click();
    Form10* dialog = Forms::find<Form10>();
    dialog->Text1->setText(QStringLiteral("ЛУК"));
    dialog->Combo2->setText(kVegetables);
    dialog->Combo1->setText(QStringLiteral("кг"));
    dialog->Text3->setText(QStringLiteral("30"));
    return dialog;
}

// ---- names ------------------------------------------------------------------------------------------

struct NameBox {
    const char* name; // of the test case
    const char* empty; // the window's words for the box left empty
    QWidget* (*open)(Database&); // the window ready but for the box; returns the box
    void (*store)(); // the window's button that stores the name
    const char* kept; // reads what the file keeps of the name
    bool settings = false; // kept in the organisation's settings, not the storeroom's file
    int size = 30; // characters its field keeps
};

void PrintTo(const NameBox& box, std::ostream* out) { *out << box.name; }

const NameBox kNameBoxes[] = {
    { "StaffName", "Введите Фамилию и инициалы",
        [](Database&) -> QWidget* {
            Form2* window = shown<Form2>();
            window->Text2->setText(QStringLiteral("ПОВАР"));
            window->Text3->setText(QStringLiteral("-"));
            return window->Text1;
        },
        [] { Forms::find<Form2>()->Command2_Click(); }, "SELECT name FROM personal" },
    { "Organisation", "Для изменения заполните поля !",
        [](Database&) -> QWidget* {
            Form2* window = shown<Form2>();
            window->Text5->setText(QStringLiteral("КУХНЯ"));
            return window->Text4;
        },
        [] { Forms::find<Form2>()->Command4_Click(); }, "SELECT org FROM r1", true, 50 },
    { "IncomingLineProduct", "Заполните Все поля !",
        [](Database&) -> QWidget* { return incomingLineDialog()->Text1; },
        [] { Forms::find<Form8>()->Command1_Click(); }, "SELECT name FROM \"ПН00001\"" },
    { "IncomingSupplier", "Введите название организации-поставщика\r\nили знак 'тире'",
        [](Database&) -> QWidget* { return incomingInvoiceWithALine()->Text3; },
        [] { Forms::find<Form7>()->Command3_Click(); }, "SELECT otpr FROM pnakl WHERE summa IS NOT NULL", false,
        50 },
    { "TechCardDish", "Заполните все поля",
        [](Database&) -> QWidget* { return techCardFilled()->Text3; },
        [] { Forms::find<Form11>()->Command4_Click(); }, "SELECT name FROM tkarta WHERE name IS NOT NULL" },
    { "ShiftReportPerson", "Введите фамилию, и. о. мат. ответственного лица",
        [](Database& db) -> QWidget* {
            db.execute(QStringLiteral("INSERT INTO tekotchet (name, date, vnum, summa, option) VALUES (?, ?, ?, ?, ?)"),
                { QStringLiteral("НАКЛАДНАЯ"), Date::today(), QStringLiteral("17"), Money::fromRubles(10),
                    QStringLiteral("приход") });
            return shown<Form21>()->Combo2;
        },
        [] { Forms::find<Form21>()->Command1_Click(); }, "SELECT mol FROM tot" },
};

enum class Pasted { InvisibleOnly, Surrounded };

void PrintTo(Pasted pasted, std::ostream* out) { *out << (pasted == Pasted::InvisibleOnly ? "InvisibleOnly" : "Surrounded"); }

const QString kName = QStringLiteral("ИВАНОВ И.И.");

QString textOf(Pasted pasted)
{
    // A zero-width space, a byte-order mark, a soft hyphen and a word joiner show nothing.
    if (pasted == Pasted::InvisibleOnly)
        return QStringLiteral("\u200B\uFEFF\u00AD\u2060");
    return QStringLiteral("   \u00A0\u200B") + kName + QStringLiteral("\uFEFF \u00A0");
}

QStringList keptNames(const NameBox& box)
{
    return kept(box.settings ? settingsDatabase() : mainDatabase(), box.kept);
}

class PastedName : public FirstStartWindows, public ::testing::WithParamInterface<std::tuple<NameBox, Pasted>> { };

TEST_P(PastedName, IsKeptWithoutWhatShowsNothingAround_AndNothingButThatIsAnEmptyBox)
{
    const auto& [box, pasted] = GetParam();
    QWidget* control = box.open(mainDatabase());
    ASSERT_TRUE(control->isEnabled());
    const QStringList before = keptNames(box);
    pasteInto(control, textOf(pasted));
    ASSERT_EQ(textOf(control), textOf(pasted));
    if (pasted == Pasted::InvisibleOnly) {
        MsgBoxScript boxes;
        boxes.expect(vbOK);
        box.store();
        EXPECT_EQ(boxes.last().prompt, QString::fromUtf8(box.empty));
        EXPECT_EQ(keptNames(box), before);
        return;
    }
    box.store();
    EXPECT_TRUE(keptNames(box).contains(kName)) << keptNames(box).join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, PastedName,
    ::testing::Combine(::testing::ValuesIn(kNameBoxes), ::testing::Values(Pasted::InvisibleOnly, Pasted::Surrounded)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name)
            + (std::get<1>(info.param) == Pasted::InvisibleOnly ? "_InvisibleOnly" : "_Surrounded");
    });

// A name as long as its box, or nearly, pasted with what a copy brings along: blanks before it,
// or an emoji (a character of two UTF-16 units, one character of the field) at its end.
enum class LongPaste { NoBreakBlanksBefore, EmojiAtTheEnd, TwoEmojisThatFit, EmojiPastTheEnd, EmojiAndBlankAtTheEnd };

const char* nameOf(LongPaste paste)
{
    const char* const names[]
        = { "NoBreakBlanksBefore", "EmojiAtTheEnd", "TwoEmojisThatFit", "EmojiPastTheEnd", "EmojiAndBlankAtTheEnd" };
    return names[int(paste)];
}

void PrintTo(LongPaste paste, std::ostream* out) { *out << nameOf(paste); }

// The first `characters` characters of a long name.
QString longName(int characters)
{
    return QStringLiteral("КОНСТАНТИНОПОЛЬСКИЙ-ЩЕДРИНСКИЙ-ВОЗНЕСЕНСКИЙ КОНСТАНТИН К.").left(characters);
}

const QString kTomato = QString::fromUcs4(U"\U0001F345");

// What is pasted into a box of `size` characters, and the name its window keeps of it.
std::pair<QString, QString> pastedAndKept(LongPaste paste, int size)
{
    switch (paste) {
    case LongPaste::NoBreakBlanksBefore:
        return { QString(5, u'\u00A0') + longName(size - 2), longName(size - 2) };
    case LongPaste::EmojiAtTheEnd:
        return { longName(size - 1) + kTomato, longName(size - 1) + kTomato };
    case LongPaste::TwoEmojisThatFit:
        return { longName(size - 2) + kTomato + kTomato, longName(size - 2) + kTomato + kTomato };
    case LongPaste::EmojiPastTheEnd:
        return { longName(size - 1) + kTomato + kTomato, longName(size - 1) + kTomato };
    case LongPaste::EmojiAndBlankAtTheEnd:
        return { longName(size - 1) + kTomato + QStringLiteral("\u00A0"), longName(size - 1) + kTomato };
    }
    return {};
}

// Half of a surrogate pair, which the file would keep as "?".
bool holdsHalfACharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

class PastedLongName : public FirstStartWindows,
                       public ::testing::WithParamInterface<std::tuple<NameBox, LongPaste>> { };

TEST_P(PastedLongName, IsKeptWholeWhenItFitsAndNeverCutInHalfACharacter)
{
    const auto& [box, paste] = GetParam();
    const auto [pasted, name] = pastedAndKept(paste, box.size);
    QWidget* control = box.open(mainDatabase());
    ASSERT_TRUE(control->isEnabled());
    pasteInto(control, pasted);
    // The box shows what will be kept: the name whole, without what showed nothing around it.
    EXPECT_EQ(textOf(control).toStdString(), name.toStdString());
    box.store();
    const QStringList names = keptNames(box);
    EXPECT_TRUE(names.contains(name)) << names.join(u'|').toStdString();
    for (const QString& kept : names) {
        EXPECT_FALSE(holdsHalfACharacter(kept)) << kept.toStdString();
        EXPECT_FALSE(kept.contains(u'?')) << kept.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PastedLongName,
    ::testing::Combine(::testing::ValuesIn(kNameBoxes),
        ::testing::Values(LongPaste::NoBreakBlanksBefore, LongPaste::EmojiAtTheEnd, LongPaste::TwoEmojisThatFit,
            LongPaste::EmojiPastTheEnd, LongPaste::EmojiAndBlankAtTheEnd)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + nameOf(std::get<1>(info.param)); });

TEST_F(FirstStartWindows, AStaffNameIsListedAndSortedWithoutTheBlanksTypedBeforeIt)
{
    Form2* window = shown<Form2>();
    for (const char* name : { "ПЕТРОВ П.П.", "   ЯКОВЛЕВ Я.Я.", "АНДРЕЕВ А.А.  " }) {
        window->Text1->setText(QString::fromUtf8(name));
        window->Text2->setText(QStringLiteral("ПОВАР"));
        window->Text3->setText(QStringLiteral("-"));
        window->Command2_Click();
    }
    window->Unload();
    window = shown<Form2>();
    QStringList listed;
    for (int i = 0; i < window->List1->ListCount(); ++i)
        listed << window->List1->List(i);
    EXPECT_EQ(listed, QStringList({ "АНДРЕЕВ А.А.", "ПЕТРОВ П.П.", "ЯКОВЛЕВ Я.Я." }));
}

// ---- numbers ----------------------------------------------------------------------------------------

struct NumberBox {
    const char* name; // of the test case
    const char* pasted; // longer than the box
    const char* refusal; // the window's words for it
    QWidget* (*open)(Database&); // the window ready but for the box; returns the box
    void (*store)(); // the window's button that stores the number
    const char* kept; // reads what the file keeps of it
};

void PrintTo(const NumberBox& box, std::ostream* out) { *out << box.name; }

// The grams box of an incoming line in packages, the line filled but for it.
QWidget* incomingPackageGrams(Database&)
{
    Form8* dialog = incomingLineDialog();
    dialog->Text1->setText(QStringLiteral("ЛУК"));
    dialog->Combo1->setText(QStringLiteral("уп"));
    return dialog->Text2;
}

const char* const kGramsTooLong = "Поле \"Масса ед. измер.(гр.)\" не может быть длиннее 10 знаков !";
const char* const kMarkupTooLong = "Поле \"Наценка\" не может быть длиннее 5 знаков !";

const NumberBox kNumberBoxes[] = {
    { "TechCardLineGross", "99999999999999999999", "Число в поле \"Масса брутто (гр.)\" слишком велико !",
        [](Database& db) -> QWidget* { return techCardLineDialog(db)->Text2; },
        [] { Forms::find<Form12>()->Command1_Click(); }, "SELECT brutto FROM \"ТК00001\"" },
    { "TechCardLineNet", "999999999999", "Число в поле \"Масса нетто (гр.)\" слишком велико !",
        [](Database& db) -> QWidget* { return techCardLineDialog(db)->Text3; },
        [] { Forms::find<Form12>()->Command1_Click(); }, "SELECT netto FROM \"ТК00001\"" },
    { "TechCardYield", "12345678901", "Поле \"Выход(гр)\" не может быть длиннее 10 знаков !",
        [](Database&) -> QWidget* { return techCardFilled()->Text5; },
        [] { Forms::find<Form11>()->Command4_Click(); }, "SELECT vihod FROM tkarta WHERE vihod IS NOT NULL" },
    { "TechCardRecipe", "12345678901", "Поле \"Рецептура номер (№ и год)\" не может быть длиннее 10 знаков !",
        [](Database&) -> QWidget* { return techCardFilled()->Text4; },
        [] { Forms::find<Form11>()->Command4_Click(); }, "SELECT numttk FROM tkarta WHERE numttk IS NOT NULL" },
    { "IncomingSupplierNumber", "12345678901", "Поле \"Номер документа\" не может быть длиннее 10 знаков !",
        [](Database&) -> QWidget* { return incomingInvoiceWithALine()->Text1; },
        [] { Forms::find<Form7>()->Command3_Click(); }, "SELECT num FROM pnakl WHERE num IS NOT NULL" },
    // Cut to its ten characters, a thirteen-digit staff number would be another person's.
    { "StaffNumber", "1234567890123", "Поле \"Табельный номер\" не может быть длиннее 10 знаков !",
        [](Database&) -> QWidget* {
            Form2* window = shown<Form2>();
            window->Text1->setText(QStringLiteral("ПЕТРОВ П.П."));
            window->Text2->setText(QStringLiteral("ПОВАР"));
            return window->Text3;
        },
        [] { Forms::find<Form2>()->Command2_Click(); }, "SELECT tn FROM personal" },
    { "CalcCardMarkup", "1250000", kMarkupTooLong,
        [](Database& db) -> QWidget* { return calcCardDialog(db)->Text4; },
        [] { Forms::find<Form14>()->Command1_Click(); }, "SELECT nac FROM kkarta" },
    { "CalcCardMarkupSixCharacters", "12,500", kMarkupTooLong,
        [](Database& db) -> QWidget* { return calcCardDialog(db)->Text4; },
        [] { Forms::find<Form14>()->Command1_Click(); }, "SELECT nac FROM kkarta" },
    { "CalcCardWindowMarkupApplied", "125000", kMarkupTooLong,
        [](Database& db) -> QWidget* { return calcCardShown(db)->Text7; },
        [] { Forms::find<Form13>()->Command5_Click(); }, "SELECT nac FROM kkarta WHERE nac <> '25'" },
    { "CalcCardWindowMarkupRecalculated", "1250000", kMarkupTooLong,
        [](Database& db) -> QWidget* { return calcCardShown(db)->Text7; },
        [] { Forms::find<Form13>()->Command3_Click(); }, "SELECT nac FROM kkarta WHERE nac <> '25'" },
    { "WithdrawalSheetPortions", "99999", "Поле \"Количество порций\" не может быть длиннее 4 знаков !",
        [](Database& db) -> QWidget* { return stewPicked<Form19, Form20>(db)->Text6; },
        [] { Forms::find<Form20>()->Command1_Click(); }, "SELECT kol FROM \"ЗЛ00001\"" },
    { "MenuPlanPortions", "12345678901", "Поле \"Количество порций\" не может быть длиннее 10 знаков !",
        [](Database& db) -> QWidget* { return stewPicked<Form15, Form16>(db)->Text4; },
        [] { Forms::find<Form16>()->Command1_Click(); }, "SELECT col FROM \"ПМ00001\"" },
    { "IncomingLineQuantity", "12345678901", "Поле \"Количество\" не может быть длиннее 10 знаков !",
        [](Database&) -> QWidget* {
            Form8* dialog = incomingLineDialog();
            dialog->Text1->setText(QStringLiteral("ЛУК"));
            return dialog->Text4;
        },
        [] { Forms::find<Form8>()->Command1_Click(); }, "SELECT kol FROM \"ПН00001\"" },
    { "IncomingLineGrams", "12345678901", kGramsTooLong,
        incomingPackageGrams,
        [] { Forms::find<Form8>()->Command1_Click(); }, "SELECT em FROM \"ПН00001\"" },
    { "IncomingLineGramsFifteenDigits", "123456789012345", kGramsTooLong,
        incomingPackageGrams,
        [] { Forms::find<Form8>()->Command1_Click(); }, "SELECT em FROM \"ПН00001\"" },
    { "IssueLineQuantity", "1234567890123", "Поле \"Количество\" не может быть длиннее 12 знаков !",
        [](Database& db) -> QWidget* { return issueLineDialog(db)->Text5; },
        [] { Forms::find<Form18>()->Command1_Click(); }, "SELECT col FROM \"РН00001\"" },
    { "TransferLineQuantity", "12345678901", "Поле \"Количество\" не может быть длиннее 10 знаков !",
        [](Database&) -> QWidget* { return transferLineDialog()->Text4; },
        [] { Forms::find<Form10>()->Command4_Click(); }, "SELECT kk FROM \"АП00001\"" },
    { "TransferLineGrams", "123456789012345", kGramsTooLong,
        [](Database&) -> QWidget* {
            Form10* dialog = transferLineDialog();
            dialog->Combo1->setText(QStringLiteral("уп"));
            dialog->Text4->setText(QStringLiteral("1"));
            return dialog->Text2;
        },
        [] { Forms::find<Form10>()->Command4_Click(); }, "SELECT em FROM \"АП00001\"" },
};

class PastedNumber : public FirstStartWindows, public ::testing::WithParamInterface<NumberBox> { };

TEST_P(PastedNumber, LongerThanItsBoxIsRefusedWholeNeverCut)
{
    const NumberBox& box = GetParam();
    QWidget* control = box.open(mainDatabase());
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isEnabled());
    const QString pasted = QString::fromUtf8(box.pasted);
    pasteInto(control, pasted);
    // The box shows the number as pasted: the refusal is about what the person sees.
    EXPECT_EQ(textOf(control), pasted);
    MsgBoxScript boxes;
    boxes.expect(vbOK);
    box.store();
    EXPECT_EQ(boxes.last().prompt, QString::fromUtf8(box.refusal));
    EXPECT_EQ(kept(mainDatabase(), box.kept), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Windows, PastedNumber, ::testing::ValuesIn(kNumberBoxes),
    [](const auto& info) { return std::string(info.param.name); });

// Typed, a number stops at its box as any text does.
TEST_F(FirstStartWindows, ANumberTypedStopsAtItsBox)
{
    QWidget* control = techCardLineDialog(mainDatabase())->Text2;
    control->setFocus();
    editorOf(control)->selectAll();
    typeKeys(control, QStringLiteral("123456789012"));
    EXPECT_EQ(textOf(control), QStringLiteral("1234567890"));
}

}
