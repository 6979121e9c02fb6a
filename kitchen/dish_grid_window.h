#pragma once
// The dish grid of the menu plan and withdrawal sheet windows: the calculation cards of a
// dish group, by name, with the dish's name, yield and markup shown.

#include "platform/controls.h"
#include "platform/datagrid.h"

// Binds the grid to the cards of the group (every card for "ВСЕ БЛЮДА") and lays out its
// columns; cards that cannot be read leave the rows as they were.
void bindDishes(DataGrid* grid, const QString& group);
// The column of the dish grid that holds the card's number.
inline constexpr int kDishNumberColumn = 2;
// The row of the card of that number; -1 when the grid does not list it.
int dishRowOfCard(DataGrid* grid, const QString& number);

// Fills the group box with the dish groups and "ВСЕ БЛЮДА", and picks "ВСЕ БЛЮДА": its click
// shows every card.
void listDishGroups(ComboBox* groups);
