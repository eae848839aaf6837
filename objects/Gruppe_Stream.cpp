// The group's record: identity, then each member as class name and record.
#include "objects/Filer.h"
#include "objects/Gruppe.h"

#include <array>

namespace {

// Files up to this version hold the identity as fixed short strings, and
// from the next one on texts are drawn on top.
constexpr int32_t AlteKennung = 3900;

int LeseTiefe = 0;

class TTiefe {
public:
    TTiefe()
    {
        if (LeseTiefe >= MaxLeseTiefe)
            InvalidValueError();
        ++LeseTiefe;
    }
    ~TTiefe() { --LeseTiefe; }
    TTiefe(const TTiefe&) = delete;
    TTiefe& operator=(const TTiefe&) = delete;
};

// A short string of at most capacity characters in a fixed block.
QString ShortString(const uint8_t* block, int capacity)
{
    const int length = std::min<int>(block[0], capacity);
    return DecodeAnsi(QByteArray(reinterpret_cast<const char*>(block + 1), length));
}

// Placeholders of old files in their current spelling.
void Ersetze(QString& text, const char* alt, const char* neu)
{
    if (text == QLatin1String(alt))
        text = QLatin1String(neu);
}

} // namespace

void TGruppe::WriteToStream(TWriter& w)
{
    TBauteil::WriteToStream(w);
    w.WriteInteger(int32_t(GruppenListe.size()) - 1);
    w.WriteWideString(Kennung);
    w.WriteWideString(Typ);
    w.WriteWideString(BeschreibungW);
    w.WriteInteger(KennNr);
    w.WriteBoolean(istBauteil);
    w.WriteBoolean(InSListAufnehmen);
    for (auto& m : GruppenListe) {
        w.WriteString(m->ClassName());
        m->WriteToStream(w);
    }
}

void TGruppe::ReadFromStream(TReader& r)
{
    const TTiefe tiefe;
    TBauteil::ReadFromStream(r);
    const int64_t count = int64_t(istAltesFormat(r) ? ReadInteger16(r) : r.ReadInteger()) + 1;
    const int32_t version = VersionThousandths(r.LoadedFileVersion);
    if (version <= AlteKennung)
        ReadLegacyIdentity(r);
    else
        ReadIdentity(r);
    istBauteil = r.ReadBoolean();
    InSListAufnehmen = r.ReadBoolean();
    ReadMembers(r, count);
    // The points read with the head were copies; share the members' own.
    UpdateAnschluesse();
    // The board's name comes with the next filling by the board.
    SetzeTextLabel(nullptr, QString());
    // Undo snapshots and board copies keep their numbers; whatever is
    // pasted or brought in gets the next free one.
    const StreamKind kind = r.Kind();
    if (kind != StreamKind::File && kind != StreamKind::Backup && kind != StreamKind::Copy)
        AskForKennung();
    if (version < AlteKennung) {
        std::vector<TBauteil*> texte;
        GetBtListe(texte, btText);
        for (TBauteil* t : texte)
            BringToFront(t);
    }
}

void TGruppe::ReadIdentity(TReader& r)
{
    Kennung = r.ReadWideString();
    Typ = r.ReadWideString();
    BeschreibungW = r.ReadWideString();
    KennNr = r.ReadInteger();
}

// Three short strings of 10, 40 and 40 characters and a 16-bit number.
void TGruppe::ReadLegacyIdentity(TReader& r)
{
    std::array<uint8_t, 95> block;
    r.Read(block.data(), int64_t(block.size()));
    Kennung = ShortString(&block[0], 10);
    Typ = ShortString(&block[11], 40);
    QString beschreibung = ShortString(&block[52], 40);
    KennNr = int16_t(block[93] | (block[94] << 8));
    SetName(beschreibung);
    Ersetze(Kennung, "<<KB>>", "<BauteilKennung>");
    Ersetze(Kennung, "<ID>", "<ComponentID>");
    Ersetze(Typ, "<<Wert>>", "<BauteilWertTyp>");
    Ersetze(Typ, "<value>", "<ComponentValueType>");
    if (beschreibung == QLatin1String("<<Beschreibung>>") || beschreibung == QLatin1String("<description>")) {
        Ersetze(beschreibung, "<<Beschreibung>>", "<BauteilBeschreibung>");
        Ersetze(beschreibung, "<description>", "<ComponentDescription>");
        SetName(QString());
    }
    BeschreibungW = beschreibung;
}

void TGruppe::ReadMembers(TReader& r, int64_t count)
{
    for (int64_t i = 0; i < count; ++i) {
        std::unique_ptr<TBauteil> neu = CreateBauteilByName(r.ReadString());
        TBauteil* m = neu.get();
        m->SetParent(Parent());
        m->SetVisibleFlag(false);
        m->setBMusage(getBMusage());
        GruppenListe.push_back(std::move(neu));
        if (m->ClassName() == QLatin1String("TGruppe"))
            static_cast<TGruppe*>(m)->OnBtKennungRequest = OnBtKennungRequest;
        m->ReadFromStream(r);
    }
}

void TGruppe::AskForKennung()
{
    KennNr = 0;
    if (OnBtKennungRequest)
        OnBtKennungRequest(this);
}
