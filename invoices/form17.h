#pragma once
// The outgoing invoice window: stock batches by group, stored outgoing invoices by date and
// number, and the invoice being formed with its lines, its posting and its print request.

#include "platform/controls.h"
#include "platform/datagrid.h"

#include <array>

class Form17 : public Form {
    Q_OBJECT
public:
    Form17();

    Frame* Frame2;
    ComboBox* Combo1; // product-group filter of the stock grid
    DataGrid* DataGrid1;
    Frame* Frame3;
    ComboBox* Combo2; // stored invoices, newest first
    Frame* Frame1;
    std::array<Label*, 6> Label2; // field captions; there is no caption 2
    TextBox* Text1; // the invoice's number; its change shows the invoice
    TextBox* Text2; // the day the invoice was begun
    TextBox* Text4; // receiving department
    TextBox* Text5; // through whom
    TextBox* Text6; // total of the lines
    DataGrid* DataGrid2;
    CommandButton* Command1;
    CommandButton* Command3;
    CommandButton* Command4;
    CommandButton* Command2;
    CommandButton* Command5;

    // True while an invoice is being formed in the window.
    bool FormingDocument = false;

    void LoadStockGrid();
    // The stock signal: the stock list shows what is on hand now.
    void StockChanged();
    void RefreshInvoiceList();
    // Shows the invoice of the number box whole; one that cannot be read leaves the window
    // showing what it showed.
    void LoadInvoice();

    void Combo1_Click();
    void Combo2_Click();
    void Text1_Change();
    void Command1_Click(); // "НОВЫЙ ДОКУМЕНТ"
    void DataGrid1_RowColChange();
    void DataGrid2_RowColChange();
    void Command2_Click(); // "ОТМЕНА"
    void Command5_Click(); // "ВЫХОД"
    void Command4_Click(); // "ПЕЧАТЬ"
    void Command3_Click(); // "ПРИМЕНИТЬ"

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload() override;

private:
    void setForming(bool forming);
    void closeLineDialog();
    void offerUnfinished(const QString& number);
    void keepShownInvoice();

    QString m_shownNumber; // the invoice whose header and lines the window shows
};
