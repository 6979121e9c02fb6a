#pragma once
// The shift goods reports window: the report of the open shift, computed from the shift journal,
// or a stored report; the close of the open shift and the print request of the report shown.

#include "platform/controls.h"
#include "platform/datagrid.h"
#include "shift/shift_report.h"

#include <array>

class Form21 : public Form {
    Q_OBJECT
public:
    Form21();

    ComboBox* Combo1; // "ТЕКУЩАЯ СМЕНА", then the stored reports, newest first
    ComboBox* Combo2; // the materially responsible person
    std::array<Label*, 13> Label2;
    TextBox* Text1; // opening balance
    DataGrid* DataGrid1; // receipts
    TextBox* Text2; // receipts total
    TextBox* Text3; // opening balance and receipts
    DataGrid* DataGrid2; // issues
    TextBox* Text4; // issues total
    TextBox* Text5; // closing balance by the books
    TextBox* Text6; // actual closing balance
    TextBox* Text7; // surplus
    TextBox* Text8; // shortage
    TextBox* Text9; // attached documents
    CommandButton* Command1; // "ПРИМЕНИТЬ"
    CommandButton* Command2; // "ПЕЧАТЬ"
    CommandButton* Command3; // "ВЫХОД"

    // The report the list's entry stands for.
    shift::ReportChoice ShownReport() const;

    void LoadReportList();
    void ShowReport();

    void Combo1_Click();
    void Command1_Click(); // "ПРИМЕНИТЬ": closes the open shift
    void Command2_Click(); // "ПЕЧАТЬ"
    void Command3_Click(); // "ВЫХОД"

    // The journal signal: the open shift's report shows the journal as it stands, its person kept.
    void JournalChanged();

protected:
    void Form_Load() override;

private:
    // The figure boxes, Text1 to Text9, in the order of the report's figures.
    std::array<TextBox*, 9> figureBoxes() const { return { Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9 }; }
    // The texts of the figure boxes, as shown and as the figures give them.
    QStringList shownFigures() const;
    static QStringList figureTexts(const shift::ShiftFigures& figures);
    // True unless the open shift's figures now differ from those shown.
    bool showsOpenShiftAsItStands();

    QString m_shownEntry; // the entry of the list whose report the window shows
};
