#pragma once
// The printer service: the installed printers, the active printer with its
// font and position state, and print jobs that are recorded as they are drawn
// and reach their device only when they end.
//
// Coordinates are twips (1/1440 inch) from the top left corner of the printable
// area; a text's top edge lies at CurrentY. DrawWidth n is a pen of n/600 inch.

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// A failure of the printer service: no such printer, a device that cannot print.
class PrinterError : public std::runtime_error {
public:
    explicit PrinterError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The font state in force when a text is printed.
struct PrinterFont {
    QString name;
    float size = 10;
    bool bold = false;
    bool italic = false;
    bool operator==(const PrinterFont&) const = default;
};

// One mark of a page: a text whose top left corner is (x1, y1), or a straight
// line from (x1, y1) to (x2, y2).
struct PrintMark {
    enum class Kind { Text, Line };
    Kind kind = Kind::Text;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString text;
    PrinterFont font;
    int drawWidth = 1;
};

struct RecordedPage {
    std::vector<PrintMark> marks;
};

// A finished job as its device receives it.
struct RecordedJob {
    QString documentName;
    int copies = 1;
    int orientation = 1;  // 1 portrait, 2 landscape
    int duplex = 1;       // 1 one-sided, 2 long-edge turn, 3 short-edge turn
    float scaleWidth = 0;
    float scaleHeight = 0;
    std::vector<RecordedPage> pages;
};

// Somewhere a job can be sent: a system printer, the PDF file, a test recorder.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    virtual QString deviceName() const = 0;
    // The printable width and height in twips for orientation 1 or 2.
    virtual QSizeF printableArea(int orientation) const = 0;
    // Sends a finished job; throws PrinterError when the device fails.
    virtual void print(const RecordedJob& job) = 0;
    // True for a printer that can print on both sides of a sheet by itself; a document
    // printed on both sides warns of it only there.
    virtual bool printsBothSides() const { return false; }
    // False for a device that writes a file: it has no sheet for the user to turn over.
    virtual bool printsOnPaper() const { return true; }
};

// The installed printers, in the order of the system's list, and after them
// the built-in "PDF-файл", which is always there.
namespace Printers {
int count();
PrintDevice& item(int index);  // throws PrinterError outside 0..count()-1
QStringList deviceNames();
// The system's default printer; "PDF-файл" when the system has no printer.
int defaultIndex();
int indexOf(const QString& deviceName);  // -1 when absent
// Replaces the list (tests use a recording device); returns the previous one.
std::vector<std::shared_ptr<PrintDevice>> replace(std::vector<std::shared_ptr<PrintDevice>> devices);
}

// The screen or printer font that draws a printer font state.
QFont toQFont(const PrinterFont& font);

// Width in twips of a text in a font, measured at a fixed reference resolution
// so that a job measures the same on every device and in tests.
float referenceTextWidth(const PrinterFont& font, const QString& text);
// A width in twips that the text does not exceed: the advances of its
// characters one by one, with room for the font's pairs. Cheaper than
// measuring the text when only whether it fits is asked.
float referenceWidthBound(const PrinterFont& font, const QString& text);
// Height in twips of a line of text in a font, from the top edge it is printed
// at down to below its lowest descender: its ascent and descent, measured as
// its width is.
float referenceLineHeight(const PrinterFont& font);

// The one active printer. Its font state persists from text to text until it is
// changed; choosing the printer for a job starts with bold and italic off.
class Printer {
public:
    static Printer& instance();

    // Makes the printer at this index of Printers the active one. An open job
    // left behind by an interrupted routine is discarded first.
    void select(int index);
    // Forgets the choice: the default printer is active again (the list was replaced).
    void deselect();
    QString DeviceName() const;
    // The device name of the printer the last job chose; empty before the first job.
    QString lastChosenDeviceName() const { return lastChosen_; }

    void setDocumentName(const QString& name) { documentName_ = name; }

    int Copies() const { return copies_; }
    void setCopies(int copies);
    int Orientation() const { return orientation_; }
    void setOrientation(int orientation);
    int Duplex() const { return duplex_; }
    void setDuplex(int duplex);

    QString FontName() const { return font_.name; }
    void setFontName(const QString& name) { font_.name = name; }
    float FontSize() const { return font_.size; }
    void setFontSize(float size) { font_.size = size; }
    bool FontBold() const { return font_.bold; }
    void setFontBold(bool on) { font_.bold = on; }
    bool FontItalic() const { return font_.italic; }
    void setFontItalic(bool on) { font_.italic = on; }
    const PrinterFont& font() const { return font_; }
    int DrawWidth() const { return drawWidth_; }
    void setDrawWidth(int width);

    float CurrentX() const { return currentX_; }
    void setCurrentX(float x) { currentX_ = x; }
    float CurrentY() const { return currentY_; }
    void setCurrentY(float y) { currentY_ = y; }

    // The printable area in twips, for the orientation in force.
    float ScaleWidth() const;
    float ScaleHeight() const;
    int Page() const { return page_; }

    float TextWidth(const QString& text) const { return referenceTextWidth(font_, text); }
    float TextWidthBound(const QString& text) const { return referenceWidthBound(font_, text); }
    // Prints one text with its top left corner at (CurrentX, CurrentY).
    void Print(const QString& text);
    void Line(float x1, float y1, float x2, float y2);
    void NewPage();
    // Sends the job to the device; a job without marks sends nothing.
    void EndDoc();
    // Abandons the job: nothing of it reaches the device.
    void KillDoc();
    bool jobOpen() const { return !pages_.empty(); }

private:
    Printer();
    PrintDevice& device() const;
    const QSizeF& area() const;
    RecordedPage& currentPage();
    void reset();

    std::shared_ptr<PrintDevice> device_;
    mutable std::optional<QSizeF> area_;  // of the device in the orientation set
    QString lastChosen_;
    QString documentName_;
    int copies_ = 1;
    int orientation_ = 1;
    int duplex_ = 1;
    PrinterFont font_;
    int drawWidth_ = 1;
    float currentX_ = 0;
    float currentY_ = 0;
    int page_ = 1;
    std::vector<RecordedPage> pages_;  // empty until the first mark
};
