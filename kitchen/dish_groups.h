#pragma once
// The groups of dishes, as the card windows and menu plans list them.

#include <QString>
#include <QStringList>

namespace DishGroups {

// The filter entry that shows the cards of every group.
inline const QString All = QStringLiteral("ВСЕ БЛЮДА");
// The group box of a card whose group is not chosen yet.
inline const QString NotChosen = QStringLiteral("__");

// The eight groups in list order.
inline const QStringList& groups()
{
    static const QStringList items = {
        QStringLiteral("ХОЛОДНЫЕ ЗАКУСКИ"),
        QStringLiteral("ГОРЯЧИЕ ЗАКУСКИ"),
        QStringLiteral("ПЕРВЫЕ БЛЮДА"),
        QStringLiteral("ВТОРЫЕ БЛЮДА"),
        QStringLiteral("НАПИТКИ"),
        QStringLiteral("ХЛЕБО-БУЛОЧНЫЕ ИЗДЕЛИЯ"),
        QStringLiteral("КОНДИТЕРСКИЕ ИЗДЕЛИЯ И ДЕССЕРТ"),
        QStringLiteral("ГАРНИРЫ"),
    };
    return items;
}

// The groups with `extra` ("ВСЕ БЛЮДА" for a filter, "__" for a card's own group) before the last.
inline QStringList withBeforeLast(const QString& extra)
{
    QStringList list = groups();
    list.insert(7, extra);
    return list;
}

}
