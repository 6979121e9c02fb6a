/*
 * Answers message boxes and input boxes in one of three ways, checked in order. When a
 * MsgBoxScript is active, the innermost one answers from the front of its queue and records each
 * box. When no script is active but a failure handler is installed, the box is reported to the
 * handler and gets its default answer. Otherwise a modal Qt dialog opens over the active window.
 * Scripts form a stack through activeScript and each script's m_outer, so they must end in the
 * reverse order of their start, as scoped objects do.
 */
#include "platform/msgbox.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace {
// The innermost live script. It is nullptr when none runs, and boxes then go to the failure
// handler or to the user.
MsgBoxScript* activeScript = nullptr;

// A function-local static, so the handler is constructed on first use whichever caller comes
// first.
std::function<void(const QString&)>& failureHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

// With no handler installed, a complaint is dropped.
void complain(const QString& text)
{
    if (failureHandler())
        failureHandler()(text);
}

QString shownTitle(const QString& title)
{
    return title.isEmpty() ? QStringLiteral("Тарвела") : title;
}

struct ButtonSet {
    std::vector<std::pair<int, QString>> buttons; // answer and caption, in order
};

// The low three bits choose the set, and the values 6 and 7 fall to OK alone like 0. The buttons
// are listed in the order they appear.
ButtonSet buttonsOf(int flags)
{
    switch (flags & 7) {
    case vbOKCancel:
        return {{{vbOK, "ОК"}, {vbCancel, "Отмена"}}};
    case vbAbortRetryIgnore:
        return {{{vbAbort, "Прервать"}, {vbRetry, "Повторить"}, {vbIgnore, "Пропустить"}}};
    case vbYesNoCancel:
        return {{{vbYes, "Да"}, {vbNo, "Нет"}, {vbCancel, "Отмена"}}};
    case vbYesNo:
        return {{{vbYes, "Да"}, {vbNo, "Нет"}}};
    case vbRetryCancel:
        return {{{vbRetry, "Повторить"}, {vbCancel, "Отмена"}}};
    default:
        return {{{vbOK, "ОК"}}};
    }
}

// Bits 8 and 9 give the zero-based position of the default button, and a position past the set
// falls back to the first. vbYesNo + vbDefaultButton2 = 260 gives index 1, vbNo; vbYesNo +
// vbDefaultButton3 = 516 gives index 2, past two buttons, so vbYes.
int defaultAnswer(int flags)
{
    const ButtonSet set = buttonsOf(flags);
    const size_t index = size_t((flags >> 8) & 3);
    return set.buttons[index < set.buttons.size() ? index : 0].first;
}

// Bits 4 to 6 pick the icon. A sum of two icon flags, such as 16 + 64 = 80, matches no case and
// shows no icon.
QMessageBox::Icon iconOf(int flags)
{
    switch (flags & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QString describe(const ShownBox& box)
{
    return QStringLiteral("%1 \"%2\" (title \"%3\")")
        .arg(box.input ? QStringLiteral("input box") : QStringLiteral("message box"), box.prompt, box.title);
}
}

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    // The default answer stands as the answer until a script or the user gives another.
    ShownBox box{prompt, shownTitle(title), buttons & 7, buttons & 0x70, false, defaultAnswer(buttons), 0, {}};
    if (MsgBoxScript* script = activeScript) {
        // The front answer serves only a message box. An input answer at the front counts as an
        // unexpected box and stays queued for the next InputBox.
        if (!script->m_answers.empty() && !script->m_answers.front().input) {
            box.answer = script->m_answers.front().button;
            script->m_answers.erase(script->m_answers.begin());
        } else {
            box.answer = defaultAnswer(buttons);
            // The unexpected box is still recorded and answered with its default, so the test runs
            // on to its end.
            complain("unexpected " + describe(box));
        }
        script->m_shown.push_back(box);
        return box.answer;
    }
    if (failureHandler()) {
        complain("unexpected " + describe(box));
        return defaultAnswer(buttons);
    }

    QString shownPrompt = prompt;
    // Each "\r\n" pair becomes a single line break before the text is shown.
    shownPrompt.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox dialog(iconOf(buttons), box.title, shownPrompt, QMessageBox::NoButton, QApplication::activeWindow());
    // With plain text, a prompt containing "<" is never read as markup.
    dialog.setTextFormat(Qt::PlainText);
    const ButtonSet set = buttonsOf(buttons);
    std::vector<std::pair<QAbstractButton*, int>> answers;
    for (const auto& [answer, caption] : set.buttons) {
        // Cancel, No and Abort take the reject role; every other button accepts.
        QMessageBox::ButtonRole role = answer == vbCancel || answer == vbNo || answer == vbAbort
            ? QMessageBox::RejectRole
            : QMessageBox::AcceptRole;
        QPushButton* button = dialog.addButton(caption, role);
        answers.emplace_back(button, answer);
        if (answer == defaultAnswer(buttons))
            dialog.setDefaultButton(button);
        // Escape presses Cancel, or the only button of an OK box.
        if (answer == vbCancel || set.buttons.size() == 1)
            dialog.setEscapeButton(button);
    }
    dialog.exec();
    for (const auto& [button, answer] : answers)
        if (dialog.clickedButton() == button)
            return answer;
    return set.buttons.back().first; // closed without a button: the last one (Cancel, No, OK)
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    // An input box records vbOK as its default and vbCancel as its answer until a scripted answer
    // replaces them. Its text stays empty unless the script gives one, so an unexpected input box
    // reads as cancelled.
    ShownBox box{prompt, shownTitle(title), vbOKCancel, 0, true, vbOK, vbCancel, {}};
    if (MsgBoxScript* script = activeScript) {
        if (!script->m_answers.empty() && script->m_answers.front().input) {
            box.answer = script->m_answers.front().button;
            box.text = script->m_answers.front().text;
            script->m_answers.erase(script->m_answers.begin());
        } else {
            complain("unexpected " + describe(box));
        }
        script->m_shown.push_back(box);
        return box.text;
    }
    if (failureHandler()) {
        complain("unexpected " + describe(box));
        return {};
    }
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(box.title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("ОК"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    // Cancel, closing the dialog and OK on an empty field all return an empty text.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

// Pushes this script: the one active before it becomes its outer script.
MsgBoxScript::MsgBoxScript()
    : m_outer(activeScript)
{
    activeScript = this;
}

MsgBoxScript::~MsgBoxScript()
{
    // Restores the outer script first, then reports any answers still queued as boxes that never
    // came.
    activeScript = m_outer;
    if (!m_answers.empty())
        complain(QStringLiteral("%1 expected box(es) never shown").arg(m_answers.size()));
}

// Answers queue in call order, so chained calls spell out the expected dialogue, e.g.
// expect(vbYes).expectInput("5").
MsgBoxScript& MsgBoxScript::expect(int answer)
{
    m_answers.push_back({false, answer, {}});
    return *this;
}

MsgBoxScript& MsgBoxScript::expectInput(const QString& text)
{
    m_answers.push_back({true, vbOK, text});
    return *this;
}

MsgBoxScript& MsgBoxScript::expectInputCancel()
{
    m_answers.push_back({true, vbCancel, {}});
    return *this;
}

// Returns the former handler so a caller can put it back. An empty function stops complaints and,
// once no script is active, lets boxes reach the user again.
std::function<void(const QString&)> MsgBoxScript::setFailureHandler(std::function<void(const QString&)> handler)
{
    return std::exchange(failureHandler(), std::move(handler));
}
