/*
 * Gives each window a load, show and unload life and keeps a registry of loaded windows. Show
 * loads the window first, running Form_Load once. Unload lets Form_QueryUnload cancel, then runs
 * Form_Unload, leaves the registry, hides the window, hands the keyboard back to the window it was
 * shown from, and deletes it from the event loop. Closing the window goes through Unload. Geometry
 * comes in twips and is turned into pixels, with the menu bar's height added above the client
 * area.
 */
#include "platform/forms.h"

#include "platform/fonts.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

namespace {
// Load registers a window only when none of its type is registered, so findType finds the first
// loaded window of each type.
struct Entry {
    std::type_index type;
    Form* form;
};
std::vector<Entry>& registry()
{
    static std::vector<Entry> entries;
    return entries;
}
}

Form::Form(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setFont(vbDefaultFont());
    setMouseTracking(true);
}

void Form::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

Form::~Form()
{
    // A window deleted without Unload leaves the registry here, and discardAll relies on this.
    Forms::remove(this);
}

void Form::load()
{
    if (m_loaded || m_unloading) // an unloaded window is never loaded again
        return;
    m_loaded = true;
    if (!Forms::findType(typeid(*this)))
        registry().push_back({typeid(*this), this});
    // The window counts as loaded before Form_Load runs, so Form_Load can call Unload, and Show
    // then returns false.
    Form_Load();
}

bool Form::Show()
{
    load();
    if (!m_loaded) // Form_Load unloaded the window, or it was unloaded before
        return false;
    // Remembered so that Unload can give the keyboard back to it.
    if (QWidget* active = QApplication::activeWindow(); active && active != this)
        m_shownFrom = active;
    if (!isVisible()) {
        show();
    } else {
        if (isMinimized())
            showNormal();
        raise();
    }
    activateWindow();
    return true;
}

bool Form::Unload()
{
    if (!m_loaded || m_unloading)
        return true;
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (cancel)
        return false;
    // Set before Form_Unload, so a close raised meanwhile is accepted without asking again, and
    // load never loads the window again.
    m_unloading = true;
    Form_Unload();
    m_loaded = false;
    Forms::remove(this);
    // Read before hide, because hiding moves the active window elsewhere.
    const bool hadKeyboard = isActiveWindow();
    hide();
    if (hadKeyboard && m_shownFrom && m_shownFrom->isVisible())
        m_shownFrom->activateWindow();
    // Deletion waits for the event loop, so callers still in this window's handlers keep a live
    // object.
    deleteLater();
    return true;
}

void Form::closeEvent(QCloseEvent* event)
{
    if (m_unloading || Unload())
        event->accept();
    else
        event->ignore();
}

void Form::resizeEvent(QResizeEvent* event)
{
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), m_menuBar->sizeHint().height());
    QWidget::resizeEvent(event);
}

void Form::setBorderStyle(Border border)
{
    m_border = border;
    Qt::WindowFlags flags = Qt::Window;
    if (border == Border::SizableTool || border == Border::FixedTool)
        flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    else if (border == Border::Fixed)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowMinimizeButtonHint;
    const bool wasVisible = isVisible();
    // Changing the flags hides the window, so the size is applied again and a window that was
    // shown is shown again.
    setWindowFlags(flags);
    applySize(width(), height());
    if (wasVisible)
        show();
}

void Form::setTwipsGeometry(int left, int top, int width, int height)
{
    move(twipsToPx(left), twipsToPx(top));
    setTwipsSize(width, height);
}

void Form::setTwipsSize(int width, int height)
{
    // The twips give the client area, and the menu bar's height is added to the window's height.
    applySize(twipsToPx(width), twipsToPx(height) + clientTop());
}

void Form::applySize(int widthPx, int heightPx)
{
    if (m_border == Border::Fixed || m_border == Border::FixedTool) {
        setFixedSize(widthPx, heightPx);
    } else {
        // Clears the limits that an earlier fixed border left, or resize could not change the
        // size.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(widthPx, heightPx);
    }
}

void Form::setBackColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

QMenuBar* Form::menuBar()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setFont(vbDefaultFont());
        m_menuBar->setGeometry(0, 0, width(), m_menuBar->sizeHint().height());
        // The window grows by the bar's height so that the client area keeps its size.
        applySize(width(), height() + clientTop());
    }
    return m_menuBar;
}

int Form::clientTop() const
{
    return m_menuBar ? m_menuBar->sizeHint().height() : 0;
}

namespace {
// A menu and the action that opens it both carry the menu's name.
QMenu* named(QMenu* menu, const QString& name)
{
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}
}

QMenu* Form::subMenu(QMenuBar* bar, const QString& name, const QString& caption)
{
    return named(bar->addMenu(caption), name);
}

QMenu* Form::subMenu(QMenu* parentMenu, const QString& name, const QString& caption)
{
    return named(parentMenu->addMenu(caption), name);
}

QAction* Form::menuItem(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

Form* Forms::findType(std::type_index type)
{
    for (const Entry& e : registry())
        if (e.type == type)
            return e.form;
    return nullptr;
}

void Forms::remove(Form* form)
{
    auto& entries = registry();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [form](const Entry& e) { return e.form == form; }),
                  entries.end());
}

std::vector<Form*> Forms::loaded()
{
    std::vector<Form*> forms;
    for (const Entry& e : registry())
        forms.push_back(e.form);
    return forms;
}

void Forms::discardAll()
{
    // Walks a copy, since each destructor erases its own entry.
    for (Form* form : loaded())
        delete form; // its destructor leaves the registry
}

bool Forms::unloadAll(const std::vector<Form*>& first)
{
    for (Form* form : first)
        if (form && !form->Unload())
            return false;
    while (!registry().empty())
        if (!registry().front().form->Unload())
            return false;
    return true;
}
