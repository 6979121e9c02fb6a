#pragma once
// The menu plan window: calculation cards by dish group, stored plans by menu date and
// number, and the plan shown with its dishes, its print and its storeroom requisition.

#include "platform/controls.h"
#include "platform/datagrid.h"

#include <array>
#include <optional>

namespace kitchen {
struct ShownPlan;
}

class Form15 : public Form {
    Q_OBJECT
public:
    Form15();

    Frame* Frame1;
    ComboBox* Combo1; // dish group of the dish grid
    DataGrid* DataGrid2; // the dish grid: calculation cards
    Frame* Frame3;
    ComboBox* Combo3; // the plan list, newest first
    CommandButton* Command4; // "ПРИМЕНИТЬ"
    CommandButton* Command1; // "НОВЫЙ ДОКУМЕНТ"
    CommandButton* Command3; // "ОТМЕНА / УДАЛИТЬ "
    CommandButton* Command6; // "ВЫХОД"
    Frame* Frame2;
    std::array<Label*, 4> Label2;
    TextBox* Text1; // the plan's number, also the name of its dish table; its change shows the plan
    TextBox* Text2; // the day the plan was made
    TextBox* Text3; // the day the menu is for
    ComboBox* Combo2; // the author
    DataGrid* DataGrid1; // the plan's dishes
    Frame* Frame4;
    CheckBox* Check1; // "Печатать без указания цен блюд"
    CommandButton* Command5; // prints the plan
    Frame* Frame5;
    Label* Label1;
    CommandButton* Command2; // builds and prints the requisition

    // True while a plan is being formed in the window.
    bool FormingDocument = false;

    void LoadMenuList();
    void ShowMenu();
    void ShowCalcCardsForMenu();
    // The cards signal: the dish list shows every card as it stands now.
    void CardsChanged();

    void Combo1_Click();
    void Combo3_Click();
    void Text1_Change();
    void DataGrid2_RowColChange();
    void DataGrid1_RowColChange();
    void Command1_Click(); // "НОВЫЙ ДОКУМЕНТ"
    void Command4_Click(); // "ПРИМЕНИТЬ"
    void Command3_Click(); // "ОТМЕНА / УДАЛИТЬ "
    void Command6_Click(); // "ВЫХОД"
    void Check1_Click();
    void Command5_Click(); // "ПЕЧАТЬ" of the plan
    void Command2_Click(); // "ПЕЧАТЬ" of the requisition

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload() override;

private:
    // The buttons of browsing (`applied`: right after an apply) and of forming.
    void setForming(bool forming, bool applyEnabled);
    void clearHeader();
    void showNoPlan();
    // Shows the plan of that number once all of it is read: its number, header and dishes.
    // False, after telling the user, when it cannot be read: the window then shows the plan it
    // showed.
    bool showPlan(const QString& number);
    // None, after telling the user, when the plan cannot be read.
    std::optional<kitchen::ShownPlan> readPlan(const QString& number);
    void putPlan(const kitchen::ShownPlan& plan);
    // The dishes of the plan shown; none: the grid's captions over no rows.
    void showLines(std::optional<GridSnapshot> lines);
    void closeDishDialog();
    // Asks about the plan shown when a run that ended abruptly left it unfinished.
    void offerUnfinished(const QString& number);
};
