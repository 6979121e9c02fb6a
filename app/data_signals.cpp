/*
 * Keeps one hub, created on first use, and three functions that each raise one of its signals.
 */
#include "app/data_signals.h"

DataSignals& DataSignals::hub()
{
    static DataSignals shared;
    return shared;
}

void announceStockChanged()
{
    emit DataSignals::hub().StockChanged();
}

void announceCardsChanged()
{
    emit DataSignals::hub().CardsChanged();
}

void announceJournalChanged()
{
    emit DataSignals::hub().JournalChanged();
}
