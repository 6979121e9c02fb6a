#pragma once
// One signal for each kind of data that several open windows show: the stock, the cards
// (technological and calculation) and the shift journal. A window that changes the data
// raises its signal once, after its commit; every open window that shows that data listens
// and reads it anew, so a figure taken from a list is the figure the database holds.
//
//   connect(&DataSignals::hub(), &DataSignals::StockChanged, this, &Form17::StockChanged);
//   …
//   announceStockChanged(); // after the posting's commit

#include <QObject>

class DataSignals : public QObject {
    Q_OBJECT
public:
    static DataSignals& hub();

signals:
    // Lots were received, issued, written off or handed over: on-hand quantities and prices moved.
    void StockChanged();
    // A technological or calculation card was formed, changed, recalculated or deleted.
    void CardsChanged();
    // A document was booked in the shift journal, or the shift was closed.
    void JournalChanged();
};

void announceStockChanged();
void announceCardsChanged();
void announceJournalChanged();
