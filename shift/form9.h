#pragma once
// The transfer act window: the acts made so far, and the act being counted with its lines,
// its two persons, its fill from the stock, its apply and its print request.

#include "platform/controls.h"
#include "platform/datagrid.h"

#include <QStringList>
#include <array>

class Form9 : public Form {
    Q_OBJECT
public:
    Form9();

    Frame* Frame1;
    ComboBox* Combo1; // the acts made so far, newest first
    CommandButton* Command1; // "НОВЫЙ ДОКУМЕНТ"
    CommandButton* Command2; // "ПРИМЕНИТЬ"
    CommandButton* Command6; // "К ПРИХОДУ"
    CommandButton* Command3; // "ОТМЕНА"
    CommandButton* Command4; // "ПЕЧАТЬ"
    Frame* Frame2;
    CommandButton* Command5; // "ЗАПОЛНИТЬ"
    CommandButton* Command7; // "ДОБАВИТЬ"
    CommandButton* Command9; // "ВЫХОД"
    std::array<Label*, 5> Label2;
    TextBox* Text1; // the act's number
    TextBox* Text2; // the day the act was begun
    ComboBox* Combo2; // "Сдал"
    ComboBox* Combo3; // "Принял"
    DataGrid* DataGrid1; // the act's lines
    TextBox* Text3; // the act total
    Label* Label1; // the number of the act shown; its change shows the act's lines

    // True while an act is being formed in the window.
    bool FormingDocument = false;

    void LoadActList();
    void ShowActLines();

    void Combo1_Click();
    void Label1_Change();
    void Command1_Click(); // "НОВЫЙ ДОКУМЕНТ"
    void Command2_Click(); // "ПРИМЕНИТЬ"
    void Command6_Click(); // "К ПРИХОДУ"
    void Command3_Click(); // "ОТМЕНА"
    void Command4_Click(); // "ПЕЧАТЬ"
    void Command5_Click(); // "ЗАПОЛНИТЬ"
    void Command7_Click(); // "ДОБАВИТЬ"
    void DataGrid1_RowColChange();
    void Command9_Click(); // "ВЫХОД"

    // The act total as the lines sum up, into Text3.
    void ShowActTotal();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload() override;

private:
    void setForming(bool forming);
    bool showAct(const QString& number);
    void clearAct();
    void listStaff();
    void offerUnfinished(const QString& number);
    bool offerOnlyCancel(const QString& number);
    void pickAct(const QString& number);
    void continueForming(const QString& number);
    bool applyAct(bool firstAct);
    void closeLineDialog();

    QStringList m_actNumbers; // the number of each entry of the act list
};
