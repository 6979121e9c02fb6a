/*
 * Carries out the window tests' out-of-line helpers: reaching the line edit or text of a text box
 * or editable combo box, seeding a first start with two storekeepers, and ending a run. Each
 * ending gives up begun documents through the windows' own cancel buttons before the windows
 * unload, so closing them asks nothing. The in-progress flags of Модуль1 are then cleared, the
 * deferred deletes run, and the program's files are removed last.
 */
#include "window_testing.h"

#include "platform/forms.h"
#include "invoices/form17.h"
#include "invoices/form7.h"
#include "kitchen/form11.h"
#include "kitchen/form15.h"
#include "kitchen/form19.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "shift/form9.h"

namespace window_testing {

QLineEdit* editorOf(QWidget* box)
{
    if (auto* text = qobject_cast<TextBox*>(box))
        return text->lineEdit();
    return qobject_cast<ComboBox*>(box)->lineEdit();
}

QString textOf(QWidget* box)
{
    if (auto* text = qobject_cast<TextBox*>(box))
        return text->Text();
    return qobject_cast<ComboBox*>(box)->Text();
}

Database firstStartWithStorekeepers(const QString& handingOver, const QString& takingOver)
{
    Database db = firstStart();
    // Both names go in as storekeepers with "-" as their tn, one insert each, in the order given.
    for (const QString& name : { handingOver, takingOver })
        db.execute(QStringLiteral("INSERT INTO personal (name, dol, tn) VALUES (?, 'КЛАДОВЩИК', '-')"), { name });
    return db;
}

void giveUpBegunDocuments()
{
    if (Form9* window = Forms::find<Form9>(); window && window->FormingDocument)
        window->Command3_Click();
    // The incoming invoice window is checked by its DraftClosed flag rather than FormingDocument;
    // its cancel is Command2.
    if (Form7* window = Forms::find<Form7>(); window && !window->DraftClosed)
        window->Command2_Click();
    if (Form17* window = Forms::find<Form17>(); window && window->FormingDocument)
        window->Command2_Click();
    if (Form11* window = Forms::find<Form11>(); window && Модуль1::TechCardInProgress)
        window->Command3_Click();
    if (Form15* window = Forms::find<Form15>(); window && window->FormingDocument) {
        // The menu plan asks before it gives its plan up; the answer is yes.
        MsgBoxScript script;
        script.expect(vbOK);
        window->Command3_Click();
    }
    if (Form19* window = Forms::find<Form19>(); window && window->FormingDocument)
        window->Command2_Click();
    // The flags are cleared after the cancels whether or not any window was open, so a run whose
    // windows were discarded also starts the next test with no document in progress.
    Модуль1::TransferActInProgress = false;
    Модуль1::IncomingInvoiceInProgress = false;
    Модуль1::OutgoingInvoiceInProgress = false;
    Модуль1::TechCardInProgress = false;
    Модуль1::MenuPlanInProgress = false;
    Модуль1::WithdrawalSheetInProgress = false;
}

void endRunAbruptly()
{
    Forms::discardAll();
    processDeletes();
    // No window is left to give anything up: only the flags of the run are reset.
    giveUpBegunDocuments();
}

void FirstStartWindows::TearDown()
{
    // Giving up comes before unloading, since a window with a document still begun would ask on
    // closing.
    giveUpBegunDocuments();
    Forms::unloadAll();
    processDeletes();
    // Files go only after the deletes have run, once no window holds the databases any more.
    removeProgramFiles();
}

void endWithTheMainFileBack()
{
    // What the test's last action told is behind: the event loop has had its turn.
    QCoreApplication::sendPostedEvents();
    putTheMainFileBack();
    giveUpBegunDocuments();
    Forms::unloadAll();
    processDeletes();
    removeProgramFiles();
}

}
