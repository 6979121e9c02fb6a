/*
 * Opens a help file with the desktop's viewer. It checks that the file exists first, so a missing
 * file and a missing viewer each get their own message.
 */
#include "app/chelp.h"

#include "platform/msgbox.h"
#include "platform/shell.h"

#include <QDir>
#include <QFileInfo>

void CHelp::Show(const QString& NewFile)
{
    if (!QFileInfo::exists(NewFile)) {
        MsgBox(QStringLiteral("Файл справки не найден: ") + QDir::toNativeSeparators(NewFile),
               vbOKOnly | vbExclamation, QStringLiteral("Справка"));
        return;
    }
    if (!Shell::openFile(NewFile))
        MsgBox(QStringLiteral("Нет программы для просмотра файла справки: ") + QDir::toNativeSeparators(NewFile),
               vbOKOnly | vbExclamation, QStringLiteral("Справка"));
}
