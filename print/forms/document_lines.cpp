/*
 * Resolves the number to its table name first, then walks the table's rows by id.
 */
#include "print/forms/document_lines.h"

void forEachDocumentLine(Database& database, const QString& number, const std::function<void(const Recordset&)>& take)
{
    QString table;
    try {
        table = Database::docTable(number);
    } catch (const DbError& error) {
        // docTable rejecting the name means no such document, so there are no lines; other
        // database errors pass on.
        if (error.kind() == DbError::Kind::BadTableName)
            return;  // not the number of any document
        throw;
    }
    if (!database.tableExists(number))
        return;
    for (Recordset rs = database.openRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY id"));
         !rs.eof(); rs.MoveNext())
        take(rs);
}
