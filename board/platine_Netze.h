#pragma once
// What one computation of the nets leaves for the next: the lists it read,
// the bounds and regions it measured, its grids, and which nets met. A later computation works out again only the nets that the
// objects changed since can reach; everything else keeps its colour.
#include "board/platine_Kupfer.h"

#include <optional>
#include <unordered_set>

class TNetzStand {
public:
    explicit TNetzStand(TPlatine& board);

    // The board's lists as the state was taken from them.
    struct TListenBild {
        const void* Daten = nullptr;
        size_t Anzahl = 0;
        const TBauteil* Erstes = nullptr;
        const TBauteil* Letztes = nullptr;
        uint64_t Stand = 0;
        bool operator==(const TListenBild&) const = default;
    };
    struct TMarkerBild {
        const TBauteil* Marker;
        TColor Farbe;
        TPoint Start;
    };

    TTestSicht Sicht;
    TKupferObjekte Objekte;
    std::vector<TBauteil*> Kupfer;
    std::unique_ptr<TAusbreitung> Ausbreitung;
    TAusbreitung::TEigner Eigner;
    // Nets that met, by colour: each points to another of its group.
    std::unordered_map<TColor, TColor> Vater;
    std::vector<TMarkerBild> Marker;
    // The shapes of the objects last worked out as changed: one reported
    // again unchanged needs nothing.
    std::unordered_map<const TBauteil*, uint64_t> Formen;
    TListenBild Liste, Lage;
    std::array<TPoint, 2> Masstab{};
    bool Testen = false;
    // Whether the test mode changes the copper of the layer as Lage shows
    // it; asked once.
    bool LageTrenntImTest(const TPlatine& lage);
    std::optional<bool> TestTrennt;

    // The markers, their colours and starting points now.
    static std::vector<TMarkerBild> MarkerBild(const std::vector<TBauteil*>& marker);
    TColor Wurzel(TColor f);
    void Vereinen(TColor a, TColor b);
    // A new spreading over the lists in Objekte and Kupfer.
    void NeueAusbreitung();

    // An undo put objects in for others. Those it took out live until the
    // nets are worked out next, to tell the nets they carried; false when
    // the copper may have changed and the state cannot follow. angehaengtAb:
    // where the objects it put in start, when the list was as the state
    // read it and the undo appended them all.
    bool Umbauen(std::vector<std::unique_ptr<TBauteil>> alte, const TKupferObjekte& dazu,
                 std::optional<size_t> angehaengtAb);
    // The nets were worked out: what the undo took out goes.
    void UmbauVorbei();
    bool Umgebaut = false;
    // The wire-like objects and the markers of Alte, groups by their members.
    std::unordered_set<const TBauteil*> AlteW, AlteMarker;
    std::vector<std::unique_ptr<TBauteil>> Alte;
    // Set when the list is the one the state read, less Alte, with objects
    // appended from there on: it need not be walked.
    std::optional<size_t> AngehaengtAb;
};
