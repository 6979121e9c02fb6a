// Every page after the first of a printed document, a back side on a page of its own too,
// names its document and its sheet above the repeated column head.

#include "printouts_support.h"

#include "platform/msgbox.h"
#include "print/forms/op1.h"
#include "print/forms/op14.h"
#include "print/forms/op2.h"
#include "print/forms/op3.h"
#include "print/forms/op6.h"
#include "print/forms/tech_card.h"

namespace {

using PrintoutsSupport::at;
using PrintoutsSupport::recordedJob;
using PrintoutsSupport::rub;

// Printed in headings as 05.03.2007.
const Date Day = Date::fromYmd(2007, 3, 5);

RecordedJob calcCard()
{
    CalcCardSheet card{.number = "КК00004", .date = Day, .recipeNumber = "110", .dish = "БОРЩ", .yield = "250",
                       .markup = "10", .cost = "1", .markupSum = "0,1", .salePrice = "1,1", .lines = {}};
    // Forty lines are enough to run onto a second page.
    for (int i = 1; i <= 40; ++i)
        card.lines.push_back({QStringLiteral("ПРОДУКТ %1").arg(i), "кг", "10", rub("10"), rub("0.1")});
    return recordedJob([&](PrintJob& job) { printCalcCard(job, card, FormMode::FilledMode, 0, Day); });
}

RecordedJob menuPlan()
{
    MenuPlanPrint plan{.number = "ПМ00003", .made = Day, .menuDate = Day, .author = "ИВАНОВА Е.А.",
                       .withoutPrices = false, .lines = {}};
    // Thirty-one dishes push the menu plan onto page 2.
    for (int i = 1; i <= 31; ++i)
        plan.lines.push_back({QStringLiteral("БЛЮДО %1").arg(i), "1", "250", "1.5", rub("10"), rub("15")});
    return recordedJob([&](PrintJob& job) { printMenuPlan(job, plan); });
}

RecordedJob requisition()
{
    RequisitionPrint printed{.menuDate = Day, .requester = "ИВАНОВА Е.А.", .lines = {}};
    for (int i = 1; i <= 40; ++i)
        printed.lines.push_back({QStringLiteral("ПРОДУКТ %1").arg(i), "1.5"});
    return recordedJob([&](PrintJob& job) { printRequisition(job, printed); });
}

RecordedJob withdrawalSheet()
{
    WithdrawalSheetPrint sheet{.number = "ЗЛ00007", .date = Day, .receivingUnit = "БАР", .person = "ИВАНОВА Е.А.",
                               .totalAccounting = "260,00", .totalSale = "520,00", .lines = {}};
    // Twenty-six dishes push the withdrawal sheet onto page 2.
    for (int i = 1; i <= 26; ++i)
        sheet.lines.push_back({QStringLiteral("БЛЮДО %1").arg(i), "1", rub("10"), rub("10"), rub("20"), rub("20")});
    return recordedJob([&](PrintJob& job) { printWithdrawalSheet(job, sheet); });
}

RecordedJob goodsReport()
{
    // No lines are added: the report's back side alone makes page 2.
    GoodsReport report;
    report.number = "ТО00012";
    report.date = Day;
    report.person = "ИВАНОВА Е.А.";
    return recordedJob([&](PrintJob& job) { printGoodsReport(job, report); });
}

RecordedJob techCard()
{
    TechCardPrint card{.number = "ТК00001", .date = Day, .dish = "БОРЩ", .recipeNumber = "110/1996", .yield = "250",
                       .technology = "-", .lines = {}};
    // Fifty lines make the technological card run onto a second page.
    for (int i = 1; i <= 50; ++i)
        card.lines.push_back({.id = i, .name = QStringLiteral("ПРОДУКТ %1").arg(i), .gross = "10", .net = "8", .unit = "кг"});
    return recordedJob([&](PrintJob& job) { printTechCard(job, card); });
}

}

TEST(ContinuationPages, PageTwoOfEveryDocumentNamesItsDocumentAndSheet)
{
    // pitch is the row pitch RecordedLayout uses to turn positions into rows, and size is the
    // heading's font size.
    struct Case {
        const char* document;
        std::function<RecordedJob()> print;
        double pitch;
        float size;
        bool notice;  // to turn the sheet or to print on both sides
    } cases[] = {
        {"Калькуляционная карточка № КК00004 от 05.03.2007", calcCard, BodyPitch17, 8, false},
        {"План-меню № ПМ00003 от 05.03.2007", menuPlan, BodyPitch17, 9, true},
        {"Требование в кладовую от 05.03.2007", requisition, BodyPitch15, 9, true},
        {"Дневной заборный лист № ЗЛ00007 от 05.03.2007", withdrawalSheet, BodyPitch15, 8, false},
        // The back of the goods report, on a page of its own.
        {"Ведомость учета движения продуктов и тары на кухне № ТО00012 от 05.03.2007", goodsReport, BodyPitch17, 8,
         true},
        {"Технологическая карта № ТК00001 от 05.03.2007", techCard, BodyPitch15, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Documents with a notice expect one message box, answered with OK.
        MsgBoxScript notices;
        if (c.notice)
            notices.expect(vbOK);
        const RecordedJob job = c.print();
        ASSERT_GE(job.pages.size(), 2u);
        const RecordedLayout layout(job, c.pitch);
        const QString size = QStringLiteral(" FS %1").arg(c.size);
        // On page 2, row 2 holds the document's name at the left and the sheet number at the
        // right, both at the case's font size.
        EXPECT_TRUE(at(layout, QString::fromUtf8(c.document), "page 2 row 2 L 4" + size));
        EXPECT_TRUE(at(layout, "Лист 2", "page 2 row 2 R 96" + size));
        // The head follows on the next row: nothing else stands on the heading's row.
        for (const LaidText& text : layout.texts())
            if (text.page == 2 && std::abs(text.row - 2) < 0.01)
                EXPECT_TRUE(text.text == QString::fromUtf8(c.document) || text.text == "Лист 2")
                    << text.describe().toStdString();
        // Page 1 carries no such line.
        EXPECT_EQ(layout.find("Лист 1").size(), 0u);
    }
}
