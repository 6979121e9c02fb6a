/*
 * Words the refusals the invoice code shows the user, each a text, a title and for database
 * failures a stop icon. Database errors are split by their kind into a cause, a remedy and, where
 * there is one, the engine's own detail. These parts are joined with CRLF, and empty ones are
 * dropped. The same split serves an action that failed and a program that could not start; only
 * the remedy's ending changes. Folder problems at start-up use the same layout with their own
 * causes.
 */
#include "invoices/refusal.h"

#include <QDir>
#include <QStringList>

namespace invoices {

Refusal transferActRefusal()
{
    // The title marks this as the user's wrong step: a report has to be made after a transfer act
    // before goods move again.
    return { QStringLiteral("Необходимо создать отчет, так как был сформирован акт передачи"),
        QStringLiteral("НЕВЕРНЫЕ ДЕЙСТВИЯ ПОЛЬЗОВАТЕЛЯ") };
}

Refusal transferActUnfinishedRefusal(const QString& number)
{
    return { QStringLiteral("Акт передачи № %1 не применен и не отменен: одновременно оформляется только один акт.\r\n"
                            "Продолжите оформление этого акта или отмените его: окно покажет акт и спросит, что "
                            "с ним сделать.")
                 .arg(number),
        QStringLiteral("НЕВЕРНЫЕ ДЕЙСТВИЯ ПОЛЬЗОВАТЕЛЯ") };
}

Refusal transferActOutdatedRefusal(const QString& number, const QString& later)
{
    // The title cancels the operation, and the text leaves only the cancel button, because the
    // remainders in the older act are stale.
    return { QStringLiteral("Акт передачи № %1 начат раньше акта № %2, который уже применен: остатки, посчитанные в "
                            "нем, устарели, и применить его нельзя.\r\n"
                            "Этот акт можно только отменить (кнопка \"ОТМЕНА\").")
                 .arg(number, later),
        QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
}

Refusal transferActBesideAnotherRefusal(const QString& number, const QString& other)
{
    return { QStringLiteral("Кроме акта передачи № %1 не применен акт № %2: одновременно оформляется только один "
                            "акт.\r\nОтмените один из них.")
                 .arg(number, other),
        QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
}

Refusal transferActFormingRefusal(const QString& number)
{
    return { QStringLiteral("Оформляется акт передачи № %1: пока он не применен, продукты не приходуются, "
                            "не выдаются и не списываются.\r\n"
                            "Примените или отмените акт в окне \"Акт передачи\" (меню \"Документы\").")
                 .arg(number),
        QStringLiteral("НЕВЕРНЫЕ ДЕЙСТВИЯ ПОЛЬЗОВАТЕЛЯ") };
}

Refusal invoiceGoneRefusal()
{
    return { QStringLiteral("Накладная, для которой открыто это окно, уже проведена или отменена !"),
        QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
}

// Each kind's text keeps a %1 placeholder, filled with the number once after the switch.
Refusal unfinishedPrintRefusal(UnfinishedDocument document, const QString& number)
{
    QString text;
    switch (document) {
    case UnfinishedDocument::IncomingInvoice:
        text = QStringLiteral("Накладная № %1 не проведена: продукты по ней не оприходованы.\r\n"
                              "Печатается только проведенная накладная.");
        break;
    case UnfinishedDocument::IssueInvoice:
        text = QStringLiteral("Накладная № %1 не проведена: продукты по ней не выданы.\r\n"
                              "Печатается только проведенная накладная.");
        break;
    case UnfinishedDocument::WithdrawalSheet:
        text = QStringLiteral("Заборный лист № %1 не проведен: продукты по нему не списаны.\r\n"
                              "Печатается только проведенный заборный лист.");
        break;
    case UnfinishedDocument::TransferAct:
        text = QStringLiteral("Акт передачи № %1 не проведен: продукты по нему не переданы.\r\n"
                              "Печатается только проведенный акт передачи.");
        break;
    }
    return { text.arg(number), QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
}

Refusal tooLongRefusal(const QString& caption, int maxLength)
{
    // The limit is spelled out in the text, so tooLongRefusal with 10 names 10 characters.
    return { QStringLiteral("Поле \"%1\" не может быть длиннее %2 знаков !").arg(caption, QString::number(maxLength)),
        QStringLiteral("ОШИБКА ВВОДА ДАННЫХ") };
}

Refusal controlCharacterRefusal(const QString& caption)
{
    return { QStringLiteral("Поле \"%1\" содержит недопустимый знак (перевод строки, табуляцию или другой "
                            "управляющий символ) !\r\nУдалите его и повторите ввод.")
                 .arg(caption),
        QStringLiteral("ОШИБКА ВВОДА ДАННЫХ") };
}

namespace {

// A database failure in the user's words, in the order a message box shows them.
struct FailureWords {
    QString cause;   // what happened to which file
    QString remedy;  // what the user can do about it
    QString detail;  // the engine's own text, when it gave one
};

// When the file is mended the user repeats what failed: an action, or the start of the program.
enum class Moment { Action, Start };

QString again(Moment moment)
{
    // Each ending begins with " и", so a remedy reads as one sentence with it: "Освободите место
    // на диске и повторите действие."
    return moment == Moment::Start ? QStringLiteral(" и запустите программу снова.")
                                   : QStringLiteral(" и повторите действие.");
}

// The file or folder on a line of its own, as the start-up messages show it.
QString onItsOwnLine(const QString& subject, const QString& path)
{
    // With no path, the subject is followed by a space and the cause continues on the same line;
    // with a path, the subject and the path in native separators each end with CRLF.
    return path.isEmpty() ? subject + u' ' : QStringLiteral("%1\r\n%2\r\n").arg(subject, QDir::toNativeSeparators(path));
}

FailureWords wordsFor(const DbError& error, Moment moment = Moment::Action)
{
    // Every cause names the file through this helper, so the path, when the error has one, appears
    // the same way in each message.
    const auto file = [&](const QString& subject) { return onItsOwnLine(subject, error.path()); };
    const QString database = file(QStringLiteral("Файл базы данных"));
    const auto said = [](const QString& cause, const QString& remedy) { return FailureWords { cause, remedy, {} }; };
    FailureWords words;
    switch (error.kind()) {
    case DbError::Kind::Busy:
        words = said(database + QStringLiteral("занят другой программой (копированием, архивацией или просмотром базы)."),
            QStringLiteral("Дождитесь, когда она освободит файл, или закройте ее") + again(moment));
        break;
    case DbError::Kind::ReadOnly:
        words = said(database + QStringLiteral("открыт только для чтения: нет права записи в файл или в его папку."),
            QStringLiteral("Снимите с файла атрибут «Только чтение» или получите право записи в папку") + again(moment));
        break;
    case DbError::Kind::FileGone:
        words = said(database + QStringLiteral("недоступен: он удален, перемещен или диск отключен."),
            QStringLiteral("Верните файл на место и перезапустите программу; если файла нет, при запуске "
                           "программа создаст новую пустую базу данных."));
        break;
    case DbError::Kind::DiskFull:
        words = said(QStringLiteral("На диске не хватает места для записи в ")
                + file(QStringLiteral("файл базы данных")).trimmed() + u'.',
            QStringLiteral("Освободите место на диске") + again(moment));
        break;
    case DbError::Kind::NotADatabase:
        words = said(file(QStringLiteral("Файл")) + QStringLiteral("не является базой данных программы или поврежден."),
            QStringLiteral("Восстановите файл из резервной копии."));
        break;
    case DbError::Kind::NotAFile:
        // Whatever the folder holds, the program reads and writes only a file of that name.
        words = said(file(QStringLiteral("На месте файла базы данных")) + QStringLiteral("стоит папка с тем же именем."),
            QStringLiteral("Уберите эту папку или переименуйте ее") + again(moment));
        break;
    case DbError::Kind::CannotOpen:
        // What could not be done is said before the cause: the cause does not say it again.
        words = said(database + QStringLiteral("не читается: нет права на чтение файла или диск не отвечает."),
            QStringLiteral("Проверьте, что файл на месте и доступен программе,") + again(moment));
        break;
    default:
        // Other kinds share one generic cause, and without engine text the error's message is
        // added to it so the cause is not left empty.
        words = said(file(QStringLiteral("База данных")) + QStringLiteral("отказала в записи."),
            moment == Moment::Start
                ? QStringLiteral("Запустите программу снова; если отказ повторится, обратитесь к администратору.")
                : QStringLiteral("Проверьте введенные данные и повторите действие; если отказ повторится, "
                                 "обратитесь к администратору."));
        if (error.engineText().isEmpty())
            words.cause += QStringLiteral("\r\n") + error.message();
        break;
    }
    // With no engine text and no path, the message becomes the detail unless the cause already
    // ends with it, as it does in the default case, so it is never shown twice.
    if (!error.engineText().isEmpty())
        words.detail = QStringLiteral("Сообщение базы данных: ") + error.engineText();
    else if (error.path().isEmpty() && !words.cause.endsWith(error.message()))
        words.detail = error.message();  // the program's own words name what the file does not
    return words;
}

QString joined(const QStringList& parts)
{
    // Empty parts are dropped, so a message never contains blank lines.
    QStringList present;
    for (const QString& part : parts)
        if (!part.isEmpty())
            present << part;
    return present.join(QStringLiteral("\r\n"));
}

}

Refusal databaseRefusal(const QString& action, const std::exception& error)
{
    const QString title = QStringLiteral("ОШИБКА БАЗЫ ДАННЫХ");
    // A DbError is worded by its kind, and "Ничего не сохранено." comes before the remedy; any
    // other exception shows its what() text, read as UTF-8.
    if (const auto* dbError = dynamic_cast<const DbError*>(&error)) {
        const FailureWords words = wordsFor(*dbError);
        return { joined({ QStringLiteral("Операция \"%1\" не выполнена.").arg(action), words.cause,
                     QStringLiteral("Ничего не сохранено. ") + words.remedy, words.detail }),
            title, RefusalIcon::Stop };
    }
    return { QStringLiteral("Операция \"%1\" не выполнена: база данных отказала в записи.\r\n%2\r\n"
                            "Ничего не изменено.")
                 .arg(action, QString::fromUtf8(error.what())),
        title, RefusalIcon::Stop };
}

QString databaseFailureText(const QString& failed, const DbError& error)
{
    const FailureWords words = wordsFor(error);
    return joined({ failed, words.cause, words.remedy, words.detail });
}

QString startFailureText(const QString& failed, const DbError& error)
{
    const FailureWords words = wordsFor(error, Moment::Start);
    return joined({ failed, words.cause, words.remedy, words.detail });
}

bool isFileFailure(const DbError& error)
{
    // These kinds are the ones wordsFor words as a problem with the file; every other kind returns
    // false.
    switch (error.kind()) {
    case DbError::Kind::Busy:
    case DbError::Kind::ReadOnly:
    case DbError::Kind::FileGone:
    case DbError::Kind::DiskFull:
    case DbError::Kind::CannotOpen:
    case DbError::Kind::NotADatabase:
    case DbError::Kind::NotAFile:
        return true;
    default:
        return false;
    }
}

Refusal unreadListsRefusal(const DbError& error)
{
    // The failed part of the message says that the window's lists may be empty or incomplete,
    // followed by the usual cause and remedy.
    return { databaseFailureText(
                 QStringLiteral("Данные окна не прочитаны: списки в нем могут быть пустыми или неполными."), error),
        QStringLiteral("ОШИБКА БАЗЫ ДАННЫХ"), RefusalIcon::Stop };
}

QString folderFailureText(const QString& failed, const QString& folder, FolderTrouble trouble)
{
    // where is built once for the four causes that begin with the folder; NoSpace builds its own
    // wording so the folder can end the sentence.
    const QString where = onItsOwnLine(QStringLiteral("Папка"), folder);
    FailureWords words;
    switch (trouble) {
    case FolderTrouble::NoRight:
        words = { where + QStringLiteral("закрыта для записи: нет права записи в нее или диск открыт только для чтения."),
            QStringLiteral("Получите право записи в папку") + again(Moment::Start), {} };
        break;
    case FolderTrouble::NoSpace:
        words = { QStringLiteral("На диске не хватает места для записи в ")
                + onItsOwnLine(QStringLiteral("папку"), folder).trimmed() + u'.',
            QStringLiteral("Освободите место на диске") + again(Moment::Start), {} };
        break;
    case FolderTrouble::Missing:
        words = { where + QStringLiteral("недоступна: она удалена, перемещена или диск отключен."),
            QStringLiteral("Подключите диск или верните папку на место") + again(Moment::Start), {} };
        break;
    case FolderTrouble::InAFilesPlace:
        words = { where + QStringLiteral("стоит на месте файла, который программа создает при запуске."),
            QStringLiteral("Уберите эту папку или переименуйте ее") + again(Moment::Start), {} };
        break;
    case FolderTrouble::Other:
        words = { where + QStringLiteral("не принимает запись."),
            QStringLiteral("Проверьте, что диск подключен и исправен, а папка доступна программе,")
                + again(Moment::Start), {} };
        break;
    }
    // Folder failures carry no engine detail, so only three parts are joined.
    return joined({ failed, words.cause, words.remedy });
}

}
