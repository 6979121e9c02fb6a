/*
 * Opens a window by mapping each AppWindow value to its form type and showing it through
 * Forms::get. Closes all windows by sorting the loaded forms on the number in their class name and
 * unloading them in that order.
 */
#include "app/windows.h"

#include "app/form2.h"
#include "app/form22.h"
#include "invoices/form17.h"
#include "invoices/form7.h"
#include "kitchen/form11.h"
#include "kitchen/form13.h"
#include "kitchen/form15.h"
#include "kitchen/form19.h"
#include "shift/form21.h"
#include "shift/form9.h"

#include <algorithm>

void ShowWindow(AppWindow window)
{
    // A value outside the listed cases matches none of them, so nothing is shown.
    switch (window) {
    case AppWindow::Form2: Forms::get<Form2>()->Show(); return;
    case AppWindow::Form22: Forms::get<Form22>()->Show(); return;
    case AppWindow::Form7: Forms::get<Form7>()->Show(); return;
    case AppWindow::Form17: Forms::get<Form17>()->Show(); return;
    case AppWindow::Form9: Forms::get<Form9>()->Show(); return;
    case AppWindow::Form11: Forms::get<Form11>()->Show(); return;
    case AppWindow::Form13: Forms::get<Form13>()->Show(); return;
    case AppWindow::Form15: Forms::get<Form15>()->Show(); return;
    case AppWindow::Form19: Forms::get<Form19>()->Show(); return;
    case AppWindow::Form21: Forms::get<Form21>()->Show(); return;
    }
}

namespace {

// The number of a window class "FormN"; other windows come after all numbered ones.
int windowNumber(const Form* form)
{
    const QString name = QString::fromLatin1(form->metaObject()->className());
    bool numbered = false;
    // "Form22" gives mid(4) "22", so 22. "Form" alone or "FormX" fails toInt, and any other name
    // skips parsing; all of these sort last.
    const int number = name.startsWith(QLatin1String("Form")) ? name.mid(4).toInt(&numbered) : 0;
    return numbered ? number : std::numeric_limits<int>::max();
}

}

void UnloadEveryWindow()
{
    std::vector<Form*> windows = Forms::loaded();
    // A stable sort keeps the loaded order among equal numbers, such as all unnumbered windows.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const Form* a, const Form* b) { return windowNumber(a) < windowNumber(b); });
    for (Form* window : windows)
        window->Unload();
}
