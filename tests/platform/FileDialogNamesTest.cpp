// The file dialogs show long file names whole (the shipped layouts' names
// differ only near their ends), and every other column whole too.
#include "platform/Seams.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtGui/QFileSystemModel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeView>
#include <gtest/gtest.h>

// Opens the real file dialog through platformSeams. OpenFileNames blocks in the dialog's event
// loop, so the checks run from a timer callback inside that loop, and that callback rejects the
// dialog at the end.
TEST(FileDialogNames, LongNamesAndSizesAreShownWhole)
{
    QTemporaryDir ordner;
    const QStringList namen = {QString::fromUtf8("Lochraster für Streifen 100 x 160 mm.PWB"),
                               QString::fromUtf8("Lochraster für Streifen 100 x 100 mm.PWB")};
    for (const QString& n : namen) {
        QFile f(QDir(ordner.path()).filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // "67.07 KiB": the size column must show it whole too.
        f.write(QByteArray(68680, 'x'));
    }
    FileDialogRequest anfrage;
    anfrage.InitialDir = ordner.path();
    anfrage.Filter = QStringLiteral("Perfwright Board (*.PWB *.pwb)");
    bool gesehen = false;
    // Polls every 10 ms until a modal QFileDialog is active. The lambda captures itself by
    // reference, so it can queue itself again.
    std::function<void()> schauen = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, qApp, schauen);
            return;
        }
        gesehen = true;
        // The list and the model are looked up inside the dialog. If either is missing, the test
        // records a failure but still rejects the dialog, so the blocking call returns.
        auto* liste = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        auto* modell = dialog->findChild<QFileSystemModel*>();
        if (liste && modell) {
            const QModelIndex wurzel = modell->index(ordner.path());
            // QFileSystemModel fills in its rows in the background, so the test waits for both
            // files to appear before measuring them.
            EXPECT_TRUE(QTest::qWaitFor([&] { return modell->rowCount(wurzel) == 2; }, 5000));
            QApplication::processEvents();
            for (int i = 0; i < 2; ++i) {
                const QModelIndex eintrag = liste->model()->index(i, 0, liste->rootIndex());
                const QString text = eintrag.data().toString();
                // Column 0 must be at least as wide as the full name's text, and names must not be
                // elided in the middle, since the two names differ only near their ends.
                const int noetig = liste->fontMetrics().horizontalAdvance(text);
                EXPECT_GE(liste->header()->sectionSize(0), noetig) << text.toStdString();
                EXPECT_NE(liste->textElideMode(), Qt::ElideMiddle);
            }
            // Every cell, its margins included, fits its column once the
            // sizes and dates are known.
            const auto passt = [&] {
                for (int i = 0; i < 2; ++i)
                    for (int spalte = 0; spalte < liste->header()->count(); ++spalte) {
                        const QModelIndex zelle = liste->model()->index(i, spalte, liste->rootIndex());
                        if (zelle.data().toString().isEmpty()
                            || liste->header()->sectionSize(spalte) < liste->sizeHintForIndex(zelle).width())
                            return false;
                    }
                return true;
            };
            // On failure, prints the first row's size text and the width of its column.
            EXPECT_TRUE(QTest::qWaitFor(passt, 5000))
                << liste->model()->index(0, 1, liste->rootIndex()).data().toString().toStdString() << " in "
                << liste->header()->sectionSize(1);
        } else {
            ADD_FAILURE() << "no file list in the dialog";
        }
        dialog->reject();
    };
    // Queued before the blocking call, so it first runs once the dialog's event loop is going.
    QTimer::singleShot(0, qApp, schauen);
    // Comes back empty because the callback rejected the dialog.
    EXPECT_TRUE(platformSeams().OpenFileNames(anfrage, false).isEmpty());
    // Confirms that the callback found the dialog at all.
    EXPECT_TRUE(gesehen);
}
