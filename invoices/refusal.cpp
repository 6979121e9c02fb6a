#include "invoices/refusal.h"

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

Refusal databaseRefusal(const QString& action, const std::exception& error)
{
    return { QStringLiteral("Операция \"%1\" не выполнена: база данных отказала в записи.\r\n%2\r\n"
                            "Ничего не изменено.")
                 .arg(action, QString::fromUtf8(error.what())),
        QStringLiteral("ОШИБКА БАЗЫ ДАННЫХ"), RefusalIcon::Stop };
}

}
