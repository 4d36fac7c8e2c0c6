/*
 * Reads each picture from resources as PNG, plain and double-density, into one icon; ArtworkPixmap
 * reuses that load, taking the plain picture's size to ask the icon for a pixmap at the given
 * ratio.
 */
#include "Artwork.h"

#include <QImage>
#include <QImageReader>

#include <initializer_list>
#include <utility>

namespace {

QPixmap ReadPng(const QString& path)
{
    QImageReader reader(path, "png");
    // Keeps the reader to the PNG handler alone.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The icon, and the size of its plain picture.
QIcon Load(const QString& name, QSize* size = nullptr)
{
    QIcon icon;
    for (const auto& [suffix, ratio] : {std::pair{".png", 1.0}, std::pair{"@2x.png", 2.0}}) {
        QPixmap pixmap = ReadPng(QStringLiteral(":/") + name + QLatin1String(suffix));
        if (pixmap.isNull())
            continue;
        if (size && ratio == 1.0)
            *size = pixmap.size();
        // A 64×64 "@2x" picture thus counts as 32×32 logical pixels, matching the plain one.
        pixmap.setDevicePixelRatio(ratio);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon Artwork(const QString& name)
{
    return Load(name);
}

QPixmap ArtworkPixmap(const QString& name, qreal ratio)
{
    QSize size;
    const QIcon icon = Load(name, &size);
    return icon.pixmap(size, ratio);
}
