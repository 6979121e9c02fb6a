// Companion program that wipes the main database once Тарвела has ended.

#include "app/wipe.h"
#include "platform/msgbox.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Wipe::Outcome outcome = Wipe::wipeMainDatabase(std::chrono::minutes(1));
    MsgBox(outcome.message, vbOKOnly | (outcome.deleted ? vbInformation : vbExclamation),
           QStringLiteral("Очистка базы данных"));
    return outcome.deleted ? 0 : 1;
}
