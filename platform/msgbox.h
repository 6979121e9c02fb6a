#pragma once
// Message boxes and the input box. Buttons and icon are given by the usual
// flags (vbYesNo + vbQuestion); the answer is the code of the pressed button.
// Tests answer the boxes from a script (MsgBoxScript) instead of a user.

#include <QString>
#include <functional>
#include <vector>

enum : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Shows a modal message box and returns the pressed button (vbOK, vbYes, …).
// An empty title shows the program's name.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {});

// Asks for a text; returns the typed text, or an empty text when cancelled.
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

// One box as it was shown.
struct ShownBox {
    QString prompt;
    QString title;    // as shown (the program's name when none was given)
    int buttons = 0;  // vbOKOnly … vbRetryCancel
    int icon = 0;     // 0, vbCritical, vbQuestion, vbExclamation or vbInformation
    bool input = false; // an InputBox
    int defaultAnswer = 0; // the button Enter presses (vbDefaultButton1 … 3 picks it; InputBox: vbOK)
    int answer = 0;   // the button answered (InputBox: vbOK or vbCancel)
    QString text;     // InputBox: the text answered
};

// Answers the boxes a test expects, in order, and records every box shown.
// A box shown with no answer left, or an answer left over when the script ends,
// is reported to the failure handler (the test fails). While a failure handler
// is installed no box is ever shown to a user: an unexpected box is answered
// with its default button (InputBox: cancelled).
class MsgBoxScript {
public:
    MsgBoxScript();
    ~MsgBoxScript();
    MsgBoxScript(const MsgBoxScript&) = delete;
    MsgBoxScript& operator=(const MsgBoxScript&) = delete;

    // The next MsgBox is answered with this button.
    MsgBoxScript& expect(int answer);
    // The next InputBox is answered with this text (OK), or cancelled.
    MsgBoxScript& expectInput(const QString& text);
    MsgBoxScript& expectInputCancel();

    const std::vector<ShownBox>& shown() const { return m_shown; }
    // The last box shown; a default ShownBox when none was.
    ShownBox last() const { return m_shown.empty() ? ShownBox{} : m_shown.back(); }
    int pending() const { return int(m_answers.size()); }

    // Installed once by the test program; receives each complaint. Returns the
    // handler it replaces.
    static std::function<void(const QString&)> setFailureHandler(std::function<void(const QString&)> handler);

private:
    friend int MsgBox(const QString&, int, const QString&);
    friend QString InputBox(const QString&, const QString&, const QString&);
    struct Answer {
        bool input;
        int button;
        QString text;
    };
    std::vector<Answer> m_answers;
    std::vector<ShownBox> m_shown;
    MsgBoxScript* m_outer;
};
