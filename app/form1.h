#pragma once
// The main storeroom window: the stock list by product group, the product card
// of the picked lot with its receipts and issues, the organisation, the
// materially responsible person and the clock, and the menu that leads to
// every other window. Closing it ends the program once the exit checks pass.

#include "platform/controls.h"
#include "platform/datagrid.h"

#include <array>
#include <map>
#include <optional>

namespace invoices {
struct StockLot;
}

class Form1 : public Form {
    Q_OBJECT
public:
    Form1();

    // Header: clock, organisation and responsible person.
    Shape* Shape1;
    std::map<int, Label*> Label6;  // 0 date, 5 hours, 6 blinking colon, 7 minutes
    std::array<Label*, 2> Label19;  // headings
    Label* Label1;
    Label* Label2;
    std::array<Label*, 2> Label3;
    Label* Label4;  // the organisation; new incoming invoices take their receiver from it
    Label* Label5;  // the structural department
    Label* Label7;  // the materially responsible person
    // Stock list.
    ComboBox* Combo1;
    DataGrid* DataGrid1;
    // Writing "" and then a value here raises the stock signal: every list of the stock reloads.
    Label* Label17;
    // Holds the double-quote character that printed texts put around a day.
    Label* Label18;
    Timer* Timer1;
    // Product card.
    std::array<Label*, 8> Label9;
    Label* Label10;
    Label* Label11;
    Label* Label12;
    Label* Label13;
    Label* Label14;
    Label* Label15;
    Label* Label16;
    DataGrid* DataGrid2;  // receipts of the product
    DataGrid* DataGrid3;  // issues of the product

    // Menu.
    QMenu* mnuDoc;
    QMenu* mnuPrih;
    QAction* mnuPNAKL;
    QMenu* mnuRasx;
    QAction* mnuRN;
    QAction* mnuZL;
    QAction* mnuOZS;
    QAction* mnuTeh;
    QAction* mnukalkul;
    QAction* mnuMNU;
    QAction* mnuSmena;
    QAction* mnuOst;
    QAction* mnuEXIT;
    QMenu* mnuNastr;
    QAction* mnuList;
    QMenu* mnuBlk;
    QAction* mnuKlk;
    QAction* mnuTTK;
    QAction* mnuSlz;
    QAction* mnuTOT;
    QAction* mnuMenu;
    QAction* mnuNakl;
    QAction* mnuZabor;
    QAction* mnuTREB;
    QAction* mnuPered;
    QMenu* mnuHelp;
    QAction* mnuHelpFl;
    QAction* mnuAbout;

    void Combo1_Click();
    void Label17_Change();
    void Timer1_Timer();
    void DataGrid1_RowColChange();
    // Re-reads the stock of the group chosen in Combo1.
    void ReloadProductGrid();
    // The stock signal: the list is read anew, the lot picked stays picked and its card shows it.
    void StockChanged();
    // Shows the lot of the picked row of the stock list in the product card.
    void ShowProductCard();
    // The card as before any pick: no lot, no movements.
    void clearProductCard();

    void mnuPNAKL_Click();
    void mnuRN_Click();
    void mnuZL_Click();
    void mnuOZS_Click();
    void mnuTeh_Click();
    void mnukalkul_Click();
    void mnuMNU_Click();
    void mnuSmena_Click();
    void mnuOst_Click();
    void mnuEXIT_Click();
    void mnuList_Click();
    void mnuKlk_Click();
    void mnuTTK_Click();
    void mnuSlz_Click();
    void mnuTOT_Click();
    void mnuMenu_Click();
    void mnuNakl_Click();
    void mnuZabor_Click();
    void mnuTREB_Click();
    void mnuPered_Click();
    void mnuHelpFl_Click();
    void mnuAbout_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload() override;

private:
    void buildMenu();
    void buildHeader();
    void buildProductCard();
    void bindProductGrid(const QString& priceCaption);
    // Fills the card with the lot, its receipts and its issues.
    void showLot(Database& db, const invoices::StockLot& lot);
    void bindMovements(Database& db, DataGrid* grid, const QString& table, const QString& productName);
    void readSettingsRecord();

    int ClockTick = 0;
    std::optional<qint64> m_cardLot;  // the lot the card shows, if any
    bool m_ending = false;  // the exit checks passed: every window unloads
};
