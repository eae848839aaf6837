#pragma once
// TBt: an outline or a simple component made by the object assistant from a
// handful of typed parameters. On a board it is an ordinary group that keeps
// its style in its record; while the assistant is open it lives on a preview
// board and rebuilds its members from its parameters (Erzeugen).
#include "objects/Gruppe.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

class TFarbcode;

enum TBtStyle : uint8_t {
    bsVieleck,
    bsRechteck,
    bsEllipse,
    bsHKontur,
    bsIKontur,
    bsLKontur,
    bsMKontur,
    bsTKontur,
    bsUKontur,
    bsElkoKontur,
    bsWiderstandKontur,
    bsWiderstandLiegend,
    bsElkoKoaxial,
    bsKondensator,
    bsDiodeLiegend,
};
constexpr int BtStyleCount = 15;

// Styles up to bsWiderstandKontur are outlines, the rest components.
inline bool istKontur(TBtStyle s) { return s <= bsWiderstandKontur; }

enum TParamType : uint8_t { ptBool, ptInt, ptVal, ptStr, ptSel, ptOhm };

// Min equal to Max: not in use.
struct TRange {
    Extended Min = 0;
    Extended Max = 0;
    bool leer() const { return Min == Max; }
};

class TBtParam {
public:
    TBtParam(TParamType aTyp, const QString& aName, const QString& aEinheit, const QString& aStr, bool aBool,
             int32_t aInt, Extended aVal, TRange R1, TRange R2, const QStringList& aOptions = {});

    TParamType Typ;
    QString Name;     // at most 30 characters
    QString Einheit;  // at most 10 characters
    QString Str;      // ptStr; the text form of ptOhm
    bool Bool;
    int32_t Int;      // ptInt; the chosen index of ptSel
    Extended Val;     // ptVal, ptOhm
    TRange Range1;
    TRange Range2;
    QStringList Options;  // choices of ptSel

    bool checkRange(const TRange& R) const;
    // True when the value lies in Range1 or Range2; otherwise it is moved to
    // the nearest bound and the answer is false.
    bool checkParam();
};

// What the generators ask of the board the object is previewed on: the
// canvas the labels are laid out on, and the board's pixel mapping that lead
// ends go through (board to pixel and back). The board view implements it.
class TBtVorschau {
public:
    virtual TCanvas* Canvas() = 0;
    virtual TPoint PixelPos(TPoint p) = 0;
    virtual TPoint PlatinenPos(TPoint p) = 0;

protected:
    ~TBtVorschau() = default;
};

class TBt : public TGruppe {
public:
    TBt();
    ~TBt() override;
    QString ClassName() const override { return QStringLiteral("TBt"); }

    TPoint MP{15000, 15000};  // the generators build around it
    std::vector<std::unique_ptr<TBtParam>> ParamList;  // of the current style, in dialog order
    TBtVorschau* Vorschau = nullptr;  // the preview board, not owned
    // Raised after every generation of the lying resistor, whose colour code
    // may have replaced the typed value by a standard value.
    std::function<void(TBt* Sender)> OnWertKorrigiert;

    TBtStyle Style() const { return fStyle; }
    // Another style gets that style's default parameters.
    void setBtStyle(TBtStyle S);

    // Parameters by list index (0-based).
    int32_t ParamInt(int i) const;
    Extended ParamVal(int i) const;
    QString ParamStr(int i) const;

    // Rebuilds the members from the parameters.
    void Erzeugen();

    void verschieben(TPoint delta) override;
    void SetzeTextLabel(TCanvas* aCanvas, const QString& BordName) override;
    void WriteToStream(TWriter& w) override;
    void ReadFromStream(TReader& r) override;

private:
    TBtStyle fStyle = bsVieleck;

    void ErzeugeParameter();
};

// "470  Ohm", "4,7 KOhm" (the user's decimal separator), "2,2 MOhm".
QString OhmToStr(Extended x);
// "4.7k" 4700, "2,2M" 2.2e6; the prefix letter may stand for the decimal
// point: "4k7" 4700, "0R1" 0.1, "R47" 0.47.
Extended StrToOhm(const QString& s);
// The text colour of choice i: black, white, blue, red, yellow, green, grey.
TColor ColorByIndex(int i);
// The names (up to the first ".") of the *.bmp files in a folder, sorted
// without regard to case.
QStringList BitmapNamen(const QString& folder);
// The colour folders of the assistant, relative to the data folder.
QString FarbOrdner(TBtStyle s);
