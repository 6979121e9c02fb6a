#include "invoices/refusal_window.h"

#include "platform/msgbox.h"

#include <QCoreApplication>
#include <exception>

namespace invoices {

void showRefusal(const Refusal& refusal)
{
    const int icon = refusal.icon == RefusalIcon::Stop ? vbCritical : vbExclamation;
    MsgBox(refusal.text, vbOKOnly | icon, refusal.title);
}

namespace {

// Set from the first unread list told until control returns to the event loop.
bool toldUnreadLists = false;

}

void tellUnreadLists()
{
    const std::exception_ptr failure = std::current_exception();
    if (!failure || toldUnreadLists)
        return;
    try {
        std::rethrow_exception(failure);
    } catch (const DbError& error) {
        if (!isFileFailure(error))
            return;
        toldUnreadLists = true;
        showRefusal(unreadListsRefusal(error));
        // Posted once the box is closed, so that the rest of this opening stays quiet.
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, [] { toldUnreadLists = false; }, Qt::QueuedConnection);
        else
            toldUnreadLists = false;
    } catch (...) {
    }
}

}
