/*
 * Checks how KnownFolderPath resolves folders. Defaults come from the environment and the
 * application. SetKnownFolderOverride values win until ClearKnownFolderOverrides. A TempHome scope
 * points the user folders into one temporary folder until it ends.
 */
#include "platform/KnownFolders.h"

#include "support/TestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <gtest/gtest.h>

TEST(KnownFolders, DefaultsFollowXdgAndOverridesWin)
{
    // Starts from the defaults, because overrides left by an earlier test would hide the
    // environment.
    ClearKnownFolderOverrides();
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    QTemporaryDir xdg;
    qputenv("XDG_DATA_HOME", xdg.path().toUtf8());
    EXPECT_EQ(KnownFolderPath(KnownFolder::AppData), xdg.path() + "/Perfwright40");
    // Puts the variable back as it was, unsetting it when it was absent, so later tests see the
    // real environment.
    saved.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", saved);

    EXPECT_EQ(KnownFolderPath(KnownFolder::ProgramDir), QCoreApplication::applicationDirPath());
    EXPECT_EQ(KnownFolderPath(KnownFolder::CommonDocuments), KnownFolderPath(KnownFolder::Documents));
    EXPECT_FALSE(KnownFolderPath(KnownFolder::Temp).isEmpty());

    // Trailing separators are trimmed, so "/x/y//" comes back as "/x/y", while a bare root "/"
    // stays whole.
    SetKnownFolderOverride(KnownFolder::Temp, "/x/y//");
    EXPECT_EQ(KnownFolderPath(KnownFolder::Temp), "/x/y") << "no trailing slash";
    SetKnownFolderOverride(KnownFolder::ShippedData, "/");
    EXPECT_EQ(KnownFolderPath(KnownFolder::ShippedData), "/");
    ClearKnownFolderOverrides();
    EXPECT_NE(KnownFolderPath(KnownFolder::Temp), "/x/y");
}

TEST(KnownFolders, TempHomePointsEveryUserFolderIntoOneTemporaryFolder)
{
    QString root;
    {
        TempHome home;
        root = home.Path();
        for (KnownFolder f : {KnownFolder::AppData, KnownFolder::Documents, KnownFolder::CommonDocuments,
                              KnownFolder::Temp, KnownFolder::ProgramDir}) {
            EXPECT_TRUE(KnownFolderPath(f).startsWith(root + "/"));
            EXPECT_TRUE(QDir(KnownFolderPath(f)).exists());
        }
    }
    // Once TempHome is destroyed, the folders no longer lie under its path.
    EXPECT_FALSE(KnownFolderPath(KnownFolder::AppData).startsWith(root));
}
