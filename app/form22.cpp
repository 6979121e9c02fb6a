/*
 * Builds the about box and plays its entrance. Timer2 moves the window right from its off-screen
 * start, and once the window's left edge passes zero it starts Timer1, which scrolls every label
 * up from below the window. Each label keeps its designed rectangle in m_labels, and one shared
 * shift is added to all of them, so every move is recomputed from the design rather than from a
 * label's current place. Hover handlers switch the two links between the plain and the highlighted
 * look, and a click hands the address to the desktop.
 */
#include "app/form22.h"

#include "app/modules.h"

namespace {

const QColor Green(0, 255, 0);
const QColor LightBlue(128, 128, 255);
const QString TimesNewRoman = QStringLiteral("Times New Roman");
const QString Corsiva = QStringLiteral("Monotype Corsiva");
const QString WebSite = QStringLiteral(TARVELA_WEB_SITE);
const QString SupportMail = QStringLiteral(TARVELA_SUPPORT_MAIL);

// The slide and the scroll take one step per tick of the system clock, about 16 ms.
constexpr int StepInterval = 16;

}

void setLinkLook(Label* link, bool underMouse)
{
    link->setForeColor(underMouse ? QColor(255, 255, 255) : Green);
    QFont font = vbFont(Corsiva, underMouse ? 16 : 14, false, true);
    font.setUnderline(true);
    link->setFont(font);
}

Form22::Form22()
{
    setCaption(QStringLiteral("Информация о программе"));
    setBorderStyle(Border::FixedTool);
    setBackColor(Qt::black);
    setTwipsSize(6540, 2910);

    Label1 = addLabel(0, 120, 6375, 495, QColor(0, 192, 0), QStringLiteral("Тарвела"));
    Label1->setVbFont(QStringLiteral("PaladinPCRus"), 18, true);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setBorder(true);
    Label4 = addLabel(120, 600, 2295, 495, LightBlue, QStringLiteral("Версия программы :"));
    Label9 = addLabel(2520, 600, 3615, 375, Green, QStringLiteral("1.0.0"));
    Label2 = addLabel(240, 1680, 2175, 495, LightBlue, QStringLiteral("Автор программы :"));
    Label3 = addLabel(2520, 1680, 3615, 495, Green, QStringLiteral(TARVELA_AUTHOR));
    Label6 = addLabel(120, 2040, 2295, 375, LightBlue, QStringLiteral("Сайт  программы :"));
    Label12 = addLabel(3360, 2040, 2415, 375, Green, WebSite);
    Label8 = addLabel(120, 2400, 2295, 495, LightBlue, QStringLiteral("Служба поддержки :"));
    Label13 = addLabel(3480, 2400, 2175, 375, Green, SupportMail);
    for (Label* caption : {Label4, Label2, Label6, Label8}) {
        caption->setVbFont(TimesNewRoman, 12, true);
        caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    for (Label* value : {Label9, Label3})
        value->setVbFont(Corsiva, 14.25, false, true);
    for (Label* link : {Label12, Label13}) {
        QFont font = vbFont(Corsiva, 14.25, false, true);
        font.setUnderline(true);
        link->setFont(font);
        link->setCursor(Qt::PointingHandCursor);
    }

    // Timer1 is made idle here; only Timer2's slide turns it on.
    Timer2 = new Timer(this, StepInterval);
    Timer1 = new Timer(this, StepInterval);
    Timer1->setEnabled(false);
    connect(Timer1, &Timer::Tick, this, &Form22::Timer1_Timer);
    connect(Timer2, &Timer::Tick, this, &Form22::Timer2_Timer);
    connect(this, &Form::MouseMove, this, &Form22::Form_MouseMove);
    connect(Label3, &Label::MouseMove, this, &Form22::Label3_MouseMove);
    connect(Label12, &Label::Click, this, &Form22::Label12_Click);
    connect(Label12, &Label::MouseDown, this, &Form22::Label12_MouseDown);
    connect(Label12, &Label::MouseMove, this, &Form22::Label12_MouseMove);
    connect(Label13, &Label::Click, this, &Form22::Label13_Click);
    connect(Label13, &Label::MouseDown, this, &Form22::Label13_MouseDown);
    connect(Label13, &Label::MouseMove, this, &Form22::Label13_MouseMove);
    // Puts the window at its starting left edge of -7155 twips, off the screen, before it is
    // shown.
    placeWindow();
}

Label* Form22::addLabel(int left, int top, int width, int height, const QColor& color, const QString& caption)
{
    auto* label = new Label(this, caption);
    label->place(left, top, width, height);
    label->setForeColor(color);
    label->setMouseTracking(true);
    m_labels.push_back({label, left, top, width, height});
    return label;
}

int Form22::LabelTop(const Label* label) const
{
    // Returns the designed top plus the current shift; a label not added through addLabel gives 0.
    for (const Placed& placed : m_labels)
        if (placed.label == label)
            return placed.top + m_labelShift;
    return 0;
}

void Form22::moveLabels(int byTwips)
{
    m_labelShift += byTwips;
    for (const Placed& p : m_labels)
        p.label->place(p.left, p.top + m_labelShift, p.width, p.height);
}

void Form22::placeWindow()
{
    move(twipsToPx(m_left), twipsToPx(m_top));
}

void Form22::Form_Load()
{
    // Every line starts below the window's lower edge.
    moveLabels(3100);
}

void Form22::Timer2_Timer()
{
    // From -7155 in steps of 25, the edge reaches 20 on the 287th tick, which starts the scroll,
    // and reaches 45 on the next tick, which ends the slide.
    m_left += 25;
    placeWindow();
    if (m_left > 0)
        Timer1->setEnabled(true);
    if (m_left > 20)
        Timer2->setEnabled(false);
}

void Form22::Timer1_Timer()
{
    // Label1 starts at 120 + 3100 = 3220 and drops 20 a tick, so it meets 120 after 155 ticks; a
    // starting shift that is not a multiple of 20 would skip 120, and the scroll would never stop.
    if (LabelTop(Label1) == 120)
        Timer1->setEnabled(false);
    moveLabels(-20);
}

void Form22::Form_MouseMove()
{
    // Any move off the links returns both to the plain look.
    setLinkLook(Label12, false);
    setLinkLook(Label13, false);
}

void Form22::Label3_MouseMove()
{
    // Label3 takes the moves over its own area, so it forwards them here to clear the links' look.
    Form_MouseMove();
}

void Form22::Label12_MouseMove()
{
    setLinkLook(Label12, true);
    setLinkLook(Label13, false);
}

void Form22::Label13_MouseMove()
{
    setLinkLook(Label12, false);
    setLinkLook(Label13, true);
}

void Form22::Label12_MouseDown()
{
    // Pressing a link drops its highlight before the click opens the address.
    setLinkLook(Label12, false);
}

void Form22::Label13_MouseDown()
{
    setLinkLook(Label13, false);
}

void Form22::Label12_Click()
{
    // An empty address, as the build-time setting may leave it, opens nothing.
    if (!WebSite.isEmpty())
        Модуль3::ShellOpen(WebSite);
}

void Form22::Label13_Click()
{
    // The address is prefixed with mailto: so the desktop's mail handler takes it.
    if (!SupportMail.isEmpty())
        Модуль3::ShellOpen(QStringLiteral("mailto:") + SupportMail);
}
