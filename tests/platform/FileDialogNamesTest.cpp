// The file dialogs show long file names whole: the shipped layouts' names
// differ only near their ends.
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

TEST(FileDialogNames, LongNamesAreShownWhole)
{
    QTemporaryDir ordner;
    const QStringList namen = {QString::fromUtf8("Lochraster für Streifen 100 x 160 mm.PWB"),
                               QString::fromUtf8("Lochraster für Streifen 100 x 100 mm.PWB")};
    for (const QString& n : namen) {
        QFile f(QDir(ordner.path()).filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FileDialogRequest anfrage;
    anfrage.InitialDir = ordner.path();
    anfrage.Filter = QStringLiteral("Perfwright Board (*.PWB *.pwb)");
    bool gesehen = false;
    std::function<void()> schauen = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, qApp, schauen);
            return;
        }
        gesehen = true;
        auto* liste = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        auto* modell = dialog->findChild<QFileSystemModel*>();
        if (liste && modell) {
            const QModelIndex wurzel = modell->index(ordner.path());
            EXPECT_TRUE(QTest::qWaitFor([&] { return modell->rowCount(wurzel) == 2; }, 5000));
            QApplication::processEvents();
            for (int i = 0; i < 2; ++i) {
                const QModelIndex eintrag = liste->model()->index(i, 0, liste->rootIndex());
                const QString text = eintrag.data().toString();
                const int noetig = liste->fontMetrics().horizontalAdvance(text);
                EXPECT_GE(liste->header()->sectionSize(0), noetig) << text.toStdString();
                EXPECT_NE(liste->textElideMode(), Qt::ElideMiddle);
            }
        } else {
            ADD_FAILURE() << "no file list in the dialog";
        }
        dialog->reject();
    };
    QTimer::singleShot(0, qApp, schauen);
    EXPECT_TRUE(platformSeams().OpenFileNames(anfrage, false).isEmpty());
    EXPECT_TRUE(gesehen);
}
