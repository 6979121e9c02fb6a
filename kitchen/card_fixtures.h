#pragma once
// Calculation cards for tests and benchmarks: dishes of the catalogue's products, each card
// with its header, its priced lines and a costing that agrees with them, priced below the
// stock's dearest lots so that a recalculation finds every card changed. The same seed always
// gives the same cards.

#include "store/database.h"

namespace Fixtures {

struct CardOptions {
    int cards = 50;
    int lines = 15;  // at most the number of products in the catalogue
    unsigned seed = 1;
};

// Adds the cards to a database that holds the main tables; numbers from КК00001 on.
void fillCards(Database& database, const CardOptions& options = {});

}
