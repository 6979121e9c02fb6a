/*
 * Finds a person in the staff list by exact name and returns their name, position and personnel
 * number, or nullopt.
 */
#include "print/staff_lookup.h"

#include "store/recordset.h"

std::optional<StaffEntry> findStaff(Database& database, const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    // The name is bound as a parameter, not joined into the query text, so an apostrophe in it
    // needs no escaping.
    Recordset staff = database.openRecordset(QStringLiteral("SELECT name, dol, tn FROM personal WHERE name = ?"), {name});
    if (staff.eof())
        return std::nullopt;
    // Only the first matching row is read, so a second person with the same name is never
    // returned.
    return StaffEntry{.name = staff.text(QStringLiteral("name")),
                      .position = staff.text(QStringLiteral("dol")),
                      .personnelNumber = staff.text(QStringLiteral("tn"))};
}
