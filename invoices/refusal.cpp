#include "invoices/refusal.h"

#include <QDir>
#include <QStringList>

namespace invoices {

Refusal transferActRefusal()
{
    return { QStringLiteral("Необходимо создать отчет, так как был сформирован акт передачи"),
        QStringLiteral("НЕВЕРНЫЕ ДЕЙСТВИЯ ПОЛЬЗОВАТЕЛЯ") };
}

Refusal invoiceGoneRefusal()
{
    return { QStringLiteral("Накладная, для которой открыто это окно, уже проведена или отменена !"),
        QStringLiteral("ОТМЕНА ОПЕРАЦИИ") };
}

Refusal tooLongRefusal(const QString& caption, int maxLength)
{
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

FailureWords wordsFor(const DbError& error)
{
    // The file on a line of its own, as the start-up messages show it.
    const auto file = [&](const QString& subject) {
        return error.path().isEmpty() ? subject + u' '
                                      : QStringLiteral("%1\r\n%2\r\n").arg(subject, QDir::toNativeSeparators(error.path()));
    };
    const QString database = file(QStringLiteral("Файл базы данных"));
    const auto said = [](const QString& cause, const QString& remedy) { return FailureWords { cause, remedy, {} }; };
    FailureWords words;
    switch (error.kind()) {
    case DbError::Kind::Busy:
        words = said(database + QStringLiteral("занят другой программой (копированием, архивацией или просмотром базы)."),
            QStringLiteral("Дождитесь, когда она освободит файл, или закройте ее и повторите действие."));
        break;
    case DbError::Kind::ReadOnly:
        words = said(database + QStringLiteral("открыт только для чтения: нет права записи в файл или в его папку."),
            QStringLiteral("Снимите с файла атрибут «Только чтение» или получите право записи в папку "
                           "и повторите действие."));
        break;
    case DbError::Kind::FileGone:
        words = said(database + QStringLiteral("недоступен: он удален, перемещен или диск отключен."),
            QStringLiteral("Верните файл на место и перезапустите программу; если файла нет, при запуске "
                           "программа создаст новую пустую базу данных."));
        break;
    case DbError::Kind::DiskFull:
        words = said(QStringLiteral("На диске не хватает места для записи в ")
                + file(QStringLiteral("файл базы данных")).trimmed() + u'.',
            QStringLiteral("Освободите место на диске и повторите действие."));
        break;
    case DbError::Kind::NotADatabase:
        words = said(file(QStringLiteral("Файл")) + QStringLiteral("не является базой данных программы или поврежден."),
            QStringLiteral("Восстановите файл из резервной копии."));
        break;
    case DbError::Kind::CannotOpen:
        words = said(QStringLiteral("Не удается открыть ") + file(QStringLiteral("файл базы данных")).trimmed() + u'.',
            QStringLiteral("Проверьте, что файл на месте и доступен программе, и повторите действие."));
        break;
    default:
        words = said(file(QStringLiteral("База данных")) + QStringLiteral("отказала в записи."),
            QStringLiteral("Проверьте введенные данные и повторите действие; если отказ повторится, "
                           "обратитесь к администратору."));
        if (error.engineText().isEmpty())
            words.cause += QStringLiteral("\r\n") + error.message();
        break;
    }
    if (!error.engineText().isEmpty())
        words.detail = QStringLiteral("Сообщение базы данных: ") + error.engineText();
    else if (error.path().isEmpty() && !words.cause.endsWith(error.message()))
        words.detail = error.message();  // the program's own words name what the file does not
    return words;
}

QString joined(const QStringList& parts)
{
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

}
