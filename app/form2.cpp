#include "app/form2.h"

#include "app/databases.h"
#include "app/form1.h"
#include "app/modules.h"
#include "invoices/refusal_window.h"
#include "invoices/typed_text.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "store/recordset.h"

#include <QDir>
#include <functional>

namespace {

const QString TimesNewRoman = QStringLiteral("Times New Roman");
const QString MsSansSerif = QStringLiteral("MS Sans Serif");
const QString StaffInNameOrder = QStringLiteral("SELECT rowid, name FROM personal ORDER BY name");
#ifdef Q_OS_WIN
const QString CompanionProgram = QStringLiteral("Mirvash.exe");
#else
const QString CompanionProgram = QStringLiteral("Mirvash");
#endif

Label* caption(QWidget* parent, int left, int top, int width, const QString& text)
{
    auto* label = new Label(parent, text);
    label->place(left, top, width, 285);
    label->setVbFont(TimesNewRoman, 12);
    return label;
}

TextBox* textBox(QWidget* parent, int left, int top, int width)
{
    auto* box = new TextBox(parent);
    box->place(left, top, width, 285);
    return box;
}

CommandButton* button(QWidget* parent, int left, int top, int width, double size, const QString& text)
{
    auto* command = new CommandButton(parent, text);
    command->place(left, top, width, 375);
    command->setVbFont(MsSansSerif, size, true);
    return command;
}

// A text too long for its field is refused by the database; the user is told
// which box passed its limit and loses nothing typed.
void reportTooLong(const DbError& error)
{
    const struct {
        const char* field;
        QString box;
        int size;
    } limits[] = {
        {"name", QStringLiteral("Фамилия, И.О."), 30},    {"dol", QStringLiteral("Должность"), 30},
        {"tn", QStringLiteral("Табельный номер"), 10},    {"org", QStringLiteral("Наименование"), 50},
        {"podr", QStringLiteral("Структурное подраздел."), 50},
    };
    for (const auto& limit : limits) {
        if (error.field().compare(QLatin1String(limit.field), Qt::CaseInsensitive) == 0) {
            invoices::showRefusal(invoices::tooLongRefusal(limit.box, limit.size));
            return;
        }
    }
    invoices::showRefusal({error.message(), QStringLiteral("ОШИБКА ВВОДА ДАННЫХ")});
}

// Runs a write of the boxes' texts; false when the database found a text too long for its
// field, which the user is told naming the box.
bool storedUnlessTooLong(const std::function<void()>& write)
{
    try {
        write();
        return true;
    } catch (const DbError& error) {
        if (error.kind() != DbError::Kind::FieldTooSmall)
            throw;
        reportTooLong(error);
        return false;
    }
}

// A pasted line break, tab or other control character is refused, naming its box, before
// anything is written: the file would keep the text only up to it.
bool refusesTypedText(std::initializer_list<std::pair<const TextBox*, QString>> boxes)
{
    for (const auto& [box, caption] : boxes) {
        if (auto refusal = invoices::checkTypedText(caption, invoices::typedName(box->Text()), box->MaxLength())) {
            invoices::showRefusal(*refusal);
            return true;
        }
    }
    return false;
}

}

Form2::Form2()
{
    setCaption(QStringLiteral("Атрибуты организации"));
    setTwipsSize(6375, 6135);

    Frame1 = new Frame(this, QStringLiteral("Список сотрудников организации"));
    Frame1->place(0, 0, 6375, 2895);
    Frame1->setVbFont(TimesNewRoman, 12);
    Label2[0] = caption(Frame1, 120, 480, 1635, QStringLiteral("Фамилия, И.О."));
    Text1 = textBox(Frame1, 1680, 480, 2775);
    Label2[1] = caption(Frame1, 120, 840, 1275, QStringLiteral("Должность"));
    Text2 = textBox(Frame1, 1680, 840, 2775);
    Label2[2] = caption(Frame1, 120, 1200, 2235, QStringLiteral("Табельный номер"));
    Text3 = textBox(Frame1, 3120, 1200, 1335);
    List1 = new ListBox(Frame1);
    List1->place(120, 1560, 4335, 1230);
    Command1 = button(Frame1, 4680, 480, 1575, 8.25, QStringLiteral("УДАЛИТЬ"));
    Command2 = button(Frame1, 4680, 960, 1575, 8.25, QStringLiteral("ДОБАВИТЬ"));

    Frame2 = new Frame(this, QStringLiteral("Данные об организации"));
    Frame2->place(0, 3000, 6375, 1575);
    Frame2->setVbFont(TimesNewRoman, 12);
    Label2[3] = caption(Frame2, 0, 360, 1635, QStringLiteral("Наименование"));
    Text4 = textBox(Frame2, 1920, 360, 4335);
    Label2[4] = caption(Frame2, 0, 720, 2595, QStringLiteral("Структурное подраздел."));
    Text5 = textBox(Frame2, 2520, 720, 3735);
    // Each box takes what its field keeps: personal.name and dol 30, tn 10; r1.org and podr 50.
    // A staff number pasted longer is refused at "ДОБАВИТЬ", never cut: two people's numbers
    // cut to the same ten characters would be one number.
    Text1->setMaxLength(30);
    Text2->setMaxLength(30);
    Text3->setNumberLength(10);
    Text4->setMaxLength(50);
    Text5->setMaxLength(50);
    Command4 = button(Frame2, 4680, 1080, 1575, 12, QStringLiteral("OK"));

    Frame3 = new Frame(this, QStringLiteral("Полная очистка базы данных"));
    Frame3->place(0, 4680, 6375, 1455);
    Frame3->setVbFont(TimesNewRoman, 12, true);
    Frame3->setStyleSheet(QStringLiteral("QGroupBox { color: red; }"));
    Label1 = new Label(Frame3, QStringLiteral("  Эта функция полностью удаляет все данные.  Результат операции необратим.  "
                                              "Восстановление данных будет невозможно\u00A0!"));
    Label1->place(120, 360, 6015, 735);
    Label1->setVbFont(MsSansSerif, 9.75);
    Label1->setForeColor(QColor(0, 0, 128));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Command5 = button(Frame3, 1560, 960, 4455, 8.25, QStringLiteral("ОЧИСТИТЬ БАЗУ ДАННЫХ"));

    connect(Command1, &CommandButton::Click, this, &Form2::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &Form2::Command2_Click);
    connect(Command4, &CommandButton::Click, this, &Form2::Command4_Click);
    connect(Command5, &CommandButton::Click, this, &Form2::Command5_Click);
}

void Form2::Form_Load()
{
    try {
        fillStaffList(StaffInNameOrder);
    } catch (const std::exception&) {
        // The window opens with the staff that could be read; the organisation is the main window's.
        invoices::tellUnreadLists();
    }
    Text4->setText(Модуль2::OrgName);
    Text5->setText(Модуль2::DeptName);
}

void Form2::fillStaffList(const QString& sql)
{
    List1->Clear();
    m_staffRows.clear();
    Database& db = mainDatabase();
    for (Recordset staff = db.openRecordset(sql); !staff.eof(); staff.MoveNext()) {
        m_staffRows.push_back(staff.longValue(0));
        List1->AddItem(staff.text(1));
    }
}

void Form2::Command2_Click()
{
    const struct {
        TextBox* box;
        QString missing;
    } required[] = {
        {Text1, QStringLiteral("Введите Фамилию и инициалы")},
        {Text2, QStringLiteral("Введите должность")},
        {Text3, QStringLiteral("Введите табельный номер или знак 'тире'")},
    };
    for (const auto& field : required) {
        if (invoices::isBlank(field.box->Text())) {
            MsgBox(field.missing, vbOKOnly | vbExclamation, QStringLiteral("НЕПОЛНЫЕ ДАННЫЕ"));
            return;
        }
    }
    if (refusesTypedText({{Text1, QStringLiteral("Фамилия, И.О.")},
                          {Text2, QStringLiteral("Должность")},
                          {Text3, QStringLiteral("Табельный номер")}}))
        return;
    // A file that cannot be written refuses the person whole; the boxes keep what was typed.
    bool stored = false;
    invoices::storeGuarded(QStringLiteral("Добавление сотрудника"), [&] {
        stored = storedUnlessTooLong([&] {
            mainDatabase().execute(QStringLiteral("INSERT INTO personal (name, dol, tn) VALUES (?, ?, ?)"),
                                   {invoices::typedName(Text1->Text()), invoices::typedName(Text2->Text()),
                                    invoices::typedName(Text3->Text())});
        });
    });
    if (!stored)
        return;
    // The new person comes last, in the order the table keeps its rows.
    fillStaffList(QStringLiteral("SELECT rowid, name FROM personal"));
    Text1->setText(QString());
    Text2->setText(QString());
    Text3->setText(QString());
}

void Form2::Command1_Click()
{
    const int picked = List1->ListIndex();
    if (picked >= 0 && picked < int(m_staffRows.size())
        && !invoices::storeGuarded(QStringLiteral("Удаление сотрудника"), [&] {
               mainDatabase().execute(QStringLiteral("DELETE FROM personal WHERE rowid=?"),
                                      {m_staffRows[std::size_t(picked)]});
           }))
        return;
    fillStaffList(StaffInNameOrder);
}

void Form2::Command4_Click()
{
    if (invoices::isBlank(Text5->Text()) || invoices::isBlank(Text4->Text())) {
        MsgBox(QStringLiteral("Для изменения заполните поля !"), vbOKOnly | vbExclamation,
               QStringLiteral("ОШИБКА ВВОДА ДАННЫХ"));
        return;
    }
    if (refusesTypedText({{Text4, QStringLiteral("Наименование")}, {Text5, QStringLiteral("Структурное подраздел.")}}))
        return;
    // The organisation is kept, shown and printed by its name alone, without the blanks around it.
    const QString organisation = invoices::typedName(Text4->Text());
    const QString department = invoices::typedName(Text5->Text());
    // A file that cannot be written keeps the organisation as it was, and so does the main window.
    bool stored = false;
    invoices::storeGuarded(QStringLiteral("Изменение реквизитов организации"), [&] {
        storedUnlessTooLong([&] {
            Recordset record = settingsDatabase().openRecordset(QStringLiteral("SELECT * FROM r1 ORDER BY id"));
            if (record.eof())
                return;
            record.Edit();
            record.set(QStringLiteral("org"), organisation);
            record.set(QStringLiteral("podr"), department);
            record.Update();
            stored = true;
        });
    });
    if (!stored)
        return;
    Модуль2::OrgName = organisation;
    Модуль2::DeptName = department;
    Text4->setText(organisation);
    Text5->setText(department);
    // The main window shows the new organisation at once, and new incoming
    // invoices take it as their receiver.
    if (Form1* main = Forms::find<Form1>()) {
        main->Label4->setCaption(Модуль2::OrgName);
        main->Label5->setCaption(Модуль2::DeptName);
    }
}

void Form2::Command5_Click()
{
    // Enter answers "Отмена": the storeroom is wiped only by a choice of "ОК".
    if (MsgBox(QStringLiteral("Все данные склада будут удалены без возможности восстановления, "
                              "программа будет закрыта. Продолжить?"),
               vbOKCancel | vbQuestion | vbDefaultButton2, QStringLiteral("ОЧИСТКА БАЗЫ ДАННЫХ")) != vbOK)
        return;
    const QString companion = QDir(Paths::programFolder()).filePath(CompanionProgram);
    if (!Shell::startProgram(companion)) {
        MsgBox(QStringLiteral("Не удалось запустить программу очистки базы данных ")
                   + QDir::toNativeSeparators(companion) + QStringLiteral(". Данные не удалены."),
               vbOKOnly | vbExclamation, QStringLiteral("ОТМЕНА ОПЕРАЦИИ"));
        return;
    }
    // The companion deletes the database once this program has ended; no
    // window may keep it open or ask anything now.
    Shell::endProgramNow();
}
