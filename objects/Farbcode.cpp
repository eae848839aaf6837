/*
 * Snaps a resistor value onto an E series and colours the first four members of a group as that
 * value's rings. SetWert calls Normwert, which scales the value into [100, 1000), picks the
 * nearest series member and turns its significant digits and multiplier into indices into Farbe.
 * SetWert then colours each ring and gives hidden rings width 0. SetRect lays the rings out as
 * horizontal lines and records their width in AltStiftBreite, which SetWert reuses. Streams hold
 * the series and value after the group data; reading rebuilds the width from the rings and ends in
 * SetWert.
 */
#include "objects/Farbcode.h"

#include "objects/Filer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

namespace {

// Registers the factory under the name ClassName returns, so a stored TFarbcode is created by that
// name.
const TBauteilRegistrar RegisterFarbcode(QStringLiteral("TFarbcode"), CreateBauteilInstance<TFarbcode>);

// The rings are the group's first RingZahl members.
constexpr size_t RingZahl = 4;

std::span<const double> Reihe(TNormReihe n)
{
    switch (n) {
    case NRE6: return TFarbcode::E6;
    case NRE12: return TFarbcode::E12;
    case NRE24: return TFarbcode::E24;
    case NRE48: return TFarbcode::E48;
    case NRE96: return TFarbcode::E96;
    }
    // A value outside the enum falls back to E12.
    return TFarbcode::E12;
}

// The factor that brings v into [100, 1000); from 1e14 on it stays 1e-11.
Extended Skalierung(double v)
{
    // Each decade at or below v overwrites f: v=4700 gives f=0.1 (470), v=47 gives f=10 (470), and
    // v=0.5 matches none and keeps 1000 (500).
    Extended f = 1000;
    Extended zehner = 1;
    for (int k = 0; k <= 13; ++k, zehner *= 10)
        if (v >= zehner)
            f = std::pow(10.0L, 2 - k);
    return f;
}

// Relative deviation, in percent of the series value.
Extended Abweichung(Extended v, Extended normwert) { return std::abs(v - normwert) / normwert * 100; }

// The colour index of a multiplier, -1 when no ring shows it.
int Multiplikator(Extended q)
{
    // The rounded decimal exponent: q=100 gives index 2, q=0.1 gives 12 (gold) and q=0.01 gives 11
    // (silver).
    const long k = std::lround(std::log10(double(q)));
    if (k == -2)
        return 11;
    if (k == -1)
        return 12;
    return k >= 0 && k <= 9 ? int(k) : -1;
}

} // namespace

TFarbcode::TFarbcode() = default;

TRingFarben TFarbcode::Normwert(double v, TNormReihe reihe)
{
    const std::span<const double> T = Reihe(reihe);
    const Extended f = Skalierung(v);
    const Extended x = v * f;
    Extended beste = 100000;
    Extended gewaehlt = T[0];
    for (const double t : T)
        if (const Extended d = Abweichung(x, t); d < beste) {
            beste = d;
            gewaehlt = t;
        }
    // The next decade's first value competes too: x=970 in E12 is 18% from 820 but 3% from 1000,
    // so 1000 is taken and Wert becomes 1000/f.
    if (Abweichung(x, 10 * T[0]) < beste)
        gewaehlt = 10 * T[0];

    TRingFarben r;
    r.Wert = double(gewaehlt / f);
    // Rings start hidden; when no multiplier ring fits, they stay hidden while Wert keeps the
    // series value.
    r.Ringe.fill(Versteckt);

    // The significant digits as they read in the two-decimal mantissa.
    double m = r.Wert;
    // Factors of 1000 bring the mantissa into [1, 1000]: Wert 4700 gives m 4.7, text "4.70" and
    // digits "470". E6 to E24 read two digits, so D=47 and the multiplier 100 gives index 2; the
    // rings read Farbe[4], Farbe[7], Farbe[2] and the fourth stays hidden.
    while (m < 1 && m != 0)
        m *= 1000;
    while (m > 1000)
        m /= 1000;
    const QString ziffern = QString::number(m, 'f', 2).remove(QLatin1Char('.'));
    const int stellen = reihe <= NRE24 ? 2 : 3;
    const int D = ziffern.left(stellen).toInt();
    const int mult = D > 0 ? Multiplikator(r.Wert / D) : -1;
    if (mult < 0)
        return r;
    for (int i = 0; i < stellen; ++i)
        r.Ringe[size_t(i)] = Farbe[size_t(ziffern[i].digitValue())];
    r.Ringe[size_t(stellen)] = Farbe[size_t(mult)];
    return r;
}

void TFarbcode::SetWert(double v)
{
    fWert = v;
    std::optional<TRingFarben> r;
    // Values below 0.1 are kept as given and leave the ring colours unchanged.
    if (v >= 0.1) {
        r = Normwert(v, fNormreihe);
        fWert = r->Wert;
    }
    // Too few members for rings leaves them all alone.
    if (GruppenListe.size() < RingZahl)
        return;
    if (r)
        for (size_t i = 0; i < RingZahl; ++i)
            GruppenListe[i]->SetStiftfarbe(r->Ringe[i]);
    // Every visible ring gets one width, clamped into int16_t; hidden rings get width 0.
    const auto breite = int16_t(std::clamp<int32_t>(AltStiftBreite, 0, INT16_MAX));
    for (size_t i = 0; i < RingZahl; ++i) {
        TBauteil& ring = *GruppenListe[i];
        ring.SetStiftBreite(ring.Stiftfarbe() == Versteckt ? int16_t(0) : breite);
    }
}

void TFarbcode::SetRect(const TRect& R)
{
    // Nothing moves without both member-access hooks, or unless all four rings yield their wire
    // points.
    if (GruppenListe.size() < RingZahl || !MemberAccess.DrahtPunkte || !MemberAccess.SetzeDrahtPunkt)
        return;
    std::vector<TPoint> punkte;
    for (size_t i = 0; i < RingZahl; ++i)
        if (!MemberAccess.DrahtPunkte(*GruppenListe[i], punkte))
            return;
    const Extended hoehe = Extended(R.Bottom) - R.Top;
    const int32_t breite = std::clamp(Round(hoehe / 8), 0, int32_t(INT16_MAX));
    // Ring 3-i lies i quarters down: with R from 0 to 800, ring 3 sits at 0, ring 2 at 200, ring 1
    // at 400 and ring 0 at 600, each of width 100.
    for (int i = 0; i < 4; ++i) {
        TBauteil& ring = *GruppenListe[size_t(3 - i)];
        const int32_t y = Round(R.Top + i * hoehe / 4);
        MemberAccess.SetzeDrahtPunkt(ring, 0, TPoint(R.Left, y));
        MemberAccess.SetzeDrahtPunkt(ring, 1, TPoint(R.Right, y));
        ring.SetStiftBreite(int16_t(breite));
    }
    // Stored so the next SetWert draws visible rings at this width.
    AltStiftBreite = breite;
}

void TFarbcode::WriteToStream(TWriter& w)
{
    // The order must match ReadFromStream: group, then series, then value.
    TGruppe::WriteToStream(w);
    w.WriteInteger(fNormreihe);
    w.WriteFloat(fWert);
}

void TFarbcode::ReadFromStream(TReader& r)
{
    TGruppe::ReadFromStream(r);
    double wert = 1000;
    // Where VersionAtLeast(r, 3045) fails, the stream holds neither series nor value; they become
    // E12 and 1000.
    if (VersionAtLeast(r, 3045)) {
        fNormreihe = TNormReihe(ReadIntegerInRange(r, NRE6, NRE96));
        wert = double(r.ReadFloat());
    } else {
        fNormreihe = NRE12;
    }
    // The ring width is not stored; the rings themselves still carry it.
    AltStiftBreite = 0;
    // The widest of the first four rings gives the width; it is 20 when all are 0.
    for (size_t i = 0; i < std::min(RingZahl, GruppenListe.size()); ++i)
        AltStiftBreite = std::max<int32_t>(AltStiftBreite, GruppenListe[i]->Stiftbreite());
    if (AltStiftBreite == 0)
        AltStiftBreite = 20;
    // Recolours the rings and applies the width.
    SetWert(wert);
}
