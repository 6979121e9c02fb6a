#include "platform/controls.h"

#include "store/stored_text.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QValidator>

#include <algorithm>

QChar upperCaseKey(QChar key)
{
    return key.toUpper();
}

void typeKeys(QWidget* control, const QString& text)
{
    // Where the keyboard sends them: to the widget that holds the control's focus (an
    // editable combo box keeps the focus itself and hands the keys to its line edit).
    QWidget* target = control->focusProxy() ? control->focusProxy() : control;
    for (QChar c : text) {
        int key = c.toUpper().unicode();
        if (c == u'\r' || c == u'\n')
            key = Qt::Key_Return;
        else if (c == u'\b')
            key = Qt::Key_Backspace;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

namespace {
// The typed character of a key press, or a null QChar for keys that type none.
QChar typedChar(const QKeyEvent* event)
{
    const QString text = event->text();
    return text.size() == 1 ? text.front() : QChar();
}

// Passes a typed character through the upper-casing and the KeyPress handler;
// returns true when the key was dropped or replaced (sent on by this function).
template <class Emit>
bool handleTypedKey(QObject* editor, QEvent* event, bool upperCase, Emit emitKeyPress)
{
    static bool resending = false; // the replaced key on its way to the editor
    if (event->type() != QEvent::KeyPress || resending)
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const QChar original = typedChar(keyEvent);
    if (original.isNull())
        return false;
    QChar key = upperCase ? upperCaseKey(original) : original;
    emitKeyPress(key);
    if (key == original)
        return false;
    if (!key.isNull()) {
        QKeyEvent replaced(QEvent::KeyPress, keyEvent->key(), keyEvent->modifiers(), QString(key),
                           keyEvent->isAutoRepeat());
        resending = true;
        QApplication::sendEvent(editor, &replaced);
        resending = false;
    }
    return true;
}

// What a box of `length` characters keeps when `now` takes the place of `before`, typed, pasted,
// dropped or written by the program; `cursor`, a place in `now`, stands after what came in, as
// the editors leave it, and follows the text. A text that fits stays as it came. One that does
// not is taken first as a name is stored, without the blanks and invisible characters around
// it, so that what a paste brings around a name never pushes the name's end out of the box;
// what is then still too long loses the end of what came in, as typing stops at the box's end,
// and loses it in whole characters: an emoji goes in whole or not at all, never as the half of
// it that the file would keep as "?".
QString fitted(const QString& before, const QString& now, int length, int& cursor)
{
    if (length <= 0 || StoredText::length(now) <= length)
        return now;
    const StoredText::Shown shown = StoredText::shownPart(now);
    QString text = now.mid(shown.begin, shown.end - shown.begin);
    cursor = int(std::clamp<qsizetype>(cursor - shown.begin, 0, text.size()));
    qsizetype excess = StoredText::length(text) - length;
    if (excess <= 0)
        return text;
    // What came in ends at the cursor and begins where the text stops being what the box held.
    qsizetype cameEnd = cursor;
    if (cameEnd > 0 && cameEnd < text.size() && text[cameEnd].isLowSurrogate() && text[cameEnd - 1].isHighSurrogate())
        ++cameEnd;
    qsizetype cameBegin = 0;
    while (cameBegin < cameEnd && cameBegin < before.size() && before[cameBegin] == text[cameBegin])
        ++cameBegin;
    if (cameBegin > 0 && text[cameBegin - 1].isHighSurrogate())
        --cameBegin;
    qsizetype kept = cameEnd;
    for (; excess > 0 && kept > cameBegin; --excess)
        kept -= StoredText::unitsBefore(text, kept);
    text.remove(kept, cameEnd - kept);
    cursor = int(kept);
    // What the box held was already longer than its length: its end goes too.
    for (; excess > 0; --excess)
        text.chop(StoredText::unitsBefore(text, text.size()));
    cursor = std::min(cursor, int(text.size()));
    return text;
}

// The length of a one-line box, kept where Qt checks every change of the text (typed, pasted,
// dropped, picked from the list or written by the program) before the box shows it. The
// editor's own limit would count UTF-16 units and cut a paste before its blanks are trimmed.
class LengthRule : public QValidator {
public:
    LengthRule(QLineEdit* edit, int length)
        : QValidator(edit)
        , m_length(length)
        , m_held(edit->text())
    {
    }
    State validate(QString& input, int& pos) const override
    {
        input = fitted(m_held, input, m_length, pos);
        m_held = input;
        return Acceptable;
    }

private:
    int m_length;
    mutable QString m_held; // what the box holds, which a change starts from
};

// Puts the length rule on a one-line box (none for 0).
void keepLength(QLineEdit* edit, int length)
{
    QValidator* old = const_cast<QValidator*>(edit->validator());
    edit->setValidator(length > 0 ? new LengthRule(edit, length) : nullptr);
    delete old;
    edit->setMaxLength(32767);
    if (length > 0 && StoredText::length(edit->text()) > length) {
        int cursor = int(edit->text().size());
        edit->setText(fitted({}, edit->text(), length, cursor));
    }
}

// A typed character finds no room in a full box: typing stops at the box's end.
void stopAtLength(QChar& key, const QString& text, int length, bool replacing)
{
    if (length > 0 && !replacing && StoredText::length(text) >= length)
        key = QChar();
}

// Text that an input method commits is typed as much as a key is: upper-cased the same way
// before it reaches the box. Returns true when the commit was replaced (sent on by this function).
bool upperCaseCommit(QObject* editor, QEvent* event)
{
    static bool resending = false; // the replaced commit on its way to the editor
    if (event->type() != QEvent::InputMethod || resending)
        return false;
    auto* input = static_cast<QInputMethodEvent*>(event);
    QString upper = input->commitString();
    for (QChar& c : upper)
        c = upperCaseKey(c);
    if (upper == input->commitString())
        return false;
    QInputMethodEvent replaced(input->preeditString(), input->attributes());
    replaced.setCommitString(upper, input->replacementStart(), input->replacementLength());
    resending = true;
    QApplication::sendEvent(editor, &replaced);
    resending = false;
    return true;
}
}

// --- Label ---------------------------------------------------------------

Label::Label(QWidget* parent, const QString& caption)
    : Control<QLabel>(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMouseTracking(true);
    setText(caption);
}

void Label::setCaption(const QString& caption)
{
    if (caption == text())
        return;
    setText(caption);
    emit Change();
}

void Label::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown(event->button(), event->position().toPoint());
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint()))
        emit Click();
}

void Label::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(event->position().toPoint());
    QLabel::mouseMoveEvent(event);
}

void Label::setBorder(bool single)
{
    setFrameShape(single ? QFrame::Box : QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
}

// --- TextBox -------------------------------------------------------------

TextBox::TextBox(QWidget* parent, bool multiLine)
    : Control<QWidget>(parent)
{
    QWidget* editor;
    if (multiLine) {
        m_plain = new QPlainTextEdit(this);
        m_plain->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Tab goes on to the next control, as from every other box; a text of many lines
        // holds no tab characters.
        m_plain->setTabChangesFocus(true);
        connect(m_plain, &QPlainTextEdit::textChanged, this, [this] {
            QString now = m_plain->toPlainText();
            int cursor = m_plain->textCursor().position();
            const QString kept = fitted(m_lastPlain, now, m_maxLength, cursor);
            if (kept != now) {
                now = kept;
                QSignalBlocker block(m_plain);
                m_plain->setPlainText(now);
                QTextCursor at = m_plain->textCursor();
                at.setPosition(std::min(cursor, int(now.size())));
                m_plain->setTextCursor(at);
            }
            if (now == m_lastPlain)
                return;
            m_lastPlain = now;
            emit Change();
        });
        editor = m_plain;
    } else {
        m_line = new QLineEdit(this);
        m_line->setMaxLength(32767);
        connect(m_line, &QLineEdit::textChanged, this, &TextBox::Change);
        editor = m_line;
    }
    editor->setFont(font());
    editor->installEventFilter(this);
    setFocusProxy(editor);
    setFocusPolicy(Qt::StrongFocus);
}

bool TextBox::eventFilter(QObject* watched, QEvent* event)
{
    return filterKey(watched, event) || Control<QWidget>::eventFilter(watched, event);
}

bool TextBox::filterKey(QObject* editor, QEvent* event)
{
    if (m_upperCase && !m_locked && upperCaseCommit(editor, event))
        return true;
    return handleTypedKey(editor, event, m_upperCase, [this](QChar& key) {
        if (m_locked)
            return;
        emit KeyPress(key);
        // A full box takes no further typed character, a line break in a multi-line box included.
        if (!key.isPrint() && !(m_plain && key == u'\r'))
            return;
        const bool replacing = m_plain ? m_plain->textCursor().hasSelection() : m_line->hasSelectedText();
        stopAtLength(key, Text(), m_maxLength, replacing);
    });
}

QString TextBox::Text() const
{
    return m_line ? m_line->text() : m_plain->toPlainText();
}

void TextBox::setText(const QString& text)
{
    int cursor = int(text.size()); // the program writes the whole text
    const QString limited = fitted({}, text, m_maxLength, cursor);
    if (m_line)
        m_line->setText(limited);
    else if (limited != m_plain->toPlainText())
        m_plain->setPlainText(limited);
}

void TextBox::selectText()
{
    if (m_line)
        m_line->selectAll();
    else
        m_plain->selectAll();
}

void TextBox::setMaxLength(int length)
{
    m_maxLength = qMax(0, length);
    m_wholePastes = false;
    if (m_line)
        keepLength(m_line, m_maxLength);
}

void TextBox::setNumberLength(int length)
{
    setMaxLength(length);
    if (!m_line)
        return;
    m_wholePastes = true;
    keepLength(m_line, 0);
}

void TextBox::setLocked(bool locked)
{
    m_locked = locked;
    if (m_line)
        m_line->setReadOnly(locked);
    else
        m_plain->setReadOnly(locked);
}

void TextBox::setAlignment(Qt::Alignment alignment)
{
    if (m_line)
        m_line->setAlignment(alignment);
}

void TextBox::resizeEvent(QResizeEvent*)
{
    focusProxy()->setGeometry(rect());
}

void TextBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        focusProxy()->setFont(font());
    Control<QWidget>::changeEvent(event);
}

// --- ComboBox ------------------------------------------------------------

ComboBox::ComboBox(QWidget* parent, bool editable)
    : Control<QComboBox>(parent)
{
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, [this] { emit Click(); });
    if (QLineEdit* edit = lineEdit()) {
        setCompleter(nullptr); // typed text stays as typed, never completed from the list
        // The keyboard sends keys to the focused combo box, which hands them to its line edit
        // past that edit's filters; the rule for typed characters watches both.
        installEventFilter(this);
        edit->installEventFilter(this);
    }
}

bool ComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == this || watched == lineEdit())
        && ((m_upperCase && upperCaseCommit(watched, event))
            || handleTypedKey(watched, event, m_upperCase, [this](QChar& key) {
                   if (key.isPrint())
                       stopAtLength(key, currentText(), m_maxLength, lineEdit()->hasSelectedText());
               })))
        return true;
    return Control<QComboBox>::eventFilter(watched, event);
}

void ComboBox::AddItem(const QString& item)
{
    // QComboBox selects the first item put into an empty list; a list here
    // keeps its selection (and its typed text) until a pick.
    const int index = ListIndex();
    const QString typed = currentText();
    QSignalBlocker block(this);
    addItem(item);
    setCurrentIndex(index);
    if (isEditable())
        setEditText(typed);
}

void ComboBox::Clear()
{
    QSignalBlocker block(this);
    clear();
    setCurrentIndex(-1);
    if (isEditable())
        setEditText(QString());
}

int ComboBox::ListIndex() const
{
    const int index = currentIndex();
    if (index < 0 || (isEditable() && itemText(index) != currentText()))
        return -1;
    return index;
}

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        throw std::out_of_range("ListIndex out of range");
    if (index == ListIndex())
        return;
    {
        QSignalBlocker block(this);
        setCurrentIndex(index);
        if (index < 0 && isEditable())
            setEditText(QString());
    }
    emit Click();
}

void ComboBox::keepListIndex(int index)
{
    if (index < -1 || index >= count())
        return;
    QSignalBlocker block(this);
    setCurrentIndex(index);
    if (index < 0 && isEditable())
        setEditText(QString());
}

bool ComboBox::setText(const QString& text)
{
    if (isEditable()) {
        if (text == currentText())
            return true;
        int cursor = int(text.size()); // the program writes the whole text
        const QString limited = fitted({}, text, m_maxLength, cursor);
        QSignalBlocker block(this);
        const int index = findText(limited, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            setCurrentIndex(index);
        setEditText(limited);
        return true;
    }
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    setListIndex(index);
    return true;
}

void ComboBox::setMaxLength(int length)
{
    m_maxLength = qMax(0, length);
    if (QLineEdit* edit = lineEdit())
        keepLength(edit, m_maxLength);
}

// --- ListBox -------------------------------------------------------------

ListBox::ListBox(QWidget* parent)
    : Control<QListWidget>(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (!m_filling)
            emit Click();
    });
}

void ListBox::AddItem(const QString& item)
{
    m_filling = true;
    addItem(item);
    m_filling = false;
}

void ListBox::Clear()
{
    m_filling = true;
    clear();
    setCurrentRow(-1);
    m_filling = false;
}

void ListBox::focusInEvent(QFocusEvent* event)
{
    // Qt makes the first item current when a list without a pick gets the
    // focus; entering the list is no pick here.
    const int before = currentRow();
    m_filling = true;
    QListWidget::focusInEvent(event);
    if (before < 0 && currentRow() >= 0)
        setCurrentRow(-1);
    m_filling = false;
}

QString ListBox::List(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        throw std::out_of_range("ListIndex out of range");
    setCurrentRow(index); // raises Click when it changes
}

void ListBox::keepListIndex(int index)
{
    if (index < -1 || index >= count())
        return;
    m_filling = true;
    setCurrentRow(index);
    markCurrentOnly();
    m_filling = false;
    m_keptInClick = true;
}

void ListBox::markCurrentOnly()
{
    if (currentRow() < 0)
        clearSelection();
    else
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    m_keptInClick = false;
    Control<QListWidget>::mousePressEvent(event);
    // The click makes the entry under the mouse current (the pick), and marks it only after
    // that: an entry the window put back while the pick was handled is marked again, and the
    // entry clicked is not.
    if (m_keptInClick)
        markCurrentOnly();
}

QString ListBox::Text() const
{
    return List(currentRow());
}

// --- Buttons -------------------------------------------------------------

CommandButton::CommandButton(QWidget* parent, const QString& caption)
    : Control<QPushButton>(parent)
{
    setText(caption);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Held down, Enter presses the button once, as Space does.
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    Control<QPushButton>::keyPressEvent(event);
}

void CommandButton::setCancel(bool cancel)
{
    if (cancel == Cancel())
        return;
    if (!cancel) {
        delete m_cancel;
        m_cancel = nullptr;
        return;
    }
    m_cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_cancel->setContext(Qt::WindowShortcut);
    connect(m_cancel, &QShortcut::activated, this, [this] {
        if (isVisible() && isEnabled())
            click();
    });
}

CheckBox::CheckBox(QWidget* parent, const QString& caption)
    : Control<QCheckBox>(parent)
{
    setText(caption);
    connect(this, &QCheckBox::clicked, this, &CheckBox::Click);
}

void CheckBox::setValue(int value)
{
    const bool checked = value != 0;
    if (checked == isChecked())
        return;
    setChecked(checked);
    emit Click();
}

OptionButton::OptionButton(QWidget* parent, const QString& caption)
    : Control<QRadioButton>(parent)
{
    setText(caption);
    connect(this, &QRadioButton::clicked, this, &OptionButton::Click);
}

void OptionButton::setValue(bool value)
{
    if (value == isChecked())
        return;
    setChecked(value);
    if (value)
        emit Click();
}

Frame::Frame(QWidget* parent, const QString& caption)
    : Control<QGroupBox>(parent)
{
    setTitle(caption);
}

// --- Shape ---------------------------------------------------------------

Shape::Shape(QWidget* parent, Kind kind)
    : Control<QWidget>(parent)
    , m_kind(kind)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    // A one-pixel outline drawn through the middle of the outermost pixels.
    QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_kind == Square || m_kind == Circle || m_kind == RoundedSquare) {
        const qreal side = qMin(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    switch (m_kind) {
    case Rectangle:
    case Square:
        p.drawRect(r);
        break;
    case Oval:
    case Circle:
        p.drawEllipse(r);
        break;
    case RoundedRectangle:
    case RoundedSquare: {
        const qreal radius = qMin(r.width(), r.height()) / 6;
        p.drawRoundedRect(r, radius, radius);
        break;
    }
    }
}

// --- Timer ---------------------------------------------------------------

Timer::Timer(QObject* parent, int interval)
    : QObject(parent)
    , m_interval(interval)
{
    connect(&m_timer, &QTimer::timeout, this, &Timer::Tick);
    restart();
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    restart();
}

void Timer::restart()
{
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}
