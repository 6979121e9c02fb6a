/*
 * Prints a short job to the "PDF-файл" device and catches the path it would open through a swapped
 * opener. It then checks the file's folder, name and suffix, and reads its text back with
 * pdftotext.
 */
#include "platform/print_devices.h"
#include "platform/print_recorder.h"
#include "print/page_model.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

TEST(PdfDevice, IsAlwaysListedLastAndWritesTheJobIntoTheDocumentsFolder)
{
    const QStringList system = Printers::deviceNames();
    ASSERT_FALSE(system.isEmpty());
    EXPECT_EQ(system.last(), "PDF-файл");

    ScopedPrinters printers;
    QStringList opened;
    auto& opener = PdfFileDevice::opener();
    // The opener is saved so it can be put back after EndDoc. Meanwhile the file is recorded, not
    // opened.
    const auto savedOpener = opener;
    opener = [&](const QString& path) { opened << path; };

    PrintJob job(PrintInputs{.printerIndex = Printers::indexOf("PDF-файл")});
    Printer::instance().setDocumentName("Накладная на отпуск товара");
    job.JobSetup({.fontSize = 12, .bodyPitch = BodyPitch15});
    job.CPage("СЛИЧИТЕЛЬНАЯ ВЕДОМОСТЬ");
    job.nextRow();
    job.L(4, "Вcего на сумму");
    job.rule(4, 96);
    job.PrintFooter();
    job.EndDoc();
    opener = savedOpener;

    ASSERT_EQ(opened.size(), 1);
    const QFileInfo file(opened.first());
    EXPECT_EQ(file.absolutePath(), PdfFileDevice::folder());
    // The file name is the document name set above, then a timestamp whose year starts with "20".
    EXPECT_TRUE(file.fileName().startsWith("Накладная на отпуск товара 20")) << file.fileName().toStdString();
    EXPECT_EQ(file.suffix(), "pdf");

    QProcess pdftotext;
    pdftotext.start("pdftotext", {file.absoluteFilePath(), "-"});
    // This needs pdftotext on the PATH; the test fails if it has not finished within 20 seconds.
    ASSERT_TRUE(pdftotext.waitForFinished(20000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains("СЛИЧИТЕЛЬНАЯ ВЕДОМОСТЬ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Вcего на сумму")) << text.toStdString();
    // This is the text PrintFooter wrote.
    EXPECT_TRUE(text.contains("© Тарвела")) << text.toStdString();
}
