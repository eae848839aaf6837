#pragma once
// View and print options of a board, and the view in force while drawing.
#include "foundation/Publics.h"
#include "platform/Types.h"

class TReader;
class TWriter;

// A point finer than board units.
struct TPunkt {
    Extended x = 0;
    Extended y = 0;
    friend bool operator==(const TPunkt&, const TPunkt&) = default;
};

class TAnsicht {
public:
    TAnsicht() { Init(); }

    bool pa_Umriss = false;       // outline (black and white) view
    bool pa_LoetSeite = false;    // seen from the solder side
    bool pa_3d = false;           // fill bitmaps and solder pictures drawn
    bool pa_Durchscheinen = false;// the other side shows through
    bool pa_Durchsicht = false;   // X-ray
    bool pa_WillstePotentiale = false;  // nets wanted; neither stored nor copied
    bool pa_FreieBereiche = false;
    bool pa_Potentiale = false;
    Extended pa_Zoom = 0;
    TPoint pa_Offset;
    int32_t po_KachelnX = 0;
    int32_t po_KachelnY = 0;
    TPunkt po_KachelAbstand;
    // The ten print switches, always handled as one run in this order.
    bool po_Bohrungen = false;
    bool po_Trenner = false;
    bool po_Bauteile = false;
    bool po_Lineale = false;
    bool po_Rahmen = false;
    bool po_Hintergrund = false;
    bool po_Original = false;
    bool po_Mittig = false;
    bool po_Leiterbahnen = false;
    bool po_Loetstellen = false;
    Extended po_Zoom = 0;
    int32_t po_OX = 0;
    int32_t po_OY = 0;
    TLaengenmass po_Einheit = lmMM;
    bool po_Texte = false;

    void Init();
    void assignAnsichtOptions(const TAnsicht& a);
    void assignPrintOptions(const TAnsicht& a);
    void assign(const TAnsicht& a);
    // The side the user actually looks at.
    bool SichtIstAufLoetseite() const { return pa_LoetSeite != pa_Durchsicht; }

    void WriteToStream(TWriter& w) const;
    void ReadFromStream(TReader& r);
};

// The view being drawn or printed; never null while anything is drawn.
inline TAnsicht* CurrentView = nullptr;
