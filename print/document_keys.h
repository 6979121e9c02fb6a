#pragma once
// The twenty document keys. A window that wants a document printed writes its
// key into the print dialog; the dispatcher runs the routine registered for
// exactly that text (case and every blank and underscore count).

#include <QStringView>
#include <array>

namespace DocumentKeys {

// Filled documents, printed from the window that shows them.
inline constexpr QStringView CalcCard = u"Калькуляционная_карточка";          // ОП-1 on a new sheet, column I
inline constexpr QStringView CalcCardColumn = u"Калькуляционная карточка_";   // ОП-1 columns II-IV
inline constexpr QStringView MenuPlan = u"План-меню";                          // ОП-2
inline constexpr QStringView ShiftGoodsReport = u"Товарный отчет за смену";     // ОП-14
inline constexpr QStringView IssueInvoice = u"Расходная накладная";            // ОП-4
inline constexpr QStringView Requisition = u"Требование в кладовую_";          // ОП-3 from a menu plan
inline constexpr QStringView TechCard = u"Технологическая карта №";
inline constexpr QStringView TransferAct = u"Акт передачи";                    // ОП-18
inline constexpr QStringView IncomingInvoiceDuplicate = u"Приходная накладная (дубликат)";
inline constexpr QStringView StockComparisonSheet = u"Сличительная ведомость";
inline constexpr QStringView WithdrawalSheet = u"Дневной заборный лист_";      // ОП-6

// Blanks for filling by hand, printed from the main menu.
inline constexpr QStringView CalcCardBlank = u"Калькуляционная карточка";
inline constexpr QStringView TransferActBlank =
    u"Акт о передаче товаров и тары при смене материально ответственного лица";
inline constexpr QStringView RequisitionBlank = u"Требование в кладовую";
inline constexpr QStringView WithdrawalSheetBlank = u"Дневной заборный лист";
inline constexpr QStringView StaffMealActBlank = u"Акт на отпуск служ питания";  // ОП-21
inline constexpr QStringView MenuPlanBlank = u"ПЛАН-МЕНЮ";
inline constexpr QStringView TechCardBlank = u"Технологическая карта";
inline constexpr QStringView GoodsReportBlank = u"Товарный отчет";
inline constexpr QStringView IssueInvoiceBlank = u"Накладная на отпуск товара";

// In the order the dispatcher tests them.
inline constexpr std::array<QStringView, 20> All = {
    CalcCard,      CalcCardColumn,       MenuPlan,         ShiftGoodsReport,     IssueInvoice,
    Requisition,   TechCard,             TransferAct,      IncomingInvoiceDuplicate, StockComparisonSheet,
    CalcCardBlank, TransferActBlank,     RequisitionBlank, WithdrawalSheetBlank, WithdrawalSheet,
    StaffMealActBlank, MenuPlanBlank,    TechCardBlank,    GoodsReportBlank,     IssueInvoiceBlank,
};

}
