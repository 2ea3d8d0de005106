/*
 * Reads a file's bytes through its byte-string path and lets Qt decode them from memory; the bytes
 * are decoded only when ReadWholeFile gives a false result, so a failed read or decode leaves a
 * null pixmap or false.
 */
#include "platform/PictureFile.h"

#include "core/AtomicFile.h"

#include <QImage>

QPixmap PictureFromFile(const std::string& path) {
    std::string bytes;
    QPixmap picture;
    if (!ReadWholeFile(path, bytes))
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()));
    return picture;
}

bool IsPicture(const std::string& path) {
    std::string bytes;
    QImage picture;
    return !ReadWholeFile(path, bytes) &&
           picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}
