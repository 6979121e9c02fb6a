// The text boxes of the windows take no more characters than the field that keeps them: what
// a person types past it goes nowhere, so a long name is never refused at "ПРИМЕНИТЬ" or
// printed off the page. The boxes of names take the keyboard's letters in capitals, as the
// staff list and the printed forms have them. A number stops where its field ends too: portions,
// quantities, masses and markups are never typed longer only to be refused at OK.

#include "invoice_testing.h"
#include "kitchen_testing.h"
#include "window_testing.h"

#include "app/form1.h"
#include "app/form2.h"
#include "app/modules.h"
#include "invoices/form8.h"
#include "invoices/form17.h"
#include "invoices/form18.h"
#include "invoices/form7.h"
#include "kitchen/form11.h"
#include "kitchen/form12.h"
#include "kitchen/form13.h"
#include "kitchen/form14.h"
#include "kitchen/form15.h"
#include "kitchen/form16.h"
#include "kitchen/form19.h"
#include "kitchen/form20.h"
#include "platform/controls.h"
#include "shift/form10.h"
#include "shift/form21.h"
#include "shift/form9.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

using namespace window_testing;

namespace {

// A box of a window, opened as a person finds it ready for typing.
struct LimitedBox {
    const char* name; // of the test case
    int size; // characters of its field
    QWidget* (*open)();
};

void PrintTo(const LimitedBox& box, std::ostream* out) { *out << box.name; }

// The document windows take typing into their header once a document is begun.
template <class Window> Window* begun()
{
    Window* window = shown<Window>();
    window->Command1_Click();
    return window;
}

const LimitedBox kBoxes[] = {
    { "TransferActHandedOver", 30, [] { return static_cast<QWidget*>(begun<Form9>()->Combo2); } },
    { "TransferActTakenOver", 30, [] { return static_cast<QWidget*>(begun<Form9>()->Combo3); } },
    { "MenuPlanAuthorAndRequester", 30, [] { return static_cast<QWidget*>(shown<Form15>()->Combo2); } },
    { "WithdrawalSheetPerson", 50, [] { return static_cast<QWidget*>(begun<Form19>()->Combo3); } },
    { "WithdrawalSheetDepartment", 50, [] { return static_cast<QWidget*>(begun<Form19>()->Text3); } },
    { "ShiftReportPerson", 30, [] { return static_cast<QWidget*>(shown<Form21>()->Combo2); } },
    { "IncomingInvoiceNumber", 10, [] { return static_cast<QWidget*>(begun<Form7>()->Text1); } },
    { "IncomingInvoiceSupplier", 50, [] { return static_cast<QWidget*>(begun<Form7>()->Text3); } },
    { "OutgoingInvoiceThrough", 50, [] { return static_cast<QWidget*>(begun<Form17>()->Text5); } },
    { "StaffName", 30, [] { return static_cast<QWidget*>(shown<Form2>()->Text1); } },
    { "StaffNumber", 10, [] { return static_cast<QWidget*>(shown<Form2>()->Text3); } },
    { "Organisation", 50, [] { return static_cast<QWidget*>(shown<Form2>()->Text4); } },
};

// A window's box on a new program's files; the document begun is given up after.
using WindowBox = FirstStartWindows;

class BoxLength : public WindowBox, public ::testing::WithParamInterface<LimitedBox> { };

TEST_P(BoxLength, TakesNoMoreThanItsFieldKeeps)
{
    const LimitedBox& limited = GetParam();
    QWidget* box = limited.open();
    ASSERT_TRUE(box->isEnabled());
    box->setFocus();
    // Whatever the window put there is selected, and typing replaces it.
    editorOf(box)->selectAll();
    typeKeys(box, QString(limited.size - 1, u'Ж') + QStringLiteral("ЯЮЭ"));
    EXPECT_EQ(textOf(box).toStdString(), (QString(limited.size - 1, u'Ж') + QStringLiteral("Я")).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Windows, BoxLength, ::testing::ValuesIn(kBoxes),
    [](const auto& info) { return std::string(info.param.name); });

// ---- numbers ----------------------------------------------------------------------------------------

// A kitchen with carrots in stock and a calculation card of a stew made of them, for the line
// dialogs that begin from a lot or from a dish.
void carrotsAndAStew()
{
    Database& db = mainDatabase();
    invoice_testing::addBatch(db, QStringLiteral("МОРКОВЬ"), QStringLiteral("кг"), {}, QStringLiteral("60"),
        QStringLiteral("60"), QStringLiteral("5"));
    kitchen_testing::addCard(db, QStringLiteral("КК00001"), QStringLiteral("РАГУ"), { { "МОРКОВЬ", "200", "кг" } },
        QStringLiteral("50"), QStringLiteral("12"));
}

// The line dialog a pick of the carrots opens in a document begun in `Window`.
template <class Window, class Dialog> Dialog* carrotsPicked(DataGrid* (*grid)(Window*))
{
    carrotsAndAStew();
    Window* window = begun<Window>();
    DataGrid* lots = grid(window);
    lots->pickRow(window_testing::rowOf(lots, QStringLiteral("МОРКОВЬ")));
    return Forms::find<Dialog>();
}

// The dish dialog a pick of the stew opens in a document begun in `Window`.
template <class Window, class Dialog> Dialog* stewPicked()
{
    carrotsAndAStew();
    begun<Window>()->DataGrid2->pickRow(0);
    return Forms::find<Dialog>();
}

Form8* incomingLine(const char* unit)
{
    begun<Form7>()->Command4_Click();
    Form8* dialog = Forms::find<Form8>();
    dialog->Combo1->setText(QString::fromUtf8(unit));
    return dialog;
}

Form10* transferLine(const char* unit)
{
    begun<Form9>()->Command7_Click();
    Form10* dialog = Forms::find<Form10>();
    dialog->Combo1->setText(QString::fromUtf8(unit));
    return dialog;
}

Form12* techCardLine()
{
    return carrotsPicked<Form11, Form12>([](Form11* window) { return window->DataGrid1; });
}

// The calculation card dialog of an applied technological card.
Form14* calcCard()
{
    mainDatabase().execute(QStringLiteral("INSERT INTO tkarta (date, vnum, numttk, name, vihod, tech, kat) "
                                          "VALUES (?, 'ТК00001', '12/2005', 'РАГУ', '250', '-', ?)"),
        { Date::fromYmd(2007, 12, 1), QStringLiteral("ВТОРЫЕ БЛЮДА") });
    shown<Form13>()->DataGrid1->doubleClickRow(0);
    return Forms::find<Form14>();
}

const LimitedBox kNumberBoxes[] = {
    { "WithdrawalSheetPortions", 4, [] { return static_cast<QWidget*>(stewPicked<Form19, Form20>()->Text6); } },
    { "MenuPlanPortions", 10, [] { return static_cast<QWidget*>(stewPicked<Form15, Form16>()->Text4); } },
    { "IncomingLineGrams", 10, [] { return static_cast<QWidget*>(incomingLine("уп")->Text2); } },
    { "IncomingLineQuantity", 10, [] { return static_cast<QWidget*>(incomingLine("кг")->Text4); } },
    { "IssueLineQuantity", 12,
        [] {
            return static_cast<QWidget*>(
                carrotsPicked<Form17, Form18>([](Form17* window) { return window->DataGrid1; })->Text5);
        } },
    { "TransferLineGrams", 10, [] { return static_cast<QWidget*>(transferLine("бан")->Text2); } },
    { "TransferLineQuantity", 10, [] { return static_cast<QWidget*>(transferLine("кг")->Text4); } },
    { "TechCardLineGross", 10, [] { return static_cast<QWidget*>(techCardLine()->Text2); } },
    { "TechCardLineNet", 10, [] { return static_cast<QWidget*>(techCardLine()->Text3); } },
    { "TechCardRecipe", 10, [] { return static_cast<QWidget*>(begun<Form11>()->Text4); } },
    { "TechCardYield", 10, [] { return static_cast<QWidget*>(begun<Form11>()->Text5); } },
    { "CalcCardMarkup", 5, [] { return static_cast<QWidget*>(calcCard()->Text4); } },
    { "RepricingMarkup", 5, [] { return static_cast<QWidget*>(shown<Form13>()->Text7); } },
    { "IncomingSupplierNumber", 10, [] { return static_cast<QWidget*>(begun<Form7>()->Text1); } },
};

// The digits 1, 2, 3 ... 9, 0, 1 ... of a number `count` characters long.
QString digits(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + (i + 1) % 10);
    return text;
}

// A person clicks into the box of its active window, its text selected; the keys then go where
// the keyboard sends them: to the widget that has the focus, which is returned.
QWidget* focusToType(QWidget* box)
{
    QWidget* window = box->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        ADD_FAILURE() << "the box's window did not become active";
    box->setFocus();
    editorOf(box)->selectAll();
    return QApplication::focusWidget();
}

class NumberBoxLength : public WindowBox, public ::testing::WithParamInterface<LimitedBox> { };

TEST_P(NumberBoxLength, TypingStopsAtTheCharactersItsFieldKeeps)
{
    const LimitedBox& number = GetParam();
    QWidget* box = number.open();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isEnabled());
    QWidget* focused = focusToType(box);
    ASSERT_EQ(focused, editorOf(box));
    keyboardTypes(focused, digits(number.size + 1));
    EXPECT_EQ(textOf(box).toStdString(), digits(number.size).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Windows, NumberBoxLength, ::testing::ValuesIn(kNumberBoxes),
    [](const auto& info) { return std::string(info.param.name); });

}

namespace {

// A box of names, and the box of the same window that keeps what is typed as typed.
struct CapitalsBox {
    const char* name; // of the test case
    bool capitals; // typed letters become capitals
    QWidget* (*open)();
};

const CapitalsBox kCapitalsBoxes[] = {
    { "IncomingInvoiceNumber", false, [] { return static_cast<QWidget*>(begun<Form7>()->Text1); } },
    { "IncomingInvoiceSupplier", true, [] { return static_cast<QWidget*>(begun<Form7>()->Text3); } },
    { "IncomingInvoiceReceiver", true, [] { return static_cast<QWidget*>(begun<Form7>()->Text4); } },
    { "IncomingInvoiceThrough", true, [] { return static_cast<QWidget*>(begun<Form7>()->Text5); } },
    { "IncomingLineName", true, [] {
         begun<Form7>()->Command4_Click();
         return static_cast<QWidget*>(Forms::get<Form8>()->Text1);
     } },
    { "OutgoingInvoiceReceiver", true, [] { return static_cast<QWidget*>(begun<Form17>()->Text4); } },
    { "OutgoingInvoiceThrough", true, [] { return static_cast<QWidget*>(begun<Form17>()->Text5); } },
    { "TechCardDish", true, [] { return static_cast<QWidget*>(begun<Form11>()->Text3); } },
    { "MenuPlanAuthor", true, [] { return static_cast<QWidget*>(shown<Form15>()->Combo2); } },
    { "WithdrawalSheetDepartment", true, [] { return static_cast<QWidget*>(begun<Form19>()->Text3); } },
    { "WithdrawalSheetPerson", true, [] { return static_cast<QWidget*>(begun<Form19>()->Combo3); } },
    { "TransferActHandedOver", true, [] { return static_cast<QWidget*>(begun<Form9>()->Combo2); } },
    { "TransferActTakenOver", true, [] { return static_cast<QWidget*>(begun<Form9>()->Combo3); } },
    { "TransferLineName", true, [] {
         begun<Form9>()->Command7_Click();
         return static_cast<QWidget*>(Forms::get<Form10>()->Text1);
     } },
    { "ShiftReportPerson", true, [] { return static_cast<QWidget*>(shown<Form21>()->Combo2); } },
};

class TypedCapitals : public WindowBox, public ::testing::WithParamInterface<CapitalsBox> { };

TEST_P(TypedCapitals, KeysFromTheKeyboardReachTheBoxAsItsWindowTypesThem)
{
    const CapitalsBox& box = GetParam();
    QWidget* control = box.open();
    ASSERT_TRUE(control->isEnabled());
    QWidget* focused = focusToType(control);
    ASSERT_NE(focused, nullptr);
    keyboardTypes(focused, QStringLiteral("петров 2"));
    EXPECT_EQ(textOf(control).toStdString(),
        (box.capitals ? QStringLiteral("ПЕТРОВ 2") : QStringLiteral("петров 2")).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Windows, TypedCapitals, ::testing::ValuesIn(kCapitalsBoxes),
    [](const auto& info) { return std::string(info.param.name); });

}

namespace {

// A box of each kind that has a length, on a window of its own: what comes into it longer than
// the box is cut as the field that keeps it counts, in characters, an emoji being one.
enum class BoxKind { OneLine, ManyLines, EditableList };

const char* nameOf(BoxKind kind)
{
    const char* const names[] = { "OneLine", "ManyLines", "EditableList" };
    return names[int(kind)];
}

constexpr int kSize = 30;
const QString kTomato = QString::fromUcs4(U"\U0001F345");

QString letters(int count) { return QString(count, u'Ж'); }

struct Arrival {
    const char* name; // of the test case
    QString held; // what the box holds before the paste
    int cursor; // where the paste goes in it; -1: over the whole of it
    QString pasted;
    QString kept; // what the box holds after
};

void PrintTo(const Arrival& arrival, std::ostream* out) { *out << arrival.name; }

const Arrival kArrivals[] = {
    { "NoBreakBlanksAroundANameThatFits", {}, -1, QString(5, u'\u00A0') + letters(kSize - 2) + QStringLiteral("\u200B"),
        letters(kSize - 2) },
    { "EmojiInTheLastPlace", {}, -1, letters(kSize - 1) + kTomato, letters(kSize - 1) + kTomato },
    { "EmojiPastTheEnd", {}, -1, letters(kSize - 1) + kTomato + kTomato, letters(kSize - 1) + kTomato },
    { "EmojiIntoTheLastPlaceInTheMiddle", QStringLiteral("А") + letters(kSize - 2), 1, kTomato + kTomato,
        QStringLiteral("А") + kTomato + letters(kSize - 2) },
};

class ArrivingText : public ::testing::TestWithParam<std::tuple<BoxKind, Arrival>> {
protected:
    void SetUp() override
    {
        window.resize(400, 200);
        switch (std::get<0>(GetParam())) {
        case BoxKind::OneLine:
        case BoxKind::ManyLines: {
            auto* text = new TextBox(&window, std::get<0>(GetParam()) == BoxKind::ManyLines);
            text->setMaxLength(kSize);
            box = text;
            break;
        }
        case BoxKind::EditableList: {
            auto* list = new ComboBox(&window, true);
            list->AddItem(QStringLiteral("ИВАНОВ И.И."));
            list->setMaxLength(kSize);
            box = list;
            break;
        }
        }
        box->setGeometry(10, 10, 300, 60);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QString text() const
    {
        if (auto* text = qobject_cast<TextBox*>(box))
            return text->Text();
        return static_cast<ComboBox*>(box)->Text();
    }

    void write(const QString& text)
    {
        if (auto* textBox = qobject_cast<TextBox*>(box))
            textBox->setText(text);
        else
            static_cast<ComboBox*>(box)->setText(text);
    }

    // Puts the cursor where the paste goes: at `cursor`, or over the whole text.
    void placeCursor(int cursor)
    {
        if (auto* text = qobject_cast<TextBox*>(box); text && text->plainTextEdit()) {
            QTextCursor at = text->plainTextEdit()->textCursor();
            if (cursor < 0)
                at.select(QTextCursor::Document);
            else
                at.setPosition(cursor);
            text->plainTextEdit()->setTextCursor(at);
            return;
        }
        if (cursor < 0)
            editorOf(box)->selectAll();
        else
            editorOf(box)->setCursorPosition(cursor);
    }

    QWidget window;
    QWidget* box = nullptr;
};

class PastedText : public ArrivingText { };

TEST_P(PastedText, IsCutAsItsFieldCountsNeverInHalfACharacter)
{
    const Arrival& arrival = std::get<1>(GetParam());
    write(arrival.held);
    ASSERT_EQ(text(), arrival.held);
    box->setFocus();
    placeCursor(arrival.cursor);
    QGuiApplication::clipboard()->setText(arrival.pasted);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keySequence(focused, QKeySequence(QKeySequence::Paste));
    EXPECT_EQ(text().toStdString(), arrival.kept.toStdString());
}

// Written by the program over the whole box, a text is cut the same way.
class WrittenText : public ArrivingText { };

TEST_P(WrittenText, IsCutAsItsFieldCountsNeverInHalfACharacter)
{
    const Arrival& arrival = std::get<1>(GetParam());
    write(arrival.pasted);
    EXPECT_EQ(text().toStdString(), arrival.kept.toStdString());
}

const auto kBoxKinds = ::testing::Values(BoxKind::OneLine, BoxKind::ManyLines, BoxKind::EditableList);

const auto arrivalName = [](const auto& info) {
    return std::string(nameOf(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
};

INSTANTIATE_TEST_SUITE_P(Boxes, PastedText, ::testing::Combine(kBoxKinds, ::testing::ValuesIn(kArrivals)), arrivalName);

INSTANTIATE_TEST_SUITE_P(Boxes, WrittenText,
    ::testing::Combine(kBoxKinds, ::testing::Values(kArrivals[0], kArrivals[1], kArrivals[2])), arrivalName);

// Typing stops at the box's end, counted the same way: an emoji leaves room for one more letter.
TEST(TypingIntoABox, StopsWhenItsFieldIsFull)
{
    QWidget window;
    auto* text = new TextBox(&window);
    text->setMaxLength(kSize);
    text->setText(letters(kSize - 2) + kTomato);
    text->setFocus();
    text->lineEdit()->end(false);
    typeKeys(text, QStringLiteral("ЯЮ"));
    EXPECT_EQ(text->Text().toStdString(), (letters(kSize - 2) + kTomato + QStringLiteral("Я")).toStdString());
}

}
