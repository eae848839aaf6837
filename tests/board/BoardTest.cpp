// The board-layout layer: boards of the old types load their standard
// layout, and the layouts the program ships are the ones the table makes.
#include "board/PlatineTestSupport.h"

#include "platform/KnownFolders.h"
#include "objects/Auge.h"
#include "tools/mklayouts/StandardLayouts.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

// Each test gets a temporary home, and the layout files and folders it writes there are seen by
// the layout lookup.
class BoardTest : public BoardState {
protected:
    TempHome Home;

    // A layout block with one pad, where the layouts of a type are looked for.
    void LegeLayout(const QString& ordner, const QString& datei, TPoint pad)
    {
        // A layout board whose single pad sits at the given point.
        TBoard layout;
        auto a = std::make_unique<TAuge>();
        a->M = pad;
        layout.BauteilListe.push_back(std::move(a));
        QDir().mkpath(ordner);
        const QByteArray bytes = BlockBytes(layout, StreamKind::File);
        QFile f(ordner + "/" + datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // If the open fails, ASSERT_TRUE ends this helper early and no file is written.
        f.write(bytes);
    }

    // A board of type 1 holding a fixed cut, a fixed wire and a wire.
    static QByteArray AltesProjekt(TPlatinenTyp typ)
    {
        TPlatine p;
        for (const char* klasse : {"TTrennerFest", "TDraht", "TDrahtFest"})
            p.BauteilListe.push_back(ObjectOf(klasse, 1));
        p.SetPlatinenTyp(typ);
        return BlockBytes(p, StreamKind::Copy);  // fixed cuts included, as old files held them
    }

    // Reads the shipped P<typ>.dat of the DE data folder and gives an empty array when it is
    // missing.
    static QByteArray ShippedLayout(int typ)
    {
        QFile f(KnownFolderPath(KnownFolder::ShippedData) + "/DE/Data/P" + QString::number(typ) + ".dat");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(BoardTest, OldBoardTypeLoadsItsLayoutFromTheDataFolderFirst)
{
    // Both folders point into the temporary home, so the lookup sees only the files written below.
    DataFolder = Home.File("data/DE/");
    ProgramFolder = Home.File("prog/");
    const struct {
        bool ImDatenordner, ImProgrammordner;
        int Pads;
        int32_t X;
    } faelle[] = {{true, true, 1, 100}, {false, true, 1, 200}, {false, false, 0, 0}};
    for (const auto& f : faelle) {
        // Both folders are wiped each round so that the previous case's file cannot be found.
        QDir(Home.File("data")).removeRecursively();
        QDir(Home.File("prog")).removeRecursively();
        if (f.ImDatenordner)
            LegeLayout(DataFolder + "Data", "P1.dat", {100, 100});
        if (f.ImProgrammordner)
            LegeLayout(ProgramFolder + "data", "p1.DAT", {200, 100});  // found whatever the case
        TPlatine p;
        QByteArray bytes = AltesProjekt(pt_augen254);
        // This overwrites the four bytes at offset 37, where a saved library page holds "4,07", so
        // the stream reads as an older version.
        bytes.replace(37, 4, "4,06");
        const auto s = NewMemoryStream(StreamKind::File);
        s->SetBytes(bytes);
        TReader r(*s);
        p.ReadFromStream(r, true);
        EXPECT_EQ(r.LoadedFileVersion, "4,06") << "the layout's own version does not stay";
        // Nothing of the stream is left over after loading the layout.
        EXPECT_EQ(s->Remaining(), 0);
        // After its layout is loaded, the board counts as a user board.
        EXPECT_EQ(p.PlatinenTyp(), pt_UserBoard);
        ASSERT_EQ(int(p.aBoard->BauteilListe.size()), f.Pads);
        if (f.Pads) {
            EXPECT_EQ(dynamic_cast<TRundteil&>(*p.aBoard->BauteilListe[0]).M.X, f.X);
        }
        // The fixed objects of old files are the layer's business now.
        ASSERT_EQ(p.BauteilListe.size(), 1u);
        // The fixed cut and the fixed wire are gone, and only the plain wire remains.
        EXPECT_EQ(p.BauteilListe[0]->ClassName(), "TDraht");
    }
}

TEST_F(BoardTest, UserBoardsAndLayersLoadNoLayout)
{
    DataFolder = Home.File("data/DE/");
    // Layout files are present, so an empty layer shows that none was loaded although one could
    // have been found.
    LegeLayout(DataFolder + "Data", "P21.dat", {100, 100});
    LegeLayout(DataFolder + "Data", "P1.dat", {100, 100});
    TPlatine p;
    ReadBlock(p, AltesProjekt(pt_UserBoard), StreamKind::File);
    EXPECT_TRUE(p.aBoard->BauteilListe.empty());
    EXPECT_EQ(p.BauteilListe.size(), 3u);
    TBoard layer;
    ReadBlock(layer, AltesProjekt(pt_augen254), StreamKind::File);
    EXPECT_EQ(layer.BauteilListe.size(), 3u) << "a layer has no layer and keeps its fixed objects";
}

TEST_F(BoardTest, ShippedLayoutsAreTheTablesAndEveryTypeGetsOne)
{
    // Pointing at the shipped data makes old boards of each type load the shipped layouts.
    DataFolder = KnownFolderPath(KnownFolder::ShippedData) + "/DE/";
    for (const StandardLayouts::Zeile& z : StandardLayouts::Tabelle) {
        SCOPED_TRACE(z.Name);
        const QByteArray shipped = ShippedLayout(z.Typ);
        ASSERT_FALSE(shipped.isEmpty()) << "the build writes Data/P" << int(z.Typ) << ".dat into its data folder";
        const auto made = StandardLayouts::Erzeuge(z);
        // FirstDifference yields "equal" when the shipped bytes and the freshly made ones match.
        EXPECT_EQ(FirstDifference(shipped, BlockBytes(*made, StreamKind::File)), "equal");
        // Every object must lie inside the board's width and height. Boards of kind Ohne have no
        // copper objects, and all others have at least one.
        int kupfer = 0;
        for (auto& b : made->BauteilListe) {
            kupfer += b->KupferFlag();
            TRect r = b->MaxRect();
            NormalizeRect(r);
            EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= z.Breite && r.Bottom <= z.Hoehe)
                << b->ClassName().toStdString() << " " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
        }
        EXPECT_EQ(kupfer > 0, z.Art != StandardLayouts::Kupfer::Ohne);

        TPlatine alt;
        alt.SetPlatinenTyp(z.Typ);
        TPlatine p;
        // An old board of this type, written and read back, receives as many layer objects as the
        // table's layout has.
        EXPECT_EQ(ReadBlock(p, BlockBytes(alt, StreamKind::File), StreamKind::File), 0);
        EXPECT_EQ(p.aBoard->BauteilListe.size(), made->BauteilListe.size());
        EXPECT_EQ(p.PlatinenTyp(), pt_UserBoard);

        // The same layout as a board-layout file per language, named after
        // the file as the layout editor names what it saves: one block, then
        // the board count.
        const size_t i = size_t(&z - StandardLayouts::Tabelle.data());
        for (const auto& [ordner, deutsch] : {std::pair{"/DE/", true}, std::pair{"/UK/", false}, std::pair{"/", false}}) {
            const QString name = StandardLayouts::LayoutDatei(i, deutsch);
            QFile datei(KnownFolderPath(KnownFolder::ShippedData) + ordner + "Board Layouts/" + name);
            ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray bytes = datei.readAll();
            // The description is the file name cut to 35 characters. The file must be that block
            // followed by two more bytes.
            made->BeschreibungW = name.left(35);
            const QByteArray block = BlockBytes(*made, StreamKind::File);
            EXPECT_TRUE(bytes.startsWith(block)) << name.toStdString();
            EXPECT_EQ(bytes.size(), block.size() + 2) << name.toStdString();
        }
    }
    // In each language, every table row must map to its own file name.
    for (const bool deutsch : {true, false}) {
        QStringList namen;
        for (size_t i = 0; i < StandardLayouts::Tabelle.size(); ++i)
            namen << StandardLayouts::LayoutDatei(i, deutsch);
        namen.removeDuplicates();
        EXPECT_EQ(namen.size(), int(StandardLayouts::Tabelle.size())) << "one file per board type";
    }
    EXPECT_EQ(StandardLayouts::LayoutDatei(0, true), QStringLiteral("Streifenraster 100 x 160 mm.PWB"));
    EXPECT_EQ(StandardLayouts::LayoutDatei(0, false), QStringLiteral("Stripboard 100 x 160 mm.PWB"));
}
