#pragma once
// The devices a print job can go to: a printer of the system and the built-in
// PDF file, both drawing the recorded marks with QPainter.

#include "platform/printer.h"

#include <QPrinterInfo>
#include <functional>

class QPagedPaintDevice;

// Draws every page of a job on a paged device whose origin is the top left
// corner of the printable area.
void renderJob(const RecordedJob& job, QPagedPaintDevice& device);

// A printer of the system (CUPS), listed by Qt. Copies, orientation and duplex
// go to the printer with the job.
class SystemPrinterDevice : public PrintDevice {
public:
    explicit SystemPrinterDevice(const QPrinterInfo& info);
    QString deviceName() const override;
    QSizeF printableArea(int orientation) const override;
    void print(const RecordedJob& job) override;
    // As the system reports the printer's duplex modes.
    bool printsBothSides() const override;

private:
    QPrinterInfo info_;
};

// "PDF-файл": writes the job as a PDF file (A4, 5 mm margins) into the user's
// documents folder under "Тарвела", named by the document (its name and
// number, as the job names it) and the time, and opens it with the desktop's
// viewer. It prints one side of each page.
class PdfFileDevice : public PrintDevice {
public:
    static QString name();
    QString deviceName() const override;
    QSizeF printableArea(int orientation) const override;
    void print(const RecordedJob& job) override;
    bool printsOnPaper() const override { return false; }

    // Writes the job into this file, without opening it.
    static void writePdf(const RecordedJob& job, const QString& path);
    // The folder the files go to.
    static QString folder();
    // The path of the file written last; empty before the first job.
    static QString lastFile();
    // Shows a written file. By default the desktop's viewer opens it, except on
    // a display-less platform; tests put a recorder in its place.
    static std::function<void(const QString& path)>& opener();
};

// A4 with 5 mm margins, in twips: the printable area of the PDF file and of the
// test recorder.
QSizeF a4PrintableArea(int orientation);
