/*
 * Sets, copies and streams the view options (pa_) and print options (po_) of TAnsicht. The ten
 * print switches are reached through one table of member pointers, so Init, the copy, the writer
 * and the reader all walk them in the same order. ReadFromStream must consume fields in exactly
 * the order WriteToStream emits them. pa_WillstePotentiale is touched by none of these methods.
 */
#include "objects/Ansicht.h"

#include "objects/Filer.h"

#include <array>
#include <cmath>

namespace {

// This order is the record order of the switches: reordering or inserting an entry shifts every
// later boolean in the stream.
constexpr std::array<bool TAnsicht::*, 10> PrintSwitches = {
    &TAnsicht::po_Bohrungen, &TAnsicht::po_Trenner,  &TAnsicht::po_Bauteile,    &TAnsicht::po_Lineale,
    &TAnsicht::po_Rahmen,    &TAnsicht::po_Hintergrund, &TAnsicht::po_Original, &TAnsicht::po_Mittig,
    &TAnsicht::po_Leiterbahnen, &TAnsicht::po_Loetstellen};

// Zooms divide lengths later; a stored one that cannot serve is taken as 1.
Extended ReadZoom(TReader& r)
{
    const Extended z = r.ReadFloat();
    // A stored 0, -2 or NaN each yields 1; 0.5 passes unchanged.
    return std::isfinite(z) && z > 0 ? z : 1.0L;
}

} // namespace

// Defaults: face-side 3D view with see-through, one tile each way, every print switch on, print
// unit lmGrid.
void TAnsicht::Init()
{
    pa_Umriss = false;
    pa_LoetSeite = false;
    pa_3d = true;
    pa_Durchscheinen = true;
    pa_Durchsicht = false;
    pa_FreieBereiche = false;
    pa_Potentiale = false;
    pa_Zoom = 1.0L;
    pa_Offset = {0, 0};
    po_KachelnX = 1;
    po_KachelnY = 1;
    po_KachelAbstand = {0, 0};
    // Every print switch starts on.
    for (const auto sw : PrintSwitches)
        this->*sw = true;
    po_Zoom = 1.0L;
    po_OX = 0;
    po_OY = 0;
    po_Einheit = lmGrid;
    po_Texte = true;
}

void TAnsicht::assignAnsichtOptions(const TAnsicht& a)
{
    pa_Umriss = a.pa_Umriss;
    pa_LoetSeite = a.pa_LoetSeite;
    pa_3d = a.pa_3d;
    pa_Durchscheinen = a.pa_Durchscheinen;
    pa_Durchsicht = a.pa_Durchsicht;
    pa_FreieBereiche = a.pa_FreieBereiche;
    pa_Potentiale = a.pa_Potentiale;
    pa_Zoom = a.pa_Zoom;
    pa_Offset = a.pa_Offset;
}

void TAnsicht::assignPrintOptions(const TAnsicht& a)
{
    po_KachelnX = a.po_KachelnX;
    po_KachelnY = a.po_KachelnY;
    po_KachelAbstand = a.po_KachelAbstand;
    for (const auto sw : PrintSwitches)
        this->*sw = a.*sw;
    po_Zoom = a.po_Zoom;
    po_OX = a.po_OX;
    po_OY = a.po_OY;
    po_Einheit = a.po_Einheit;
    po_Texte = a.po_Texte;
}

// The two halves together copy every field except pa_WillstePotentiale.
void TAnsicht::assign(const TAnsicht& a)
{
    assignAnsichtOptions(a);
    assignPrintOptions(a);
}

// Record: seven view flags, view zoom, offset X and Y, tile counts, tile gap as two floats, ten
// switches, print zoom, print offsets, unit as integer, texts flag.
void TAnsicht::WriteToStream(TWriter& w) const
{
    for (const bool b : {pa_Umriss, pa_LoetSeite, pa_3d, pa_Durchscheinen, pa_Durchsicht, pa_FreieBereiche,
                         pa_Potentiale})
        w.WriteBoolean(b);
    w.WriteFloat(pa_Zoom);
    for (const int32_t i : {pa_Offset.X, pa_Offset.Y, po_KachelnX, po_KachelnY})
        w.WriteInteger(i);
    w.WriteFloat(po_KachelAbstand.x);
    w.WriteFloat(po_KachelAbstand.y);
    for (const auto sw : PrintSwitches)
        w.WriteBoolean(this->*sw);
    w.WriteFloat(po_Zoom);
    w.WriteInteger(po_OX);
    w.WriteInteger(po_OY);
    w.WriteInteger(po_Einheit);
    w.WriteBoolean(po_Texte);
}

void TAnsicht::ReadFromStream(TReader& r)
{
    for (bool* b : {&pa_Umriss, &pa_LoetSeite, &pa_3d, &pa_Durchscheinen, &pa_Durchsicht, &pa_FreieBereiche,
                    &pa_Potentiale})
        *b = r.ReadBoolean();
    pa_Zoom = ReadZoom(r);
    for (int32_t* i : {&pa_Offset.X, &pa_Offset.Y, &po_KachelnX, &po_KachelnY})
        *i = r.ReadInteger();
    po_KachelAbstand.x = r.ReadFloat();
    po_KachelAbstand.y = r.ReadFloat();
    for (const auto sw : PrintSwitches)
        this->*sw = r.ReadBoolean();
    po_Zoom = ReadZoom(r);
    po_OX = ReadKoordinate(r);
    po_OY = ReadKoordinate(r);
    // The unit passes through ReadIntegerInRange with the bounds lmMM and lmGrid before the cast.
    po_Einheit = TLaengenmass(ReadIntegerInRange(r, lmMM, lmGrid));
    po_Texte = r.ReadBoolean();
}
