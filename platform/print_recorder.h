#pragma once
// Printing in tests: a device that keeps the jobs it receives, a printer list
// installed for the length of a test, and a reader that turns recorded marks
// back into the layout notation of the printed forms (page, row, L/R/C position
// in percent of the printable width, font in force, DW).

#include "platform/printer.h"

#include <QRectF>
#include <memory>
#include <vector>

// The sides of a sheet a printer prints on by itself.
enum class PaperSides { One, Both };

// Keeps every job sent to it. A4 with 5 mm margins, like the PDF file; a printer
// that prints both sides unless told otherwise.
class RecordingDevice : public PrintDevice {
public:
    explicit RecordingDevice(QString name = QStringLiteral("Тестовый принтер"), PaperSides sides = PaperSides::Both);
    QString deviceName() const override { return name_; }
    QSizeF printableArea(int orientation) const override;
    void print(const RecordedJob& job) override { jobs.push_back(job); }
    bool printsBothSides() const override { return sides_ == PaperSides::Both; }

    std::vector<RecordedJob> jobs;

private:
    QString name_;
    PaperSides sides_;
};

// For the life of a test the printers are a recording device followed by
// "PDF-файл" (or the devices given); the system's list comes back afterwards.
class ScopedPrinters {
public:
    ScopedPrinters();
    explicit ScopedPrinters(std::vector<std::shared_ptr<PrintDevice>> devices);
    ~ScopedPrinters();
    ScopedPrinters(const ScopedPrinters&) = delete;
    ScopedPrinters& operator=(const ScopedPrinters&) = delete;

    // The first recording device of the list.
    RecordingDevice& recorder() const;

private:
    std::vector<std::shared_ptr<PrintDevice>> saved_;
    RecordingDevice* recorder_ = nullptr;
};

// A text read back from a job.
struct LaidText {
    int page = 1;
    QString text;
    double row = 0;     // top edge in rows of the pitch the reader was given
    double left = 0;    // where the text begins, in percent of the width
    double right = 0;   // where it ends
    double centre = 0;  // its middle
    PrinterFont font;
    QString describe() const;  // "page 1 row 14 L 20.35 R 37 C 28.67 FS 13 B"
};

// A straight line read back from a job.
struct LaidRule {
    int page = 1;
    double x1 = 0, row1 = 0, x2 = 0, row2 = 0;
    int drawWidth = 1;
    // "rule 4-96 row 24 DW 5" for a horizontal rule, "rule 7 rows 20-21 DW 1"
    // for a vertical one, "line 4 row 1 - 96 row 2 DW 1" otherwise.
    QString notation() const;
};

class RecordedLayout {
public:
    // Rows are counted in ScaleHeight × pitch (0.01, 0.015 or 0.017).
    RecordedLayout(const RecordedJob& job, double pitch);

    int pageCount() const { return pageCount_; }
    const std::vector<LaidText>& texts() const { return texts_; }
    const std::vector<LaidRule>& rules() const { return rules_; }
    // Every text printed exactly as given, in drawing order.
    std::vector<LaidText> find(const QString& text) const;

    // Compares the occurrence-th text of this content with a notation such as
    // "row 14 R 37 FS 13 B", "page 2 row 3.5 C 4-7", "row 5 C page" or
    // "row 20 R 96 number" (a number placed by the width of its digits).
    // The font is compared only when FS is given; B and I then mean bold and
    // italic on, their absence off. Returns "" when the text matches, else a
    // description of what was found.
    QString check(const QString& text, const QString& notation, int occurrence = 0) const;

    // The rules in drawing order, as notation (page 0: every page).
    QStringList ruleNotations(int page = 0) const;
    bool hasRule(const QString& notation, int page = 0) const;

private:
    std::vector<LaidText> texts_;
    std::vector<LaidRule> rules_;
    int pageCount_ = 0;
    double unitX_ = 0;
};

// Where the letters of a printed text stand on its page, in twips: from its first
// letter to its last (the blanks around a number leave no ink) and from its top
// edge down by the height of its font's line. A text of blanks alone has none.
struct PrintedTextBox {
    int page = 1;
    QRectF box;
    const PrintMark* mark = nullptr;  // the text as the job recorded it
};
std::vector<PrintedTextBox> textBoxes(const RecordedJob& job);

// Two texts of one page whose boxes share some area (texts that merely touch do
// not), the one drawn first as `first`.
struct TextOverlap {
    PrintedTextBox first;
    PrintedTextBox second;
};
std::vector<TextOverlap> overlappingTexts(const RecordedJob& job);
// "«A» page 1 row 8 L 21.83 R 37 FS 13 B over «B» page 1 row 9 L 15.48 R 51 FS 10 B", in rows
// of the pitch given.
QString describeOverlap(const RecordedJob& job, const TextOverlap& overlap, double pitch);

// A number as the notation writes it: at most two decimals, no trailing zeros.
QString notationNumber(double value);
