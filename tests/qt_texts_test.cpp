// The texts that Qt draws itself are Russian, as the program's own are, whatever the language
// of the system: the program's start (the application object every test runs in) loads Qt's
// Russian translation.

#include "platform/controls.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// An action's text as the menu shows it: without its accelerator mark and shortcut.
QString shown(const QAction* action)
{
    return action->text().section(u'\t', 0, 0).remove(u'&');
}

TEST(QtTexts, TheContextMenuOfATextBoxIsRussian)
{
    QWidget window;
    auto* box = new TextBox(&window);
    box->place(0, 0, 3000, 285);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    box->setText(QStringLiteral("ЛУК РЕПЧАТЫЙ"));
    box->lineEdit()->selectAll();
    const std::unique_ptr<QMenu> menu(box->lineEdit()->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << shown(action);
    ASSERT_EQ(texts.size(), 7) << texts.join(u'|').toStdString();
    for (const char* english : { "Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All" })
        EXPECT_FALSE(texts.contains(QString::fromLatin1(english))) << texts.join(u'|').toStdString();
    for (const char* russian : { "Копировать", "Вставить", "Удалить", "Выделить всё" })
        EXPECT_TRUE(texts.contains(QString::fromUtf8(russian))) << texts.join(u'|').toStdString();
}

}
