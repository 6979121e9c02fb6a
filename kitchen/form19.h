#pragma once
// The daily withdrawal sheet window: calculation cards by dish group, stored sheets by date
// and number, and the sheet shown with its dishes, totals, apply and print request.

#include "platform/controls.h"
#include "platform/datagrid.h"

#include <array>

class Form19 : public Form {
    Q_OBJECT
public:
    Form19();

    Frame* Frame1;
    ComboBox* Combo1; // dish group of the dish grid
    DataGrid* DataGrid2; // the dish grid: calculation cards
    Frame* Frame2;
    ComboBox* Combo2; // the sheet list, newest first
    Frame* Frame3;
    std::array<Label*, 6> Label2;
    TextBox* Text1; // the sheet's number, also the name of its dish table; its change shows the lines
    TextBox* Text2; // the day the sheet was begun
    ComboBox* Combo3; // materially responsible person
    TextBox* Text3; // receiving department
    DataGrid* DataGrid1; // the sheet's dishes
    TextBox* Text4; // total at accounting prices
    TextBox* Text5; // total at sale prices
    CommandButton* Command1; // "НОВЫЙ ДОКУМЕНТ"
    CommandButton* Command3; // "ПРИМЕНИТЬ"
    CommandButton* Command4; // "ПЕЧАТЬ"
    CommandButton* Command2; // "ОТМЕНА"
    CommandButton* Command5; // "ВЫХОД"

    // True while a sheet is being formed in the window.
    bool FormingDocument = false;

    void LoadDishGrid();
    // The cards signal: the dish list shows every card as it stands now.
    void CardsChanged();
    void LoadSheetLines();
    void RefreshSheetList();

    void Combo1_Click();
    void Combo2_Click();
    void Text1_Change();
    void DataGrid2_RowColChange();
    void DataGrid1_RowColChange();
    void Command1_Click(); // "НОВЫЙ ДОКУМЕНТ"
    void Command2_Click(); // "ОТМЕНА"
    void Command3_Click(); // "ПРИМЕНИТЬ"
    void Command4_Click(); // "ПЕЧАТЬ"
    void Command5_Click(); // "ВЫХОД"

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload() override;

private:
    void setForming(bool forming);
    // Shows the sheet of that number once all of it is read: its number, stored header, lines
    // and totals. False, after telling the user, when it cannot be read: the window then shows
    // the sheet it showed.
    bool showSheet(const QString& number);
    void showLines(GridSnapshot lines);
    // Fills the sheet list and shows `number` when it is listed, else the newest sheet.
    void refreshSheetList(const QString& number);
    // Empties the boxes and the line grid: no sheet is shown.
    void showNoSheet();
    // Asks about the sheet shown when a run that ended abruptly left it unfinished.
    void offerUnfinished(const QString& number);
    void continueForming(const QString& number);
    // True when the sheet of that number was begun and never applied; false when unreadable.
    static bool isUnfinished(const QString& number);
    void closeLineDialog();
};
