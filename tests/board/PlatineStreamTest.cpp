// The board block: its bytes, the sections each stream kind carries, the
// version gates, old files, and what a damaged block does.
#include "board/GoldenBlocks.h"
#include "board/PlatineTestSupport.h"

#include "platform/Exceptions.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <typeinfo>

namespace {

using PlatineStreamTest = BoardState;

// ---- Blocks of older versions, items present by their gates ------------------------

QByteArray OldBlock(const char* version, const QByteArray& layer)
{
    // The block is written section by section in the order a reader takes it, so the version gates
    // below are not in rising order: a later section can have a lower gate than an earlier one,
    // and each section appears or stays out by its own gate alone.
    TMemoryStream s(StreamKind::File);
    TWriter w(s);
    const QByteArray h = Header("Kopf", version);
    w.Write(h.constData(), h.size());
    const int32_t v = VersionThousandths(version);
    // Only versions above this gate store a board name after the header; older ones leave the name
    // from the header, which the test expects as "Kopf".
    if (v > 3900)
        w.WriteString("Alt");
    w.WriteInteger(0);
    // Of these five integers the test checks only the third as the width and the last two as the
    // grid offset.
    for (int32_t x : {21, 9000, 7000, 100, 200})
        w.WriteInteger(x);
    if (v > 4015) {
        // The extra fields go in through a group's own writer, so the reader has to take them as a
        // group block.
        TGruppe holder;
        auto ef = std::make_unique<TExtrafield>();
        ef->Name = "Rev";
        ef->Value = "9";
        holder.ExtraFields.push_back(std::move(ef));
        holder.WriteToStream(w);
    }
    if (v > 4025)
        w.WriteFloat(2.0L);
    if (v > 4045) {
        TAnsicht a;
        a.pa_LoetSeite = true;
        // Eleven views are written: the test checks the solder-side switch on the screen view and
        // on the tenth print view, so every one of them must carry it.
        for (int i = 0; i < 11; ++i)
            a.WriteToStream(w);
        w.WriteInteger(3);
        // The last flag is false, so from this gate on the print-data switch reads false, while
        // older versions keep its default of true.
        for (bool flag : {true, true, true, false})
            w.WriteBoolean(flag);
        w.WriteInteger(4);
    }
    if (v > 4055) {
        w.WriteFloat(0.5L);
        w.WriteFloat(1.27L);
    }
    // This gate is lower than the ones above, yet the two points come after them in the byte
    // order.
    if (v > 3075) {
        WriteRawPoint(w, {10, 20});
        WriteRawPoint(w, {30, 40});
    }
    if (v > 3025) {
        // A length of 11 followed by exactly 11 bytes of text, so the reader finishes the notes at
        // the end of that text.
        w.WriteInteger(11);
        w.Write("{\\rtf1 alt}", 11);
    }
    // The layer is copied in as it was written by the layer's own stream, with no length in front
    // of it.
    if (v > 3065)
        w.Write(layer.constData(), layer.size());
    return s.Bytes();
}

} // namespace

TEST_F(PlatineStreamTest, NewBoardBlockHasTheBytesOfTheTables)
{
    TPlatine p;
    // The bytes are compared as spaced hex so that a failure shows where the two differ; all five
    // kinds named here give the same bytes for a new board.
    for (StreamKind kind : {StreamKind::File, StreamKind::Copy, StreamKind::Memory, StreamKind::Ablage, StreamKind::Temp})
        EXPECT_EQ(BlockBytes(p, kind).toHex(' '), NewBoardWithLayer(true).toHex(' ')) << int(kind);
    // Snapshots carry no notes, in the board nor in its layer.
    EXPECT_EQ(BlockBytes(p, StreamKind::Backup).toHex(' '), NewBoardWithLayer(false).toHex(' '));
    TBoard layer;
    // A layer on its own is compared with the table block of its own class, with nothing nested
    // inside it.
    EXPECT_EQ(BlockBytes(layer, StreamKind::File), NewBlock("TBoard", true));
}

TEST_F(PlatineStreamTest, HeaderKeepsThirtySixCharactersOfTheName)
{
    TPlatine p;
    // The first three of the 40 characters are replaced so that a character outside ASCII lands in
    // the kept part.
    p.xBeschreibung = QString(40, QLatin1Char('x')).replace(0, 3, "Näh");
    const QByteArray bytes = BlockBytes(p, StreamKind::File);
    // The first byte holds 40 even though only 36 name bytes follow it; the version then starts at
    // offset 37, after one byte plus 36.
    EXPECT_EQ(uint8_t(bytes[0]), 40);
    // In Latin-1 the umlaut is stored as the single byte E4, so the name keeps one byte per
    // character.
    EXPECT_EQ(bytes.mid(1, 3), QByteArray("N\xE4h"));
    EXPECT_EQ(bytes.mid(37, 4), QByteArray("4,07"));

    TPlatine q;
    EXPECT_EQ(ReadBlock(q, bytes, StreamKind::File), 0);
    // Reading keeps only the 36 stored characters, the umlaut included.
    EXPECT_EQ(q.xBeschreibung, QString(36, QLatin1Char('x')).replace(0, 3, "Näh"));
}

TEST_F(PlatineStreamTest, OnlyFilesNameTheBoard)
{
    TPlatine quelle;
    quelle.BeschreibungW = "Quelle";
    for (StreamKind kind : {StreamKind::File, StreamKind::Copy, StreamKind::Backup}) {
        TPlatine ziel;
        ziel.BeschreibungW = "Ziel";
        // Each target starts with its own name, so whether it is kept or replaced shows which
        // kinds carry the name.
        EXPECT_EQ(ReadBlock(ziel, BlockBytes(quelle, kind), kind), 0);
        EXPECT_EQ(ziel.BeschreibungW, kind == StreamKind::File ? "Quelle" : "Ziel") << int(kind);
    }
}

TEST_F(PlatineStreamTest, OnlyFileSnapshotAndCopyStreamsCarryTheSections)
{
    TPlatine quelle;
    quelle.Breite = 5000;
    quelle.BauteilListe.push_back(std::make_unique<TBauteil>());
    const struct {
        StreamKind Kind;
        bool Abschnitte;
    } faelle[] = {{StreamKind::File, true},    {StreamKind::Backup, true}, {StreamKind::Copy, true},
                  {StreamKind::Ablage, false}, {StreamKind::Temp, false},  {StreamKind::Memory, false}};
    for (const auto& f : faelle) {
        TPlatine ziel;
        // ReadBlock returns the number of bytes left over, so a zero marks a block that was read
        // to its end.
        const int64_t rest = ReadBlock(ziel, BlockBytes(quelle, f.Kind), f.Kind);
        EXPECT_EQ(ziel.BauteilListe.size(), 1u);
        EXPECT_EQ(rest == 0, f.Abschnitte) << int(f.Kind);
        // Where the sections are not carried, the width stays at the new board's default of 16000.
        EXPECT_EQ(ziel.Breite, f.Abschnitte ? 5000 : 16000) << int(f.Kind);
    }
}

TEST_F(PlatineStreamTest, WhatIsReadIsSelectedOnBoardsAndFromTheClipboard)
{
    TPlatine quelle;
    quelle.BauteilListe.push_back(std::make_unique<TBauteil>());
    quelle.BauteilListe.push_back(std::make_unique<TBauteil>());
    const struct {
        bool Layer;
        StreamKind Kind;
        size_t Markiert;
    } faelle[] = {{false, StreamKind::File, 2},  {false, StreamKind::Temp, 2}, {true, StreamKind::File, 0},
                  {true, StreamKind::Ablage, 2}, {true, StreamKind::Temp, 0}};
    for (const auto& f : faelle) {
        std::unique_ptr<TPlatine> ziel = f.Layer ? std::make_unique<TBoard>() : std::make_unique<TPlatine>();
        ReadBlock(*ziel, BlockBytes(quelle, f.Kind), f.Kind);
        EXPECT_EQ(ziel->SelectedObjects.size(), f.Markiert) << ziel->ClassName().toStdString() << int(f.Kind);
        for (auto& b : ziel->BauteilListe) {
            // Every read object is marked exactly when the target selected anything, and in every
            // case it is visible and owned by the target.
            EXPECT_EQ(b->GetMarkiert(), f.Markiert > 0);
            EXPECT_TRUE(b->Visible());
            EXPECT_EQ(b->Parent(), ziel.get());
        }
    }
}

TEST_F(PlatineStreamTest, EverySectionIsReadFromItsVersionOn)
{
    TBoard stored;
    stored.BauteilListe.push_back(std::make_unique<TBauteil>());
    const QByteArray layer = BlockBytes(stored, StreamKind::File);
    for (const char* version : {"3,02", "3,03", "3,06", "3,07", "3,08", "3,90", "3,91", "4,01", "4,02", "4,03",
                                "4,04", "4,05", "4,06", "4,07"}) {
        SCOPED_TRACE(version);
        const int32_t v = VersionThousandths(version);
        TPlatine p;
        // The target is given an extra field and notes beforehand: the field list is expected
        // empty when the file holds no fields, but the notes stay as "vorher" when the file holds
        // none.
        p.ExtrafelderBauteil->ExtraFields.push_back(std::make_unique<TExtrafield>());
        p.Anmerkungen = "vorher";
        const auto s = NewMemoryStream(StreamKind::File);
        s->SetBytes(OldBlock(version, layer));
        TReader r(*s);
        p.ReadFromStream(r, true);
        // Nothing may be left in the stream; this proves that each gated section was read exactly
        // when it was written.
        EXPECT_EQ(s->Remaining(), 0);
        EXPECT_EQ(r.LoadedFileVersion, version);
        EXPECT_EQ(p.BeschreibungW, v > 3900 ? "Alt" : "Kopf");
        EXPECT_EQ(p.xBeschreibung, "Kopf");
        EXPECT_EQ(p.Breite, 9000);
        EXPECT_EQ(p.RasterOffset, TPoint(100, 200));
        ASSERT_EQ(p.ExtrafelderBauteil->ExtraFields.size(), v > 4015 ? 1u : 0u);
        if (v > 4015) {
            EXPECT_EQ(p.ExtrafelderBauteil->ExtraFields[0]->Value, "9");
        }
        // From the fourth gate on, the values come from the block; below it they are the new
        // board's defaults.
        EXPECT_EQ(p.Rastermass, v > 4025 ? 2.0L : 2.54L);
        EXPECT_EQ(p.Bildschirmansicht.pa_LoetSeite, v > 4045);
        EXPECT_EQ(p.PrintAnsicht[9].pa_LoetSeite, v > 4045);
        EXPECT_EQ(p.po_NumPrintAnsichten, v > 4045 ? 3 : 1);
        EXPECT_EQ(p.po_Daten, v <= 4045);
        EXPECT_EQ(p.po_BlattNr, v > 4045 ? 4 : 1);
        EXPECT_EQ(p.mmRastermass, v > 4055 ? 0.5L : 0.1L);
        EXPECT_EQ(p.LochUrsprung, v > 3075 ? TPoint(10, 20) : TPoint(0, 127));
        EXPECT_EQ(p.MMUrsprung, v > 3075 ? TPoint(30, 40) : TPoint(0, 0));
        EXPECT_EQ(p.Anmerkungen, v > 3025 ? QByteArray("{\\rtf1 alt}") : QByteArray("vorher"));
        EXPECT_EQ(p.aBoard->BauteilListe.size(), v > 3065 ? 1u : 0u);
    }
}

TEST_F(PlatineStreamTest, OldFilesKeepSixteenBitsAndLowerThe508PadBoards)
{
    // Version field empty (1,00): 16-bit count 2, two bare objects of that
    // time, type 4 and sizes stored wider than 16 bits; then stray bytes.
    const QByteArray objekt = Str("TBauteil") + Int(0) + Int(0) + Hex("00 00 00 00 00 00 00 00 08 08") + Int(-1);
    const QByteArray block = QByteArray(41, '\0') + Hex("04 02 00 01 00") + objekt + objekt
                             + Hex("04 04 00 01 00 04 80 3E 01 00 04 10 27 01 00") + Hex("FF FF");
    TPlatine p;
    p.Anmerkungen = "vorher";
    // The two stray bytes are left unread, and ReadBlock reports them as 2.
    EXPECT_EQ(ReadBlock(p, block, StreamKind::File), 2);
    EXPECT_EQ(p.BauteilListe.size(), 2u);
    // The stored type is not kept: the board reads back as a user board, with the default size and
    // pitch.
    EXPECT_EQ(p.PlatinenTyp(), pt_UserBoard);
    EXPECT_EQ(p.Breite, 16000);
    EXPECT_EQ(p.Hoehe, 10000);
    EXPECT_EQ(p.RasterOffset, TPoint(0, -127));
    EXPECT_EQ(p.LochUrsprung, TPoint(0, 127));
    EXPECT_EQ(p.Rastermass, 2.54L);
    // An old file carries no notes, so the notes set beforehand survive the read.
    EXPECT_EQ(p.Anmerkungen, "vorher");
    EXPECT_TRUE(p.aBoard->BauteilListe.empty());
}

TEST_F(PlatineStreamTest, ANewerFileIsRefusedBeforeAnythingIsTaken)
{
    TPlatine quelle;
    quelle.BauteilListe.push_back(std::make_unique<TBauteil>());
    QByteArray bytes = BlockBytes(quelle, StreamKind::File);
    for (const char* version : {"4,67", "4,68", "9,99"}) {
        // The version is written over the four header bytes at offset 37; every replacement has
        // the same length, so the same bytes can be reused for each version.
        bytes.replace(37, 4, version);
        TPlatine p;
        // 4,67 is the newest version still read; anything above it must throw before a single
        // object is added to the board.
        if (VersionThousandths(version) > 4670) {
            try {
                ReadBlock(p, bytes, StreamKind::File);
                ADD_FAILURE() << version;
            } catch (const EVersionsKonflikt& e) {
                // The exception carries the version string exactly as it stood in the file.
                EXPECT_EQ(e.Version, version);
            }
            EXPECT_TRUE(p.BauteilListe.empty());
        } else {
            EXPECT_EQ(ReadBlock(p, bytes, StreamKind::File), 0);
            EXPECT_EQ(p.BauteilListe.size(), 1u);
        }
    }
}

TEST_F(PlatineStreamTest, VersionMessageInTheLanguage)
{
    const struct {
        uint8_t Sprache;
        const char* Text;
        const char* Caption;
    } faelle[] = {
        {0, "Eine zu öffnende Datei wurde mit Perfwright Version 4,68\r erstellt. Sie verwenden Perfwright Version "
            "4,07. Das Programm wird beendet.",
         "Versionskonflikt"},
        {1, "Attempt to open file version 4,68!\rYou are using Perfwright 4,07. Program terminated.", "Version mismatch"},
        {2, "Attempt to open file version 4,68!\rYou are using Perfwright 4,07. Program terminated.", "Version mismatch"},
    };
    for (const auto& f : faelle) {
        // Language 0 gives German; languages 1 and 2 both give the English text.
        LanguageIndex = f.Sprache;
        Messages.clear();
        // The call is expected to post its warning through the recorded message list rather than
        // open a dialog; the test checks for exactly one message.
        TPlatine::VersionsKonflikt("4,68");
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, QString::fromUtf8(f.Text));
        EXPECT_EQ(Messages[0].Caption, f.Caption);
        EXPECT_EQ(Messages[0].Flags, unsigned(MB_OK | MB_ICONWARNING));
    }
}

TEST_F(PlatineStreamTest, DamagedBlocksStopWithAReadError)
{
    TPlatine quelle;
    for (const char* name : {"a", "b"}) {
        quelle.BauteilListe.push_back(std::make_unique<TBauteil>());
        quelle.BauteilListe.back()->SetName(name);
    }
    const QByteArray gut = BlockBytes(quelle, StreamKind::File);
    const QByteArray klasse = Str("TBauteil");
    // This is the offset of the second object's class name; the search starts one byte past the
    // first match, so the first object stays intact.
    const qsizetype zweite = gut.indexOf(klasse, gut.indexOf(klasse) + 1);
    // Each case edits its own copy of the good block, so the cases do not affect one another.
    auto klasseErsetzt = [&](const QByteArray& neu) { return QByteArray(gut).replace(zweite, klasse.size(), neu); };
    auto mit = [&](const std::function<void(TPlatine&)>& aendern) {
        TPlatine p;
        aendern(p);
        return BlockBytes(p, StreamKind::File);
    };
    const struct {
        const char* Fall;
        QByteArray Bytes;
        const char* Meldung;
        // This is how many objects are already on the board when the error is raised: one if the
        // second object fails, two if the cut comes after both, and none if the error lies in the
        // board's own fields.
        size_t Objekte;
    } faelle[] = {
        {"unknown class", klasseErsetzt(Str("TFoo")), "Klasse TFoo nicht gefunden", 1},
        {"board as object", klasseErsetzt(Str("TPlatine")), "Klasse TPlatine nicht gefunden", 1},
        {"long class name", klasseErsetzt(Hex("0C 2C 01 00 00") + QByteArray(300, 'A')), "Ungültiger Eigenschaftswert", 1},
        {"truncated", gut.left(gut.size() - 30), "Stream-Lesefehler", 2},
        {"type 22", mit([](TPlatine& p) { p.SetPlatinenTyp(TPlatinenTyp(22)); }), "Ungültiger Eigenschaftswert", 0},
        {"no print view", mit([](TPlatine& p) { p.po_NumPrintAnsichten = 0; }), "Ungültiger Eigenschaftswert", 0},
        {"eleven print views", mit([](TPlatine& p) { p.po_NumPrintAnsichten = 11; }), "Ungültiger Eigenschaftswert", 0},
        {"notes beyond the end",
         mit([](TPlatine& p) { p.Anmerkungen = QByteArray(50, 'n'); })
             .replace(Int(50) + QByteArray(50, 'n'), Int(60000) + QByteArray(50, 'n')),
         "Stream-Lesefehler", 0},
    };
    for (const auto& f : faelle) {
        TPlatine p;
        try {
            ReadBlock(p, f.Bytes, StreamKind::File);
            ADD_FAILURE() << f.Fall;
        } catch (const EReadError& e) {
            EXPECT_TRUE(e.Message.contains(QString::fromUtf8(f.Meldung))) << f.Fall << ": " << e.what();
        }
        EXPECT_EQ(p.BauteilListe.size(), f.Objekte) << f.Fall;
    }
    // Any of the string kinds names a class.
    TPlatine p;
    // The class name is written as another string kind with the same text; the block still reads
    // to its end with both objects in place.
    EXPECT_EQ(ReadBlock(p, klasseErsetzt(Hex("14 08 00 00 00") + "TBauteil"), StreamKind::File), 0);
    EXPECT_EQ(p.BauteilListe.size(), 2u);
}

TEST_F(PlatineStreamTest, FixedCutsStayOutOfFilesOnly)
{
    TPlatine p;
    p.BauteilListe.push_back(CreateBauteilByName("TTrennerFest"));
    p.BauteilListe.push_back(std::make_unique<TBauteil>());
    // Only the fixed cut is selected, so a clipboard write that carries only selected objects
    // writes just that cut.
    p.BtMarkieren(p.BauteilListe[0].get(), true, false);
    const QByteArray fest = Str("TTrennerFest");
    const struct {
        StreamKind Kind;
        bool nurMarkierte;
        size_t Objekte;
    } faelle[] = {{StreamKind::File, false, 1},  {StreamKind::Backup, false, 2}, {StreamKind::Copy, false, 2},
                  {StreamKind::Ablage, true, 1}, {StreamKind::Temp, false, 1}};
    for (const auto& f : faelle) {
        TFillBitmapTable bitmaps;
        const QByteArray bytes = BlockBytes(p, f.Kind, f.nurMarkierte, &bitmaps);
        // The fixed cut is left out of files and temporary streams only; snapshots, copies and the
        // clipboard carry it.
        EXPECT_EQ(bytes.contains(fest), f.Kind != StreamKind::File && f.Kind != StreamKind::Temp) << int(f.Kind);
        TPlatine ziel;
        // The bitmap table filled while writing is passed back when reading.
        ReadBlock(ziel, bytes, f.Kind, bitmaps);
        EXPECT_EQ(ziel.BauteilListe.size(), f.Objekte) << int(f.Kind);
    }
}

TEST_F(PlatineStreamTest, EachClassSurvivesFileCopyAndSnapshot)
{
    int n = 0;
    for (const QString& klasse : RegisteredClasses()) {
        TPlatine p;
        // A different number for each class, so that classes which share a seed still get distinct
        // contents.
        p.BauteilListe.push_back(ObjectOf(klasse, ++n));
        // The text variables are filled before the original bytes are taken, as a read fills them,
        // so the original already holds what the round trip produces.
        p.SetTextLabel(nullptr);
        const QByteArray original = BlockBytes(p, StreamKind::File);
        for (StreamKind kind : {StreamKind::File, StreamKind::Copy, StreamKind::Backup}) {
            TFillBitmapTable bitmaps;
            TPlatine ziel;
            EXPECT_EQ(ReadBlock(ziel, BlockBytes(p, kind, false, &bitmaps), kind, bitmaps), 0);
            // FirstDifference returns "equal" when the blocks match; otherwise its text names
            // where they part.
            EXPECT_EQ(FirstDifference(BlockBytes(ziel, StreamKind::File), original), "equal")
                << klasse.toStdString() << " " << int(kind);
        }
    }
}

TEST_F(PlatineStreamTest, EveryClassSurvivesFileCopyAndSnapshot)
{
    TPlatine p;
    FillWithEveryClass(p);
    // At least four objects, so the whole-board round trip covers more than one class.
    ASSERT_GE(p.BauteilListe.size(), 4u);
    QTemporaryDir dir;
    const QString path = dir.filePath("board.pw4");
    const QByteArray original = BlockBytes(p, StreamKind::File);
    {
        TFileStream out(path, FileMode::Create);
        TWriter w(out);
        p.WriteToStream(w, false);
    }
    TPlatine ausDatei;
    {
        TFileStream in(path, FileMode::OpenRead);
        TReader r(in);
        // The file is read as a whole stream, and nothing may be left over afterwards.
        ausDatei.ReadFromStream(r, true);
        EXPECT_EQ(in.Remaining(), 0);
    }
    EXPECT_EQ(FirstDifference(BlockBytes(ausDatei, StreamKind::File), original), "equal");

    for (StreamKind kind : {StreamKind::Copy, StreamKind::Backup}) {
        TFillBitmapTable bitmaps;
        const QByteArray bytes = BlockBytes(p, kind, false, &bitmaps);
        TPlatine ziel;
        // A snapshot carries no notes, so the target is given the source's notes to make the whole
        // block comparable.
        ziel.Anmerkungen = p.Anmerkungen;  // snapshots leave the notes as they are
        EXPECT_EQ(ReadBlock(ziel, bytes, kind, bitmaps), 0);
        EXPECT_EQ(FirstDifference(BlockBytes(ziel, StreamKind::File), original), "equal") << int(kind);
    }
}

// A file read whole gives the board the file stream gave it, and a file cut
// anywhere, or missing, fails with the same error at the same value.
TEST_F(PlatineStreamTest, AFileReadWholeReadsAsItsFileStream)
{
    TPlatine p;
    FillWithEveryClass(p);
    const QByteArray original = BlockBytes(p, StreamKind::File);
    QTemporaryDir dir;
    const QString path = dir.filePath("board.pw4");
    // What a reader makes of the file: the block read back, or the error.
    const auto lies = [&path](auto oeffne) {
        TPlatine ziel;
        try {
            auto stream = oeffne(path);
            TReader r(*stream);
            ziel.ReadFromStream(r, true);
            return BlockBytes(ziel, StreamKind::File).toHex().toStdString();
        } catch (const Exception& e) {
            return typeid(e).name() + (": " + e.Message.toStdString());
        }
    };
    const auto alsDatei = [](const QString& f) { return std::make_unique<TFileStream>(f, FileMode::OpenRead); };
    // The lengths cover an empty file, a cut inside the header, exactly the header of 41 bytes, a
    // cut just past it, half the block, one byte short, and the whole block.
    for (const qsizetype laenge : {qsizetype(0), qsizetype(20), qsizetype(41), qsizetype(60), original.size() / 2,
                                   original.size() - 1, original.size()}) {
        SCOPED_TRACE(laenge);
        TMemoryStream teil(StreamKind::File);
        teil.SetBytes(original.left(laenge));
        ASSERT_TRUE(teil.SaveToFile(path));
        const std::string erwartet = lies(alsDatei);
        // The file is read once through DateiLesen and once through a plain file stream, and the
        // two results must agree.
        EXPECT_EQ(lies(DateiLesen), erwartet);
        if (laenge == original.size())
            EXPECT_EQ(erwartet, original.toHex().toStdString());
        else
            EXPECT_NE(erwartet.find("Error"), std::string::npos) << erwartet;
    }
    QFile::remove(path);
    // With the file removed, both readers must fail in the same way, and the message quotes the
    // file.
    EXPECT_EQ(lies(DateiLesen), lies(alsDatei));
    EXPECT_NE(lies(DateiLesen).find("Datei \""), std::string::npos);
}

// Every text of the board shows the board's variables after a read: read
// into an empty board, without the spatial index being built for them; read
// into a board that holds objects already (a paste), its earlier texts too.
TEST_F(PlatineStreamTest, TextsShowTheBoardVariablesAfterARead)
{
    const auto text = [](TPlatine& p, const char* definition) {
        auto label = std::make_unique<TTextLabel>();
        label->DefinitionString = definition;
        p.BauteilListe.push_back(std::move(label));
    };
    const auto rev = [](TPlatine& p, const char* wert) {
        auto ef = std::make_unique<TExtrafield>();
        ef->Name = "Rev";
        ef->Value = wert;
        p.ExtrafelderBauteil->ExtraFields.push_back(std::move(ef));
    };
    const auto gezeigt = [](TPlatine& p) {
        QStringList texte;
        for (const auto& b : p.BauteilListe)
            if (auto* label = dynamic_cast<TTextLabel*>(b.get()))
                texte << label->TextString();
        // The texts of all labels are joined in list order with '/', so one string shows each
        // label's text and their order.
        return texte.join('/');
    };
    TPlatine quelle;
    quelle.BeschreibungW = "B1";
    rev(quelle, "3");
    quelle.BauteilListe.push_back(std::make_unique<TBauteil>());
    text(quelle, "<BoardName>|<Rev>");
    quelle.BauteilListe.push_back(std::make_unique<TBauteil>());
    text(quelle, "<Rev>");

    TPlatine leer;
    // A file read into an empty board shows the source's name and Rev value.
    ReadBlock(leer, BlockBytes(quelle, StreamKind::File), StreamKind::File);
    EXPECT_EQ(gezeigt(leer), "B1|3/3");
    // The variables are filled on the read without the spatial index being built even once.
    EXPECT_EQ(leer.RaumIndex().Aufbauten(), 0);

    TPlatine belegt;
    belegt.BeschreibungW = "B2";
    rev(belegt, "7");
    text(belegt, "<BoardName>");
    // A clipboard read carries neither the name nor the board's extra fields, so the pasted labels
    // show B2 and 7. The label that was there before is listed first and shows B2 as well.
    ReadBlock(belegt, BlockBytes(quelle, StreamKind::Ablage), StreamKind::Ablage);
    EXPECT_EQ(gezeigt(belegt), "B2/B2|7/7");
}
