#pragma once
// The line dialog of the transfer act: adds a counted line to the act being formed, or changes
// the counted quantity of a line or deletes it.

#include "invoices/grid_window.h"
#include "invoices/refusal.h"
#include "platform/controls.h"
#include "store/database.h"

#include <array>
#include <functional>

class Form10 : public Form {
    Q_OBJECT
public:
    Form10();

    std::array<Label*, 6> Label1;
    TextBox* Text1; // name
    ComboBox* Combo2; // product group
    ComboBox* Combo1; // unit
    TextBox* Text2; // grams in one package
    TextBox* Text3; // price of one unit
    TextBox* Text4; // counted quantity
    Label* Label2; // id of the picked line
    Label* Label3; // the act's number
    CommandButton* Command1; // "ИЗМЕНИТЬ"
    CommandButton* Command2; // "УДАЛИТЬ"
    CommandButton* Command4; // "OK"
    CommandButton* Command3; // "ОТМЕНА"

    enum class Purpose { AddLine, ChangeLine };
    // Shows the buttons of what the dialog was opened for; a picked line lets only its quantity change.
    void setPurpose(Purpose purpose);

    void Combo1_Click();
    void Command4_Click(); // "OK"
    void Command1_Click(); // "ИЗМЕНИТЬ"
    void Command2_Click(); // "УДАЛИТЬ"
    void Command3_Click(); // "ОТМЕНА"

protected:
    void Form_Load() override;

private:
    // Makes one change to the act; when it went through, the act window shows the act anew and
    // the dialog closes. A refusal is shown and the dialog stays.
    void storeChange(const QString& action, const invoices::LineWritten& written,
        const std::function<invoices::Outcome(Database&)>& change);

    // The act the dialog was opened for; it writes into no other.
    QString m_actNumber;
};
