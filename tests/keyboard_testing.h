#pragma once
// A storekeeper at the keyboard, for the tests that drive the windows by keys alone: every key
// goes to the widget that has the focus of the active window, and is counted.

#include "app/form1.h"
#include "platform/forms.h"
#include "window_testing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace keyboard_testing {

// Lets what the last key set going happen: windows shown and activated, unloaded ones destroyed.
inline void settle()
{
    QCoreApplication::processEvents();
    window_testing::processDeletes();
    QCoreApplication::processEvents();
}

// Whether the keyboard's focus is on `control` (on a box, on its editor).
inline bool hasKeys(const QWidget* control)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == control || control->isAncestorOf(focused));
}

inline QString focusName()
{
    const QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return QStringLiteral("nothing");
    const QWidget* named = focused;
    while (named && named->objectName().isEmpty() && !qobject_cast<const QAbstractButton*>(named))
        named = named->parentWidget();
    if (const auto* button = qobject_cast<const QAbstractButton*>(named))
        return QStringLiteral("the button ") + button->text();
    return QString::fromLatin1(focused->metaObject()->className()) + QStringLiteral(" of ")
        + focused->window()->windowTitle();
}

// A person at the keyboard: each key goes where the keyboard sends it, to the widget that has the
// focus of the active window, and is counted.
class Keyboard {
public:
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        settle();
        QWidget* focused = QApplication::focusWidget();
        if (!focused) {
            ADD_FAILURE() << "no widget has the keyboard's focus";
            return;
        }
        QTest::keyClick(focused, key, modifiers);
        ++m_count;
        settle();
    }
    void type(const QString& text)
    {
        settle();
        QWidget* focused = QApplication::focusWidget();
        if (!focused) {
            ADD_FAILURE() << "no widget has the keyboard's focus";
            return;
        }
        window_testing::keyboardTypes(focused, text);
        m_count += int(text.size());
        m_typed += int(text.size());
        settle();
    }
    // Tab (Shift+Tab backwards) until `control` has the focus.
    bool tabTo(const QWidget* control, bool backwards = false)
    {
        for (int presses = 0; presses < 40; ++presses) {
            if (hasKeys(control))
                return true;
            press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        }
        ADD_FAILURE() << "Tab never reaches the control; the focus is on " << focusName().toStdString();
        return false;
    }
    int count() const { return m_count; }
    // Of the keys counted, the characters typed: the rest are the keys that move and press.
    int typed() const { return m_typed; }

private:
    int m_count = 0;
    int m_typed = 0;
};

// Shows a window as its menu item does, and waits until it has the keyboard.
template <class Window> Window* opened()
{
    Forms::get<Form1>();
    Window* window = Forms::get<Window>();
    window->Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    settle();
    return window;
}

}
