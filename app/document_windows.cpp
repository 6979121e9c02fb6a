/*
 * Reads the staff names that person boxes offer, and asks the question put before a document being
 * formed is dropped.
 */
#include "app/document_windows.h"

#include "app/databases.h"
#include "platform/msgbox.h"
#include "store/recordset.h"

QStringList staffNames()
{
    QStringList names;
    try {
        for (auto staff = mainDatabase().openRecordset(QStringLiteral("SELECT name FROM personal")); !staff.eof();
             staff.MoveNext())
            names << staff.text(0);
    } catch (const std::exception&) {
        // The names read so far are offered.
        invoices::tellUnreadLists();
    }
    return names;
}

bool confirmAbandon()
{
    // The second button is the default, so pressing Enter keeps the document; only OK abandons it.
    return MsgBox(QStringLiteral("Текущая операция не закончена !\r\nОтменить формирование документа ?"),
               vbOKCancel | vbQuestion | vbDefaultButton2, QStringLiteral("ПРЕКРАЩЕНИЕ ОПЕРАЦИИ"))
        == vbOK;
}
