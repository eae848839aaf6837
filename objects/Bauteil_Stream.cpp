// The record every object writes before its class part.
#include "objects/Bauteil.h"
#include "objects/Filer.h"
#include "platform/Bitmap.h"

#include <QtCore/QDebug>
#include <algorithm>

namespace {

// Counts are written with 16-bit loop counters, so no record holds more.
constexpr int32_t MaxListCount = 32767;

int32_t ReadCount(TReader& r)
{
    const int32_t n = r.ReadInteger();
    if (n > MaxListCount)
        InvalidValueError();
    return n;
}

} // namespace

void TExtrafield::WriteToStream(TWriter& w) const
{
    w.WriteWideString(Name);
    w.WriteBoolean(Checked);
    w.WriteWideString(Value);
}

void TExtrafield::ReadFromStream(TReader& r)
{
    Name = r.ReadRepeatedString();
    Checked = r.ReadBoolean();
    Value = r.ReadWideString();
}

void TBauteil::WriteToStream(TWriter& w)
{
    w.WriteInteger(fBauteilTyp);
    w.WriteInteger(fStiftBreite);
    WriteRawInt32(w, fStiftFarbe);
    WriteRawInt32(w, fBrushFarbe);
    w.WriteBoolean(fFuellenFlag);
    w.WriteBoolean(istInGruppe);
    // Exactly AnschlussCount points: a list that falls short is padded with
    // unconnected points rather than read past its end.
    const int count = AnschlussCount();
#ifndef NDEBUG
    if (AnschlussListe.Count() < count)
        qWarning("%s: %d connection points stored, %d written", qPrintable(ClassName()), AnschlussListe.Count(), count);
#endif
    w.WriteInteger(count - 1);
    for (int i = 0; i < count; ++i)
        WriteRawPoint(w, i < AnschlussListe.Count() ? *AnschlussListe[i] : TPoint(-1, -1));
    w.WriteBoolean(fistAufLoetSeite);
    WriteFillBitmap(w);
    w.WriteBoolean(fGlaetten);
    w.WriteInteger(fGlaettenStil);
    w.WriteFloat(fGlaettenBetrag);
    w.WriteBoolean(fFraesen);
    for (const TPoint& c : BitmapPolygon) {
        w.WriteInteger(c.X);
        w.WriteInteger(c.Y);
    }
    w.WriteWideString(fName);
    w.WriteInteger(int32_t(ExtraFields.size()));
    for (const auto& ef : ExtraFields)
        ef->WriteToStream(w);
}

// Snapshots name the shared record by id and keep it alive through the
// writer's table; every other stream carries the whole picture.
void TBauteil::WriteFillBitmap(TWriter& w)
{
    if (w.Kind() == StreamKind::Backup) {
        const TBitmapShare record = getHasteBitmap() ? getBMU() : nullptr;
        w.WriteBoolean(bool(record));
        if (record) {
            w.Bitmaps.Add(record);
            WriteRawInt32(w, int32_t(record->Id));
        }
        return;
    }
    // An empty picture writes no bytes, so it counts as none.
    TBitmap* bm = getHasteBitmap() ? GetBtmap() : nullptr;
    if (bm && bm->Empty())
        bm = nullptr;
    w.WriteBoolean(bm != nullptr);
    if (bm)
        bm->SaveToStream(w.Stream());
}

void TBauteil::ReadFromStream(TReader& r)
{
    const bool alt = istAltesFormat(r);
    const int16_t kind = ReadInteger16(r);
    if (kind < 0 || kind >= BauteilTypCount)
        InvalidValueError();
    fBauteilTyp = TBauteilTyp(kind);
    // A pen width is a size: never below 0.
    const int16_t stift = ReadInteger16(r);
    if (stift < 0)
        InvalidValueError();
    SetStiftBreite(stift);
    SetStiftfarbe(ReadRawInt32(r));
    SetBrushfarbe(ReadRawInt32(r));
    SetFuellenFlag(r.ReadBoolean());
    istInGruppe = r.ReadBoolean();
    const int32_t count = (alt ? ReadInteger16(r) : ReadCount(r)) + 1;
    // Raw points of 4 or 8 bytes: more than the stream holds is cut off,
    // whatever the bytes that are there say.
    if (int64_t(count) * (alt ? 4 : 8) > r.Stream().Remaining())
        ReadPastEndError();
    for (int32_t i = 0; i < count; ++i)
        AnschlussListe.Add(alt ? ReadRawPoint16(r) : ReadRawPoint(r));
    if (VersionAtLeast(r, 1010))
        ReadVersion101(r);
    if (VersionAtLeast(r, 3000))
        ReadVersion300(r);
    if (VersionAbove(r, 3010))
        ReadVersion302(r);
    if (VersionAbove(r, 3055))
        SetFraesenFlag(r.ReadBoolean());
    if (VersionAbove(r, 3995))
        for (TPoint& c : BitmapPolygon) {
            c.X = ReadKoordinate(r);
            c.Y = ReadKoordinate(r);
        }
    if (VersionAbove(r, 4005))
        ReadVersion401(r);
}

std::unique_ptr<TBauteil> DatensatzKopie(TBauteil& b)
{
    const auto s = NewMemoryStream(StreamKind::Backup);
    TFillBitmapTable bilder;
    {
        TWriter w(*s);
        b.WriteToStream(w);
        bilder = w.Bitmaps;
    }
    s->SetPosition(0);
    TReader r(*s);
    r.Bitmaps = bilder;
    r.LoadedFileVersion = PerfwrightVersion;
    std::unique_ptr<TBauteil> k = CreateBauteilByName(b.ClassName());
    k->ReadFromStream(r);
    return k;
}

void TBauteil::ReadVersion101(TReader& r) { fistAufLoetSeite = r.ReadBoolean(); }

// The picture is set only once it has been read whole, so a damaged image
// leaves the object without one.
void TBauteil::ReadVersion300(TReader& r)
{
    if (!r.ReadBoolean()) {
        SetHasteBitmap(false);
        return;
    }
    if (r.Kind() == StreamKind::Backup) {
        const TBitmapShare record = r.Bitmaps.Find(uint32_t(ReadRawInt32(r)));
        if (!record)
            InvalidValueError();
        setBMU(record);
        SetBtmap(record->BM.get());
        SetHasteBitmap(true);
        return;
    }
    BitmapFreigeben();
    auto bm = std::make_unique<TBitmap>();
    bm->LoadFromStream(r.Stream());
    NeueFuellBitmap(std::move(bm));
}

void TBauteil::ReadVersion302(TReader& r)
{
    SetGlaetten(r.ReadBoolean());
    SetGlaettenStil(TGlaettenStil(ReadIntegerInRange(r, glSpline, glNone)));
    SetGlaettenBetrag(r.ReadFloat());
}

void TBauteil::ReadVersion401(TReader& r)
{
    SetName(r.ReadWideString());
    LoescheExtraFelder();
    const int32_t n = ReadCount(r);
    ExtraFields.reserve(size_t(std::max(n, 0)));
    for (int32_t i = 0; i < n; ++i) {
        auto ef = std::make_unique<TExtrafield>();
        ef->ReadFromStream(r);
        ExtraFields.push_back(std::move(ef));
    }
}
