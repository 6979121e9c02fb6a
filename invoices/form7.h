#pragma once
// The incoming invoice window: stock batches by group, stored incoming invoices to browse,
// and the invoice being formed with its lines, its posting and its print request.

#include "platform/controls.h"
#include "platform/datagrid.h"

#include <QStringList>
#include <array>

namespace invoices {
struct IncomingInvoiceShown;
}

class Form7 : public Form {
    Q_OBJECT
public:
    Form7();

    Frame* Frame2;
    ComboBox* Combo1; // product-group filter of the stock grid
    DataGrid* DataGrid1;
    Frame* Frame3;
    ComboBox* Combo2; // stored invoices, newest first
    CommandButton* Command1;
    CommandButton* Command3;
    CommandButton* Command2;
    CommandButton* Command7;
    Label* Label2; // the number of the invoice shown; its change shows the invoice
    Frame* Frame1;
    std::array<Label*, 6> Label1;
    TextBox* Text1; // the supplier's document number
    TextBox* Text2; // the day the invoice was begun
    TextBox* Text3; // supplier
    TextBox* Text4; // receiver
    TextBox* Text5; // forwarder
    TextBox* Text6; // total of the lines
    DataGrid* DataGrid2;
    CommandButton* Command4;
    CommandButton* Command5;
    CommandButton* Command6;

    // True while no invoice is being formed in the window.
    bool DraftClosed = true;
    // True while no line of the invoice shown is picked.
    bool NoLineSelected = true;
    qint64 SelectedLineId = 0;

    void Combo1_Click();
    // The stock signal: the stock list shows what is on hand now.
    void StockChanged();
    void Combo2_Click();
    void Label2_Change();
    void Command1_Click(); // "НОВЫЙ  ДОКУМЕНТ"
    void DataGrid1_RowColChange();
    void Command4_Click(); // "ДОБАВИТЬ"
    void DataGrid2_RowColChange();
    void Command5_Click(); // "УДАЛИТЬ"
    void Command2_Click(); // "ОТМЕНА"
    void Command6_Click(); // "ВЫХОД"
    void Command7_Click(); // "ПЕЧАТЬ ДОКУМЕНТА"
    void Command3_Click(); // "ПРИМЕНИТЬ"

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload() override;

private:
    void setForming(bool forming);
    void showAllProducts();
    void fillBrowseList();
    void showNewestInvoice();
    void closeLineDialog();
    void offerUnfinished(const QString& number);
    void continueForming(const QString& number);
    void clearBoxes();
    void showInvoice(const invoices::IncomingInvoiceShown& invoice);
    void keepShownInvoice();

    QStringList m_browseNumbers; // the number of each entry of the browse list
    QString m_shownNumber; // the invoice whose header and lines the window shows
};
