// The board block: what every project, layout, library page, clipboard
// transfer and undo snapshot holds of a board, and the standard layouts.
#include "board/platine.h"
#include "board/Dlg_Editor.h"

#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "objects/Filer.h"
#include "objects/Gruppe.h"
#include "platform/Rtf.h"
#include "platform/Seams.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <algorithm>
#include <array>

namespace {

constexpr int HeaderSize = 41;
constexpr int NameBytes = 36;       // the name's share of the header
constexpr int VersionOffset = 37;   // four characters

// The hourglass while a block is read or written; back on every path.
class TSanduhr {
public:
    TSanduhr() : Aktiv(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (Aktiv)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TSanduhr()
    {
        if (Aktiv)
            QGuiApplication::restoreOverrideCursor();
    }
    TSanduhr(const TSanduhr&) = delete;
    TSanduhr& operator=(const TSanduhr&) = delete;

private:
    const bool Aktiv;
};

bool LiestAbschnitte(StreamKind kind)
{
    return kind == StreamKind::File || kind == StreamKind::Backup || kind == StreamKind::Copy;
}

// i of count in whole percent, halves to even, in integers: this runs once
// per object read.
int Prozent(int32_t i, int32_t count)
{
    const int64_t zaehler = int64_t(i) * 100;
    const int64_t q = zaehler / count;
    const int64_t rest2 = 2 * (zaehler % count);
    return int(q + (rest2 > count || (rest2 == count && q % 2 != 0)));
}

// Characters outside the ANSI code page become "?".
QByteArray EncodeAnsi(const QString& text)
{
    static const std::array<char16_t, 256> zeichen = [] {
        std::array<char16_t, 256> z{};
        for (int b = 0; b < 256; ++b)
            z[size_t(b)] = DecodeAnsi(QByteArray(1, char(b))).at(0).unicode();
        return z;
    }();
    QByteArray bytes;
    for (const QChar c : text) {
        const auto it = std::find(zeichen.begin(), zeichen.end(), c.unicode());
        bytes += it == zeichen.end() ? '?' : char(it - zeichen.begin());
    }
    return bytes;
}

// A file below folder found without regard to the case of each part.
QString FindeDatei(const QString& folder, const QStringList& parts)
{
    if (folder.isEmpty())
        return {};
    QString pfad = QDir::cleanPath(folder);
    for (const QString& part : parts) {
        const QString genau = pfad + "/" + part;
        if (QFileInfo::exists(genau)) {
            pfad = genau;
            continue;
        }
        const QStringList namen = QDir(pfad).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const auto it = std::find_if(namen.begin(), namen.end(),
                                     [&](const QString& n) { return n.compare(part, Qt::CaseInsensitive) == 0; });
        if (it == namen.end())
            return {};
        pfad += "/" + *it;
    }
    return QFileInfo(pfad).isFile() ? pfad : QString();
}

} // namespace

std::unique_ptr<TMemoryStream> DateiLesen(const QString& datei)
{
    TFileStream file(datei, FileMode::OpenRead);
    // One read into a block of the file's size: no growing, no second copy.
    QByteArray bytes(qsizetype(file.Size()), Qt::Uninitialized);
    file.ReadBuffer(bytes.data(), bytes.size());
    auto stream = std::make_unique<TMemoryStream>(StreamKind::File);
    stream->SetBytes(bytes);
    return stream;
}

EVersionsKonflikt::EVersionsKonflikt(const QString& version)
    : EReadError(QStringLiteral("Version ") + version), Version(version)
{
}

// ---- Writing ------------------------------------------------------------------------

void TPlatine::WriteToStream(TWriter& W, bool nurMarkierte, std::vector<int64_t>* grenzen)
{
    const TSanduhr sanduhr;
    // Fixed cuts are left out of files; snapshots and copies keep them, or
    // every undo would lose the layout's cuts.
    const bool mitFesten = nurMarkierte || W.Kind() == StreamKind::Backup || W.Kind() == StreamKind::Copy;
    std::vector<TBauteil*> objekte;
    if (nurMarkierte)
        objekte = SelectedObjects;
    else
        for (auto& b : BauteilListe)
            if (mitFesten || b->ClassName() != QLatin1String("TTrennerFest"))
                objekte.push_back(b.get());
    SchreibeBlock(W, objekte, grenzen, true);
}

void TPlatine::SchreibeBlock(TWriter& W, const std::vector<TBauteil*>& objekte, std::vector<int64_t>* grenzen,
                             bool mitLage)
{
    std::array<uint8_t, HeaderSize> header{};
    const QByteArray name = EncodeAnsi(xBeschreibung.left(HeaderSize - 1));
    header[0] = uint8_t(name.size());
    std::copy(name.begin(), name.end(), header.begin() + 1);
    const QByteArray version = PerfwrightVersion.toLatin1();
    std::copy(version.begin(), version.end(), header.begin() + VersionOffset);
    W.Write(header.data(), HeaderSize);

    W.WriteString(BeschreibungW);
    const auto grenze = [&] {
        if (grenzen)
            grenzen->push_back(W.Stream().Position());
    };
    grenze();
    W.WriteInteger(int32_t(objekte.size()));
    for (TBauteil* b : objekte) {
        grenze();
        W.WriteString(b->ClassName());
        b->WriteToStream(W);
    }
    grenze();
    W.WriteInteger(fPlatinenTyp);
    W.WriteInteger(Breite);
    W.WriteInteger(Hoehe);
    W.WriteInteger(RasterOffset.X);
    W.WriteInteger(RasterOffset.Y);
    ExtrafelderBauteil->WriteToStream(W);
    W.WriteFloat(Rastermass);
    Bildschirmansicht.WriteToStream(W);
    for (const TAnsicht& a : PrintAnsicht)
        a.WriteToStream(W);
    W.WriteInteger(po_NumPrintAnsichten);
    W.WriteBoolean(po_NurEinBlatt);
    W.WriteBoolean(po_Schnittmarken);
    W.WriteBoolean(po_Querformat);
    W.WriteBoolean(po_Daten);
    W.WriteInteger(po_BlattNr);
    W.WriteFloat(mmRastermass);
    W.WriteFloat(inchRastermass);
    WriteRawPoint(W, LochUrsprung);
    WriteRawPoint(W, MMUrsprung);
    if (W.Kind() != StreamKind::Backup) {
        // Empty notes are still a rich text, never a block of length 0.
        static const QByteArray leer = EmptyRtf();
        const QByteArray& notizen = Anmerkungen.isEmpty() ? leer : Anmerkungen;
        W.WriteInteger(int32_t(notizen.size()));
        W.Write(notizen.constData(), notizen.size());
    }
    if (mitLage && fIstExaktPlatine && aBoard)
        aBoard->WriteToStream(W, false);
}

// ---- Reading ------------------------------------------------------------------------

void TPlatine::ReadFromStream(TReader& R, bool einloeten)
{
    FangListeVergessen();
    KupferVergessen();
    const TSanduhr sanduhr;

    std::array<uint8_t, HeaderSize> header;
    R.Read(header.data(), HeaderSize);
    const bool datei = R.Kind() == StreamKind::File;
    if (datei)
        xBeschreibung = DecodeAnsi(QByteArray(reinterpret_cast<const char*>(&header[1]), std::min<int>(header[0], NameBytes)));
    R.LoadedFileVersion = header[VersionOffset] == 0
                              ? QStringLiteral("1,00")
                              : DecodeAnsi(QByteArray(reinterpret_cast<const char*>(&header[VersionOffset]), 4));
    const int32_t version = VersionThousandths(R.LoadedFileVersion);
    // Nothing of a newer block is taken: its layout is unknown.
    if (version > NeuesteLesbareVersion)
        throw EVersionsKonflikt(R.LoadedFileVersion);
    const bool altesFormat = istAltesFormat(R);

    if (datei)
        BeschreibungW = xBeschreibung;
    if (version > 3900) {
        const QString name = R.ReadString();
        if (datei)
            BeschreibungW = name;
    }
    const int32_t count = altesFormat ? ReadInteger16(R) : R.ReadInteger();
    if (LadenAnzeigen)
        LadenAnzeigen(BeschreibungW, 0);
    // Read into an empty list, the texts read are all the list holds.
    const bool leer = BauteilListe.empty();
    std::vector<uint32_t> texte;
    LeseObjekte(R, einloeten, count, texte);
    if (LiestAbschnitte(R.Kind()))
        LeseAbschnitte(R, einloeten, version, altesFormat);
    // The layer's own read counts for its objects.
    ++fObjektStand;
    NachDemLesen(leer ? &texte : nullptr);
}

// Hands an object the board's view, bitmap list and numbering.
void TPlatine::Binde(TBauteil* bt, bool mitGliedern)
{
    bt->SetParent(this);
    bt->setBMusage(&BitmapUsage);
    TGruppe* g = AsGruppe(bt);
    if (!g)
        return;
    g->OnBtKennungRequest = [this](TGruppe* sender) { SetzeBtKennung(sender); };
    if (mitGliedern)
        BindeGlieder(*g);
}

// The members of a group moved to this board, set up as the group's
// reader sets them up.
void TPlatine::BindeGlieder(TGruppe& g)
{
    for (auto& m : g.GruppenListe) {
        m->SetParent(this);
        m->setBMusage(&BitmapUsage);
        TGruppe* mg = AsGruppe(m.get());
        if (!mg)
            continue;
        if (m->ClassName() == QLatin1String("TGruppe"))
            mg->OnBtKennungRequest = g.OnBtKennungRequest;
        else
            mg->OnBtKennungRequest = nullptr;
        BindeGlieder(*mg);
    }
}

void TPlatine::LeseObjekte(TReader& R, bool einloeten, int32_t count, std::vector<uint32_t>& texte)
{
    const bool markieren = fIstExaktPlatine || R.Kind() == StreamKind::Ablage;
    // No record is shorter than this: a damaged count cannot reserve more
    // than the stream could hold.
    constexpr int64_t KuerzesterDatensatz = 16;
    BauteilListe.reserve(BauteilListe.size()
                         + size_t(std::clamp<int64_t>(count, 0, R.Stream().Remaining() / KuerzesterDatensatz)));
    int prozent = 0;
    QString klasse;
    for (int32_t i = 1; i <= count; ++i) {
        // The bar moves in whole percent; repainting it for every object
        // would cost more than reading them.
        const int jetzt = Prozent(i, count);
        if (LadenAnzeigen && jetzt != prozent) {
            prozent = jetzt;
            LadenAnzeigen(BeschreibungW, prozent);
        }
        R.ReadString(klasse);
        // No UTF-16 unit takes more than three UTF-8 bytes: short names
        // need no conversion to be measured.
        if (klasse.size() > 255 / 3 && klasse.toUtf8().size() > 255)
            InvalidValueError();
        BauteilListe.push_back(CreateBauteilByName(klasse));
        TBauteil* bt = BauteilListe.back().get();
        Binde(bt, false);
        bt->SetVisibleFlag(false);
        try {
            bt->ReadFromStream(R);
        } catch (...) {
            // What was read of a damaged block keeps whole objects only.
            BauteilListe.pop_back();
            throw;
        }
        if (bt->BauteilTyp() == btText)
            texte.push_back(uint32_t(BauteilListe.size() - 1));
        else if (TGruppe* g = AsGruppe(bt))
            g->SetzeTextLabel(nullptr, BeschreibungW);
        bt->SetUmrissFlag(fUmrissModus);
        bt->einloeten(einloeten);
        if (markieren)
            Markieren(bt);
        else
            BtMarkieren(bt, false, false);
        bt->SetVisibleFlag(true);
    }
}

void TPlatine::LeseAbschnitte(TReader& R, bool einloeten, int32_t version, bool altesFormat)
{
    auto lies = [&] { return altesFormat ? int32_t(ReadInteger16(R)) : R.ReadInteger(); };
    const int32_t typ = lies();
    if (typ < 0 || typ >= PlatinenTypCount)
        InvalidValueError();
    SetPlatinenTyp(TPlatinenTyp(typ));
    if (fIstExaktPlatine && typ != pt_UserBoard)
        LadePlatine20();
    auto koordinate = [&] {
        const int32_t v = lies();
        if (!imKoordinatenbereich(v))
            InvalidValueError();
        return v;
    };
    Breite = koordinate();
    Hoehe = koordinate();
    RasterOffset = {};
    if (!altesFormat) {
        RasterOffset.X = ReadKoordinate(R);
        RasterOffset.Y = ReadKoordinate(R);
    }
    if (typ == pt_augen508)
        RasterOffset.Y = WrapSub(RasterOffset.Y, 127);
    SetPlatinenTyp(pt_UserBoard);

    if (version > 4015) {
        // Members would pile up with every restore.
        ExtrafelderBauteil->GruppenListe.clear();
        ExtrafelderBauteil->AnschlussListe.Clear();
        ExtrafelderBauteil->ReadFromStream(R);
    } else {
        ExtrafelderBauteil->LoescheExtraFelder();
    }
    Rastermass = version > 4025 ? R.ReadFloat() : 2.54L;
    if (version > 4045) {
        Bildschirmansicht.ReadFromStream(R);
        for (TAnsicht& a : PrintAnsicht)
            a.ReadFromStream(R);
        // The print code indexes the ten views with it.
        po_NumPrintAnsichten = ReadIntegerInRange(R, 1, int32_t(PrintAnsicht.size()));
        po_NurEinBlatt = R.ReadBoolean();
        po_Schnittmarken = R.ReadBoolean();
        po_Querformat = R.ReadBoolean();
        po_Daten = R.ReadBoolean();
        po_BlattNr = R.ReadInteger();
    }
    if (version > 4055) {
        mmRastermass = R.ReadFloat();
        inchRastermass = R.ReadFloat();
    }
    if (version > 3075) {
        LochUrsprung = ReadRawPoint(R);
        MMUrsprung = ReadRawPoint(R);
    } else {
        LochUrsprung = {0, 127};
        MMUrsprung = {};
    }
    if (version > 3025 && R.Kind() != StreamKind::Backup) {
        const int32_t n = R.ReadInteger();
        if (n < 0 || n > R.Stream().Remaining())
            ReadPastEndError();
        Anmerkungen = QByteArray(n, Qt::Uninitialized);
        R.Read(Anmerkungen.data(), n);
        if (TextEditor)
            TextEditor->LadeRtf(Anmerkungen);
    }
    if (fIstExaktPlatine && aBoard && version > 3065) {
        // The layer's header sets the version of its own block only.
        const TVersionScope scope(R, R.LoadedFileVersion);
        aBoard->ReadFromStream(R, einloeten);
    }
}

void TPlatine::NachDemLesen(const std::vector<uint32_t>* texte)
{
    SetzeBauteilLoetstellenDM(nullptr, true);
    // The reader filled the labels of the groups it read.
    FuelleTexte(nullptr, texte ? TTextTraeger{*texte, {}} : TextTraegerSuchen());
    LesenMelden();
}

void TPlatine::NachDemUebernehmen()
{
    SetzeBauteilLoetstellenDM(nullptr, true);
    LesenMelden();
}

void TPlatine::LesenMelden()
{
    if (OnMyClick)
        OnMyClick(this);
    if (OnBtListChange)
        OnBtListChange(this, nullptr);
    SetEinheit(GetEinheit());
}

void TPlatine::VersionsKonflikt(const QString& version, const QString& datei)
{
    const QString vorweg = datei.isEmpty() ? QString() : datei + "\r";
    if (LanguageIndex == 0)
        seams().MessageBox(vorweg + "Eine zu öffnende Datei wurde mit Perfwright Version " + version
                               + "\r erstellt. Sie verwenden Perfwright Version " + PerfwrightVersion
                               + ". Das Programm wird beendet.",
                           QStringLiteral("Versionskonflikt"), MB_OK | MB_ICONWARNING);
    else
        seams().MessageBox(vorweg + "Attempt to open file version " + version + "!\rYou are using Perfwright "
                               + PerfwrightVersion + ". Program terminated.",
                           QStringLiteral("Version mismatch"), MB_OK | MB_ICONWARNING);
}

// ---- Standard layouts ---------------------------------------------------------------

void TPlatine::LadePlatine20()
{
    if (!aBoard)
        return;
    const QStringList teile{QStringLiteral("Data"), "P" + QString::number(int(fPlatinenTyp)) + ".dat"};
    QString datei = FindeDatei(DataFolder, teile);
    if (datei.isEmpty())
        datei = FindeDatei(ProgramFolder, teile);
    if (!datei.isEmpty()) {
        const auto stream = DateiLesen(datei);
        TReader reader(*stream);
        aBoard->ReadFromStream(reader, true);
    }
    // Old files kept these among the user's objects; the layer has them now.
    std::vector<TBauteil*> feste;
    for (auto& b : BauteilListe)
        if (b->ClassName() == QLatin1String("TTrennerFest") || b->ClassName() == QLatin1String("TDrahtFest"))
            feste.push_back(b.get());
    for (auto it = feste.rbegin(); it != feste.rend(); ++it)
        deleteBauteil(*it);
}

// ---- Exchanging content ----------------------------------------------------------------

void TPlatine::BlockTauschen(TPlatine& other)
{
    // Each list takes the index built for it along: nothing here moves an
    // object, so neither is built again.
    NetzeVergessen();
    other.NetzeVergessen();
    std::swap(BauteilListe, other.BauteilListe);
    std::swap(fRaumIndex, other.fRaumIndex);
    std::swap(fObjektStand, other.fObjektStand);
    std::swap(fKupferFassung, other.fKupferFassung);
    std::swap(fUhrFassung, other.fUhrFassung);
    std::swap(fUhrPositionen, other.fUhrPositionen);
    RahmenTauschen(other);
    std::swap(SelectedObjects, other.SelectedObjects);
    std::swap(ZuletztMarkiertesBauteil, other.ZuletztMarkiertesBauteil);
    std::swap(AuswahlBauteil, other.AuswahlBauteil);
    std::swap(BitmapUsage, other.BitmapUsage);
    std::swap(Kupfer, other.Kupfer);
}

void TPlatine::RahmenTauschen(TPlatine& other)
{
    std::swap(fPlatinenTyp, other.fPlatinenTyp);
    std::swap(Breite, other.Breite);
    std::swap(Hoehe, other.Hoehe);
    std::swap(RasterOffset, other.RasterOffset);
    std::swap(ExtrafelderBauteil, other.ExtrafelderBauteil);
    std::swap(Rastermass, other.Rastermass);
    std::swap(mmRastermass, other.mmRastermass);
    std::swap(inchRastermass, other.inchRastermass);
    std::swap(Bildschirmansicht, other.Bildschirmansicht);
    std::swap(PrintAnsicht, other.PrintAnsicht);
    std::swap(po_NumPrintAnsichten, other.po_NumPrintAnsichten);
    std::swap(po_NurEinBlatt, other.po_NurEinBlatt);
    std::swap(po_Schnittmarken, other.po_Schnittmarken);
    std::swap(po_Querformat, other.po_Querformat);
    std::swap(po_Daten, other.po_Daten);
    std::swap(po_BlattNr, other.po_BlattNr);
    std::swap(LochUrsprung, other.LochUrsprung);
    std::swap(MMUrsprung, other.MMUrsprung);
}

void TPlatine::NeuBinden()
{
    Ansicht = &Bildschirmansicht;
    FangListeVergessen();
    AktBauteil = nullptr;
    if (auto* z = Laufend<TZweipolGeste>())
        z->Zweipol = nullptr;
    KnotenDraht = nullptr;
    KnotenPunkt = nullptr;
    ExtrafelderBauteil->setBMusage(&BitmapUsage);
    for (auto& b : BauteilListe) {
        Binde(b.get(), true);
        if (b->UmrissFlag() != fUmrissModus)
            b->SetUmrissFlag(fUmrissModus);
    }
}

void TPlatine::InhaltTauschen(TPlatine& other)
{
    BlockTauschen(other);
    std::swap(Anmerkungen, other.Anmerkungen);
    std::swap(aBoard, other.aBoard);
    std::swap(xBeschreibung, other.xBeschreibung);
    std::swap(BeschreibungW, other.BeschreibungW);
    for (TPlatine* p : {this, &other}) {
        if (p->TextEditor)
            p->TextEditor->LadeRtf(p->Anmerkungen);
        p->NeuBinden();
    }
}

void TPlatine::BlockUebernehmen(TReader& R)
{
    TPlatine gelesen(nullptr, fClassName);
    // The texts are filled as they are read, with this board's names.
    gelesen.BeschreibungW = BeschreibungW;
    gelesen.xBeschreibung = xBeschreibung;
    gelesen.ReadFromStream(R, true);
    KillSizer();
    // Copper pieces stand for layer objects the read replaces.
    SplittedElements.clear();
    KupferVergessen();
    BlockTauschen(gelesen);
    // Snapshots hold no notes; every other block brings its own.
    if (R.Kind() != StreamKind::Backup) {
        std::swap(Anmerkungen, gelesen.Anmerkungen);
        if (TextEditor)
            TextEditor->LadeRtf(Anmerkungen);
    }
    if (aBoard && gelesen.aBoard) {
        aBoard->BlockTauschen(*gelesen.aBoard);
        aBoard->NeuBinden();
        gelesen.aBoard->NeuBinden();
    }
    NeuBinden();
    gelesen.NeuBinden();
    ObjekteGeaendert();
    LesenMelden();
}
