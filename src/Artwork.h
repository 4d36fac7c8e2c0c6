#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's own pictures, from its resources (":/NAME.png", and
// ":/NAME@2x.png" for screens of twice the density). They are read as the
// PNG files they are: given a file by name alone, Qt first offers it to
// every image plug-in it has, loading them all (GIF, ICO, JPEG and their
// libraries) into a program that never reads such a file.
QIcon Artwork(const QString& name);

// The picture at its own size, for a screen of `ratio` device pixels to a
// pixel.
QPixmap ArtworkPixmap(const QString& name, qreal ratio);
