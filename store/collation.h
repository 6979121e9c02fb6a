#pragma once
// Names compared in memory exactly as the database compares its Text fields.

#include <QString>

namespace Collation {

// Equal keys exactly when the database holds the two texts equal ("RU" collation:
// capital and small letters alike, Cyrillic and Latin, ё apart from е).
QString key(const QString& text);

}
