#include "invoices/refusal_window.h"

#include "platform/msgbox.h"

namespace invoices {

void showRefusal(const Refusal& refusal)
{
    const int icon = refusal.icon == RefusalIcon::Stop ? vbCritical : vbExclamation;
    MsgBox(refusal.text, vbOKOnly | icon, refusal.title);
}

}
