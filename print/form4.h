#pragma once
// "Печать документов": the print dialog every document passes through. A
// window makes a PrintRequest: it shows the dialog and writes the document key
// into Label1. "ПЕЧАТЬ" runs the routine of that key with the printer and the
// copies chosen, then its clean-up, and closes the dialog; "ОТМЕНА" closes it.

#include "platform/controls.h"
#include "print/dispatcher.h"

#include <QPointer>
#include <functional>
#include <optional>

// The copies typed or picked: a whole number from 1 to 999, blanks around it
// allowed; nullopt for anything else.
std::optional<int> CopiesFromText(const QString& text);

// The name a job is sent under, which also names the file of the "PDF-файл"
// printer: the document's name as its key gives it and the number of the
// document printed ("Технологическая карта № ТК00002"); a blank, or a document
// without a number, goes by its name alone.
QString PrintedDocumentName(QStringView key, const QString& number);

class Form4 : public Form {
    Q_OBJECT
public:
    Form4();

    Frame* Frame1 = new Frame(this, QStringLiteral("Документ"));
    Label* Label1 = new Label(Frame1);  // the document key
    Frame* Frame2 = new Frame(this, QStringLiteral("Выберите принтер"));
    ListBox* List1 = new ListBox(Frame2);  // the installed printers
    Label* Label2 = new Label(this, QStringLiteral("Количество копий"));
    Label* Label3 = new Label(this);  // hidden: the incoming invoice's number for its duplicate
    ComboBox* Combo1 = new ComboBox(this, true);  // copies
    TextBox* Text1 = new TextBox(this);  // hidden: the quote character of the printed texts
    CommandButton* Command1 = new CommandButton(this, QStringLiteral("ПЕЧАТЬ"));
    CommandButton* Command2 = new CommandButton(this, QStringLiteral("ОТМЕНА"));

    // The dispatcher ("ПЕЧАТЬ").
    void Command1_Click();
    // "ОТМЕНА".
    void Command2_Click();

    // The window whose document the key refers to, and how to read the number
    // of the document it shows. Printing is refused when that window has been
    // closed or shows another document by then. A request for a blank clears it.
    struct RequestingDocument {
        QPointer<Form> window;
        QString number;
        std::function<QString()> shownNumber;
    };
    void setRequestingDocument(std::optional<RequestingDocument> document) { request_ = std::move(document); }

signals:
    // The document of the key was printed and its clean-up done: the requesting window may
    // show what the clean-up changed (a printed card leaves the list of changed cards).
    void Printed(const QString& documentNumber);

protected:
    void Form_Load() override;

private:
    bool requestStillShown() const;
    QString printedNumber(const QString& key) const;
    std::optional<RequestingDocument> request_;
};

// A request for a blank or for a document that needs no window (the stock
// comparison sheet): shows the dialog and writes the key.
Form4* PrintRequest(QStringView key);
// A request for the document a window shows: shownNumber reads the number of
// the document the window shows (its number box), now and again at "ПЕЧАТЬ".
Form4* PrintRequest(QStringView key, Form* window, std::function<QString()> shownNumber);
