#pragma once
// TFarbcode: the colour rings of a resistor. A group whose first four
// members are the ring lines; setting the value moves it to the nearest
// value of the chosen standard series and colours the rings.
#include "objects/Gruppe.h"

#include <array>

enum TNormReihe : uint8_t { NRE6 = 0, NRE12 = 1, NRE24 = 2, NRE48 = 3, NRE96 = 4 };

// A value moved onto a series and the colours of its four rings.
struct TRingFarben {
    double Wert = 0;
    std::array<TColor, 4> Ringe{};
};

class TFarbcode : public TGruppe {
public:
    TFarbcode();
    QString ClassName() const override { return QStringLiteral("TFarbcode"); }

    // The series of one decade (IEC 60063) times 100.
    static constexpr std::array<double, 6> E6{100, 150, 220, 330, 470, 680};
    static constexpr std::array<double, 12> E12{100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
    static constexpr std::array<double, 24> E24{100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                                                330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
    static constexpr std::array<double, 48> E48{100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169,
                                                178, 187, 196, 205, 215, 226, 237, 249, 261, 274, 287, 301,
                                                316, 332, 348, 365, 383, 402, 422, 442, 464, 487, 511, 536,
                                                562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
    static constexpr std::array<double, 96> E96{
        100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143, 147, 150, 154, 158,
        162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255,
        261, 267, 274, 280, 287, 294, 301, 309, 316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412,
        422, 432, 442, 453, 464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
        681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

    // Digits and multipliers 0..9, then the hidden ring, silver (x0.01) and gold (x0.1).
    static constexpr std::array<TColor, 13> Farbe{0x000000, 0x0055BB, 0x0000FF, 0x00B0FF, 0x00FFFF,
                                                  0x00FF00, 0xFF0000, 0xFF00FF, 0x808080, 0xFFFFFF,
                                                  0xFFFF00, 0xC0C0C0, 0x008080};
    static constexpr TColor Versteckt = Farbe[10];

    int32_t AltStiftBreite = 20;  // pen width of a visible ring

    double Wert() const { return fWert; }
    void SetWert(double v);
    TNormReihe Normreihe() const { return fNormreihe; }
    // Takes effect at the next SetWert.
    void SetNormreihe(TNormReihe n) { fNormreihe = n; }
    // Lays the rings out in R, the first at three quarters of its height.
    void SetRect(const TRect& R);

    // The series value nearest to v (v >= 0.1) with its ring colours.
    static TRingFarben Normwert(double v, TNormReihe reihe);

    void WriteToStream(TWriter& w) override;
    void ReadFromStream(TReader& r) override;

private:
    double fWert = 0;
    TNormReihe fNormreihe = NRE6;
};
