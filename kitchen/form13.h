#pragma once
// The calculation card window: the applied technological cards to form cards from, the
// calculation cards by dish group, one card with its priced lines, the list of cards changed
// since they were last printed, a new markup, recalculation of one card or of every card,
// deletion, and the print request in the column of the sheet chosen.

#include "invoices/refusal.h"
#include "platform/controls.h"
#include "platform/datagrid.h"

#include <QStringList>
#include <array>
#include <optional>

namespace kitchen {
struct CalcCard;
template <class Card> struct ShownCard;
}

class Form13 : public Form {
    Q_OBJECT
public:
    Form13();

    Frame* Frame1;  // "Технологические карты"
    ComboBox* Combo1;  // dish-group filter of both card grids
    DataGrid* DataGrid1;  // applied technological cards; a double click forms a card
    Frame* Frame2;  // "Калькуляционные карточки"
    DataGrid* DataGrid2;  // calculation cards; a pick shows the card
    Frame* Frame3;  // "Калькуляционная карточка"
    std::array<Label*, 11> Label1;  // captions
    TextBox* Text1;  // card number, also the name of its line table
    TextBox* Text2;  // the card's day
    TextBox* Text3;  // recipe number
    TextBox* Text4;  // yield of a portion in grams
    TextBox* Text5;  // dish
    TextBox* Text6;  // cost of the raw-material set
    TextBox* Text7;  // markup percent, typed
    TextBox* Text8;  // markup sum
    TextBox* Text9;  // sale price
    CheckBox* Check1;  // the sale price in whole rubles
    DataGrid* DataGrid3;  // the card's lines
    ListBox* List1;  // the cards changed since they were last printed
    Frame* Frame4;  // "Параметры печати"
    Label* Label2;  // the number of the card the next print concerns
    OptionButton* Option1;
    OptionButton* Option2;
    OptionButton* Option3;
    OptionButton* Option4;
    CommandButton* Command1;  // "ПЕЧАТЬ"
    CommandButton* Command2;  // "УДАЛИТЬ"
    CommandButton* Command5;  // "ПРИМЕНИТЬ"
    CommandButton* Command3;  // "РАСЧИТАТЬ"
    CommandButton* Command8;  // "ПЕРЕРАСЧЕТ   ВСЕХ   БЛЮД"
    CommandButton* Command7;  // "ВЫХОД"
    Label* Label3;  // hidden: the creation dialog writes the new card's number into it, which raises the cards signal

    void ShowTechCardsForCosting();
    void ShowCalcCardList();
    void ShowCalcCardLines();
    void ShowChangeList();
    // Fills the card boxes with a card as stored: its amounts in the texts of the costing.
    void showCard(const kitchen::CalcCard& card);
    // Empties the card boxes and the print number: no card is shown.
    void clearCard();

    void Combo1_Click();
    void DataGrid1_DblClick();
    void DataGrid2_RowColChange();
    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    void Command7_Click();
    void Command8_Click();
    void Label2_Change();
    void Label3_Change();
    // The cards signal: the lists of cards and the change list show the cards as they stand.
    void CardsChanged();
    void Text1_Change();
    // The print dialog printed a card: it has left the change list.
    void CardPrinted(const QString& number);

    // The number of the card of each entry of the change list, as stored.
    const QStringList& changeListNumbers() const { return m_changeNumbers; }

private:
    // Why the card shown must not print yet: the markup or rounding boxes differ from the stored card.
    invoices::Outcome unappliedCosting(Database& db) const;
    // Shows a card read whole: its boxes and its lines.
    void showCard(const kitchen::ShownCard<kitchen::CalcCard>& shown);
    void showLines(const std::optional<GridSnapshot>& lines);

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    QStringList m_changeNumbers;
};
