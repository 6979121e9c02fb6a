#pragma once
// The dish groups of the calculation cards, as the dish filters list them.

#include <QString>
#include <QStringList>

namespace DishGroups {

// The filter entry that shows every card, whatever its group.
inline const QString All = QStringLiteral("ВСЕ БЛЮДА");

// The eight groups with "ВСЕ БЛЮДА" before the last, in list order.
inline const QStringList& filterItems()
{
    static const QStringList items = {
        QStringLiteral("ХОЛОДНЫЕ ЗАКУСКИ"),
        QStringLiteral("ГОРЯЧИЕ ЗАКУСКИ"),
        QStringLiteral("ПЕРВЫЕ БЛЮДА"),
        QStringLiteral("ВТОРЫЕ БЛЮДА"),
        QStringLiteral("НАПИТКИ"),
        QStringLiteral("ХЛЕБО-БУЛОЧНЫЕ ИЗДЕЛИЯ"),
        QStringLiteral("КОНДИТЕРСКИЕ ИЗДЕЛИЯ И ДЕССЕРТ"),
        All,
        QStringLiteral("ГАРНИРЫ"),
    };
    return items;
}

}
