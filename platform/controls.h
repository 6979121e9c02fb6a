#pragma once
// The controls of the program's windows: Qt widgets with the few behaviours the
// windows rely on that Qt does not give by itself (change events raised by
// program writes, picks by program raising the pick event, typed-key handling).
// Each is created with its window (or frame) as parent and placed in twips.

#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

class QLineEdit;
class QShortcut;
class QPlainTextEdit;

// What every control shares: placement in twips, fonts by name, colours, and
// Visible/Enabled as the control's own flags (independent of its container).
template <class W>
class Control : public W {
public:
    explicit Control(QWidget* parent)
        : W(parent)
    {
        W::setFont(vbDefaultFont());
    }

    // Left, top, width and height in twips, relative to the window's client
    // area or to the frame that holds the control.
    void place(int left, int top, int width, int height)
    {
        W::setGeometry(twipsToPx(left), twipsToPx(top) + clientTop(), twipsToPx(width), twipsToPx(height));
    }
    // The placement in twips (to the 15 twips of a pixel).
    int Left() const { return pxToTwips(W::x()); }
    int Top() const { return pxToTwips(W::y() - clientTop()); }
    int Width() const { return pxToTwips(W::width()); }
    int Height() const { return pxToTwips(W::height()); }
    void setTop(int top) { place(Left(), top, Width(), Height()); }
    void setVbFont(const QString& name, double size, bool bold = false, bool italic = false)
    {
        W::setFont(vbFont(name, size, bold, italic));
    }
    void setForeColor(const QColor& color)
    {
        QPalette p = W::palette();
        p.setColor(QPalette::WindowText, color);
        p.setColor(QPalette::Text, color);
        p.setColor(QPalette::ButtonText, color);
        W::setPalette(p);
    }
    void setBackColor(const QColor& color)
    {
        QPalette p = W::palette();
        p.setColor(QPalette::Window, color);
        p.setColor(QPalette::Base, color);
        p.setColor(QPalette::Button, color);
        W::setPalette(p);
        W::setAutoFillBackground(true);
    }
    // Visible unless hidden by the program, whether or not the window is shown yet.
    bool Visible() const
    {
        return !(W::testAttribute(Qt::WA_WState_ExplicitShowHide) && W::testAttribute(Qt::WA_WState_Hidden));
    }
    bool Enabled() const { return !W::testAttribute(Qt::WA_ForceDisabled); }

private:
    // Pixels above the client area of the window holding the control (its menu bar).
    int clientTop() const
    {
        const auto* form = qobject_cast<const Form*>(W::parentWidget());
        return form ? form->clientTop() : 0;
    }
};

// Upper-case form of a typed character, Cyrillic letters included; keys without
// a case (digits, Backspace, Enter) come back unchanged.
QChar upperCaseKey(QChar key);

// Sends key presses for each character of text to a control, where the keyboard would send them.
void typeKeys(QWidget* control, const QString& text);

class Label : public Control<QLabel> {
    Q_OBJECT
public:
    explicit Label(QWidget* parent, const QString& caption = {});
    QString Caption() const { return text(); }
    // Raises Change synchronously, before returning, when the caption differs.
    void setCaption(const QString& caption);
    // A thin single border around the label.
    void setBorder(bool single);
signals:
    void Change();
    void Click();
    void MouseDown(Qt::MouseButton button, QPoint at);
    void MouseMove(QPoint at); // also without a button pressed

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    using QLabel::setText; // captions change through setCaption, which raises Change
};

// A single-line or multi-line text box.
class TextBox : public Control<QWidget> {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent, bool multiLine = false);
    QString Text() const;
    // Raises Change when the text differs (also when written by the program).
    void setText(const QString& text);
    int MaxLength() const { return m_maxLength; }
    // Typed, pasted, dropped or written by the program, the text takes at most `length`
    // characters (0: no limit), counted as the field that keeps it counts them: an emoji is one.
    // Typing stops at the box's end; a text that comes in longer loses first the blanks and
    // invisible characters around it, then its end, never half a character.
    void setMaxLength(int length);
    // A one-line box of a number: typing stops at `length` characters as in any box, but a
    // number pasted or dropped into it goes in whole, for its window to refuse one longer than
    // the box: a number cut to the box's length would be kept as another number without a word.
    void setNumberLength(int length);
    bool Locked() const { return m_locked; }
    void setLocked(bool locked);
    void setAlignment(Qt::Alignment alignment);
    // Every typed character is upper-cased before it reaches the box (pasted or
    // program-written text is left as it is).
    void setUpperCaseTyping(bool on) { m_upperCase = on; }
    // The whole text selected, as a box entered by Tab shows it: what is typed next replaces it.
    void selectText();
    QLineEdit* lineEdit() const { return m_line; }
    QPlainTextEdit* plainTextEdit() const { return m_plain; }
signals:
    void Change();
    // A typed character before it reaches the box; the handler may replace it,
    // or set it to QChar() to drop it.
    void KeyPress(QChar& key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool filterKey(QObject* editor, QEvent* event);
    bool eventFilter(QObject* watched, QEvent* event) override;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_plain = nullptr;
    QString m_lastPlain;
    int m_maxLength = 0;
    bool m_wholePastes = false; // setNumberLength(): only typing stops at m_maxLength
    bool m_locked = false;
    bool m_upperCase = false;
};

// A drop-down list (not editable) or a drop-down combo (editable).
// Adding items never selects one; ListIndex is -1 until a pick.
class ComboBox : public Control<QComboBox> {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent, bool editable = false);
    void AddItem(const QString& item);
    void Clear(); // no item, no text, ListIndex -1; raises nothing
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    int ListIndex() const;
    // A pick by program: raises Click, as a user's pick does, when the index changes.
    void setListIndex(int index);
    // Shows an entry picked again, raising nothing: a window whose pick could not be read puts
    // its list back on the entry of what it still shows. An index out of range is ignored.
    void keepListIndex(int index);
    QString Text() const { return currentText(); }
    // Editable: replaces the typed text. Not editable: picks the
    // item of that text (raises Click); returns false, changing nothing, when no
    // item has that text.
    bool setText(const QString& text);
    // Editable: the text takes at most `length` characters, typed, pasted, dropped, picked or
    // written by the program (0: no limit), as a text box's MaxLength does.
    void setMaxLength(int length);
    void setUpperCaseTyping(bool on) { m_upperCase = on; }
signals:
    void Click();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Items and picks go through AddItem, Clear and setListIndex, which keep
    // ListIndex and Click as the windows expect.
    using QComboBox::addItem;
    using QComboBox::addItems;
    using QComboBox::clear;
    using QComboBox::insertItem;
    using QComboBox::removeItem;
    using QComboBox::setCurrentIndex;
    using QComboBox::setCurrentText;
    using QComboBox::setEditText;
    int m_maxLength = 0;
    bool m_upperCase = false;
};

class ListBox : public Control<QListWidget> {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent);
    void AddItem(const QString& item);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const;
    int ListIndex() const { return currentRow(); }
    // A pick by program raises Click when the index changes.
    void setListIndex(int index);
    // Puts the list back on an entry (-1: none) without raising Click, that entry alone shown
    // picked: a pick the window could not take up leaves the list as it was, even while the
    // click that made it is still being handled.
    void keepListIndex(int index);
    QString Text() const;
signals:
    void Click();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    using QListWidget::addItem;
    using QListWidget::clear;
    using QListWidget::setCurrentRow;
    // Only the current entry, if any, shows picked.
    void markCurrentOnly();
    bool m_filling = false;
    bool m_keptInClick = false; // keepListIndex() ran while a click was handled
};

// A button is pressed by a click, or from the keyboard when it has the focus: by Space
// and by Enter alike. Enter on any other control presses no button.
class CommandButton : public Control<QPushButton> {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent, const QString& caption = {});
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    // The window's cancel button: Esc anywhere in the window presses it (when it is shown
    // and enabled), as a click does.
    bool Cancel() const { return m_cancel != nullptr; }
    void setCancel(bool cancel);
signals:
    void Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QShortcut* m_cancel = nullptr;
};

class CheckBox : public Control<QCheckBox> {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent, const QString& caption = {});
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    int Value() const { return isChecked() ? 1 : 0; }
    // Raises Click when the value changes, as a user's click does.
    void setValue(int value);
signals:
    void Click();

private:
    using QCheckBox::setChecked;
};

class OptionButton : public Control<QRadioButton> {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent, const QString& caption = {});
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    bool Value() const { return isChecked(); }
    // Raises Click when the button becomes selected.
    void setValue(bool value);
signals:
    void Click();

private:
    using QRadioButton::setChecked;
};

// A frame groups controls; their positions are relative to the frame.
class Frame : public Control<QGroupBox> {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent, const QString& caption = {});
    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
};

// An outline drawn on the window.
class Shape : public Control<QWidget> {
    Q_OBJECT
public:
    enum Kind { Rectangle, Square, Oval, Circle, RoundedRectangle, RoundedSquare };
    explicit Shape(QWidget* parent, Kind kind = Rectangle);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
};

// Ticks every Interval milliseconds while enabled (Interval 0: no ticks).
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent, int interval = 0);
    int Interval() const { return m_interval; }
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
signals:
    void Tick();

private:
    void restart();
    QTimer m_timer;
    int m_interval = 0;
    bool m_enabled = true;
};

