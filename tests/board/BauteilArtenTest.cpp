// The kinds table against the board: each kind is gathered into the copper
// list its row names.
#include "KupferSupport.h"

#include "board/platine_Kupfer.h"
#include "objects/BauteilArten.h"

#include <gtest/gtest.h>

using namespace kupfer;

namespace {

// Every kind value from 0 up to BauteilTypCount - 1, cast from its index.
std::vector<TBauteilTyp> AlleArten()
{
    std::vector<TBauteilTyp> arten;
    for (int i = 0; i < BauteilTypCount; ++i)
        arten.push_back(TBauteilTyp(i));
    return arten;
}

} // namespace

TEST_F(KupferTest, EachKindIsGatheredIntoTheListOfItsCopperSlot)
{
    for (const TBauteilTyp k : AlleArten()) {
        // With the list emptied, the only object that can be gathered is the one laid next.
        b->BauteilListe.clear();
        TDraht* d = Lege(*b, Neu(k, {{1000, 500}, {1000, 1500}}, 40, true));
        TKupferObjekte o;
        b->SammleKupferObjekte(o);
        const TKupferFach f = Art(k).Kupferfach;
        // Every copper slot up to kfVerloetung in the enum's order lands in W.
        EXPECT_EQ(Enthaelt(o.W, d), f <= kfVerloetung) << int(k);
        EXPECT_EQ(Enthaelt(o.Bohrungen, d), f == kfBohrung) << int(k);
        EXPECT_EQ(Enthaelt(o.Trenner, d), f == kfTrenner || f == kfTrennerFest) << int(k);
        EXPECT_EQ(Enthaelt(o.Marker, d), f == kfMarker) << int(k);
    }
}
