#pragma once
// The staff list as printed documents name their people: a person is found by
// the name a document or a window gives, and prints with the position and
// personnel number the staff list keeps.

#include "store/database.h"

#include <QString>
#include <optional>

struct StaffEntry {
    QString name;
    QString position;
    QString personnelNumber;  // "-" when the person has none
};

// The staff list's first row of exactly this name; nullopt for none (an empty
// name finds nobody). Any name is looked for, an apostrophe in it too.
std::optional<StaffEntry> findStaff(Database& database, const QString& name);
