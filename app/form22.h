#pragma once
// The about box: a black window that slides in from the left edge of the
// screen, scrolls its lines up into place and offers links to the product's
// web site and support mail.

#include "platform/controls.h"

#include <vector>

class Form22 : public Form {
    Q_OBJECT
public:
    Form22();

    Label* Label1;   // product name
    Label* Label4;
    Label* Label9;   // version
    Label* Label2;
    Label* Label3;   // author
    Label* Label6;
    Label* Label12;  // web site link
    Label* Label8;
    Label* Label13;  // support mail link
    Timer* Timer1;   // scroll-up
    Timer* Timer2;   // slide-in

    // The window's left edge in twips (it starts off the screen).
    int Left() const { return m_left; }
    // A label's top in twips.
    int LabelTop(const Label* label) const;

    void Form_MouseMove();
    void Timer1_Timer();
    void Timer2_Timer();
    void Label3_MouseMove();
    void Label12_Click();
    void Label12_MouseDown();
    void Label12_MouseMove();
    void Label13_Click();
    void Label13_MouseDown();
    void Label13_MouseMove();

protected:
    void Form_Load() override;

private:
    struct Placed {
        Label* label;
        int left, top, width, height;  // as designed, twips
    };
    Label* addLabel(int left, int top, int width, int height, const QColor& color, const QString& caption);
    void moveLabels(int byTwips);
    void placeWindow();

    std::vector<Placed> m_labels;
    int m_left = -7155;
    int m_top = 705;
    int m_labelShift = 0;
};

// How a link of the about box looks: green at 14 points, or white at 16 points under the mouse.
void setLinkLook(Label* link, bool underMouse);
