#include "platform/controls.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>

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
        connect(m_plain, &QPlainTextEdit::textChanged, this, [this] {
            QString now = m_plain->toPlainText();
            if (m_maxLength > 0 && now.size() > m_maxLength) {
                now.truncate(m_maxLength);
                QSignalBlocker block(m_plain);
                m_plain->setPlainText(now);
                m_plain->moveCursor(QTextCursor::End);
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
        // A full multi-line box or number box takes no further typed character (a one-line
        // text box is limited by its editor, which cuts pastes too).
        if (m_maxLength <= 0 || !(key.isPrint() || (m_plain && key == u'\r')))
            return;
        const bool replacing = m_plain ? m_plain->textCursor().hasSelection() : m_line->hasSelectedText();
        if ((m_plain || m_wholePastes) && !replacing && Text().size() >= m_maxLength)
            key = QChar();
    });
}

QString TextBox::Text() const
{
    return m_line ? m_line->text() : m_plain->toPlainText();
}

void TextBox::setText(const QString& text)
{
    const QString limited = m_maxLength > 0 ? text.left(m_maxLength) : text;
    if (m_line)
        m_line->setText(limited);
    else if (limited != m_plain->toPlainText())
        m_plain->setPlainText(limited);
}

void TextBox::setMaxLength(int length)
{
    m_maxLength = qMax(0, length);
    m_wholePastes = false;
    if (m_line)
        m_line->setMaxLength(m_maxLength > 0 ? m_maxLength : 32767);
}

void TextBox::setNumberLength(int length)
{
    setMaxLength(length);
    if (!m_line)
        return;
    m_wholePastes = true;
    m_line->setMaxLength(32767);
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
    if ((watched == this || watched == lineEdit()) && m_upperCase
        && (upperCaseCommit(watched, event) || handleTypedKey(watched, event, true, [](QChar&) {})))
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

bool ComboBox::setText(const QString& text)
{
    if (isEditable()) {
        if (text == currentText())
            return true;
        QSignalBlocker block(this);
        const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            setCurrentIndex(index);
        setEditText(text);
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
    if (QLineEdit* edit = lineEdit())
        edit->setMaxLength(length > 0 ? length : 32767);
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
