#pragma once
// The technological card window: the storeroom's products by group, the cards by dish group,
// and one card with its lines; a card is begun, filled through the line dialog, applied,
// changed, cancelled, and printed.

#include "platform/controls.h"
#include "platform/datagrid.h"

#include <array>
#include <optional>

namespace kitchen {
struct TechCard;
template <class Card> struct ShownCard;
}

class Form11 : public Form {
    Q_OBJECT
public:
    Form11();

    Frame* Frame1;  // "Выборка по группам продуктов"
    ComboBox* Combo1;  // product-group filter
    DataGrid* DataGrid1;  // the stock of the group
    Frame* Frame2;  // "Список блюд"
    ComboBox* Combo2;  // dish-group filter
    DataGrid* DataGrid2;  // stored cards of the group
    Frame* Frame3;  // "Технологическая карта"
    std::array<Label*, 7> Label2;  // captions of the boxes
    TextBox* Text1;  // card number, also the name of its line table
    TextBox* Text2;  // the card's day
    TextBox* Text3;  // dish
    TextBox* Text4;  // recipe number
    TextBox* Text5;  // yield of a portion in grams
    ComboBox* Combo3;  // the card's dish group, "__" while none is chosen
    DataGrid* DataGrid3;  // the card's lines
    TextBox* Text6;  // technology
    Label* Label1;  // hidden: its change reloads the lines
    CommandButton* Command1;
    CommandButton* Command3;
    CommandButton* Command2;
    CommandButton* Command4;
    CommandButton* Command5;
    CommandButton* Command9;

    // True while a card is formed ("НОВЫЙ ДОКУМЕНТ") or a stored one changed ("ИЗМЕНИТЬ").
    bool CardEditing = false;

    void ShowStockProducts();
    // The stock signal: the products list shows the stock as it stands.
    void StockChanged();
    // The cards signal: the card list shows the cards as they stand.
    void CardsChanged();
    void ShowTechCardList();
    void ShowTechCardLines();

    void Combo1_Click();
    void Combo2_Click();
    void Command1_Click();  // "НОВЫЙ ДОКУМЕНТ"
    void Command3_Click();  // "ОТМЕНА"
    void Command2_Click();  // "ПЕЧАТЬ"
    void Command4_Click();  // "ПРИМЕНИТЬ"
    void Command5_Click();  // "ИЗМЕНИТЬ"
    void Command9_Click();  // "ВЫХОД"
    void DataGrid1_RowColChange();
    void DataGrid2_RowColChange();
    void DataGrid3_RowColChange();
    void Label1_Change();
    void Text1_Change();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload() override;

private:
    enum class State { Browsing, Forming, Changing };
    void setState(State state);
    void clearCard();
    void closeLineDialog();
    void reloadLines();
    // Asks about the card shown when a run that ended abruptly left it unfinished.
    void offerUnfinished(const QString& number);
    // Shows the card a run left unfinished last, if any, and asks about it.
    void offerLeftCard();
    // Shows a card read whole: its number, header and lines.
    void showCard(const kitchen::ShownCard<kitchen::TechCard>& shown);
    void showLines(const std::optional<GridSnapshot>& lines);
};
