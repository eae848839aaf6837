#pragma once
// How the generators of shipped data write a file: a file that already
// holds the same bytes is left alone, so a build that changes nothing
// touches nothing; any other is written safely, its folder made first.
#include "platform/SafeFile.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <stdexcept>

inline void Schreibe(const QString& datei, const QByteArray& bytes)
{
    QFile alt(datei);
    if (alt.open(QIODevice::ReadOnly) && alt.readAll() == bytes)
        return;
    alt.close();
    if (!QDir().mkpath(QFileInfo(datei).path()))
        throw std::runtime_error("cannot make the folder of " + datei.toStdString());
    SaveFileSafely(datei, bytes);
}
