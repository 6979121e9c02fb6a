#pragma once
// The product groups of the stock lots, as the group filters list them.

#include <QString>
#include <QStringList>

namespace ProductGroups {

// The filter entry that shows every lot, whatever its group.
inline const QString All = QStringLiteral("ВСЕ ПРОДУКТЫ");

// The six groups in list order.
inline const QStringList& groups()
{
    static const QStringList items = {
        QStringLiteral("ОВОЩИ И ФРУКТЫ"),
        QStringLiteral("СЫПУЧИЕ ПРОДУКТЫ"),
        QStringLiteral("МОЛОЧНЫЕ ПРОДУКТЫ, БАКАЛЕЯ"),
        QStringLiteral("МЯСО, РЫБА, ПТИЦА (СЫРЬЕ)"),
        QStringLiteral("ГАСТРОНОМИЯ (РЫБНАЯ И МЯСНАЯ)"),
        QStringLiteral("ШТУЧНЫЕ ТОВАРЫ"),
    };
    return items;
}

// The six groups with "ВСЕ ПРОДУКТЫ" before the last, in list order (index 5 is All).
inline const QStringList& filterItems()
{
    static const QStringList items = [] {
        QStringList list = groups();
        list.insert(5, All);
        return list;
    }();
    return items;
}

}
